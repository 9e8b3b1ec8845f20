/*
 * Serves the zoom window from the editor list (table -1): it finds the frame of the row positions
 * that lie within an area, writes the rows inside a frame as a zoom-area text file, and checks a
 * loaded file's first two lines. Both the frame and the file read positions through
 * editorListPosition and truncate them with truncToInt, so the frame and the choice of rows use
 * the same whole-tile coordinates.
 */
#include "island/zoomarea.h"

#include <cmath>
#include <limits>

#include "island/numbers.h"
#include "island/positions.h"
#include "island/structures.h"

namespace isd {

std::string structureName(int k) {
  if (isStructure(k)) return structureInfo(k).fileName;
  return std::to_string(k);
}

// NaN and out-of-range values are handled first, because casting them to int32_t would be
// undefined. Examples: -3.7 gives -3, and 5e9 gives the int32 maximum.
int32_t truncToInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (v <= lo) return std::numeric_limits<int32_t>::min();
  if (v >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(v));
}

TileRect zoomDataFrame(const SectionTables& grids, const TileRect& area) {
  // The frame starts inverted, so the first row that passes a test replaces that bound. If no row
  // passes, the frame stays inverted.
  TileRect f{512, -1, -1, 512};
  const int n = grids.GetNumLinesInGrid(TempGrid);
  for (int row = 1; row <= n; ++row) {
    auto p = editorListPosition(grids, row);
    if (!p) continue;  // a row without a readable position lies nowhere
    const int32_t X = truncToInt(p->x);
    const int32_t Y = truncToInt(p->y);
    // Each bound is tested against one side of the area only. For example, with area Left 10 and
    // Right 20, a row at X 5 leaves Left alone but sets Right to 5.
    if (X < f.Left && X >= area.Left) f.Left = X;
    if (X > f.Right && X <= area.Right) f.Right = X;
    if (Y < f.Bottom && Y >= area.Bottom) f.Bottom = Y;
    if (Y > f.Top && Y <= area.Top) f.Top = Y;
  }
  return f;
}

bool insideFrame(const TileRect& frame, const TilePoint& p) {
  const int32_t X = truncToInt(p.x);
  const int32_t Y = truncToInt(p.y);
  return frame.Left <= X && X <= frame.Right && frame.Bottom <= Y && Y <= frame.Top;
}

namespace {

void line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

void rectLines(std::string& out, const TileRect& r) {
  line(out, std::to_string(r.Left));
  line(out, std::to_string(r.Top));
  line(out, std::to_string(r.Right));
  line(out, std::to_string(r.Bottom));
}

}  // namespace

std::string zoomAreaFileText(const SectionTables& grids, int editStructure, const TileRect& area,
                             const TileRect& frame) {
  std::string out;
  const int n = grids.GetNumLinesInGrid(TempGrid);
  // An empty list gives no header either.
  if (n <= 0) return out;
  const int columns = grids.table(TempGrid).columnCount();
  line(out, "<Structure>");
  line(out, std::to_string(editStructure));
  line(out, "<Parameters>");
  // Row 0 holds the list's own column titles.
  for (int c = 0; c < columns; ++c) line(out, grids.GetFromGrid(TempGrid, c, 0));
  line(out, "<Zoomarea><left><top><right><bottom>");
  rectLines(out, area);
  line(out, "<ActualSize><left><top><right><bottom>");
  rectLines(out, frame);
  for (int row = 1; row <= n; ++row) {
    auto p = editorListPosition(grids, row);
    // Rows without a readable position, and rows outside the frame, are left out.
    if (!p || !insideFrame(frame, *p)) continue;
    line(out, "<DataPoint>");
    for (int c = 0; c < columns; ++c) line(out, grids.GetFromGrid(TempGrid, c, row));
  }
  return out;
}

std::string zoomAreaFileName(std::string name) {
  // The match is anywhere in the name, so "a.txt.bak" is kept as it is.
  if (name.find(".txt") == std::string::npos) name += ".txt";
  return name;
}

ZoomFileCheck GoodFile(const std::vector<std::string>& lines, int editStructure) {
  ZoomFileCheck check;
  if (lines.empty() || lines[0] != "<Structure>") {
    check.verdict = ZoomFileCheck::NotZoomData;
    check.message = "Fehler: Daas ist keine Datei mit Zoomdaten";
    return check;
  }
  // A missing second line is parsed as empty text.
  const std::string numberLine = lines.size() > 1 ? lines[1] : std::string();
  auto J = parseInt32(numberLine);
  if (!J) {
    check.verdict = ZoomFileCheck::Unreadable;
    check.message = "Fehler: \"" + numberLine + "\" ist keine Strukturnummer";
    return check;
  }
  // A readable but different number is reported as OtherStructure. Any other file keeps the
  // default verdict, Accepted, with an empty message.
  if (*J != editStructure) {
    check.verdict = ZoomFileCheck::OtherStructure;
    check.message = "Fehler: Datei enth\xC3\xA4lt Strukturen f\xC3\xBCr " + structureName(*J) +
                    " anstelle von Strukturen f\xC3\xBCr " + structureName(editStructure);
  }
  return check;
}

}  // namespace isd
