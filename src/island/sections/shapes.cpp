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

// The points of one polygon: the point whose "CDATA[" ends at IFrom and every further blob
// that starts before ITo. The first point goes into the row the caller added.
void GetPolygon(Island& isl, int grid, int32_t IFrom, int32_t ITo) {
  addPointBlobs(isl, grid, IFrom, ITo);
}

void readShapes(Island& isl, std::string_view openTag, std::string_view closeTag, int grid,
                StatusRow statusRow) {
  const InputBuffer& in = isl.in;
  SectionWindow w = openSection(isl, openTag, closeTag);
  const int32_t sectionEnd = w.end;
  int32_t pos = w.J;
  int count = 0;
  if (pos > 0) {
    do {
      pos = in.BufMoveTo(sectionEnd, pos, kCData);
      if (pos > 0) {
        // A polygon runs up to the next "</Polygon>"; without one only its first point is read
        // and the section ends here.
        int32_t polygonEnd =
            in.BufMoveTo(sectionEnd, pos, kPolygonEnd) - static_cast<int32_t>(kPolygonEnd.size());
        ++count;
        isl.grids.AddStringToGrid(grid, ShapeCol::Number, std::to_string(count), true);
        GetPolygon(isl, grid, pos, polygonEnd);
        pos = polygonEnd - 5;
      }
    } while (pos >= 0);
  }
  isl.reportSection(statusRow, 100, "ok");
}

void writePoint(Island& isl, int grid, int row) {
  writePointItemOfRow(isl, grid, row, ShapeCol::X, ShapeCol::Y);
}

void closePolygon(OutputBuffer& o) {
  closeListItem(o, kPolygonEnd);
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
