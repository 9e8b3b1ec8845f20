// Nature and grass objects: reading tables 14 and 15 from byte-built files of both formats,
// writing them back byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "island/island.h"
#include "island/numbers.h"
#include "island/sections/sections.h"
#include "support/island_bytes.h"

using isdtest::Bytes;

namespace {

// Takes the left operand by value, so the append works on a copy and the joined bytes are moved
// out as the result.
Bytes operator+(Bytes a, const Bytes& b) {
  return std::move(a.append(b));
}

// Defaults for one nature or grass object; each test changes only the fields it checks, and
// WriterEmitsTheStandardLayout expects exactly these defaults byte for byte.
struct NatureObject {
  std::string id = "17";
  std::string guid = "100";
  std::string variation = "2";
  // Raw 64-bit values of the position blob; the grid shows them unchanged and also divided by
  // 4096, so 8192, -4096 and 2048 appear as 2, -1 and .5.
  std::array<int64_t, 3> stored{8192, -4096, 2048};  // P1, P2, P3 in file order
  std::string playerID = "3";
  std::string orientation = "0";
  std::string scale = "1.5";
  std::array<float, 4> rotation{1.0f, 0.0f, 0.0f, 0.0f};        // standard format
  // In the old format each component is written as text, so any string, even one that is not a
  // number, reaches the file and the grid.
  std::array<std::string, 4> rotationText{"1", "0", "0", "0"};  // old format
  std::string invisible = "0";
};

// One object exactly as the writer lays it out.
Bytes objectBytes(const NatureObject& o, bool old) {
  Bytes b;
  // Every element line ends in CR LF; the writer produces the same line breaks, and the
  // byte-for-byte round-trip comparisons depend on that.
  b.s("<Object><m_ID>" + o.id + "</m_ID>").crlf();
  b.s("<m_GUID>" + o.guid + "</m_GUID>").crlf();
  b.s("<m_Variation>" + o.variation + "</m_Variation>").crlf();
  Bytes position;
  // The three values go into one blob in file order; WriterEmitsTheStandardLayout shows the
  // framing of such a blob as "CDATA[", a 4-byte length, the data and "]".
  for (int64_t v : o.stored) position.i64(v);
  // The old format wraps the blob in a "<data>" element closed by "</>"; the standard format puts
  // it straight inside the tag.
  b.s(old ? "<m_Position><data>" : "<m_Position>").blob(position);
  b.s(old ? "</></m_Position>" : "</m_Position>").crlf();
  b.s("<m_PlayerID>" + o.playerID + "</m_PlayerID>").crlf();
  // This object-level orientation is plain text; the second m_Orientation, inside the Nature
  // element, is the four-component rotation.
  b.s("<m_Orientation>" + o.orientation + "</m_Orientation>").crlf();
  b.s("<Nature><m_Scale>" + o.scale + "</m_Scale>").crlf();
  if (old) {
    // Components are written in the order w, x, y, z, matching rotationText indices 0 to 3.
    b.s("<m_Orientation><w>" + o.rotationText[0] + "</w>").crlf();
    b.s("<x>" + o.rotationText[1] + "</x>").crlf();
    b.s("<y>" + o.rotationText[2] + "</y>").crlf();
    b.s("<z>" + o.rotationText[3] + "</z>").crlf();
    b.s("</m_Orientation>").crlf();
  } else {
    Bytes rotation;
    for (float v : o.rotation) rotation.f32(v);
    b.s("<m_Orientation>").blob(rotation).s("</m_Orientation>").crlf();
  }
  b.s("<m_InvisibleRefCounter>" + o.invisible + "</m_InvisibleRefCounter>").crlf();
  b.s("</Nature>").crlf().s("</Object>").crlf();
  return b;
}

// The object list is closed by "</Objects>" and the section by "</Nature>", each on its own line.
Bytes natureSection(const std::vector<NatureObject>& objects, bool old) {
  Bytes b("<Nature><Objects>");
  for (const NatureObject& o : objects) b.append(objectBytes(o, old));
  return b.s("</Objects>").crlf().s("</Nature>").crlf();
}

// Besides its own list, the grass section also closes the outer "<Objects>" that islandFile opens,
// so it has to come last; the grass writer emits that closing tag too.
Bytes grassSection(const std::vector<NatureObject>& objects, bool old) {
  Bytes b("<Grass><Objects>");
  for (const NatureObject& o : objects) b.append(objectBytes(o, old));
  return b.s("</Objects>").crlf().s("</Grass>").crlf().s("</Objects>").crlf();
}

Bytes islandFile(const Bytes& sections, bool old) {
  // Header chosen by format, then an empty simple-objects section, then the given sections.
  Bytes b = old ? isdtest::oldHeader() : isdtest::standardHeader();
  return b.s("<Objects><Simple><Objects></Objects>").crlf().s("</Simple>").crlf().append(sections);
}

// Reads both sections as the object reader starts them.
void readBoth(isd::Island& isl, const Bytes& file, bool old) {
  isdtest::setBytes(isl, file);
  // Tables are cleared before the readers run, so the rows counted afterwards come only from these
  // two readers.
  isl.ClearStringGrids();
  // BadFormat tells the readers which layout to expect; it must match the header and the layout
  // built with the same flag.
  isl.TheIsland.BadFormat = old;
  // Each opening tag is searched over the whole buffer; a result of zero or less skips that
  // reader, leaving its table empty.
  int32_t I = isl.in.BufMoveTo(isl.in.IISize, 0, "<Nature><Objects>");
  if (I > 0) isd::GetNatureObjects(isl, I);
  I = isl.in.BufMoveTo(isl.in.IISize, 0, "<Grass><Objects>");
  if (I > 0) isd::GetGrassObjects(isl, I);
}

std::string writeBoth(isd::Island& isl) {
  // The output is reset so written() holds only these two sections; the true call writes the
  // nature section and the false call the grass section, in file order.
  isl.out.reset();
  isd::WriteNatureObjects(isl, true);
  isd::WriteNatureObjects(isl, false);
  return std::string(isl.out.written());
}

// Cells of row r, with rows counted from 1, across every column of the table.
std::vector<std::string> row(const isd::Island& isl, int grid, int r) {
  std::vector<std::string> cells;
  for (int c = 0; c < isl.grids.table(grid).columnCount(); ++c)
    cells.emplace_back(isl.grids.GetFromGrid(grid, c, r));
  return cells;
}

// Columns 1 to 5 of status row r: four percentages followed by a remark.
std::vector<std::string> statusRow(const isd::Island& isl, int r) {
  std::vector<std::string> cells;
  for (int c = 1; c <= 5; ++c) cells.push_back(isl.zustand.cell(c, r));
  return cells;
}

// kAssumedOk is what a reported section gets; kReset is what a row keeps when its section was not
// reported.
const std::vector<std::string> kAssumedOk{"100%", "100%", "100%", "100%", "assumed ok"};
const std::vector<std::string> kReset{"0%", "0%", "0%", "0%", ""};

TEST(NatureObjects, StandardFormatFillsEveryColumn) {
  isd::Island isl;
  // With a GUID list, column 2 and the HID list's third column get the matching "100=..." entry;
  // without one, as in HIDListHoldsBothTablesSortedByHID, they hold the bare GUID.
  isl.refs.HasGuidList = true;
  isl.refs.GuidList = {"GUID names", "100=Oak tree"};
  NatureObject o;
  o.id = "4711";
  o.rotation = {1.0f, 0.0f, -0.25f, 0.5f};
  o.invisible = "1";
  readBoth(isl, islandFile(natureSection({o}, false) + grassSection({}, false), false), false);

  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::NatureGrid), 1);
  // Column layout: ID, GUID, GUID name, variation, player, three stored values, the same divided
  // by 4096 as 16-digit decimals, orientation, scale, four rotation floats, invisible counter.
  EXPECT_EQ(
      row(isl, isd::NatureGrid, 1),
      (std::vector<std::string>{"4711", "100", "100=Oak tree", "2", "3", "8192", "-4096", "2048",
                                "2.0000000000000000", "-1.0000000000000000", ".5000000000000000",
                                "0", "1.5", "1.0000000000000000", ".0000000000000000",
                                "-.2500000000000000", ".5000000000000000", "1"}));
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::HIDGrid), 1);
  EXPECT_EQ(row(isl, isd::HIDGrid, 1),
            (std::vector<std::string>{"4711", "NatureGrid", "100=Oak tree"}));
  // Status rows 21 and 22 belong to the nature and grass sections.
  EXPECT_EQ(statusRow(isl, 21), kAssumedOk);
  // An empty grass section is shorter than 40 bytes: no report.
  EXPECT_EQ(statusRow(isl, 22), kReset);
}

TEST(NatureObjects, OldFormatSwapsTheSecondAndThirdCoordinateAndKeepsRotationTexts) {
  isd::Island isl;
  NatureObject o;
  // The old-format rotation texts, including "abc", are copied into columns 13 to 16 without
  // parsing.
  o.rotationText = {"1.0", "0.5", "-0", "abc"};
  readBoth(isl, islandFile(natureSection({o}, true) + grassSection({o}, true), true), true);

  for (int grid : {isd::NatureGrid, isd::GrassGrid}) {
    SCOPED_TRACE(grid);
    ASSERT_EQ(isl.grids.GetNumLinesInGrid(grid), 1);
    const std::vector<std::string> r = row(isl, grid, 1);
    // Stored order 8192, -4096, 2048 lands as 8192, 2048, -4096; the scaled columns follow the
    // same swap, so column 9 is .5 and column 10 is -1.
    EXPECT_EQ(r[5], "8192");
    EXPECT_EQ(r[6], "2048");
    EXPECT_EQ(r[7], "-4096");
    EXPECT_EQ(r[9], ".5000000000000000");
    EXPECT_EQ(r[10], "-1.0000000000000000");
    EXPECT_EQ((std::vector<std::string>(r.begin() + 13, r.begin() + 17)),
              (std::vector<std::string>{"1.0", "0.5", "-0", "abc"}));
  }
  EXPECT_EQ(statusRow(isl, 21), kAssumedOk);
  EXPECT_EQ(statusRow(isl, 22), kAssumedOk);
}

TEST(NatureObjects, HIDListHoldsBothTablesSortedByHID) {
  isd::Island isl;
  NatureObject a, b, c;
  a.id = "5000000000";
  b.id = "10";
  c.id = "20";
  c.guid = "7";
  // Two nature objects, one with an ID beyond 32 bits, and one grass object with its own GUID.
  readBoth(isl, islandFile(natureSection({a, b}, false) + grassSection({c}, false), false), false);
  // Both tables share one list ordered by HID: grass object 20 sits between nature objects 10 and
  // 5000000000, and its third column is the bare GUID 7 because no GUID list is loaded.
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::HIDGrid), 3);
  EXPECT_EQ(row(isl, isd::HIDGrid, 1), (std::vector<std::string>{"10", "NatureGrid", "100"}));
  EXPECT_EQ(row(isl, isd::HIDGrid, 2), (std::vector<std::string>{"20", "GrassGrid", "7"}));
  EXPECT_EQ(row(isl, isd::HIDGrid, 3),
            (std::vector<std::string>{"5000000000", "NatureGrid", "100"}));
}

TEST(NatureObjects, NatureSectionWithoutGrassSectionIsNotRead) {
  isd::Island isl;
  // Without a "<Grass><Objects>" tag the nature objects stay unread as well, and status row 21
  // keeps its reset values.
  readBoth(isl, islandFile(natureSection({NatureObject{}}, false), false), false);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::NatureGrid), 0);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::HIDGrid), 0);
  EXPECT_EQ(statusRow(isl, 21), kReset);
}

TEST(NatureObjects, SectionsBelowFortyBytesAreNotReported) {
  struct Case {
    size_t bytes;
    std::vector<std::string> status;
  };
  // Each section body is exactly c.bytes spaces: 39 leaves both status rows reset, while 40 marks
  // both assumed ok even though neither section yields a row.
  for (const Case& c : {Case{39, kReset}, Case{40, kAssumedOk}}) {
    SCOPED_TRACE(c.bytes);
    isd::Island isl;
    Bytes sections("<Nature><Objects>");
    sections.fill(' ', c.bytes).s("<Grass><Objects>").fill(' ', c.bytes).s("</Grass>");
    readBoth(isl, islandFile(sections, false), false);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::NatureGrid), 0);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::GrassGrid), 0);
    EXPECT_EQ(statusRow(isl, 21), c.status);
    EXPECT_EQ(statusRow(isl, 22), c.status);
  }
}

TEST(NatureObjects, MissingValuesComeFromTheNextObjectOrAreSentinels) {
  isd::Island isl;
  NatureObject first, second;
  first.id = "1";
  second.id = "2";
  second.playerID = "9";
  std::string firstBytes = objectBytes(first, false).str();
  // The first object's PlayerID line is removed; the erased length is that of the line with the
  // default value 3.
  firstBytes.erase(firstBytes.find("<m_PlayerID>"),
                   std::string("<m_PlayerID>3</m_PlayerID>\r\n").size());
  NatureObject empty;
  empty.id = "3";
  empty.playerID = "";
  Bytes section("<Nature><Objects>");
  section.s(firstBytes).append(objectBytes(second, false)).append(objectBytes(empty, false));
  section.s("</Objects>").crlf().s("</Nature>").crlf().append(grassSection({}, false));
  readBoth(isl, islandFile(section, false), false);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::NatureGrid), 3);
  // The reader takes the next PlayerID tag it finds, which belongs to the second object, so rows 1
  // and 2 both show 9; an empty value gives -2.
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NatureGrid, 4, 1), "9");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NatureGrid, 4, 2), "9");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::NatureGrid, 4, 3), "-2");

  // The last object lacks the tag entirely.
  isd::Island isl2;
  // The same cut with no later object: no tag is found at all and the cell gets -1.
  std::string lone = objectBytes(first, false).str();
  lone.erase(lone.find("<m_PlayerID>"), std::string("<m_PlayerID>3</m_PlayerID>\r\n").size());
  Bytes section2("<Nature><Objects>");
  section2.s(lone).s("</Objects>").crlf().s("</Nature>").crlf().append(grassSection({}, false));
  readBoth(isl2, islandFile(section2, false), false);
  EXPECT_EQ(isl2.grids.GetFromGrid(isd::NatureGrid, 4, 1), "-1");
}

TEST(NatureObjects, IDThatIsNotAnIntegerStopsTheLoad) {
  isd::Island isl;
  NatureObject o;
  o.id = "12a";
  // A non-integer ID throws ConversionError out of the read, and status row 21 is never marked.
  EXPECT_THROW(
      readBoth(isl, islandFile(natureSection({o}, false) + grassSection({}, false), false), false),
      isd::ConversionError);
  EXPECT_EQ(statusRow(isl, 21), kReset);
}

TEST(NatureObjects, DamagedSectionsEndTheReadingWithoutLoopingOrReadingOutside) {
  NatureObject a, b;
  a.id = "1";
  b.id = "2";
  const std::string good = objectBytes(a, false).str();
  std::string noBlob = objectBytes(b, false).str();
  // Every "CDATA[" marker in the second object is altered, so the reader finds no blob opening for
  // its position.
  for (size_t p; (p = noBlob.find("CDATA[")) != std::string::npos;) noBlob.replace(p, 6, "CDATA_");

  struct Case {
    const char* name;
    Bytes file;
    int rows;
  };
  // Each case must end with exactly the given total of rows across both tables, and the read must
  // return.
  const Case cases[] = {
      // The second object has no blob at all: the first stays, reading ends.
      {"no position blob",
       islandFile(Bytes("<Nature><Objects>")
                      .s(good)
                      .s(noBlob)
                      .s("</Objects>")
                      .append(grassSection({}, false)),
                  false),
       1},
      // The grass section ends inside the object's position blob, right before the end of
      // the file: the coordinates read past both as zeros.
      {"truncated",
       islandFile(Bytes("<Nature><Objects>")
                      .fill(' ', 40)
                      .s("<Grass><Objects>")
                      .s(good.substr(0, good.find("CDATA[") + 14))
                      .s("</Grass>"),
                  false),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    isd::Island isl;
    readBoth(isl, c.file, false);
    EXPECT_EQ(
        isl.grids.GetNumLinesInGrid(isd::NatureGrid) + isl.grids.GetNumLinesInGrid(isd::GrassGrid),
        c.rows);
  }
}

TEST(NatureObjects, EmptyTablesWriteTheBareSections) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeBoth(isl),
            "<Nature><Objects></Objects>\r\n</Nature>\r\n"
            "<Grass><Objects></Objects>\r\n</Grass>\r\n</Objects>\r\n");
}

TEST(NatureObjects, WriterEmitsTheStandardLayout) {
  isd::Island isl;
  NatureObject o;
  readBoth(isl, islandFile(natureSection({o}, false) + grassSection({}, false), false), false);
  isl.out.reset();
  // Only the nature writer runs, so the expected bytes hold no grass section.
  isd::WriteNatureObjects(isl, true);
  std::string expected =
      "<Nature><Objects><Object><m_ID>17</m_ID>\r\n<m_GUID>100</m_GUID>\r\n"
      "<m_Variation>2</m_Variation>\r\n<m_Position>CDATA[";
  // Blob length 24 for three 8-byte integers, all little-endian.
  expected += std::string("\x18\0\0\0", 4);
  expected += std::string("\0\x20\0\0\0\0\0\0", 8);              // 8192
  expected += std::string("\0\xf0\xff\xff\xff\xff\xff\xff", 8);  // -4096
  expected += std::string("\0\x08\0\0\0\0\0\0", 8);              // 2048
  expected +=
      "]</m_Position>\r\n<m_PlayerID>3</m_PlayerID>\r\n<m_Orientation>0</m_Orientation>\r\n"
      "<Nature><m_Scale>1.5</m_Scale>\r\n<m_Orientation>CDATA[";
  // Blob length 16 for four 4-byte floats.
  expected += std::string("\x10\0\0\0", 4);
  expected += std::string("\0\0\x80\x3f", 4) + std::string(12, '\0');  // 1, 0, 0, 0
  expected +=
      "]</m_Orientation>\r\n<m_InvisibleRefCounter>0</m_InvisibleRefCounter>\r\n"
      "</Nature>\r\n</Object>\r\n</Objects>\r\n</Nature>\r\n";
  EXPECT_EQ(std::string(isl.out.written()), expected);
}

TEST(NatureObjects, FilesLaidOutAsTheWriterDoesComeBackByteForByte) {
  NatureObject a, b, c;
  a.id = "5";
  // a has a custom rotation and old-format texts, b a negative ID, a 13-digit and a negative
  // stored value, GUID -1 and an empty orientation, c a non-default scale.
  a.rotation = {0.70710677f, 0.0f, 0.70710677f, -0.125f};
  a.rotationText = {".7071067690849304", ".0000000000000000", "1", "-3"};
  b.id = "-6";
  b.stored = {-1, 1234567890123LL, 0};
  b.guid = "-1";
  b.orientation = "";
  c.id = "7";
  c.scale = "0.75";
  // Both formats with both decimal separators: the written bytes must equal the built sections in
  // every combination, so the separator setting changes none of these cells.
  for (bool old : {false, true}) {
    for (char separator : {'.', ','}) {
      SCOPED_TRACE(std::string(old ? "old" : "standard") + " " + separator);
      const Bytes sections = natureSection({a, b}, old) + grassSection({c}, old);
      isd::Island isl;
      isl.setDecimalSeparator(separator);
      readBoth(isl, islandFile(sections, old), old);
      const std::string written = writeBoth(isl);
      EXPECT_EQ(written, sections.str());

      // Reading the written bytes again must give the same cells, row for row.
      isd::Island again;
      again.setDecimalSeparator(separator);
      readBoth(again, islandFile(Bytes(written), old), old);
      for (int grid : {isd::NatureGrid, isd::GrassGrid}) {
        ASSERT_EQ(again.grids.GetNumLinesInGrid(grid), isl.grids.GetNumLinesInGrid(grid));
        for (int r = 1; r <= isl.grids.GetNumLinesInGrid(grid); ++r)
          EXPECT_EQ(row(again, grid, r), row(isl, grid, r));
      }
    }
  }
}

TEST(NatureObjects, CellsThatAreNotNumbersStopTheWrite) {
  struct Case {
    bool old;
    int col;
    const char* text;
  };
  const Case cases[] = {
      {false, 5, "abc"}, {true, 6, ""}, {false, 7, "1.5"}, {false, 13, ""}, {false, 16, "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    isd::Island isl;
    readBoth(isl,
             islandFile(natureSection({NatureObject{}}, c.old) + grassSection({}, c.old), c.old),
             c.old);
    // A cell of the only nature row is overwritten after reading, and the nature writer must then
    // throw.
    isl.grids.setCell(isd::NatureGrid, c.col, 1, c.text);
    isl.out.reset();
    EXPECT_THROW(isd::WriteNatureObjects(isl, true), isd::ConversionError);
  }
  // The old format writes the rotation texts as they are.
  isd::Island isl;
  readBoth(isl, islandFile(natureSection({NatureObject{}}, true) + grassSection({}, true), true),
           true);
  // In the old format column 13 is rotation text that is written unchanged, so an empty cell does
  // not throw.
  isl.grids.setCell(isd::NatureGrid, 13, 1, "");
  isl.out.reset();
  EXPECT_NO_THROW(isd::WriteNatureObjects(isl, true));
}

TEST(NatureObjects, TensOfThousandsOfObjectsRoundTrip) {
  std::vector<NatureObject> objects(12000);
  for (size_t k = 0; k < objects.size(); ++k) {
    // IDs run down from 100000 to 88001; the smallest, 88001, must head the HID list, whereas a
    // text sort would place it after "100000".
    objects[k].id = std::to_string(100000 - static_cast<int>(k));
    objects[k].stored = {static_cast<int64_t>(k) * 4096, 7, -static_cast<int64_t>(k)};
  }
  // The first 2000 objects repeat as grass, so their HIDs appear twice in the 14000-entry list.
  const std::vector<NatureObject> grass(objects.begin(), objects.begin() + 2000);
  const Bytes sections = natureSection(objects, false) + grassSection(grass, false);
  isd::Island isl;
  readBoth(isl, islandFile(sections, false), false);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::NatureGrid), 12000);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::GrassGrid), 2000);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::HIDGrid), 14000);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::HIDGrid, 0, 1), "88001");
  EXPECT_EQ(writeBoth(isl), sections.str());
}

TEST(NatureObjects, LoadingAnIslandReadsBothSections) {
  NatureObject a, b;
  a.id = "1";
  b.id = "2";
  isd::Island isl;
  // loadBytes runs the whole island loader instead of readBoth, so this checks that the loader
  // itself calls both readers.
  isdtest::loadBytes(isl,
                     islandFile(natureSection({a, b}, false) + grassSection({b}, false), false));
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::NatureGrid), 2);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::GrassGrid), 1);
  EXPECT_EQ(statusRow(isl, 21), kAssumedOk);
  EXPECT_EQ(statusRow(isl, 22), kAssumedOk);
}

}  // namespace
