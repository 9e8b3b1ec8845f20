/*
 * Tests the readers and writers of the build-blocker and desert shape sections, which share one
 * layout: each polygon is an item holding one point blob per corner. A ShapeSection bundles a
 * section's element name, table, status row, reader and writer. This lets the parameterised round
 * trip and the reader tests run the same checks on both sections. Files are built byte by byte in
 * the writer's own layout, read with one reader or with all of them, and then checked by table
 * cells, by status row and by the bytes written back.
 */
#include <gtest/gtest.h>

#include "island/numbers.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

struct ShapeSection {
  const char* name;  // element name, "BuildBlockerShapes"
  int grid;
  // Row of the status table that statusRow checks: 3 for build blockers, 4 for deserts.
  int statusRow;
  void (*reader)(isd::Island&);
  void (*writer)(isd::Island&);
};

const ShapeSection kBuildBlocker{"BuildBlockerShapes", isd::BuildBlockGrid, 3,
                                 isd::GetBuildBlockerShapes, isd::WriteBuildBlocker};
const ShapeSection kDesert{"DesertShapes", isd::DesertGrid, 4, isd::GetDesertShapes,
                           isd::WriteDesertShapes};

std::string openTag(const ShapeSection& s) {
  return std::string("<") + s.name + ">";
}
// The length of the closing tag is also used to locate where the reader's cursor should stop.
std::string closeTag(const ShapeSection& s) {
  return std::string("</") + s.name + ">";
}

// A polygon item as the writer lays it out.
Bytes polygon(std::initializer_list<std::pair<int64_t, int64_t>> points, bool old) {
  // Points follow "<Polygon>" with no separators; only the polygon and item ends get CRLFs,
  // matching the bytes the round trip expects from the writer.
  Bytes b("<i><Polygon>");
  for (auto [x, y] : points) b.append(pointItem(x, y, old));
  return b.s("</Polygon>").crlf().s("</i>").crlf();
}

// Two polygons of 3 and 2 points, one x beyond the 32-bit range.
Bytes twoPolygons(const ShapeSection& s, bool old) {
  Bytes b(openTag(s));
  b.append(polygon({{8192, -4096}, {0, 2048}, {12288, 6144}}, old));
  // 5000000000 does not fit in 32 bits, so the round trip shows that positions are kept as 64-bit
  // values.
  b.append(polygon({{-8192, 1}, {5000000000, 409600}}, old));
  return b.s(closeTag(s)).crlf();
}

// Column 0 holds the polygon number only on a polygon's first row. Columns 3 and 4 are x and y
// divided by 4096, with sixteen decimals and no leading zero: 2048 / 4096 gives
// ".5000000000000000" and 5000000000 / 4096 gives 1220703.125.
const Rows kTwoPolygonRows = {
    {"1", "8192", "-4096", "2.0000000000000000", "-1.0000000000000000"},
    {"", "0", "2048", ".0000000000000000", ".5000000000000000"},
    {"", "12288", "6144", "3.0000000000000000", "1.5000000000000000"},
    {"2", "-8192", "1", "-2.0000000000000000", ".0002441406250000"},
    {"", "5000000000", "409600", "1220703.1250000000000000", "100.0000000000000000"},
};

// The first parameter picks the section (true for desert), the second the old header, giving four
// cases.
class ShapesFormats : public ::testing::TestWithParam<std::tuple<bool, bool>> {
 protected:
  const ShapeSection& section() const { return std::get<0>(GetParam()) ? kDesert : kBuildBlocker; }
  bool old() const { return std::get<1>(GetParam()); }
  isd::Island isl;
};

// The canonical layout reads into one row per point and comes back byte for byte.
TEST_P(ShapesFormats, ReadsPolygonsAndWritesThemBackUnchanged) {
  const ShapeSection& s = section();
  Bytes sectionBytes = twoPolygons(s, old());
  Bytes file = old() ? isdtest::oldHeader() : isdtest::standardHeader();
  file.append(sectionBytes);
  // All readers run, as in the editor; the assert checks that the header selected the format under
  // test.
  isdtest::loadBytes(isl, file);
  ASSERT_EQ(isl.TheIsland.BadFormat, old());
  EXPECT_EQ(tableRows(isl, s.grid, 5), kTwoPolygonRows);
  EXPECT_EQ(statusRow(isl, s.statusRow), "100%|100%|100%|100%|ok");
  EXPECT_EQ(writeWith(isl, s.writer), sectionBytes.str());
}

INSTANTIATE_TEST_SUITE_P(BothSectionsBothFormats, ShapesFormats,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST(ShapesReader, LeavesTheCursorAtTheClosingTag) {
  for (const ShapeSection* s : {&kBuildBlocker, &kDesert}) {
    isd::Island isl;
    Bytes file = isdtest::standardHeader();
    // The cursor should rest on the first byte of the closing tag: the section's end minus the tag
    // and its CRLF.
    const int32_t closing =
        static_cast<int32_t>(file.size() + twoPolygons(*s, false).size() - closeTag(*s).size() - 2);
    file.append(twoPolygons(*s, false));
    readWith(isl, file, s->reader);
    EXPECT_EQ(isl.in.IBufPtr, closing) << s->name;
  }
}

TEST(ShapesReader, MissingSectionGivesAnEmptyTableAndStillReportsOk) {
  for (const ShapeSection* s : {&kBuildBlocker, &kDesert}) {
    isd::Island isl;
    readWith(isl, isdtest::standardHeader(), s->reader);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(s->grid), 0);
    // When no section is found the cursor is left negative, yet the status row still reads ok.
    EXPECT_LT(isl.in.IBufPtr, 0);
    EXPECT_EQ(statusRow(isl, s->statusRow), "100%|100%|100%|100%|ok") << s->name;
  }
}

TEST(ShapesReader, SectionWithoutBlobsIsEmpty) {
  isd::Island isl;
  readWith(isl, Bytes("<BuildBlockerShapes><i><Polygon></Polygon></i></BuildBlockerShapes>"),
           isd::GetBuildBlockerShapes);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::BuildBlockGrid), 0);
}

// Without its "</Polygon>" the last polygon gives its first point only; a polygon further up
// without it runs into the polygon after it.
TEST(ShapesReader, MissingPolygonEnds) {
  isd::Island isl;
  Bytes lastOpen("<BuildBlockerShapes>");
  lastOpen.append(polygon({{1, 2}, {3, 4}}, false));
  lastOpen.s("<i><Polygon>").append(pointItem(5, 6, false)).append(pointItem(7, 8, false));
  lastOpen.s("</i></BuildBlockerShapes>");
  readWith(isl, lastOpen, isd::GetBuildBlockerShapes);
  // The second polygon has no "</Polygon>", so only (5, 6) is read as polygon 2 and (7, 8) is
  // dropped.
  EXPECT_EQ(tableRows(isl, isd::BuildBlockGrid, 3),
            (Rows{{"1", "1", "2"}, {"", "3", "4"}, {"2", "5", "6"}}));

  Bytes firstOpen("<DesertShapes><i><Polygon>");
  firstOpen.append(pointItem(1, 2, false)).s("</i>");
  firstOpen.append(polygon({{3, 4}, {5, 6}}, false)).s("</DesertShapes>");
  readWith(isl, firstOpen, isd::GetDesertShapes);
  // The first polygon's missing end merges its point with both points of the next polygon, all
  // under number 1.
  EXPECT_EQ(tableRows(isl, isd::DesertGrid, 3),
            (Rows{{"1", "1", "2"}, {"", "3", "4"}, {"", "5", "6"}}));
}

// A blob cut short by the end of the section reads the bytes that are there, never past the file.
TEST(ShapesReader, TruncatedBlobStaysInsideTheFile) {
  isd::Island isl;
  Bytes file("<BuildBlockerShapes><i><Polygon><i>CDATA[");
  // The length claims 16 bytes, but only one 8-byte value follows before "</Polygon>"; x still
  // reads as 7.
  file.u32(16).i64(7).s("</Polygon></BuildBlockerShapes>");
  readWith(isl, file, isd::GetBuildBlockerShapes);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::BuildBlockGrid), 1);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::BuildBlockGrid, 1, 1), "7");
}

TEST(ShapesReader, ScaledCopiesUseTheDecimalSeparator) {
  isd::Island isl;
  isl.setDecimalSeparator(',');
  Bytes file("<DesertShapes>");
  file.append(polygon({{8192, -2048}}, false)).s("</DesertShapes>");
  readWith(isl, file, isd::GetDesertShapes);
  // 8192 / 4096 = 2 and -2048 / 4096 = -0.5; with ',' as the separator the leading zero is still
  // dropped, giving "-,5000000000000000".
  EXPECT_EQ(tableRows(isl, isd::DesertGrid, 5),
            (Rows{{"1", "8192", "-2048", "2,0000000000000000", "-,5000000000000000"}}));
}

// Point blob in the standard layout unless old is set.
Bytes pointBytes(int64_t x, int64_t y, bool old = false) {
  return pointItem(x, y, old);
}

TEST(ShapesWriter, EmptyTables) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteBuildBlocker),
            "<BuildBlockerShapes></BuildBlockerShapes>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteDesertShapes), "<DesertShapes></DesertShapes>\r\n");
}

// A first row without a polygon number: the desert writer puts it into a polygon, the
// build-blocker writer before any polygon.
TEST(ShapesWriter, FirstRowWithoutNumber) {
  // The first row has no number; the second and third rows start polygons 1 and 2.
  const Rows rows = {{"", "1", "2"}, {"1", "3", "4"}, {"2", "5", "6"}};
  isd::Island isl;
  fillTable(isl, isd::BuildBlockGrid, rows);
  Bytes blocker("<BuildBlockerShapes>");
  blocker.append(pointBytes(1, 2)).s("<i><Polygon>").append(pointBytes(3, 4));
  blocker.s("</Polygon>\r\n</i>\r\n<i><Polygon>").append(pointBytes(5, 6));
  blocker.s("</Polygon>\r\n</i>\r\n</BuildBlockerShapes>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteBuildBlocker), blocker.str());

  fillTable(isl, isd::DesertGrid, rows);
  Bytes desert("<DesertShapes><i><Polygon>");
  desert.append(pointBytes(1, 2)).append(pointBytes(3, 4));
  desert.s("</Polygon>\r\n</i>\r\n<i><Polygon>").append(pointBytes(5, 6));
  desert.s("</Polygon>\r\n</i>\r\n</DesertShapes>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteDesertShapes), desert.str());
}

TEST(ShapesWriter, OldFormatWrapsEachPointInData) {
  isd::Island isl;
  fillTable(isl, isd::BuildBlockGrid, {{"1", "-1", "4294967296"}});
  isl.TheIsland.BadFormat = true;
  Bytes expected("<BuildBlockerShapes><i><Polygon><i><data>CDATA[");
  // The old layout wraps each point as "<i><data>CDATA[", a 16-byte length, x and y as int64, then
  // "]</></i>". 4294967296 is 2^32 and is written in full.
  expected.u32(16).i64(-1).i64(4294967296).s("]</></i>\r\n</Polygon>\r\n</i>\r\n");
  expected.s("</BuildBlockerShapes>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteBuildBlocker), expected.str());
}

// A position cell that is not an integer stops the write and names the cell.
TEST(ShapesWriter, PositionThatIsNotAnIntegerStopsTheWrite) {
  // An empty cell, letters, a fraction, 2^63 (one past the int64 maximum) and a leading space each
  // fail the conversion.
  for (const char* bad : {"", "abc", "1.5", "9223372036854775808", " 5"}) {
    isd::Island isl;
    fillTable(isl, isd::DesertGrid, {{"1", "1", "2"}, {"", "3", bad}});
    try {
      writeWith(isl, isd::WriteDesertShapes);
      ADD_FAILURE() << "no error for \"" << bad << "\"";
    } catch (const isd::ConversionError& e) {
      const std::string msg = e.what();
      // The message names the section, the table and the cell, counting from 1: data row 2, column
      // 2, which holds y.
      EXPECT_NE(msg.find("DesertShapes (DesertGrid), row 2, column 2"), std::string::npos) << msg;
    }
  }
}

}  // namespace
