// Fog banks: each a setting name and an axis-parallel rectangle of four integers, one table
// row per fog bank.
#include <string>

#include "island/island.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

// The rectangle's elements in file and column order.
struct Side {
  const char* name;
  int column;
};
constexpr Side kSides[] = {{"left", FogCol::Left},
                           {"top", FogCol::Top},
                           {"right", FogCol::Right},
                           {"bottom", FogCol::Bottom}};

}  // namespace

// Each value is the first element of its name after the setting, so a missing one takes the
// next fog bank's value (or -1 at the end of the section).
void GetFogbanks(Island& isl) {
  const InputBuffer& in = isl.in;
  SectionWindow w = openSection(isl, "<Fogbanks>", "</Fogbanks>");
  const int32_t sectionEnd = w.end;
  int32_t pos = w.J;
  if (pos > 0 && sectionEnd - pos > 10) {
    for (;;) {
      pos = in.BufMoveTo(sectionEnd, pos, "<Setting>");
      if (pos <= 0) break;
      isl.grids.AddStringToGrid(FogGrid, FogCol::Setting, in.GetStringFromBuffer(40, pos), true);
      for (const Side& side : kSides) {
        const std::string tag = std::string("<") + side.name + ">";
        isl.grids.AddStringToGrid(FogGrid, side.column,
                                  std::to_string(in.GetStringNumFromBuffer(sectionEnd, pos, tag)),
                                  false);
      }
      // Without "</Rect>" the section ends: a search from -1 would start over at the top.
      pos = in.BufMoveTo(sectionEnd, pos, "</Rect>");
      if (pos < 0) break;
    }
  }
  isl.reportSection(FogbanksRow, 100, "ok");
}

// Rows without a setting name are left out; the rectangle values go through an integer
// conversion, so leading zeros are dropped.
void WriteFogbanks(Island& isl) {
  OutputBuffer& o = isl.out;
  o.AddString("<Fogbanks>", false);
  const int N = isl.grids.GetNumLinesInGrid(FogGrid);
  for (int I = 1; I <= N; ++I) {
    std::string_view setting = isl.grids.GetFromGrid(FogGrid, FogCol::Setting, I);
    if (setting.empty()) continue;
    o.AddString("<i><Setting>", false);
    o.AddString(setting, false);
    o.AddString("</Setting>", true);
    o.AddString("<Rect>", false);
    for (const Side& side : kSides) {
      const std::string name = side.name;
      const int32_t value = cellInt32(isl, FogGrid, side.column, I);
      o.AddString("<" + name + ">", false);
      o.AddAsInt(value);
      o.AddString("</" + name + ">", true);
    }
    o.AddString("</Rect>", true);
    o.AddString("</i>", true);
  }
  o.AddString("</Fogbanks>", true);
}

}  // namespace isd
