/*
 * Tests loading and writing an island's header and file. LoadIsland and OpenIsland read a file
 * from disk, by reading or by mapping it, then fill TheIsland from its globals, telling the
 * standard format from the old one, and report each step to a listener. A failed load returns its
 * reason and keeps the previous file's bytes. OpenIsland also runs an optional hook after reading
 * and before emptying the old island, and carries a structure check of the file. WriteGlobals and
 * InitNewIsland produce the header and the ordered sequence of section writes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "island/exports.h"
#include "island/island.h"
#include "island/load.h"
#include "island/write.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"
#include "tool/commands.h"

using isdtest::Bytes;

namespace {

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override { isl.setListener(&log); }
  // The listener is detached here because log is declared after isl and is destroyed first, so isl
  // must not keep a pointer to it.
  void TearDown() override { isl.setListener(nullptr); }
  isd::Island isl;
  isdtest::LogCollector log;
};

TEST_F(LoadTest, StandardHeader) {
  isdtest::loadBytes(isl, isdtest::standardHeader(192, 160, 3, 1));
  const auto& d = isl.TheIsland;
  EXPECT_EQ(d.IWidth, 192);
  EXPECT_EQ(d.IHeight, 160);
  EXPECT_EQ(d.IClime, 3);
  EXPECT_EQ(d.IDifficulty, 1);
  // 12 and 10 are the width 192 and the height 160 each divided by 16; IM_ZSize of -1 means the
  // header had no m_ZSize, which is the standard format.
  EXPECT_EQ(d.IM_XSize, 12);
  EXPECT_EQ(d.IM_YSize, 10);
  EXPECT_EQ(d.IM_ZSize, -1);
  EXPECT_EQ(d.IM_IntXSize, 1);
  EXPECT_FALSE(d.BadFormat);
  ASSERT_GE(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[0], "Panels cleared");
  EXPECT_EQ(log.lines[1], "Get Globals");
  EXPECT_EQ(log.lines[2], "Standard format");
  EXPECT_EQ(log.lines[3], "Get Getm_BitGrid");
  EXPECT_EQ(log.lines.back(), "Structures loaded");
  EXPECT_EQ(isl.zustand.cell(5, 1), "ok");
  EXPECT_EQ(isl.zustand.cell(3, 2), "100%");
}

TEST_F(LoadTest, FormatDetection) {
  struct Case {
    std::string zsize;  // "" = no element
    bool old;
  } cases[] = {{"", false},
               {"<m_ZSize>0</m_ZSize>", true},
               {"<m_ZSize>5</m_ZSize>", true},
               {"<m_ZSize>-1</m_ZSize>", false},
               {"<m_ZSize>x</m_ZSize>", false}};
  for (const auto& c : cases) {
    isdtest::loadBytes(isl, Bytes("<Width>64</Width><Height>64</Height>" + c.zsize));
    EXPECT_EQ(isl.TheIsland.BadFormat, c.old) << c.zsize;
    // The third log line names the format; the log is cleared after each case so that this index
    // refers to the current load.
    EXPECT_EQ(log.lines[2], c.old ? "Old format" : "Standard format");
    log.lines.clear();
  }
  isdtest::loadBytes(isl, isdtest::oldHeader());
  EXPECT_TRUE(isl.TheIsland.BadFormat);
  EXPECT_EQ(isl.TheIsland.IM_ZSize, 0);
}

TEST_F(LoadTest, BitGridSpaceMarksTheOldFormat) {
  Bytes grid;
  grid.u8(1).u8(2).u8(3).u8(4);
  Bytes file("<Width>16</Width>");
  // The four length bytes are 4, 0, 0 and a space: the space in the highest byte marks the old
  // format, and the lowest byte gives a length of 4, so BitGrid[4] keeps its cleared value of 255.
  file.s("<m_BitGrid>CDATA[").u8(4).u8(0).u8(0).u8(' ').append(grid).s("]</m_BitGrid>");
  isdtest::loadBytes(isl, file);
  EXPECT_TRUE(isl.TheIsland.BadFormat);
  EXPECT_EQ(isl.TheIsland.BitGrid[0], 1);
  EXPECT_EQ(isl.TheIsland.BitGrid[3], 4);
  EXPECT_EQ(isl.TheIsland.BitGrid[4], 255);
}

TEST_F(LoadTest, BitGridTakesTheLowestLengthByteAndAtMost128) {
  Bytes payload;
  for (int k = 0; k < 300; ++k) payload.u8(static_cast<uint8_t>(k));
  isdtest::loadBytes(isl, Bytes("<Width>1200</Width><m_BitGrid>").blob(payload).s("]"));
  // A length of 300 keeps only its lowest byte: 300 & 0xFF is 44, so indices 0 to 43 are copied
  // and index 44 stays 255.
  EXPECT_EQ(isl.TheIsland.BitGrid[43], 43);  // 300 & 0xFF = 44 bytes
  EXPECT_EQ(isl.TheIsland.BitGrid[44], 255);
  Bytes big;
  big.fill(7, 200);
  // A length of 200 fits in one byte but is capped at 128, so only indices 0 to 127 are filled.
  isdtest::loadBytes(isl, Bytes("<m_BitGrid>").blob(big));
  EXPECT_EQ(isl.TheIsland.BitGrid[127], 7);
  // A length beyond the file's end copies zeros, never bytes outside the file.
  isdtest::loadBytes(isl, Bytes("<m_BitGrid>CDATA[").u32(100).u8(9));
  EXPECT_EQ(isl.TheIsland.BitGrid[0], 9);
  EXPECT_EQ(isl.TheIsland.BitGrid[1], 0);
  EXPECT_EQ(isl.TheIsland.BitGrid[99], 0);
  EXPECT_EQ(isl.TheIsland.BitGrid[100], 255);
}

TEST_F(LoadTest, NotAnIslandGivesSentinelsAndNoCrash) {
  Bytes junk;
  // The deterministic filler bytes contain no section tags, so every header value falls back to
  // its sentinel.
  for (int k = 0; k < 5000; ++k) junk.u8(static_cast<uint8_t>((k * 7919) % 251));
  isdtest::loadBytes(isl, junk);
  EXPECT_EQ(isl.TheIsland.IWidth, -1);
  EXPECT_EQ(isl.TheIsland.IM_ZSize, -1);
  EXPECT_FALSE(isl.TheIsland.BadFormat);
  EXPECT_EQ(log.lines.back(), "Structures loaded");
  isdtest::loadBytes(isl, Bytes("<Width></Width>"));
  // An element that is present but empty gives -2, which keeps it apart from the -1 of a missing
  // element.
  EXPECT_EQ(isl.TheIsland.IWidth, -2);
}

TEST_F(LoadTest, ClearIslandKeepsExplorationAndPathBlockerValues) {
  isl.TheIsland.ExplMessage = 1;
  isl.TheIsland.IPM_XSize = 16;
  isl.TheIsland.MaxIslandID = "77";
  isl.TheIsland.MinHeight = 5;
  isl.TheTiles.Heights[3][4] = 9;
  isl.TheIsland.FstTexture.elements.emplace_back();
  // ClearIsland keeps the exploration message, IPM_XSize and MaxIslandID, but zeroes the heights,
  // empties the texture list and refills BitGrid with 255.
  isd::ClearIsland(isl);
  EXPECT_EQ(isl.TheIsland.ExplMessage, 1);
  EXPECT_EQ(isl.TheIsland.IPM_XSize, 16);
  EXPECT_EQ(isl.TheIsland.MaxIslandID, "77");
  EXPECT_EQ(isl.TheIsland.MinHeight, 0);
  EXPECT_EQ(isl.TheTiles.Heights[3][4], 0);
  EXPECT_TRUE(isl.TheIsland.FstTexture.elements.empty());
  EXPECT_EQ(isl.TheIsland.BitGrid[127], 255);
}

TEST_F(LoadTest, FilesFromDisk) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "isd_load_test";
  fs::create_directories(dir);
  fs::path good = dir / "good.isd";
  {
    std::ofstream f(good, std::ios::binary);
    f << isdtest::standardHeader(128, 128).str();
  }
  // The file is made read-only, which shows that loading needs only read access; the check below
  // shows that loading leaves the permissions as they were.
  fs::permissions(good, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(isd::LoadIsland(isl, good.string()));
  EXPECT_EQ(isl.in.IISize, static_cast<int32_t>(isdtest::standardHeader(128, 128).size()));
  EXPECT_EQ(fs::status(good).permissions() & fs::perms::owner_write, fs::perms::none);
  // A failed load keeps the previous file.
  EXPECT_FALSE(isd::LoadIsland(isl, (dir / "missing.isd").string()));
  // The buffer still holds the earlier file, whose width is 128.
  EXPECT_EQ(isl.in.GetStringNumFromBuffer(1000, 0, "<Width>"), 128);
  // Owner permissions are restored before the folder is removed.
  fs::permissions(good, fs::perms::owner_all);
  fs::remove_all(dir);
}

// Large files are read in two parts at once: every byte arrives in its place, whatever the size
// against the parts' boundary.
TEST_F(LoadTest, ALargeFileArrivesByteForByte) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("isd_large_" + std::to_string(::getpid()));
  // The three sizes fall at different places against the boundary between the two parts read at
  // once: a round 8 MiB, a size 4097 bytes past 9 MiB, and a size one byte short of 12 MiB.
  for (size_t size : {size_t{8} << 20, (size_t{9} << 20) + 4097, (size_t{12} << 20) - 1}) {
    SCOPED_TRACE(size);
    std::string bytes = isdtest::standardHeader(128, 128).str();
    for (size_t k = bytes.size(); k < size; ++k)
      bytes.push_back(static_cast<char>((k * 2654435761u) >> 13));
    {
      std::ofstream f(file, std::ios::binary);
      f << bytes;
    }
    ASSERT_TRUE(isd::LoadIsland(isl, file.string()));
    ASSERT_EQ(isl.in.IISize, static_cast<int32_t>(size));
    EXPECT_TRUE(isl.in.view() == bytes);
  }
  fs::remove(file);
}

// The load looks at the file's structure while its sections are read, and finds what a look at
// the bytes alone finds.
TEST_F(LoadTest, OpenIslandLooksAtTheFilesStructure) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("isd_look_" + std::to_string(::getpid()));
  const std::string whole = isdtest::standardHeader(128, 128).str();
  for (const std::string& bytes :
       {whole, whole.substr(0, whole.size() / 2), std::string("no island here")}) {
    {
      std::ofstream f(file, std::ios::binary);
      f << bytes;
    }
    const isd::LoadResult read = isd::OpenIsland(isl, file.string());
    // Even the text with no island in it loads, because the file itself can be read; only the
    // structure check tells the three cases apart.
    ASSERT_TRUE(read);
    const isd::FileCheck expected = isd::checkIslandFile(bytes);
    EXPECT_EQ(read.file.hasSectionTags, expected.hasSectionTags);
    EXPECT_EQ(read.file.endsInsideSection, expected.endsInsideSection);
    EXPECT_EQ(read.file.openSection, expected.openSection);
  }
  EXPECT_TRUE(isd::checkIslandFile(whole).intact());
  EXPECT_FALSE(isd::checkIslandFile(whole.substr(0, whole.size() / 2)).intact());
  fs::remove(file);
}

// A file mapped instead of read has the same bytes, the zero byte after them whatever the
// file's size against the system's pages, and keeps them when its memory is let go of.
TEST_F(LoadTest, AMappedFileHasTheFilesBytesBeforeAndAfterItsMemoryIsLetGoOf) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("isd_mapped_" + std::to_string(::getpid()));
  const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // The sizes sit on either side of a page boundary; at exactly one page, the mapping has no spare
  // byte for the terminating zero that is checked below.
  for (size_t size : {size_t{1}, page - 1, page, page + 1, 3 * page, (size_t{1} << 20) + 7}) {
    SCOPED_TRACE(size);
    std::string bytes(size, 'x');
    for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>(1 + k % 251);
    {
      std::ofstream f(file, std::ios::binary);
      f << bytes;
    }
    ASSERT_TRUE(isd::LoadIsland(isl, file.string(), isd::InputMode::Mapped));
    ASSERT_EQ(isl.in.IISize, static_cast<int32_t>(size));
    EXPECT_TRUE(isl.in.view() == bytes);
    EXPECT_EQ(isl.in.ABuf[size], 0);
    // Searching for a zero byte finds nothing, because the search stops at IISize and never
    // reaches the terminator.
    EXPECT_EQ(isl.in.BufMoveTo(isl.in.IISize, 0, std::string(1, '\0')), -1);
    isl.in.letGoOf(0, isl.in.IISize);
    EXPECT_TRUE(isl.in.view() == bytes);
  }
  fs::remove(file);
}

// `copies` more copies of the first object element after `section` opens.
std::string withMoreObjects(std::string file, const std::string& section, int copies) {
  const size_t open = file.find(section);
  const size_t first = file.find("<Object>", open);
  const std::string end = "</Object>\r\n";
  const size_t last = file.find(end, first) + end.size();
  // When the closing tag is not found, npos plus 11 wraps around to 10, which is less than the
  // tag's length, so this check catches that case; an empty result then fails the size assertion
  // in the caller.
  if (open == std::string::npos || first == std::string::npos || last < end.size()) return {};
  const std::string object = file.substr(first, last - first);
  std::string more;
  for (int k = 0; k < copies; ++k) more += object;
  return file.insert(last, more);
}

// Loaded from a mapped file, with object sections of megabytes whose readers let go of what
// they have read, an island has the tables and writes the file that it has read into memory.
TEST_F(LoadTest, AMappedFileLoadsAsAReadOne) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("isd_mapload_" + std::to_string(::getpid()));
  for (bool old : {false, true}) {
    SCOPED_TRACE(old);
    std::string bytes = isdtest::EverySection(old).file().str();
    // Six thousand extra objects in each of two sections push the file past 3 MiB, so the section
    // readers release memory they have already read.
    bytes = withMoreObjects(bytes, "<Simple><Objects>", 6000);
    bytes = withMoreObjects(bytes, "<Nature><Objects>", 6000);
    ASSERT_GT(bytes.size(), size_t{3} << 20);
    {
      std::ofstream f(file, std::ios::binary);
      f << bytes;
    }
    isd::Island read, mapped;
    // Both islands get the same reference lists so that their tables can be compared.
    isdtest::loadRepositoryReferenceLists(read);
    isdtest::loadRepositoryReferenceLists(mapped);
    ASSERT_TRUE(isd::OpenIsland(read, file.string()));
    // Mapped as the tool's rewrite loads it: without the look at the structure.
    ASSERT_TRUE(isd::OpenIsland(mapped, file.string(), {}, isd::InputMode::Mapped,
                                isd::StructureLook::Skip));
    EXPECT_GT(mapped.grids.GetNumLinesInGrid(isd::NatureGrid), 6000);
    // Every table, up to kLastGrid, must match as CSV between the read island and the mapped
    // island.
    for (int table = 0; table <= isd::kLastGrid; ++table)
      EXPECT_EQ(isd::tableAsCsv(mapped.grids.table(table)),
                isd::tableAsCsv(read.grids.table(table)))
          << table;
    EXPECT_EQ(isdtest::writeIsland(mapped), isdtest::writeIsland(read));
  }
  fs::remove(file);
}

// The tool maps the files it rewrites or exports: one that another program shortens meanwhile
// ends it as a failed load with the reason, instead of a bus error.
TEST(MappedLoadDeathTest, AFileShortenedWhileItIsReadEndsTheToolAsAFailedLoad) {
  // The threadsafe style re-runs the test binary for the child process instead of only forking it,
  // which the threaded loader needs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("isd_shortened_" + std::to_string(::getpid()));
  {
    std::ofstream f(file, std::ios::binary);
    f << isdtest::EverySection(false).file().str();
  }
  // In the child, the hook truncates the file after it is mapped, so reading the mapped bytes
  // faults; the handler must turn this into exit code 1 with the message below.
  EXPECT_EXIT(
      {
        isdtool::endAsAFailedLoadWhenShortened(file.string());
        isd::Island isl;
        (void)isd::OpenIsland(
            isl, file.string(), [&] { fs::resize_file(file, 0); }, isd::InputMode::Mapped);
      },
      ::testing::ExitedWithCode(1),
      "Loading .*isd_shortened_.* failed: the file was shortened while it was read");
  fs::remove(file);
}

TEST_F(LoadTest, AFileThatCannotBeReadSaysWhy) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "isd_load_reasons";
  fs::remove_all(dir);
  // A folder named like an island file, and a named pipe, both make the load fail.
  fs::create_directories(dir / "folder.isd");
  ASSERT_EQ(::mkfifo((dir / "pipe.isd").c_str(), 0600), 0);
  {
    // Sparse: one byte more than the input buffer takes, without using the disk space.
    std::ofstream f(dir / "huge.isd", std::ios::binary);
  }
  // kMaxIslandFileSize + 1 is 2147483647, so the limit is 2147483646 bytes, as the expected
  // message shows.
  fs::resize_file(dir / "huge.isd", static_cast<uintmax_t>(isd::kMaxIslandFileSize) + 1);
  {
    std::ofstream f(dir / "good.isd", std::ios::binary);
    f << isdtest::standardHeader(128, 128).str();
  }
  // A good file is loaded first so that each failure can be shown to leave it in place.
  ASSERT_TRUE(isd::LoadIsland(isl, (dir / "good.isd").string()));
  struct Case {
    const char* name;
    std::string failure;
  } cases[] = {
      {"missing.isd", "No such file or directory"},
      {"folder.isd", "Is a directory"},
      {"pipe.isd", "not a regular file"},
      {"good.isd/x", "Not a directory"},
      {"huge.isd", "too large: 2147483647 bytes, at most 2147483646 can be loaded"},
  };
  for (const Case& c : cases) {
    const isd::LoadResult r = isd::LoadIsland(isl, (dir / c.name).string());
    EXPECT_FALSE(r) << c.name;
    EXPECT_EQ(r.failure, c.failure) << c.name;
    // The previous file stays loaded.
    EXPECT_EQ(isl.in.GetStringNumFromBuffer(1000, 0, "<Width>"), 128) << c.name;
  }
  if (::geteuid() != 0) {  // the superuser reads any file
    fs::permissions(dir / "good.isd", fs::perms::none);
    // With no permissions at all, the file is refused as Permission denied.
    EXPECT_EQ(isd::LoadIsland(isl, (dir / "good.isd").string()).failure, "Permission denied");
    fs::permissions(dir / "good.isd", fs::perms::owner_all);
  }
  fs::remove_all(dir);
}

// The other input files (a table's comma-separated file, a zoom-area file) are read under the
// same rules: no pipe waited for, no device read without end, no file above the limit read.
TEST(ReadInputFile, TakesRegularFilesUpToTheLimitOnly) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("isd_input_reasons_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
  // The symbolic link leads to a device, which counts as not a regular file, so it is never read
  // without end.
  fs::create_symlink("/dev/zero", dir / "zero.csv");
  {
    std::ofstream f(dir / "ten.csv", std::ios::binary);
    f << "0123456789";
  }
  {
    std::ofstream f(dir / "huge.csv", std::ios::binary);  // sparse
  }
  // kMaxInputFileSize + 1 is 1073741825 bytes, and the file is sparse, as before.
  fs::resize_file(dir / "huge.csv", static_cast<uintmax_t>(isd::kMaxInputFileSize) + 1);
  std::string bytes = "kept";
  struct Case {
    const char* name;
    int64_t limit;
    std::string failure;
  } cases[] = {
      {"pipe.csv", isd::kMaxInputFileSize, "not a regular file"},
      {"zero.csv", isd::kMaxInputFileSize, "not a regular file"},
      {"missing.csv", isd::kMaxInputFileSize, "No such file or directory"},
      {"ten.csv", 9, "too large: 10 bytes, at most 9 can be loaded"},
      {"huge.csv", isd::kMaxInputFileSize,
       "too large: 1073741825 bytes, at most 1073741824 can be loaded"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isd::readInputFile((dir / c.name).string(), bytes, c.limit).failure, c.failure)
        << c.name;
    // A failed read leaves the caller's string untouched.
    EXPECT_EQ(bytes, "kept") << c.name;
  }
  // The limit is inclusive: ten bytes pass a limit of 10 but fail a limit of 9.
  EXPECT_TRUE(isd::readInputFile((dir / "ten.csv").string(), bytes, 10));
  EXPECT_EQ(bytes, "0123456789");
  fs::remove_all(dir);
}

TEST_F(LoadTest, OpenIslandRunsTheHookBetweenReadingAndEmptying) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "isd_open_island";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream f(dir / "small.isd", std::ios::binary);
    f << isdtest::standardHeader(32, 48).str();
  }
  isdtest::loadBytes(isl, isdtest::standardHeader(128, 128));
  // Marking texture 7 as used brings TexNr to 1; the hook then checks that this is still true.
  isl.SetTextureUsed(7);
  log.lines.clear();
  int hookCalls = 0;
  auto hook = [&] {
    ++hookCalls;
    // The file is read, nothing of the previous island is emptied yet.
    EXPECT_EQ(isl.in.GetStringNumFromBuffer(1000, 0, "<Width>"), 32);
    EXPECT_EQ(isl.TheIsland.IWidth, 128);
    EXPECT_EQ(isl.textures.TexNr, 1);
    EXPECT_TRUE(log.lines.empty());
  };
  EXPECT_EQ(isd::OpenIsland(isl, (dir / "none.isd").string(), hook).failure,
            "No such file or directory");
  // A file that cannot be read never reaches the hook and changes nothing, not even the log.
  EXPECT_EQ(hookCalls, 0);
  EXPECT_EQ(isl.TheIsland.IWidth, 128);
  EXPECT_TRUE(log.lines.empty());

  EXPECT_TRUE(isd::OpenIsland(isl, (dir / "small.isd").string(), hook));
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(isl.TheIsland.IHeight, 48);
  // After the hook, the old island is emptied, so TexNr drops back to 0 and the clearing lines
  // start the log.
  EXPECT_EQ(isl.textures.TexNr, 0);
  ASSERT_GE(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "Panels cleared");
  EXPECT_EQ(log.lines[1], "Get Globals");
  EXPECT_EQ(log.lines.back(), "Structures loaded");
  fs::remove_all(dir);
}

class WriteGlobalsTest : public ::testing::Test {
 protected:
  isd::Island isl;
  // The output is reset before each call so that only the globals are returned.
  std::string written() {
    isl.out.reset();
    isd::WriteGlobals(isl);
    return std::string(isl.out.written());
  }
};

TEST_F(WriteGlobalsTest, StandardFormatLaysOutTheHeaderLikeTheGame) {
  auto& d = isl.TheIsland;
  d.IWidth = 192;
  d.IHeight = 160;
  d.IClime = 3;
  d.IDifficulty = 1;
  d.IM_XSize = 12;
  d.IM_YSize = 10;
  d.IM_ZSize = -1;
  d.IM_IntXSize = 1;
  d.BitGrid.fill(0xAB);
  Bytes expected;
  expected.s("<Width>192</Width>\r\n<Height>160</Height>\r\n<Clime>3</Clime>\r\n")
      .s("<Difficulty>1</Difficulty>\r\n<UsedChunks><m_XSize>12</m_XSize>\r\n")
      .s("<m_YSize>10</m_YSize>\r\n<m_IntXSize>1</m_IntXSize>\r\n<m_BitGrid>");
  Bytes grid;
  // 48 bytes is the width of 192 divided by 4; the standard format writes no m_ZSize.
  grid.fill(0xAB, 48);
  expected.blob(grid).s("</m_BitGrid>\r\n</UsedChunks>\r\n");
  EXPECT_EQ(written(), expected.str());
}

TEST_F(WriteGlobalsTest, OldFormatKeepsZSizeAndShortCloses) {
  auto& d = isl.TheIsland;
  d.IWidth = 8;
  d.IM_ZSize = 0;
  d.BadFormat = true;
  std::string s = written();
  EXPECT_NE(s.find("<m_YSize>0</m_YSize>\r\n<m_ZSize>0</m_ZSize>\r\n<m_IntXSize>"),
            std::string::npos);
  // The width of 8 gives 8 / 4 = 2 bitgrid bytes at their cleared value 0xFF; the old format
  // closes with the generic tag, for 21 bytes in all: 2 + 1 + 3 + 13 + 2.
  EXPECT_EQ(s.substr(s.size() - 21), "\xFF\xFF]</></UsedChunks>\r\n");
}

TEST_F(WriteGlobalsTest, BitGridLengthAlwaysMatchesItsBytes) {
  // For each width, the length is read back from the written bytes and must equal the width
  // divided by 4, for example 0 for 3 and 40 for 163.
  for (int width : {0, 3, 163, 515, 600}) {
    isl.TheIsland.IWidth = width;
    std::string s = written();
    isd::InputBuffer in;
    in.assign({s.begin(), s.end()});
    int32_t p = in.BufMoveTo(in.IISize, 0, "<m_BitGrid>CDATA[");
    int32_t length = in.GetNumberFromBuffer(p, 4);
    EXPECT_EQ(length, width / 4);
    // p + 4 skips the 4-byte length field, so the closing tag must follow exactly `length` payload
    // bytes.
    EXPECT_EQ(s.substr(static_cast<size_t>(p + 4 + length), 14), "]</m_BitGrid>\r") << width;
  }
}

TEST(InitNewIsland, RefusesAnIslandWithoutSize) {
  isd::Island isl;
  isdtest::loadBytes(isl, Bytes("not an island"));
  // A file that is not an island leaves the width at its sentinel, and writing is refused.
  EXPECT_THROW(isd::InitNewIsland(isl), isd::WriteError);
  isl.TheIsland.IWidth = 64;
  isl.TheIsland.IHeight = 0;
  EXPECT_THROW(isd::InitNewIsland(isl), isd::WriteError);
  // A damaged header far beyond the rasters is not written either.
  isl.TheIsland.IHeight = 64;
  isl.TheIsland.IWidth = 444444;
  EXPECT_THROW(isd::InitNewIsland(isl), isd::WriteError);
  // The limit is inclusive: a width of exactly kMaxWritableSide is written.
  isl.TheIsland.IWidth = isd::kMaxWritableSide;
  EXPECT_NO_THROW(isd::InitNewIsland(isl));
}

TEST(InitNewIsland, WritesTheDriverLogInOrder) {
  for (bool old : {false, true}) {
    isd::Island isl;
    isdtest::LogCollector log;
    isdtest::loadBytes(isl, old ? isdtest::oldHeader() : isdtest::standardHeader());
    isl.setListener(&log);
    isd::InitNewIsland(isl);
    isl.setListener(nullptr);
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines.front(), "WriteGlobals");
    EXPECT_EQ(log.lines.back(), "WriteTextures");
    auto at = [&](const char* l) { return std::find(log.lines.begin(), log.lines.end(), l); };
    // The log names, spelling included, must match the writer's; each difference of 1 means that
    // one step directly follows the other.
    EXPECT_EQ(at("WriteHeighMtap") - at("WriteExplMessage"), 1);
    if (old)
      EXPECT_EQ(at("WriteStreets") - at("WriteObjectGroups"), 1);
    else
      EXPECT_EQ(at("WriteSimpleObjects") - at("WriteStreets"), 1);
    std::string s(isl.out.written());
    EXPECT_NE(s.find("<m_GOPManager><m_GRIDManager>"), std::string::npos);
    // Only the old format writes m_ZSize.
    EXPECT_EQ(old, s.find("<m_ZSize>") != std::string::npos);
  }
}

}  // namespace
