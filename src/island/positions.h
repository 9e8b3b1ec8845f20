// The position codec: where the positions of the section tables stand, in which unit, and the
// conversions between their cell texts and points on the island, in both directions.
//
// Units. File units are 64-bit integers, 1/4096 tile (BlockScaler); island tiles have x east and
// y north from the south-west corner. The tables hold positions in three forms:
// - FileUnits:     integer text in file units (shapes, coast lines, lakes, native slots,
//                  constructions, streets, the object tables, the rivers' blocking rows);
// - Tiles:         integer text in tiles (fog banks, AI points);
// - FractionTiles: fraction text in tiles, "######.0000000000000000" with the island's decimal
//                  separator (surf lines, sandbanks, river courses, terrain splines).
// Tables 0, 1, 3, 4, 11 and the object and nature tables keep a scaled copy of their file units
// beside them (file units / BlockScaler as a fraction); writing a position writes it too.
//
// One rule per table says where its positions are (rowPositions). The windows read them by
// that rule, except where they read the editor list, whose columns 1 and 2 hold the positions of
// every structure without saying in which unit: there each window guesses the unit from the
// text, and the two windows guess differently (locateEditorRow, editorListPosition).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace isd {

class SectionTables;
enum class RowKind : uint8_t;

// One tile in file units (the program's BlockScaler).
constexpr int32_t kFileUnitsPerTile = 4096;

// A file-unit value in tiles.
constexpr double tilesFromFileUnits(int64_t fileUnits) {
  return static_cast<double>(fileUnits) / kFileUnitsPerTile;
}
// A tile value in file units, rounded to the nearest unit.
inline int64_t fileUnitsFromTiles(double tiles) {
  return std::llround(tiles * kFileUnitsPerTile);
}

enum class PositionUnit : uint8_t { FileUnits, Tiles, FractionTiles };

// A position in file units.
struct MapPoint {
  int64_t x = 0;
  int64_t y = 0;
  bool operator==(const MapPoint&) const = default;
};

// A position in tiles.
struct TilePosition {
  double x = 0;
  double y = 0;
  bool operator==(const TilePosition&) const = default;
};

// A position in tiles as the zoom window holds it (single precision).
struct TilePoint {
  float x = 0;
  float y = 0;
};

// The cells of one position in a row: x and y in their unit, and the cells of their scaled
// copies (-1 when the table keeps none).
struct PositionCells {
  int x = -1;
  int y = -1;
  PositionUnit unit = PositionUnit::FileUnits;
  int scaledX = -1;
  int scaledY = -1;

  bool valid() const { return x >= 0; }
  bool hasScaledCopy() const { return scaledX >= 0; }
};

// The positions of one row: none, one, or two (a fog bank's corners left/top and right/bottom,
// a native slot's building and gate). The first is the one the map draws and the locators read.
struct RowPositions {
  std::array<PositionCells, 2> cells{};
  int count = 0;

  const PositionCells* begin() const { return cells.data(); }
  const PositionCells* end() const { return cells.data() + count; }
  bool empty() const { return count == 0; }
  const PositionCells& first() const { return cells[0]; }
};

// The position of an ordinary row of table n (0..21), the one the map draws from the table;
// an invalid PositionCells for tables 17..21. Rows of another kind can differ (a river's
// blocking rows hold file units, a construction record's row holds no position): rowPositions.
PositionCells tablePosition(int table);

// The positions that row `row` of table n holds, by the row's kind (elements.h). Cheap: no
// allocation. Moving an element moves these.
RowPositions rowPositions(const SectionTables& g, int table, int row);
// The positions that rows of this kind hold in table n.
RowPositions positionsOfKind(int table, RowKind kind);

// The position the map draws and the table locator reads for row `row` of table n: the table's
// position in every row (a row of another kind simply has empty cells there), except a river's
// "BuildBlock" and "PathBlock" rows, which hold file units. Cheap: no allocation.
PositionCells mapRowPosition(const SectionTables& g, int table, int row);

// ---- Reading one coordinate cell ----

// How integer cells are read: as 32-bit values (the map and the locators, which fail on larger
// values) or as 64-bit values (the writers, which write every value that reads correctly).
enum class IntegerWidth : uint8_t { Bits32, Bits64 };

enum class CellRead : uint8_t { Ok, Empty, NotANumber };

// The value of a coordinate cell in tiles. Fractions with another separator, signs other than a
// leading "-", and texts that are not finite numbers are NotANumber. No allocation.
CellRead readTiles(std::string_view text, PositionUnit unit, char decimalSeparator,
                   IntegerWidth width, double& tiles);
// The value in file units; fractions are rounded to the nearest file unit, halves to even.
CellRead readFileUnits(std::string_view text, PositionUnit unit, char decimalSeparator,
                       IntegerWidth width, int64_t& fileUnits);

// The position held by the cells of row `row`, read as the writers read them (64-bit integers).
// nullopt when a cell is empty or not a number of its unit.
std::optional<MapPoint> readPosition(const SectionTables& g, int table, int row,
                                     const PositionCells& cells);

// ---- Writing positions ----

// The canonical text of a coordinate in a unit, as the readers write it: file units and tiles
// as plain integers (rounded to the nearest, halves to even), fractions formatted as the tables
// format them with the given separator.
std::string coordinateText(int64_t fileUnits, PositionUnit unit, char decimalSeparator);
// The scaled copy of a file-unit value, as the readers write it beside the value.
std::string scaledCopyText(int64_t fileUnits, char decimalSeparator);

// Writes the position p into the cells of row `row`: x and y in their unit and their scaled
// copies. Other cells that derive from the position (a coast line's angles, an object's ground
// height) are the element layout's to recompute.
void writePosition(SectionTables& g, int table, int row, const PositionCells& cells,
                   const MapPoint& p);

// Moves one position of a row by (dx, dy) file units: the moved position is written back in the
// cells' unit (integer tiles to the nearest tile) with its scaled copies. Returns false and
// changes nothing when a cell is empty or not a number of its unit, or when the moved position
// would leave the range of its unit (64-bit file units, single-precision tiles).
bool movePosition(SectionTables& g, int table, int row, const PositionCells& cells, int64_t dx,
                  int64_t dy);

// ---- The rules of the windows ----

// Locating a section-table row (a click on a table row puts the map's crosshair there): the
// row's first position in file units, integers read as 32-bit values, fractions rounded to the
// nearest file unit (halves to even). Fog banks and tables 17..21 are not located. nullopt for
// the header row, a row beyond the data, a table or row without a position and an empty cell;
// a cell that is not a number of its unit throws ConversionError.
std::optional<MapPoint> locateTableRow(const SectionTables& g, int table, int row);

// Locating an editor-list row (columns 1 and 2, unit unknown): fractions when either cell holds
// the decimal separator; else 32-bit integers, taken as tiles when both are below 1000 and as
// file units otherwise. nullopt for the header row, a row beyond the data or an empty cell; a
// cell that is not a number throws ConversionError.
std::optional<MapPoint> locateEditorRow(const SectionTables& g, int row);

// The zoom window's reading of editor-list row `row` in tiles (the zoom window, its data frame
// and the zoom-area file use it):
// - either cell empty: (0, 0);
// - a cell holding the decimal separator: both cells are fractions in tiles;
// - otherwise both are 32-bit integers, file units when either is above 4096, else tiles.
// nullopt when the cells are not numbers of that kind (the row has no usable position).
std::optional<TilePoint> editorListPosition(const SectionTables& g, int row);

// The map drawing's reading of one position, in tiles: the two cells in the unit of the layer
// (integers as 32-bit values). False when either cell is empty or not a number of the unit:
// the row is not drawn. Cheap: the redraw reads every position of every shown table.
bool mapDrawingPosition(std::string_view x, std::string_view y, PositionUnit unit,
                        char decimalSeparator, TilePosition& p);

}  // namespace isd
