// Construction records: the reader on byte-built files, the writer's bytes, round trips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "island/exports.h"
#include "island/numbers.h"
#include "records_support.h"

namespace {

using namespace recordstest;
using namespace std::string_view_literals;
using isd::ConstructGrid;

// One snap position; typeBytes packs X and Y as two 64-bit values into a single blob.
struct SnapPos {
  int64_t x, y;
};

// One build-list entry in the order typeBytes writes it; every value but the position is inserted
// as text, so tests can supply sentinels or non-numbers.
struct TypeSpec {
  std::string code;
  std::string player;
  int64_t x, y, z;
  std::string direction;
  std::string guid;
  std::string variation;
  std::string snapTo;
  std::string name;
  std::vector<SnapPos> positions;
};

// A construction record; check and counter are text that the reader shows in columns 7 and 8 of
// the record row.
struct RecordSpec {
  std::string name;
  std::vector<TypeSpec> types;
  std::string check;
  std::string counter;
};

// The value goes in unescaped and is followed by a line break, which matches what the writer emits
// after each element.
Bytes element(const std::string& tag, const std::string& value) {
  return Bytes("<" + tag + ">" + value + "</" + tag + ">").crlf();
}

// The section laid out exactly as the writer lays it out.
Bytes typeBytes(const TypeSpec& t, Format f) {
  Bytes b;
  b.s("<i>").append(element("Type", t.code)).append(element("PlayerID", t.player));
  // The position blob holds X, Y and Z as three consecutive 64-bit values.
  b.s("<Position>").blob(Bytes().i64(t.x).i64(t.y).i64(t.z)).s("</Position>").crlf();
  b.append(element("Direction", t.direction)).append(element("GUID", t.guid));
  b.append(element("Variation", t.variation)).append(element("SnapToHID", t.snapTo));
  b.append(element("Name", t.name)).s("<Positions>");
  for (const SnapPos& p : t.positions) {
    Bytes blob = Bytes().blob(Bytes().i64(p.x).i64(p.y));
    // The old format wraps each snap blob in "<i><data>…</></i>", the standard one only in
    // "<i>…</i>"; the writer chooses by BadFormat.
    if (f == Format::Old)
      b.s("<i><data>").append(blob).s("</></i>").crlf();
    else
      b.s("<i>").append(blob).s("</i>").crlf();
  }
  // The MultiObject element is always written empty, with its own line break.
  b.s("</Positions>").crlf().s("<MultiObject></MultiObject>").crlf().s("</i>").crlf();
  return b;
}

// The opening tag carries no line break, but each record and the closing tag do; an empty vector
// gives exactly the bytes EmptyTableWritesEmptySection expects.
Bytes constructionSection(const std::vector<RecordSpec>& records, Format f) {
  Bytes b("<ConstructionRecords>");
  for (const RecordSpec& r : records) {
    b.s("<i>").append(element("Name", r.name)).s("<BuildList>");
    for (const TypeSpec& t : r.types) b.append(typeBytes(t, f));
    b.s("</BuildList>").crlf();
    b.append(element("CheckPosition", r.check)).append(element("PlayCounter", r.counter));
    b.s("</i>").crlf();
  }
  return b.s("</ConstructionRecords>").crlf();
}

// Z is 1 << 40 = 1099511627776 to push past 32 bits, and the three snap positions include zero and
// negative values.
TypeSpec houseType() {
  return {"Haus",
          "3",
          8192,
          -4096,
          1LL << 40,
          "2",
          "1000004",
          "1",
          "77",
          "Lager",
          {{409600, 819200}, {0, 5}, {-12, -7}}};
}

// No snap positions and an empty SnapToHID; the reader still adds a marker row for such a type.
TypeSpec bareType() {
  return {"T2", "0", 1, 2, 3, "0", "55", "0", "", "Anbau", {}};
}

// Two records with three types and three snap positions read as 10 rows: 2 record rows, 3 type
// rows, 3 snap rows and 2 marker rows.
std::vector<RecordSpec> sampleRecords() {
  return {{"Residenz", {houseType(), bareType()}, "12", "0"}, {"Zweite", {bareType()}, "-5", "7"}};
}

class ConstructionFormats : public ::testing::TestWithParam<Format> {};

TEST_P(ConstructionFormats, ReadsRecordsTypesAndSnapPositionsIntoRows) {
  isd::Island isl;
  load(isl, GetParam(), constructionSection(sampleRecords(), GetParam()));
  // Record rows keep the name in column 0 and the check and counter in 7 and 8. Type rows leave
  // column 0 empty and hold x, y, z, type, direction, GUID, variation, SnapToHID and name in 1 to
  // 9. A type without positions gets a "SnapPositions" row with X "0" and an empty Y.
  const Rows expected = {
      {"Residenz", "", "", "", "", "", "", "12", "0", ""},
      {"", "8192", "-4096", "1099511627776", "Haus", "2", "1000004", "1", "77", "Lager"},
      {"SnapPositions", "409600", "819200", "", "", "", "", "", "", ""},
      {"SnapPositions", "0", "5", "", "", "", "", "", "", ""},
      {"SnapPositions", "-12", "-7", "", "", "", "", "", "", ""},
      {"", "1", "2", "3", "T2", "0", "55", "0", "", "Anbau"},
      {"SnapPositions", "0", "", "", "", "", "", "", "", ""},
      {"Zweite", "", "", "", "", "", "", "-5", "7", ""},
      {"", "1", "2", "3", "T2", "0", "55", "0", "", "Anbau"},
      {"SnapPositions", "0", "", "", "", "", "", "", "", ""},
  };
  EXPECT_EQ(rowsOf(isl, ConstructGrid, 10), expected);
  EXPECT_EQ(statusRow(isl, 14), "100%,100%,40%,40%,most structures");
}

TEST_P(ConstructionFormats, CanonicalSectionIsWrittenBackByteForByte) {
  std::vector<RecordSpec> records = sampleRecords();
  // A record whose name is empty is written back as a record with an empty name.
  records.push_back({"", {houseType()}, "1", "2"});
  const Bytes section = constructionSection(records, GetParam());
  isd::Island isl;
  load(isl, GetParam(), section);
  // Reading and writing back must reproduce every byte, including the extra record with the empty
  // name.
  EXPECT_EQ(writeWith(isl, isd::WriteConstructionRecords), section.str());
}

TEST_P(ConstructionFormats, SnapPositionBlobIsWrappedOnlyInTheOldFormat) {
  isd::Island isl;
  // Only the write path is tested here, so the format is chosen by setting BadFormat directly
  // instead of loading a header.
  isl.TheIsland.BadFormat = GetParam() == Format::Old;
  // The type row's columns 10 and 11 hold player "4" and GUID "99"; the expected bytes show these
  // are written instead of the "0" in column 6.
  fillTable(isl, ConstructGrid,
            {{"R", "", "", "", "", "", "", "0", "0"},
             {"", "1", "2", "3", "T", "0", "0", "0", "", "N", "4", "99"},
             {"SnapPositions", "0", "-3"}});
  std::vector<RecordSpec> records = {
      {"R", {{"T", "4", 1, 2, 3, "0", "99", "0", "", "N", {{0, -3}}}}, "0", "0"}};
  EXPECT_EQ(writeWith(isl, isd::WriteConstructionRecords),
            constructionSection(records, GetParam()).str());
}

INSTANTIATE_TEST_SUITE_P(BothFormats, ConstructionFormats,
                         ::testing::Values(Format::Standard, Format::Old),
                         [](const auto& info) { return formatName(info.param); });

TEST(ConstructionRecords, PlayerIDAndGUIDNumberAreKeptInHiddenColumns) {
  isd::Island isl;
  // With the reference lists loaded, column 6 shows the GUID number joined to a name.
  isdtest::loadRepositoryReferenceLists(isl);
  load(isl, Format::Standard, constructionSection(sampleRecords(), Format::Standard));
  // Column 6 shows the GUID's name; the number and the player ID stay behind the table.
  EXPECT_EQ(isl.grids.GetFromGrid(ConstructGrid, 6, 2), "1000004=Lagerhaus");
  EXPECT_EQ(isl.grids.GetFromGrid(ConstructGrid, isd::ConstructGUIDCol, 2), "1000004");
  EXPECT_EQ(isl.grids.GetFromGrid(ConstructGrid, isd::ConstructPlayerIDCol, 2), "3");
  // The player ID and the bare GUID number sit outside the ten counted columns, so neither the CSV
  // header nor the XML export includes them.
  EXPECT_EQ(isl.grids.table(ConstructGrid).columnCount(), 10);
  const std::string csv = isd::tableAsCsv(isl.grids.table(ConstructGrid));
  const std::string firstLine = csv.substr(0, csv.find("\r\n"));
  EXPECT_EQ(firstLine,
            "Name,x (Int64),y (Int64),z (Int64),Type/nr,direction,GUID,<Variation>,"
            "<SnapToHID>,<Name>");
  // The house type row is found by its empty name cell followed by x = 8192; the +2 skips the line
  // break.
  const size_t typeLine = csv.find("\r\n,8192");
  ASSERT_NE(typeLine, std::string::npos);
  EXPECT_EQ(csv.substr(typeLine + 2, csv.find("\r\n", typeLine + 2) - typeLine - 2),
            ",8192,-4096,1099511627776,Haus,2,1000004=Lagerhaus,1,77,Lager");
  // No cell with column="10" appears in the XML, so the hidden columns are not exported.
  EXPECT_EQ(isd::tableAsXml(isl.grids.table(ConstructGrid)).find("column=\"10\""),
            std::string::npos);
  // The written file has the number, not the name.
  EXPECT_EQ(writeWith(isl, isd::WriteConstructionRecords),
            constructionSection(sampleRecords(), Format::Standard).str());
}

TEST(ConstructionRecords, NameLengthLimits) {
  struct Case {
    std::string recordName, typeName, recordCell, typeCell;
  };
  const std::string r60(60, 'r'), r61(61, 'r'), t40(40, 't'), t41(41, 't');
  // Record names up to 60 and type names up to 40 characters are kept; one more character makes
  // the cell empty.
  const Case cases[] = {
      {r60, t40, r60, t40},
      {r61, t41, "", ""},
      {"R", "x", "R", ""},  // a type name of one character reads as empty
      {"R", "xy", "R", "xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recordName + " / " + c.typeName);
    TypeSpec t = bareType();
    t.name = c.typeName;
    isd::Island isl;
    load(isl, Format::Standard,
         constructionSection({{c.recordName, {t}, "1", "2"}}, Format::Standard));
    // Three rows: the record, its type and the type's marker row, since bareType has no positions.
    ASSERT_EQ(isl.grids.GetNumLinesInGrid(ConstructGrid), 3);
    // Rows are counted from 1 and columns from 0, so (0, 1) is the record name and (9, 2) the type
    // name.
    EXPECT_EQ(isl.grids.GetFromGrid(ConstructGrid, 0, 1), c.recordCell);
    EXPECT_EQ(isl.grids.GetFromGrid(ConstructGrid, 9, 2), c.typeCell);
  }
}

TEST(ConstructionRecords, OverLongRecordNameIsWrittenAsRecordWithEmptyName) {
  isd::Island isl;
  TypeSpec t = bareType();
  load(isl, Format::Standard,
       constructionSection({{std::string(61, 'n'), {t}, "1", "2"}}, Format::Standard));
  // The 61-character name is read as empty, so it comes back as an empty Name element.
  EXPECT_EQ(writeWith(isl, isd::WriteConstructionRecords),
            constructionSection({{"", {t}, "1", "2"}}, Format::Standard).str());
}

TEST(ConstructionRecords, MissingOrTinySectionGivesNoRowsAndNoResidence) {
  // An absent section and one with only 10 bytes between the tags both give no rows.
  for (const Bytes& section :
       {Bytes(), Bytes("<ConstructionRecords>0123456789</ConstructionRecords>")}) {
    isd::Island isl;
    load(isl, Format::Standard, section);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(ConstructGrid), 0);
    // Status row 14 reports the missing residence instead of the percentages shown for a full
    // read.
    EXPECT_EQ(statusRow(isl, 14), "100%,100%,100%,100%,ok (no residence)");
  }
}

TEST(ConstructionRecords, EmptyTableWritesEmptySection) {
  isd::Island isl;
  // ClearStringGrids leaves the table empty, so only the section tags and a line break are
  // written.
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteConstructionRecords),
            "<ConstructionRecords></ConstructionRecords>\r\n");
}

TEST(ConstructionRecords, ShortPositionListGetsMarkerAndIsWrittenAsEmptyList) {
  // "<Positions>" holding fewer than 10 bytes: one marker row.
  Bytes section(
      "<ConstructionRecords><i><Name>R</Name><BuildList><i><Type>T</Type>"
      "<PlayerID>1</PlayerID><Position>");
  section.blob(Bytes().i64(1).i64(2).i64(3));
  section.s(
      "</Position><Direction>0</Direction><GUID>5</GUID><Variation>0</Variation>"
      "<SnapToHID>x</SnapToHID><Name>NN</Name><Positions>  \r\n </Positions>"
      "<MultiObject></MultiObject></i></BuildList><CheckPosition>1</CheckPosition>"
      "<PlayCounter>2</PlayCounter></i></ConstructionRecords>");
  isd::Island isl;
  load(isl, Format::Standard, section);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(ConstructGrid), 3);
  // The marker row has X "0" and an empty Y.
  EXPECT_EQ(rowsOf(isl, ConstructGrid, 3)[2], (std::vector<std::string>{"SnapPositions", "0", ""}));
  const std::string out = writeWith(isl, isd::WriteConstructionRecords);
  // The marker is written back as an empty Positions element followed by the usual MultiObject and
  // closing tags.
  EXPECT_NE(out.find("<Name>NN</Name>\r\n<Positions></Positions>\r\n<MultiObject></MultiObject>"
                     "\r\n</i>\r\n</BuildList>\r\n"),
            std::string::npos);
}

TEST(ConstructionRecords, PositionListWithoutBlobsStillGetsMarker) {
  // Ten bytes or more but no blob: the type still gets its marker, so it is closed on writing.
  Bytes section(
      "<ConstructionRecords><i><Name>R</Name><BuildList><i><Type>T</Type>"
      "<PlayerID>1</PlayerID><Position>");
  section.blob(Bytes().i64(1).i64(2).i64(3));
  section.s(
      "</Position><Name>NN</Name><Positions>                </Positions></i>"
      "</BuildList></i></ConstructionRecords>");
  isd::Island isl;
  load(isl, Format::Standard, section);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(ConstructGrid), 3);
  // Row 3 is the marker, and its empty Y in column 2 is what lets the writer close the type.
  EXPECT_EQ(isl.grids.GetFromGrid(ConstructGrid, 0, 3), "SnapPositions");
  EXPECT_EQ(isl.grids.GetFromGrid(ConstructGrid, 2, 3), "");
}

TEST(ConstructionRecords, MissingTagsGiveSentinelsAndEmptyCells) {
  Bytes section("<ConstructionRecords><i><Name>R</Name><BuildList><i><Type>T</Type><Position>");
  section.blob(Bytes().i64(1).i64(2).i64(3));
  section.s(
      "</Position><GUID></GUID><Positions></Positions></i></BuildList></i>"
      "</ConstructionRecords>");
  isd::Island isl;
  load(isl, Format::Standard, section);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(ConstructGrid), 3);
  // Missing CheckPosition and PlayCounter read as -1.
  EXPECT_EQ(rowsOf(isl, ConstructGrid, 10)[0],
            (std::vector<std::string>{"R", "", "", "", "", "", "", "-1", "-1", ""}));
  // A missing Direction stays an empty text cell, an empty GUID reads as -2, a missing Variation
  // reads as -1, and missing SnapToHID and Name give empty cells.
  EXPECT_EQ(rowsOf(isl, ConstructGrid, 10)[1],
            (std::vector<std::string>{"", "1", "2", "3", "T", "", "-2", "-1", "", ""}));
  // The missing PlayerID reads as -1 in its hidden column.
  EXPECT_EQ(isl.grids.GetFromGrid(ConstructGrid, isd::ConstructPlayerIDCol, 2), "-1");
}

TEST(ConstructionRecords, HandBuiltRowsAreWrittenByKind) {
  // Decisions about rows the reader does not produce: a snap position whose X is 0 or below is
  // a position; only an empty Y marks "no positions".
  isd::Island isl;
  // Columns 10 and 11 supply PlayerID "P" and GUID "G"; the "g" in column 6 is not written.
  fillTable(isl, ConstructGrid,
            {{"R", "", "", "", "", "", "", "c", "p"},
             {"", "1", "2", "3", "T", "d", "g", "v", "s", "n", "P", "G"},
             {"SnapPositions", "-1", "4"},
             {"SnapPositions", "0", "0"}});
  Bytes expected(
      "<ConstructionRecords><i><Name>R</Name>\r\n<BuildList><i><Type>T</Type>\r\n"
      "<PlayerID>P</PlayerID>\r\n<Position>");
  expected.blob(Bytes().i64(1).i64(2).i64(3))
      .s("</Position>\r\n<Direction>d</Direction>\r\n"
         "<GUID>G</GUID>\r\n<Variation>v</Variation>\r\n"
         "<SnapToHID>s</SnapToHID>\r\n<Name>n</Name>\r\n"
         "<Positions><i>");
  // Both snap rows have a non-empty Y, so (-1, 4) and (0, 0) are each written as a position blob.
  expected.blob(Bytes().i64(-1).i64(4)).s("</i>\r\n<i>");
  expected.blob(Bytes().i64(0).i64(0))
      .s("</i>\r\n</Positions>\r\n<MultiObject></MultiObject>\r\n"
         "</i>\r\n</BuildList>\r\n<CheckPosition>c"
         "</CheckPosition>\r\n<PlayCounter>p</PlayCounter>\r\n"
         "</i>\r\n</ConstructionRecords>\r\n");
  EXPECT_EQ(writeWith(isl, isd::WriteConstructionRecords), expected.str());
}

TEST(ConstructionRecords, NonNumericPositionStopsTheWrite) {
  // A non-numeric x, an empty z, a decimal snap X and an empty snap X must each raise
  // ConversionError.
  const Rows cases[] = {
      {{"R"}, {"", "1", "x", "3", "T"}},
      {{"R"}, {"", "1", "2", "", "T"}},
      {{"R"}, {"", "1", "2", "3", "T"}, {"SnapPositions", "1.5", "2"}},
      {{"R"}, {"", "1", "2", "3", "T"}, {"SnapPositions", "", "2"}},
  };
  for (const Rows& rows : cases) {
    isd::Island isl;
    fillTable(isl, ConstructGrid, rows);
    EXPECT_THROW(writeWith(isl, isd::WriteConstructionRecords), isd::ConversionError);
  }
}

// Each case needs either a tag that never comes, a blob that runs past the end of the file, or
// both.
TEST(ConstructionRecords, DamagedSectionsEndWithoutHangingOrReadingOutside) {
  const Bytes cases[] = {
      // A record without a build list, and a type without a position blob.
      Bytes("<ConstructionRecords><i><Name>A</Name><i><Name>B</Name><CheckPosition>4"
            "</CheckPosition></ConstructionRecords>"),
      Bytes("<ConstructionRecords><i><Name>A</Name><BuildList><i><Type>T</Type><Name>NN</Name>"
            "<i><Type>U</Type></BuildList></i></ConstructionRecords>"),
      // A snap position blob cut off by the end of the file.
      Bytes("<ConstructionRecords><i><Name>A</Name><BuildList><i><Type>T</Type>"
            "<Positions>   <i>CDATA[\x10\x00\x00\x00\x01\x02</Positions></BuildList>"
            "</ConstructionRecords>"sv),
      // Blob lengths and a section that the end of the file cuts off.
      Bytes("<ConstructionRecords><i><Name>A</Name><BuildList><i><Type>T</Type>CDATA[\x18"sv),
  };
  for (const Bytes& section : cases) {
    isd::Island isl;
    load(isl, Format::Standard, section);
    // Only a bound on the row count is checked; the reads must end without hanging or running past
    // the buffer.
    EXPECT_LE(isl.grids.GetNumLinesInGrid(ConstructGrid), 5);
  }
  isd::Island isl;
  // Each record takes the first check position that follows its name.
  load(isl, Format::Standard, cases[0]);
  // Record B has no check position of its own, so both records read the same 4; the play counter
  // is missing and reads -1.
  EXPECT_EQ(rowsOf(isl, ConstructGrid, 9), (Rows{{"A", "", "", "", "", "", "", "4", "-1"},
                                                 {"B", "", "", "", "", "", "", "4", "-1"}}));
  load(isl, Format::Standard, cases[1]);
  // Types without a position blob read as 0, 0, 0 and still each get a marker row.
  EXPECT_EQ(rowsOf(isl, ConstructGrid, 5), (Rows{{"A", "", "", "", ""},
                                                 {"", "0", "0", "0", "T"},
                                                 {"SnapPositions", "0", "", "", ""},
                                                 {"", "0", "0", "0", "U"},
                                                 {"SnapPositions", "0", "", "", ""}}));
}

// The full sample section, in each format, is passed to readEveryTruncation with the reader and
// the writer.
TEST(ConstructionRecords, EveryTruncationOfTheSectionEnds) {
  for (Format f : {Format::Standard, Format::Old})
    readEveryTruncation(constructionSection(sampleRecords(), f), {isd::GetConstructionRecords},
                        isd::WriteConstructionRecords);
}

}  // namespace
