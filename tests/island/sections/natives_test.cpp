#include <gtest/gtest.h>

#include "island/numbers.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

struct Slot {
  std::string id, guid, buildSet;
  int64_t bx, by, bz;
  std::string buildDir, buildId, gateSet;
  int64_t gx, gy, gz;
  std::string gateDir, gateId;
  std::vector<std::pair<int64_t, int64_t>> street;
};

Bytes position24(int64_t x, int64_t y, int64_t z) {
  return Bytes().blob(Bytes().i64(x).i64(y).i64(z));
}

Bytes wrappedPosition(const std::string& tag, int64_t x, int64_t y, int64_t z, bool old) {
  Bytes b("<" + tag + (old ? "><data>" : ">"));
  return b.append(position24(x, y, z)).s(old ? "</></" + tag + ">" : "</" + tag + ">").crlf();
}

// A slot item as the writer lays it out.
Bytes slotItem(const Slot& s, bool old) {
  Bytes b;
  auto el = [&](const std::string& tag, const std::string& v) {
    b.s("<" + tag + ">" + v + "</" + tag + ">").crlf();
  };
  b.s("<i>");
  el("ID", s.id);
  el("GUID", s.guid);
  el("BuildingSet", s.buildSet);
  b.append(wrappedPosition("BuildingPosition", s.bx, s.by, s.bz, old));
  el("BuildingDirection", s.buildDir);
  el("BuildingID", s.buildId);
  el("GateSet", s.gateSet);
  b.append(wrappedPosition("GatePosition", s.gx, s.gy, s.gz, old));
  el("GateDirection", s.gateDir);
  el("GateID", s.gateId);
  b.s("<StreetPoints>");
  for (auto [x, y] : s.street) b.append(pointItem(x, y, old));
  return b.s("</StreetPoints>").crlf().s("</i>").crlf();
}

Bytes nativesSection(std::initializer_list<Bytes> items) {
  Bytes b("<NativeSlots>");
  for (const Bytes& i : items) b.append(i);
  return b.s("</NativeSlots>").crlf();
}

const Slot kFirst = {"1",    "1000123", "4",   8192, -4096,
                     12,     "3",       "77",  "5",  40960,
                     409600, 0,         "1.5", "78", {{1, 2}, {-3, 4}, {5000000000, -6}}};
const Slot kSecond = {"2", "1000124", "0", 1, 2, 3, "", "-1", "6", -7, -8, -9, "0", "79", {}};

const std::string kEmptyStatus = "100%|100%|100%|100%|ok (empty)";
const std::string kSlotsStatus = "100%|100%|30%|30%|most structures";

class NativeFormats : public ::testing::TestWithParam<bool> {};

// Two slots with 3 and 0 street points: five rows (slot, three "StreetPt" rows, slot), the
// directions verbatim; written back as two complete items, byte for byte.
TEST_P(NativeFormats, ReadsSlotsAndWritesThemBackUnchanged) {
  const bool old = GetParam();
  isd::Island isl;
  isl.TheIsland.BadFormat = old;
  const Bytes section = nativesSection({slotItem(kFirst, old), slotItem(kSecond, old)});
  Bytes file = old ? isdtest::oldHeader() : isdtest::standardHeader();
  readWith(isl, file.append(section), isd::GetNativeSlots);
  const Rows expected = {
      {"1", "8192", "-4096", "12", "1000123", "4", "3", "77", "5", "40960", "409600", "0", "1.5",
       "78"},
      {"StreetPt", "1", "2", "", "", "", "", "", "", "", "", "", "", ""},
      {"StreetPt", "-3", "4", "", "", "", "", "", "", "", "", "", "", ""},
      {"StreetPt", "5000000000", "-6", "", "", "", "", "", "", "", "", "", "", ""},
      {"2", "1", "2", "3", "1000124", "0", "", "-1", "6", "-7", "-8", "-9", "0", "79"},
  };
  EXPECT_EQ(tableRows(isl, isd::NativesGrid, 14), expected);
  EXPECT_EQ(statusRow(isl, 11), kSlotsStatus);
  EXPECT_EQ(writeWith(isl, isd::WriteNatives), section.str());
}

INSTANTIATE_TEST_SUITE_P(BothFormats, NativeFormats, ::testing::Bool());

// Identifiers and sets pass through an integer conversion: leading zeros go, a plus sign or
// letters give -1, an empty value -2. Directions stay text.
TEST(NativeReader, IntegerValuesAreConverted) {
  Slot s = kSecond;
  s.id = "007";
  s.guid = "+5";
  s.buildSet = "";
  s.buildDir = " 007";
  s.buildId = "x";
  isd::Island isl;
  readWith(isl, nativesSection({slotItem(s, false)}), isd::GetNativeSlots);
  const Rows expected = {
      {"7", "1", "2", "3", "-1", "-2", " 007", "-1", "6", "-7", "-8", "-9", "0", "79"},
  };
  EXPECT_EQ(tableRows(isl, isd::NativesGrid, 14), expected);
}

TEST(NativeReader, MissingOrShortSectionsReadAsEmpty) {
  const Bytes files[] = {
      Bytes("<Other></Other>"),
      Bytes("<NativeSlots><i><ID>1</ID></i></NativeSlots>"),     // a window of 20 bytes
      Bytes("<i><ID>1</ID><GUID>2</GUID>  </i></NativeSlots>"),  // no opening tag
  };
  for (const Bytes& file : files) {
    isd::Island isl;
    readWith(isl, file, isd::GetNativeSlots);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::NativesGrid), 0) << file.str();
    EXPECT_EQ(statusRow(isl, 11), kEmptyStatus) << file.str();
  }
}

// A slot without a street point list of its own gets no street points, not the blobs found
// by a search from the start of the file up to another slot's "</StreetPoints>".
TEST(NativeReader, SlotWithoutStreetListReadsNoForeignBlobs) {
  Slot withList = kSecond;
  withList.street = {{1, 2}};
  Bytes noList = slotItem(kFirst, false);
  const std::string text = noList.str();
  const size_t cut = text.find("<StreetPoints>");
  Bytes section("<NativeSlots>");
  section.append(slotItem(withList, false)).s(text.substr(0, cut)).s("</i></NativeSlots>");
  isd::Island isl;
  readWith(isl, isdtest::standardHeader().append(section), isd::GetNativeSlots);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::NativesGrid), 3);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NativesGrid, 0, 2), "StreetPt");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NativesGrid, 0, 3), "1");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NativesGrid, 11, 3), "0");
}

// A slot cut off after its building blob ends the reading (no hang, nothing read outside the
// file); the slot keeps its row.
TEST(NativeReader, SlotCutShortEndsTheSection) {
  Bytes section("<NativeSlots><i><ID>4</ID><GUID>5</GUID><BuildingSet>6</BuildingSet>");
  section.s("<BuildingPosition>").append(position24(11, 12, 13)).s("</NativeSlots>");
  isd::Island isl;
  readWith(isl, section, isd::GetNativeSlots);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::NativesGrid), 1);
  EXPECT_EQ(tableRows(isl, isd::NativesGrid, 4), (Rows{{"4", "11", "12", "13"}}));
  EXPECT_EQ(statusRow(isl, 11), kSlotsStatus);
}

// A slot without position blobs ends the section: the reader never starts over at the
// blobs earlier in the file (the header's bit grid here), which would repeat forever.
TEST(NativeReader, SlotWithoutBlobsEndsTheSection) {
  Bytes file = isdtest::standardHeader();
  file.s("<NativeSlots><i><ID>1</ID><GUID>2</GUID><BuildingSet>3</BuildingSet></i>");
  file.s("<i><ID>4</ID></i></NativeSlots>");
  isd::Island isl;
  readWith(isl, file, isd::GetNativeSlots);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::NativesGrid), 1);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NativesGrid, 0, 1), "1");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NativesGrid, 4, 1), "2");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NativesGrid, 5, 1), "3");
}

TEST(NativeWriter, EmptyTableWritesAnEmptySection) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteNatives), "<NativeSlots></NativeSlots>\r\n");
}

// "StreetPt" rows before the first slot are written before any slot item; rows with an empty
// column 0 are skipped; the closing pair follows whenever the table has rows.
TEST(NativeWriter, StreetPointsBeforeTheFirstSlotAndSkippedRows) {
  isd::Island isl;
  fillTable(isl, isd::NativesGrid,
            {{"StreetPt", "10", "-20"},
             {"", "junk"},
             {"2", "1", "2", "3", "1000124", "0", "", "-1", "6", "-7", "-8", "-9", "0", "79"}});
  const std::string expected = "<NativeSlots>" + pointItem(10, -20, false).str() +
                               slotItem(kSecond, false).str() + "</NativeSlots>\r\n";
  EXPECT_EQ(writeWith(isl, isd::WriteNatives), expected);

  fillTable(isl, isd::NativesGrid, {{"StreetPt", "1", "2"}});
  EXPECT_EQ(writeWith(isl, isd::WriteNatives), "<NativeSlots>" + pointItem(1, 2, false).str() +
                                                   "</StreetPoints>\r\n</i>\r\n</NativeSlots>\r\n");
}

// Positions are written through a 64-bit conversion; a cell that is no integer stops the write.
TEST(NativeWriter, PositionCellsMustBeIntegers) {
  isd::Island isl;
  fillTable(isl, isd::NativesGrid, {{"StreetPt", "5000000000", "-5000000000"}});
  const std::string point = pointItem(5000000000, -5000000000, false).str();
  EXPECT_EQ(writeWith(isl, isd::WriteNatives).substr(13, point.size()), point);
  struct Case {
    Rows rows;
    int col;
  } cases[] = {
      {{{"StreetPt", "1.5", "2"}}, 1},
      {{{"StreetPt", "1", ""}}, 2},
      {{{"1", "1", "2", "3", "g", "s", "d", "b", "s", "7", "x", "9", "d", "g"}}, 10},
      {{{"1", "1", "2", "", "g", "s", "d", "b", "s", "7", "8", "9", "d", "g"}}, 3},
  };
  for (const auto& c : cases) {
    fillTable(isl, isd::NativesGrid, c.rows);
    EXPECT_THROW(writeWith(isl, isd::WriteNatives), isd::ConversionError) << c.col;
  }
}

}  // namespace
