/*
 * Exercises the fog bank section both ways. Sections are built the way the writer lays them out,
 * read either through a full header with loadBytes or alone with readWith, and checked as FogGrid
 * rows of five cells: the setting, then left, top, right and bottom. Each test then checks status
 * row 9, where the read cursor ends, or the writer's bytes. The cases cover missing and too-short
 * sections, the -1 and -2 sentinels, dropping of unnamed banks on writing, and the integer check
 * that stops a write.
 */
#include <gtest/gtest.h>

#include "island/numbers.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

// A fog bank item as the writer lays it out (the same in both formats).
Bytes fogbank(const std::string& setting, const std::string& left, const std::string& top,
              const std::string& right, const std::string& bottom) {
  // Setting first, then one line each for the four rectangle values; the write-back tests compare
  // against these exact bytes, so the order and line breaks must match the writer.
  Bytes b("<i><Setting>" + setting + "</Setting>");
  b.crlf().s("<Rect><left>" + left + "</left>").crlf();
  b.s("<top>" + top + "</top>").crlf();
  b.s("<right>" + right + "</right>").crlf();
  b.s("<bottom>" + bottom + "</bottom>").crlf();
  return b.s("</Rect>").crlf().s("</i>").crlf();
}

// With no items this gives "<Fogbanks></Fogbanks>" plus a line break, the same bytes EmptyTable
// expects from the writer.
Bytes fogbanks(std::initializer_list<Bytes> items) {
  Bytes b("<Fogbanks>");
  for (const Bytes& i : items) b.append(i);
  return b.s("</Fogbanks>").crlf();
}

// Expected status row 9 whenever the read succeeds or the section is absent.
const std::string kStatus = "100%|100%|100%|100%|ok";

TEST(Fogbanks, ReadsRectanglesAndWritesThemBackUnchanged) {
  // The same section bytes are loaded after either header; BadFormat must follow the header, and
  // the writer's output is still byte-identical.
  for (bool old : {false, true}) {
    isd::Island isl;
    Bytes sectionBytes = fogbanks({fogbank("Fog_A", "10", "20", "30", "40"),
                                   fogbank("Fog_B", "-1", "0", "2147483647", "-2147483648")});
    Bytes file = old ? isdtest::oldHeader() : isdtest::standardHeader();
    file.append(sectionBytes);
    isdtest::loadBytes(isl, file);
    ASSERT_EQ(isl.TheIsland.BadFormat, old);
    EXPECT_EQ(tableRows(isl, isd::FogGrid, 5),
              (Rows{{"Fog_A", "10", "20", "30", "40"},
                    {"Fog_B", "-1", "0", "2147483647", "-2147483648"}}));
    EXPECT_EQ(statusRow(isl, 9), kStatus);
    EXPECT_EQ(writeWith(isl, isd::WriteFogbanks), sectionBytes.str());
  }
}

TEST(Fogbanks, MissingSectionIsEmptyAndReported) {
  isd::Island isl;
  readWith(isl, isdtest::standardHeader(), isd::GetFogbanks);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::FogGrid), 0);
  // With no section found, the cursor is left negative.
  EXPECT_LT(isl.in.IBufPtr, 0);
  EXPECT_EQ(statusRow(isl, 9), kStatus);
}

TEST(Fogbanks, LeavesTheCursorAtTheClosingTag) {
  isd::Island isl;
  Bytes file = isdtest::standardHeader();
  Bytes s = fogbanks({fogbank("A", "1", "2", "3", "4")});
  // 13 is the length of "</Fogbanks>" (11 bytes) plus the trailing line break (2), so the cursor
  // must stop at the start of the closing tag.
  const auto closing = static_cast<int32_t>(file.size() + s.size() - 13);
  file.append(s);
  readWith(isl, file, isd::GetFogbanks);
  EXPECT_EQ(isl.in.IBufPtr, closing);
}

// A window of 10 bytes or less is not read.
TEST(Fogbanks, WindowOfTenBytesOrLessIsEmpty) {
  isd::Island isl;
  // "<Setting>A" is 9 + 1 = 10 bytes between the section tags, so nothing is read; "AB" makes 11
  // bytes and yields one row whose rectangle values are all missing.
  readWith(isl, Bytes("<Fogbanks><Setting>A</Fogbanks>"), isd::GetFogbanks);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::FogGrid), 0);
  EXPECT_EQ(statusRow(isl, 9), kStatus);
  readWith(isl, Bytes("<Fogbanks><Setting>AB</Fogbanks>"), isd::GetFogbanks);
  EXPECT_EQ(tableRows(isl, isd::FogGrid, 5), (Rows{{"AB", "-1", "-1", "-1", "-1"}}));
}

// Each value is the first element of its name after the setting: a missing one takes the next
// fog bank's, or -1; an empty one is -2; leading zeros go on writing.
TEST(Fogbanks, MissingEmptyAndOddValues) {
  isd::Island isl;
  Bytes s("<Fogbanks>");
  // Bank A has no top, so it takes B's "007" as 7; B's empty left reads -2 and its "x" and "1.5"
  // read -1; C has only left, and with no later bank its other values are -1.
  s.s("<i><Setting>A</Setting><Rect><left>1</left><right>3</right><bottom>4</bottom></Rect></i>");
  s.append(fogbank("B", "", "007", "x", "1.5"));
  s.s("<i><Setting>C</Setting><Rect><left>9</left></Rect></i>");
  s.s("</Fogbanks>");
  readWith(isl, s, isd::GetFogbanks);
  EXPECT_EQ(tableRows(isl, isd::FogGrid, 5), (Rows{{"A", "1", "7", "3", "4"},
                                                   {"B", "-2", "7", "-1", "-1"},
                                                   {"C", "9", "-1", "-1", "-1"}}));
  Bytes expected = fogbanks({fogbank("A", "1", "7", "3", "4"), fogbank("B", "-2", "7", "-1", "-1"),
                             fogbank("C", "9", "-1", "-1", "-1")});
  // The writer writes the converted cells, not the original text, so "007" comes back as 7.
  EXPECT_EQ(writeWith(isl, isd::WriteFogbanks), expected.str());
}

// A fog bank whose name is empty or longer than 40 characters is left out on writing.
TEST(Fogbanks, UnnamedFogbanksAreLeftOut) {
  // The 41-character name reads as an empty cell, so both it and the empty name are dropped on
  // writing, and only the 40-character bank remains.
  const std::string forty(40, 'f'), fortyOne(41, 'f');
  isd::Island isl;
  readWith(isl,
           fogbanks({fogbank("", "1", "1", "1", "1"), fogbank(fortyOne, "2", "2", "2", "2"),
                     fogbank(forty, "3", "3", "3", "3")}),
           isd::GetFogbanks);
  EXPECT_EQ(tableRows(isl, isd::FogGrid, 2), (Rows{{"", "1"}, {"", "2"}, {forty, "3"}}));
  EXPECT_EQ(writeWith(isl, isd::WriteFogbanks),
            fogbanks({fogbank(forty, "3", "3", "3", "3")}).str());
}

TEST(Fogbanks, EmptyTable) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteFogbanks), "<Fogbanks></Fogbanks>\r\n");
}

TEST(Fogbanks, RectangleCellThatIsNotAnIntegerStopsTheWrite) {
  // An empty cell, text, a decimal, a value one past the 32-bit maximum and an explicit plus sign
  // must each raise ConversionError.
  for (const char* bad : {"", "x", "1.5", "2147483648", "+1"}) {
    isd::Island isl;
    fillTable(isl, isd::FogGrid, {{"A", "1", "2", "3", "4"}, {"B", "1", "2", bad, "4"}});
    try {
      writeWith(isl, isd::WriteFogbanks);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const isd::ConversionError& e) {
      // Row 2 is the second table row and column 3 is the cell's zero-based index, the
      // bottom-before-last "right" value.
      EXPECT_NE(std::string(e.what()).find("Fogbanks (FogGrid), row 2, column 3"),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
