/*
 * Tests the coast building lines section, reading it with GetCoastBuildingLines and writing it
 * with WriteCoastLines. The helpers line and section build the section's bytes the way the writer
 * lays them out. Each test reads those bytes into CoastBuildGrid and then checks the table rows,
 * the status row 6 and the cursor IBufPtr. Where a test writes the table back, it compares the
 * result with the input, byte for byte. The CoastFormats tests run once for the standard header
 * and once for the old one, and collect what the island reports through a listener.
 */
#include <gtest/gtest.h>

#include "island/numbers.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

using Points = std::vector<std::pair<int64_t, int64_t>>;
using Dirs = std::vector<std::string>;

// A point {1, 2} therefore shows 1/4096 = .000244140625 in its tile column, which is
// ".0002441406250000".
constexpr int64_t T = 4096;  // one tile in file units

// A coast line item as the writer lays it out.
Bytes line(const Points& points, const Dirs& dirs, bool old = false) {
  // `old` reaches pointItem only, so the two formats differ in how the points are laid out and not
  // in how the directions are.
  Bytes b("<i><Points>");
  for (auto [x, y] : points) b.append(pointItem(x, y, old));
  b.s("</Points>").crlf().s("<Directions>");
  for (const auto& d : dirs) b.s("<i>" + d + "</i>").crlf();
  return b.s("</Directions>").crlf().s("</i>").crlf();
}

Bytes section(std::initializer_list<Bytes> lines) {
  Bytes b("<CoastBuildingLines>");
  for (const Bytes& l : lines) b.append(l);
  return b.s("</CoastBuildingLines>").crlf();
}

// The reader gives this status row whether the section was found or not.
const std::string kStatus =
    "100%|100%|80%|80%|param: <Directions> no correlation visible with actual data";

class CoastFormats : public ::testing::TestWithParam<bool> {
 protected:
  // TearDown removes the listener because log is declared after isl, so it is destroyed first and
  // isl would otherwise keep a pointer to it.
  void SetUp() override { isl.setListener(&log); }
  void TearDown() override { isl.setListener(nullptr); }
  isd::Island isl;
  isdtest::LogCollector log;
};

// Lines of 3, 4 and 1 points: directions in the rows after a line's first, their value in
// units of 368640 and the segment angles; written back byte for byte.
TEST_P(CoastFormats, ReadsLinesAndWritesThemBackUnchanged) {
  const bool old = GetParam();
  Bytes sectionBytes = section(
      {line({{0, 0}, {0, T}, {-T, T}}, {"368640", "-184320"}, old),
       line({{2 * T, 2 * T}, {2 * T, T}, {3 * T, T}, {2 * T, 0}}, {"0", "1474560", "7"}, old),
       line({{1, 2}}, {}, old)});
  Bytes file = old ? isdtest::oldHeader() : isdtest::standardHeader();
  file.append(sectionBytes);
  isdtest::loadBytes(isl, file);
  // BadFormat is set exactly when the old header was loaded.
  ASSERT_EQ(isl.TheIsland.BadFormat, old);
  const std::string one = "1.0000000000000000", two = "2.0000000000000000",
                    zero = ".0000000000000000";
  // A direction is shown in units of 368640: 1474560 gives 4.000 and 7 gives .000. Each segment's
  // angle goes in the row of its end point. For example, (3T,T) to (2T,0) has dx = dy = -T, which
  // gives 225.0.
  const Rows expected = {
      {"1", "0", "0", zero, zero, "", "", ""},
      {"", "0", "4096", zero, one, "368640", "1.000", "90"},
      {"", "-4096", "4096", "-1.0000000000000000", one, "-184320", "-.500", "180.0"},
      {"2", "8192", "8192", two, two, "", "", ""},
      {"", "8192", "4096", two, one, "0", ".000", "270"},
      {"", "12288", "4096", "3.0000000000000000", one, "1474560", "4.000", ".0"},
      {"", "8192", "0", two, zero, "7", ".000", "225.0"},
      {"3", "1", "2", ".0002441406250000", ".0004882812500000", "", "", ""},
  };
  EXPECT_EQ(tableRows(isl, isd::CoastBuildGrid, 8), expected);
  EXPECT_EQ(statusRow(isl, 6), kStatus);

  // The log is cleared so that only what the writer reports is compared: the number of each line
  // it writes.
  log.lines.clear();
  EXPECT_EQ(writeWith(isl, isd::WriteCoastLines), sectionBytes.str());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"1", "2", "3"}));
}

INSTANTIATE_TEST_SUITE_P(BothFormats, CoastFormats, ::testing::Bool());

// The angle of each quadrant comes from dy/dx: (3T,4T) gives 53.1, and mirroring it in y gives 360
// - 53.1 = 306.9. When dx is 0, the angle is "90" only for dy > 0. Any other dy, including 0,
// gives "270", and neither of these has a decimal.
TEST(CoastReader, AnglesOfTheQuadrants) {
  struct Case {
    int64_t dx, dy;
    char separator;
    const char* angle;
  } cases[] = {
      {3 * T, 4 * T, '.', "53.1"},   {3 * T, -4 * T, '.', "306.9"},
      {-3 * T, 4 * T, '.', "126.9"}, {-3 * T, -4 * T, '.', "233.1"},
      {-T, 0, '.', "180.0"},         {T, 0, '.', ".0"},
      {T, T, '.', "45.0"},           {0, 0, '.', "270"},
      {0, -1, '.', "270"},           {0, 1, '.', "90"},
      {3 * T, 4 * T, ',', "53,1"},   {-T, 0, ',', "180,0"},
  };
  for (const Case& c : cases) {
    isd::Island isl;
    isl.setDecimalSeparator(c.separator);
    readWith(isl, section({line({{5 * T, 5 * T}, {5 * T + c.dx, 5 * T + c.dy}}, {"1"})}),
             isd::GetCoastBuildingLines);
    EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 7, 2), c.angle) << c.dx << " " << c.dy;
  }
}

TEST(CoastReader, DirectionFractionsUseTheDecimalSeparator) {
  isd::Island isl;
  isl.setDecimalSeparator(',');
  // "552960,0" is kept as typed in column 5. With ',' as the separator it reads as 552960 / 368640
  // = 1,500.
  readWith(isl, section({line({{0, 0}, {T, 0}, {2 * T, 0}}, {"-184320", "552960,0"})}),
           isd::GetCoastBuildingLines);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 6, 2), "-,500");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 5, 3), "552960,0");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 6, 3), "1,500");
}

TEST(CoastReader, MissingSectionIsEmptyAndReported) {
  isd::Island isl;
  readWith(isl, isdtest::standardHeader(), isd::GetCoastBuildingLines);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::CoastBuildGrid), 0);
  // When the section is missing, the cursor is left negative.
  EXPECT_LT(isl.in.IBufPtr, 0);
  EXPECT_EQ(statusRow(isl, 6), kStatus);
}

TEST(CoastReader, LeavesTheCursorAtTheClosingTag) {
  isd::Island isl;
  Bytes file = isdtest::standardHeader();
  Bytes s = section({line({{1, 2}, {3, 4}}, {"9"})});
  // 23 is the length of "</CoastBuildingLines>" (21 bytes) plus CRLF, so this position is the
  // start of the closing tag.
  const auto closing = static_cast<int32_t>(file.size() + s.size() - 23);
  file.append(s);
  readWith(isl, file, isd::GetCoastBuildingLines);
  EXPECT_EQ(isl.in.IBufPtr, closing);
}

// The directions of a line without points land in the rows after the previous line's first.
TEST(CoastReader, LineWithoutPointsPutsItsDirectionsIntoThePreviousLine) {
  isd::Island isl;
  readWith(
      isl,
      section({line({{0, 0}, {T, 0}, {2 * T, 0}}, {"10", "20"}), line({}, {"30", "40", "50"})}),
      isd::GetCoastBuildingLines);
  // The second line's 30 and 40 overwrite the first line's 10 and 20. Its 50 lands on its own
  // numbered row, which has empty coordinates.
  EXPECT_EQ(tableRows(isl, isd::CoastBuildGrid, 6),
            (Rows{{"1", "0", "0", ".0000000000000000", ".0000000000000000", ""},
                  {"", "4096", "0", "1.0000000000000000", ".0000000000000000", "30"},
                  {"", "8192", "0", "2.0000000000000000", ".0000000000000000", "40"},
                  {"2", "", "", "", "", "50"}}));
  // The row of the line without points has no coordinates, so no angle.
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 6, 4), ".000");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 7, 4), "");
}

// A line with as many directions as points: the last one belongs to no segment and is dropped.
TEST(CoastReader, ExtraDirectionIsDropped) {
  isd::Island isl;
  Bytes s = section({line({{0, 0}, {T, 0}}, {"11", "12"}), line({{5, 6}, {7, 8}}, {"13"})});
  readWith(isl, s, isd::GetCoastBuildingLines);
  // Each line keeps two rows. The first line's "12" has no segment, so it leaves no cell behind
  // and is missing from what is written.
  EXPECT_EQ(tableRows(isl, isd::CoastBuildGrid, 8).size(), 4u);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 5, 2), "11");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 5, 3), "");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 6, 3), "");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::CoastBuildGrid, 5, 4), "13");
  Bytes expected = section({line({{0, 0}, {T, 0}}, {"11"}), line({{5, 6}, {7, 8}}, {"13"})});
  EXPECT_EQ(writeWith(isl, isd::WriteCoastLines), expected.str());
}

// A direction that is not a number in the system's format stops the load at that direction.
TEST(CoastReader, DirectionThatIsNotANumberStopsTheLoad) {
  struct Case {
    const char* text;
    char separator;
  } cases[] = {{"abc", '.'}, {"1.5", ','}, {"1,5", '.'}};
  for (const Case& c : cases) {
    isd::Island isl;
    isl.setDecimalSeparator(c.separator);
    Bytes s = section({line({{0, 0}, {T, 0}, {2 * T, 0}}, {"1", c.text})});
    try {
      readWith(isl, s, isd::GetCoastBuildingLines);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const isd::ConversionError& e) {
      // Row 3, column 5 is the cell of the second direction, the one that fails to convert.
      EXPECT_NE(std::string(e.what()).find("CoastBuilding (CoastBuildGrid), row 3, column 5"),
                std::string::npos)
          << e.what();
    }
    // The exception ends the read before the status row is written.
    EXPECT_EQ(isl.zustand.cell(5, 6), "");  // the status row is not reached
  }
}

// Without "<Directions>" the section ends after the line's points; the reader never starts
// over at the top of the file.
TEST(CoastReader, MissingDirectionsEndTheSection) {
  isd::Island isl;
  Bytes s("<CoastBuildingLines><i><Points>");
  s.append(pointItem(1, 2, false)).append(pointItem(3, 4, false)).s("</Points></i>");
  s.s("<i><Points>").append(pointItem(5, 6, false)).s("</Points></i></CoastBuildingLines>");
  readWith(isl, s, isd::GetCoastBuildingLines);
  // The reader stops after the first line's points, so the second line's point never reaches the
  // table.
  EXPECT_EQ(tableRows(isl, isd::CoastBuildGrid, 3), (Rows{{"1", "1", "2"}, {"", "3", "4"}}));
  EXPECT_EQ(statusRow(isl, 6), kStatus);
}

TEST(CoastWriter, EmptyTable) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteCoastLines), "<CoastBuildingLines></CoastBuildingLines>\r\n");
}

// Rows before the first numbered row are skipped; direction texts are copied verbatim.
TEST(CoastWriter, SkipsLeadingRowsAndCopiesDirections) {
  isd::Island isl;
  // The first row has no number in column 0, so it is skipped. Columns 3 and 4 and the numbered
  // row's own direction are not written. Directions come from the rows that follow a line's first
  // row. The last row shows that a position beyond 32 bits is written as it stands.
  fillTable(isl, isd::CoastBuildGrid,
            {{"", "9", "9", "", "", "99"},
             {"1", "1", "2", "x", "y", "ignored"},
             {"", "3", "4", "", "", "3.0"},
             {"", "5", "6", "", "", ""},
             {"7", "-7", "4294967296"}});
  // BadFormat makes the writer use the old point layout, which is why the expected lines are built
  // with old = true.
  isl.TheIsland.BadFormat = true;
  Bytes expected = section(
      {line({{1, 2}, {3, 4}, {5, 6}}, {"3.0", ""}, true), line({{-7, 4294967296}}, {}, true)});
  EXPECT_EQ(writeWith(isl, isd::WriteCoastLines), expected.str());
}

TEST(CoastWriter, PositionThatIsNotAnIntegerStopsTheWrite) {
  isd::Island isl;
  fillTable(isl, isd::CoastBuildGrid, {{"1", "1", "2"}, {"", "x", "4"}});
  try {
    writeWith(isl, isd::WriteCoastLines);
    ADD_FAILURE() << "no error";
  } catch (const isd::ConversionError& e) {
    // Row 2, column 1 is the "x" that stands as the second point's x position.
    EXPECT_NE(std::string(e.what()).find("CoastBuilding (CoastBuildGrid), row 2, column 1"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
