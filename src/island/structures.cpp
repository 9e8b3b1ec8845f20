/*
 * Three constant arrays hold one StructureInfo per structure number, one status row per section
 * table and one palette caption per map layer. Three lookups read them by number. A number outside
 * a lookup's range gives a neutral answer instead of a read past the array: the "None" entry, an
 * empty caption or status row 0. Nothing here changes after compile time, so the lookups share no
 * state and need no order of calls.
 */
#include "island/structures.h"

#include <array>

namespace isd {

namespace {

// Entry k must describe structure k, because structureInfo indexes this array by the number, so
// the entries stand in enum order 0..20. Table -1 marks the entries with no section table ("None"
// and the three rasters). Both path-blocker structures report to the same status row,
// PathBlockerLayerRow. Choice caption and file name differ only in spelling, e.g. "Surflines" and
// "SurfLines", "PathBlocker A" and "PathBlockerA".
constexpr std::array<StructureInfo, kStructureCount> kStructures = {{
    {NoStructure, "None", "None", -1, NoLayer, 0},
    {BuildBlockerStructure, "BuildBlocker", "BuildBlocker", BuildBlockGrid, BuildBlockerLayer,
     BuildBlockerShapesRow},
    {DesertStructure, "DesertShapes", "DesertShapes", DesertGrid, DesertLayer, DesertShapesRow},
    {SurfLinesStructure, "Surflines", "SurfLines", SurfLinesGrid, SurfLinesLayer, SurfLinesRow},
    {CoastBuildingStructure, "CoastBuildingLines", "CoastBuildingLines", CoastBuildGrid,
     CoastBuildingLayer, CoastBuildingLinesRow},
    {LakesStructure, "Lakes", "Lakes", LakeGrid, LakesLayer, LakesRow},
    {SandbanksStructure, "Sandbanks", "Sandbanks", SandGrid, SandbanksLayer, SandbanksRow},
    {FogbanksStructure, "Fogbanks", "Fogbanks", FogGrid, FogbanksLayer, FogbanksRow},
    {NativesStructure, "NativeObjects", "NativeObjects", NativesGrid, NativesLayer, NativeSlotsRow},
    {RiversStructure, "Rivers", "Rivers", RiverGrid, RiversLayer, RiversRow},
    {AIPointsStructure, "AIPoints", "AIPoints", AIPointGrid, AIPointsLayer, AIPointsRow},
    {ConstructionsStructure, "ConstructionRecords", "ConstructionRecords", ConstructGrid,
     ConstructionsLayer, ConstructionRecordsRow},
    {StreetsStructure, "Streets", "Streets", StreetGrid, StreetsLayer, StreetsRow},
    {SimpleObjectsStructure, "SimpleObjects", "SimpleObjects", SimpleGrid, SimpleObjectsLayer,
     SimpleObjectsRow},
    {HandleObjectsStructure, "HandleObjects", "HandleObjects", HandleGrid, HandleObjectsLayer,
     HandleObjectsRow},
    {NatureObjectsStructure, "NatureObjects", "NatureObjects", NatureGrid, NatureObjectsLayer,
     NatureObjectsRow},
    {GrassObjectsStructure, "GrassObjects", "GrassObjects", GrassGrid, GrassObjectsLayer,
     GrassObjectsRow},
    {TerrainSplinesStructure, "TerrainSplines", "TerrainSplines", TerrainGrid, TerrainSplinesLayer,
     TerrainNormalSplinesRow},
    {PathBlockerAStructure, "PathBlocker A", "PathBlockerA", -1, PathBlockerALayer,
     PathBlockerLayerRow},
    {PathBlockerBStructure, "PathBlocker B", "PathBlockerB", -1, PathBlockerBLayer,
     PathBlockerLayerRow},
    {HeightMapStructure, "HeightMap", "HeightMap", -1, HeightMapLayer, HeightMapRow},
}};

// Status rows of tables 0..21.
constexpr std::array<int, kLastGrid + 1> kTableStatusRows = {BuildBlockerShapesRow,
                                                             DesertShapesRow,
                                                             SurfLinesRow,
                                                             CoastBuildingLinesRow,
                                                             LakesRow,
                                                             SandbanksRow,
                                                             FogbanksRow,
                                                             NativeSlotsRow,
                                                             RiversRow,
                                                             AIPointsRow,
                                                             ConstructionRecordsRow,
                                                             StreetsRow,
                                                             SimpleObjectsRow,
                                                             HandleObjectsRow,
                                                             NatureObjectsRow,
                                                             GrassObjectsRow,
                                                             TerrainNormalSplinesRow,
                                                             SnapPartnerRow,
                                                             ObjectNamesRow,
                                                             ObjectGroupsRow,
                                                             TerrainTexturesRow,
                                                             0};

// Indexed by layer number in Layer enum order. These palette texts are kept apart from the choice
// captions and differ from them in places, e.g. "Heightmap" against "HeightMap" and "Pathblocker
// A" against "PathBlocker A".
constexpr std::array<const char*, kLayerCount> kLayerCaptions = {
    "BuildBlocker",   "DesertShapes",  "Surflines",     "CoastBuildinglines",
    "Lakes",          "Sandbanks",     "Fogbanks",      "NativeObjects",
    "Rivers",         "AIPoints",      "Constructions", "Streets",
    "SimpleObjects",  "HandleObjects", "NatureObjects", "GrassObjects",
    "TerrainSplines", "Pathblocker A", "Pathblocker B", "Heightmap"};

}  // namespace

const char* layerCaption(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return kLayerCaptions[static_cast<size_t>(layer)];
}

// Any k outside 0..20 falls back to entry 0, so the caller always gets a reference into the static
// array. For example, structureInfo(25) gives "None" with table -1 and NoLayer, and
// structureInfo(12) gives Streets with table StreetGrid.
const StructureInfo& structureInfo(int k) {
  return kStructures[static_cast<size_t>(isStructure(k) ? k : NoStructure)];
}

// The last entry of kTableStatusRows, 0, belongs to table 21, the HID list. The editor list, -1,
// fails the range test and gives 0 as well. For example, table 16 gives TerrainNormalSplinesRow.
int statusRowOfTable(int n) {
  return n >= 0 && n <= kLastGrid ? kTableStatusRows[static_cast<size_t>(n)] : 0;
}

}  // namespace isd
