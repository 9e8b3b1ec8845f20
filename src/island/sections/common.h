// Helpers shared by the section readers and writers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "island/positions.h"

namespace isd {

struct Island;
class InputBuffer;
class OutputBuffer;

// The window of a section: J just after its opening tag, and IBufPtr set to where its
// closing tag begins (negative when the closing tag is missing). Items are searched with the
// limit IBufPtr from J on.
struct SectionWindow {
  int32_t J = -1;    // position after the opening tag, or -1
  int32_t end = -1;  // where the closing tag begins (= IBufPtr), negative when absent
  // The opening tag was found after the start of the file (J > 0).
  bool found() const { return J > 0; }
  int32_t length() const { return end - J; }
};

// Searches the opening tag from `from` (0, or IBufPtr for the readers after the rivers) and
// the closing tag from there; sets IBufPtr as the readers do.
SectionWindow openSection(Island& isl, std::string_view openTag, std::string_view closeTag,
                          int32_t from = 0);

// Cell values converted for writing (cells.h). A cell that is not a number of the kind stops the
// write with a ConversionError naming table, row and column.
// A reader of a large section tells it how far it has read; every few megabytes the bytes
// behind it are let go of (InputBuffer::letGoOf), so that where the file is mapped a section's
// bytes and its table are not held in memory whole at the same time.
class BytesBehind {
 public:
  BytesBehind(const InputBuffer& in, int32_t from) : in_(in), from_(from) {}
  void readUpTo(int32_t at);

 private:
  const InputBuffer& in_;
  int32_t from_;
};

int32_t cellInt32(const Island& isl, int grid, int col, int row);
// Positions: parsed as 64-bit integers, so every value that reads correctly is written back.
int64_t cellInt64(const Island& isl, int grid, int col, int row);
// A fraction in the table's form with the island's decimal separator.
float cellSingle(const Island& isl, int grid, int col, int row);
// A comma-separated list of 32-bit integers ("4,9"); an empty cell is the empty list.
std::vector<int32_t> cellInt32List(const Island& isl, int grid, int col, int row);

// A value a reader has just put into a cell (an HID, a vertex resolution), read back as a
// number: a text that is not one stops the load with a ConversionError.
int32_t readCellInt32(const Island& isl, int grid, int col, int row);
int64_t readCellInt64(const Island& isl, int grid, int col, int row);

// The end of a list item: the list's closing tag ("</Polygon>", "</m_Points>" ...) and "</i>",
// each followed by a line break.
void closeListItem(OutputBuffer& o, std::string_view listClose);

// ---- Blobs ----
// A blob is "CDATA[", a 4-byte length, that many bytes and "]". The old format wraps most blobs
// as "<data>CDATA[" ... "]</>"; some elements have the bare blob in both formats.

// Appends `before`, the blob's opening ("<data>CDATA[" when oldWrapper) and its length.
void beginBlob(OutputBuffer& o, bool oldWrapper, std::string_view before, int32_t length);
// Appends the blob's closing ("]</>" when oldWrapper, else "]"), `after` and a line break.
void endBlob(OutputBuffer& o, bool oldWrapper, std::string_view after);
// A blob of 64-bit values between `before` and `after`, wrapped as the island's format wraps
// it: a map point item ("<i>", "</i>"), an object's "<m_Position>", a slot's building position.
void writeLongsBlob(Island& isl, std::string_view before, std::string_view after,
                    std::initializer_list<int64_t> values);
// The same into `o`, wrapped as the old format (`old`) or the standard format wraps it.
void writeLongsBlob(OutputBuffer& o, bool old, std::string_view before, std::string_view after,
                    std::initializer_list<int64_t> values);
// "<i>" + the point blob (x, y) + "</i>" CR LF: a point of a shape, a coast line, a lake, a
// slot's street, a river's blocking, a snap position.
void writePointItem(Island& isl, int64_t x, int64_t y);
// The point item of row `row` of table n, from its cells xCol and yCol (converted first).
void writePointItemOfRow(Island& isl, int table, int row, int xCol, int yCol);

// The map point of a point blob whose "CDATA[" ends at p: x at p + 4, y at p + 12 (after the
// length field).
MapPoint pointBlobAt(const InputBuffer& in, int32_t p);
// The points of a point list: the blob whose "CDATA[" ends at `first` into the last row of
// table n, every further blob that starts at or before `end` - 5 into a new row.
void addPointBlobs(Island& isl, int table, int32_t first, int32_t end);

// The 32-bit numbers of a blob whose length field starts at p, joined by "," (a street point's
// neighbours, an object group's HIDs). Only the numbers that lie before `end` are read,
// whatever the length field says.
struct NumberList {
  int64_t count = 0;
  std::string text;
};
NumberList readNumberList(const InputBuffer& in, int32_t p, int32_t end);

// Appends the point to table n, on a new row when newRow: x and y into the given position
// cells, with their scaled copies where the cells have them.
void addPoint(Island& isl, int table, const PositionCells& cells, const MapPoint& p, bool newRow);

}  // namespace isd
