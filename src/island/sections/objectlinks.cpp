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

// One group blob at P (just after "CDATA["): the 32-bit HIDs joined by ",". Only the entries
// before the end of the section are read, whatever the length says. Returns the number read.
int64_t readGroup(const InputBuffer& in, int32_t P, int32_t J, std::string& text) {
  const int64_t claimed = static_cast<uint32_t>(in.GetNumberFromBuffer(P, 4)) / 4;
  const int64_t present = std::max<int64_t>(0, (static_cast<int64_t>(J) - (P + 4)) / 4);
  const int64_t count = std::min(claimed, present);
  for (int64_t j = 1; j <= count; ++j) {
    if (j > 1) text += ',';
    text += std::to_string(in.GetNumberFromBuffer(P + static_cast<int32_t>(4 * j), 4));
  }
  return count;
}

}  // namespace

void GetSnapPartner(Island& isl) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t I = in.BufMoveTo(in.IISize, 0, "<SnapPartner>") - 5;
  const int32_t J = in.BufMoveTo(in.IISize, I, "</SnapPartner>") - 14;
  if (J - I > 10) {
    bool valuesLeft = true;
    while (true) {
      I = in.BufMoveTo(J, I, "<k>");
      if (I < 0) break;
      g.AddStringToGrid(SnapGrid, SnapCol::HID, in.GetStringFromBuffer(40, I), true);
      isl.InsertHID(keyHID(isl, SnapGrid, g.GetNumLinesInGrid(SnapGrid)), "SnapGrid",
                    std::string());
      // Without a "<v>" further on, the entry has no value and the walk goes on after its
      // key (never again from the start of the file).
      const int32_t v = valuesLeft ? in.BufMoveTo(J, I, "<v>") : -1;
      if (v < 0) {
        valuesLeft = false;
        continue;
      }
      I = v;
      g.AddStringToGrid(SnapGrid, SnapCol::Partner, in.GetStringFromBuffer(40, I), false);
    }
  }
  isl.reportSection(SnapPartnerRow, 100, std::string());
}

void GetObjectNames(Island& isl) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t I = in.BufMoveTo(in.IISize, 0, "<ObjectNames>") - 5;
  const int32_t J = in.BufMoveTo(in.IISize, I, "</ObjectNames>") - 14;
  if (J - I > 10) {
    bool valuesLeft = true;  // once no "<v>" follows, later keys need not search again
    while (true) {
      I = in.BufMoveTo(J, I, "<k>");
      if (I < 0) break;
      g.AddStringToGrid(NamesGrid, NameCol::HID, in.GetStringFromBuffer(20, I), true);
      const int32_t v = valuesLeft ? in.BufMoveTo(J, I, "<v>") : -1;
      valuesLeft = v >= 0;
      std::string name = valuesLeft ? in.textAt(v) : std::string();
      g.AddStringToGrid(NamesGrid, NameCol::Name, name, false);
      isl.InsertHID(keyHID(isl, NamesGrid, g.GetNumLinesInGrid(NamesGrid)), "NamesGrid",
                    std::move(name));
      I += 6;
    }
  }
  isl.reportSection(ObjectNamesRow, 100, std::string());
}

void GetObjectGroups(Island& isl) {
  const InputBuffer& in = isl.in;
  SectionTables& g = isl.grids;
  int32_t I = in.BufMoveTo(in.IISize, 0, "<ObjectGroups>");
  const int32_t J = in.BufMoveTo(in.IISize, I, "</ObjectGroups>") - 15;
  while (true) {
    I = in.BufMoveTo(J, I, "CDATA[");
    if (I < 0) break;
    std::string list;
    const int64_t count = readGroup(in, I, J, list);
    g.AddInt64ToGrid(OGroupGrid, GroupCol::Count, 0, count, true);
    g.AddStringToGrid(OGroupGrid, GroupCol::HIDs, std::move(list), false);
    // The next group is searched after this one's values (at least 10 bytes on), so a long
    // damaged length cannot make the walk read the same bytes again and again.
    I = static_cast<int32_t>(std::max<int64_t>(I + 10, I + 4 + 4 * count));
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
