/*
 * Maps each table row to the cells that hold its coordinates, and reads and writes those
 * coordinates in file units, whatever the cells store: file units, whole tiles or fractional
 * tiles. tablePosition gives a table's usual cells, and positionsOfKind and mapRowPosition refine
 * them by the row's kind: a native slot's gate, a river's blocking points, a fog bank's second
 * corner. readPosition and writePosition convert through readFileUnits and coordinateText, and
 * writePosition also rewrites the scaled copies where the cells have them. The locate functions
 * read the same cells for the editor's windows but throw a ConversionError on text that is no
 * number, and guess the editor table's units from the text.
 */
#include "island/positions.h"

#include <cfloat>

#include <charconv>
#include <cmath>
#include <limits>

#include "island/columns.h"
#include "island/elements.h"
#include "island/numbers.h"
#include "island/tables.h"

namespace isd {

namespace {

constexpr PositionUnit kFileUnits = PositionUnit::FileUnits;
constexpr PositionUnit kTiles = PositionUnit::Tiles;
constexpr PositionUnit kFraction = PositionUnit::FractionTiles;

// Positions in columns 1 and 2 with their scaled copies in 3 and 4.
constexpr PositionCells kScaledAt1{1, 2, kFileUnits, 3, 4};
// kScaledAt1 names column 3 for every one of these tables, so their column layouts must agree;
// only the X copy's column is checked here.
static_assert(ShapeCol::ScaledX == 3 && CoastCol::ScaledX == 3 && LakeCol::ScaledX == 3 &&
              StreetCol::ScaledX == 3);

constexpr PositionCells kObjectPosition{ObjectCol::X, ObjectCol::Y, kFileUnits, ObjectCol::ScaledX,
                                        ObjectCol::ScaledY};
constexpr PositionCells kHarbourPosition{HarbourCol::X, HarbourCol::Y, kFileUnits,
                                         HarbourCol::ScaledX, HarbourCol::ScaledY};
constexpr PositionCells kNaturePosition{NatureCol::X, NatureCol::Y, kFileUnits, NatureCol::ScaledX,
                                        NatureCol::ScaledY};
// Fog corners are whole tiles with no scaled copies; the second corner is added only by
// positionsOfKind.
constexpr PositionCells kFogTopLeft{FogCol::Left, FogCol::Top, kTiles};
constexpr PositionCells kFogBottomRight{FogCol::Right, FogCol::Bottom, kTiles};
// Gate and river blocking points are plain file units without scaled copies.
constexpr PositionCells kNativeGate{NativeCol::GateX, NativeCol::GateY, kFileUnits};
constexpr PositionCells kRiverBlocking{RiverCol::X, RiverCol::Y, kFileUnits};

// A table without position cells gives count 0, so callers see a row with no positions rather than
// an invalid one.
RowPositions one(const PositionCells& p) {
  RowPositions r;
  r.cells[0] = p;
  r.count = p.valid() ? 1 : 0;
  return r;
}

// The count is 2 unconditionally; neither set of cells is checked with valid().
RowPositions two(const PositionCells& a, const PositionCells& b) {
  RowPositions r;
  r.cells = {a, b};
  r.count = 2;
  return r;
}

// The tables' fraction text read without allocation: an optional sign, digits and at most one
// separator. Longer texts than the buffer holds go through the general parser.
bool parseFractionText(std::string_view s, char separator, double& value) {
  // The copy is never longer than the input, so any text under 64 characters fits the buffer.
  char buf[64];
  if (s.size() >= sizeof buf) {
    auto v = parseFraction(s, separator);
    if (!v || !std::isfinite(*v)) return false;
    value = *v;
    return true;
  }
  size_t n = 0, i = 0;
  // A '+' is dropped rather than copied: "+2,5" with separator ',' becomes "2.5".
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') buf[n++] = '-';
    ++i;
  }
  bool digits = false, seenSeparator = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      buf[n++] = c;
      digits = true;
    } else if (c == separator && !seenSeparator) {
      buf[n++] = '.';
      seenSeparator = true;
    } else {
      return false;
    }
  }
  // A lone sign or separator such as "-" or "," is refused.
  if (!digits) return false;
  auto [end, ec] = std::from_chars(buf, buf + n, value);
  // The whole buffer must be consumed, so no trailing text can slip through.
  return ec == std::errc() && end == buf + n && std::isfinite(value);
}

// The width picks the parser, so a 32-bit cell refuses text beyond the int32 range.
bool parseInteger(std::string_view s, IntegerWidth width, int64_t& value) {
  if (width == IntegerWidth::Bits32) {
    auto v = parseInt32(s);
    if (!v) return false;
    value = *v;
    return true;
  }
  auto v = parseInt64(s);
  if (!v) return false;
  value = *v;
  return true;
}

// A tile count in file units, or false beyond the 64-bit range.
bool fileUnitsOf(double tiles, int64_t& fileUnits) {
  const double v = std::nearbyint(tiles * kFileUnitsPerTile);
  // 2^63 is exactly representable; every double below it converts.
  if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return false;
  fileUnits = static_cast<int64_t>(v);
  return true;
}

}  // namespace

// Tables not listed give empty, invalid cells. A fog bank gives only its top-left corner here.
PositionCells tablePosition(int table) {
  switch (table) {
    case BuildBlockGrid:
    case DesertGrid:
    case CoastBuildGrid:
    case LakeGrid:
    case StreetGrid:
      return kScaledAt1;
    case NativesGrid:
    case ConstructGrid:
      return {1, 2, kFileUnits};
    case FogGrid:
      return kFogTopLeft;
    case AIPointGrid:
      return {AIPointCol::X, AIPointCol::Y, kTiles};
    case SurfLinesGrid:
    case SandGrid:
    case RiverGrid:
    case TerrainGrid:
      return {1, 2, kFraction};
    case SimpleGrid:
    case HandleGrid:
      return kObjectPosition;
    case NatureGrid:
    case GrassGrid:
      return kNaturePosition;
    default:
      return {};
  }
}

RowPositions rowPositions(const SectionTables& g, int table, int row) {
  return positionsOfKind(table, rowKind(g, table, row));
}

// Records, markers and continuation rows carry no positions. A native slot has two (its table
// position and its gate), and a river's blocking rows use the river's X/Y columns instead of the
// course's fraction cells.
RowPositions positionsOfKind(int table, RowKind kind) {
  switch (kind) {
    case RowKind::None:
    case RowKind::Record:
    case RowKind::SnapMarker:
    case RowKind::Continuation:
    case RowKind::PropertyInfluence:
    case RowKind::RegisteredShips:
    case RowKind::BoidSpawner:
    case RowKind::Wall:
    case RowKind::UnknownMarker:
      return {};
    case RowKind::Slot:
      return two(tablePosition(table), kNativeGate);
    case RowKind::BuildBlock:
    case RowKind::PathBlock:
      return one(kRiverBlocking);
    case RowKind::Blocking:
      return one(kHarbourPosition);
    case RowKind::Single:
      if (table == FogGrid) return two(kFogTopLeft, kFogBottomRight);
      return one(tablePosition(table));
    default:
      return one(tablePosition(table));
  }
}

// One point per row, for drawing on the map: unlike positionsOfKind, a fog bank gets its top-left
// corner only and a slot gets no gate.
PositionCells mapRowPosition(const SectionTables& g, int table, int row) {
  if (table == RiverGrid) {
    const RowKind kind = rowKind(g, table, row);
    if (kind == RowKind::BuildBlock || kind == RowKind::PathBlock) return kRiverBlocking;
  }
  return tablePosition(table);
}

// Empty is kept apart from NotANumber so callers can tell a blank cell from bad text. Fractions
// are read in tiles as written; integers are converted from file units or taken as whole tiles.
CellRead readTiles(std::string_view text, PositionUnit unit, char decimalSeparator,
                   IntegerWidth width, double& tiles) {
  if (text.empty()) return CellRead::Empty;
  if (unit == kFraction)
    return parseFractionText(text, decimalSeparator, tiles) ? CellRead::Ok : CellRead::NotANumber;
  int64_t v = 0;
  if (!parseInteger(text, width, v)) return CellRead::NotANumber;
  tiles = unit == kFileUnits ? tilesFromFileUnits(v) : static_cast<double>(v);
  return CellRead::Ok;
}

// A fraction is read in tiles, then rounded to whole file units by fileUnitsOf.
CellRead readFileUnits(std::string_view text, PositionUnit unit, char decimalSeparator,
                       IntegerWidth width, int64_t& fileUnits) {
  if (text.empty()) return CellRead::Empty;
  if (unit == kFraction) {
    double tiles = 0;
    if (!parseFractionText(text, decimalSeparator, tiles) || !fileUnitsOf(tiles, fileUnits))
      return CellRead::NotANumber;
    return CellRead::Ok;
  }
  int64_t v = 0;
  if (!parseInteger(text, width, v)) return CellRead::NotANumber;
  if (unit == kTiles) {
    // Integer tiles come from 32-bit cells; in file units they stay far inside 64 bits.
    if (v > std::numeric_limits<int64_t>::max() / kFileUnitsPerTile ||
        v < std::numeric_limits<int64_t>::min() / kFileUnitsPerTile)
      return CellRead::NotANumber;
    v *= kFileUnitsPerTile;
  }
  fileUnits = v;
  return CellRead::Ok;
}

// Read at 64-bit width. The result is nullopt for invalid cells or when either coordinate is empty
// or unreadable.
std::optional<MapPoint> readPosition(const SectionTables& g, int table, int row,
                                     const PositionCells& cells) {
  if (!cells.valid()) return std::nullopt;
  MapPoint p;
  const char sep = g.decimalSeparator;
  if (readFileUnits(g.GetFromGrid(table, cells.x, row), cells.unit, sep, IntegerWidth::Bits64,
                    p.x) != CellRead::Ok ||
      readFileUnits(g.GetFromGrid(table, cells.y, row), cells.unit, sep, IntegerWidth::Bits64,
                    p.y) != CellRead::Ok)
    return std::nullopt;
  return p;
}

// Whole tiles are rounded by roundHalfEven, and fractions are written at single precision.
std::string coordinateText(int64_t fileUnits, PositionUnit unit, char decimalSeparator) {
  switch (unit) {
    case kFileUnits:
      return std::to_string(fileUnits);
    case kTiles:
      return std::to_string(roundHalfEven(tilesFromFileUnits(fileUnits)));
    case kFraction:
      return formatFraction(static_cast<float>(tilesFromFileUnits(fileUnits)), decimalSeparator);
  }
  return {};
}

std::string scaledCopyText(int64_t fileUnits, char decimalSeparator) {
  // As the readers write it: the value divided by BlockScaler, rounded to single precision.
  return formatFraction(static_cast<float>(tilesFromFileUnits(fileUnits)), decimalSeparator);
}

// Invalid cells leave the row untouched. Scaled copies are written only for cells that have them.
void writePosition(SectionTables& g, int table, int row, const PositionCells& cells,
                   const MapPoint& p) {
  if (!cells.valid()) return;
  const char sep = g.decimalSeparator;
  g.setCell(table, cells.x, row, coordinateText(p.x, cells.unit, sep));
  g.setCell(table, cells.y, row, coordinateText(p.y, cells.unit, sep));
  if (cells.hasScaledCopy()) {
    g.setCell(table, cells.scaledX, row, scaledCopyText(p.x, sep));
    g.setCell(table, cells.scaledY, row, scaledCopyText(p.y, sep));
  }
}

// Returns false and changes nothing when a coordinate is unreadable or the move overflows.
bool movePosition(SectionTables& g, int table, int row, const PositionCells& cells, int64_t dx,
                  int64_t dy) {
  auto p = readPosition(g, table, row, cells);
  if (!p) return false;
  if (cells.unit == kFraction) {
    // Moved in tiles, so that a fraction that is not a whole number of file units stays as
    // exact as the single it shows.
    const char sep = g.decimalSeparator;
    double x = 0, y = 0;
    // readPosition has already parsed both cells, so these results need no check.
    readTiles(g.GetFromGrid(table, cells.x, row), kFraction, sep, IntegerWidth::Bits64, x);
    readTiles(g.GetFromGrid(table, cells.y, row), kFraction, sep, IntegerWidth::Bits64, y);
    const double nx = x + tilesFromFileUnits(dx), ny = y + tilesFromFileUnits(dy);
    // Without this bound, the cast to float would turn a huge sum into infinity.
    if (!(std::fabs(nx) <= FLT_MAX && std::fabs(ny) <= FLT_MAX)) return false;
    g.setCell(table, cells.x, row, formatFraction(static_cast<float>(nx), sep));
    g.setCell(table, cells.y, row, formatFraction(static_cast<float>(ny), sep));
    return true;
  }
  MapPoint moved;
  if (__builtin_add_overflow(p->x, dx, &moved.x) || __builtin_add_overflow(p->y, dy, &moved.y))
    return false;
  writePosition(g, table, row, cells, moved);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The rules of the windows

namespace {

// Read at 32-bit width as the windows expect. Bad text throws, naming the cell and whether a
// "number" (fraction) or an "integer" was wanted.
int64_t locatedCell(const SectionTables& g, int table, int col, int row, PositionUnit unit) {
  std::string_view s = g.GetFromGrid(table, col, row);
  int64_t v = 0;
  if (readFileUnits(s, unit, g.decimalSeparator, IntegerWidth::Bits32, v) == CellRead::Ok) return v;
  throw ConversionError::inCell("Locating an element", table, row, col, s,
                                unit == kFraction ? "number" : "integer");
}

// Blank cells give nullopt rather than an exception; any other unreadable text throws.
std::optional<MapPoint> locateCells(const SectionTables& g, int table, int row,
                                    const PositionCells& cells) {
  if (g.GetFromGrid(table, cells.x, row).empty() || g.GetFromGrid(table, cells.y, row).empty())
    return std::nullopt;
  return MapPoint{locatedCell(g, table, cells.x, row, cells.unit),
                  locatedCell(g, table, cells.y, row, cells.unit)};
}

bool holds(std::string_view s, char c) {
  return s.find(c) != std::string_view::npos;
}

}  // namespace

// Rows count from 1 to GetNumLinesInGrid. Fog banks are never located.
std::optional<MapPoint> locateTableRow(const SectionTables& g, int table, int row) {
  if (table == FogGrid || row < 1 || row > g.GetNumLinesInGrid(table)) return std::nullopt;
  const PositionCells cells = mapRowPosition(g, table, row);
  if (!cells.valid()) return std::nullopt;
  return locateCells(g, table, row, cells);
}

// A separator in either cell means fractional tiles. Plain integers are file units, unless both
// are under 1000: "120" and "340" then become 120 and 340 tiles. A negative value also counts as
// small.
std::optional<MapPoint> locateEditorRow(const SectionTables& g, int row) {
  if (row < 1 || row > g.GetNumLinesInGrid(TempGrid)) return std::nullopt;
  std::string_view xs = g.GetFromGrid(TempGrid, EditorCol::X, row);
  std::string_view ys = g.GetFromGrid(TempGrid, EditorCol::Y, row);
  const char sep = g.decimalSeparator;
  if (holds(xs, sep) || holds(ys, sep))
    return locateCells(g, TempGrid, row, {EditorCol::X, EditorCol::Y, kFraction});
  auto p = locateCells(g, TempGrid, row, {EditorCol::X, EditorCol::Y, kFileUnits});
  // Small numbers on both axes are tile numbers.
  if (p && p->x < 1000 && p->y < 1000)
    return MapPoint{p->x * kFileUnitsPerTile, p->y * kFileUnitsPerTile};
  return p;
}

// Blank cells give a default TilePoint, not nullopt. The threshold here is 4096, not 1000:
// "5000","10" is read as file units on both axes, while "200","300" is read as tiles.
std::optional<TilePoint> editorListPosition(const SectionTables& g, int row) {
  std::string_view S = g.GetFromGrid(TempGrid, EditorCol::X, row);
  std::string_view T = g.GetFromGrid(TempGrid, EditorCol::Y, row);
  TilePoint p;
  if (S.empty() || T.empty()) return p;
  const char sep = g.decimalSeparator;
  PositionUnit unit = kFraction;
  if (!holds(S, sep) && !holds(T, sep)) {
    auto x = parseInt32(S);
    auto y = parseInt32(T);
    if (!x || !y) return std::nullopt;
    // Above 4096 on either axis the row holds file units.
    unit = *x > 4096 || *y > 4096 ? kFileUnits : kTiles;
  }
  double x = 0, y = 0;
  if (readTiles(S, unit, sep, IntegerWidth::Bits32, x) != CellRead::Ok ||
      readTiles(T, unit, sep, IntegerWidth::Bits32, y) != CellRead::Ok)
    return std::nullopt;
  // Narrowed to float for the list.
  p.x = static_cast<float>(x);
  p.y = static_cast<float>(y);
  return p;
}

// Both coordinates must read. p.x may already be written when y fails.
bool mapDrawingPosition(std::string_view x, std::string_view y, PositionUnit unit,
                        char decimalSeparator, TilePosition& p) {
  return readTiles(x, unit, decimalSeparator, IntegerWidth::Bits32, p.x) == CellRead::Ok &&
         readTiles(y, unit, decimalSeparator, IntegerWidth::Bits32, p.y) == CellRead::Ok;
}

}  // namespace isd
