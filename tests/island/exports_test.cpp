/*
 * These tests check the table exports and the panels an island shows. CSV output has
 * CRLF-terminated rows, quoting for fields that hold a comma, quote, CR or LF, and no change of
 * encoding. XML output lists the non-empty cells column by column under running names and converts
 * Latin-1 bytes to UTF-8. Other tests cover the names of export and picture files, the summary
 * panel texts and the record of used texture numbers with its listener calls. The last test checks
 * the full set of table files, one per table, plus the status table.
 */
#include <gtest/gtest.h>

#include "island/exports.h"
#include "island/island.h"
#include "island/newisland.h"

namespace {

// setCell takes the column first, so cells[r][c] goes to column c, row r; row 0 is the header, and
// the other rows hold a comma, an empty cell, quotes and a CRLF.
isd::StringTable smallTable() {
  isd::StringTable t(3);
  t.setRowCount(3);
  const char* cells[3][3] = {{"A", "B", "C"}, {"1", "", "x,y"}, {"say \"hi\"", "a\r\nb", "z"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t.setCell(c, r, cells[r][c]);
  return t;
}

// The header row is written like any other row, and a quote inside a quoted field is doubled.
TEST(TableCsv, HeaderFirstCrLfAndQuotingOfSpecialFields) {
  EXPECT_EQ(isd::tableAsCsv(smallTable()),
            "A,B,C\r\n"
            "1,,\"x,y\"\r\n"
            "\"say \"\"hi\"\"\",\"a\r\nb\",z\r\n");
}

// Only a comma, a quote, CR or LF makes a field quoted; a semicolon and an empty field stay as
// they are.
TEST(TableCsv, FieldQuotingCases) {
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {{"plain", "plain"},   {"", ""},
               {"1,5", "\"1,5\""},   {"4,9,12", "\"4,9,12\""},
               {"q\"", "\"q\"\"\""}, {"cr\r", "\"cr\r\""},
               {"lf\n", "\"lf\n\""}, {"semi;colon", "semi;colon"}};
  for (const auto& c : cases) {
    isd::StringTable t(1);
    t.setRowCount(1);
    t.setCell(0, 0, c.text);
    EXPECT_EQ(isd::tableAsCsv(t), std::string(c.field) + "\r\n") << c.text;
  }
}

TEST(TableCsv, SimpleObjectsHeaderStartsWithAnEmptyFieldAndHas36) {
  isd::Island isl;
  // Clearing the grids sets up the tables' header rows, and the test reads that first line.
  isl.ClearStringGrids();
  const std::string csv = isd::tableAsCsv(isl.grids.table(isd::SimpleGrid));
  const std::string first = csv.substr(0, csv.find("\r\n"));
  EXPECT_EQ(first.front(), ',');
  // 35 commas mean 36 fields.
  EXPECT_EQ(std::count(first.begin(), first.end(), ',') + 1, 36);
  EXPECT_EQ(first.substr(0, 8), ",ID,GUID");
  EXPECT_EQ(first.back(), ',');  // the last column has an empty header too
}

// Bytes go through unchanged, with no conversion to UTF-8.
TEST(TableCsv, BytesAreWrittenAsStored) {
  isd::StringTable t(1);
  t.setRowCount(1);
  t.setCell(0, 0,
            "M\xFC"
            "hle");  // Latin-1 stays Latin-1
  EXPECT_EQ(isd::tableAsCsv(t), "M\xFChle\r\n");
}

// The cell names count only the written cells, so the empty cell at column 1, row 1 is skipped and
// the names run cell1 to cell8; CR and LF become character references.
TEST(TableXml, CellsColumnByColumnWithRunningNames) {
  EXPECT_EQ(isd::tableAsXml(smallTable()),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<CONFIG>\n"
            "  <grid version=\"3\">\n"
            "    <saveoptions create=\"False\" position=\"False\" content=\"True\"/>\n"
            "    <content>\n"
            "      <cells cellcount=\"8\">\n"
            "        <cell1 column=\"0\" row=\"0\" text=\"A\"/>\n"
            "        <cell2 column=\"0\" row=\"1\" text=\"1\"/>\n"
            "        <cell3 column=\"0\" row=\"2\" text=\"say &quot;hi&quot;\"/>\n"
            "        <cell4 column=\"1\" row=\"0\" text=\"B\"/>\n"
            "        <cell5 column=\"1\" row=\"2\" text=\"a&#13;&#10;b\"/>\n"
            "        <cell6 column=\"2\" row=\"0\" text=\"C\"/>\n"
            "        <cell7 column=\"2\" row=\"1\" text=\"x,y\"/>\n"
            "        <cell8 column=\"2\" row=\"2\" text=\"z\"/>\n"
            "      </cells>\n"
            "    </content>\n"
            "  </grid>\n"
            "</CONFIG>\n");
}

// A byte above 0x7F is taken as Latin-1 and written as its two-byte UTF-8 form, after the markup
// characters are escaped.
TEST(TableXml, EscapesMarkupAndShowsLatin1AsUtf8) {
  isd::StringTable t(1);
  t.setRowCount(1);
  t.setCell(0, 0, "<a&b>\xE4");
  const std::string xml = isd::tableAsXml(t);
  EXPECT_NE(xml.find("text=\"&lt;a&amp;b&gt;\xC3\xA4\""), std::string::npos) << xml;
}

// A table whose only row is empty writes a cells element with count 0 and nothing inside.
TEST(TableXml, EmptyTableHasNoCells) {
  isd::StringTable t(2);
  t.setRowCount(1);
  EXPECT_NE(isd::tableAsXml(t).find("<cells cellcount=\"0\">\n      </cells>"), std::string::npos);
}

// The check is case-sensitive and looks anywhere in the path: "rows.TXT" still gets ".txt", while
// a ".txt" inside a directory name already prevents it.
TEST(CsvExportName, TxtIsAppendedUnlessTheNameHoldsIt) {
  struct Case {
    const char* chosen;
    const char* saved;
  } cases[] = {{"rows.TXT", "rows.TXT.txt"},
               {"a.txt.bak", "a.txt.bak"},
               {"/tmp/Test.txt", "/tmp/Test.txt"},
               {"/tmp/out", "/tmp/out.txt"},
               {"/my.txtfiles/out.csv", "/my.txtfiles/out.csv"}};
  for (const auto& c : cases) EXPECT_EQ(isd::csvExportName(c.chosen), c.saved) << c.chosen;
}

// Only the first ".isd" is removed, even in a directory name, and ".ISD" is kept; the result then
// takes "_minimap.png" or ".png".
TEST(IslandPictures, FirstIsdIsRemovedCaseSensitively) {
  struct Case {
    const char* island;
    const char* minimap;
    const char* textures;
  } cases[] = {
      {"/data/north.isd", "/data/north_minimap.png", "/data/north.png"},
      {"/maps.isd/island.isd", "/maps/island.isd_minimap.png", "/maps/island.isd.png"},
      {"/data/X.ISD", "/data/X.ISD_minimap.png", "/data/X.ISD.png"},
      {"/data/plain", "/data/plain_minimap.png", "/data/plain.png"},
  };
  for (const auto& c : cases) {
    const auto p = isd::islandPictures(c.island);
    EXPECT_EQ(p.minimap, c.minimap) << c.island;
    EXPECT_EQ(p.textures, c.textures) << c.island;
  }
}

// A missing panel is recorded as a failure and gives an empty string, so the test goes on.
std::string panel(const isd::Island& isl, const std::string& name) {
  for (const auto& [n, text] : isd::summaryPanels(isl))
    if (n == name) return text;
  ADD_FAILURE() << "no panel " << name;
  return {};
}

TEST(SummaryPanels, BitGridIsAQuarterOfTheWidthRoundedDown) {
  isd::Island isl;
  // 163 / 4 rounds down to 40, and a width of 3 gives 0.
  for (auto [width, bits] : {std::pair{160, "40"}, {163, "40"}, {0, "0"}, {3, "0"}}) {
    isl.TheIsland.IWidth = width;
    EXPECT_EQ(panel(isl, "pBitGrid"), bits) << width;
  }
}

// The expected values are those of a 160-wide island with difficulty 2; the warning label follows
// BadFormat.
TEST(SummaryPanels, HeaderValuesAndTheWarning) {
  isd::Island isl;
  isd::InitIsland(isl, 160, isd::kClimeOrient, 2);
  isl.TheIsland.MinHeight = -7;
  isl.TheIsland.MaxHeight = 300;
  EXPECT_EQ(panel(isl, "pWidth"), "160");
  EXPECT_EQ(panel(isl, "pLength"), "160");
  EXPECT_EQ(panel(isl, "pClime"), "1");
  EXPECT_EQ(panel(isl, "pDifficulty"), "2");
  EXPECT_EQ(panel(isl, "pZSize"), "-1");
  EXPECT_EQ(panel(isl, "ppbxSize"), "320");
  EXPECT_EQ(panel(isl, "ppbintxSize"), "10");
  EXPECT_EQ(panel(isl, "pminHeight"), "-7");
  EXPECT_EQ(panel(isl, "pmaxHeight"), "300");
  EXPECT_EQ(panel(isl, "WarnLabel"), "hidden");
  isl.TheIsland.BadFormat = true;
  EXPECT_EQ(panel(isl, "WarnLabel"), "visible");
}

// Records every texture report and log line, so the tests can count the listener calls.
struct TexturePanels : isd::IslandListener {
  std::vector<std::pair<int, int>> used;
  std::vector<std::string> log;
  void textureUsed(int p, int n) override { used.emplace_back(p, n); }
  void logLine(std::string_view l) override { log.emplace_back(l); }
};

// Of 25 distinct numbers only the first 23 are kept; each of the 2 rejected numbers logs the
// warning once.
TEST(TextureUsed, TwentyThreeNumbersAtMostInOrderOfFirstUse) {
  isd::Island isl;
  TexturePanels seen;
  isl.setListener(&seen);
  for (int n = 100; n < 125; ++n) isl.SetTextureUsed(n);  // 25 distinct numbers
  EXPECT_EQ(isl.textures.TexNr, 23);
  EXPECT_EQ(isl.textures.panels[0], "100");
  EXPECT_EQ(isl.textures.panels[22], "122");
  EXPECT_EQ(isl.textures.panels[23], "");
  EXPECT_EQ(seen.used.size(), 23u);
  EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "Too many Textures on island"), 2);
  // The listener is removed before seen goes out of scope.
  isl.setListener(nullptr);
}

// Repeats are ignored, and only numbers from 0 to 511 are accepted, kept in order of first use.
TEST(TextureUsed, RepeatsAndNumbersOutsideTheListAreIgnored) {
  isd::Island isl;
  for (int n : {7, 7, -1, -2, 512, 3, 7, 511, 0}) isl.SetTextureUsed(n);
  EXPECT_EQ(isl.textures.TexNr, 4);
  EXPECT_EQ(isl.textures.panels[0], "7");
  EXPECT_EQ(isl.textures.panels[1], "3");
  EXPECT_EQ(isl.textures.panels[2], "511");
  EXPECT_EQ(isl.textures.panels[3], "0");
}

}  // namespace

// Table 4 is the lake table, given a comma cell so that quoting shows up in its file.
TEST(AllTableFiles, EveryTableThenTheStatusTableNamedAfterTheirTables) {
  isd::Island isl;
  isl.ClearStringGrids();
  isd::StringTable& lakes = isl.grids.table(4);
  lakes.setRowCount(2);
  lakes.setCell(1, 1, "a,b");
  for (bool xml : {false, true}) {
    const auto files = isd::allTableFiles(isl, xml);
    // 23 files: one per table, then the status table last.
    ASSERT_EQ(files.size(), 23u);
    const std::string ext = xml ? ".xml" : ".csv";
    EXPECT_EQ(files.front().first, "BuildBlockGrid" + ext);
    EXPECT_EQ(files.back().first, "ZustandGrid" + ext);
    for (size_t n = 0; n + 1 < files.size(); ++n)
      EXPECT_EQ(files[n].first, isd::gridInfo(int(n)).controlName + ext);
    const std::string& lakeFile = files[4].second;
    // Each file's content is exactly what the single-table export gives for that table.
    EXPECT_EQ(lakeFile, xml ? isd::tableAsXml(lakes) : isd::tableAsCsv(lakes));
    EXPECT_NE(lakeFile.find(xml ? "text=\"a,b\"" : "\"a,b\""), std::string::npos) << lakeFile;
  }
}
