// Runs the isdtool program itself on small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/island_bytes.h"

namespace fs = std::filesystem;

namespace {

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("isdtool_test_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream f(dir / name, std::ios::binary);
    f << bytes;
    return dir / name;
  }
  static std::string read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  int run(const std::string& args) {
    std::string cmd = "cd '" + dir.string() + "' && LC_ALL=C '" + std::string(ISD_TOOL_PATH) +
                      "' " + args + " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
};

TEST_F(ToolTest, ExportOfAHeaderOnlyIsland) {
  write("head.isd", isdtest::standardHeader(160, 128, 2, 3).str());
  ASSERT_EQ(run("export head.isd out"), 0) << read(dir / "err.txt");
  for (const char* name : {"BuildBlockGrid.csv", "DesertGrid.csv", "TextureGrid.csv", "HIDGrid.csv",
                           "ZustandGrid.csv", "log.txt", "summary.txt"})
    EXPECT_TRUE(fs::exists(dir / "out" / name)) << name;
  EXPECT_EQ(read(dir / "out" / "BuildBlockGrid.csv"),
            "Polygon nr,Pos x (Int64),Pos y (Int64),x (scaled),y (sclaed)\r\n");
  std::string summary = read(dir / "out" / "summary.txt");
  EXPECT_EQ(summary.rfind("pfileSize=", 0), 0u);
  EXPECT_NE(summary.find("\r\npWidth=160\r\npLength=128\r\npClime=2\r\npDifficulty=3\r\n"),
            std::string::npos);
  EXPECT_NE(summary.find("pBitGrid=40\r\n"), std::string::npos);
  EXPECT_NE(summary.find("TexPanel23=\r\nWarnLabel=hidden\r\n"), std::string::npos);
  std::string log = read(dir / "out" / "log.txt");
  EXPECT_EQ(log.rfind("Get Globals\r\nStandard format\r\n", 0), 0u);
  EXPECT_NE(log.find("Structures loaded\r\n"), std::string::npos);
  std::string status = read(dir / "out" / "ZustandGrid.csv");
  EXPECT_EQ(status.rfind("Datenstruktur,Read,Write,Mit CG,Ohne CG,Bemerkungen\r\n"
                         "Allg. Daten,100%,100%,100%,100%,ok\r\n",
                         0),
            0u);
}

TEST_F(ToolTest, ExportAndRewriteOfAFileThatIsNoIsland) {
  std::string junk;
  for (int k = 0; k < 3000; ++k) junk += static_cast<char>((k * 31) % 256);
  write("junk.isd", junk);
  ASSERT_EQ(run("export junk.isd out"), 0) << read(dir / "err.txt");
  std::string summary = read(dir / "out" / "summary.txt");
  EXPECT_NE(summary.find("pWidth=-1\r\n"), std::string::npos);
  EXPECT_NE(summary.find("WarnLabel=hidden"), std::string::npos);
  // Width -1: nothing is written and the tool says so.
  EXPECT_NE(run("rewrite junk.isd again.isd"), 0);
  EXPECT_FALSE(fs::exists(dir / "again.isd"));
  EXPECT_FALSE(read(dir / "err.txt").empty());
}

TEST_F(ToolTest, RewriteOfAHeaderOnlyIslandLoadsAgain) {
  write("head.isd", isdtest::standardHeader(64, 64).str());
  ASSERT_EQ(run("rewrite head.isd new.isd"), 0) << read(dir / "err.txt");
  std::string bytes = read(dir / "new.isd");
  EXPECT_EQ(bytes.rfind(isdtest::standardHeader(64, 64).str(), 0), 0u);
  ASSERT_EQ(run("rewrite new.isd newer.isd"), 0);
  EXPECT_EQ(read(dir / "newer.isd"), bytes);
}

TEST_F(ToolTest, XmlExportAndErrors) {
  write("head.isd", isdtest::standardHeader().str());
  ASSERT_EQ(run("export --xml head.isd x"), 0);
  std::string xml = read(dir / "x" / "FogGrid.xml");
  EXPECT_NE(xml.find("<grid version=\"3\">"), std::string::npos);
  EXPECT_NE(xml.find("<cell1 column=\"0\" row=\"0\" text=\"Setting\"/>"), std::string::npos);
  EXPECT_NE(run("export missing.isd out"), 0);
  EXPECT_EQ(read(dir / "err.txt"),
            "isdtool: Loading missing.isd failed: No such file or directory\n");
  EXPECT_NE(run("frobnicate"), 0);
  EXPECT_EQ(run("--help"), 0);
  EXPECT_NE(read(dir / "out.txt").find("rewrite"), std::string::npos);
}

TEST_F(ToolTest, AFailedWriteIsReportedWithTheSystemsReason) {
  write("head.isd", isdtest::standardHeader(64, 64).str());
  fs::create_directories(dir / "SOMEFOLDER");
  struct Case {
    const char* target;
    const char* reason;
  } cases[] = {{"/dev/full", "Cannot write /dev/full: No space left on device"},
               {"SOMEFOLDER", "Cannot write SOMEFOLDER: Is a directory"},
               {"nowhere/x.isd", "Cannot write nowhere/x.isd: No such file or directory"}};
  for (const Case& c : cases) {
    EXPECT_EQ(run(std::string("rewrite head.isd ") + c.target), 1) << c.target;
    EXPECT_EQ(read(dir / "err.txt"), std::string("isdtool: ") + c.reason + "\n");
    EXPECT_EQ(read(dir / "out.txt"), "") << "no success line for " << c.target;
  }
  EXPECT_TRUE(fs::is_empty(dir / "SOMEFOLDER"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // Writing to a device that takes everything works and says so.
  EXPECT_EQ(run("rewrite head.isd /dev/null"), 0);
  EXPECT_EQ(read(dir / "out.txt").rfind("Schreibe /dev/null   ", 0), 0u);
}

}  // namespace
