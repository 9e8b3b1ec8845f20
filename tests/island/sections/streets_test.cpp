// Streets: the reader on byte-built files, the writer's bytes, round trips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "island/numbers.h"
#include "island/write.h"
#include "records_support.h"

namespace {

using namespace recordstest;
using namespace std::string_view_literals;
using isd::StreetGrid;

// One street point as the writer stores it: an int64 position, an int32 neighbour list and a type.
struct Point {
  int64_t x, y;
  std::vector<int32_t> neighbours;
  int32_t type;
};

// The section laid out exactly as the writer lays it out.
Bytes streetSection(const std::string& maxID, const std::vector<Point>& points, Format f) {
  const bool old = f == Format::Old;
  Bytes b("<Streets><iMaxIslandID>" + maxID + "</iMaxIslandID>");
  b.crlf().s("<Data>");
  for (const Point& p : points) {
    // The old format wraps the position blob in "<data>...</>"; the blob holds x, then y, as
    // int64.
    b.s(old ? "<i><m_ptPos><data>" : "<i><m_ptPos>").blob(Bytes().i64(p.x).i64(p.y));
    b.s(old ? "</></m_ptPos>" : "</m_ptPos>").crlf().s("<m_Neighbours>");
    // Neighbours are an int32 blob, wrapped in "<data>" only in the old format. An empty list
    // writes nothing in the standard format and "<data>empty</>" in the old one.
    if (!p.neighbours.empty())
      b.s(old ? "<data>" : "").append(int32Blob(p.neighbours)).s(old ? "</>" : "");
    else if (old)
      b.s("<data>empty</>");
    b.s("</m_Neighbours>").crlf();
    b.s("<m_Type>" + std::to_string(p.type) + "</m_Type>").crlf().s("</i>").crlf();
  }
  return b.s("</Data>").crlf().s("</Streets>").crlf();
}

std::vector<Point> samplePoints() {
  // The second point has y = 2^36, beyond 32 bits, and no neighbours; the third point has a
  // negative neighbour.
  return {{8192, 4096, {4, 9}, 1}, {-2048, 1LL << 36, {}, 0}, {0, 0, {1, 0, -1}, 3}};
}

class StreetFormats : public ::testing::TestWithParam<Format> {};

TEST_P(StreetFormats, ReadsOneRowPerPoint) {
  isd::Island isl;
  load(isl, GetParam(), streetSection("4711", samplePoints(), GetParam()));
  // Columns are the index, x, y, x and y divided by 4096, the neighbours joined by commas, their
  // count, and the type. For example, 8192 / 4096 = 2, -2048 / 4096 = -.5 and 2^36 / 4096 =
  // 16777216.
  const Rows expected = {
      {"0", "8192", "4096", "2.0000000000000000", "1.0000000000000000", "4,9", "2", "1"},
      {"1", "-2048", "68719476736", "-.5000000000000000", "16777216.0000000000000000", "", "0",
       "0"},
      {"2", "0", "0", ".0000000000000000", ".0000000000000000", "1,0,-1", "3", "3"},
  };
  EXPECT_EQ(rowsOf(isl, StreetGrid, 8), expected);
  EXPECT_EQ(isl.TheIsland.MaxIslandID, "4711");
  // Row 18 of the status table belongs to the streets section.
  EXPECT_EQ(statusRow(isl, 18), "100%,100%,100%,100%,ok");
}

TEST_P(StreetFormats, CanonicalSectionIsWrittenBackByteForByte) {
  const Bytes section = streetSection("12", samplePoints(), GetParam());
  isd::Island isl;
  load(isl, GetParam(), section);
  EXPECT_EQ(writeWith(isl, isd::WriteStreets), section.str());
}

TEST_P(StreetFormats, EmptyTableWritesHeaderAndEmptyData) {
  isd::Island isl;
  isl.ClearStringGrids();
  isl.TheIsland.BadFormat = GetParam() == Format::Old;
  isl.TheIsland.MaxIslandID = "99";
  // The writer is called twice because writeWith resets the output each time. The literal shows
  // that both formats write the same bytes when there are no points.
  EXPECT_EQ(writeWith(isl, isd::WriteStreets), streetSection("99", {}, GetParam()).str());
  EXPECT_EQ(writeWith(isl, isd::WriteStreets),
            "<Streets><iMaxIslandID>99</iMaxIslandID>\r\n<Data></Data>\r\n</Streets>\r\n");
}

INSTANTIATE_TEST_SUITE_P(BothFormats, StreetFormats,
                         ::testing::Values(Format::Standard, Format::Old),
                         [](const auto& info) { return formatName(info.param); });

TEST(Streets, PointWithoutNeighboursIsWrittenPerFormat) {
  isd::Island isl;
  // The scaled columns 3 and 4 and the list column 5 are left empty; the writer still writes the
  // point.
  fillTable(isl, StreetGrid, {{"0", "1", "2", "", "", "", "0", "5"}});
  isl.TheIsland.BadFormat = false;
  EXPECT_NE(writeWith(isl, isd::WriteStreets).find("<m_Neighbours></m_Neighbours>\r\n"),
            std::string::npos);
  isl.TheIsland.BadFormat = true;
  EXPECT_NE(writeWith(isl, isd::WriteStreets).find("<m_Neighbours><data>empty</></m_Neighbours>"),
            std::string::npos);
}

TEST(Streets, WriterTakesNeighboursAndTheirCountFromTheList) {
  // Column 6 disagrees with the list: the list decides.
  isd::Island isl;
  fillTable(isl, StreetGrid,
            {{"0", "1", "2", "", "", "4,9", "7", "5"}, {"1", "3", "4", "", "", "", "2", "6"}});
  isl.TheIsland.MaxIslandID = "M";
  // Row 1 claims 7 neighbours and row 2 claims 2, yet the lists written are {4, 9} and empty.
  EXPECT_EQ(writeWith(isl, isd::WriteStreets),
            streetSection("M", {{1, 2, {4, 9}, 5}, {3, 4, {}, 6}}, Format::Standard).str());
}

TEST(Streets, NonNumericCellStopsTheWrite) {
  // The cases are: an x that is not a number, an empty y, a letter in the list, an empty entry
  // after a trailing comma, and an empty type.
  const Rows cases[] = {
      {{"0", "x", "2", "", "", "", "0", "1"}},    {{"0", "1", "", "", "", "", "0", "1"}},
      {{"0", "1", "2", "", "", "4,a", "2", "1"}}, {{"0", "1", "2", "", "", "4,", "2", "1"}},
      {{"0", "1", "2", "", "", "4", "1", ""}},
  };
  for (const Rows& rows : cases) {
    isd::Island isl;
    fillTable(isl, StreetGrid, rows);
    EXPECT_THROW(writeWith(isl, isd::WriteStreets), isd::ConversionError);
  }
}

TEST(Streets, PositionsBeyondThirtyTwoBitsAreWrittenBack) {
  isd::Island isl;
  // 2^32 and -(2^32 + 1) survive as int64; an island whose max ID was never set writes an empty
  // one.
  fillTable(isl, StreetGrid, {{"0", "4294967296", "-4294967297", "", "", "", "0", "0"}});
  EXPECT_EQ(writeWith(isl, isd::WriteStreets),
            streetSection("", {{4294967296LL, -4294967297LL, {}, 0}}, Format::Standard).str());
}

TEST(Streets, MissingSectionOrMaxIDLeavesTableEmptyAndMaxIDAsItWas) {
  // The cases are no section at all, and a section without iMaxIslandID whose Data holds 16 bytes.
  // Neither gives rows or changes the max ID.
  const Bytes cases[] = {
      Bytes(),
      Bytes("<Streets><Data>0123456789012345</Data></Streets>"),
  };
  for (const Bytes& section : cases) {
    isd::Island isl;
    isl.TheIsland.MaxIslandID = "kept";
    load(isl, Format::Standard, section);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(StreetGrid), 0);
    EXPECT_EQ(isl.TheIsland.MaxIslandID, "kept");
    EXPECT_EQ(statusRow(isl, 18), "100%,100%,100%,100%,ok");
  }
}

TEST(Streets, MaxIDLongerThanTenCharactersReadsAsEmpty) {
  isd::Island isl;
  // The same island is loaded twice; the second load keeps a 10-character ID, so ten is the exact
  // limit.
  load(isl, Format::Standard, streetSection("12345678901", {}, Format::Standard));
  EXPECT_EQ(isl.TheIsland.MaxIslandID, "");
  load(isl, Format::Standard, streetSection("1234567890", {}, Format::Standard));
  EXPECT_EQ(isl.TheIsland.MaxIslandID, "1234567890");
}

TEST(Streets, ShortDataElementGivesNoRows) {
  isd::Island isl;
  load(isl, Format::Standard,
       Bytes("<Streets><iMaxIslandID>1</iMaxIslandID><Data>CDATA[\x10</Data></Streets>"sv));
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(StreetGrid), 0);
}

TEST(Streets, NeighbourLengthIsLimitedToTheBytesOfTheElement) {
  // The length claims a billion entries; only the two that stand before "</m_Neighbours>"
  // are read.
  Bytes section("<Streets><iMaxIslandID>1</iMaxIslandID><Data><i><m_ptPos>");
  section.blob(Bytes().i64(1).i64(2)).s("</m_ptPos><m_Neighbours>");
  // 0xFFFFFFF0 is the claimed length. Columns 5, 6 and 7 then show the list, a count of 2 taken
  // from the list, and the type.
  section.blobWithLength(0xFFFFFFF0u, Bytes().i32(4).i32(9)).s("</m_Neighbours>");
  section.s("<m_Type>2</m_Type></i></Data></Streets>");
  isd::Island isl;
  load(isl, Format::Standard, section);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(StreetGrid), 1);
  EXPECT_EQ(isl.grids.GetFromGrid(StreetGrid, 5, 1), "4,9");
  EXPECT_EQ(isl.grids.GetFromGrid(StreetGrid, 6, 1), "2");
  EXPECT_EQ(isl.grids.GetFromGrid(StreetGrid, 7, 1), "2");
}

TEST(Streets, LastPointWithoutNeighbourTagsEndsTheWalk) {
  // The last point lacks both neighbour tags: it has no neighbours, its type is its own, and
  // the walk ends instead of starting again at the beginning of the file.
  Bytes section("<Streets><iMaxIslandID>1</iMaxIslandID><Data>");
  section.s("<i><m_ptPos>").blob(Bytes().i64(4096).i64(1)).s("</m_ptPos><m_Neighbours>");
  section.append(int32Blob({1})).s("</m_Neighbours><m_Type>1</m_Type></i>");
  section.s("<i><m_ptPos>").blob(Bytes().i64(8192).i64(2)).s("</m_ptPos><m_Neighbours>");
  section.append(int32Blob({0, 2})).s("</m_Neighbours><m_Type>2</m_Type></i>");
  section.s("<i><m_ptPos>").blob(Bytes().i64(12288).i64(3)).s("</m_ptPos><m_Type>3</m_Type></i>");
  section.s("</Data></Streets>");
  isd::Island isl;
  load(isl, Format::Standard, section);
  const Rows expected = {
      {"0", "4096", "1", "1.0000000000000000", ".0002441406250000", "1", "1", "1"},
      {"1", "8192", "2", "2.0000000000000000", ".0004882812500000", "0,2", "2", "2"},
      {"2", "12288", "3", "3.0000000000000000", ".0007324218750000", "", "0", "3"},
  };
  // The y values 1, 2 and 3 scale to 1 / 4096 = .000244140625 and so on. The third row has an
  // empty list, a count of 0 and its own type 3.
  EXPECT_EQ(rowsOf(isl, StreetGrid, 8), expected);
}

TEST(Streets, OldFormatStreetsAreWrittenAfterTheObjectGroups) {
  isd::Island isl;
  load(isl, Format::Old, streetSection("1", samplePoints(), Format::Old));
  // InitNewIsland writes the whole island into isl.out. In the old format the streets section must
  // follow "</ObjectGroups>" and come out unchanged.
  isd::InitNewIsland(isl);
  const std::string file(isl.out.written());
  const size_t streets = file.find("<Streets>");
  ASSERT_NE(streets, std::string::npos);
  EXPECT_GT(streets, file.find("</ObjectGroups>"));
  EXPECT_NE(file.find(streetSection("1", samplePoints(), Format::Old).str()), std::string::npos);
}

TEST(Streets, EveryTruncationOfTheSectionEnds) {
  // The "<Head>" prefix places the section after other bytes, so each cut reads from inside a
  // larger file.
  for (Format f : {Format::Standard, Format::Old})
    readEveryTruncation(Bytes("<Head>").append(streetSection("7", samplePoints(), f)),
                        {isd::GetStreets}, isd::WriteStreets);
}

}  // namespace
