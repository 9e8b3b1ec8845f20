/*
 * Builds the editor list for one structure kind. editorColumnMap pairs each editor-list column
 * with a column of the structure's source table. PrepareEditorInfo resets the temporary grid and
 * writes the help block's titles into its single row. FillEditorInfo then shows the source table
 * through that column map. FillEditorInfo sizes its map by the grid's column count, so it must run
 * after PrepareEditorInfo for the same kind.
 */
#include "island/editorlist.h"

#include <algorithm>

#include "island/island.h"

namespace isd {

namespace {

// Appends the pairs (first + k, from + k) for k = 0 .. count-1.
void span(std::vector<std::pair<int, int>>& m, int first, int from, int count) {
  for (int k = 0; k < count; ++k) m.emplace_back(first + k, from + k);
}

}  // namespace

// Returns (editor column, source column) pairs in editor-column order; kinds not listed in the
// switch get an empty map, so no column is shown for them.
std::vector<std::pair<int, int>> editorColumnMap(int k) {
  std::vector<std::pair<int, int>> m;
  // Every list starts with the element's index or name and its x and y (EditorCol).
  switch (k) {
    case BuildBlockerStructure:
    case DesertStructure:
    case AIPointsStructure:
      span(m, 0, 0, 3);
      break;
    case SurfLinesStructure:
    case SandbanksStructure:
    case FogbanksStructure:
      span(m, 0, 0, 5);
      break;
    case CoastBuildingStructure:  // the direction
    case LakesStructure:          // the water level
      static_assert(int{CoastCol::Direction} == int{LakeCol::WaterLevel});
      span(m, 0, 0, 3);
      // One entry serves both kinds because the static_assert ties the lake water-level column to
      // the coast direction column.
      m.emplace_back(EditorCol::FirstParameter, CoastCol::Direction);
      break;
    case NativesStructure:
      span(m, 0, 0, 14);
      break;
    case RiversStructure:
    case TerrainSplinesStructure:
      span(m, 0, 0, 7);
      break;
    case ConstructionsStructure:
      span(m, 0, 0, 10);
      break;
    case StreetsStructure:
      span(m, 0, 0, 3);
      m.insert(m.end(),
               {{3, StreetCol::Type}, {4, StreetCol::Neighbours}, {5, StreetCol::NeighbourCount}});
      break;
    case SimpleObjectsStructure:
    case HandleObjectsStructure:
      m.emplace_back(EditorCol::Index, ObjectCol::Kind);
      span(m, EditorCol::X, ObjectCol::X, 3);
      m.insert(m.end(), {{4, ObjectCol::ID},
                         {5, ObjectCol::GUID},
                         {6, ObjectCol::Variation},
                         {7, ObjectCol::PlayerID}});
      span(m, 8, ObjectCol::Orientation, 23);  // columns 13..35
      break;
    case NatureObjectsStructure:
    case GrassObjectsStructure:
      m.emplace_back(EditorCol::Index, NatureCol::ID);
      span(m, EditorCol::X, NatureCol::X, 3);
      m.insert(m.end(), {{4, NatureCol::GUID},
                         {5, NatureCol::Orientation},
                         {6, NatureCol::Variation},
                         {7, NatureCol::PlayerID}});
      span(m, 8, NatureCol::Scale, 6);  // columns 12..17
      break;
    default:
      break;
  }
  return m;
}

std::vector<std::string> PrepareEditorInfo(Island& isl, int I) {
  StringTable& list = isl.grids.table(TempGrid);
  isl.grids.clearEditorListSource();
  // The list is cleared to one empty row and column before any early return, so a structure
  // without help shows an empty list instead of the previous one.
  list.setRowCount(0);
  list.setColumnCount(1);
  list.setRowCount(1);
  if (!isTableStructure(I)) return {};

  EditorHelpBlock block = isl.refs.helpBlock(I);
  // Without both markers the block is not there: nothing is shown for this structure.
  if (!block.found || !block.hasVars) return {};
  const int n = static_cast<int>(block.types.size());
  // With no types the column count stays at 1, but the description is still returned.
  if (n == 0) return std::move(block.description);
  list.setColumnCount(n);
  // Titles the file does not hold any more stay empty.
  for (int c = 0; c < n && c < static_cast<int>(block.titles.size()); ++c)
    list.setCell(c, 0, block.titles[static_cast<size_t>(c)]);
  return std::move(block.description);
}

int FillEditorInfo(Island& isl, int k) {
  if (!isTableStructure(k)) return 0;
  const int source = structureInfo(k).table;
  // Columns the editor help does not give are not shown.
  std::vector<int> columnOf(static_cast<size_t>(isl.grids.columnCount(TempGrid)), -1);
  for (const auto& [to, from] : editorColumnMap(k))
    if (to >= 0 && static_cast<size_t>(to) < columnOf.size())
      columnOf[static_cast<size_t>(to)] = from;
  isl.grids.showInEditorList(source, std::move(columnOf));
  // The result is the source table's line count, not the number of mapped columns.
  return isl.grids.GetNumLinesInGrid(source);
}

// Both locate functions only forward to the overloads that take the island's section tables.
std::optional<MapPoint> locateTableRow(const Island& isl, int grid, int row) {
  return locateTableRow(isl.grids, grid, row);
}

std::optional<MapPoint> locateEditorRow(const Island& isl, int row) {
  return locateEditorRow(isl.grids, row);
}

}  // namespace isd
