// Tables read back from comma-separated files: the records of the text, a loaded table's own
// export imported over changed rows restores it exactly, the construction records' columns the
// export leaves out, refusals that name file, record and column; and `isdtool import` run as a
// program.
#include "island/csvimport.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace isd
