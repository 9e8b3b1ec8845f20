// The one atomic save: regular files replaced whole, devices written directly, and every
// failure reported with the system's reason and without a temporary file left behind.
#include "island/savefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("isd_savefile_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }

  static std::string read(const fs::path& p) { return isdtest::readFile(p); }
  static void write(const fs::path& p, const std::string& bytes) { isdtest::writeFile(p, bytes); }
  // The names in the folder, so that a test can see no temporary file was left.
  std::vector<std::string> entries() const { return isdtest::folderEntries(dir); }
  // The message of the SaveError that saving throws, or "" when it succeeds.
  static std::string failureOf(const std::string& path, std::string_view bytes) {
    try {
      isd::saveFileAtomically(path, bytes);
    } catch (const isd::SaveError& e) {
      return e.what();
    }
    return "";
  }

  fs::path dir;
};

TEST_F(SaveFileTest, ANewFileAndAReplacedOneHoldExactlyTheBytes) {
  const std::string bytes("island\0\r\nbytes", 14);
  isd::saveFileAtomically((dir / "a.isd").string(), bytes);
  EXPECT_EQ(read(dir / "a.isd"), bytes);
  write(dir / "b.isd", std::string(5000, 'x'));  // longer than what replaces it
  isd::saveFileAtomically((dir / "b.isd").string(), "short");
  EXPECT_EQ(read(dir / "b.isd"), "short");
  isd::saveFileAtomically((dir / "c.isd").string(), "");
  EXPECT_EQ(read(dir / "c.isd"), "");
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.isd", "b.isd", "c.isd"}));
}

TEST_F(SaveFileTest, AReplacedFileKeepsItsPermissionsAndALinkItsTarget) {
  write(dir / "kept.isd", "old");
  fs::permissions(dir / "kept.isd",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("kept.isd", dir / "link.isd");
  isd::saveFileAtomically((dir / "link.isd").string(), "new");
  EXPECT_TRUE(fs::is_symlink(dir / "link.isd"));
  EXPECT_EQ(read(dir / "kept.isd"), "new");
  EXPECT_EQ(fs::status(dir / "kept.isd").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), (std::vector<std::string>{"kept.isd", "link.isd"}));
}

TEST_F(SaveFileTest, FailuresGiveTheSystemsReasonAndLeaveNothingBehind) {
  fs::create_directories(dir / "folder");
  write(dir / "file", "x");
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {(dir / "folder").string(), "Cannot write " + (dir / "folder").string() + ": Is a directory"},
      {(dir / "folder/").string(),
       "Cannot write " + (dir / "folder/").string() + ": Is a directory"},
      {(dir / "missing/x.isd").string(),
       "Cannot write " + (dir / "missing/x.isd").string() + ": No such file or directory"},
      {(dir / "file/x.isd").string(),
       "Cannot write " + (dir / "file/x.isd").string() + ": Not a directory"},
      {"", "Cannot write : No such file or directory"},
      {"/dev/full", "Cannot write /dev/full: No space left on device"},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(c.path, "bytes"), c.message) << c.path;
  EXPECT_EQ(entries(), (std::vector<std::string>{"file", "folder"}));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SaveFileTest, ADeviceIsWrittenDirectly) {
  EXPECT_EQ(failureOf("/dev/null", "bytes"), "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // A reader on the other end, so that opening the pipe for writing does not wait.
  const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  isd::saveFileAtomically((dir / "pipe").string(), "through the pipe");
  char buffer[64] = {};
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, n > 0 ? size_t(n) : 0), "through the pipe");
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

TEST_F(SaveFileTest, AFolderWithoutWritePermissionRefusesTheTemporaryFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write into any folder";
  write(dir / "x.isd", "old");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(failureOf((dir / "x.isd").string(), "new"),
            "Cannot write " + (dir / "x.isd").string() + ": Permission denied");
  EXPECT_EQ(read(dir / "x.isd"), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"x.isd"});
}

}  // namespace
