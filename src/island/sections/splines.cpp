// "<TerrainNormalSplines>": splines of 3-D points with a height text and two width texts per
// point, one row of table 16 per point and the spline's number in its first row.
#include "island/elements.h"
#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr int kGrid = TerrainGrid;

// The points of one spline, from its "<Points>" up to the next "</Points>". The first point
// fills the spline's own row, every further point a new row.
void GetPoints(Island& isl, int32_t IFrom) {
  const InputBuffer& in = isl.in;
  const int32_t sectionEnd = in.IBufPtr;
  const int32_t pointsEnd = in.BufMoveTo(sectionEnd, IFrom, "</Points>");
  int32_t pos = IFrom;
  bool first = true;
  while (pos >= 0) {
    pos = in.BufMoveTo(pointsEnd, pos, "CDATA[");
    if (pos <= 0) break;
    // The blob stores x, z, y; the table shows x, y, z.
    isl.grids.AddSingleToGrid(kGrid, SplineCol::X, in.GetSingleFromBuffer(pos + 4), !first);
    isl.grids.AddSingleToGrid(kGrid, SplineCol::Z, in.GetSingleFromBuffer(pos + 8), false);
    isl.grids.AddSingleToGrid(kGrid, SplineCol::Y, in.GetSingleFromBuffer(pos + 12), false);
    first = false;
    isl.grids.AddStringToGrid(kGrid, SplineCol::Height,
                              in.GetStringInBuffer(pointsEnd, pos, "<Height>"), false);
    isl.grids.AddStringToGrid(kGrid, SplineCol::Width,
                              in.GetStringInBuffer(pointsEnd, pos, "<Widths><i>"), false);
    // The second width is the first "<i>" a few bytes past the first width's start.
    const int32_t widths = in.BufMoveTo(sectionEnd, pos, "<Widths><i>");
    if (widths < 0) break;  // no widths after this point: the spline's points sectionEnd here
    pos = widths + 5;
    isl.grids.AddStringToGrid(kGrid, SplineCol::Width2, in.GetStringInBuffer(pointsEnd, pos, "<i>"),
                              false);
  }
}

}  // namespace

void GetTerrainNormalSplines(Island& isl) {
  const SectionWindow w = openSection(isl, "<TerrainNormalSplines>", "</TerrainNormalSplines>");
  if (w.found() && w.length() > 3) {
    int32_t pos = w.J;
    int Count = 0;
    while (pos >= 0) {
      pos = isl.in.BufMoveTo(isl.in.IBufPtr, pos, "<Points>");
      if (pos > 0) {
        ++Count;
        isl.grids.AddInt64ToGrid(kGrid, SplineCol::Number, 0, Count, true);
        GetPoints(isl, pos);
      }
    }
  }
  if (isl.grids.GetNumLinesInGrid(kGrid) == 0)
    isl.reportSection(TerrainNormalSplinesRow, 100, "ok (no Splines defined)");
  else
    isl.reportSection(TerrainNormalSplinesRow, 40, "param: <Widths>,<Height>,<y>");
}

namespace {

void closeSpline(OutputBuffer& o) {
  closeListItem(o, "</Points>");
}

void writeSplinePoint(Island& isl, int row) {
  OutputBuffer& o = isl.out;
  const bool old = isl.TheIsland.BadFormat;
  auto cell = [&](int col) { return std::string(isl.grids.GetFromGrid(kGrid, col, row)); };
  beginBlob(o, old, "<i><Position>", 12);
  o.AddSingle(cellSingle(isl, kGrid, SplineCol::X, row));
  o.AddSingle(cellSingle(isl, kGrid, SplineCol::Z, row));
  o.AddSingle(cellSingle(isl, kGrid, SplineCol::Y, row));
  endBlob(o, old, "</Position>");
  o.AddString("<Height>" + cell(SplineCol::Height) + "</Height>", true);
  o.AddString("<Widths><i>" + cell(SplineCol::Width) + "</i>", true);
  o.AddString("<i>" + cell(SplineCol::Width2) + "</i>", true);
  o.AddString("</Widths>", true);
  o.AddString("</i>", true);
}

}  // namespace

void WriteTerrainSplines(Island& isl) {
  OutputBuffer& o = isl.out;
  const int N = isl.grids.GetNumLinesInGrid(kGrid);
  o.AddString("<TerrainNormalSplines>", false);
  bool Open = false;
  for (int I = 1; I <= N; ++I) {
    if (rowKind(isl.grids, kGrid, I) == RowKind::FirstPoint) {
      if (Open) closeSpline(o);
      o.AddString("<i><Points>", false);
      Open = true;
    }
    writeSplinePoint(isl, I);
  }
  if (Open) closeSpline(o);
  o.AddString("</TerrainNormalSplines>", true);
}

}  // namespace isd
