#include "island/editorlist.h"

#include <algorithm>

#include "island/island.h"
#include "island/numbers.h"

namespace isd {

namespace {

bool contains(const std::string& line, const std::string& marker) {
  return line.find(marker) != std::string::npos;
}

// Appends the pairs (first + k, from + k) for k = 0 .. count-1.
void span(std::vector<std::pair<int, int>>& m, int first, int from, int count) {
  for (int k = 0; k < count; ++k) m.emplace_back(first + k, from + k);
}

}  // namespace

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
  list.setRowCount(0);
  list.setColumnCount(1);
  list.setRowCount(1);
  std::vector<std::string> description;
  if (!isTableStructure(I)) return description;

  const std::vector<std::string>& help = isl.refs.HelpList;
  const std::string start = "<" + std::to_string(I) + ">";
  size_t i = 0;
  while (i < help.size() && !contains(help[i], start)) ++i;
  size_t vars = i + 1;
  while (vars < help.size() && !contains(help[vars], "<vars>")) ++vars;
  // Without both markers the block is not there: nothing is shown for this structure.
  if (i >= help.size() || vars >= help.size()) return description;
  description.assign(help.begin() + static_cast<long>(i) + 1,
                     help.begin() + static_cast<long>(vars));

  const size_t typeLine = vars + 1;
  if (typeLine >= help.size()) return description;
  const std::string types = help[typeLine].substr(0, 32);
  const int n = static_cast<int>(types.size());
  if (n == 0) return description;
  list.setColumnCount(n);
  for (int c = 0; c < n; ++c) {
    const size_t t = typeLine + 1 + static_cast<size_t>(c);
    list.setCell(c, 0, t < help.size() ? help[t] : std::string());
  }
  return description;
}

int FillEditorInfo(Island& isl, int k) {
  if (!isTableStructure(k)) return 0;
  const int source = structureInfo(k).table;
  const auto map = editorColumnMap(k);
  const int rows = isl.grids.GetNumLinesInGrid(source);
  StringTable& list = isl.grids.table(TempGrid);
  list.reserveRows(static_cast<size_t>(list.rowCount() + rows));
  // Each row is put together from views of the source table and stored in one go.
  std::vector<std::string_view> cells(static_cast<size_t>(list.storedColumnCount()));
  for (int r = 1; r <= rows; ++r) {
    std::fill(cells.begin(), cells.end(), std::string_view());
    // Columns the editor help does not give are dropped.
    for (const auto& [to, from] : map)
      if (to >= 0 && static_cast<size_t>(to) < cells.size())
        cells[static_cast<size_t>(to)] = isl.grids.GetFromGrid(source, from, r);
    list.insertRowCells(list.rowCount(), cells.data(), cells.size());
  }
  return rows;
}

namespace {

enum class LocFormat { none, raw, tiles, fraction };

struct Locator {
  int xCol = 1;
  int yCol = 2;
  LocFormat format = LocFormat::none;
};

Locator locatorOf(int grid) {
  switch (grid) {
    case BuildBlockGrid:
    case DesertGrid:
    case CoastBuildGrid:
    case LakeGrid:
    case NativesGrid:
    case ConstructGrid:
    case StreetGrid:
      return {1, 2, LocFormat::raw};
    case AIPointGrid:
      return {1, 2, LocFormat::tiles};
    case SurfLinesGrid:
    case SandGrid:
    case RiverGrid:
    case TerrainGrid:
      return {1, 2, LocFormat::fraction};
    case SimpleGrid:
    case HandleGrid:
    case NatureGrid:
    case GrassGrid:
      return {5, 6, LocFormat::raw};
    default:
      return {};
  }
}

int64_t int32Cell(const Island& isl, int grid, int col, int row) {
  std::string_view s = isl.grids.GetFromGrid(grid, col, row);
  if (auto v = parseInt32(s)) return *v;
  throw ConversionError::inCell("Locating an element", grid, row, col, s, "integer");
}

int64_t fractionCell(const Island& isl, int grid, int col, int row) {
  std::string_view s = isl.grids.GetFromGrid(grid, col, row);
  if (auto v = parseFraction(s, isl.decimalSeparator()))
    return roundHalfEven(*v * static_cast<double>(isl.BlockScaler));
  throw ConversionError::inCell("Locating an element", grid, row, col, s, "number");
}

}  // namespace

std::optional<MapPoint> locateTableRow(const Island& isl, int grid, int row) {
  if (row < 1 || row > isl.grids.GetNumLinesInGrid(grid)) return std::nullopt;
  const Locator loc = locatorOf(grid);
  if (loc.format == LocFormat::none) return std::nullopt;
  if (isl.grids.GetFromGrid(grid, loc.xCol, row).empty() ||
      isl.grids.GetFromGrid(grid, loc.yCol, row).empty())
    return std::nullopt;
  LocFormat format = loc.format;
  if (format == LocFormat::fraction) {
    // River rows of build-block and path-block points hold raw file units.
    std::string_view kind = isl.grids.GetFromGrid(grid, 0, row);
    if (kind == "BuildBlock" || kind == "PathBlock") format = LocFormat::raw;
  }
  switch (format) {
    case LocFormat::raw:
      return MapPoint{int32Cell(isl, grid, loc.xCol, row), int32Cell(isl, grid, loc.yCol, row)};
    case LocFormat::tiles:
      return MapPoint{int32Cell(isl, grid, loc.xCol, row) * isl.BlockScaler,
                      int32Cell(isl, grid, loc.yCol, row) * isl.BlockScaler};
    case LocFormat::fraction:
      return MapPoint{fractionCell(isl, grid, loc.xCol, row),
                      fractionCell(isl, grid, loc.yCol, row)};
    case LocFormat::none:
      break;
  }
  return std::nullopt;
}

std::optional<MapPoint> locateEditorRow(const Island& isl, int row) {
  if (row < 1 || row > isl.grids.GetNumLinesInGrid(TempGrid)) return std::nullopt;
  std::string_view xs = isl.grids.GetFromGrid(TempGrid, 1, row);
  std::string_view ys = isl.grids.GetFromGrid(TempGrid, 2, row);
  if (xs.empty() || ys.empty()) return std::nullopt;
  const char sep = isl.decimalSeparator();
  if (xs.find(sep) != std::string::npos || ys.find(sep) != std::string::npos)
    return MapPoint{fractionCell(isl, TempGrid, 1, row), fractionCell(isl, TempGrid, 2, row)};
  const int64_t x = int32Cell(isl, TempGrid, 1, row);
  const int64_t y = int32Cell(isl, TempGrid, 2, row);
  if (x < 1000 && y < 1000) return MapPoint{x * isl.BlockScaler, y * isl.BlockScaler};
  return MapPoint{x, y};
}

}  // namespace isd
