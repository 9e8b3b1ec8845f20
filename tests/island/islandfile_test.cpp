// Writing an island to its file: the bytes the writer generates, saved atomically, with the
// previous file kept as NAME.bak on request; a failure leaves the file and no temporary file.
#include "island/islandfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "island/island.h"
#include "island/numbers.h"
#include "island/savefile.h"
#include "island/sections/sections.h"
#include "island/write.h"
#include "support/every_section.h"
#include "support/island_snapshot.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class IslandFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("isd_islandfile_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    isdtest::loadEverySection(isl, false);
    bytes = isdtest::writeIsland(isl);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string read(const fs::path& p) { return isdtest::readFile(p); }
  static void write(const fs::path& p, const std::string& bytes) { isdtest::writeFile(p, bytes); }
  // The names in the folder, so that a test can see no temporary file was left.
  std::vector<std::string> entries() const { return isdtest::folderEntries(dir); }

  fs::path dir;
  isd::Island isl;
  std::string bytes;  // what the writer generates for isl
};

TEST_F(IslandFileTest, WritesTheGeneratedBytesAndKeepsTheOldFileOnRequest) {
  const fs::path path = dir / "a.isd";
  // A new file: there is nothing to keep.
  EXPECT_EQ(isd::writeIslandFile(isl, path.string(), {true}).bytes, bytes.size());
  EXPECT_EQ(read(path), bytes);
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.isd"}));

  write(path, "the old file");
  isd::writeIslandFile(isl, path.string());
  EXPECT_EQ(read(path), bytes);
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.isd"}));  // no backup unless asked

  write(path, "the old file");
  write(dir / "a.isd.bak", "an older backup");
  isd::writeIslandFile(isl, path.string(), {true});
  EXPECT_EQ(read(path), bytes);
  EXPECT_EQ(read(dir / "a.isd.bak"), "the old file");
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.isd", "a.isd.bak"}));
}

TEST_F(IslandFileTest, AFailureLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path path = dir / "a.isd";
  write(path, "the old file");

  // The writer refuses the island: no file, no backup.
  isl.TheIsland.IWidth = 0;
  EXPECT_THROW(isd::writeIslandFile(isl, path.string(), {true}), isd::WriteError);
  EXPECT_EQ(read(path), "the old file");
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.isd"}));
  isl.TheIsland.IWidth = isdtest::EverySection::kSide;

  // The backup cannot be saved (a folder has its name): the file stays as it was.
  fs::create_directory(dir / "a.isd.bak");
  try {
    isd::writeIslandFile(isl, path.string(), {true});
    ADD_FAILURE() << "written";
  } catch (const isd::SaveError& e) {
    EXPECT_NE(std::string(e.what()).find("a.isd.bak"), std::string::npos) << e.what();
  }
  EXPECT_EQ(read(path), "the old file");
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.isd", "a.isd.bak"}));

  // A file in a folder that is not there.
  EXPECT_THROW(isd::writeIslandFile(isl, (dir / "no" / "b.isd").string()), isd::SaveError);
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.isd", "a.isd.bak"}));
}

// Nature and grass sections of several megabytes: the second thread that writes them runs ahead
// of the file only so far, so it waits for the file to take its pieces. They still come out
// whole and in their place, and a failure before them, in them or after a large one ends the
// write (instead of leaving the second thread waiting) and leaves the old file.
TEST_F(IslandFileTest, LargePlantSectionsAreWrittenWholeAndAFailureAroundThemEndsTheWrite) {
  for (int grid : {isd::NatureGrid, isd::GrassGrid}) {
    isd::StringTable& t = isl.grids.table(grid);
    std::vector<std::string> row;
    for (int c = 0; c < t.storedColumnCount(); ++c) row.emplace_back(t.cell(c, 1));
    for (int k = 0; k < 12000; ++k) t.insertRow(t.rowCount(), row);
  }
  // Each section as written on its own, in turn.
  std::string sections[2];
  for (bool nature : {true, false}) {
    isd::OutputBuffer part;
    part.reset();
    isd::WriteNatureObjects(isl, part, nature);
    sections[nature ? 0 : 1] = std::string(part.written());
  }
  ASSERT_GT(sections[0].size(), size_t{4} << 20);  // more than the second thread may hold
  const std::string whole = isdtest::writeIsland(isl);
  const size_t nature = whole.find(sections[0]);
  ASSERT_NE(nature, std::string::npos);
  EXPECT_EQ(whole.compare(nature + sections[0].size(), sections[1].size(), sections[1]), 0);

  const fs::path path = dir / "a.isd";
  EXPECT_EQ(isd::writeIslandFile(isl, path.string()).bytes, whole.size());
  EXPECT_EQ(read(path), whole);

  // A position that cannot be converted: in the first object (written before the plants), in
  // the last nature object, in the last grass object.
  int firstObject = 1;
  while (isl.grids.GetFromGrid(isd::SimpleGrid, 1, firstObject).empty()) ++firstObject;
  struct Case {
    int grid, row;
  };
  const Case cases[] = {{isd::SimpleGrid, firstObject},
                        {isd::NatureGrid, isl.grids.GetNumLinesInGrid(isd::NatureGrid)},
                        {isd::GrassGrid, isl.grids.GetNumLinesInGrid(isd::GrassGrid)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    const std::string kept(isl.grids.GetFromGrid(c.grid, 5, c.row));
    isl.grids.setCell(c.grid, 5, c.row, "abc");
    EXPECT_THROW(isdtest::writeIsland(isl), isd::ConversionError);
    EXPECT_THROW(isd::writeIslandFile(isl, path.string()), isd::ConversionError);
    EXPECT_EQ(read(path), whole);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.isd"}));
    isl.grids.setCell(c.grid, 5, c.row, kept);
  }
  EXPECT_EQ(isdtest::writeIsland(isl), whole);
}

}  // namespace
