// The one registry of the island's structures: what the numbers of the structure choice, the
// section tables, the map layers and the status rows mean, and how they map onto each other.
//
// Three numbering schemes meet in the program:
// - tables 0..21 (the section tables, table -1 the editor list), see tables.h;
// - structures 0..20 of the structure choice on the page "Editor": structure k in 1..17 shows
//   table k-1, 18 and 19 are the path-blocker rasters, 20 the height map;
// - map layers 0..19: layer k in 0..16 draws table k, 17 and 18 the path-blocker rasters,
//   19 the height map.
// Code names them through the enums below instead of bare numbers.
//
// What the program knows of each structure's table is reached from here:
// - columns.h:   the columns of every table, named after what they hold;
// - positions.h: where a table's positions stand and in which unit (tablePosition,
//                rowPositions), and their conversion to points on the island and back;
// - elements.h:  which rows form one element (rowKind, ElementIndex), new elements, and which
//                cells are derived and how they are recomputed (derivedCell,
//                recomputeDerivedCells).
// For example structure 9 ("Rivers") shows table 8 (RiverCol): a river is its setting row and
// the course, "BuildBlock" and "PathBlock" rows below it; the course rows hold fractions in
// tiles, the blocking rows file units; no cell of it is derived.
#pragma once

#include "island/columns.h"
#include "island/elements.h"
#include "island/positions.h"
#include "island/tables.h"

namespace isd {

// The structures of the structure choice (the program-wide EditStructure holds one of them).
enum Structure : int {
  NoStructure = 0,
  BuildBlockerStructure = 1,
  DesertStructure = 2,
  SurfLinesStructure = 3,
  CoastBuildingStructure = 4,
  LakesStructure = 5,
  SandbanksStructure = 6,
  FogbanksStructure = 7,
  NativesStructure = 8,
  RiversStructure = 9,
  AIPointsStructure = 10,
  ConstructionsStructure = 11,
  StreetsStructure = 12,
  SimpleObjectsStructure = 13,
  HandleObjectsStructure = 14,
  NatureObjectsStructure = 15,
  GrassObjectsStructure = 16,
  TerrainSplinesStructure = 17,
  PathBlockerAStructure = 18,
  PathBlockerBStructure = 19,
  HeightMapStructure = 20,
};
constexpr int kStructureCount = 21;  // 0..20
// The last structure that is a section table; the ones above are rasters.
constexpr int kLastTableStructure = TerrainSplinesStructure;

// The map layers: the indices of the switches DrawItems and the colours DrawColors.
enum Layer : int {
  BuildBlockerLayer = 0,
  DesertLayer = 1,
  SurfLinesLayer = 2,
  CoastBuildingLayer = 3,
  LakesLayer = 4,
  SandbanksLayer = 5,
  FogbanksLayer = 6,
  NativesLayer = 7,
  RiversLayer = 8,
  AIPointsLayer = 9,
  ConstructionsLayer = 10,
  StreetsLayer = 11,
  SimpleObjectsLayer = 12,
  HandleObjectsLayer = 13,
  NatureObjectsLayer = 14,
  GrassObjectsLayer = 15,
  TerrainSplinesLayer = 16,
  PathBlockerALayer = 17,
  PathBlockerBLayer = 18,
  HeightMapLayer = 19,
  NoLayer = -1,
};
constexpr int kLayerCount = 20;  // 0..19
// The palette's caption of a layer ("BuildBlocker" .. "Heightmap"); empty outside 0..19.
const char* layerCaption(int layer);
// The last layer drawn from a section table (layer k draws table k).
constexpr int kLastTableLayer = TerrainSplinesLayer;

// The rows of the status table "Zustand", one per part of the file, in reading order.
enum StatusRow : int {
  GlobalsRow = 1,
  BitGridRow = 2,
  BuildBlockerShapesRow = 3,
  DesertShapesRow = 4,
  SurfLinesRow = 5,
  CoastBuildingLinesRow = 6,
  LakesRow = 7,
  SandbanksRow = 8,
  FogbanksRow = 9,
  TerrainNormalSplinesRow = 10,
  NativeSlotsRow = 11,
  RiversRow = 12,
  AIPointsRow = 13,
  ConstructionRecordsRow = 14,
  ExplorationMessageRow = 15,
  HeightMapRow = 16,
  PathBlockerLayerRow = 17,
  StreetsRow = 18,
  SimpleObjectsRow = 19,
  HandleObjectsRow = 20,
  NatureObjectsRow = 21,
  GrassObjectsRow = 22,
  SnapPartnerRow = 23,
  ObjectNamesRow = 24,
  ObjectGroupsRow = 25,
  TerrainTexturesRow = 26,
};

// Everything the program knows of one structure of the structure choice.
struct StructureInfo {
  Structure number;
  const char* choiceCaption;  // the item of the structure choice ("Surflines", "PathBlocker A")
  const char* fileName;       // the name in zoom-area file messages ("SurfLines", "PathBlockerA")
  int table;                  // the section table it shows, or -1 for the rasters and "None"
  Layer layer;                // the map layer that draws it, NoLayer for "None"
  int statusRow;              // the status row of its section, 0 for "None"
};

// The structure k (0..20); a number outside that range gives the entry of "None".
const StructureInfo& structureInfo(int k);
// Whether k names a structure of the choice (0..20).
constexpr bool isStructure(int k) {
  return k >= NoStructure && k <= HeightMapStructure;
}
// Whether structure k is a section table (1..17).
constexpr bool isTableStructure(int k) {
  return k >= BuildBlockerStructure && k <= kLastTableStructure;
}
// The structure that shows table n (0..16), or NoStructure.
constexpr Structure structureOfTable(int n) {
  return n >= BuildBlockGrid && n <= TerrainGrid ? static_cast<Structure>(n + 1) : NoStructure;
}
// The table drawn by layer k (0..16), or -1 for the raster layers.
constexpr int tableOfLayer(int k) {
  return k >= 0 && k <= kLastTableLayer ? k : -1;
}

// The status row that reports table n (0..21), 0 for the editor list and the HID list.
int statusRowOfTable(int n);

}  // namespace isd
