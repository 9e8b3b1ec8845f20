// The one atomic save: regular files replaced whole, devices written directly, and every
// failure reported with the system's reason and without a temporary file left behind.
#include "island/savefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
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

// The temporary file has a short name of its own: a target name of 250 bytes (the file system
// takes 255) is written, and nothing else is left in the folder.
TEST_F(SaveFileTest, ATargetNameOf250BytesIsWritten) {
  const std::string name = std::string(246, 'n') + ".isd";
  ASSERT_EQ(name.size(), 250u);
  isd::saveFileAtomically((dir / name).string(), "bytes");
  isd::saveFileAtomically((dir / name).string(), "again");
  EXPECT_EQ(read(dir / name), "again");
  EXPECT_EQ(entries(), std::vector<std::string>{name});
}

// ---- A folder saved whole ----

std::vector<isd::FolderFile> filesOf(const std::vector<std::pair<std::string, std::string>>& f) {
  std::vector<isd::FolderFile> files;
  for (const auto& entry : f)
    files.push_back(
        {entry.first, [bytes = entry.second](const std::function<void(std::string_view)>& sink) {
           // In two pieces, as a streamed table comes.
           sink(std::string_view(bytes).substr(0, bytes.size() / 2));
           sink(std::string_view(bytes).substr(bytes.size() / 2));
         }});
  return files;
}

// Saves the folder in a child process whose files may grow to `limit` bytes at most (as on a
// full file system, with the signal for it ignored so that the write fails with the reason);
// the SaveError's message, or "" when the save worked.
std::string saveFolderWithFileLimit(const fs::path& folder,
                                    const std::vector<isd::FolderFile>& files, rlim_t limit) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &r);
    std::string message;
    try {
      isd::saveFolderAtomically(folder.string(), files);
    } catch (const isd::SaveError& e) {
      message = e.what();
    }
    (void)!::write(pipe[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return message;
}

TEST_F(SaveFileTest, AFolderGetsAllFilesOrStaysAsItWas) {
  const std::vector<isd::FolderFile> files =
      filesOf({{"a.csv", std::string(100, 'a')}, {"b.csv", std::string(5000, 'b')}});
  // A new folder: there whole, or not there at all.
  EXPECT_NE(saveFolderWithFileLimit(dir / "new", files, 1000)
                .find("Cannot write " + (dir / "new" / "b.csv").string() + ": File too large"),
            std::string::npos);
  EXPECT_EQ(entries(), std::vector<std::string>{});
  isd::saveFolderAtomically((dir / "new").string(), files);
  EXPECT_EQ(isdtest::folderEntries(dir / "new"), (std::vector<std::string>{"a.csv", "b.csv"}));
  EXPECT_EQ(read(dir / "new" / "b.csv"), std::string(5000, 'b'));

  // An existing folder with files of an earlier export and one of its own.
  fs::create_directories(dir / "old");
  write(dir / "old" / "a.csv", "old a");
  write(dir / "old" / "b.csv", "old b");
  write(dir / "old" / "mine.txt", "mine");
  const std::vector<std::string> before = {"a.csv", "b.csv", "mine.txt"};
  EXPECT_NE(saveFolderWithFileLimit(dir / "old", files, 1000).find("File too large"),
            std::string::npos);
  EXPECT_EQ(isdtest::folderEntries(dir / "old"), before);
  EXPECT_EQ(read(dir / "old" / "a.csv"), "old a");
  EXPECT_EQ(entries(), (std::vector<std::string>{"new", "old"}));
  isd::saveFolderAtomically((dir / "old").string() + "/", files);
  EXPECT_EQ(isdtest::folderEntries(dir / "old"), before);
  EXPECT_EQ(read(dir / "old" / "a.csv"), std::string(100, 'a'));
  EXPECT_EQ(read(dir / "old" / "mine.txt"), "mine");
  EXPECT_EQ(entries(), (std::vector<std::string>{"new", "old"}));

  // A file where the folder should be, and a folder where a file should be.
  write(dir / "plain", "x");
  EXPECT_THROW(isd::saveFolderAtomically((dir / "plain").string(), files), isd::SaveError);
  fs::create_directories(dir / "old" / "b.csv.d");
  fs::remove(dir / "old" / "b.csv");
  fs::rename(dir / "old" / "b.csv.d", dir / "old" / "b.csv");
  EXPECT_THROW(isd::saveFolderAtomically((dir / "old").string(), files), isd::SaveError);
  EXPECT_EQ(read(dir / "old" / "a.csv"), std::string(100, 'a'));
  EXPECT_EQ(entries(), (std::vector<std::string>{"new", "old", "plain"}));
}

// The files are written two at a time; whichever is written when, a failure names the first
// file in the list that cannot be written and leaves nothing behind. A writer that throws
// something else than a write failure is passed on as it is.
TEST_F(SaveFileTest, AFailedFolderNamesItsFirstFailingFileAndLeavesNothing) {
  std::vector<std::pair<std::string, std::string>> contents;
  for (int k = 0; k < 12; ++k)
    contents.push_back({"f" + std::to_string(k) + ".csv",
                        std::string(k == 3 || k == 4 || k == 9 ? 5000 : 10 * k, 'x')});
  for (int attempt = 0; attempt < 5; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_NE(saveFolderWithFileLimit(dir / "out", filesOf(contents), 1000)
                  .find("Cannot write " + (dir / "out" / "f3.csv").string() + ": File too large"),
              std::string::npos);
    EXPECT_EQ(entries(), std::vector<std::string>{});
  }

  std::vector<isd::FolderFile> files = filesOf(contents);
  files[7].write = [](const std::function<void(std::string_view)>&) {
    throw std::runtime_error("no cells");
  };
  EXPECT_THROW(
      {
        try {
          isd::saveFolderAtomically((dir / "out").string(), files);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "no cells");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(entries(), std::vector<std::string>{});
}

}  // namespace
