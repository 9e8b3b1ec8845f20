// The columns of the section tables 0..21 and of the editor list, named after what they hold.
//
// Each table has a small namespace with one enum of its columns, so that code says
// `ObjectCol::PlayerID` instead of 12 and the names of different tables do not collide. The
// enumerators convert to int, the type of every table operation's column argument.
//
// Several tables hold more than one kind of row (column 0 tells them apart). Rows of another
// kind reuse the same columns for other values; those rows have an enum of their own below
// the table's main enum (for example the harbour-block rows of the object tables, or the
// record rows of the construction table).
#pragma once

#include "island/tables.h"

namespace isd {

// Tables 0 (build-blocker shapes) and 1 (desert shapes): one row per polygon point.
namespace ShapeCol {
enum : int {
  Number = 0,   // the polygon's number from 1, only in its first row (starts the polygon)
  X = 1,        // file units
  Y = 2,        // file units
  ScaledX = 3,  // X / BlockScaler, in tiles (derived)
  ScaledY = 4,  // Y / BlockScaler, in tiles (derived)
};
}  // namespace ShapeCol

// Tables 2 (surf lines) and 5 (sandbanks): one row per point of a line.
namespace SurfCol {
enum : int {
  Setting = 0,  // the setting name, only in the line's first row (starts the line)
  X = 1,        // fraction tiles (the first single of the blob)
  Y = 2,        // fraction tiles (the third single)
  Z = 3,        // fraction (the second single)
  Value = 4,    // "<Width>" of a surf-line point, "<Length>" of a sandbank point, verbatim
};
}  // namespace SurfCol

// Table 3 (coast building lines): one row per point; the k-th direction of a line stands in
// the row of its point k + 1.
namespace CoastCol {
enum : int {
  Number = 0,          // the line's number from 1, only in its first row (starts the line)
  X = 1,               // file units
  Y = 2,               // file units
  ScaledX = 3,         // derived
  ScaledY = 4,         // derived
  Direction = 5,       // the direction text of the segment ending at this point, as stored
  DirectionUnits = 6,  // Direction / 368640, "####.000" (derived)
  Angle = 7,           // the segment's angle in degrees, "#####.0", "90" or "270" (derived)
};
}  // namespace CoastCol

// Table 4 (lakes): one row per outline point.
namespace LakeCol {
enum : int {
  Setting = 0,     // the setting name, only in the lake's first row (starts the lake)
  X = 1,           // file units
  Y = 2,           // file units
  ScaledX = 3,     // derived
  ScaledY = 4,     // derived
  WaterLevel = 5,  // "<m_WaterHeight>", only in the lake's first row
};
}  // namespace LakeCol

// Table 6 (fog banks): one row per fog bank, a rectangle in integer tiles.
namespace FogCol {
enum : int {
  Setting = 0,  // a row without a setting name is left out on writing
  Left = 1,
  Top = 2,
  Right = 3,
  Bottom = 4,
};
}  // namespace FogCol

// Table 7 (native slots): a slot row, then one "StreetPt" row per street point of the slot.
namespace NativeCol {
enum : int {
  ID = 0,  // "<ID>" of a slot row (starts the slot); "StreetPt" in a street-point row
  X = 1,   // building x in file units; street point x in a street-point row
  Y = 2,   // building y; street point y in a street-point row
  Z = 3,   // building z
  GUID = 4,
  BuildSet = 5,
  BuildDirection = 6,  // verbatim text
  BuildID = 7,
  GateSet = 8,
  GateX = 9,  // file units
  GateY = 10,
  GateZ = 11,
  GateDirection = 12,  // verbatim text
  GateID = 13,
};
}  // namespace NativeCol

// Table 8 (rivers): the river's course rows, then its "BuildBlock" and "PathBlock" rows.
namespace RiverCol {
enum : int {
  Setting = 0,  // the setting name in the river's first row (starts the river), empty in
                // further course rows, "BuildBlock" or "PathBlock" in the blocking rows
  X = 1,        // course rows: fraction tiles; blocking rows: file units
  Y = 2,        // likewise
  Z = 3,        // course rows only
  Width = 4,    // course rows only, verbatim
  Border = 5,
  Depth = 6,
};
}  // namespace RiverCol

// Table 9 (AI points): one row per point, in integer tiles.
namespace AIPointCol {
enum : int {
  ID = 0,  // "<m_AIPointID>", which the map also reads as the point's type
  X = 1,
  Y = 2,
};
}  // namespace AIPointCol

// Table 10 (construction records): a record row, then per construction type a type row and
// its snap-position rows. Type rows are described here; the record and snap rows below.
namespace ConstructCol {
enum : int {
  Name = 0,  // record row: the record's name; type row: empty; snap rows: "SnapPositions"
  X = 1,     // type row: file units
  Y = 2,
  Z = 3,
  Type = 4,       // the type code
  Direction = 5,  // verbatim text
  GUIDName = 6,   // the GUID list's entry for GUID (derived)
  Variation = 7,
  SnapToHID = 8,
  TypeName = 9,
  // Hidden behind the ten visible columns (views and exports do not show them).
  PlayerID = ConstructPlayerIDCol,  // the type's "<PlayerID>", written back as read
  GUID = ConstructGUIDCol,          // the type's GUID number
};
}  // namespace ConstructCol
// Record rows (column 0 the record's name) reuse two columns of the type rows.
namespace ConstructRecordCol {
enum : int {
  Name = 0,
  CheckPosition = 7,
  PlayCounter = 8,
};
}  // namespace ConstructRecordCol
// "SnapPositions" rows: one snap position each, or the marker of a type without positions
// (column 1 "0", column 2 empty).
namespace ConstructSnapCol {
enum : int {
  Marker = 0,  // "SnapPositions"
  X = 1,       // file units
  Y = 2,
};
}  // namespace ConstructSnapCol

// Table 11 (streets): one row per street point.
namespace StreetCol {
enum : int {
  Number = 0,  // the point's number from 0: its place in the table (derived)
  X = 1,       // file units
  Y = 2,
  ScaledX = 3,         // derived
  ScaledY = 4,         // derived
  Neighbours = 5,      // the neighbours' numbers joined by ","
  NeighbourCount = 6,  // how many numbers Neighbours holds (derived)
  Type = 7,
};
}  // namespace StreetCol

// Tables 12 (simple objects) and 13 (handle objects). An object row (column 0 empty, column
// 1 its HID) starts the object; its continuation rows (columns 0 and 1 empty: the second mesh
// row, the movement rows) and its sub-element rows ("PI", "BL", "BR", "BS", "W") follow.
namespace ObjectCol {
enum : int {
  Kind = 0,  // empty in object and continuation rows, the marker in sub-element rows
  ID = 1,    // the HID text as read
  GUID = 2,
  GUIDName = 3,  // the GUID list's entry for GUID (derived)
  Variation = 4,
  X = 5,             // file units (P1)
  Y = 6,             // file units: the ground coordinate (P2 standard, P3 old format)
  Z = 7,             // file units (P3 standard, P2 old format)
  GroundHeight = 8,  // the height raster under (X, Y) (derived)
  ScaledX = 9,       // derived
  ScaledY = 10,      // derived
  ScaledZ = 11,      // derived
  PlayerID = 12,
  Orientation = 13,
  // 14..35: the structure part, see MeshCol (standard format) and MovementCol (old format).
};
}  // namespace ObjectCol
// Standard format: the property-mesh blob. The object row holds its first fields and, for the
// 78-byte layout, all of them; the 130-byte layout puts the middle fields into the second
// mesh row (the row after the object row) and the last floats into the object row.
namespace MeshCol {
enum : int {
  Int1 = 14,  // int32 at offset 0
  Int2 = 15,  // int32 at 4
  Int3 = 16,  // int32 at 8
  Float1 = 17,
  Short = 18,  // int16 at 16; in the second mesh row: the int32 at 78
  Int4 = 19,   // int32 at 18 (second mesh row for the 130-byte layout)
  Int5 = 20,
  Int6 = 21,
  FirstFloat = 22,  // 12 float32 values in columns 22..33
  LastFloat = 33,
  IdleSequenceID = 34,  // "<m_IdleSequenceID>", in the object's last mesh row
  Length = 35,          // object row: the blob's length (78 or 130)
};
}  // namespace MeshCol
// Old format: one movement entry per row (the object row, then one movement row per further
// entry); the sequence values stand in the last of these rows.
namespace MovementCol {
enum : int {
  RemainingSequenceTime = 16,
  LastLoopedSequenceID = 18,
  LastLoopedSequenceSpeed = 19,  // text
  LastSequenceID = 20,
  Time = 21,  // "<Time>" text
  PosX = 22,  // the position blob's three float32 values
  PosZ = 23,
  PosY = 24,
  RotationW = 25,
  RotationX = 26,
  RotationY = 27,
  RotationZ = 28,
  Scale = 29,
  ColorR = 30,
  ColorG = 31,
  ColorB = 32,
  ColorA = 33,
  StartSequenceAfterCurrent = 34,
  Count = 35,  // object row: the number of movement entries
};
}  // namespace MovementCol
// Sub-element rows: "PI" (property influence), "BL" (blocking), "BR" (registered ships),
// "BS" (boid spawner) and "W" (wall).
namespace SubElementCol {
enum : int {
  Kind = 0,       // the marker
  Flag = 1,       // "PI", "BS" and a short "BL": "-1"; a harbour-block "BL": "1"
  ChildHID = 1,   // "W": the "<m_ChildHID>" text
  Invisible = 2,  // "W": "<m_bInvisible>"
};
}  // namespace SubElementCol
// Harbour-block rows ("BL" with column 1 "1").
namespace HarbourCol {
enum : int {
  Kind = 0,  // "BL"
  Flag = 1,  // "1"
  HIDReserved = 2,
  Enabled = 4,
  X = 5,  // file units, cut to 32 bits
  Y = 6,
  ScaledX = 8,  // derived
  ScaledY = 9,  // derived
  Direction = 12,
};
}  // namespace HarbourCol

// Tables 14 (nature objects) and 15 (grass objects): one row per object.
namespace NatureCol {
enum : int {
  ID = 0,  // the HID text as read
  GUID = 1,
  GUIDName = 2,  // the GUID list's entry for GUID (derived)
  Variation = 3,
  PlayerID = 4,
  X = 5,         // file units (P1)
  Y = 6,         // file units (P2 standard, P3 old format)
  Z = 7,         // file units (P3 standard, P2 old format)
  ScaledX = 8,   // derived
  ScaledY = 9,   // derived
  ScaledZ = 10,  // derived
  Orientation = 11,
  Scale = 12,
  RotationW = 13,  // the rotation: fractions (standard format) or verbatim texts (old format)
  RotationX = 14,
  RotationY = 15,
  RotationZ = 16,
  Invisible = 17,  // "<m_InvisibleRefCounter>"
};
}  // namespace NatureCol

// Table 16 (terrain normal splines): one row per point.
namespace SplineCol {
enum : int {
  Number = 0,  // the spline's number from 1, only in its first row (starts the spline)
  X = 1,       // fraction tiles (f1)
  Y = 2,       // fraction tiles (f3)
  Z = 3,       // fraction (f2)
  Height = 4,  // verbatim
  Width = 5,   // the first "<Widths>" item, verbatim
  Width2 = 6,  // the second "<Widths>" item, verbatim
};
}  // namespace SplineCol

// Table 17 (snap partners).
namespace SnapCol {
enum : int {
  HID = 0,
  Partner = 1,
};
}  // namespace SnapCol

// Table 18 (object names).
namespace NameCol {
enum : int {
  HID = 0,
  Name = 1,
};
}  // namespace NameCol

// Table 19 (object groups).
namespace GroupCol {
enum : int {
  Count = 0,  // how many HIDs the group holds (derived)
  HIDs = 1,   // the HIDs joined by ","
};
}  // namespace GroupCol

// Table 20 (terrain textures): a view of the texture records, one row per chunk element.
namespace TextureCol {
enum : int {
  Element = 0,           // the element's number from 0 (derived)
  VertexResolution = 1,  // the text as read
  Flags = 2,             // derived
  Field = 3,             // the chunk's field in tiles (derived)
  Textures = 4,          // the texture indices joined by ", " (derived)
};
}  // namespace TextureCol

// Table 21 (the sorted HID list), derived from tables 12..15, 17 and 18.
namespace HIDCol {
enum : int {
  HID = 0,
  Table = 1,     // the control name of the table that holds the object
  GUIDName = 2,  // the GUID text, the object's name or empty
};
}  // namespace HIDCol

// The editor list (table -1): every structure's position is in columns 1 and 2.
namespace EditorCol {
enum : int {
  Index = 0,  // index or name
  X = 1,
  Y = 2,
  FirstParameter = 3,
  FogRight = 3,  // fog banks: the rectangle's right and bottom
  FogBottom = 4,
};
}  // namespace EditorCol

}  // namespace isd
