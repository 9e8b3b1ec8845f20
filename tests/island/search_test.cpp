// Find over the section tables: what each kind of query finds, in which order, and the edges
// (blank queries, whole numbers against parts of numbers, Latin-1 cells, the limit).
#include "island/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "island/columns.h"
#include "island/island.h"
#include "support/island_bytes.h"

namespace {

using isd::FindHit;
using isd::FindMatch;

// One row of table `grid`: the cells from column 0 on.
void addRow(isd::Island& isl, int grid, const std::vector<std::string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c)
    isl.grids.AddStringToGrid(grid, static_cast<int>(c), cells[c], c == 0);
}

// A hit as "table:row:column:match:text", for comparing lists.
std::string str(const FindHit& h) {
  return std::to_string(h.table) + ":" + std::to_string(h.row) + ":" + std::to_string(h.column) +
         ":" + isd::findMatchName(h.match) + ":" + h.text;
}

std::vector<std::string> find(const isd::Island& isl, std::string_view query, size_t limit = 100) {
  std::vector<std::string> out;
  for (const FindHit& h : isd::findInTables(isl.grids, query, limit).hits) out.push_back(str(h));
  return out;
}

// Tables with their header rows only.
class Search : public ::testing::Test {
 protected:
  void SetUp() override { isl.ClearStringGrids(); }
  isd::Island isl;
};

class DemoIslandSearch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(isdtest::loadDemoIsland(isl)); }
  isd::Island isl;
};

TEST_F(DemoIslandSearch, EachKindOfQueryFindsItsRowFirst) {
  struct Case {
    const char* query;
    int table;
    int column;
    FindMatch match;
    const char* text;
  };
  const Case cases[] = {
      {"4003", isd::SimpleGrid, isd::ObjectCol::ID, FindMatch::HID, "4003"},
      {"1000030", isd::SimpleGrid, isd::ObjectCol::GUID, FindMatch::GUID, "1000030"},
      // A GUID name cell holds the GUID list's line.
      {"hafenMOLE", isd::SimpleGrid, isd::ObjectCol::GUIDName, FindMatch::GUIDName,
       "1000030=Hafenmole"},
      // The name of HID 5004 finds the tree that carries it, before the name's own row.
      {"alte eiche", isd::NatureGrid, isd::NatureCol::ID, FindMatch::Name, "Alte Eiche"},
      {"  Kontor am ", isd::ConstructGrid, isd::ConstructCol::TypeName, FindMatch::Name,
       "Kontor am Hafen"},
      // The construction type's GUID number is hidden: its name column is named.
      {"1000003", isd::ConstructGrid, isd::ConstructCol::GUIDName, FindMatch::GUID,
       "1000003=Kontor"},
      {"Siedlung", isd::ConstructGrid, isd::ConstructRecordCol::Name, FindMatch::Name,
       "Siedlung am Markt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const isd::FindResult r = isd::findInTables(isl.grids, c.query);
    ASSERT_FALSE(r.hits.empty());
    const FindHit& first = r.hits.front();
    EXPECT_EQ(first.table, c.table);
    EXPECT_EQ(first.column, c.column);
    EXPECT_EQ(first.match, c.match);
    EXPECT_EQ(first.text, c.text);
    EXPECT_GE(first.row, 1);
    EXPECT_FALSE(r.truncated);
  }
}

TEST_F(DemoIslandSearch, AnHIDFindsItsObjectThenTheCellsThatNameIt) {
  const std::vector<std::string> hits = find(isl, "4003");
  ASSERT_GE(hits.size(), 2u);
  // The object first, then the construction type that snaps to it; never the HID list.
  EXPECT_EQ(hits[0].substr(0, 3), "12:");
  bool snap = false;
  for (const std::string& h : hits) {
    EXPECT_NE(h.substr(0, 3), "21:") << h;
    if (h.starts_with("10:") && h.find(":8:Cell:4003") != std::string::npos) snap = true;
  }
  EXPECT_TRUE(snap);
}

TEST_F(Search, WholeNumbersMatchWholeCellsPartsMatchAsText) {
  addRow(isl, isd::NatureGrid, {"4003", "2000001", "Eiche"});
  addRow(isl, isd::NatureGrid, {"14003", "2000001", "Eiche"});
  addRow(isl, isd::AIPointGrid, {"4003", "10", "20"});
  addRow(isl, isd::FogGrid, {"Nebel", "4003", "1", "2", "3"});
  EXPECT_EQ(find(isl, "4003"), (std::vector<std::string>{"14:1:0:HID:4003", "9:1:0:ID:4003",
                                                         "6:1:1:Cell:4003", "14:2:0:Cell:14003"}));
  // A part of a number is no HID.
  EXPECT_EQ(find(isl, "400"), (std::vector<std::string>{"6:1:1:Cell:4003", "9:1:0:Cell:4003",
                                                        "14:1:0:Cell:4003", "14:2:0:Cell:14003"}));
  // Negative numbers compare whole as well.
  addRow(isl, isd::AIPointGrid, {"-3", "0", "0"});
  EXPECT_EQ(find(isl, "-3"), (std::vector<std::string>{"9:2:0:ID:-3"}));
}

TEST_F(Search, BlankQueriesFindNothingAndEachRowGivesOneHit) {
  addRow(isl, isd::NamesGrid, {"77", "Haus 77"});
  for (const char* blank : {"", " ", " \t\r\n"}) EXPECT_TRUE(find(isl, blank).empty()) << blank;
  // The HID and the name both hold "77": the row is found once, by its HID.
  EXPECT_EQ(find(isl, "77"), (std::vector<std::string>{"18:1:0:HID:77"}));
  EXPECT_EQ(find(isl, "haus"), (std::vector<std::string>{"18:1:1:Name:Haus 77"}));
}

TEST_F(Search, TheHIDListAndHiddenColumnsOtherThanTheGUIDAreNotSearched) {
  isl.grids.InsertHID(99, "SimpleGrid", "Lagerhaus");
  addRow(isl, isd::ConstructGrid, {"", "0", "0", "0", "Haus", "0", "Wohnhaus", "0", "", "Name"});
  isl.grids.setCell(isd::ConstructGrid, isd::ConstructPlayerIDCol, 1, "Lagerhaus");
  isl.grids.setCell(isd::ConstructGrid, isd::ConstructGUIDCol, 1, "1000005");
  EXPECT_TRUE(find(isl, "99").empty());
  EXPECT_TRUE(find(isl, "Lagerhaus").empty());
  EXPECT_EQ(find(isl, "1000005"), (std::vector<std::string>{"10:1:6:GUID:Wohnhaus"}));
}

TEST_F(Search, LettersOfAnyCaseAndLatin1Cells) {
  addRow(isl, isd::NamesGrid, {"1", "GR\xDCNE Wiese"});      // Latin-1, as an island may hold it
  addRow(isl, isd::NamesGrid, {"2", "Gr\xC3\xBCne Insel"});  // UTF-8
  // ASCII letters of either case; letters beyond ASCII as typed.
  EXPECT_EQ(find(isl, "gr\xC3\x9C"), (std::vector<std::string>{"18:1:1:Name:GR\xDCNE Wiese"}));
  EXPECT_EQ(find(isl, "gR\xC3\xBC"), (std::vector<std::string>{"18:2:1:Name:Gr\xC3\xBCne Insel"}));
  EXPECT_EQ(find(isl, "NE ").size(), 2u);
  // A query beyond Latin-1 is only looked for in UTF-8.
  EXPECT_TRUE(find(isl, "\xE2\x82\xAC").empty());
}

TEST_F(Search, TheLimitKeepsTheStrongestHits) {
  for (int i = 0; i < 10; ++i)
    addRow(isl, isd::FogGrid, {"Nebel", "5", std::to_string(i), "5", "5"});
  addRow(isl, isd::NatureGrid, {"5", "1", "Baum"});
  const isd::FindResult r = isd::findInTables(isl.grids, "5", 3);
  ASSERT_EQ(r.hits.size(), 3u);
  EXPECT_TRUE(r.truncated);
  EXPECT_EQ(str(r.hits[0]), "14:1:0:HID:5");
  EXPECT_EQ(str(r.hits[1]), "6:1:1:Cell:5");
  EXPECT_FALSE(isd::findInTables(isl.grids, "Baum", 3).truncated);
  EXPECT_TRUE(isd::findInTables(isl.grids, "5", 0).hits.empty());
}

TEST_F(Search, ALongCellIsShownCut) {
  addRow(isl, isd::OGroupGrid, {"1", std::string(500, 'x') + "end"});
  const isd::FindResult r = isd::findInTables(isl.grids, "xend");
  ASSERT_EQ(r.hits.size(), 1u);
  EXPECT_EQ(r.hits[0].text.size(), isd::kFindTextLength);
}

}  // namespace
