#include "island/pointedits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "island/columns.h"
#include "island/editerror.h"
#include "island/editrules.h"
#include "island/edits.h"
#include "island/hidlist.h"
#include "island/island.h"
#include "island/messages.h"
#include "island/numbers.h"
#include "island/structures.h"
#include "island/tablecaption.h"

namespace isd {

namespace {

// The kinds of point rows that form one list: a river's course points are its setting row and
// the rows after it, its blocking rows two further lists.
enum class ListKind { None, Shape, Course, BuildBlock, PathBlock, Street, Snap };

ListKind listKindOf(RowKind k) {
  switch (k) {
    case RowKind::FirstPoint:
    case RowKind::Point:
      return ListKind::Shape;
    case RowKind::River:
    case RowKind::CoursePoint:
      return ListKind::Course;
    case RowKind::BuildBlock:
      return ListKind::BuildBlock;
    case RowKind::PathBlock:
      return ListKind::PathBlock;
    case RowKind::StreetPoint:
      return ListKind::Street;
    case RowKind::SnapPosition:
      return ListKind::Snap;
    default:
      return ListKind::None;
  }
}

bool isPolygonTable(int table) {
  return table == BuildBlockGrid || table == DesertGrid || table == LakeGrid;
}

// The fewest points a list keeps: a polygon 3 corners, a line 2 points; a river keeps one
// path-blocking point of its own (without one it would take those of the next river when read
// back); street points and snap positions may all go.
int fewestPoints(int table, ListKind kind) {
  switch (kind) {
    case ListKind::Shape:
      return isPolygonTable(table) ? 3 : 2;
    case ListKind::Course:
      return 2;
    case ListKind::BuildBlock:
      return 3;
    case ListKind::PathBlock:
      return 1;
    default:
      return 0;
  }
}

std::string_view cellOf(const TableRow& row, int col) {
  return col >= 0 && col < static_cast<int>(row.size()) ? std::string_view(row[size_t(col)])
                                                        : std::string_view();
}

void setCellOf(TableRow& row, int col, std::string text) {
  if (row.size() <= static_cast<size_t>(col)) row.resize(static_cast<size_t>(col) + 1);
  row[static_cast<size_t>(col)] = std::move(text);
}

// The first position of a row in file units.
std::optional<MapPoint> pointOf(const SectionTables& g, int table, int row) {
  const RowPositions p = rowPositions(g, table, row);
  if (p.empty()) return std::nullopt;
  return readPosition(g, table, row, p.first());
}

std::string rowPlace(int table, int row) {
  return message(ISD_TRANSLATABLE("isd", "%1, row %2"), tableCaption(table), row);
}

// The column of an object's HID and GUID in tables 12..15, -1 for other tables.
int hidColumnOf(int table) {
  return table == SimpleGrid || table == HandleGrid  ? int{ObjectCol::ID}
         : table == NatureGrid || table == GrassGrid ? int{NatureCol::ID}
                                                     : -1;
}
int guidColumnOf(int table) {
  return table == SimpleGrid || table == HandleGrid  ? int{ObjectCol::GUID}
         : table == NatureGrid || table == GrassGrid ? int{NatureCol::GUID}
                                                     : -1;
}

// Whether column 0 of the first row of table n holds a setting or record name.
bool namedTable(int table) {
  switch (table) {
    case SurfLinesGrid:
    case LakeGrid:
    case SandGrid:
    case FogGrid:
    case RiverGrid:
    case ConstructGrid:
      return true;
    default:
      return false;
  }
}

// The first name the help lists for structure k that is no marker of a row kind.
std::optional<std::string> firstListedName(const Island& isl, int structure) {
  for (const std::string& entry : isl.refs.helpBlock(structure).strings) {
    const std::string v = listedValue(entry);
    if (v.empty() || v == kStreetPointMarker || v == kBuildBlockMarker || v == kPathBlockMarker ||
        v == kSnapPositionsMarker)
      continue;
    return v;
  }
  return std::nullopt;
}

// The first AI-point type the help lists (its "<strings>" begin with the type), else 1.
std::string firstListedType(const Island& isl) {
  for (const std::string& entry : isl.refs.helpBlock(AIPointsStructure).strings)
    if (auto t = parseInt32(listedValue(entry)); t && *t > 0) return std::to_string(*t);
  return "1";
}

// Offsets of the further points of a new polygon or line from its first, in file units.
constexpr int64_t kNewShapeSide = 2 * int64_t{kFileUnitsPerTile};

void writeRowPoint(TableRow& row, const PositionCells& cells, const MapPoint& p, char sep) {
  setCellOf(row, cells.x, coordinateText(p.x, cells.unit, sep));
  setCellOf(row, cells.y, coordinateText(p.y, cells.unit, sep));
}

// A further point of a new element: a copy of `from` without the element's name and
// first-row values, at p.
TableRow furtherPoint(int table, const TableRow& from, RowKind kind, const MapPoint& p, char sep) {
  TableRow row = from;
  if (kind == RowKind::FirstPoint || kind == RowKind::River) {
    setCellOf(row, 0, "");
    if (table == LakeGrid) setCellOf(row, LakeCol::WaterLevel, "");
  }
  if (table == CoastBuildGrid) setCellOf(row, CoastCol::Direction, "0");
  const RowKind further = kind == RowKind::FirstPoint ? RowKind::Point
                          : kind == RowKind::River    ? RowKind::CoursePoint
                                                      : kind;
  writeRowPoint(row, positionsOfKind(table, further).first(), p, sep);
  return row;
}

// Gives the rows of a new element (at 0,0) the points a polygon or line needs: a polygon 3
// corners, a line 2 points, a river a course of 2 points and a build-blocking polygon of 3.
void shapeNewElement(int table, std::vector<TableRow>& rows, char sep) {
  const MapPoint east{kNewShapeSide, 0}, north{0, kNewShapeSide};
  std::vector<TableRow> shaped;
  for (const TableRow& row : rows) {
    shaped.push_back(row);
    const std::string_view first = cellOf(row, 0);
    if (isPointListTable(table)) {
      const RowKind kind = RowKind::FirstPoint;
      shaped.push_back(furtherPoint(table, row, kind, east, sep));
      if (isPolygonTable(table)) shaped.push_back(furtherPoint(table, row, kind, north, sep));
    } else if (table == RiverGrid && first == kBuildBlockMarker) {
      shaped.push_back(furtherPoint(table, row, RowKind::BuildBlock, east, sep));
      shaped.push_back(furtherPoint(table, row, RowKind::BuildBlock, north, sep));
    } else if (table == RiverGrid && first != kPathBlockMarker) {
      shaped.push_back(furtherPoint(table, row, RowKind::River, east, sep));
    }
  }
  rows = std::move(shaped);
}

// A position that is on the island: the current element's first position moved 2 tiles east
// and 2 south, or the middle of the island.
MapPoint besidePlace(const Island& isl, int table, const RowRange& current) {
  for (const ElementPosition& p : elementPositions(isl.grids, table, current))
    if (auto at = readPosition(isl.grids, table, p.row, p.cells))
      return {at->x + 2 * int64_t{kFileUnitsPerTile}, at->y - 2 * int64_t{kFileUnitsPerTile}};
  const IslandDataRec& d = isl.TheIsland;
  return {int64_t{std::max(d.IWidth, 0)} * kFileUnitsPerTile / 2,
          int64_t{std::max(d.IHeight, 0)} * kFileUnitsPerTile / 2};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Points

std::optional<PointList> pointListOf(const SectionTables& g, int table, int row) {
  if (table < BuildBlockGrid || table > OGroupGrid) return std::nullopt;
  const ListKind kind = listKindOf(rowKind(g, table, row));
  if (kind == ListKind::None) return std::nullopt;
  // A list is the run of rows of its kind; a shape's or a course's first row begins it.
  auto begins = [&](int r) { return startsElement(rowKind(g, table, r)); };
  int first = row;
  while (!begins(first) && first > 1 && listKindOf(rowKind(g, table, first - 1)) == kind) --first;
  int last = row;
  const int N = g.GetNumLinesInGrid(table);
  while (last < N && listKindOf(rowKind(g, table, last + 1)) == kind &&
         !startsElement(rowKind(g, table, last + 1)))
    ++last;
  PointList list;
  list.rows = {first, last};
  list.fewest = fewestPoints(table, kind);
  list.closed = isPolygonTable(table) || kind == ListKind::BuildBlock;
  return list;
}

IslandChange deletePoint(Island& isl, int table, int row) {
  const SectionTables& g = isl.grids;
  const auto list = pointListOf(g, table, row);
  if (!list)
    throw EditError(
        message(ISD_TRANSLATABLE("isd",
                                 "%1 is no point of a line or polygon; delete the element instead"),
                rowPlace(table, row)),
        table, row, -1);
  if (list->rows.count() <= list->fewest) {
    const Translatable why =
        list->closed        ? ISD_TRANSLATABLE("isd",
                                               "%1: the point is not removed, a polygon keeps at least %2 "
                                                      "corners; delete the whole element instead")
        : list->fewest == 1 ? ISD_TRANSLATABLE("isd",
                                               "%1: the point is not removed, it keeps at least %2 "
                                               "point; delete the whole element instead")
                            : ISD_TRANSLATABLE("isd",
                                               "%1: the point is not removed, it keeps at least %2 "
                                               "points; delete the whole element instead");
    throw EditError(message(why, rowPlace(table, row), list->fewest), table, row, -1);
  }
  const RowKind kind = rowKind(g, table, row);
  RowRange replaced{row, row};
  std::vector<TableRow> rows;
  if (kind == RowKind::FirstPoint || kind == RowKind::River) {
    // The next point begins the element now: it takes the element's name and first-row values.
    const std::vector<TableRow> both = elementContent(g, table, {row, row + 1});
    TableRow next = both[1];
    setCellOf(next, 0, std::string(cellOf(both[0], 0)));
    if (table == LakeGrid)
      setCellOf(next, LakeCol::WaterLevel, std::string(cellOf(both[0], LakeCol::WaterLevel)));
    // A coast line's first point ends no segment: it has no direction.
    if (table == CoastBuildGrid) setCellOf(next, CoastCol::Direction, "");
    replaced = {row, row + 1};
    rows.push_back(std::move(next));
  } else if (kind == RowKind::SnapPosition && list->rows.count() == 1) {
    // A type without snap positions keeps their marker.
    rows.push_back({kSnapPositionsMarker, "0"});
  }
  IslandChange change = replaceRows(isl, table, replaced, rows);
  change.name = message(ISD_TRANSLATABLE("isd", "Delete point"));
  return change;
}

IslandChange insertPointHalfway(Island& isl, int table, int row) {
  const SectionTables& g = isl.grids;
  const auto list = pointListOf(g, table, row);
  if (!list)
    throw EditError(
        message(ISD_TRANSLATABLE("isd",
                                 "%1 is no point of a line or polygon; insert an element instead"),
                rowPlace(table, row)),
        table, row, -1);
  const auto here = pointOf(g, table, row);
  if (!here)
    throw EditError(message(ISD_TRANSLATABLE("isd", "%1 has no position to insert a point beside"),
                            rowPlace(table, row)),
                    table, row, -1);
  const int other = row < list->rows.last ? row + 1 : row > list->rows.first ? row - 1 : 0;
  const auto there = other > 0 ? pointOf(g, table, other) : std::nullopt;
  MapPoint at{here->x + kFileUnitsPerTile, here->y};
  if (there) at = {here->x + (there->x - here->x) / 2, here->y + (there->y - here->y) / 2};
  IslandChange change = insertPoint(isl, table, row, at);
  change.name = message(ISD_TRANSLATABLE("isd", "Insert point"));
  return change;
}

// ---------------------------------------------------------------------------------------------
// New elements

std::string listedValue(std::string_view entry) {
  const size_t colon = entry.find(':');
  std::string_view v = colon == std::string_view::npos ? entry : entry.substr(0, colon);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  return std::string(v);
}

std::optional<int32_t> firstListedGUID(const Island& isl) {
  const std::vector<std::string>& lines = isl.refs.GuidList;
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    size_t from = eq;
    while (from > 0 && std::isdigit(static_cast<unsigned char>(line[from - 1]))) --from;
    if (auto guid = parseInt32(std::string_view(line).substr(from, eq - from))) return guid;
  }
  return std::nullopt;
}

std::optional<int32_t> lastWrittenGUID(const IslandChange& change, int table) {
  const int col = guidColumnOf(table);
  if (col < 0) return std::nullopt;
  std::optional<int32_t> last;
  for (const EditStep& step : change.steps) {
    if (const auto* cell = std::get_if<CellStep>(&step)) {
      if (cell->table == table && cell->column == col)
        if (auto g = parseInt32(cell->after)) last = g;
    } else if (const auto* rows = std::get_if<RowsStep>(&step)) {
      if (rows->table != table) continue;
      for (const TableRow& r : rows->after)
        if (!cellOf(r, hidColumnOf(table)).empty())
          if (auto g = parseInt32(cellOf(r, col))) last = g;
    }
  }
  return last;
}

void completeNewElement(const Island& isl, int structure, std::vector<TableRow>& rows,
                        const NewElementChoice& choice) {
  if (!isTableStructure(structure) || rows.empty()) return;
  const int table = structureInfo(structure).table;
  TableRow& first = rows.front();
  if (namedTable(table)) {
    const SectionTables& g = isl.grids;
    const int n = choice.current > 0 ? elementOfRow(g, table, choice.current) : 0;
    const RowRange current = n > 0 ? elementRows(g, table, n) : RowRange{};
    if (!current.empty() && !g.GetFromGrid(table, 0, current.first).empty())
      setCellOf(first, 0, std::string(g.GetFromGrid(table, 0, current.first)));
    else if (auto name = firstListedName(isl, structure))
      setCellOf(first, 0, *name);
  }
  if (table == AIPointGrid) setCellOf(first, AIPointCol::ID, firstListedType(isl));
  // A coast line's first point ends no segment: its direction stays empty.
  if (table == CoastBuildGrid) setCellOf(first, CoastCol::Direction, "");
  if (const int hid = hidColumnOf(table); hid >= 0) {
    setCellOf(first, hid, std::to_string(nextFreeHID(isl)));
    const int col = guidColumnOf(table);
    const std::string_view given = cellOf(first, col);
    if (given.empty() || given == "0") {
      const std::optional<int32_t> guid = choice.guid ? choice.guid : firstListedGUID(isl);
      if (guid) setCellOf(first, col, std::to_string(*guid));
    }
  }
}

int newElementRowBeside(const SectionTables& g, int table, int row) {
  const ElementIndex elements(g, table);
  const int n = elements.elementOfRow(row);
  return n > 0 ? elements.rows(n).last + 1 : g.GetNumLinesInGrid(table) + 1;
}

IslandChange insertElementBeside(Island& isl, int table, int row, NewElementChoice choice) {
  if (table < BuildBlockGrid || table > OGroupGrid)
    throw EditError(
        message(ISD_TRANSLATABLE("isd", "%1 has no elements to insert"), tableCaption(table)),
        table, row, -1);
  const SectionTables& g = isl.grids;
  const int at = newElementRowBeside(g, table, row);
  const int structure = structureOfTable(table);
  if (!isTableStructure(structure)) {
    IslandChange change = insertElement(isl, table, at);
    return change;
  }
  if (choice.current == 0) choice.current = row;
  const char sep = isl.decimalSeparator();
  std::vector<TableRow> rows = newElementRowsWithDefaults(isl, structure);
  completeNewElement(isl, structure, rows, choice);
  shapeNewElement(table, rows, sep);
  const int n = elementOfRow(g, table, choice.current);
  const RowRange current = n > 0 ? elementRows(g, table, n) : RowRange{};
  if (table == FogGrid) {
    // As large as the fog bank beside it, else 8 tiles square.
    int64_t w = 8, h = -8;
    if (!current.empty()) {
      const auto l = parseInt64(g.GetFromGrid(table, FogCol::Left, current.first));
      const auto t = parseInt64(g.GetFromGrid(table, FogCol::Top, current.first));
      const auto r = parseInt64(g.GetFromGrid(table, FogCol::Right, current.first));
      const auto b = parseInt64(g.GetFromGrid(table, FogCol::Bottom, current.first));
      if (l && t && r && b) w = *r - *l, h = *b - *t;
    }
    setCellOf(rows.front(), FogCol::Left, "0");
    setCellOf(rows.front(), FogCol::Top, "0");
    setCellOf(rows.front(), FogCol::Right, std::to_string(w));
    setCellOf(rows.front(), FogCol::Bottom, std::to_string(h));
  }
  const MapPoint place = besidePlace(isl, table, current);
  IslandChange change = replaceRows(isl, table, {at, at - 1}, rows);
  // The new element stands at 0,0: moving it puts each of its positions beside the current one.
  try {
    change.append(moveElement(isl, table, at, place.x, place.y));
  } catch (...) {
    revertChange(isl, change);
    throw;
  }
  change.name = message(ISD_TRANSLATABLE("isd", "Insert element"));
  return change;
}

}  // namespace isd
