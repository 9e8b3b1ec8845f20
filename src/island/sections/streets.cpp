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

// The neighbour list of one point between `from` and `to` (the start of "</m_Neighbours>"):
// only the entries that lie before the end of the element are read, whatever the length says.
NumberList readNeighbours(const InputBuffer& in, int32_t from, int32_t to) {
  if (to - from <= 10) return {};
  // Also finds the "DATA[" of "CDATA[" (and of the old format's "<data>CDATA[").
  const int32_t blob = in.BufMoveTo(to, from, "DATA[");
  if (blob < 0) return {};
  return readNumberList(in, blob, to);
}

void readStreetPoints(Island& isl, int32_t from, int32_t sectionEnd) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t pos = in.BufMoveTo(sectionEnd, from, "<Data>");
  const int32_t dataEnd = in.BufMoveTo(sectionEnd, from, "</Data>") - 7;
  if (dataEnd - pos < 10) return;
  int64_t SNum = 0;
  while (true) {
    pos = in.BufMoveTo(dataEnd, pos, "CDATA[");
    if (pos < 0) return;
    g.AddInt64ToGrid(StreetGrid, StreetCol::Number, 0, SNum++, true);
    addPoint(isl, StreetGrid, tablePosition(StreetGrid), pointBlobAt(in, pos), false);
    // A search that fails leaves pos where it was, so the walk only ever moves forward.
    NumberList list;
    const int32_t open = in.BufMoveTo(dataEnd, pos, "<m_Neighbours>");
    if (open >= 0) {
      pos = open;
      const int32_t neighboursEnd = in.BufMoveTo(dataEnd, pos, "</m_Neighbours>") - 15;
      list = readNeighbours(in, pos, neighboursEnd);
    }
    g.AddInt64ToGrid(StreetGrid, StreetCol::NeighbourCount, 0, list.count, false);
    g.AddStringToGrid(StreetGrid, StreetCol::Neighbours, list.text, false);
    g.AddStringToGrid(StreetGrid, StreetCol::Type,
                      std::to_string(in.GetStringNumFromBuffer(dataEnd, pos, "<m_Type>")), false);
    const int32_t close = in.BufMoveTo(dataEnd, pos, "</m_Neighbours>");
    if (close >= 0) pos = close;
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
