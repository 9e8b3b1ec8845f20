// Surf lines and sandbanks: twin sections of items made of a setting name and a list of 3-D
// points, each point followed by one text value ("<Width>" or "<Length>"). One table row per
// point; the file stores x, z, y, the tables show x, y, z.
#include <cfloat>
#include <cmath>
#include <string>

#include "island/elements.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

constexpr std::string_view kCData = "CDATA[";

// The tags and quirks that tell the two sections apart.
struct SurfKind {
  int grid;
  StatusRow statusRow;
  int assessment;
  const char* remark;
  std::string_view open, close;   // "<SurfLines>", "</SurfLines>"
  std::string_view settingOpen;   // "<SurfSetting>"
  std::string_view settingClose;  // "</SurfSetting>"
  std::string_view pointsOpen;    // "<SurfLinePoints>"
  std::string_view pointsClose;   // "</SurfLinePoints>"
  std::string_view valueOpen;     // "<Width>"
  std::string_view valueClose;    // "</Width>"
  bool stopsNearTheEnd;           // the reading ends within 5 bytes of the section end
};

const SurfKind kSurfLines{SurfLinesGrid,
                          SurfLinesRow,
                          60,
                          "params: <Width>,<y>",
                          "<SurfLines>",
                          "</SurfLines>",
                          "<SurfSetting>",
                          "</SurfSetting>",
                          "<SurfLinePoints>",
                          "</SurfLinePoints>",
                          "<Width>",
                          "</Width>",
                          false};

const SurfKind kSandbanks{SandGrid,      SandbanksRow,   80,          "params: <Length>",
                          "<Sandbanks>", "</Sandbanks>", "<Setting>", "</Setting>",
                          "<Points>",    "</Points>",    "<Length>",  "</Length>",
                          true};

// The shown name of a surf line whose name is empty or too long, and what marks it.
constexpr const char* kNoName = "*****";
constexpr std::string_view kNoNameMark = "***";

// The points of one item: every blob from IFrom up to ITo. Each point's value is the text
// after the next value tag, searched from the point before ITo.
void GetSurf(Island& isl, const SurfKind& kind, int32_t IFrom, int32_t ITo) {
  const InputBuffer& in = isl.in;
  int32_t P = in.BufMoveTo(ITo, IFrom, kCData);
  bool first = true;
  while (P >= 0) {
    // Stored as x, z, y after the length field.
    isl.grids.AddSingleToGrid(kind.grid, SurfCol::X, in.GetSingleFromBuffer(P + 4), !first);
    isl.grids.AddSingleToGrid(kind.grid, SurfCol::Z, in.GetSingleFromBuffer(P + 8), false);
    isl.grids.AddSingleToGrid(kind.grid, SurfCol::Y, in.GetSingleFromBuffer(P + 12), false);
    isl.grids.AddStringToGrid(kind.grid, SurfCol::Value,
                              in.GetStringInBuffer(ITo, P, kind.valueOpen), false);
    first = false;
    P = in.BufMoveTo(ITo, P, kCData);
  }
}

// One item: its setting row, then its points up to the closing points tag. Returns where
// the search for the next item goes on.
int32_t readItem(Island& isl, const SurfKind& kind, int32_t settingPos, int32_t sectionEnd) {
  const int32_t pointsEnd = isl.in.BufMoveTo(sectionEnd, settingPos, kind.pointsClose) -
                            static_cast<int32_t>(kind.pointsClose.size());
  std::string setting = isl.in.GetStringFromBuffer(40, settingPos);
  if (setting.empty() && kind.grid == SurfLinesGrid) setting = kNoName;
  isl.grids.AddStringToGrid(kind.grid, SurfCol::Setting, setting, true);
  GetSurf(isl, kind, settingPos, pointsEnd);
  return pointsEnd - 5;
}

// One section: each item from its setting tag on. The sandbank loop also ends once the search
// position comes within 5 bytes of the section end.
void readSurf(Island& isl, const SurfKind& kind) {
  const SectionWindow w = openSection(isl, kind.open, kind.close);
  const int32_t sectionEnd = w.end;
  int32_t pos = w.J;
  if (pos > 0) {
    do {
      pos = isl.in.BufMoveTo(sectionEnd, pos, kind.settingOpen);
      if (pos <= 0 || pos >= sectionEnd) break;
      pos = readItem(isl, kind, pos, sectionEnd);
    } while (pos >= 0 && (!kind.stopsNearTheEnd || pos <= sectionEnd - 5));
  }
  isl.reportSection(kind.statusRow, kind.assessment, kind.remark);
}

// A single from a table cell. The infinities a reader shows come back as they were; a finite
// value beyond the single range is as unwritable as text.
float cellFloat(const Island& isl, int grid, int col, int row) {
  std::string_view s = isl.grids.GetFromGrid(grid, col, row);
  if (auto v = parseFraction(s, isl.decimalSeparator());
      v && std::isfinite(*v) && std::fabs(*v) > FLT_MAX)
    throw ConversionError::inCell("Cannot write the island", grid, row, col, s, "single");
  return cellSingle(isl, grid, col, row);
}

void writeSurf(Island& isl, const SurfKind& kind) {
  OutputBuffer& o = isl.out;
  const bool old = isl.TheIsland.BadFormat;
  const int grid = kind.grid;
  o.AddString(kind.open, false);
  const int N = isl.grids.GetNumLinesInGrid(grid);
  bool open = false;
  for (int I = 1; I <= N; ++I) {
    if (rowKind(isl.grids, grid, I) == RowKind::FirstPoint) {
      std::string_view name = isl.grids.GetFromGrid(grid, SurfCol::Setting, I);
      if (open) closeListItem(o, kind.pointsClose);
      open = true;
      o.AddString("<i>", false);
      o.AddString(kind.settingOpen, false);
      // A surf line shown with the placeholder had an empty or over-long name.
      if (grid != SurfLinesGrid || name.find(kNoNameMark) == std::string::npos)
        o.AddString(name, false);
      o.AddString(kind.settingClose, true);
      o.AddString(kind.pointsOpen, false);
    }
    const float x = cellFloat(isl, grid, SurfCol::X, I);
    const float z = cellFloat(isl, grid, SurfCol::Z, I);
    const float y = cellFloat(isl, grid, SurfCol::Y, I);
    beginBlob(o, old, "<i><Position>", 12);
    o.AddSingle(x);
    o.AddSingle(z);
    o.AddSingle(y);
    endBlob(o, old, "</Position>");
    o.AddString(kind.valueOpen, false);
    o.AddString(isl.grids.GetFromGrid(grid, SurfCol::Value, I), false);
    o.AddString(kind.valueClose, true);
    o.AddString("</i>", true);
  }
  if (N > 0) closeListItem(o, kind.pointsClose);
  o.AddString(kind.close, true);
}

}  // namespace

void GetSurfLines(Island& isl) {
  readSurf(isl, kSurfLines);
}

void GetSandbanks(Island& isl) {
  readSurf(isl, kSandbanks);
}

void WriteSurfLines(Island& isl) {
  writeSurf(isl, kSurfLines);
}

void WriteSandbanks(Island& isl) {
  writeSurf(isl, kSandbanks);
}

}  // namespace isd
