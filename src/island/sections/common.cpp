/*
 * Helpers the section code shares: finding a section's window in the input, letting go of input
 * bytes a reader has passed, converting cells to numbers, and writing or parsing CDATA blobs. The
 * writing side nests. writePointItemOfRow converts the cells, writePointItem wraps the pair as an
 * item, and writeLongsBlob chooses the wrapper from the island's BadFormat flag. beginBlob and
 * endBlob then add the opening, the length and the closing. The reading side mirrors this:
 * pointBlobAt decodes one blob, addPointBlobs walks a list of them, and addPoint stores each one
 * in the table.
 */
#include "island/sections/common.h"

#include <algorithm>

#include "island/cells.h"
#include "island/island.h"
#include "island/numbers.h"

namespace isd {

// Both searches are bounded by IISize, and the closing tag is searched from J on. BufMoveTo
// returns the position after a tag, so end subtracts the closing tag's length to land where that
// tag begins. Setting IBufPtr to end makes the readers that search from IBufPtr start inside or
// after this section.
SectionWindow openSection(Island& isl, std::string_view openTag, std::string_view closeTag,
                          int32_t from) {
  InputBuffer& in = isl.in;
  SectionWindow w;
  w.J = in.BufMoveTo(in.IISize, from, openTag);
  int32_t close = in.BufMoveTo(in.IISize, w.J, closeTag);
  w.end = close - static_cast<int32_t>(closeTag.size());
  in.IBufPtr = w.end;
  return w;
}

// Input is let go only once the point 64 KiB behind `at` lies at least 512 KiB past from_. For
// example, with from_ at 0 and at at 600 KiB, 536 KiB is at least 512 KiB, so bytes 0 to 536 KiB
// are let go and from_ becomes 536 KiB. At 1000 KiB the gap is only 400 KiB, so nothing happens.
void BytesBehind::readUpTo(int32_t at) {
  // A reader may look back a little (the object it is in): that much stays.
  constexpr int32_t kEvery = int32_t{512} << 10;
  constexpr int32_t kKept = int32_t{64} << 10;
  if (at - kKept - from_ < kEvery) return;
  in_.letGoOf(from_, at - kKept);
  from_ = at - kKept;
}

// The writing converters and the two reading ones below differ only in the context constant they
// pass to the shared cellAs functions.
int32_t cellInt32(const Island& isl, int grid, int col, int row) {
  return cellAsInt32(isl.grids, grid, col, row, kWritingTheIsland);
}

int64_t cellInt64(const Island& isl, int grid, int col, int row) {
  return cellAsInt64(isl.grids, grid, col, row, kWritingTheIsland);
}

float cellSingle(const Island& isl, int grid, int col, int row) {
  return cellAsSingle(isl.grids, grid, col, row, kWritingTheIsland);
}

std::vector<int32_t> cellInt32List(const Island& isl, int grid, int col, int row) {
  return cellAsInt32List(isl.grids, grid, col, row, kWritingTheIsland);
}

int32_t readCellInt32(const Island& isl, int grid, int col, int row) {
  return cellAsInt32(isl.grids, grid, col, row, kReadingTheIsland);
}

int64_t readCellInt64(const Island& isl, int grid, int col, int row) {
  return cellAsInt64(isl.grids, grid, col, row, kReadingTheIsland);
}

void closeListItem(OutputBuffer& o, std::string_view listClose) {
  o.AddString(listClose, true);
  o.AddString("</i>", true);
}

// The length is appended right after the opening, as the 4-byte field that readers skip;
// pointBlobAt reads x at p + 4 for this reason.
void beginBlob(OutputBuffer& o, bool oldWrapper, std::string_view before, int32_t length) {
  o.AddString(before, false);
  o.AddString(oldWrapper ? "<data>CDATA[" : "CDATA[", false);
  o.AddInt(length);
}

void endBlob(OutputBuffer& o, bool oldWrapper, std::string_view after) {
  o.AddString(oldWrapper ? "]</>" : "]", false);
  o.AddString(after, true);
}

void writeLongsBlob(Island& isl, std::string_view before, std::string_view after,
                    std::initializer_list<int64_t> values) {
  writeLongsBlob(isl.out, isl.TheIsland.BadFormat, before, after, values);
}

void writeLongsBlob(OutputBuffer& o, bool old, std::string_view before, std::string_view after,
                    std::initializer_list<int64_t> values) {
  // The declared length is 8 bytes per value, so a point of two values declares 16.
  beginBlob(o, old, before, static_cast<int32_t>(8 * values.size()));
  for (int64_t v : values) o.AddLong(v);
  endBlob(o, old, after);
}

void writePointItem(Island& isl, int64_t x, int64_t y) {
  writeLongsBlob(isl, "<i>", "</i>", {x, y});
}

void writePointItemOfRow(Island& isl, int table, int row, int xCol, int yCol) {
  const int64_t x = cellInt64(isl, table, xCol, row);
  const int64_t y = cellInt64(isl, table, yCol, row);
  writePointItem(isl, x, y);
}

MapPoint pointBlobAt(const InputBuffer& in, int32_t p) {
  return {in.GetLongFromBuffer(p + 4), in.GetLongFromBuffer(p + 12)};
}

// The first blob is added to the table's current last row, joining the row the caller has just
// started, and is read without any range check. Each further blob found at or before end - 5 opens
// a new row.
void addPointBlobs(Island& isl, int table, int32_t first, int32_t end) {
  const InputBuffer& in = isl.in;
  int32_t p = first;
  bool firstPoint = true;
  do {
    addPoint(isl, table, tablePosition(table), pointBlobAt(in, p), !firstPoint);
    firstPoint = false;
    p = in.BufMoveTo(end, p, "CDATA[");
  } while (p >= 0 && p <= end - 5);
}

// The length field is read as unsigned and divided by 4, then capped by the whole numbers that fit
// between p + 4 and end, with a floor of 0. For example, a field of 12 with only 8 bytes left
// gives 3 claimed and 2 present, so the text holds two numbers.
NumberList readNumberList(const InputBuffer& in, int32_t p, int32_t end) {
  NumberList list;
  const int64_t claimed = static_cast<uint32_t>(in.GetNumberFromBuffer(p, 4)) / 4;
  const int64_t present = std::max<int64_t>(0, (static_cast<int64_t>(end) - (p + 4)) / 4);
  list.count = std::min(claimed, present);
  for (int64_t j = 1; j <= list.count; ++j) {
    if (j > 1) list.text += ',';
    list.text += std::to_string(in.GetNumberFromBuffer(p + static_cast<int32_t>(4 * j), 4));
  }
  return list;
}

// The offset is the column distance from x to its scaled copy, or 0 when there is none, and it is
// passed with both values. Only x may open a new row, so y always lands on the same row as x.
void addPoint(Island& isl, int table, const PositionCells& cells, const MapPoint& p, bool newRow) {
  const int offset = cells.hasScaledCopy() ? cells.scaledX - cells.x : 0;
  isl.grids.AddInt64ToGrid(table, cells.x, offset, p.x, newRow);
  isl.grids.AddInt64ToGrid(table, cells.y, offset, p.y, false);
}

}  // namespace isd
