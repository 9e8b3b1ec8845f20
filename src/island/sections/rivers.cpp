// "<Rivers>": each river's setting name, its course of 3-D points with width, border and depth
// texts, and its build-blocking and path-blocking points, all in table 8. The blocking rows are
// marked "BuildBlock" and "PathBlock" in column 0.
#include "island/elements.h"
#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/forward_search.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr int kGrid = RiverGrid;

// The searches for the blocking lists, made once per section: a river without a list would
// otherwise search the rest of the section for it, once per river.
struct BlockingSearches {
  explicit BlockingSearches(const InputBuffer& in)
      : buildOpen(in, "<m_BuildBlocking>", in.IBufPtr),
        buildClose(in, "</m_BuildBlocking>", in.IBufPtr),
        pathOpen(in, "<m_PathBlockings>", in.IBufPtr),
        pathClose(in, "</m_PathBlockings>", in.IBufPtr) {}
  ForwardSearch buildOpen, buildClose, pathOpen, pathClose;
};

// The blobs between the first opening tag and the first closing tag after `from` (up to the
// section end), one row marked `kind` each. The coordinates are shown cut to their low 32 bits.
void GetBlockingPoints(Island& isl, int32_t from, ForwardSearch& open, ForwardSearch& close,
                       const char* kind) {
  const InputBuffer& in = isl.in;
  int32_t pos = open.find(from);
  // Without the opening tag there is no list to read (a search from the start of the file
  // would pick up unrelated blobs).
  if (pos < 0) return;
  const int32_t listEnd = close.find(from);
  while (pos >= 0) {
    pos = in.BufMoveTo(listEnd, pos, "CDATA[");
    if (pos > 0) {
      isl.grids.AddStringToGrid(kGrid, RiverCol::Setting, kind, true);
      const MapPoint p = pointBlobAt(in, pos);
      addPoint(isl, kGrid, positionsOfKind(kGrid, RowKind::BuildBlock).first(),
               {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)}, false);
    }
  }
}

void GetBuildBlocking(Island& isl, int32_t from, BlockingSearches& searches) {
  GetBlockingPoints(isl, from, searches.buildOpen, searches.buildClose, kBuildBlockMarker);
  GetBlockingPoints(isl, from, searches.pathOpen, searches.pathClose, kPathBlockMarker);
}

// The course points up to the river's "</m_Points>"; the first fills the river's own row.
void GetRiverPts(Island& isl, int32_t settingPos, BlockingSearches& searches) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  const int32_t pointsEnd = in.BufMoveTo(in.IBufPtr, settingPos, "</m_Points>");
  int32_t pos = settingPos;
  bool first = true;
  while (pos >= 0) {
    pos = in.BufMoveTo(pointsEnd, pos, "CDATA[");
    if (pos <= 0) break;
    // The blob stores x, z, y; the table shows x, y, z.
    g.AddSingleToGrid(kGrid, RiverCol::X, in.GetSingleFromBuffer(pos + 4), !first);
    g.AddSingleToGrid(kGrid, RiverCol::Z, in.GetSingleFromBuffer(pos + 8), false);
    g.AddSingleToGrid(kGrid, RiverCol::Y, in.GetSingleFromBuffer(pos + 12), false);
    first = false;
    g.AddStringToGrid(kGrid, RiverCol::Width, in.GetStringInBuffer(pointsEnd, pos, "<width>"),
                      false);
    g.AddStringToGrid(kGrid, RiverCol::Border, in.GetStringInBuffer(pointsEnd, pos, "<border>"),
                      false);
    g.AddStringToGrid(kGrid, RiverCol::Depth, in.GetStringInBuffer(pointsEnd, pos, "<depth>"),
                      false);
  }
  GetBuildBlocking(isl, pointsEnd, searches);
}

}  // namespace

void GetRivers(Island& isl) {
  const SectionWindow w = openSection(isl, "<Rivers>", "</Rivers>");
  if (w.found() && w.length() > 50) {
    BlockingSearches searches(isl.in);
    int32_t pos = w.J;
    while (pos >= 0) {
      pos = isl.in.BufMoveTo(isl.in.IBufPtr, pos, "<m_Setting>");
      if (pos > 0) {
        isl.grids.AddStringToGrid(kGrid, RiverCol::Setting, isl.in.GetStringFromBuffer(40, pos),
                                  true);
        GetRiverPts(isl, pos, searches);
      }
    }
  }
  isl.reportSection(RiversRow, 70, "params: <width>,<depth>,<border>");
}

namespace {

std::string_view cellOf(const Island& isl, int col, int row) {
  return isl.grids.GetFromGrid(kGrid, col, row);
}

// One blocking point: a blob of x and y as 64-bit values.
void AddPoint(Island& isl, int row) {
  writePointItemOfRow(isl, kGrid, row, RiverCol::X, RiverCol::Y);
}

// The consecutive rows of `kind` from I on; I ends on the first row of another kind.
void addPointsOfKind(Island& isl, int& I, int N, RowKind kind) {
  while (I <= N && rowKind(isl.grids, kGrid, I) == kind) {
    AddPoint(isl, I);
    ++I;
  }
}

void AddBuildBlock(Island& isl, int& I, int N) {
  OutputBuffer& o = isl.out;
  o.AddString("<m_BuildBlocking>", false);
  o.AddString("<Polygon>", false);
  addPointsOfKind(isl, I, N, RowKind::BuildBlock);
  o.AddString("</Polygon>", true);
  o.AddString("</m_BuildBlocking>", true);
}

// The path blockings are the last group of a river, so they close its item.
void AddPathBlock(Island& isl, int& I, int N) {
  OutputBuffer& o = isl.out;
  o.AddString("<m_PathBlockings>", false);
  addPointsOfKind(isl, I, N, RowKind::PathBlock);
  o.AddString("</m_PathBlockings>", true);
  o.AddString("</i>", true);
}

void addCoursePoint(Island& isl, int row) {
  OutputBuffer& o = isl.out;
  // The course points have the bare blob in both formats.
  beginBlob(o, false, "<i><position>", 12);
  o.AddSingle(cellSingle(isl, kGrid, RiverCol::X, row));
  o.AddSingle(cellSingle(isl, kGrid, RiverCol::Z, row));
  o.AddSingle(cellSingle(isl, kGrid, RiverCol::Y, row));
  endBlob(o, false, "</position>");
  o.AddString("<width>" + std::string(cellOf(isl, RiverCol::Width, row)) + "</width>", true);
  o.AddString("<border>" + std::string(cellOf(isl, RiverCol::Border, row)) + "</border>", true);
  o.AddString("<depth>" + std::string(cellOf(isl, RiverCol::Depth, row)) + "</depth>", true);
  o.AddString("</i>", true);
}

// The river's first row and the rows after it with an empty column 0.
void AddRiverPoints(Island& isl, int& I, int N) {
  OutputBuffer& o = isl.out;
  o.AddString("<m_Points>", false);
  do {
    addCoursePoint(isl, I);
    ++I;
  } while (I <= N && rowKind(isl.grids, kGrid, I) == RowKind::CoursePoint);
  o.AddString("</m_Points>", true);
}

}  // namespace

void WriteRivers(Island& isl) {
  OutputBuffer& o = isl.out;
  o.AddString("<Rivers>", false);
  const int N = isl.grids.GetNumLinesInGrid(kGrid);
  bool Open = false;
  int I = 1;
  while (I <= N) {
    switch (rowKind(isl.grids, kGrid, I)) {
      case RowKind::BuildBlock:
        AddBuildBlock(isl, I, N);
        break;
      case RowKind::PathBlock:
        AddPathBlock(isl, I, N);
        Open = false;
        break;
      case RowKind::River:
        if (Open) o.AddString("</i>", true);
        o.AddString(
            "<i><m_Setting>" + std::string(cellOf(isl, RiverCol::Setting, I)) + "</m_Setting>",
            true);
        Open = true;
        AddRiverPoints(isl, I, N);
        break;
      default:
        ++I;  // course rows that follow no river's setting row
        break;
    }
  }
  if (Open) o.AddString("</i>", true);
  o.AddString("</Rivers>", true);
}

}  // namespace isd
