// Snap partners, object names and object groups: three small sections that relate objects by
// their HIDs. Tables 17 and 18 hold one row per key/value entry, table 19 one row per group.
#include <algorithm>
#include <string>

#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/common.h"
#include "island/sections/sections.h"

namespace isd {

namespace {

// The HID of a key cell (tables 17 and 18 hold it in their first column); a key that is not
// an integer stops the load.
int64_t keyHID(const Island& isl, int grid, int row) {
  static_assert(int{SnapCol::HID} == int{NameCol::HID});
  return readCellInt64(isl, grid, SnapCol::HID, row);
}

// Tables 17 and 18: the key in the first column, the value in the second.
void writeKeyValueRows(Island& isl, int grid) {
  static_assert(int{SnapCol::Partner} == int{NameCol::Name});
  OutputBuffer& o = isl.out;
  const int rows = isl.grids.GetNumLinesInGrid(grid);
  for (int row = 1; row <= rows; ++row) {
    o.AddString("<k>", false);
    o.AddString(isl.grids.GetFromGrid(grid, SnapCol::HID, row), false);
    o.AddString("</k>", true);
    o.AddString("<v>", false);
    o.AddString(isl.grids.GetFromGrid(grid, SnapCol::Partner, row), false);
    o.AddString("</v>", true);
  }
}

}  // namespace

void GetSnapPartner(Island& isl) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t pos = in.firstInFile(kSnapPartnerTag) - 5;
  const int32_t sectionEnd = in.BufMoveTo(in.IISize, pos, "</SnapPartner>") - 14;
  if (sectionEnd - pos > 10) {
    bool valuesLeft = true;
    while (true) {
      pos = in.BufMoveTo(sectionEnd, pos, "<k>");
      if (pos < 0) break;
      g.AddStringToGrid(SnapGrid, SnapCol::HID, in.GetStringFromBuffer(40, pos), true);
      isl.InsertHID(keyHID(isl, SnapGrid, g.GetNumLinesInGrid(SnapGrid)), "SnapGrid",
                    std::string());
      // Without a "<v>" further on, the entry has no value and the walk goes on after its
      // key (never again from the start of the file).
      const int32_t v = valuesLeft ? in.BufMoveTo(sectionEnd, pos, "<v>") : -1;
      if (v < 0) {
        valuesLeft = false;
        continue;
      }
      pos = v;
      g.AddStringToGrid(SnapGrid, SnapCol::Partner, in.GetStringFromBuffer(40, pos), false);
    }
  }
  isl.reportSection(SnapPartnerRow, 100, std::string());
}

void GetObjectNames(Island& isl) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t pos = in.firstInFile(kObjectNamesTag) - 5;
  const int32_t sectionEnd = in.BufMoveTo(in.IISize, pos, "</ObjectNames>") - 14;
  if (sectionEnd - pos > 10) {
    bool valuesLeft = true;  // once no "<v>" follows, later keys need not search again
    while (true) {
      pos = in.BufMoveTo(sectionEnd, pos, "<k>");
      if (pos < 0) break;
      g.AddStringToGrid(NamesGrid, NameCol::HID, in.GetStringFromBuffer(20, pos), true);
      const int32_t v = valuesLeft ? in.BufMoveTo(sectionEnd, pos, "<v>") : -1;
      valuesLeft = v >= 0;
      std::string name = valuesLeft ? in.textAt(v) : std::string();
      g.AddStringToGrid(NamesGrid, NameCol::Name, name, false);
      isl.InsertHID(keyHID(isl, NamesGrid, g.GetNumLinesInGrid(NamesGrid)), "NamesGrid",
                    std::move(name));
      pos += 6;
    }
  }
  isl.reportSection(ObjectNamesRow, 100, std::string());
}

void GetObjectGroups(Island& isl) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t pos = in.firstInFile(kObjectGroupsTag);
  const int32_t sectionEnd = in.BufMoveTo(in.IISize, pos, "</ObjectGroups>") - 15;
  while (true) {
    pos = in.BufMoveTo(sectionEnd, pos, "CDATA[");
    if (pos < 0) break;
    // The HIDs before the end of the section, whatever the length says.
    NumberList group = readNumberList(in, pos, sectionEnd);
    const int64_t count = group.count;
    g.AddInt64ToGrid(OGroupGrid, GroupCol::Count, 0, count, true);
    g.AddStringToGrid(OGroupGrid, GroupCol::HIDs, std::move(group.text), false);
    // The next group is searched after this one's values (at least 10 bytes on), so a long
    // damaged length cannot make the walk read the same bytes again and again.
    pos = static_cast<int32_t>(std::max<int64_t>(pos + 10, pos + 4 + 4 * count));
  }
  isl.reportSection(ObjectGroupsRow, 100, "assumed ok");
}

void WriteSnapPartner(Island& isl) {
  isl.out.AddString("<SnapPartner>", false);
  writeKeyValueRows(isl, SnapGrid);
  isl.out.AddString("</SnapPartner>", true);
}

void WriteObjectNames(Island& isl) {
  isl.out.AddString("<ObjectNames>", false);
  writeKeyValueRows(isl, NamesGrid);
  isl.out.AddString("</ObjectNames>", true);
}

void WriteObjectGroups(Island& isl) {
  OutputBuffer& o = isl.out;
  const bool old = isl.TheIsland.BadFormat;
  o.AddString("<ObjectGroups>", false);
  const int rows = isl.grids.GetNumLinesInGrid(OGroupGrid);
  for (int row = 1; row <= rows; ++row) {
    // The HIDs and their number come from the list itself (the count column only shows it).
    const std::vector<int32_t> hids = cellInt32List(isl, OGroupGrid, GroupCol::HIDs, row);
    beginBlob(o, old, "<i>", static_cast<int32_t>(4 * hids.size()));
    for (int32_t h : hids) o.AddInt(h);
    endBlob(o, old, "</i>");
  }
  o.AddString("</ObjectGroups>", true);
}

}  // namespace isd
