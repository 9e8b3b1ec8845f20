// isdtool zoom-area save and add, run as a program on the demo island.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "island/structures.h"
#include "support/island_bytes.h"
#include "support/tool_runner.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The rows of an exported table (CR LF lines of comma-separated cells), titles first.
Rows csvRows(const std::string& text) {
  // Splits the text at each CR LF and each line at each comma, with no quoting, so "a,,b\r\nc"
  // gives {{"a", "", "b"}, {"c"}}; a last line without CR LF runs to the end of the text.
  Rows rows;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find("\r\n", begin);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> cells;
    size_t from = begin;
    while (true) {
      const size_t comma = text.find(',', from);
      // A comma past the line end belongs to a later line, so the rest of this line is its last
      // cell.
      if (comma == std::string::npos || comma > end) {
        cells.push_back(text.substr(from, end - from));
        break;
      }
      cells.push_back(text.substr(from, comma - from));
      from = comma + 1;
    }
    rows.push_back(std::move(cells));
    // Skips the CR LF; after a last line without one, begin passes the text size and the loop
    // ends.
    begin = end + 2;
  }
  return rows;
}

// Each test starts with the demo island written as demo.isd in the tool's folder; an empty demo
// stops the test before any command runs.
struct ZoomAreaToolTest : isdtest::ToolFolderTest {
  void SetUp() override {
    ToolFolderTest::SetUp();
    const std::string demo = isdtest::demoIslandBytes();
    ASSERT_FALSE(demo.empty());
    write("demo.isd", demo);
  }
  // Exports the island into the folder "export_" plus the island's name and returns the rows of
  // one table's CSV file, titles first.
  Rows exported(const std::string& island, const std::string& table) {
    const std::string folder = "export_" + island;
    EXPECT_EQ(run("export " + island + " " + folder), 0) << err();
    return csvRows(read(dir / folder / (table + ".csv")));
  }
};

TEST_F(ZoomAreaToolTest, SavedAreaAddedElsewhereLandsShifted) {
  // Lakes hold file units, AI points whole tiles. The demo's lake lies around (68..76,
  // 64..69), its AI points at (60, 60), (80, 70), (50, 80); the areas hold all of them.
  struct Case {
    int structure;
    const char* table;
    const char* area;  // LEFT TOP RIGHT BOTTOM
    int left, top;     // where the area's west-north corner goes
    int64_t perTile;   // the table's unit
  };
  // Lake positions are in file units, 4096 to a tile, and AI points are in whole tiles, so perTile
  // scales the tile shift into the table's unit.
  const std::vector<Case> cases = {
      {isd::LakesStructure, "LakeGrid", "60 80 90 55", 20, 100, 4096},
      {isd::AIPointsStructure, "AIPointGrid", "40 90 90 50", 45, 60, 1},
  };
  for (const Case& c : cases) {
    // The structure number also names the area and output files, so the two cases write different
    // files.
    const std::string k = std::to_string(c.structure);
    ASSERT_EQ(run("zoom-area save demo.isd " + k + " " + c.area + " area" + k + ".txt"), 0)
        << err();
    const std::string at = std::to_string(c.left) + " " + std::to_string(c.top);
    ASSERT_EQ(run("zoom-area add demo.isd area" + k + ".txt " + at + " out" + k + ".isd"), 0)
        << err();
    EXPECT_NE(out().find("Added "), std::string::npos) << out();
    const Rows before = exported("demo.isd", c.table);
    const Rows after = exported("out" + k + ".isd", c.table);
    // The titles row is counted once, then the island's own rows, then one copy of each, since the
    // area holds every element of the table.
    ASSERT_EQ(after.size(), 2 * before.size() - 1) << c.table;
    const int areaLeft = std::stoi(c.area);
    // The top is the second number of the area: the substring starts at the first space, which
    // stoi skips, so "60 80 90 55" gives 80.
    const int areaTop = std::stoi(std::string(c.area).substr(std::string(c.area).find(' ')));
    // For the lakes, dx = (20 - 60) * 4096 = -163840 and dy = (100 - 80) * 4096 = 81920. For the
    // AI points, dx = 45 - 40 = 5 and dy = 60 - 90 = -30.
    const int64_t dx = (c.left - areaLeft) * c.perTile;
    const int64_t dy = (c.top - areaTop) * c.perTile;
    for (size_t r = 1; r < before.size(); ++r) {
      const auto& was = before[r];
      // The copy of row r follows all before.size() - 1 original rows.
      const auto& now = after[before.size() - 1 + r];
      EXPECT_EQ(now[0], was[0]) << c.table << " " << r;
      EXPECT_EQ(std::stoll(now[1]), std::stoll(was[1]) + dx) << c.table << " " << r;
      EXPECT_EQ(std::stoll(now[2]), std::stoll(was[2]) + dy) << c.table << " " << r;
      EXPECT_EQ(after[r], was) << c.table << " " << r;  // the island's own rows stay
    }
  }
}

// The whole 128-tile area, left 0, top 128, right 128, bottom 0, is added to a new island at the
// same corner, so each table should come out exactly as on the demo.
TEST_F(ZoomAreaToolTest, WholeIslandAddedToAFreshIslandGivesTheSameTable) {
  ASSERT_EQ(run("new fresh.isd --size 128 --difficulty 1"), 0) << err();
  for (int k = 1; k <= isd::kLastTableStructure; ++k) {
    const std::string table = isd::gridInfo(isd::structureInfo(k).table).controlName;
    const std::string n = std::to_string(k);
    ASSERT_EQ(run("zoom-area save demo.isd " + n + " 0 128 128 0 whole" + n + ".txt"), 0) << err();
    ASSERT_EQ(run("zoom-area add fresh.isd whole" + n + ".txt 0 128 out" + n + ".isd"), 0)
        << k << ": " << err();
    Rows original = exported("demo.isd", table);
    Rows added = exported("out" + n + ".isd", table);
    // An object's ground height is the height raster under it: the fresh island is flat.
    if (k == isd::SimpleObjectsStructure || k == isd::HandleObjectsStructure)
      for (Rows* rows : {&original, &added})
        for (size_t r = 1; r < rows->size(); ++r)
          if ((*rows)[r].size() > isd::ObjectCol::GroundHeight)
            (*rows)[r][isd::ObjectCol::GroundHeight] = "";
    // The ground-height cells are blanked on both sides first, so only the elements themselves are
    // compared.
    EXPECT_EQ(added, original) << table;
  }
}

TEST_F(ZoomAreaToolTest, ARasterStructureSavesAnEmptyFileThatAddsNothing) {
  // The rasters fill no editor list: the save writes an empty file, as the zoom window's does.
  ASSERT_EQ(run("zoom-area save demo.isd 20 0 128 128 0 heights.txt"), 0) << err();
  EXPECT_EQ(read(dir / "heights.txt"), "");
  // The empty file lacks the first header line, so the add refuses it as not zoom data and writes
  // no output island.
  EXPECT_NE(run("zoom-area add demo.isd heights.txt 0 128 out.isd"), 0);
  EXPECT_NE(err().find("Fehler: Daas ist keine Datei mit Zoomdaten"), std::string::npos) << err();
  EXPECT_FALSE(fs::exists(dir / "out.isd"));
}

TEST_F(ZoomAreaToolTest, BadInputFailsWithAMessageAndNoFile) {
  // The first line is not "<Structure>", so the file is taken for something else entirely.
  write("notzoom.txt", "<Island>\r\n5\r\n");
  // The last block holds 2 of the 3 cells that the three titles ask for, so the file is cut short.
  write("cut.txt",
        "<Structure>\r\n10\r\n<Parameters>\r\nID\r\nx\r\ny\r\n"
        "<Zoomarea><left><top><right><bottom>\r\n40\r\n90\r\n90\r\n50\r\n"
        "<ActualSize><left><top><right><bottom>\r\n50\r\n80\r\n80\r\n60\r\n"
        "<DataPoint>\r\n1\r\n60\r\n");
  // The header names structure 20 only, and the add refuses it with a message naming HeightMap.
  write("raster.txt", "<Structure>\r\n20\r\n");
  struct Case {
    const char* args;
    const char* out;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"zoom-area save missing.isd 5 0 128 128 0 o.txt", "o.txt", "missing.isd"},
      {"zoom-area save demo.isd 0 0 128 128 0 o.txt", "o.txt", "STRUCTURE"},
      {"zoom-area save demo.isd 21 0 128 128 0 o.txt", "o.txt", "STRUCTURE"},
      {"zoom-area save demo.isd 5 west 128 128 0 o.txt", "o.txt", "LEFT"},
      {"zoom-area save demo.isd 5 0 128 128 o.txt", "o.txt", "Usage"},
      {"zoom-area add demo.isd missing.txt 0 128 o.isd", "o.isd", "missing.txt"},
      {"zoom-area add demo.isd notzoom.txt 0 128 o.isd", "o.isd", "keine Datei mit Zoomdaten"},
      {"zoom-area add demo.isd cut.txt 0 128 o.isd", "o.isd", "abgeschnitten"},
      {"zoom-area add demo.isd raster.txt 0 128 o.isd", "o.isd", "HeightMap"},
      {"zoom-area add demo.isd cut.txt 0 north o.isd", "o.isd", "TOP"},
      {"zoom-area add missing.isd cut.txt 0 128 o.isd", "o.isd", "missing.isd"},
      {"zoom-area frobnicate demo.isd", "o.isd", "unknown command"},
  };
  // Each bad call exits nonzero, puts the named part of the message on the error stream, and
  // leaves no output file behind.
  for (const Case& c : cases) {
    EXPECT_NE(run(c.args), 0) << c.args;
    EXPECT_NE(err().find(c.message), std::string::npos) << c.args << ": " << err();
    EXPECT_FALSE(fs::exists(dir / c.out)) << c.args;
  }
}

TEST_F(ZoomAreaToolTest, TheTwoCommandsAreListedAndDocumented) {
  ASSERT_EQ(run("--help"), 0);
  const std::string overall = out();
  // "zoom-area" alone: both commands, on the output when asked for, else with the error.
  ASSERT_EQ(run("help zoom-area"), 0);
  const std::string both = out();
  ASSERT_EQ(run("zoom-area --help"), 0);
  EXPECT_EQ(out(), both);
  // Without a subcommand the tool exits with 2 and writes both usages on the error stream.
  EXPECT_EQ(run("zoom-area"), 2);
  EXPECT_NE(err().find(both), std::string::npos) << err();
  for (const std::string usage : {"zoom-area save ISLAND STRUCTURE LEFT TOP RIGHT BOTTOM OUT.txt",
                                  "zoom-area add ISLAND AREA.txt LEFT TOP OUT.isd"}) {
    // The overall help lists each usage on a line of its own, indented by two spaces.
    EXPECT_NE(overall.find("\n  " + usage + "\n"), std::string::npos) << overall;
    // The command is the usage up to " ISLAND", for example "zoom-area save".
    const std::string command = usage.substr(0, usage.find(" ISLAND"));
    ASSERT_EQ(run("help " + command), 0) << command;
    const std::string help = out();
    // An rfind at position 0 that returns 0 means the help text starts with the "Usage: isdtool"
    // line.
    EXPECT_EQ(help.rfind("Usage: isdtool " + usage + "\n", 0), 0u) << help;
    ASSERT_EQ(run(command + " --help"), 0) << command;
    EXPECT_EQ(out(), help) << command;
    EXPECT_NE(both.find("\n  " + usage + "\n"), std::string::npos) << both;
  }
}

}  // namespace
