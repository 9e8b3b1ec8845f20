// Snap partners, object names and object groups: readers on byte-built files, the HID list,
// the writers' bytes, round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "island/numbers.h"
#include "records_support.h"
#include "support/every_section.h"

namespace {

using namespace recordstest;
using isd::NamesGrid;
using isd::OGroupGrid;
using isd::SnapGrid;

using Entries = std::vector<std::pair<std::string, std::string>>;

// A key/value section laid out exactly as the writer lays it out.
Bytes keyValueSection(const std::string& name, const Entries& entries) {
  // Each entry is a key line and a value line, each ending in CR LF, and the closing tag comes
  // last.
  Bytes b("<" + name + ">");
  for (const auto& [k, v] : entries) b.s("<k>" + k + "</k>").crlf().s("<v>" + v + "</v>").crlf();
  return b.s("</" + name + ">").crlf();
}

// Each group is one "<i>" element holding a blob of 32-bit HIDs; the old format wraps that blob in
// "<data>" and "</>".
Bytes groupSection(const std::vector<std::vector<int32_t>>& groups, Format f) {
  const bool old = f == Format::Old;
  Bytes b("<ObjectGroups>");
  for (const auto& g : groups)
    b.s(old ? "<i><data>" : "<i>").append(int32Blob(g)).s(old ? "</></i>" : "</i>").crlf();
  return b.s("</ObjectGroups>").crlf();
}

// Three columns of the HID list: HID, table name, and a third one that holds the name for
// NamesGrid rows and stays empty for SnapGrid rows.
Rows hidRows(const isd::Island& isl) {
  return rowsOf(isl, isd::HIDGrid, 3);
}

TEST(SnapPartner, ReadsEntriesAndEntersEachHIDIntoTheHIDList) {
  // A 40-character value is kept, while a 41-character value arrives as an empty cell.
  const std::string v40(40, 'v'), v41(41, 'v');
  isd::Island isl;
  load(isl, Format::Standard,
       keyValueSection("SnapPartner", {{"30", "7"}, {"10", v40}, {"20", v41}}));
  EXPECT_EQ(rowsOf(isl, SnapGrid, 2), (Rows{{"30", "7"}, {"10", v40}, {"20", ""}}));
  // The HID list is ordered by HID, whatever the entry order in the file.
  EXPECT_EQ(hidRows(isl),
            (Rows{{"10", "SnapGrid", ""}, {"20", "SnapGrid", ""}, {"30", "SnapGrid", ""}}));
  EXPECT_EQ(statusRow(isl, 23), "100%,100%,100%,100%,");
}

TEST(ObjectNames, ReadsNamesWithoutLimitAndSortsThemIntoTheHIDList) {
  // A 300-character name is kept whole, unlike a snap-partner value.
  const std::string longName(300, 'n');
  isd::Island isl;
  load(isl, Format::Standard,
       keyValueSection("ObjectNames", {{"9", "Neun"}, {"3", longName}, {"5", ""}}));
  EXPECT_EQ(rowsOf(isl, NamesGrid, 2), (Rows{{"9", "Neun"}, {"3", longName}, {"5", ""}}));
  EXPECT_EQ(
      hidRows(isl),
      (Rows{{"3", "NamesGrid", longName}, {"5", "NamesGrid", ""}, {"9", "NamesGrid", "Neun"}}));
  EXPECT_EQ(statusRow(isl, 24), "100%,100%,100%,100%,");
}

TEST(ObjectLinks, SnapPartnersAndNamesShareTheHIDListNewestFirst) {
  isd::Island isl;
  load(isl, Format::Standard,
       Bytes()
           .append(keyValueSection("SnapPartner", {{"5", "1"}, {"3", "2"}}))
           .append(keyValueSection("ObjectNames", {{"9", "A"}, {"3", "B"}})));
  // Of the two HID 3 entries the NamesGrid one comes first, since the names are read after the
  // snap partners.
  EXPECT_EQ(hidRows(isl), (Rows{{"3", "NamesGrid", "B"},
                                {"3", "SnapGrid", ""},
                                {"5", "SnapGrid", ""},
                                {"9", "NamesGrid", "A"}}));
}

TEST(ObjectLinks, KeyThatIsNotAnIntegerStopsTheLoad) {
  // A non-numeric key, a 41-digit snap key and a 21-digit name key each throw, while the 11-digit
  // key in the next test is accepted.
  const Bytes cases[] = {
      keyValueSection("SnapPartner", {{"1", "2"}, {"x7", "3"}}),
      keyValueSection("SnapPartner", {{std::string(41, '1'), "3"}}),
      keyValueSection("ObjectNames", {{"1.5", "A"}}),
      keyValueSection("ObjectNames", {{std::string(21, '1'), "A"}}),
  };
  for (const Bytes& section : cases) {
    isd::Island isl;
    EXPECT_THROW(load(isl, Format::Standard, section), isd::ConversionError);
  }
}

TEST(ObjectLinks, KeyValueSectionsAreWrittenBackByteForByte) {
  // Negative keys, empty values, spaces and long values must all come back unchanged.
  const Entries snaps = {{"100", "7"}, {"-2", ""}, {"12345678901", "abc"}};
  const Entries names = {{"4", "Haus am See"}, {"5", std::string(200, 'x')}};
  isd::Island isl;
  load(isl, Format::Standard,
       Bytes()
           .append(keyValueSection("SnapPartner", snaps))
           .append(keyValueSection("ObjectNames", names)));
  EXPECT_EQ(writeWith(isl, isd::WriteSnapPartner), keyValueSection("SnapPartner", snaps).str());
  EXPECT_EQ(writeWith(isl, isd::WriteObjectNames), keyValueSection("ObjectNames", names).str());
}

TEST(ObjectLinks, EmptyTablesWriteEmptySections) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteSnapPartner), "<SnapPartner></SnapPartner>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteObjectNames), "<ObjectNames></ObjectNames>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteObjectGroups), "<ObjectGroups></ObjectGroups>\r\n");
}

TEST(ObjectLinks, MissingSectionsGiveNoRowsAndTheirStatus) {
  isd::Island isl;
  // An empty body gives no rows, yet all three status rows are set and only the groups carry
  // "assumed ok".
  load(isl, Format::Standard, Bytes());
  for (int grid : {SnapGrid, NamesGrid, OGroupGrid})
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(grid), 0);
  EXPECT_EQ(statusRow(isl, 23), "100%,100%,100%,100%,");
  EXPECT_EQ(statusRow(isl, 24), "100%,100%,100%,100%,");
  EXPECT_EQ(statusRow(isl, 25), "100%,100%,100%,100%,assumed ok");
}

// Each of these sections starts at the first occurrence of its opening tag in the whole file:
// the tag's bytes inside earlier binary data start it there, and of two copies of a section the
// first is read.
TEST(ObjectLinks, TheFirstOpeningTagInTheFileStartsTheSection) {
  std::string file = isdtest::EverySection(false).file().str();
  // "<ObjectNames>" among the height map's samples: the names are read from there on, the
  // snap partners' entries first.
  const size_t samples = file.find("<m_HeightMap>CDATA[") + 19 + 4 + 8;
  file.replace(samples, 13, "<ObjectNames>");
  // A second snap-partner section after the groups is not read.
  file.insert(file.find("</m_GOPManager>"), keyValueSection("SnapPartner", {{"999", "998"}}).str());
  isd::Island isl;
  isdtest::loadBytes(isl, Bytes(file));
  // The snap partners stay as they were, while the names reader starts at the planted tag and
  // takes the snap entries before the real names.
  EXPECT_EQ(rowsOf(isl, SnapGrid, 2), (Rows{{"100", "7"}, {"205", "0"}}));
  EXPECT_EQ(rowsOf(isl, NamesGrid, 2),
            (Rows{{"100", "7"}, {"205", "0"}, {"101", "Gate"}, {"100", "Wall north"}}));
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(OGroupGrid), 2);
}

TEST(SnapPartner, EntryWithoutValueDoesNotStartAgain) {
  isd::Island isl;
  // A last key without a value gets an empty cell, and the reader ends at the closing tag instead
  // of starting over.
  load(isl, Format::Standard, Bytes("<SnapPartner><k>1</k><v>2</v><k>3</k>   </SnapPartner>"));
  EXPECT_EQ(rowsOf(isl, SnapGrid, 2), (Rows{{"1", "2"}, {"3", ""}}));
}

class GroupFormats : public ::testing::TestWithParam<Format> {};

TEST_P(GroupFormats, ReadsCountAndHIDs) {
  isd::Island isl;
  load(isl, GetParam(), groupSection({{10, 11, 12}, {}, {-1}}, GetParam()));
  // Each row holds the count and the HIDs joined by commas; an empty group gives 0 and an empty
  // list.
  EXPECT_EQ(rowsOf(isl, OGroupGrid, 2), (Rows{{"3", "10,11,12"}, {"0", ""}, {"1", "-1"}}));
  EXPECT_EQ(statusRow(isl, 25), "100%,100%,100%,100%,assumed ok");
}

TEST_P(GroupFormats, CanonicalSectionIsWrittenBackByteForByte) {
  // Both int32 extremes must survive reading and writing.
  const Bytes section = groupSection({{10, 11, 12}, {}, {2147483647, -2147483647 - 1}}, GetParam());
  isd::Island isl;
  load(isl, GetParam(), section);
  EXPECT_EQ(writeWith(isl, isd::WriteObjectGroups), section.str());
}

TEST_P(GroupFormats, WriterTakesHIDsAndTheirCountFromTheList) {
  isd::Island isl;
  // The count column is not used: "5" with three HIDs writes three, and "x" with one HID writes
  // one.
  fillTable(isl, OGroupGrid, {{"5", "10,11,12"}, {"", ""}, {"x", "7"}});
  // With nothing read, BadFormat alone selects the old layout.
  isl.TheIsland.BadFormat = GetParam() == Format::Old;
  EXPECT_EQ(writeWith(isl, isd::WriteObjectGroups),
            groupSection({{10, 11, 12}, {}, {7}}, GetParam()).str());
}

INSTANTIATE_TEST_SUITE_P(BothFormats, GroupFormats,
                         ::testing::Values(Format::Standard, Format::Old),
                         [](const auto& info) { return formatName(info.param); });

TEST(ObjectGroups, NonNumericHIDStopsTheWrite) {
  // A non-numeric element, an empty element between commas, a leading space and 2147483648, one
  // past the int32 maximum, each throw.
  for (const char* list : {"1,x", "1,,2", " 1", "2147483648"}) {
    isd::Island isl;
    fillTable(isl, OGroupGrid, {{"2", list}});
    EXPECT_THROW(writeWith(isl, isd::WriteObjectGroups), isd::ConversionError) << list;
  }
}

TEST(ObjectGroups, LengthIsLimitedToTheBytesOfTheSection) {
  // A length claiming a billion entries: only those before the section's end are read, and
  // the walk goes on after them.
  Bytes section("<ObjectGroups><i>");
  section.blobWithLength(0xFFFFFFFCu, Bytes().i32(5).i32(6)).s("</i></ObjectGroups>");
  isd::Island isl;
  load(isl, Format::Standard, section);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(OGroupGrid), 1);
  const std::string count(isl.grids.GetFromGrid(OGroupGrid, 0, 1));
  const std::string list(isl.grids.GetFromGrid(OGroupGrid, 1, 1));
  // Only the first two HIDs are fixed; whatever the reader takes from the rest of the section is
  // not checked.
  EXPECT_EQ(list.substr(0, 4), "5,6,");
  // Count and list agree, so the row is written back consistently.
  EXPECT_EQ(std::to_string(std::count(list.begin(), list.end(), ',') + 1), count);
}

TEST(ObjectLinks, EveryTruncationOfTheSectionsEnds) {
  const Bytes file = Bytes("<Head>")
                         .append(keyValueSection("SnapPartner", {{"1", "2"}, {"3", "4"}}))
                         .append(keyValueSection("ObjectNames", {{"5", "A"}, {"6", "B"}}))
                         .append(groupSection({{1, 2}, {}, {3}}, Format::Old));
  // Every prefix of the file, from empty to whole, is read and written again; each call only has
  // to return.
  for (size_t n = 0; n <= file.size(); ++n) {
    isd::Island isl;
    isdtest::setBytes(isl, Bytes(std::string_view(file.str()).substr(0, n)));
    isl.ClearStringGrids();
    isd::GetSnapPartner(isl);
    isd::GetObjectNames(isl);
    isd::GetObjectGroups(isl);
    isl.out.reset();
    isd::WriteSnapPartner(isl);
    isd::WriteObjectNames(isl);
    isd::WriteObjectGroups(isl);
  }
}

}  // namespace
