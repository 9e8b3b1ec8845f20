/*
 * Tests the zoom-area helpers, which turn an editor list of positions into a zoom-area text file.
 * Each test builds a SectionTables through editorList, then checks how single positions are read,
 * how zoomDataFrame bounds them against an area, and how zoomAreaFileText lays them out. The
 * remaining tests cover file-name suffixing, the check of a loaded file's header lines, structure
 * names and clamped truncation.
 */
#include "island/zoomarea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using isd::SectionTables;
using isd::TempGrid;
using isd::TileRect;

// An editor list with the given column titles and rows (row 0 = titles).
SectionTables editorList(const std::vector<std::string>& titles,
                         const std::vector<std::vector<std::string>>& rows, char sep = '.') {
  SectionTables g;
  g.decimalSeparator = sep;
  // All rows go into the TempGrid table, so tests pass that list to the functions under test.
  auto& t = g.table(TempGrid);
  t.setColumnCount(static_cast<int>(titles.size()));
  // One row more than the data, because row 0 holds the titles and data rows start at 1.
  t.setRowCount(1 + static_cast<int>(rows.size()));
  for (size_t c = 0; c < titles.size(); ++c) t.setCell(static_cast<int>(c), 0, titles[c]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      t.setCell(static_cast<int>(c), static_cast<int>(r + 1), rows[r][c]);
  return g;
}

TEST(EditorListPosition, ReadsTilesFileUnitsAndFractions) {
  struct Case {
    std::string x, y;
    char sep;
    bool ok;
    float ex, ey;
  };
  const std::vector<Case> cases = {
      {"4096", "4096", '.', true, 4096, 4096},                  // both at most 4096: tiles
      {"4097", "12", '.', true, 4097 / 4096.0f, 12 / 4096.0f},  // one above: file units
      {"12", "8192", '.', true, 12 / 4096.0f, 2},
      {"-5", "7", '.', true, -5, 7},
      {"12.5", "3", '.', true, 12.5f, 3},  // a separator in either: fractions
      {"12,5", "3,25", ',', true, 12.5f, 3.25f},
      {"", "17", '.', true, 0, 0},  // an empty cell: (0, 0)
      {"17", "", '.', true, 0, 0},
      {"abc", "3", '.', false, 0, 0},
      {"1.5", "x", '.', false, 0, 0},
      {"3000000000", "1", '.', false, 0, 0},  // beyond 32 bits
  };
  for (const Case& c : cases) {
    SectionTables g = editorList({"n", "x", "y"}, {{"", c.x, c.y}}, c.sep);
    // Row 1 is the first data row; the x and y cells sit in columns 1 and 2.
    auto p = isd::editorListPosition(g, 1);
    ASSERT_EQ(p.has_value(), c.ok) << c.x << " " << c.y;
    if (!p) continue;
    EXPECT_FLOAT_EQ(p->x, c.ex) << c.x;
    EXPECT_FLOAT_EQ(p->y, c.ey) << c.y;
  }
}

TEST(ZoomDataFrame, EachAxisIsBoundedOnOneSideOnly) {
  // Top is the larger y and bottom the smaller, so the area spans y from 20 up to 40.
  const TileRect area{10, 40, 30, 20};  // west, north, east, south
  SectionTables g = editorList({"n", "x", "y"}, {{"1", "12", "25"},
                                                 {"", "28", "38"},
                                                 {"", "100", "39"},  // far east: lowers nothing
                                                 {"", "5", "21"},    // west of the area
                                                 {"", "bad", "1"}});
  // Each side is the extreme of only the points not beyond it. Left is 12, the least x not west of
  // 10, so 5 is skipped. Top is 39, the greatest y not above 40, taken from the far-east row.
  // Right is 28, because 100 lies east of 30. Bottom is 21, from the row west of the area. The
  // "bad" row is ignored.
  TileRect f = isd::zoomDataFrame(g, area);
  EXPECT_EQ(f, (TileRect{12, 39, 28, 21}));
  // A row far east of the area still counts for Left when its x is not west of the area.
  SectionTables h = editorList({"n", "x", "y"}, {{"", "100", "25"}});
  // Right keeps its start value of -1 because no x lies at or below 30.
  EXPECT_EQ(isd::zoomDataFrame(h, area), (TileRect{100, 25, -1, 25}));
}

TEST(ZoomDataFrame, WithoutPointsInTheAreaIsTheEmptyFrame) {
  // x of 512 or more and negative y touch no side of the frame.
  SectionTables g = editorList({"n", "x", "y"}, {{"", "600", "-3"}, {"", "-7", "700"}});
  // The start values 512, -1, -1, 512 stay whenever no point changes a side.
  EXPECT_EQ(isd::zoomDataFrame(g, TileRect{10, 40, 30, 20}), (TileRect{512, -1, -1, 512}));
}

TEST(ZoomAreaFile, IsLaidOutLineByLineWithCrLf) {
  // Rivers: positions as fractions; one row inside the frame, one outside, one in file units.
  SectionTables g = editorList({"Type", "Pos x", "Pos y", "Width"},
                               {{"", "12.5000", "30.2500", "7"},
                                {"BuildBlock", "90.0", "30.0", ""},
                                {"PathBlock", "57344", "131072", "x"}});  // (14, 32) tiles
  const TileRect area{10, 40, 30, 20};
  const TileRect frame = isd::zoomDataFrame(g, area);
  // The third row in file units is 57344 / 4096 = 14 and 131072 / 4096 = 32, so it sets right and
  // top. The row at x 90 lies east of the area and moves no side.
  EXPECT_EQ(frame, (TileRect{12, 32, 14, 30}));
  const std::string expected =
      "<Structure>\r\n9\r\n<Parameters>\r\nType\r\nPos x\r\nPos y\r\nWidth\r\n"
      "<Zoomarea><left><top><right><bottom>\r\n10\r\n40\r\n30\r\n20\r\n"
      "<ActualSize><left><top><right><bottom>\r\n12\r\n32\r\n14\r\n30\r\n"
      "<DataPoint>\r\n\r\n12.5000\r\n30.2500\r\n7\r\n"
      "<DataPoint>\r\nPathBlock\r\n57344\r\n131072\r\nx\r\n";
  // Only rows inside the frame become DataPoint blocks, and their cells are copied as they stand,
  // so "12.5000" keeps its digits. The row at x 90 is left out.
  EXPECT_EQ(isd::zoomAreaFileText(g, 9, area, frame), expected);
}

TEST(ZoomAreaFile, NoPointInTheAreaWritesTheEmptyFrameAndNoBlock) {
  SectionTables g = editorList({"n", "x", "y"}, {{"1", "600", "-2"}});
  const TileRect area{0, 64, 64, 0};
  // The frame still shows its start values, and since no row lies in it, no DataPoint block
  // follows.
  const std::string text = isd::zoomAreaFileText(g, 10, area, isd::zoomDataFrame(g, area));
  EXPECT_EQ(text,
            "<Structure>\r\n10\r\n<Parameters>\r\nn\r\nx\r\ny\r\n"
            "<Zoomarea><left><top><right><bottom>\r\n0\r\n64\r\n64\r\n0\r\n"
            "<ActualSize><left><top><right><bottom>\r\n512\r\n-1\r\n-1\r\n512\r\n");
}

TEST(ZoomAreaFile, EmptyPositionCountsAsTheOriginAndAnEmptyListWritesNothing) {
  SectionTables g = editorList({"n", "x", "y"}, {{"7", "", ""}});
  const TileRect area{0, 10, 10, 0};
  const std::string text = isd::zoomAreaFileText(g, 1, area, isd::zoomDataFrame(g, area));
  EXPECT_NE(text.find("<DataPoint>\r\n7\r\n\r\n\r\n"), std::string::npos);
  SectionTables empty = editorList({"n", "x", "y"}, {});
  // With no data rows, not even the structure and frame lines are written.
  EXPECT_EQ(isd::zoomAreaFileText(empty, 1, area, TileRect{}), "");
}

TEST(ZoomAreaFile, FileNameGetsTxtUnlessItHoldsItAnywhere) {
  EXPECT_EQ(isd::zoomAreaFileName("area"), "area.txt");
  EXPECT_EQ(isd::zoomAreaFileName("area.txt"), "area.txt");
  EXPECT_EQ(isd::zoomAreaFileName("area.txt.old"), "area.txt.old");
  // The ".txt" test is case-sensitive, so an upper-case suffix still gets ".txt" appended.
  EXPECT_EQ(isd::zoomAreaFileName("AREA.TXT"), "AREA.TXT.txt");
}

TEST(GoodFile, AcceptsTheEditedStructureAndRejectsOthers) {
  struct Case {
    std::vector<std::string> lines;
    int edit;
    isd::ZoomFileCheck::Verdict verdict;
    std::string message;
  };
  const std::string notZoom = "Fehler: Daas ist keine Datei mit Zoomdaten";
  // The first line must be exactly "<Structure>", so a trailing space is enough to reject the
  // file. The second line must be a number: if it is missing or not numeric the file is
  // Unreadable, and if it differs from the edited structure the message names both structures.
  const std::vector<Case> cases = {
      {{"<Structure>", "9", "<Parameters>"}, 9, isd::ZoomFileCheck::Accepted, ""},
      {{"<Structure>", "7"},
       9,
       isd::ZoomFileCheck::OtherStructure,
       "Fehler: Datei enth\xC3\xA4lt Strukturen f\xC3\xBCr Fogbanks anstelle von Strukturen "
       "f\xC3\xBCr Rivers"},
      {{"<Structure>", "25"},
       3,
       isd::ZoomFileCheck::OtherStructure,
       "Fehler: Datei enth\xC3\xA4lt Strukturen f\xC3\xBCr 25 anstelle von Strukturen "
       "f\xC3\xBCr SurfLines"},
      {{"<Structure> ", "9"}, 9, isd::ZoomFileCheck::NotZoomData, notZoom},
      {{"Structure", "9"}, 9, isd::ZoomFileCheck::NotZoomData, notZoom},
      {{}, 9, isd::ZoomFileCheck::NotZoomData, notZoom},
      {{"<Structure>"}, 9, isd::ZoomFileCheck::Unreadable, ""},
      {{"<Structure>", "nine"}, 9, isd::ZoomFileCheck::Unreadable, ""},
  };
  for (const Case& c : cases) {
    auto check = isd::GoodFile(c.lines, c.edit);
    EXPECT_EQ(check.verdict, c.verdict) << (c.lines.empty() ? "" : c.lines[0]);
    EXPECT_EQ(check.accepted(), c.verdict == isd::ZoomFileCheck::Accepted);
    if (!c.message.empty()) {
      EXPECT_EQ(check.message, c.message);
    }
    if (c.verdict == isd::ZoomFileCheck::Unreadable) {
      EXPECT_FALSE(check.message.empty());
    }
  }
}

TEST(StructureNames, FollowTheStructureNumbers) {
  EXPECT_EQ(isd::structureName(0), "None");
  EXPECT_EQ(isd::structureName(7), "Fogbanks");
  EXPECT_EQ(isd::structureName(18), "PathBlockerA");
  EXPECT_EQ(isd::structureName(20), "HeightMap");
  // A number without a name is written as its digits, which the OtherStructure message for 25 also
  // shows.
  EXPECT_EQ(isd::structureName(-1), "-1");
}

TEST(TruncToInt, CutsTowardZeroAndHoldsTheRange) {
  EXPECT_EQ(isd::truncToInt(-0.5), 0);
  EXPECT_EQ(isd::truncToInt(-1.5), -1);
  EXPECT_EQ(isd::truncToInt(2.99), 2);
  // Values beyond the int range are clamped to its limits rather than wrapped.
  EXPECT_EQ(isd::truncToInt(1e20), 2147483647);
  EXPECT_EQ(isd::truncToInt(-1e20), -2147483648LL);
}

}  // namespace
