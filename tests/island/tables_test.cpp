/*
 * Tests the number and text helpers: sixteen-decimal fractions with a chosen separator, strict
 * integer parsing and quoted cell text for messages. It also tests the section tables of an Island
 * and the status table with its progress colours and listener. In GetFromGrid and AddStringToGrid
 * the arguments are table, column and row; row 0 is the header row and data starts at row 1. The
 * TablesTest fixture clears all tables before each test, so every case starts with headers only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "island/island.h"
#include "island/numbers.h"
#include "island/tablecaption.h"

namespace {

TEST(FractionText, SixteenDecimalsOfTheSingleValue) {
  struct Case {
    float value;
    char sep;
    const char* text;
  } cases[] = {
      {0.5f, '.', ".5000000000000000"},       {-0.25f, '.', "-.2500000000000000"},
      {0.1f, '.', ".1000000014901161"},       {2.0f, ',', "2,0000000000000000"},
      {-12.75f, ',', "-12,7500000000000000"}, {0.0f, '.', ".0000000000000000"},
      {-0.0f, '.', ".0000000000000000"},      {123456.5f, '.', "123456.5000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(isd::formatFraction(c.value, c.sep), c.text) << c.text;
}

TEST(FractionText, ReadsBackWithTheSameSeparator) {
  for (char sep : {'.', ','}) {
    for (float v : {0.1f, -3.75f, 1234.5678f, 0.0f, -0.001f}) {
      auto parsed = isd::parseFraction(isd::formatFraction(v, sep), sep);
      ASSERT_TRUE(parsed.has_value());
      // parseFraction gives a double, and narrowing it to float must recover the exact original.
      EXPECT_EQ(static_cast<float>(*parsed), v);
    }
  }
  // A separator other than the one requested makes the text invalid.
  EXPECT_FALSE(isd::parseFraction("1,5", '.').has_value());
  EXPECT_FALSE(isd::parseFraction("", '.').has_value());
  EXPECT_FALSE(isd::parseFraction("abc", '.').has_value());
}

// Every single's text, whole numbers and values below one among them, reads back as the
// correctly rounded value of its decimals; so do texts in the tables' form typed by hand.
TEST(FractionText, ReadsBackAsTheRoundedValueOfItsDecimals) {
  // Turns a table text into ordinary decimal form so that from_chars can give the correctly
  // rounded double. For example, "-,25" with separator ',' becomes "-0.25". Texts here are never
  // empty, so text[0] is in range.
  auto rounded = [](std::string text, char sep) {
    std::replace(text.begin(), text.end(), sep, '.');
    if (text.rfind("-.", 0) == 0) text.insert(1, "0");
    if (text[0] == '.') text.insert(0, "0");
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
  };
  uint32_t seed = 99;
  std::vector<std::string> texts = {"-.0000000000000000",  "0.0000000000000000",
                                    "-7.0000000000000000", ".9999999999999999",
                                    ".9007199254740993",   "000000000000001.0000000000000000",
                                    "1.0000000000000001"};
  for (int k = 0; k < 20000; ++k) {
    seed = seed * 1103515245u + 12345u;
    // The first 10000 patterns are raw bits over the whole float range. The rest keep the sign and
    // fraction bits and set the exponent field to 100..139, which gives magnitudes from about
    // 2^-27 to 2^13.
    const uint32_t bits = k < 10000 ? seed : (seed & 0x807FFFFFu) | ((100u + seed % 40) << 23);
    const float f = std::bit_cast<float>(bits);
    if (!std::isfinite(f)) continue;
    // Odd k uses ',' and even k uses '.', so both separators pass through the same checks.
    const char sep = k % 2 ? ',' : '.';
    texts.push_back(isd::formatFraction(f, sep));
    // The quick ways to the text give what the general one gives.
    ASSERT_EQ(texts.back(), isd::formatFixed(f, 16, sep)) << bits;
  }
  for (float f : {0.0f, -0.0f, 1.0f, -1.0f, 7.0f, 1e6f, -16777215.0f, 16777216.0f, 3e9f})
    ASSERT_EQ(isd::formatFraction(f, '.'), isd::formatFixed(f, 16, '.')) << f;
  for (float f : {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 3.0f, 8388608.0f, 16777216.0f, 1e-30f})
    texts.push_back(isd::formatFraction(f, '.'));
  for (const std::string& text : texts) {
    // The separator is told from the text itself, since texts of both kinds are mixed in one list.
    const char sep = text.find(',') != std::string::npos ? ',' : '.';
    const auto parsed = isd::parseFraction(text, sep);
    ASSERT_TRUE(parsed.has_value()) << text;
    const double expected = rounded(text, sep);
    ASSERT_EQ(*parsed, expected) << text;
    // The sign is checked apart because -0.0 == 0.0: "-.0000000000000000" must read back as
    // negative zero.
    ASSERT_EQ(std::signbit(*parsed), std::signbit(expected)) << text;
  }
}

TEST(IntegerText, StrictParsing) {
  EXPECT_EQ(isd::parseInt32("-42"), -42);
  EXPECT_EQ(isd::parseInt32("0"), 0);
  // Rejected inputs: a lone or plus sign, surrounding spaces, a fraction, hex, and 2^31, which
  // does not fit. The 64-bit parser accepts 2^31.
  for (const char* bad : {"", "-", "+1", " 1", "1 ", "1.0", "0x10", "2147483648"})
    EXPECT_FALSE(isd::parseInt32(bad).has_value()) << bad;
  EXPECT_EQ(isd::parseInt64("2147483648"), 2147483648LL);
}

// Cell texts in messages: one line, valid UTF-8, cut at a character after about 60 of them.
TEST(CellTextInMessages, QuotedEscapedAndCut) {
  const std::string sixty(60, 'a');
  std::string umlauts;  // 70 times "ü" in UTF-8
  for (int k = 0; k < 70; ++k) umlauts += "\xC3\xBC";
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"", "\"\""},
      {"Hafen 1", "\"Hafen 1\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"one\r\ntwo\tthree", "\"one\\r\\ntwo\\tthree\""},
      {std::string("n\0l\x1B\x7F", 5), "\"n\\x00l\\x1B\\x7F\""},
      // Not UTF-8: Latin-1, as the editor shows it; its C1 controls escaped.
      {"M\xFCnchen\x85", "\"M\xC3\xBCnchen\\x85\""},
      {"\xE2\x80\xA8", "\"\\u2028\""},
      {sixty, "\"" + sixty + "\""},
      {sixty + "b", "\"" + sixty + "\"... (61 bytes)"},
      // Cut after whole characters, never inside one.
      {umlauts, "\"" + umlauts.substr(0, 120) + "\"... (140 bytes)"},
      {std::string(10000, '\n'), "\"" +
                                     [] {
                                       std::string s;
                                       for (int k = 0; k < 60; ++k) s += "\\n";
                                       return s;
                                     }() +
                                     "\"... (10000 bytes)"},
  };
  // The expected texts above cover every escape form and the two kinds of cut, so one loop checks
  // them all.
  for (const Case& c : cases) EXPECT_EQ(isd::quotedCellText(c.text), c.quoted) << c.text;
}

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override { isl.ClearStringGrids(); }
  isd::Island isl;
  // g binds to isl.grids, which is safe because isl is declared, and so built, first.
  isd::SectionTables& g = isl.grids;
};

TEST_F(TablesTest, ColumnCountsAndLiteralHeaders) {
  // One column count per table number, counting from 0, checked against columnCount.
  const int columns[] = {5, 5, 5, 8, 6, 5, 5, 14, 7, 3, 10, 8, 36, 36, 18, 18, 7, 2, 2, 2, 5, 3};
  for (int n = 0; n <= isd::kLastGrid; ++n)
    EXPECT_EQ(g.table(n).columnCount(), columns[n]) << "table " << n;
  // Tables 0 and 1 carry different texts in the same header cell, so each table has its own
  // literal header row.
  EXPECT_EQ(g.GetFromGrid(0, 4, 0), "y (sclaed)");
  EXPECT_EQ(g.GetFromGrid(1, 4, 0), "y (scaled)");
  EXPECT_EQ(g.GetFromGrid(7, 6, 0), "direction");
  EXPECT_EQ(g.GetFromGrid(7, 12, 0), "direction");
  EXPECT_EQ(g.GetFromGrid(12, 0, 0), "");
  EXPECT_EQ(g.GetFromGrid(12, 14, 0), "Mesh 1");
  EXPECT_EQ(g.GetFromGrid(12, 22, 0), "x");
  EXPECT_EQ(g.GetFromGrid(12, 23, 0), "z");
  EXPECT_EQ(g.GetFromGrid(13, 34, 0), "<m_IdleSequenceID>");
  EXPECT_EQ(g.GetFromGrid(14, 2, 0), "Objekt");
  EXPECT_EQ(g.GetFromGrid(14, 3, 0), "Var");
  EXPECT_EQ(g.GetFromGrid(15, 3, 0), "Variation");
  EXPECT_EQ(g.GetFromGrid(20, 3, 0), "Field (x,y)    bl to tr");
}

TEST_F(TablesTest, ClearLeavesNoDataRows) {
  g.AddStringToGrid(3, 0, "x", true);
  isl.ClearStringGrids();
  for (int n = isd::kFirstGrid; n <= isd::kLastGrid; ++n) EXPECT_EQ(g.GetNumLinesInGrid(n), 0);
  // After a clear TempGrid still has its one column, and table numbers out of range count zero
  // rows.
  EXPECT_EQ(g.table(isd::TempGrid).columnCount(), 1);
  EXPECT_EQ(g.GetNumLinesInGrid(22), 0);
  EXPECT_EQ(g.GetNumLinesInGrid(-2), 0);
}

TEST_F(TablesTest, AddInt64WritesTheScaledCopy) {
  // Arguments are table, column, offset, value and new row. The value goes to the column and its
  // scaled copy goes to column + offset: 8192 gives 2.0 in column 3.
  g.AddInt64ToGrid(0, 1, 2, 8192, true);
  EXPECT_EQ(g.GetNumLinesInGrid(0), 1);
  EXPECT_EQ(g.GetFromGrid(0, 1, 1), "8192");
  EXPECT_EQ(g.GetFromGrid(0, 3, 1), "2.0000000000000000");
  isl.setDecimalSeparator(',');
  // Without a new row this writes into row 1. -6144 gives -1.5, written with the ',' separator set
  // just before.
  g.AddInt64ToGrid(0, 2, 2, -6144, false);
  EXPECT_EQ(g.GetFromGrid(0, 2, 1), "-6144");
  EXPECT_EQ(g.GetFromGrid(0, 4, 1), "-1,5000000000000000");
  g.AddInt64ToGrid(0, 0, 0, 7, true);  // no offset: no copy
  EXPECT_EQ(g.GetFromGrid(0, 3, 2), "");
}

TEST_F(TablesTest, WritingWithoutANewRowOnAnEmptyTableReplacesTheHeader) {
  // With no data rows and no new row, the write lands in row 0 and replaces the header; the row
  // count stays 0.
  g.AddStringToGrid(9, 0, "replaced", false);
  EXPECT_EQ(g.GetFromGrid(9, 0, 0), "replaced");
  EXPECT_EQ(g.GetNumLinesInGrid(9), 0);
}

TEST_F(TablesTest, RowsBeyondTheDataAndBadTablesReadEmpty) {
  g.AddStringToGrid(6, 1, "10", true);
  EXPECT_EQ(g.GetFromGrid(6, 1, 1), "10");
  EXPECT_EQ(g.GetFromGrid(6, 1, 2), "");
  EXPECT_EQ(g.GetFromGrid(6, 99, 1), "");
  EXPECT_EQ(g.GetFromGrid(30, 0, 0), "");
  g.AddStringToGrid(30, 0, "ignored", true);
  g.AddStringToGrid(-1, 0, "ignored", true);  // the editor list is not written this way
  EXPECT_EQ(g.GetNumLinesInGrid(-1), 0);
  // Table 6 has five columns, so column 5 is outside it and the write is ignored.
  g.AddStringToGrid(6, 5, "no such column", false);
  EXPECT_EQ(g.GetFromGrid(6, 5, 1), "");
}

TEST_F(TablesTest, HidListIsSortedWithTheNewestEqualHidFirst) {
  isl.InsertHID(5, "SimpleGrid", "a");
  isl.InsertHID(3, "SimpleGrid", "first 3");
  isl.InsertHID(9, "NamesGrid", "b");
  EXPECT_EQ(g.GetNumLinesInGrid(isd::HIDGrid), 3);
  EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 0, 1), "3");  // a read in between merges what is pending
  isl.InsertHID(3, "SnapGrid", "second 3");
  isl.InsertHID(-1, "GrassGrid", "");
  ASSERT_EQ(g.GetNumLinesInGrid(isd::HIDGrid), 5);
  // HIDs sort ascending, and among equal HIDs the one entered later comes first. Column 1 holds
  // the table name and column 2 the text.
  const char* hids[] = {"-1", "3", "3", "5", "9"};
  const char* texts[] = {"", "second 3", "first 3", "a", "b"};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 0, r), hids[r - 1]);
    EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 2, r), texts[r - 1]);
  }
  EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 1, 2), "SnapGrid");
}

// Entries handed over as a whole list (a section read apart) take their place among those
// entered before and after them one by one, as if each had been entered in turn.
TEST_F(TablesTest, HidListsHandedOverKeepTheirPlaceInTheOrder) {
  isl.InsertHID(7, "SimpleGrid", "one by one, first");
  isd::HIDEntryList apart;
  apart.add(7, "HandleGrid", "handed over, first");
  apart.add(2, "HandleGrid", "handed over, 2");
  apart.add(7, "HandleGrid", "handed over, second");
  isl.adoptHIDs(std::move(apart));
  isd::HIDEntryList nothing;
  isl.adoptHIDs(std::move(nothing));
  isl.InsertHID(7, "SnapGrid", "one by one, last");
  ASSERT_EQ(g.GetNumLinesInGrid(isd::HIDGrid), 5);
  // The handed-over entries act as if entered at the call to adoptHIDs, in list order. So among
  // the 7s the order is: the later single entry, the second handed-over entry, the first
  // handed-over entry, then the earlier single entry. An empty list changes nothing.
  const char* texts[] = {"handed over, 2", "one by one, last", "handed over, second",
                         "handed over, first", "one by one, first"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 2, r), texts[r - 1]) << r;
  EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 1, 3), "HandleGrid");
}

TEST_F(TablesTest, HidListOfManyObjectsKeepsOrder) {
  // Descending and repeated keys in one batch.
  for (int k = 0; k < 20000; ++k) isl.InsertHID(20000 - k / 2, "SimpleGrid", std::to_string(k));
  ASSERT_EQ(g.GetNumLinesInGrid(isd::HIDGrid), 20000);
  EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 0, 1), "10001");
  EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 2, 1), "19999");  // inserted after 19998
  EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 2, 2), "19998");
  EXPECT_EQ(g.GetFromGrid(isd::HIDGrid, 0, 20000), "20000");
}

TEST(StatusTableTest, ReportsAndColours) {
  isd::Island isl;
  // zustand starts with its header row and section titles before any load; per-row figures appear
  // only after ClearStringGrids.
  EXPECT_EQ(isl.zustand.cell(1, 0), "Read");
  EXPECT_EQ(isl.zustand.cell(0, 26), "<Terrain Textures>");
  EXPECT_EQ(isl.zustand.cell(1, 5), "");  // before the first load: empty, red
  isl.ClearStringGrids();
  EXPECT_EQ(isl.zustand.cell(3, 5), "0%");
  struct Case {
    int percent;
    uint32_t colour;
  } cases[] = {{0, 0xFFFF0000},  {19, 0xFFFF0000}, {20, 0xFFFF00FF}, {40, 0xFFFFFF00},
               {79, 0xFFFFFF00}, {80, 0xFF008080}, {99, 0xFF008080}, {100, 0xFF00FF00}};
  for (const auto& c : cases) {
    isl.ProgressReport(7, 100, 100, c.percent, c.percent, "", "param");
    uint32_t argb = 0;
    ASSERT_TRUE(isd::StatusTable::colourOf(isl.zustand.colourIndex(3, 7), argb));
    EXPECT_EQ(argb, c.colour) << c.percent;
    EXPECT_EQ(isl.zustand.cell(3, 7), std::to_string(c.percent) + "%");
  }
  uint32_t none = 0;
  // colourOf reports false for an index outside its colours, both above the range (8) and below it
  // (-1).
  EXPECT_FALSE(isd::StatusTable::colourOf(8, none));
  EXPECT_FALSE(isd::StatusTable::colourOf(-1, none));
}

TEST(StatusTableTest, LogTextAndRowZero) {
  isd::Island isl;
  struct Log : isd::IslandListener {
    std::vector<std::string> lines;
    std::vector<int> reports;
    void logLine(std::string_view l) override { lines.emplace_back(l); }
    void progressReported(int row) override { reports.push_back(row); }
  } log;
  isl.setListener(&log);
  isl.ProgressReport(3, 100, 100, 100, 100, "x", "ok");
  isl.ProgressReport(3, 100, 100, 100, 100, "two", "");
  // Only "two" reaches logLine. The cell check below shows that the empty last argument also
  // clears column 5 of row 3.
  EXPECT_EQ(log.lines, std::vector<std::string>{"two"});
  EXPECT_EQ(isl.zustand.cell(5, 3), "");
  // progressReported is called once for each report, with its row.
  EXPECT_EQ(log.reports, (std::vector<int>{3, 3}));
  isl.ProgressReport(0, 1, 2, 3, 4, "", "r");
  EXPECT_EQ(isl.zustand.cell(1, 0), "1%");
  EXPECT_EQ(isl.zustand.cell(5, 0), "r");
  // Row 0 writes its own cells but leaves its colour index at 0.
  EXPECT_EQ(isl.zustand.ZustCol[0], 0);  // row 0 leaves the colours alone
  // log is destroyed before isl, so the island is detached from it here.
  isl.setListener(nullptr);
}

}  // namespace

namespace {

// The fast path for singles must give exactly the digits of the general formatter.
TEST(FractionText, FastPathMatchesTheGeneralFormatter) {
  // These values include very small and very large magnitudes, the smallest normal float, the
  // smallest subnormal float, and values near powers of ten.
  std::vector<float> values = {1e-30f,   1e-17f,      5e-17f,  4.9999999e-17f,  1.5e-16f,
                               0.3f,     1.0f / 3,    2.5f,    16777216.0f,     5.5e11f,
                               1e12f,    3.4e38f,     -1e-20f, 1.17549435e-38f, 1.4e-45f,
                               123.456f, -98765.4321f};
  uint32_t bits = 0x3F800000;
  for (int k = 0; k < 20000; ++k) {  // a spread of bit patterns over the whole range
    bits = bits * 1664525u + 1013904223u;
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  // Each value is also formatted through the double-based general formatter; the digits must match
  // exactly.
  for (float v : values)
    ASSERT_EQ(isd::formatFraction(v, '.'), isd::formatFixed(static_cast<double>(v), 16, '.')) << v;
}

// Messages name a table as its page does; the three tables of the page "HID" by their labels.
TEST(TableCaption, IsThePageCaptionOrTheLabelWithTheControlName) {
  // A table is named by its page caption, or by its label for HID tables, followed by its control
  // name in parentheses. Numbers outside the tables fall back to "table N".
  const std::pair<int, const char*> cases[] = {
      {isd::BuildBlockGrid, "BuildBlocker (BuildBlockGrid)"},
      {isd::SimpleGrid, "SimpleObjects (SimpleGrid)"},
      {isd::SnapGrid, "SnapPartner (SnapGrid)"},
      {isd::NamesGrid, "ObjectNames (NamesGrid)"},
      {isd::HIDGrid, "All HIDs (sorted) (HIDGrid)"},
      {-1, "table -1"},
      {22, "table 22"}};
  for (const auto& [table, caption] : cases) EXPECT_EQ(isd::tableCaption(table), caption);
}

}  // namespace
