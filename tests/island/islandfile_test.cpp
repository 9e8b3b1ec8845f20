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
#include "island/savefile.h"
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

}  // namespace
