// isdtool paint-nature and clear-nature, run as a program on a byte-built island.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "island/columns.h"
#include "island/island.h"
#include "island/naturebrush.h"
#include "island/positions.h"
#include "support/forest_island.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"
#include "support/tool_runner.h"

namespace fs = std::filesystem;

namespace {

using isdtest::ForestIsland;

// Each test's folder gets two islands: standard.isd is ForestIsland(false) and old.isd is
// ForestIsland(true). The tests pass these names to the tool and read its results back from the
// same folder.
struct NatureToolTest : isdtest::ToolFolderTest {
  void SetUp() override {
    ToolFolderTest::SetUp();
    write("standard.isd", ForestIsland(false).file().str());
    write("old.isd", ForestIsland(true).file().str());
  }
  // An island file of the folder as the tool loads it.
  void load(isd::Island& isl, const std::string& name) {
    // The reference lists are loaded before the bytes. The expected island and the tool's output
    // are both read this way, so their snapshots can be compared.
    isdtest::loadRepositoryReferenceLists(isl);
    isdtest::loadBytes(isl, isdtest::Bytes(read(dir / name)));
  }
};

// The command plants what the core's nature stroke plants on the same island with the same
// seed, and the file holds it.
TEST_F(NatureToolTest, PaintNatureFillsTheRectangleAsTheBrushDoes) {
  // The standard file is painted into the nature table and the old file into the grass table, so
  // two runs cover both formats and both tables.
  struct Case {
    const char* file;
    bool grass;
  };
  for (const Case& c : {Case{"standard.isd", false}, Case{"old.isd", true}}) {
    const std::string painted = std::string("painted_") + c.file;
    // Oak gets weight 3 and the palm has no weight, which the expected settings below take as 1.
    // The four --rect values are passed to NatureArea::rectangle in the same order. On a nonzero
    // exit, the failure prints the tool's error output.
    ASSERT_EQ(run(std::string("paint-nature ") + c.file + " " + painted +
                  " --guids 2000001:3,2000003 --rect 6 30 30 4 --density 40 --spacing 0.5"
                  " --seed 77 --avoid-water --avoid-blockers" +
                  (c.grass ? " --grass" : "")),
              0)
        << err();

    // The expected island is painted by the core stroke on a fresh load of the same input, with
    // the same seed 77 and the options from the command line. Variation and scale keep their
    // defaults because the command gives neither.
    isd::Island expected;
    load(expected, c.file);
    isd::NatureBrushSettings s;
    s.table = c.grass ? isd::GrassGrid : isd::NatureGrid;
    s.guids = {{2000001, 3}, {2000003, 1}};
    s.density = 40;
    s.spacing = 0.5;
    s.avoidWater = s.avoidBlockers = true;
    isd::NatureStroke stroke(expected, s, 77);
    const int added = stroke.paint(expected, isd::NatureArea::rectangle(6, 30, 30, 4)).added;
    // A lower bound of 150 keeps the snapshot comparison from passing on two islands that were
    // both left unpainted.
    EXPECT_GT(added, 150);
    // The size in the second line is read from the written file on disk, so the reported byte
    // count must match what was actually written.
    EXPECT_EQ(out(), "Planted " + std::to_string(added) +
                         (c.grass ? " grass objects\n" : " nature objects\n") + "Schreibe " +
                         painted + "   " + std::to_string(fs::file_size(dir / painted)) +
                         " bytes\n");

    // Reading the painted file back proves that the file holds the same tables the core stroke
    // produced in memory.
    isd::Island result;
    load(result, painted);
    EXPECT_EQ(isdtest::snapshot(result), isdtest::snapshot(expected)) << c.file;
  }
}

// The rectangle 13 13 15 12 holds the oak at (14, 12.5) and the grass at (13, 13). Without --grass
// only the nature table is cleared, so the count is 1.
TEST_F(NatureToolTest, ClearNatureRemovesTheObjectsInTheRectangle) {
  // Oaks at (12, 12) and (14, 12.5), a beech at (20, 8); grass at (13, 13).
  ASSERT_EQ(run("clear-nature standard.isd a.isd --rect 13 13 15 12"), 0) << err();
  EXPECT_EQ(out().substr(0, out().find('\n')), "Removed 1 nature object");
  // The whole island with only GUID 2000001 takes both oaks, and the beech at (20, 8) stays.
  ASSERT_EQ(run("clear-nature old.isd b.isd --rect 0 32 32 0 --guids 2000001"), 0) << err();
  EXPECT_EQ(out().substr(0, out().find('\n')), "Removed 2 nature objects");
  // With --grass the grass table is cleared instead, and a single object gets the singular word.
  ASSERT_EQ(run("clear-nature standard.isd c.isd --rect 0 32 32 0 --grass"), 0) << err();
  EXPECT_EQ(out().substr(0, out().find('\n')), "Removed 1 grass object");

  // Returns the HIDs of the chosen table together with the HID list's first column, so a removal
  // can be checked in both places.
  auto ids = [&](const std::string& file, int table) {
    isd::Island isl;
    load(isl, file);
    std::vector<std::string> hids;
    for (int r = 1; r <= isl.grids.GetNumLinesInGrid(table); ++r)
      hids.emplace_back(isl.grids.GetFromGrid(table, isd::NatureCol::ID, r));
    std::vector<std::string> listed;
    for (int r = 1; r <= isl.grids.GetNumLinesInGrid(isd::HIDGrid); ++r)
      listed.emplace_back(isl.grids.GetFromGrid(isd::HIDGrid, 0, r));
    return std::pair{hids, listed};
  };
  using Ids = std::vector<std::string>;
  // Only HID 401 is gone, from the nature table and from the HID list alike. The other list
  // entries are untouched.
  EXPECT_EQ(ids("a.isd", isd::NatureGrid),
            std::pair(Ids{"400", "402"}, Ids{"400", "402", "500", "950"}));
  // HIDs 400 and 401 are the two oaks, since removing two oaks leaves only the beech's 402.
  EXPECT_EQ(ids("b.isd", isd::NatureGrid), std::pair(Ids{"402"}, Ids{"402", "500", "950"}));
  // The grass table is now empty and its HID 500 has left the list.
  EXPECT_EQ(ids("c.isd", isd::GrassGrid), std::pair(Ids{}, Ids{"400", "401", "402", "950"}));
}

// Bad arguments are refused with a message that names them, exit status 2, and no file.
TEST_F(NatureToolTest, BadArgumentsAreRefusedWithoutAFile) {
  // Each case must exit with status 2, name its problem, print the usage and leave no out.isd.
  // Note what counts as refused: "2,5" as a density, the joined form "--rect=0,10,10,0", and
  // rectangles lying wholly beyond the island on either side. clear-nature needs only --rect.
  const std::string paint = "paint-nature standard.isd out.isd ";
  const std::string clear = "clear-nature standard.isd out.isd ";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {paint + "--rect 0 10 10 0 --density 5", "missing option --guids"},
      {paint + "--guids 2000001 --density 5", "missing option --rect"},
      {paint + "--guids 2000001 --rect 0 10 10 0", "missing option --density"},
      {paint + "--guids oak --rect 0 10 10 0 --density 5", "\"oak\" is not a GUID number"},
      {paint + "--guids 2000001,,2 --rect 0 10 10 0 --density 5", "\"\" is not a GUID number"},
      {paint + "--guids 2000001:x --rect 0 10 10 0 --density 5", "the weight \"x\""},
      {paint + "--guids 2000001:-1 --rect 0 10 10 0 --density 5", "the weight \"-1\""},
      {paint + "--guids 2000001:0 --rect 0 10 10 0 --density 5", "must not all be 0"},
      {paint + "--guids 2000001 --rect 0 10 10 0 --density -5", "--density must be a number"},
      {paint + "--guids 2000001 --rect 0 10 10 0 --density 2,5", "--density must be a number"},
      {paint + "--guids 2000001 --rect 0 10 10 0 --density 5 --spacing -1",
       "--spacing must be a number"},
      {paint + "--guids 2000001 --rect 0 10 10 0 --density 5 --seed -3", "--seed must be"},
      {paint + "--guids 2000001 --rect 0 10 10 --density 5", "--rect needs 4 values"},
      {paint + "--guids 2000001 --rect 0 ten 10 0 --density 5", "--rect TOP must be"},
      {paint + "--guids 2000001 --rect=0,10,10,0 --density 5", "as the arguments after it"},
      {paint + "--guids 2000001 --rect 40 60 50 33 --density 5", "lies wholly off the island"},
      {paint + "--guids 2000001 --rect -9 -1 -1 -5 --density 5", "lies wholly off the island"},
      {clear + "--rect 33 10 40 0", "lies wholly off the island"},
      {clear + "--guids 2000001 --rect 0 10", "--rect needs 4 values"},
      {clear, "missing option --rect"},
  };
  for (const auto& [arguments, message] : cases) {
    EXPECT_EQ(run(arguments), 2) << arguments;
    EXPECT_NE(err().find(message), std::string::npos) << arguments << "\n" << err();
    EXPECT_NE(err().find("Usage: isdtool "), std::string::npos) << arguments;
    // The file check runs right after each case, so a file left behind fails the case that wrote
    // it.
    EXPECT_FALSE(fs::exists(dir / "out.isd")) << arguments;
  }
}

}  // namespace
