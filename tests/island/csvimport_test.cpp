// Tables read back from comma-separated files: the records of the text, a loaded table's own
// export imported over changed rows restores it exactly, the construction records' columns the
// export leaves out, refusals that name file, record and column; and `isdtool import` run as a
// program.
#include "island/csvimport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "island/columns.h"
#include "island/exports.h"
#include "island/island.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"
#include "support/island_sources.h"
#include "support/tool_runner.h"

namespace isd {
namespace {

using isdtest::Bytes;
using isdtest::snapshot;
using isdtest::writeIsland;

TEST(CsvRecords, FieldsQuotesAndLineEnds) {
  using R = std::vector<std::vector<std::string>>;
  struct Case {
    std::string text;
    R records;
  };
  const Case cases[] = {
      {"", {}},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},  // LF, and no line end after the last record
      {",\r\n,,\r\n", {{"", ""}, {"", "", ""}}},
      {"\"x,y\",\"say \"\"hi\"\"\"\r\n", {{"x,y", "say \"hi\""}}},
      {"\"two\r\nlines\",\"\"\n", {{"two\r\nlines", ""}}},
      {"a\rb,c\r\n", {{"a\rb", "c"}}},  // a CR alone is a character of the field
      {"\r\n\r\n", {{""}, {""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseCsv(c.text, "t.csv"), c.records) << c.text;

  struct Bad {
    std::string text;
    int record;
    const char* says;
  };
  const Bad bad[] = {
      {"a\r\n\"open,b\r\n", 2, "not closed"},
      {"\"a\"b,c\r\n", 1, "follow the closing"},
      {"a,b\"c\r\n", 1, "not quoted"},
  };
  for (const Bad& b : bad) {
    try {
      parseCsv(b.text, "t.csv");
      ADD_FAILURE() << b.text;
    } catch (const CsvImportError& e) {
      EXPECT_EQ(e.record, b.record) << b.text;
      EXPECT_NE(std::string(e.what()).find("t.csv, record " + std::to_string(b.record)),
                std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
    }
  }
}

using Source = isdtest::IslandSource;

const std::vector<Source>& sources() {
  return isdtest::islandSources();
}

void load(Island& isl, const Source& source) {
  isdtest::loadSource(isl, source);
}

// Changes some editable cell of row `row` to another accepted text; false when none takes one.
bool changeSomeCell(Island& isl, int table, int row) {
  const std::string sep(1, isl.decimalSeparator());
  const int columns = isl.grids.columnCount(table);
  for (int col = 0; col < columns; ++col) {
    if (!whyNotEditable(isl, table, row, col).empty()) continue;
    const std::string now(isl.grids.GetFromGrid(table, col, row));
    for (const std::string& text : {std::string("7"), "1" + sep + "25", std::string("Other")}) {
      if (text == now) continue;
      try {
        setCell(isl, table, row, col, text);
        return true;
      } catch (const EditError&) {
      }
    }
  }
  return false;
}

// The island's own export of each table, imported after its first and last rows were changed,
// replaces every row and gives back the loaded tables and bytes (the construction records'
// left-out columns included); reverting the import gives back the changed rows.
TEST(CsvImport, ATablesOwnExportRestoresItOverChangedRows) {
  for (const Source& source : sources()) {
    for (int table = 0; table <= TextureGrid; ++table) {
      const std::string what = std::string(source.name) + " table " + std::to_string(table);
      Island isl;
      load(isl, source);
      const int rows = isl.grids.GetNumLinesInGrid(table);
      if (rows == 0) continue;
      const auto original = snapshot(isl);
      const std::string bytes = writeIsland(isl);
      const std::string csv = tableAsCsv(isl.grids.table(table));
      const bool changed = changeSomeCell(isl, table, 1);
      if (rows > 1) changeSomeCell(isl, table, rows);
      ASSERT_TRUE(changed) << what;
      const auto edited = snapshot(isl);
      ASSERT_NE(edited, original) << what;
      const IslandChange change = importTableCsv(isl, table, csv, "x.csv");
      EXPECT_EQ(snapshot(isl), original) << what;
      EXPECT_EQ(writeIsland(isl), bytes) << what;
      revertChange(isl, change);
      EXPECT_EQ(snapshot(isl), edited) << what;
    }
  }
}

TEST(CsvImport, UnchangedFilesChangeNothing) {
  for (const Source& source : sources()) {
    Island isl;
    load(isl, source);
    for (int table = 0; table <= TextureGrid; ++table)
      EXPECT_TRUE(importTableCsv(isl, table, tableAsCsv(isl.grids.table(table)), "x.csv").empty())
          << source.name << " table " << table;
  }
}

std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A type whose GUID name now names another entry of the GUID list takes that GUID and keeps
// its player; a new type takes the GUID of its name and the default player.
TEST(CsvImport, TheLeftOutConstructionColumnsAreRecovered) {
  Island isl;
  isdtest::loadRepositoryReferenceLists(isl);
  isdtest::loadBytes(isl, isdtest::EverySection(false).file());
  const std::string csv = tableAsCsv(isl.grids.table(ConstructGrid));
  // Row 2: the record's first type (player 2, GUID 100); row 8: the second record's type.
  ASSERT_EQ(isl.grids.GetFromGrid(ConstructGrid, ConstructCol::PlayerID, 2), "2");
  const std::string kontor = isl.refs.GetGUIDString(1000003, true);
  ASSERT_EQ(kontor, "1000003=Kontor");
  std::string edited = replaceOnce(csv, ",A1,1.5,100,", ",A1,1.5," + kontor + ",");
  // A new type at the end of the last record, before its snap-position row... as its last row.
  edited += ",4096,0,0,N,0,1000001=Fischerh\xC3\xBCtte,0,0,Hut\r\nSnapPositions,0,,,,,,,,\r\n";
  importTableCsv(isl, ConstructGrid, edited, "ConstructGrid.csv");
  const SectionTables& g = isl.grids;
  EXPECT_EQ(g.GetFromGrid(ConstructGrid, ConstructCol::GUID, 2), "1000003");
  EXPECT_EQ(g.GetFromGrid(ConstructGrid, ConstructCol::PlayerID, 2), "2");
  const int last = g.GetNumLinesInGrid(ConstructGrid) - 1;
  EXPECT_EQ(g.GetFromGrid(ConstructGrid, ConstructCol::TypeName, last), "Hut");
  EXPECT_EQ(g.GetFromGrid(ConstructGrid, ConstructCol::GUID, last), "1000001");
  EXPECT_EQ(g.GetFromGrid(ConstructGrid, ConstructCol::PlayerID, last), "0");
  // The other types keep theirs.
  EXPECT_EQ(g.GetFromGrid(ConstructGrid, ConstructCol::GUID, 5), "101");
  EXPECT_EQ(g.GetFromGrid(ConstructGrid, ConstructCol::PlayerID, 5), "0");
}

TEST(CsvImport, RefusalsNameFileRecordAndColumn) {
  struct Case {
    const char* name;
    int table;
    std::function<std::string(const std::string&)> change;
    int record;
    const char* column;
    const char* says;
  };
  const Case cases[] = {
      {"a bad whole number", AIPointGrid,
       [](const std::string& csv) { return replaceOnce(csv, "\r\n", "\r\nx"); }, 2, "<m_AIPointID>",
       "not a whole number"},
      {"an unknown title", FogGrid,
       [](const std::string& csv) { return "Name" + csv.substr(csv.find(',')); }, 1, "Setting",
       "\"Name\""},
      {"a column too many in the titles", FogGrid,
       [](const std::string& csv) { return replaceOnce(csv, "\r\n", ",More\r\n"); }, 1, "field 6",
       "\"More\""},
      {"a field missing", StreetGrid,
       [](const std::string& csv) {
         return csv.substr(0, csv.rfind(",", csv.size() - 3)) + "\r\n";
       },
       4, "type", "fields"},
      {"a name too long", LakeGrid,
       [](const std::string& csv) {
         return replaceOnce(csv, "\r\n", "\r\n" + std::string(41, 'n'));
       },
       2, "Setting", "longer than 40"},
      {"a GUID name not in the list", ConstructGrid,
       [](const std::string& csv) { return replaceOnce(csv, ",A1,1.5,100,", ",A1,1.5,Nothing,"); },
       3, "GUID", "GUID list"},
      {"an empty file", NamesGrid, [](const std::string&) { return std::string(); }, 1, "",
       "empty"},
  };
  for (const Case& c : cases) {
    Island isl;
    isdtest::loadRepositoryReferenceLists(isl);
    isdtest::loadBytes(isl, isdtest::EverySection(false).file());
    const auto original = snapshot(isl);
    const std::string text = c.change(tableAsCsv(isl.grids.table(c.table)));
    try {
      importTableCsv(isl, c.table, text, "Some.csv");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const CsvImportError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.record, c.record) << c.name << ": " << message;
      EXPECT_EQ(e.column, c.column) << c.name << ": " << message;
      EXPECT_EQ(message.rfind("Some.csv, record " + std::to_string(c.record), 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
    EXPECT_EQ(snapshot(isl), original) << c.name;
  }
}

// ---- Rows that keep their element, values several rows show ----

void loadDemo(Island& isl) {
  isdtest::loadRepositoryReferenceLists(isl);
  isl.setDecimalSeparator('.');
  isdtest::loadBytes(isl, Bytes(isdtest::demoIslandBytes()));
}

// The records of a table's export with record `record` (1 = the titles) removed.
std::string withoutRecord(const Island& isl, int table, size_t record) {
  std::string csv = tableAsCsv(isl.grids.table(table));
  size_t begin = 0;
  for (size_t k = 1; k < record; ++k) begin = csv.find("\r\n", begin) + 2;
  return csv.erase(begin, csv.find("\r\n", begin) + 2 - begin);
}

// The records of the written island loaded again must be the island's, and writing it again
// gives the same bytes.
void expectRewritesToItself(Island& isl) {
  const std::string written = writeIsland(isl);
  Island again;
  loadDemo(again);
  isdtest::loadBytes(again, Bytes(written));
  EXPECT_EQ(snapshot(again), snapshot(isl));
  EXPECT_EQ(writeIsland(again), written);
}

// The demo's polygon 1 without its first record: its other rows form a polygon of their own,
// numbered 1, and polygon 2 keeps its rows and number (they were merged into one polygon, and
// the written island did not rewrite to itself).
TEST(CsvImport, RowsThatLostTheirFirstRowFormAPolygonOfTheirOwn) {
  for (int table : {BuildBlockGrid, DesertGrid}) {
    Island isl;
    loadDemo(isl);
    const RowRange first = elementRows(isl.grids, table, 1);
    const RowRange second = elementRows(isl.grids, table, 2);
    ASSERT_GT(first.count(), 1);
    ASSERT_TRUE(table == DesertGrid || !second.empty());  // the demo's desert has one polygon
    const std::vector<TableRow> secondRows = elementContent(isl.grids, table, second);
    const int elements = elementCount(isl.grids, table);
    std::vector<std::string> notes;
    importTableCsv(isl, table, withoutRecord(isl, table, 2), "Shapes.csv", &notes);
    EXPECT_EQ(elementCount(isl.grids, table), elements) << table;
    EXPECT_EQ(isl.grids.GetFromGrid(table, ShapeCol::Number, 1), "1");
    EXPECT_EQ(elementRows(isl.grids, table, 1), (RowRange{1, first.last - 1}));
    if (!second.empty()) {
      EXPECT_EQ(elementContent(isl.grids, table, elementRows(isl.grids, table, 2)), secondRows);
    }
    EXPECT_EQ(notes, std::vector<std::string>{"Shapes.csv: 1 polygon number renumbered"});
    expectRewritesToItself(isl);
  }
}

// Rows that cannot begin an element of their own (a river's course points, an object's
// harbour blocks, a coast point with its direction) are refused, naming file, record and
// column; nothing changes.
TEST(CsvImport, RowsThatCannotStandAloneAreRefused) {
  struct Case {
    int table;
    size_t record;  // the first row of an element
    const char* column;
  };
  Island probe;
  loadDemo(probe);
  // The object 4003 with its harbour: its object row is record 7 of the demo's SimpleGrid.csv.
  ASSERT_EQ(probe.grids.GetFromGrid(SimpleGrid, ObjectCol::ID, 6), "4003");
  const Case cases[] = {
      {RiverGrid, 2, "Setting"}, {SimpleGrid, 7, ""}, {CoastBuildGrid, 2, "Direction"}};
  for (const Case& c : cases) {
    Island isl;
    loadDemo(isl);
    const isdtest::Snapshot before = snapshot(isl);
    try {
      importTableCsv(isl, c.table, withoutRecord(isl, c.table, c.record), "T.csv");
      ADD_FAILURE() << "table " << c.table << ": accepted";
    } catch (const CsvImportError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("T.csv, record " + std::to_string(c.record), 0), 0) << message;
      if (*c.column) {
        EXPECT_EQ(e.column, c.column) << message;
      }
      EXPECT_NE(message.find("cannot begin an element of its own"), std::string::npos) << message;
    }
    EXPECT_EQ(snapshot(isl), before) << c.table;
  }
}

// Object 4003 of the demo has two harbour blocks ("BL" rows, records 9 and 10) that show the
// harbour's one reserved HID "4010", and its "BR" row (record 11), which the file needs to hold
// that value. Emptying the value in one row emptied it in both; deleting the "BR" row lost it.
TEST(CsvImport, RowsThatShowOneValueOfTheFileKeepIt) {
  Island isl;
  loadDemo(isl);
  ASSERT_EQ(isl.grids.GetFromGrid(SimpleGrid, HarbourCol::HIDReserved, 8), "4010");
  ASSERT_EQ(isl.grids.GetFromGrid(SimpleGrid, HarbourCol::HIDReserved, 9), "4010");
  ASSERT_EQ(isl.grids.GetFromGrid(SimpleGrid, ObjectCol::Kind, 10), "BR");
  const isdtest::Snapshot before = snapshot(isl);
  const std::string csv = tableAsCsv(isl.grids.table(SimpleGrid));
  const std::string secondBlock = "BL,1,4010,,0,";
  ASSERT_NE(csv.find(secondBlock), std::string::npos);
  std::string emptied = csv;
  emptied.replace(csv.find(secondBlock), secondBlock.size(), "BL,1,,,0,");
  try {
    importTableCsv(isl, SimpleGrid, emptied, "SimpleGrid.csv");
    ADD_FAILURE() << "one block emptied: accepted";
  } catch (const CsvImportError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("records 9 and 10"), std::string::npos) << message;
    EXPECT_NE(message.find("one reserved HID"), std::string::npos) << message;
  }
  EXPECT_EQ(snapshot(isl), before);
  try {
    importTableCsv(isl, SimpleGrid, withoutRecord(isl, SimpleGrid, 11), "SimpleGrid.csv");
    ADD_FAILURE() << "the \"BR\" row deleted: accepted";
  } catch (const CsvImportError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("\"4010\" would be read back as \"\""), std::string::npos) << message;
    EXPECT_NE(message.find("only with the harbour's \"BR\" row"), std::string::npos) << message;
  }
  EXPECT_EQ(snapshot(isl), before);

  // Both blocks given one new text: accepted, and so is the editor's edit of one block, which
  // changes the value both show.
  std::string both = csv;
  for (size_t at = both.find("BL,1,4010,"); at != std::string::npos;
       at = both.find("BL,1,4010,", at))
    both.replace(at, 10, "BL,1,4711,");
  importTableCsv(isl, SimpleGrid, both, "SimpleGrid.csv");
  EXPECT_EQ(isl.grids.GetFromGrid(SimpleGrid, HarbourCol::HIDReserved, 8), "4711");
  expectRewritesToItself(isl);
  setCell(isl, SimpleGrid, 9, HarbourCol::HIDReserved, "12");
  EXPECT_EQ(isl.grids.GetFromGrid(SimpleGrid, HarbourCol::HIDReserved, 8), "12");
  expectRewritesToItself(isl);
}

// ---- The command ----

namespace fs = std::filesystem;

class ImportToolTest : public isdtest::ToolFolderTest {
 protected:
  // Exports the island, then imports that export and rewrites it; both files must be the same.
  void expectExportImportsToTheRewrite(const std::string& island) {
    ASSERT_EQ(run("export " + island + " D"), 0) << err();
    ASSERT_EQ(run("rewrite " + island + " R.isd"), 0) << err();
    ASSERT_EQ(run("import " + island + " D O.isd"), 0) << err();
    EXPECT_EQ(read(dir / "O.isd"), read(dir / "R.isd")) << island;
  }
};

TEST_F(ImportToolTest, AnUnchangedExportImportsToTheRewrittenFile) {
  write("standard.isd", isdtest::EverySection(false).file().str());
  write("old.isd", isdtest::EverySection(true).file().str());
  write("demo.isd", isdtest::demoIslandBytes());
  for (const char* island : {"standard.isd", "old.isd", "demo.isd"})
    expectExportImportsToTheRewrite(island);
}

// One edited cell, typed as a spreadsheet may leave it (its scaled copy as it was, with LF line
// ends), comes back canonical with its copy recomputed, and nothing else changes.
TEST_F(ImportToolTest, AnEditedCellComesBackCanonicalWithItsDerivedCells) {
  write("island.isd", isdtest::EverySection(false).file().str());
  ASSERT_EQ(run("export island.isd D"), 0) << err();
  const std::string before = read(dir / "D" / "BuildBlockGrid.csv");
  // Row 1: "1,4096,8192,1,2" -> x typed as "006144".
  std::string edited = replaceOnce(before, "1,4096,8192,", "1,006144,8192,");
  std::string lf;
  for (char ch : edited)
    if (ch != '\r') lf += ch;
  write("D/BuildBlockGrid.csv", lf);
  ASSERT_EQ(run("import island.isd D O.isd"), 0) << err();
  ASSERT_EQ(run("export O.isd E"), 0) << err();
  for (const auto& entry : fs::directory_iterator(dir / "D")) {
    const std::string name = entry.path().filename().string();
    if (name == "BuildBlockGrid.csv" || name == "log.txt" || name == "summary.txt") continue;
    EXPECT_EQ(read(dir / "E" / name), read(entry.path())) << name;
  }
  const std::string after = read(dir / "E" / "BuildBlockGrid.csv");
  EXPECT_EQ(after, replaceOnce(before, "1,4096,8192,1.0000000000000000,",
                               "1,6144,8192,1.5000000000000000,"));
}

// A refused cell of 10,000 characters is quoted on one line, cut after 60 characters.
TEST_F(ImportToolTest, ALongRefusedCellIsQuotedCutAndEscaped) {
  write("island.isd", isdtest::EverySection(false).file().str());
  ASSERT_EQ(run("export island.isd D"), 0) << err();
  const std::string cell = "line one\nline two\x01" + std::string(10000, 'f');
  // The first field of the first row, quoted as the export quotes a field with a line break.
  std::string fog = read(dir / "D" / "FogGrid.csv");
  const size_t first = fog.find("\r\n") + 2;
  fog.replace(first, fog.find(',', first) - first, "\"" + cell + "\"");
  write("D/FogGrid.csv", fog);
  EXPECT_EQ(run("import island.isd D O.isd"), 1);
  const std::string message = err();
  EXPECT_NE(message.find("FogGrid.csv, record 2, column \"Setting\""), std::string::npos)
      << message;
  EXPECT_NE(
      message.find(": \"line one\\nline two\\x01" + std::string(42, 'f') + "\"... (10018 bytes) "),
      std::string::npos)
      << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_LT(message.size(), 400u) << message;
  EXPECT_FALSE(fs::exists(dir / "O.isd"));
}

TEST_F(ImportToolTest, ARefusedFileWritesNothing) {
  write("island.isd", isdtest::EverySection(true).file().str());
  ASSERT_EQ(run("export island.isd D"), 0) << err();
  const std::string fog = read(dir / "D" / "FogGrid.csv");
  write("D/FogGrid.csv", replaceOnce(fog, "\r\n", "\r\n" + std::string(41, 'f')));
  EXPECT_NE(run("import island.isd D O.isd"), 0);
  EXPECT_NE(err().find("FogGrid.csv, record 2, column \"Setting\""), std::string::npos) << err();
  EXPECT_FALSE(fs::exists(dir / "O.isd"));

  write("D/FogGrid.csv", fog);
  fs::create_directory(dir / "D" / "LakeGrid.csv.tmp");
  fs::remove(dir / "D" / "LakeGrid.csv");
  fs::rename(dir / "D" / "LakeGrid.csv.tmp", dir / "D" / "LakeGrid.csv");  // a folder
  EXPECT_NE(run("import island.isd D O.isd"), 0);
  EXPECT_NE(err().find("LakeGrid.csv"), std::string::npos) << err();
  EXPECT_FALSE(fs::exists(dir / "O.isd"));

  EXPECT_NE(run("import island.isd Missing O.isd"), 0);
  EXPECT_NE(err().find("Missing"), std::string::npos) << err();
  EXPECT_FALSE(fs::exists(dir / "O.isd"));
}

// Inputs that are no regular files are refused with the loader's reason instead of being waited
// for or read without end.
TEST_F(ImportToolTest, InputsThatAreNoRegularFilesAreRefused) {
  write("island.isd", isdtest::EverySection(false).file().str());
  ASSERT_EQ(run("export island.isd D"), 0) << err();
  fs::remove(dir / "D" / "FogGrid.csv");
  ASSERT_EQ(::mkfifo((dir / "D" / "FogGrid.csv").c_str(), 0600), 0);
  EXPECT_EQ(run("import island.isd D O.isd"), 1);
  EXPECT_NE(err().find("FogGrid.csv failed: not a regular file"), std::string::npos) << err();
  fs::remove(dir / "D" / "FogGrid.csv");
  fs::create_symlink("/dev/zero", dir / "D" / "FogGrid.csv");
  EXPECT_EQ(run("import island.isd D O.isd"), 1);
  EXPECT_NE(err().find("FogGrid.csv failed: not a regular file"), std::string::npos) << err();
  EXPECT_FALSE(fs::exists(dir / "O.isd"));
}

// The demo's polygon 1 without its first record, through the program: the recomputed number is
// announced, and the written island rewrites to the same bytes.
TEST_F(ImportToolTest, ARenumberedPolygonIsAnnouncedAndTheIslandRewritesToItself) {
  write("demo.isd", isdtest::demoIslandBytes());
  ASSERT_EQ(run("export demo.isd D"), 0) << err();
  std::string csv = read(dir / "D" / "BuildBlockGrid.csv");
  const size_t second = csv.find("\r\n") + 2;
  csv.erase(second, csv.find("\r\n", second) + 2 - second);
  write("D/BuildBlockGrid.csv", csv);
  ASSERT_EQ(run("import demo.isd D O.isd"), 0) << err();
  EXPECT_EQ(err(), "D/BuildBlockGrid.csv: 1 polygon number renumbered\n");
  ASSERT_EQ(run("rewrite O.isd R.isd"), 0) << err();
  EXPECT_EQ(read(dir / "R.isd"), read(dir / "O.isd"));
}

}  // namespace
}  // namespace isd
