// Lakes: each a setting name, an integer water height and an outline of map points. One table
// row per outline point; the first row of a lake also holds its setting and water height.
#include <string>

#include "island/elements.h"
#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr std::string_view kPointsEnd = "</m_Points>";

// The outline points from K up to the next "</m_Points>" of the section; the first point goes
// into the lake's row.
void GetLakePts(Island& isl, int32_t K) {
  const InputBuffer& in = isl.in;
  const int32_t pointsEnd =
      in.BufMoveTo(in.IBufPtr, K, kPointsEnd) - static_cast<int32_t>(kPointsEnd.size());
  bool first = true;
  for (;;) {
    K = in.BufMoveTo(pointsEnd, K, "CDATA[");
    if (K < 0) break;
    addPoint(isl, LakeGrid, tablePosition(LakeGrid), pointBlobAt(in, K), !first);
    first = false;
  }
}

void writePoint(Island& isl, int row) {
  writePointItemOfRow(isl, LakeGrid, row, LakeCol::X, LakeCol::Y);
}

void closeLake(OutputBuffer& o) {
  closeListItem(o, "</m_Points>");
}

}  // namespace

// Each lake is found by its "<m_Setting>"; the search for the next lake goes on from there.
void GetLakes(Island& isl) {
  const InputBuffer& in = isl.in;
  SectionWindow w = openSection(isl, "<Lakes>", "</Lakes>");
  const int32_t sectionEnd = w.end;
  int32_t pos = w.J;
  if (pos > 0) {
    for (;;) {
      pos = in.BufMoveTo(sectionEnd, pos, "<m_Setting>");
      if (pos <= 0) break;
      isl.grids.AddStringToGrid(LakeGrid, LakeCol::Setting, in.GetStringFromBuffer(40, pos), true);
      const int32_t level = in.GetStringNumFromBuffer(sectionEnd, pos, "<m_WaterHeight>");
      isl.grids.AddStringToGrid(LakeGrid, LakeCol::WaterLevel, std::to_string(level), false);
      GetLakePts(isl, pos);
    }
  }
  isl.reportSection(LakesRow, 90, "param: <m_WaterHeight> (scale)");
}

// A lake opens at each row with a setting name; its water height is copied as text.
void WriteLakes(Island& isl) {
  OutputBuffer& o = isl.out;
  o.AddString("<Lakes>", false);
  const int N = isl.grids.GetNumLinesInGrid(LakeGrid);
  bool open = false;
  for (int I = 1; I <= N; ++I) {
    if (rowKind(isl.grids, LakeGrid, I) == RowKind::FirstPoint) {
      if (open) closeLake(o);
      o.AddString("<i><m_Setting>", false);
      o.AddString(isl.grids.GetFromGrid(LakeGrid, LakeCol::Setting, I), false);
      o.AddString("</m_Setting>", true);
      o.AddString("<m_WaterHeight>", false);
      o.AddString(isl.grids.GetFromGrid(LakeGrid, LakeCol::WaterLevel, I), false);
      o.AddString("</m_WaterHeight>", true);
      o.AddString("<m_Points>", false);
      open = true;
    }
    writePoint(isl, I);
  }
  if (N > 0) closeLake(o);
  o.AddString("</Lakes>", true);
}

}  // namespace isd
