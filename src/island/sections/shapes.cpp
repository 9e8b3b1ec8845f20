// Build-blocker and desert shapes: lists of polygons in map coordinates, one table row per
// point. Both sections share their layout; the writers differ in where a polygon opens.
#include <string>

#include "island/elements.h"
#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr std::string_view kCData = "CDATA[";
constexpr std::string_view kPolygonEnd = "</Polygon>";
// Columns 3 and 4 hold the scaled copies of columns 1 and 2.
constexpr int kScaledOffset = ShapeCol::ScaledX - ShapeCol::X;

// The points of one polygon: the point whose "CDATA[" ends at IFrom and every further blob
// that starts before ITo. The first point goes into the row the caller added.
void GetPolygon(Island& isl, int grid, int32_t IFrom, int32_t ITo) {
  const InputBuffer& in = isl.in;
  bool first = true;
  do {
    // The blob's length field is skipped: x at +4, y at +12.
    isl.grids.AddInt64ToGrid(grid, ShapeCol::X, kScaledOffset, in.GetLongFromBuffer(IFrom + 4),
                             !first);
    isl.grids.AddInt64ToGrid(grid, ShapeCol::Y, kScaledOffset, in.GetLongFromBuffer(IFrom + 12),
                             false);
    first = false;
    IFrom = in.BufMoveTo(ITo, IFrom, kCData);
  } while (IFrom >= 0 && IFrom <= ITo - 5);
}

void readShapes(Island& isl, std::string_view openTag, std::string_view closeTag, int grid,
                StatusRow statusRow) {
  const InputBuffer& in = isl.in;
  SectionWindow w = openSection(isl, openTag, closeTag);
  int32_t J = w.J;
  int count = 0;
  if (J > 0) {
    do {
      J = in.BufMoveTo(w.end, J, kCData);
      if (J > 0) {
        // A polygon runs up to the next "</Polygon>"; without one only its first point is read
        // and the section ends here.
        int32_t K = in.BufMoveTo(w.end, J, kPolygonEnd) - static_cast<int32_t>(kPolygonEnd.size());
        ++count;
        isl.grids.AddStringToGrid(grid, ShapeCol::Number, std::to_string(count), true);
        GetPolygon(isl, grid, J, K);
        J = K - 5;
      }
    } while (J >= 0);
  }
  isl.reportSection(statusRow, 100, "ok");
}

// One point item: "<i>CDATA[" + length 16 + x + y + "]</i>" CR LF, the old format with the
// blob wrapped in "<data>" and closed by "</>".
void writePoint(Island& isl, int grid, int row) {
  OutputBuffer& o = isl.out;
  const bool old = isl.TheIsland.BadFormat;
  const int64_t x = cellInt64(isl, grid, ShapeCol::X, row);
  const int64_t y = cellInt64(isl, grid, ShapeCol::Y, row);
  o.AddString(old ? "<i><data>CDATA[" : "<i>CDATA[", false);
  o.AddInt(16);
  o.AddLong(x);
  o.AddLong(y);
  o.AddString(old ? "]</></i>" : "]</i>", true);
}

void closePolygon(OutputBuffer& o) {
  o.AddString("</Polygon>", true);
  o.AddString("</i>", true);
}

}  // namespace

void GetBuildBlockerShapes(Island& isl) {
  readShapes(isl, "<BuildBlockerShapes>", "</BuildBlockerShapes>", BuildBlockGrid,
             BuildBlockerShapesRow);
}

void GetDesertShapes(Island& isl) {
  readShapes(isl, "<DesertShapes>", "</DesertShapes>", DesertGrid, DesertShapesRow);
}

// A polygon opens at each row with a polygon number; rows before the first such row are
// written before any polygon.
void WriteBuildBlocker(Island& isl) {
  OutputBuffer& o = isl.out;
  o.AddString("<BuildBlockerShapes>", false);
  const int N = isl.grids.GetNumLinesInGrid(BuildBlockGrid);
  bool open = false;
  for (int I = 1; I <= N; ++I) {
    if (rowKind(isl.grids, BuildBlockGrid, I) == RowKind::FirstPoint) {
      if (open) closePolygon(o);
      open = true;
      o.AddString("<i><Polygon>", false);
    }
    writePoint(isl, BuildBlockGrid, I);
  }
  if (N > 0) closePolygon(o);
  o.AddString("</BuildBlockerShapes>", true);
}

// The first data row always opens a polygon; the first numbered row continues it, every
// later numbered row starts the next one.
void WriteDesertShapes(Island& isl) {
  OutputBuffer& o = isl.out;
  o.AddString("<DesertShapes>", false);
  const int N = isl.grids.GetNumLinesInGrid(DesertGrid);
  if (N > 0) o.AddString("<i><Polygon>", false);
  bool firstNumbered = true;
  for (int I = 1; I <= N; ++I) {
    if (rowKind(isl.grids, DesertGrid, I) == RowKind::FirstPoint) {
      if (!firstNumbered) {
        closePolygon(o);
        o.AddString("<i><Polygon>", false);
      }
      firstNumbered = false;
    }
    writePoint(isl, DesertGrid, I);
  }
  if (N > 0) closePolygon(o);
  o.AddString("</DesertShapes>", true);
}

}  // namespace isd
