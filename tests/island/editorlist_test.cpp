/*
 * Tests the editor list that is built in the temporary grid (TempGrid) for one structure and the
 * lookup of a table row's map position. PrepareEditorInfo reads the structure's block from the
 * editor help, sets the list's columns and titles and returns the block's description lines.
 * FillEditorInfo then copies the rows of the structure's source grid through a column map and
 * returns how many rows it copied, so it must run after PrepareEditorInfo. The fixture installs a
 * made-up help list and empty grids, and reads the list back through a small view. locateTableRow
 * and locateEditorRow turn a row into a map point, give nothing for rows without one, and throw
 * ConversionError on cells that are no number.
 */
#include <gtest/gtest.h>

#include "island/editorlist.h"
#include "island/island.h"
#include "island/numbers.h"

namespace {

// An editor help with blocks for the structures 12 (streets), 13 (simple objects) and 4
// (coast lines, with a type string shorter than its columns), and a block 9 without "<vars>".
std::vector<std::string> help() {
  // The header line comes first, so the first block marker follows it.
  std::vector<std::string> h = {"Editor help"};
  // Each block gets its marker, its description lines, "<vars>", its type string, one title per
  // type character and the closing markers. For example, k = 12 with "011200" gives the titles
  // "title 0" to "title 5".
  auto block = [&](int k, std::vector<std::string> description, std::string types) {
    h.push_back("<" + std::to_string(k) + "> block");
    h.insert(h.end(), description.begin(), description.end());
    h.push_back("<vars>");
    h.push_back(types);
    for (size_t c = 0; c < types.size(); ++c) h.push_back("title " + std::to_string(c));
    h.insert(h.end(), {"<strings>", "<hints>", "<defaults>", "</" + std::to_string(k) + ">"});
  };
  // Three type characters, while the coast rows written in the tests hold eight cells.
  block(4, {"coast"}, "011");
  block(12, {"streets one", "streets two"}, "011200");
  // Forty type characters, more than the list's column limit that a test below checks.
  block(13, {"simple"}, std::string(40, '2'));
  h.insert(h.end(), {"<9> rivers", "no marker follows"});
  return h;
}

struct EditorListTest : ::testing::Test {
  isd::Island isl;
  void SetUp() override {
    isl.refs.HelpList = help();
    isl.refs.HasHelpList = true;
    // The help is in place before the grids are cleared, and every test adds its source rows
    // afterwards.
    isl.ClearStringGrids();
  }
  // The new-row flag is set for column 0 only, so each call adds one row of eight cells named
  // "s<nr>c<c>", as the row counts in the tests confirm.
  void addStreet(int nr) {
    for (int c = 0; c < 8; ++c)
      isl.grids.AddStringToGrid(isd::StreetGrid, c,
                                "s" + std::to_string(nr) + "c" + std::to_string(c), c == 0);
  }
  // The editor list as the windows read it.
  struct List {
    // Holds a reference to the island's grids, so each read sees the list as it stands at that
    // moment.
    const isd::SectionTables& g;
    std::string_view cell(int c, int r) const { return g.cells(isd::TempGrid).cell(c, r); }
    int columnCount() const { return g.columnCount(isd::TempGrid); }
    // Row 0 holds the titles and GetNumLinesInGrid counts only the data rows below it, hence the +
    // 1.
    int rowCount() const { return g.GetNumLinesInGrid(isd::TempGrid) + 1; }
  };
  List list() const { return {isl.grids}; }
  // Keeps the order the list needs: columns and titles first, then the rows.
  void choose(int k) {
    isd::PrepareEditorInfo(isl, k);
    isd::FillEditorInfo(isl, k);
  }
};

TEST_F(EditorListTest, StreetsReorderTheirColumns) {
  for (int n = 1; n <= 4; ++n) addStreet(n);
  EXPECT_EQ(isd::PrepareEditorInfo(isl, 12),
            (std::vector<std::string>{"streets one", "streets two"}));
  // Six columns come from the six type characters, although each street row holds eight cells.
  EXPECT_EQ(list().columnCount(), 6);
  EXPECT_EQ(list().cell(5, 0), "title 5");
  EXPECT_EQ(isd::FillEditorInfo(isl, 12), 4);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::TempGrid), 4);
  for (int r = 1; r <= 4; ++r) {
    const std::string s = "s" + std::to_string(r) + "c";
    EXPECT_EQ(list().cell(0, r), s + "0");
    EXPECT_EQ(list().cell(2, r), s + "2");
    // List column 3 takes source column 7, and columns 4 and 5 take source columns 5 and 6. Row 2,
    // for example, shows "s2c7" in column 3.
    EXPECT_EQ(list().cell(3, r), s + "7");
    EXPECT_EQ(list().cell(4, r), s + "5");
    EXPECT_EQ(list().cell(5, r), s + "6");
  }
}

TEST_F(EditorListTest, ObjectsTakeTheirPositionIntoColumnsOneAndTwo) {
  for (int c = 0; c < 36; ++c)
    isl.grids.AddStringToGrid(isd::SimpleGrid, c, "v" + std::to_string(c), c == 0);
  choose(13);
  EXPECT_EQ(list().columnCount(), 32);  // at most 32 type characters are used
  // Each pair is (list column, source column). Source columns 5 and 6 move up to list columns 1
  // and 2, source 1 and 2 move down to list columns 4 and 5, and list column 30 takes source
  // column 35.
  const std::pair<int, int> expected[] = {{0, 0}, {1, 5}, {2, 6},  {3, 7},  {4, 1},
                                          {5, 2}, {6, 4}, {7, 12}, {8, 13}, {30, 35}};
  for (auto [to, from] : expected) EXPECT_EQ(list().cell(to, 1), "v" + std::to_string(from)) << to;
  // No source column maps to list column 31, so it stays empty.
  EXPECT_EQ(list().cell(31, 1), "");
}

TEST_F(EditorListTest, NatureMapping) {
  // Each entry pairs a list column with a source column; for example, list column 5 takes source
  // column 11.
  const auto map = isd::editorColumnMap(15);
  ASSERT_EQ(map.size(), 14u);
  EXPECT_EQ(map[4], std::make_pair(4, 1));
  EXPECT_EQ(map[5], std::make_pair(5, 11));
  EXPECT_EQ(map[6], std::make_pair(6, 3));
  EXPECT_EQ(map[7], std::make_pair(7, 4));
  EXPECT_EQ(map[13], std::make_pair(13, 17));
  // Structure 16 shares the map of 15, structure 14 that of 13, and structure 18 has no map at
  // all.
  EXPECT_EQ(isd::editorColumnMap(16), map);
  EXPECT_EQ(isd::editorColumnMap(14), isd::editorColumnMap(13));
  EXPECT_TRUE(isd::editorColumnMap(18).empty());
}

TEST_F(EditorListTest, AShortTypeStringDropsTheColumnsItLacks) {
  for (int c = 0; c < 8; ++c)
    isl.grids.AddStringToGrid(isd::CoastBuildGrid, c, "c" + std::to_string(c), c == 0);
  choose(4);
  EXPECT_EQ(list().columnCount(), 3);
  EXPECT_EQ(list().cell(2, 1), "c2");
  // Column 3 lies beyond the three columns that the type string allows, so it reads as empty.
  EXPECT_EQ(list().cell(3, 1), "");
}

TEST_F(EditorListTest, NoneAndThePathBlockersResetTheList) {
  addStreet(1);
  choose(12);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::TempGrid), 1);
  for (int k : {0, 18, 19, 20}) {
    // The street list is rebuilt before each k, so every reset starts from a filled list of one
    // row.
    choose(12);
    EXPECT_TRUE(isd::PrepareEditorInfo(isl, k).empty()) << k;
    EXPECT_EQ(isd::FillEditorInfo(isl, k), 0) << k;
    EXPECT_EQ(list().rowCount(), 1) << k;
    EXPECT_EQ(list().columnCount(), 1) << k;
    EXPECT_EQ(list().cell(0, 0), "") << k;
  }
}

TEST_F(EditorListTest, MissingBlocksOrMarkersShowNothing) {
  for (int c = 0; c < 7; ++c) isl.grids.AddStringToGrid(isd::RiverGrid, c, "r", c == 0);
  choose(9);  // "<9>" without "<vars>"
  EXPECT_EQ(list().columnCount(), 1);
  // Without "<vars>" there are no titles, but FillEditorInfo still copies the rows into column 0.
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::TempGrid), 1);  // rows copied into column 0 only
  EXPECT_EQ(list().cell(0, 1), "r");
  EXPECT_TRUE(isd::PrepareEditorInfo(isl, 9).empty());
  EXPECT_TRUE(isd::PrepareEditorInfo(isl, 2).empty());  // no block at all
}

TEST_F(EditorListTest, AnEmptySourceTableLeavesTheHeaderOnly) {
  choose(12);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::TempGrid), 0);
  // The titles are set even when the source grid has no rows.
  EXPECT_EQ(list().columnCount(), 6);
}

TEST_F(EditorListTest, RepositoryHelpGivesEveryStructureItsColumns) {
  isl.refs.load({ISD_TEST_DATA_DIR});
  // Lower bounds per structure; index 0 is unused because k runs from 1 to 17.
  const int minimum[18] = {0, 3, 3, 5, 4, 4, 5, 5, 14, 7, 3, 10, 6, 31, 31, 14, 14, 7};
  for (int k = 1; k <= 17; ++k) {
    isd::PrepareEditorInfo(isl, k);
    EXPECT_GE(list().columnCount(), minimum[k]) << k;
  }
}

struct LocateTest : EditorListTest {
  void row(int grid, std::vector<std::string> cells) {
    for (size_t c = 0; c < cells.size(); ++c)
      isl.grids.AddStringToGrid(grid, static_cast<int>(c), cells[c], c == 0);
  }
};

TEST_F(LocateTest, FormatsPerTable) {
  row(isd::BuildBlockGrid, {"0", "8192", "-4096"});
  row(isd::AIPointGrid, {"3", "5", "7"});
  row(isd::SurfLinesGrid, {"Surf", "1.5000000000000000", ".0006103515625"});
  row(isd::SurfLinesGrid, {"", ".0008544921875", "2.0000000000000000"});  // 3.5 / 4096
  row(isd::RiverGrid, {"BuildBlock", "12345", "678"});
  row(isd::RiverGrid, {"PathBlock", "-5", "6"});
  row(isd::RiverGrid, {"River", "1.0000000000000000", ".5000000000000000"});
  std::vector<std::string> object(36);
  object[5] = "40960";
  object[6] = "81920";
  row(isd::SimpleGrid, object);
  using P = isd::MapPoint;
  EXPECT_EQ(isd::locateTableRow(isl, isd::BuildBlockGrid, 1), (P{8192, -4096}));
  // AI point cells are tile counts and are multiplied by 4096: 5 gives 20480.
  EXPECT_EQ(isd::locateTableRow(isl, isd::AIPointGrid, 1), (P{5 * 4096, 7 * 4096}));
  EXPECT_EQ(isd::locateTableRow(isl, isd::SurfLinesGrid, 1), (P{6144, 2}));  // 2.5 to even
  EXPECT_EQ(isd::locateTableRow(isl, isd::SurfLinesGrid, 2), (P{4, 8192}));  // 3.5 to even
  EXPECT_EQ(isd::locateTableRow(isl, isd::RiverGrid, 1), (P{12345, 678}));
  EXPECT_EQ(isd::locateTableRow(isl, isd::RiverGrid, 2), (P{-5, 6}));
  // In river rows the kind in column 0 decides the reading: BuildBlock and PathBlock rows are read
  // as they stand, while River rows hold fractions scaled by 4096, so 1.0 gives 4096 and .5 gives
  // 2048.
  EXPECT_EQ(isd::locateTableRow(isl, isd::RiverGrid, 3), (P{4096, 2048}));
  // Object rows take their position from columns 5 and 6.
  EXPECT_EQ(isd::locateTableRow(isl, isd::SimpleGrid, 1), (P{40960, 81920}));
}

TEST_F(LocateTest, NothingToShow) {
  row(isd::BuildBlockGrid, {"0", "", "5"});
  row(isd::FogGrid, {"Fog", "1", "2", "3", "4"});
  EXPECT_FALSE(isd::locateTableRow(isl, isd::BuildBlockGrid, 0));  // header
  EXPECT_FALSE(isd::locateTableRow(isl, isd::BuildBlockGrid, 1));  // empty cell
  EXPECT_FALSE(isd::locateTableRow(isl, isd::BuildBlockGrid, 2));  // beyond the data
  EXPECT_FALSE(isd::locateTableRow(isl, isd::FogGrid, 1));         // no locating
  // No table from SnapGrid to HIDGrid gives a point.
  for (int grid = isd::SnapGrid; grid <= isd::HIDGrid; ++grid)
    EXPECT_FALSE(isd::locateTableRow(isl, grid, 1)) << grid;
}

TEST_F(LocateTest, ACellThatIsNoNumberIsAConversionError) {
  row(isd::BuildBlockGrid, {"0", "12.5", "5"});
  row(isd::AIPointGrid, {"0", "1", "x"});
  row(isd::SurfLinesGrid, {"S", "1,5", "2"});
  // Each of these cells fails in its own way: a fraction where a whole number is due, a letter, a
  // comma fraction, and a value that needs more than 32 bits.
  row(isd::ConstructGrid, {"N", "4294967296", "1"});  // beyond 32 bits
  for (int grid : {isd::BuildBlockGrid, isd::AIPointGrid, isd::SurfLinesGrid, isd::ConstructGrid})
    EXPECT_THROW(isd::locateTableRow(isl, grid, 1), isd::ConversionError) << grid;
}

TEST_F(LocateTest, EditorListTilesRawAndFractions) {
  isl.refs.load({ISD_TEST_DATA_DIR});
  choose(1);
  // The list shows the rows of the build blockers, columns 1 and 2 as they are.
  auto& t = isl.grids.table(isd::BuildBlockGrid);
  const char* rows[][2] = {{"5", "7"}, {"5000", "7"}, {"999", "-3"}, {"1,5", "2"}, {"", "1"}};
  t.setRowCount(1 + 5);
  for (int r = 0; r < 5; ++r) {
    t.setCell(1, r + 1, rows[r][0]);
    t.setCell(2, r + 1, rows[r][1]);
  }
  // With ',' as the separator, "1,5" reads as a fraction: 1.5 × 4096 = 6144, and 2 becomes 8192.
  isl.setDecimalSeparator(',');
  using P = isd::MapPoint;
  // Rows 1 and 3 are scaled by 4096, while row 2 with 5000 is taken as it stands with both of its
  // values.
  EXPECT_EQ(isd::locateEditorRow(isl, 1), (P{20480, 28672}));
  EXPECT_EQ(isd::locateEditorRow(isl, 2), (P{5000, 7}));
  EXPECT_EQ(isd::locateEditorRow(isl, 3), (P{999 * 4096, -3 * 4096}));
  EXPECT_EQ(isd::locateEditorRow(isl, 4), (P{6144, 8192}));
  // Row 5 has an empty x cell, row 0 is the header and row 6 lies beyond the five rows.
  EXPECT_FALSE(isd::locateEditorRow(isl, 5));
  EXPECT_FALSE(isd::locateEditorRow(isl, 0));
  EXPECT_FALSE(isd::locateEditorRow(isl, 6));
  isl.setDecimalSeparator('.');
  EXPECT_THROW(isd::locateEditorRow(isl, 4), isd::ConversionError);  // "1,5" is no integer
}

}  // namespace
