// The element layout of the section tables: which rows form one element of a table (a polygon,
// a lake, a river, an object with its sub-elements, a construction record with its types...),
// what kind each row is, and which cells are derived from others.
//
// An element is its first row and the rows after it up to the next first row. Column 0 tells
// the kind of a row in most tables; a construction record is told from a type by its empty
// position cells, an object from its continuation rows by its HID in column 1. A row that
// lost its name (a lake or sandbank whose setting name was empty or too long) is no first row:
// it continues the element above, as the writers write it. Rows before the first element of a
// table (from such a nameless first item) belong to no element; each writer keeps its own way
// with them.
//
// Which cells are derived: computed by the readers from other cells (or records) and never
// read by the writers. An edit changes the cells they derive from and recomputes them
// (recomputeDerivedCells, renumberElements, rebuildTextureView; the HID list: hidlist.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "island/positions.h"

namespace isd {

class SectionTables;
struct Island;
struct TilesRecord;

enum class RowKind : uint8_t {
  None,  // no data row, or a table without elements (the editor list)

  // Tables of one row per element: fog banks, AI points, streets, nature and grass objects,
  // snap partners, object names, object groups, the texture elements, the HID list.
  Single,

  // Shapes, surf lines, coast lines, lakes, sandbanks, terrain splines.
  FirstPoint,  // the element's first point, with its number or setting name in column 0
  Point,       // a further point (column 0 empty)

  // Native slots.
  Slot,         // the slot: its identifier, building and gate
  StreetPoint,  // "StreetPt": a street point of the slot above
  BlankRow,     // column 0 empty: no part of the slot, left out on writing

  // Rivers.
  River,        // the setting name and the river's first course point
  CoursePoint,  // a further course point (column 0 empty)
  BuildBlock,   // a point of the river's build-blocking polygon
  PathBlock,    // a path-blocking point

  // Construction records.
  Record,            // the record's name (or an empty name with empty position cells)
  ConstructionType,  // a type of the record's build list (column 0 empty, a position)
  SnapPosition,      // "SnapPositions" with a position: a snap position of the type above
  SnapMarker,        // "SnapPositions" without Y: the type has no snap positions

  // Simple and handle objects.
  Object,             // column 0 empty, column 1 the HID
  Continuation,       // columns 0 and 1 empty: the second mesh row or a movement row
  PropertyInfluence,  // "PI"
  Blocking,           // "BL": a short blocking ("-1") or one harbour block ("1")
  RegisteredShips,    // "BR"
  BoidSpawner,        // "BS"
  Wall,               // "W"
  UnknownMarker,      // any other text in column 0: left out on writing
};

// The kind of row `row` (1..N) of table n (0..21).
RowKind rowKind(const SectionTables& g, int table, int row);

// Whether rows of this kind begin an element.
constexpr bool startsElement(RowKind k) {
  switch (k) {
    case RowKind::Single:
    case RowKind::FirstPoint:
    case RowKind::Slot:
    case RowKind::River:
    case RowKind::Record:
    case RowKind::Object:
      return true;
    default:
      return false;
  }
}

// Whether the elements of table n are lists of point rows, each started by its number or setting
// name in column 0 (the shapes, surf lines, coast building lines, lakes, sandbanks and terrain
// splines).
bool isPointListTable(int n);

// ---- Elements ----

// Rows first..last (inclusive; empty when last < first).
struct RowRange {
  int first = 1;
  int last = 0;

  int count() const { return last >= first ? last - first + 1 : 0; }
  bool empty() const { return last < first; }
  bool contains(int row) const { return row >= first && row <= last; }
  bool operator==(const RowRange&) const = default;
};

// The elements of one table: where each begins and ends. Built once in one pass over the rows,
// so that questions about many elements cost nothing more.
class ElementIndex {
 public:
  ElementIndex(const SectionTables& g, int table);

  int table() const { return table_; }
  int count() const { return static_cast<int>(starts_.size()); }
  // The rows of element n (1..count); an empty range for any other n.
  RowRange rows(int n) const;
  // The rows before the first element (empty when row 1 begins one, as after a load).
  RowRange leadingRows() const;
  // The element that row `row` belongs to, 0 for a leading row or a row outside the data.
  int elementOfRow(int row) const;
  // The row before which a new element is inserted so that it becomes element n (1..count+1).
  int insertionRow(int n) const;

 private:
  int table_;
  int rows_;
  std::vector<int> starts_;  // the first row of each element
};

int elementCount(const SectionTables& g, int table);
RowRange elementRows(const SectionTables& g, int table, int n);
int elementOfRow(const SectionTables& g, int table, int row);

// One position of an element: its row and cells.
struct ElementPosition {
  int row;
  PositionCells cells;
};
// Every position held by the rows of an element (rowPositions of each row); moving the element
// moves them all.
std::vector<ElementPosition> elementPositions(const SectionTables& g, int table,
                                              const RowRange& rows);

// A table row as cells, the hidden columns included.
using TableRow = std::vector<std::string>;

// The rows of element n with all their cells (hidden columns included), e.g. to copy it or to
// undo its removal.
std::vector<TableRow> elementContent(const SectionTables& g, int table, const RowRange& rows);

// The rows of a new element of table n (0..19, not the texture view or the HID list): a
// minimal element that writes and reads back as it stands, at position (0, 0), named "New"
// where it needs a name. A river brings one build-blocking and one path-blocking point of its
// own (a river without them would take those of the next river when read back); a construction
// record one type without snap positions. The cells of row k of `given` replace those of
// default row k (cells beyond its size keep their defaults). Derived cells are left empty and
// element numbers are 1: recompute and renumber after inserting.
std::vector<TableRow> newElementRows(int table, bool oldFormat, char decimalSeparator,
                                     const std::vector<TableRow>& given = {});

// Inserts rows before row `at` (1..N+1) of table n.
void insertRows(SectionTables& g, int table, int at, const std::vector<TableRow>& rows);
// Removes the rows of `range` from table n.
void removeRows(SectionTables& g, int table, const RowRange& range);

// ---- Derived cells ----

enum class Derivation : uint8_t {
  ElementNumber,   // the element's number: from 1 in the first row of a shape, coast line or
                   // spline; from 0 in every row of the streets and the texture view
  ScaledCopy,      // a file-unit cell divided by BlockScaler
  DirectionUnits,  // a coast direction divided by 368640
  SegmentAngle,    // the angle of the coast segment that ends at the row's point
  GUIDName,        // the GUID list's entry for a GUID
  GroundHeight,    // the height raster under an object's X and Y
  ListCount,       // how many numbers a comma list holds
  TextureView,     // table 20, from the texture records
  HIDList,         // table 21, from the objects, snap partners and names
};

struct DerivedCell {
  Derivation how;
  int column;
  int source;  // the cell to edit instead, -1 when none (the row order, the records)
};

// Whether cell (col, row) of table n is derived, and from what.
std::optional<DerivedCell> derivedCell(const SectionTables& g, int table, int row, int col);
// The derived cells of every row of this kind in table n.
std::vector<DerivedCell> derivedCellsOfKind(int table, RowKind kind);

// Recomputes the derived cells of the rows of `rows` in table n (0..19) from the cells they
// derive from, as the readers compute them; a cell whose source is empty or not a number
// becomes empty. The element numbers, the HID list and the texture view are recomputed by
// their own functions below, since they depend on more than the rows.
void recomputeDerivedCells(Island& isl, int table, const RowRange& rows);
// Numbers the elements of table n in their order (tables 0, 1, 3, 11, 16 and 20), from row
// `from` on (the rows above keep their numbers); only numbers that change are written.
void renumberElements(SectionTables& g, int table, int from = 1);
// Rebuilds table 20 (all but each element's "<VertexResolution>" text as read) and the
// texture panels from the texture records.
void rebuildTextureView(Island& isl);
// All of the above for every table.
void recomputeAllDerived(Island& isl);

// The derivations the readers use while reading.

// The height raster under an object at (x, y) in file units: the raster cell at the nearest
// tile (halves to even) in row y, column x; nullopt off the 256 by 256 raster.
std::optional<int16_t> groundHeight(const TilesRecord& tiles, int64_t x, int64_t y);
// The raster cell (column x, row y) that groundHeight reads for a position in file units.
std::optional<std::pair<int, int>> groundCell(int64_t x, int64_t y);
// The angle of the segment from (xa, ya) to (xb, yb) in degrees counter-clockwise from the
// positive x axis, as the coast-line table shows it: "90" or "270" for a vertical segment,
// else "#####.0".
std::string segmentAngleText(float xa, float ya, float xb, float yb, char decimalSeparator);
// A coast direction divided by 368640, "####.000"; nullopt when the text is not a number.
std::optional<std::string> directionUnitsText(std::string_view direction, char decimalSeparator);
// The field of texture element k, "(x,y) - (x + 16,y + 16)" in tiles, for a chunk map of the
// given height; empty for a height of 0.
std::string chunkFieldText(int32_t k, int32_t chunkMapHeight);

// The texts that mark rows in column 0.
inline constexpr const char* kStreetPointMarker = "StreetPt";
inline constexpr const char* kBuildBlockMarker = "BuildBlock";
inline constexpr const char* kPathBlockMarker = "PathBlock";
inline constexpr const char* kSnapPositionsMarker = "SnapPositions";

}  // namespace isd
