// Streets: the island's street network as a list of points, each with its position, the
// numbers of its neighbour points and a type; plus the island-wide "<iMaxIslandID>" text.
// Table 11 holds one row per point.
#include <algorithm>
#include <string>

#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

// The neighbour list of one point: the blob's 32-bit numbers joined by ",". Only the entries
// that lie before the end of the "<m_Neighbours>" element are read, whatever the length says.
struct NeighbourList {
  int64_t count = 0;
  std::string text;
};

NeighbourList readNeighbours(const InputBuffer& in, int32_t O, int32_t Q) {
  NeighbourList list;
  if (Q - O <= 10) return list;
  // Also finds the "DATA[" of "CDATA[" (and of the old format's "<data>CDATA[").
  const int32_t B = in.BufMoveTo(Q, O, "DATA[");
  if (B < 0) return list;
  const int64_t claimed = static_cast<uint32_t>(in.GetNumberFromBuffer(B, 4)) / 4;
  const int64_t present = std::max<int64_t>(0, (static_cast<int64_t>(Q) - (B + 4)) / 4);
  list.count = std::min(claimed, present);
  for (int64_t j = 1; j <= list.count; ++j) {
    if (j > 1) list.text += ',';
    list.text += std::to_string(in.GetNumberFromBuffer(B + static_cast<int32_t>(4 * j), 4));
  }
  return list;
}

void readStreetPoints(Island& isl, int32_t K, int32_t J) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t O = in.BufMoveTo(J, K, "<Data>");
  const int32_t P = in.BufMoveTo(J, K, "</Data>") - 7;
  if (P - O < 10) return;
  int64_t SNum = 0;
  while (true) {
    O = in.BufMoveTo(P, O, "CDATA[");
    if (O < 0) return;
    g.AddInt64ToGrid(StreetGrid, StreetCol::Number, 0, SNum++, true);
    addPoint(isl, StreetGrid, tablePosition(StreetGrid), pointBlobAt(in, O), false);
    // A search that fails leaves O where it was, so the walk only ever moves forward.
    NeighbourList list;
    const int32_t open = in.BufMoveTo(P, O, "<m_Neighbours>");
    if (open >= 0) {
      O = open;
      const int32_t Q = in.BufMoveTo(P, O, "</m_Neighbours>") - 15;
      list = readNeighbours(in, O, Q);
    }
    g.AddInt64ToGrid(StreetGrid, StreetCol::NeighbourCount, 0, list.count, false);
    g.AddStringToGrid(StreetGrid, StreetCol::Neighbours, list.text, false);
    g.AddStringToGrid(StreetGrid, StreetCol::Type,
                      std::to_string(in.GetStringNumFromBuffer(P, O, "<m_Type>")), false);
    const int32_t close = in.BufMoveTo(P, O, "</m_Neighbours>");
    if (close >= 0) O = close;
  }
}

void writeStreetPoint(Island& isl, int row) {
  OutputBuffer& o = isl.out;
  const bool old = isl.TheIsland.BadFormat;
  const int64_t x = cellInt64(isl, StreetGrid, StreetCol::X, row);
  const int64_t y = cellInt64(isl, StreetGrid, StreetCol::Y, row);
  // The neighbours and their number come from the list itself (NeighbourCount only shows it).
  const std::vector<int32_t> neighbours =
      cellInt32List(isl, StreetGrid, StreetCol::Neighbours, row);
  const int32_t type = cellInt32(isl, StreetGrid, StreetCol::Type, row);
  writeLongsBlob(isl, "<i><m_ptPos>", "</m_ptPos>", {x, y});
  if (!neighbours.empty()) {
    beginBlob(o, old, "<m_Neighbours>", static_cast<int32_t>(4 * neighbours.size()));
    for (int32_t n : neighbours) o.AddInt(n);
    endBlob(o, old, "</m_Neighbours>");
  } else {
    // No blob: nothing in the standard format, "<data>empty</>" in the old one.
    o.AddString(old ? "<m_Neighbours><data>empty</>" : "<m_Neighbours>", false);
    o.AddString("</m_Neighbours>", true);
  }
  o.AddString("<m_Type>", false);
  o.AddAsInt(type);
  o.AddString("</m_Type>", true);
  o.AddString("</i>", true);
}

}  // namespace

void GetStreets(Island& isl) {
  const InputBuffer& in = isl.in;
  int32_t I = in.BufMoveTo(in.IISize, 0, "<Streets>") - 14;
  const int32_t J = in.BufMoveTo(in.IISize, I, "</Streets>") - 10;
  if (I > 0) {
    I = in.BufMoveTo(J, I, "<iMaxIslandID>");
    if (I >= 0) {
      isl.TheIsland.MaxIslandID = in.GetStringFromBuffer(10, I);
      readStreetPoints(isl, I, J);
    }
  }
  isl.reportSection(StreetsRow, 100, "ok");
}

void WriteStreets(Island& isl) {
  OutputBuffer& o = isl.out;
  o.AddString("<Streets><iMaxIslandID>", false);
  o.AddString(isl.TheIsland.MaxIslandID, false);
  o.AddString("</iMaxIslandID>", true);
  o.AddString("<Data>", false);
  const int rows = isl.grids.GetNumLinesInGrid(StreetGrid);
  for (int row = 1; row <= rows; ++row) writeStreetPoint(isl, row);
  o.AddString("</Data>", true);
  o.AddString("</Streets>", true);
}

}  // namespace isd
