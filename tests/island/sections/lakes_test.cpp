/*
 * Exercises the lake section, one table row per point. lake() lays out a setting, a water height
 * and a point list through pointItem, which wraps blobs differently in the old format. The reader
 * fills LakeGrid with raw X and Y, scaled copies of both, and the setting and water level only on
 * each lake's first row. The writer must give back the section byte for byte. Further tests cover
 * sentinels, where the cursor ends, the name length limit, lakes without points or without a
 * closing point list, the decimal separator, and writing hand-filled rows.
 */
#include <gtest/gtest.h>

#include "island/numbers.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

using Points = std::vector<std::pair<int64_t, int64_t>>;

// A lake item as the writer lays it out.
Bytes lake(const std::string& setting, const std::string& level, const Points& points,
           bool old = false) {
  Bytes b("<i><m_Setting>" + setting + "</m_Setting>");
  b.crlf().s("<m_WaterHeight>" + level + "</m_WaterHeight>").crlf().s("<m_Points>");
  // The water height is inserted as given, so tests can feed the sentinel text the reader produced
  // and expect it written back unchanged.
  for (auto [x, y] : points) b.append(pointItem(x, y, old));
  return b.s("</m_Points>").crlf().s("</i>").crlf();
}

Bytes lakes(std::initializer_list<Bytes> items) {
  Bytes b("<Lakes>");
  for (const Bytes& i : items) b.append(i);
  return b.s("</Lakes>").crlf();
}

// Builds n points stepping X by +4096 and Y by -2048; for base 8192 the second point is (12288,
// 6144).
Points square(int64_t base, int n) {
  Points p;
  for (int k = 0; k < n; ++k) p.push_back({base + k * 4096, base - k * 2048});
  return p;
}

// Expected status row 7 for both a read section and a missing one.
const std::string kStatus = "100%|100%|90%|90%|param: <m_WaterHeight> (scale)";

// The parameter is true for the old format; each test gets a fresh Island.
class LakesFormats : public ::testing::TestWithParam<bool> {
 protected:
  isd::Island isl;
};

// Three lakes of 4, 3 and 5 points: 12 rows, rows 1, 5 and 8 carry setting and water level;
// written back as three complete items.
TEST_P(LakesFormats, ReadsLakesAndWritesThemBackUnchanged) {
  const bool old = GetParam();
  Bytes sectionBytes =
      lakes({lake("Lake_A", "12", square(0, 4), old), lake("Lake_B", "-3", square(8192, 3), old),
             lake("Lake_C", "0", square(-4096, 5), old)});
  Bytes file = old ? isdtest::oldHeader() : isdtest::standardHeader();
  file.append(sectionBytes);
  isdtest::loadBytes(isl, file);
  ASSERT_EQ(isl.TheIsland.BadFormat, old);
  const Rows rows = tableRows(isl, isd::LakeGrid, 6);
  ASSERT_EQ(rows.size(), 12u);
  for (size_t r = 0; r < rows.size(); ++r) {
    // Zero-based rows 0, 4 and 7 start lakes A (4 points), B (3) and C (5); only these carry
    // setting and level.
    const bool first = r == 0 || r == 4 || r == 7;
    EXPECT_EQ(rows[r][0].empty(), !first) << r;
    EXPECT_EQ(rows[r][5].empty(), !first) << r;
  }
  // Columns 3 and 4 are X and Y divided by 4096, printed with sixteen decimals and no leading
  // zero, so 0 gives ".0000000000000000".
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Lake_A", "0", "0", ".0000000000000000",
                                               ".0000000000000000", "12"}));
  // Row 5 is lake B's second point (12288, 6144): 12288 / 4096 = 3 and 6144 / 4096 = 1.5.
  EXPECT_EQ(rows[5], (std::vector<std::string>{"", "12288", "6144", "3.0000000000000000",
                                               "1.5000000000000000", ""}));
  EXPECT_EQ(rows[7][0], "Lake_C");
  EXPECT_EQ(rows[7][5], "0");
  EXPECT_EQ(rows[4][5], "-3");
  EXPECT_EQ(statusRow(isl, 7), kStatus);
  EXPECT_EQ(writeWith(isl, isd::WriteLakes), sectionBytes.str());
}

INSTANTIATE_TEST_SUITE_P(BothFormats, LakesFormats, ::testing::Bool());

TEST(LakesReader, MissingSectionIsEmptyAndReported) {
  isd::Island isl;
  readWith(isl, isdtest::standardHeader(), isd::GetLakes);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::LakeGrid), 0);
  EXPECT_LT(isl.in.IBufPtr, 0);
  EXPECT_EQ(statusRow(isl, 7), kStatus);
}

TEST(LakesReader, LeavesTheCursorAtTheClosingTag) {
  isd::Island isl;
  Bytes file = isdtest::standardHeader();
  Bytes s = lakes({lake("A", "1", {{1, 2}})});
  // 10 is "</Lakes>" (8 bytes) plus the line break (2), so the cursor stops at the closing tag.
  const auto closing = static_cast<int32_t>(file.size() + s.size() - 10);
  file.append(s);
  readWith(isl, file, isd::GetLakes);
  EXPECT_EQ(isl.in.IBufPtr, closing);
}

// The water level is copied as the reader's integer: -1 missing or not an integer, -2 empty;
// leading zeros are dropped.
TEST(LakesReader, WaterLevelSentinels) {
  struct Case {
    const char* element;
    const char* shown;
  } cases[] = {
      {"<m_WaterHeight>7</m_WaterHeight>", "7"},  {"<m_WaterHeight>007</m_WaterHeight>", "7"},
      {"<m_WaterHeight></m_WaterHeight>", "-2"},  {"<m_WaterHeight>1.5</m_WaterHeight>", "-1"},
      {"<m_WaterHeight>x</m_WaterHeight>", "-1"}, {"", "-1"}};
  for (const Case& c : cases) {
    isd::Island isl;
    Bytes s("<Lakes><i><m_Setting>L</m_Setting>");
    s.s(c.element).s("<m_Points>").append(pointItem(1, 2, false)).s("</m_Points></i></Lakes>");
    readWith(isl, s, isd::GetLakes);
    EXPECT_EQ(isl.grids.GetFromGrid(isd::LakeGrid, 5, 1), c.shown) << c.element;
    // The writer emits the cell text, so the sentinel or the zero-stripped value is what comes
    // back.
    Bytes expected = lakes({lake("L", c.shown, {{1, 2}})});
    EXPECT_EQ(writeWith(isl, isd::WriteLakes), expected.str());
  }
}

TEST(LakesReader, SettingNamesOfFortyCharactersAndMore) {
  const std::string forty(40, 's'), fortyOne(41, 's');
  isd::Island isl;
  readWith(isl, lakes({lake(forty, "1", {{1, 2}}), lake(fortyOne, "2", {{3, 4}})}), isd::GetLakes);
  // The 41-character setting is read as an empty cell, so its row looks like a continuation row.
  EXPECT_EQ(tableRows(isl, isd::LakeGrid, 1), (Rows{{forty}, {""}}));
  // The unnamed lake's points continue the lake before; its water level is lost.
  Bytes expected = lakes({lake(forty, "1", {{1, 2}, {3, 4}})});
  EXPECT_EQ(writeWith(isl, isd::WriteLakes), expected.str());
}

// A lake without points is its setting row alone; writing it stops at the empty point cells.
TEST(LakesReader, LakeWithoutPoints) {
  isd::Island isl;
  readWith(isl, lakes({lake("Dry", "4", {}), lake("Wet", "5", {{1, 2}})}), isd::GetLakes);
  EXPECT_EQ(tableRows(isl, isd::LakeGrid, 6),
            (Rows{{"Dry", "", "", "", "", "4"},
                  {"Wet", "1", "2", ".0002441406250000", ".0004882812500000", "5"}}));
  // Dry's row has empty point cells, and converting column 1 of row 1 raises ConversionError
  // naming the section and grid.
  try {
    writeWith(isl, isd::WriteLakes);
    ADD_FAILURE() << "no error";
  } catch (const isd::ConversionError& e) {
    EXPECT_NE(std::string(e.what()).find("Lakes (LakeGrid), row 1, column 1"), std::string::npos)
        << e.what();
  }
}

// A lake without "</m_Points>" takes the points up to the next lake's end; nothing is read
// past the section.
TEST(LakesReader, MissingPointsEnd) {
  isd::Island isl;
  Bytes s("<Lakes><i><m_Setting>A</m_Setting><m_WaterHeight>1</m_WaterHeight><m_Points>");
  // Lake A has no "</m_Points>", so its points run to the end of lake B and include B's point (3,
  // 4); the point after "</Lakes>" is never read.
  s.append(pointItem(1, 2, false)).s("</i>");
  s.append(lake("B", "2", {{3, 4}})).s("</Lakes>");
  s.s("<m_Points>").append(pointItem(9, 9, false)).s("</m_Points>");
  readWith(isl, s, isd::GetLakes);
  EXPECT_EQ(tableRows(isl, isd::LakeGrid, 3),
            (Rows{{"A", "1", "2"}, {"", "3", "4"}, {"B", "3", "4"}}));

  Bytes last("<Lakes><i><m_Setting>A</m_Setting><m_Points>");
  // The only "</m_Points>" lies past the section, so A gets no points and its missing water height
  // reads -1.
  last.append(pointItem(1, 2, false)).s("</i></Lakes><m_Points></m_Points>");
  readWith(isl, last, isd::GetLakes);
  EXPECT_EQ(tableRows(isl, isd::LakeGrid, 6), (Rows{{"A", "", "", "", "", "-1"}}));
}

TEST(LakesReader, ScaledCopiesUseTheDecimalSeparator) {
  isd::Island isl;
  // The separator applies only to the scaled copies; -6144 / 4096 gives "-1,5…" and 2048 / 4096
  // gives ",5…".
  isl.setDecimalSeparator(',');
  readWith(isl, lakes({lake("A", "1", {{-6144, 2048}})}), isd::GetLakes);
  EXPECT_EQ(tableRows(isl, isd::LakeGrid, 5),
            (Rows{{"A", "-6144", "2048", "-1,5000000000000000", ",5000000000000000"}}));
}

TEST(LakesWriter, EmptyTable) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteLakes), "<Lakes></Lakes>\r\n");
}

// Rows before the first named row are written before any lake; positions pass through a
// 64-bit conversion; the old format wraps the blobs.
TEST(LakesWriter, LeadingRowsLargePositionsAndOldFormat) {
  isd::Island isl;
  // The first row has no setting and so is written as a point before any lake item; -5000000000
  // needs more than 32 bits; the non-numeric level "lvl" is written verbatim.
  fillTable(isl, isd::LakeGrid,
            {{"", "5", "6"}, {"A", "-5000000000", "7", "", "", "lvl"}, {"", "8", "9"}});
  // Setting BadFormat by hand makes the writer use the old wrapping, matched here by
  // pointItem(..., true).
  isl.TheIsland.BadFormat = true;
  Bytes expected("<Lakes>");
  expected.append(pointItem(5, 6, true));
  expected.s("<i><m_Setting>A</m_Setting>\r\n<m_WaterHeight>lvl</m_WaterHeight>\r\n<m_Points>");
  expected.append(pointItem(-5000000000, 7, true)).append(pointItem(8, 9, true));
  expected.s("</m_Points>\r\n</i>\r\n</Lakes>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteLakes), expected.str());
}

}  // namespace
