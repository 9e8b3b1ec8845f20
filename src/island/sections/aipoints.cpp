// "<AIPoints>": numbered raster positions for the computer players, one row of table 9 each.
// The section is searched from the cursor the rivers reader left, that is after "</Rivers>";
// AI points that stand earlier in the file are found by the search from the start of the file
// that follows when no "<AIPoints>" comes after the cursor, so writing does not lose them.
#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr int kGrid = AIPointGrid;

// The points between pos (after "<AIPoints>") and sectionEnd (after "</AIPoints>"). A point without
// a valid, non-negative identifier ends the list.
void readPoints(Island& isl, int32_t pos, int32_t sectionEnd) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t ID = 0;
  do {
    ID = in.GetStringNumFromBuffer(sectionEnd, pos, "<m_AIPointID>");
    if (ID >= 0) {
      g.AddInt64ToGrid(kGrid, AIPointCol::ID, 0, ID, true);
      g.AddInt64ToGrid(kGrid, AIPointCol::X, 0, in.GetStringNumFromBuffer(sectionEnd, pos, "<x>"),
                       false);
      g.AddInt64ToGrid(kGrid, AIPointCol::Y, 0, in.GetStringNumFromBuffer(sectionEnd, pos, "<y>"),
                       false);
    }
    pos = in.BufMoveTo(sectionEnd, pos, "</m_RasterPosition>");
  } while (ID >= 0 && pos >= 0 && pos <= sectionEnd - 10);
}

}  // namespace

void GetAIPoints(Island& isl) {
  InputBuffer& in = isl.in;
  // sectionStart is -1 when no "<AIPoints>" follows the cursor; the closing tag and the points are
  // then searched from the start of the file.
  const int32_t sectionStart = in.BufMoveTo(in.IISize, in.IBufPtr, "<AIPoints>");
  const int32_t sectionEnd = in.BufMoveTo(in.IISize, sectionStart, "</AIPoints>");
  if (sectionEnd - sectionStart >= 40) {
    in.IBufPtr = sectionEnd;
    readPoints(isl, sectionStart, sectionEnd);
  }
  isl.reportSection(AIPointsRow, 100, "ok");
}

void WriteAIPoints(Island& isl) {
  OutputBuffer& o = isl.out;
  const int N = isl.grids.GetNumLinesInGrid(kGrid);
  o.AddString("<AIPoints>", false);
  for (int I = 1; I <= N; ++I) {
    auto cell = [&](int col) { return std::string(isl.grids.GetFromGrid(kGrid, col, I)); };
    o.AddString("<i><m_AIPointID>" + cell(AIPointCol::ID) + "</m_AIPointID>", true);
    o.AddString("<m_RasterPosition><x>" + cell(AIPointCol::X) + "</x>", true);
    o.AddString("<y>" + cell(AIPointCol::Y) + "</y>", true);
    o.AddString("</m_RasterPosition>", true);
    o.AddString("</i>", true);
  }
  o.AddString("</AIPoints>", true);
}

}  // namespace isd
