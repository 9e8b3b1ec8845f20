// The element layout of the section tables: which rows form one element of a table (a polygon,
// a lake, a river, an object with its sub-elements, a construction record with its types...),
// what kind each row is, and which cells are derived from others.
//
// An element is its first row and the rows after it up to the next first row. Column 0 tells
// the kind of a row in most tables; a construction record is told from a type by its empty
// position cells, an object from its continuation rows by its HID in column 1. Rows before the
// first element of a table (the readers never produce them) belong to no element; each writer
// keeps its own way with them.
#pragma once

#include <cstdint>

namespace isd {

class SectionTables;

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

// The texts that mark rows in column 0.
inline constexpr const char* kStreetPointMarker = "StreetPt";
inline constexpr const char* kBuildBlockMarker = "BuildBlock";
inline constexpr const char* kPathBlockMarker = "PathBlock";
inline constexpr const char* kSnapPositionsMarker = "SnapPositions";

}  // namespace isd
