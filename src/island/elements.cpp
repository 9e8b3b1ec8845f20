/*
 * Classifies every row of an island table by the marker cells that start or continue an element,
 * groups rows into elements (a start row and every row up to the next start), supplies the default
 * rows of a new element, and recomputes the cells that derive from others. ElementIndex scans a
 * table once and keeps the start rows; elementCount, elementRows and elementOfRow each build a
 * fresh index. recomputeRow writes a row's derived cells from derivedCellsOf, while coast angles,
 * element numbers, the texture view and the HID list are filled by their own functions.
 * recomputeAllDerived runs them in that order over the tables, then rebuilds the texture view and
 * the HID list.
 */
#include "island/elements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "island/columns.h"
#include "island/hidlist.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/tables.h"

namespace isd {

namespace {

// A point-list row with an empty column 0 continues the element above; any text there starts a new
// element.
RowKind pointRowKind(std::string_view first) {
  return first.empty() ? RowKind::Point : RowKind::FirstPoint;
}

// An empty ID is a blank row, the street-point marker a street point, and any other ID a slot.
RowKind nativeRowKind(std::string_view id) {
  if (id.empty()) return RowKind::BlankRow;
  return id == kStreetPointMarker ? RowKind::StreetPoint : RowKind::Slot;
}

// An empty setting continues a river course, the two marker texts start its blocking lists, and
// any other text starts a river.
RowKind riverRowKind(std::string_view setting) {
  if (setting.empty()) return RowKind::CoursePoint;
  if (setting == kBuildBlockMarker) return RowKind::BuildBlock;
  if (setting == kPathBlockMarker) return RowKind::PathBlock;
  return RowKind::River;
}

// A construction row is a snap marker or position, a record, or a type; only a type has an empty
// name with a position cell filled.
RowKind constructionRowKind(const SectionTables& g, int row) {
  std::string_view name = g.GetFromGrid(ConstructGrid, ConstructCol::Name, row);
  if (name == kSnapPositionsMarker) {
    // Only a row without Y is the "no positions" marker; a position with X <= 0 is real.
    return g.GetFromGrid(ConstructGrid, ConstructSnapCol::Y, row).empty() ? RowKind::SnapMarker
                                                                          : RowKind::SnapPosition;
  }
  // Any other non-empty name is a record.
  if (!name.empty()) return RowKind::Record;
  // A record whose name reads as empty has no position cells; a type always has them.
  for (int col : {ConstructCol::X, ConstructCol::Y, ConstructCol::Z})
    if (!g.GetFromGrid(ConstructGrid, col, row).empty()) return RowKind::ConstructionType;
  // No name and no position cell: counted as a record.
  return RowKind::Record;
}

// An empty kind with an ID is an object, without one a continuation row; the listed two-letter
// kinds and "W" are the object's special rows, and any other kind text is UnknownMarker.
RowKind objectRowKind(const SectionTables& g, int table, int row) {
  std::string_view kind = g.GetFromGrid(table, ObjectCol::Kind, row);
  if (kind.empty())
    return g.GetFromGrid(table, ObjectCol::ID, row).empty() ? RowKind::Continuation
                                                            : RowKind::Object;
  if (kind == "PI") return RowKind::PropertyInfluence;
  if (kind == "BL") return RowKind::Blocking;
  if (kind == "BR") return RowKind::RegisteredShips;
  if (kind == "BS") return RowKind::BoidSpawner;
  if (kind == "W") return RowKind::Wall;
  return RowKind::UnknownMarker;
}

}  // namespace

// The tables whose elements are point lists read by pointRowKind, each element started by a row
// whose column 0 is filled.
bool isPointListTable(int n) {
  switch (n) {
    case BuildBlockGrid:
    case DesertGrid:
    case SurfLinesGrid:
    case CoastBuildGrid:
    case LakeGrid:
    case SandGrid:
    case TerrainGrid:
      return true;
    default:
      return false;
  }
}

// RowKind::None for a row outside 1..row count and for a table number not listed in the switch.
RowKind rowKind(const SectionTables& g, int table, int row) {
  if (row < 1 || row > g.GetNumLinesInGrid(table)) return RowKind::None;
  // The element's number or setting name in column 0 starts it.
  static_assert(int{ShapeCol::Number} == 0 && int{SurfCol::Setting} == 0 &&
                int{CoastCol::Number} == 0 && int{LakeCol::Setting} == 0 &&
                int{SplineCol::Number} == 0);
  // The static_assert makes sure column 0 is the start column that pointRowKind reads in these
  // tables.
  if (isPointListTable(table)) return pointRowKind(g.GetFromGrid(table, ShapeCol::Number, row));
  switch (table) {
    case NativesGrid:
      return nativeRowKind(g.GetFromGrid(table, NativeCol::ID, row));
    case RiverGrid:
      return riverRowKind(g.GetFromGrid(table, RiverCol::Setting, row));
    case ConstructGrid:
      return constructionRowKind(g, row);
    case SimpleGrid:
    case HandleGrid:
      return objectRowKind(g, table, row);
    case FogGrid:
    case AIPointGrid:
    case StreetGrid:
    case NatureGrid:
    case GrassGrid:
    case SnapGrid:
    case NamesGrid:
    case OGroupGrid:
    case TextureGrid:
    case HIDGrid:
      return RowKind::Single;
    default:
      return RowKind::None;
  }
}

// ---------------------------------------------------------------------------------------------
// Elements

ElementIndex::ElementIndex(const SectionTables& g, int table)
    : table_(table), rows_(g.GetNumLinesInGrid(table)) {
  // Rows are scanned in order, so starts_ is ascending; the upper_bound in elementOfRow relies on
  // that.
  for (int row = 1; row <= rows_; ++row)
    if (startsElement(rowKind(g, table, row))) starts_.push_back(row);
}

// Element n runs from its start to the row before the next start, the last one to the final row.
// Example: starts {2, 5}, 7 rows: rows(1) is {2, 4}, rows(2) is {5, 7}; any other n gives the
// default RowRange.
RowRange ElementIndex::rows(int n) const {
  if (n < 1 || n > count()) return {};
  const int first = starts_[static_cast<size_t>(n - 1)];
  const int last = n < count() ? starts_[static_cast<size_t>(n)] - 1 : rows_;
  return {first, last};
}

// The rows before the first start, the whole table when no row starts an element; with starts {3}
// this is {1, 2}, with starts {1} it is {1, 0}, whose last is below its first.
RowRange ElementIndex::leadingRows() const {
  return {1, starts_.empty() ? rows_ : starts_.front() - 1};
}

// Example: starts {2, 5}: row 1 gives 0 (a leading row), row 4 gives 1, row 5 gives 2.
int ElementIndex::elementOfRow(int row) const {
  if (row < 1 || row > rows_) return 0;
  // The number of elements that begin at or before the row.
  return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), row) - starts_.begin());
}

// The first row of element n, or row count + 1 (append) for any n outside 1..count.
int ElementIndex::insertionRow(int n) const {
  if (n >= 1 && n <= count()) return starts_[static_cast<size_t>(n - 1)];
  return rows_ + 1;
}

// Each of these three builds a new ElementIndex and so scans the whole table; for several
// questions on one table, one ElementIndex serves them all.
int elementCount(const SectionTables& g, int table) {
  return ElementIndex(g, table).count();
}

RowRange elementRows(const SectionTables& g, int table, int n) {
  return ElementIndex(g, table).rows(n);
}

int elementOfRow(const SectionTables& g, int table, int row) {
  return ElementIndex(g, table).elementOfRow(row);
}

// Every position cell group of each row in order, each tagged with its row number.
std::vector<ElementPosition> elementPositions(const SectionTables& g, int table,
                                              const RowRange& rows) {
  std::vector<ElementPosition> positions;
  for (int row = rows.first; row <= rows.last; ++row)
    for (const PositionCells& cells : rowPositions(g, table, row))
      positions.push_back({row, cells});
  return positions;
}

// Copies the visible columns and then the hidden ones of each row; a range whose last is below its
// first gives no rows.
std::vector<TableRow> elementContent(const SectionTables& g, int table, const RowRange& rows) {
  const StringTable& t = g.table(table);
  const int columns = t.columnCount() + t.hiddenColumnCount();
  std::vector<TableRow> content;
  for (int row = rows.first; row <= rows.last; ++row) {
    TableRow& cells = content.emplace_back();
    for (int col = 0; col < columns; ++col) cells.emplace_back(t.cell(col, row));
  }
  return content;
}

namespace {

constexpr const char* kNewName = "New";

// One TableRow per row of the new element of table n; an unlisted table gives none. f0 is zero
// written with the island's separator.
std::vector<TableRow> defaultElementRows(int table, bool oldFormat, char sep) {
  const std::string f0 = formatFraction(0.0f, sep);
  switch (table) {
    case BuildBlockGrid:
    case DesertGrid:
    case CoastBuildGrid:
      return {{"1", "0", "0"}};
    case SurfLinesGrid:
      // The name a surf line without one shows; it is written as an empty name.
      return {{"*****", f0, f0, f0, "0"}};
    case LakeGrid:
      return {{kNewName, "0", "0", "", "", "0"}};
    case SandGrid:
      return {{kNewName, f0, f0, f0, "0"}};
    case FogGrid:
      return {{kNewName, "0", "0", "0", "0"}};
    case NativesGrid:
      // Fourteen cells, each "0".
      return {TableRow(14, "0")};
    // The river's first row followed by the two marker rows that riverRowKind reads as BuildBlock
    // and PathBlock.
    case RiverGrid:
      return {{kNewName, f0, f0, f0, "0", "0", "0"},
              {kBuildBlockMarker, "0", "0"},
              {kPathBlockMarker, "0", "0"}};
    case AIPointGrid:
      return {{"0", "0", "0"}};
    case ConstructGrid: {
      TableRow record(ConstructCol::GUID + 1);
      record[ConstructRecordCol::Name] = kNewName;
      record[ConstructRecordCol::CheckPosition] = "0";
      record[ConstructRecordCol::PlayCounter] = "0";
      // The type row leaves its name empty and sets X, Y and Z, so constructionRowKind reads it as
      // a type and not a record.
      TableRow type(ConstructCol::GUID + 1);
      for (int col : {ConstructCol::X, ConstructCol::Y, ConstructCol::Z, ConstructCol::Type,
                      ConstructCol::Direction, ConstructCol::Variation, ConstructCol::PlayerID,
                      ConstructCol::GUID})
        type[static_cast<size_t>(col)] = "0";
      return {record, type, {kSnapPositionsMarker, "0"}};
    }
    case StreetGrid:
      return {{"0", "0", "0", "", "", "", "0", "0"}};
    case SimpleGrid:
    case HandleGrid: {
      // Sized up to the mesh length column; cells not listed stay empty.
      TableRow object(MeshCol::Length + 1);
      for (int col : {ObjectCol::ID, ObjectCol::GUID, ObjectCol::Variation, ObjectCol::X,
                      ObjectCol::Y, ObjectCol::Z, ObjectCol::PlayerID, ObjectCol::Orientation})
        object[static_cast<size_t>(col)] = "0";
      // The old format's writer reads the number of movement entries of every object.
      if (oldFormat) object[MovementCol::Count] = "0";
      return {object};
    }
    case NatureGrid:
    case GrassGrid: {
      // Every cell starts as "0"; the GUID name and scaled copies are then emptied, since they are
      // derived and recomputed after insertion.
      TableRow object(NatureCol::Invisible + 1, "0");
      for (int col :
           {NatureCol::GUIDName, NatureCol::ScaledX, NatureCol::ScaledY, NatureCol::ScaledZ})
        object[static_cast<size_t>(col)].clear();
      object[NatureCol::Scale] = "1";
      // No rotation: w 1; the standard format stores the rotation as singles.
      const std::string one = oldFormat ? "1" : formatFraction(1.0f, sep);
      const std::string zero = oldFormat ? "0" : f0;
      object[NatureCol::RotationW] = one;
      for (int col : {NatureCol::RotationX, NatureCol::RotationY, NatureCol::RotationZ})
        object[static_cast<size_t>(col)] = zero;
      return {object};
    }
    case TerrainGrid:
      return {{"1", f0, f0, f0, "0", "0", "0"}};
    case SnapGrid:
      return {{"0", "0"}};
    case NamesGrid:
      return {{"0", ""}};
    case OGroupGrid:
      return {{"0", ""}};
    default:
      return {};
  }
}

}  // namespace

// Overlays `given` on the defaults row by row, from column 0; a given row longer than its default
// widens it, every cell of a given row replaces the default (an empty one too), and given rows
// beyond the default row count are dropped.
std::vector<TableRow> newElementRows(int table, bool oldFormat, char decimalSeparator,
                                     const std::vector<TableRow>& given) {
  std::vector<TableRow> rows = defaultElementRows(table, oldFormat, decimalSeparator);
  for (size_t k = 0; k < rows.size() && k < given.size(); ++k) {
    TableRow& row = rows[k];
    if (row.size() < given[k].size()) row.resize(given[k].size());
    std::copy(given[k].begin(), given[k].end(), row.begin());
  }
  return rows;
}

void insertRows(SectionTables& g, int table, int at, const std::vector<TableRow>& rows) {
  StringTable& t = g.table(table);
  // Row k goes to at + k, so the rows keep their order.
  for (size_t k = 0; k < rows.size(); ++k) t.insertRow(at + static_cast<int>(k), rows[k]);
}

void removeRows(SectionTables& g, int table, const RowRange& range) {
  // An empty range removes nothing.
  if (!range.empty()) g.table(table).removeRows(range.first, range.count());
}

// ---------------------------------------------------------------------------------------------
// Derived cells

namespace {

constexpr double kDirectionUnit = 368640.0;
constexpr double kPi = 3.14159265358979323846;
// The field text of a texture element spans this many tiles in each direction.
constexpr int kChunkSide = 16;  // tiles per side of a texture chunk

// The tables whose first-point rows carry the element's running number, written by
// renumberElements.
bool numberedByElement(int table) {
  return table == BuildBlockGrid || table == DesertGrid || table == CoastBuildGrid ||
         table == TerrainGrid;
}

// The derived cells of a row of this kind in table n, with their sources.
std::vector<DerivedCell> derivedCellsOf(int table, RowKind kind) {
  using D = Derivation;
  // Each DerivedCell names how it is derived, the cell it fills and its source column (-1 for
  // none). The lake table gets scaled copies but no number.
  switch (table) {
    case BuildBlockGrid:
    case DesertGrid:
    case LakeGrid:
    case CoastBuildGrid: {
      std::vector<DerivedCell> cells = {{D::ScaledCopy, ShapeCol::ScaledX, ShapeCol::X},
                                        {D::ScaledCopy, ShapeCol::ScaledY, ShapeCol::Y}};
      // Only a first point carries the number; the point rows after it have none.
      if (numberedByElement(table) && kind == RowKind::FirstPoint)
        cells.push_back({D::ElementNumber, ShapeCol::Number, -1});
      if (table == CoastBuildGrid) {
        cells.push_back({D::DirectionUnits, CoastCol::DirectionUnits, CoastCol::Direction});
        cells.push_back({D::SegmentAngle, CoastCol::Angle, CoastCol::X});
      }
      return cells;
    }
    case TerrainGrid:
      if (kind == RowKind::FirstPoint) return {{D::ElementNumber, SplineCol::Number, -1}};
      return {};
    case StreetGrid:
      return {{D::ElementNumber, StreetCol::Number, -1},
              {D::ScaledCopy, StreetCol::ScaledX, StreetCol::X},
              {D::ScaledCopy, StreetCol::ScaledY, StreetCol::Y},
              {D::ListCount, StreetCol::NeighbourCount, StreetCol::Neighbours}};
    case ConstructGrid:
      if (kind == RowKind::ConstructionType)
        return {{D::GUIDName, ConstructCol::GUIDName, ConstructCol::GUID}};
      return {};
    case SimpleGrid:
    case HandleGrid:
      if (kind == RowKind::Object)
        return {{D::GUIDName, ObjectCol::GUIDName, ObjectCol::GUID},
                {D::GroundHeight, ObjectCol::GroundHeight, ObjectCol::X},
                {D::ScaledCopy, ObjectCol::ScaledX, ObjectCol::X},
                {D::ScaledCopy, ObjectCol::ScaledY, ObjectCol::Y},
                {D::ScaledCopy, ObjectCol::ScaledZ, ObjectCol::Z}};
      if (kind == RowKind::Blocking)
        return {{D::ScaledCopy, HarbourCol::ScaledX, HarbourCol::X},
                {D::ScaledCopy, HarbourCol::ScaledY, HarbourCol::Y}};
      return {};
    case NatureGrid:
    case GrassGrid:
      return {{D::GUIDName, NatureCol::GUIDName, NatureCol::GUID},
              {D::ScaledCopy, NatureCol::ScaledX, NatureCol::X},
              {D::ScaledCopy, NatureCol::ScaledY, NatureCol::Y},
              {D::ScaledCopy, NatureCol::ScaledZ, NatureCol::Z}};
    case OGroupGrid:
      return {{D::ListCount, GroupCol::Count, GroupCol::HIDs}};
    case TextureGrid:
      return {{D::TextureView, TextureCol::Element, -1},
              {D::TextureView, TextureCol::Flags, -1},
              {D::TextureView, TextureCol::Field, -1},
              {D::TextureView, TextureCol::Textures, -1}};
    case HIDGrid:
      return {{D::HIDList, HIDCol::HID, -1},
              {D::HIDList, HIDCol::Table, -1},
              {D::HIDList, HIDCol::GUIDName, -1}};
    default:
      return {};
  }
}

// Empty when the source is not a 64-bit integer, so a cleared X also clears its scaled copy.
std::string scaledCopyOf(std::string_view source, char sep) {
  auto v = parseInt64(source);
  return v ? scaledCopyText(*v, sep) : std::string();
}

// How many numbers a comma list holds ("" none, "4,9" two).
std::string listCountOf(std::string_view list) {
  if (list.empty()) return "0";
  // Counts commas, so "4,9" gives "2" and "4,,9" gives "3".
  return std::to_string(std::count(list.begin(), list.end(), ',') + 1);
}

// The GUID name of a GUID cell's text, empty for a text that is not a GUID.
std::string guidNameOf(GUIDNames& names, std::string_view guidText) {
  auto guid = parseInt32(guidText);
  return guid ? names(*guid) : std::string();
}

// The angle cell of coast row R: the segment from the point of row R - 1 to that of row R,
// from the scaled copies as the table shows them; empty without a direction or a point.
std::string angleOf(const SectionTables& g, int R) {
  const char sep = g.decimalSeparator;
  auto number = [&](int col, int row) {
    return parseFraction(g.GetFromGrid(CoastBuildGrid, col, row), sep);
  };
  // Both points are taken from the scaled copy columns, which recomputeRow must already have
  // written.
  auto xa = number(CoastCol::ScaledX, R - 1), ya = number(CoastCol::ScaledY, R - 1);
  auto xb = number(CoastCol::ScaledX, R), yb = number(CoastCol::ScaledY, R);
  if (!xa || !ya || !xb || !yb) return {};
  return segmentAngleText(static_cast<float>(*xa), static_cast<float>(*ya), static_cast<float>(*xb),
                          static_cast<float>(*yb), sep);
}

// Writes each derived cell of the row's kind, including an empty text when its source does not
// parse; a source of -1 reads as the empty text.
void recomputeRow(Island& isl, GUIDNames& names, int table, int row) {
  SectionTables& g = isl.grids;
  const char sep = g.decimalSeparator;
  const RowKind kind = rowKind(g, table, row);
  for (const DerivedCell& d : derivedCellsOf(table, kind)) {
    std::string_view source = d.source >= 0 ? g.GetFromGrid(table, d.source, row) : "";
    std::string value;
    switch (d.how) {
      case Derivation::ScaledCopy:
        value = scaledCopyOf(source, sep);
        break;
      case Derivation::ListCount:
        value = listCountOf(source);
        break;
      case Derivation::GUIDName:
        value = guidNameOf(names, source);
        break;
      // The height of the raster cell under the object's X and Y; empty when either does not parse
      // or the point is off the raster.
      case Derivation::GroundHeight: {
        auto x = parseInt64(g.GetFromGrid(table, ObjectCol::X, row));
        auto y = parseInt64(g.GetFromGrid(table, ObjectCol::Y, row));
        if (!x || !y) break;
        if (auto h = groundHeight(isl.TheTiles, *x, *y)) value = std::to_string(*h);
        break;
      }
      case Derivation::DirectionUnits:
        // A direction that is not a fraction leaves the cell empty.
        if (!source.empty()) value = directionUnitsText(source, sep).value_or(std::string());
        break;
      case Derivation::SegmentAngle:
        // After the scaled copies: the angle is taken from them.
        continue;
      default:
        continue;  // numbers and whole-table views have their own functions
    }
    g.setCell(table, d.column, row, value);
  }
}

}  // namespace

std::vector<DerivedCell> derivedCellsOfKind(int table, RowKind kind) {
  return derivedCellsOf(table, kind);
}

std::optional<DerivedCell> derivedCell(const SectionTables& g, int table, int row, int col) {
  const RowKind kind = rowKind(g, table, row);
  if (kind == RowKind::None) return std::nullopt;
  for (const DerivedCell& d : derivedCellsOf(table, kind))
    if (d.column == col) return d;
  return std::nullopt;
}

// The range is clipped to 1..row count, and one GUIDNames lookup serves every row of the call.
void recomputeDerivedCells(Island& isl, int table, const RowRange& rows) {
  GUIDNames names(isl.refs);
  const int last = std::min(rows.last, isl.grids.GetNumLinesInGrid(table));
  for (int row = std::max(rows.first, 1); row <= last; ++row) recomputeRow(isl, names, table, row);
  if (table != CoastBuildGrid) return;
  SectionTables& g = isl.grids;
  // The angle of a row depends on the point above it, so the row after the range follows too.
  const int angleLast = std::min(last + 1, g.GetNumLinesInGrid(table));
  for (int row = std::max(rows.first, 1); row <= angleLast; ++row) {
    const bool direction = !g.GetFromGrid(table, CoastCol::Direction, row).empty();
    // A row without a direction gets its angle emptied. Example: rows 3..4 of 6 edited: angles of
    // rows 3, 4 and 5 are rewritten.
    g.setCell(table, CoastCol::Angle, row, direction ? angleOf(g, row) : std::string());
  }
}

// Street and texture rows get row − 1 (row 1 is 0). The point-list tables count first points from
// row 1 even when `from` is later, so the numbers stay right; only rows at or after `from` are
// written. Example: first points at rows 1, 4 and 6, from 5: row 6 gets "3".
void renumberElements(SectionTables& g, int table, int from) {
  const int rows = g.GetNumLinesInGrid(table);
  from = std::max(from, 1);
  // Only cells whose number changes are written: after an edit most keep theirs.
  auto number = [&](int row, int value) {
    // Sixteen characters hold any int in decimal.
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    const std::string_view s(text, static_cast<size_t>(end - text));
    if (g.GetFromGrid(table, ShapeCol::Number, row) != s)
      g.setCell(table, ShapeCol::Number, row, s);
  };
  if (table == StreetGrid || table == TextureGrid) {
    static_assert(int{StreetCol::Number} == int{TextureCol::Element});
    for (int row = from; row <= rows; ++row) number(row, row - 1);
    return;
  }
  if (!numberedByElement(table)) return;
  int count = 0;
  for (int row = 1; row <= rows; ++row) {
    if (rowKind(g, table, row) != RowKind::FirstPoint) continue;
    ++count;
    if (row >= from) number(row, count);
  }
}

// Sets the row count to the number of texture elements + 1 and fills rows 1..N from the island's
// first texture record; the texture indices it lists are also counted into a new TextureUsage that
// replaces isl.textures.
void rebuildTextureView(Island& isl) {
  SectionTables& g = isl.grids;
  const TextureInfo& t = isl.TheIsland.FstTexture;
  StringTable& view = g.table(TextureGrid);
  const int oldRows = g.GetNumLinesInGrid(TextureGrid);
  view.setRowCount(static_cast<int>(t.elements.size()) + 1);
  TextureUsage usage;
  for (size_t k = 0; k < t.elements.size(); ++k) {
    const TextureElement& e = t.elements[k];
    const int row = static_cast<int>(k) + 1;
    // The "<VertexResolution>" text stays as it was read.
    if (row > oldRows)
      view.setCell(TextureCol::VertexResolution, row, std::to_string(e.VertexResolution));
    // Element k is row k + 1, numbered from 0, the same as renumberElements gives the texture
    // table.
    view.setCell(TextureCol::Element, row, std::to_string(k));
    view.setCell(TextureCol::Flags, row, std::to_string(e.Flags));
    std::string list;
    for (const TextureData& d : e.textures) {
      if (!list.empty()) list += ", ";
      list += std::to_string(d.TextureIndex);
      usage.use(d.TextureIndex);
    }
    // An element without textures gets an empty field as well as an empty list.
    view.setCell(TextureCol::Field, row,
                 list.empty() ? std::string() : chunkFieldText(static_cast<int32_t>(k), t.Height));
    view.setCell(TextureCol::Textures, row, list);
  }
  usage.header = {std::to_string(t.Version),    std::to_string(t.TileCountX),
                  std::to_string(t.TileCountZ), std::to_string(t.Width),
                  std::to_string(t.Height),     std::to_string(t.elements.size())};
  isl.textures = usage;
}

// Per table, derived cells first and numbers after; the texture view is rebuilt before it is
// numbered, and the HID list is rebuilt last.
void recomputeAllDerived(Island& isl) {
  for (int table = BuildBlockGrid; table <= OGroupGrid; ++table) {
    recomputeDerivedCells(isl, table, {1, isl.grids.GetNumLinesInGrid(table)});
    renumberElements(isl.grids, table);
  }
  rebuildTextureView(isl);
  renumberElements(isl.grids, TextureGrid);
  rebuildHIDList(isl);
}

// Converts each coordinate to tiles and rounds half to even; a value must lie strictly between −1
// and RasterSide + 1 and round into 0..MaxIslandSize. Example: −0.5 tiles rounds to 0 and is kept,
// −0.6 rounds to −1 and is refused. Returns (x, y).
std::optional<std::pair<int, int>> groundCell(int64_t x, int64_t y) {
  auto index = [](int64_t coordinate) -> std::optional<int> {
    const double t = tilesFromFileUnits(coordinate);
    if (!(t > -1.0 && t < RasterSide + 1.0)) return std::nullopt;
    const int64_t r = roundHalfEven(t);
    if (r < 0 || r > MaxIslandSize) return std::nullopt;
    return static_cast<int>(r);
  };
  auto cx = index(x), cy = index(y);
  if (!cx || !cy) return std::nullopt;
  return std::pair{*cx, *cy};
}

std::optional<int16_t> groundHeight(const TilesRecord& tiles, int64_t x, int64_t y) {
  const auto cell = groundCell(x, y);
  if (!cell) return std::nullopt;
  // The raster is indexed by y first, then x.
  return tiles.Heights[static_cast<size_t>(cell->second)][static_cast<size_t>(cell->first)];
}

// The direction in degrees counted from the +x axis toward +y, with one decimal. Examples: (0,0)
// to (1,1) 45, to (−1,1) 135, to (−1,−1) 225, to (1,−1) 315. A vertical segment gives "90" or
// "270" without a decimal, and two equal points give "270".
std::string segmentAngleText(float xa, float ya, float xb, float yb, char decimalSeparator) {
  const float dx = xb - xa;
  const float dy = yb - ya;
  if (dx == 0) return dy > 0 ? "90" : "270";
  double a = std::atan(std::fabs(static_cast<double>(dy) / static_cast<double>(dx))) * 180.0 / kPi;
  if (dx > 0 && dy < 0) a = 360.0 - a;
  if (dx < 0 && dy >= 0) a = 180.0 - a;
  if (dx < 0 && dy < 0) a = 180.0 + a;
  return formatFixed(a, 1, decimalSeparator);
}

// The direction divided by kDirectionUnit with three decimals; 368640 gives 1 with three decimals.
// A text that is not a fraction gives nullopt.
std::optional<std::string> directionUnitsText(std::string_view direction, char decimalSeparator) {
  auto value = parseFraction(direction, decimalSeparator);
  if (!value) return std::nullopt;
  const float v = static_cast<float>(*value / kDirectionUnit);
  return formatFixed(v, 3, decimalSeparator);
}

// Chunk k sits at column k % height and row k / height of the chunk map, 16 tiles each. Example:
// height 4, k 6: "(32,16) - (48,32)". A height of 0 gives the empty text before the division.
std::string chunkFieldText(int32_t k, int32_t chunkMapHeight) {
  if (chunkMapHeight == 0) return {};
  const int32_t x = (k % chunkMapHeight) * kChunkSide;
  const int32_t y = (k / chunkMapHeight) * kChunkSide;
  return "(" + std::to_string(x) + "," + std::to_string(y) + ") - (" +
         std::to_string(x + kChunkSide) + "," + std::to_string(y + kChunkSide) + ")";
}

}  // namespace isd
