// "<NativeSlots>": places for native settlements. Table 7 holds one row per slot (identifier,
// building and gate) followed by one "StreetPt" row per street point of the slot.
#include "island/elements.h"
#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr int kGrid = NativesGrid;

// The street points of the slot whose gate blob ends at `from`: one "StreetPt" row per blob
// between the next "<StreetPoints>" and the "</StreetPoints>" after it.
void GetStreetPoints(Island& isl, int32_t from) {
  const InputBuffer& in = isl.in;
  const int32_t sectionEnd = in.IBufPtr;
  int32_t pos = in.BufMoveTo(sectionEnd, from, "<StreetPoints>");
  // Without a list of its own the slot has no street points (searching on from the start of
  // the file would pick up unrelated blobs).
  if (pos < 0) return;
  const int32_t listEnd = in.BufMoveTo(sectionEnd, pos, "</StreetPoints>") - 15;
  while (pos >= 0) {
    pos = in.BufMoveTo(listEnd, pos, "CDATA[");
    if (pos > 0) {
      isl.grids.AddStringToGrid(kGrid, NativeCol::ID, kStreetPointMarker, true);
      addPoint(isl, kGrid, positionsOfKind(kGrid, RowKind::StreetPoint).first(),
               pointBlobAt(in, pos), false);
    }
  }
}

// One slot from `pos` on (just before its "<ID>"); returns the position after the gate
// blob's "CDATA[" (negative when it is missing), where the search for the next slot goes on.
int32_t GetSlot(Island& isl, int32_t pos) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  const int32_t sectionEnd = in.IBufPtr;
  auto number = [&](int col, const char* tag) {
    g.AddInt64ToGrid(kGrid, col, 0, in.GetStringNumFromBuffer(sectionEnd, pos, tag), false);
  };
  auto text = [&](int col, const char* tag) {
    g.AddStringToGrid(kGrid, col, in.GetStringInBuffer(sectionEnd, pos, tag), false);
  };
  auto position = [&](int firstCol) {
    // Once a blob is missing the slot's search does not start over at the beginning of the
    // file: that would find an earlier slot again and never end.
    if (pos >= 0) pos = in.BufMoveTo(sectionEnd, pos, "CDATA[");
    for (int k = 0; k < 3; ++k)
      g.AddInt64ToGrid(kGrid, firstCol + k, 0, in.GetLongFromBuffer(pos + 4 + 8 * k), false);
  };
  g.AddInt64ToGrid(kGrid, NativeCol::ID, 0, in.GetStringNumFromBuffer(sectionEnd, pos, "<ID>"),
                   true);
  number(NativeCol::GUID, "<GUID>");
  number(NativeCol::BuildSet, "<BuildingSet>");
  position(NativeCol::X);
  text(NativeCol::BuildDirection, "<BuildingDirection>");
  number(NativeCol::BuildID, "<BuildingID>");
  number(NativeCol::GateSet, "<GateSet>");
  position(NativeCol::GateX);
  text(NativeCol::GateDirection, "<GateDirection>");
  number(NativeCol::GateID, "<GateID>");
  GetStreetPoints(isl, pos);
  return pos;
}

}  // namespace

void GetNativeSlots(Island& isl) {
  const SectionWindow w = openSection(isl, "<NativeSlots>", "</NativeSlots>");
  if (w.found() && w.length() > 20) {
    int32_t pos = w.J;
    while (pos > 0) {
      // Back before the "<ID>" so that the slot's own searches find it again.
      pos = isl.in.BufMoveTo(isl.in.IBufPtr, pos, "<ID>") - 10;
      if (pos > 0) pos = GetSlot(isl, pos);
    }
  }
  if (isl.grids.GetNumLinesInGrid(kGrid) == 0)
    isl.reportSection(NativeSlotsRow, 100, "ok (empty)");
  else
    isl.reportSection(NativeSlotsRow, 30, "most structures");
}

namespace {

void closeSlot(OutputBuffer& o) {
  closeListItem(o, "</StreetPoints>");
}

void writeStreetPoint(Island& isl, int row) {
  writePointItemOfRow(isl, kGrid, row, NativeCol::X, NativeCol::Y);
}

// The building's or the gate's x, y and z from three consecutive columns.
void writePosition(Island& isl, const char* name, int firstCol, int row) {
  const std::string tag(name);
  const int64_t x = cellInt64(isl, kGrid, firstCol, row);
  const int64_t y = cellInt64(isl, kGrid, firstCol + 1, row);
  const int64_t z = cellInt64(isl, kGrid, firstCol + 2, row);
  writeLongsBlob(isl, "<" + tag + ">", "</" + tag + ">", {x, y, z});
}

// The slot's elements up to its opened "<StreetPoints>" list.
void writeSlot(Island& isl, int row) {
  OutputBuffer& o = isl.out;
  auto element = [&](const char* name, int col, const char* prefix = "") {
    const std::string tag(name);
    o.AddString(prefix + ("<" + tag + ">") + std::string(isl.grids.GetFromGrid(kGrid, col, row)) +
                    "</" + tag + ">",
                true);
  };
  element("ID", NativeCol::ID, "<i>");
  element("GUID", NativeCol::GUID);
  element("BuildingSet", NativeCol::BuildSet);
  writePosition(isl, "BuildingPosition", NativeCol::X, row);
  element("BuildingDirection", NativeCol::BuildDirection);
  element("BuildingID", NativeCol::BuildID);
  element("GateSet", NativeCol::GateSet);
  writePosition(isl, "GatePosition", NativeCol::GateX, row);
  element("GateDirection", NativeCol::GateDirection);
  element("GateID", NativeCol::GateID);
  o.AddString("<StreetPoints>", false);
}

}  // namespace

void WriteNatives(Island& isl) {
  OutputBuffer& o = isl.out;
  o.AddString("<NativeSlots>", false);
  const int N = isl.grids.GetNumLinesInGrid(kGrid);
  bool Open = false;
  for (int I = 1; I <= N; ++I) {
    switch (rowKind(isl.grids, kGrid, I)) {
      case RowKind::StreetPoint:
        writeStreetPoint(isl, I);
        break;
      case RowKind::Slot:
        if (Open) closeSlot(o);
        writeSlot(isl, I);
        Open = true;
        break;
      default:
        break;  // a row without an identifier is left out
    }
  }
  // The closing pair follows whenever the table has rows, also when no slot row opened a list.
  if (N > 0) closeSlot(o);
  o.AddString("</NativeSlots>", true);
}

}  // namespace isd
