// Runs the isdtool program itself on small files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "island/filecheck.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/tool_runner.h"
#include "tool/commandline.h"
#include "tool/commands.h"

namespace fs = std::filesystem;

namespace {

using ToolTest = isdtest::ToolFolderTest;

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

// A file that cannot be a whole island is exported as far as it reads, with the editor's warning.
TEST_F(ToolTest, ExportWarnsOfAFileThatIsNoWholeIsland) {
  const std::string whole = isdtest::EverySection(false).file().str();
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.isd", ""},
      {"text.isd", "Shopping list\r\nbread, milk\r\n"},
      {"cut.isd", whole.substr(0, whole.size() / 2)},
      {"whole.isd", whole},
  };
  for (const Case& c : cases) {
    write(c.name, c.bytes);
    ASSERT_EQ(run(std::string("export ") + c.name + " out"), 0) << c.name << err();
    const isd::FileCheck check = isd::checkIslandFile(c.bytes);
    EXPECT_EQ(err(), check.intact()
                         ? ""
                         : std::string("isdtool: ") + c.name + ": " + check.warning() + "\n")
        << c.name;
    for (const char* table : {"BuildBlockGrid.csv", "OGroupGrid.csv", "TextureGrid.csv",
                              "ZustandGrid.csv", "log.txt", "summary.txt"})
      EXPECT_TRUE(fs::exists(dir / "out" / table)) << c.name << " " << table;
    fs::remove_all(dir / "out");
  }
  // The cut file ends inside a section, which the warning names.
  ASSERT_EQ(run("export cut.isd out"), 0);
  EXPECT_NE(err().find("Warning: the file ends inside <"), std::string::npos) << err();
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

namespace {

// The usage line of every command, as the overall help lists them and as each command's own
// help begins.
const char* const kUsageLines[] = {
    "export ISLAND OUTDIR [--xml]",
    "rewrite ISLAND OUT",
    "new OUT [--size W] [--climate 0|1] [--difficulty 0..2]",
    "render ISLAND OUT.png [--size N] [--layers LIST|all]",
    "generate-large SEED OUT [OBJECTS] [--copies N]",
};

// SIGINT or SIGTERM while a large island is written: the temporary file goes with the
// program, and no file is left under the target's name.
TEST_F(ToolTest, AnInterruptedWriteLeavesNothingBehind) {
  write("demo.isd", isdtest::demoIslandBytes());
  ASSERT_EQ(run("generate-large demo.isd large.isd 100000"), 0) << err();
  for (int signal : {SIGTERM, SIGINT}) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::chdir(dir.c_str());
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::execl(ISD_TOOL_PATH, ISD_TOOL_PATH, "rewrite", "large.isd", "out.isd", nullptr);
      ::_exit(127);
    }
    // Waits until the temporary file is there and being written, then interrupts. A slow build
    // (sanitizers, a busy machine) reads for long before it writes: the wait ends when the file
    // shows or the program has ended, not after a fixed time.
    bool seen = false;
    bool ended = false;
    int status = 0;
    while (!seen && !ended) {
      for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(".isd-", 0) == 0 && fs::file_size(e.path()) > 0)
          seen = true;
      if (!seen) {
        ended = ::waitpid(child, &status, WNOHANG) == child;
        ::usleep(500);
      }
    }
    if (!ended) {
      ::kill(child, signal);
      ::waitpid(child, &status, 0);
    }
    if (!seen) {
      ADD_FAILURE() << "the temporary file was never seen";
      continue;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"demo.isd", "err.txt", "large.isd", "out.txt"}))
        << "signal " << signal;
  }
}

// An export that fails leaves an earlier export in the folder as it was.
TEST_F(ToolTest, AFailedExportLeavesTheFolderAsItWas) {
  write("island.isd", isdtest::EverySection(false).file().str());
  ASSERT_EQ(run("export island.isd D"), 0) << err();
  write("D/FogGrid.csv", "earlier");
  fs::create_directory(dir / "D" / "summary.txt.d");
  fs::remove(dir / "D" / "summary.txt");
  fs::rename(dir / "D" / "summary.txt.d", dir / "D" / "summary.txt");  // a folder
  EXPECT_EQ(run("export island.isd D"), 1);
  EXPECT_NE(err().find("D/summary.txt: Is a directory"), std::string::npos) << err();
  EXPECT_EQ(read(dir / "D" / "FogGrid.csv"), "earlier");
  // Under a limit of the file size (512 or 1024 bytes: the demo's larger tables do not fit), as on
  // a full file system.
  write("demo.isd", isdtest::demoIslandBytes());
  EXPECT_NE(std::system(("cd '" + dir.string() + "' && trap '' XFSZ && ulimit -f 1 && '" +
                         ISD_TOOL_PATH + "' export demo.isd E 2>err.txt")
                            .c_str()),
            0);
  EXPECT_NE(err().find("File too large"), std::string::npos) << err();
  EXPECT_FALSE(fs::exists(dir / "E"));
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_NE(e.path().filename().string().rfind(".isd-", 0), 0u) << e.path();
}

TEST_F(ToolTest, VersionAndOneUsageLinePerCommand) {
  ASSERT_EQ(run("--version"), 0);
  EXPECT_EQ(out(), std::string("isdtool ") + ISD_EXPECTED_VERSION + "\n");

  ASSERT_EQ(run("--help"), 0);
  const std::string overall = out();
  for (const char* line : kUsageLines) {
    EXPECT_NE(overall.find(std::string("\n  ") + line + "\n"), std::string::npos) << line;
    const std::string command = std::string(line).substr(0, std::string(line).find(' '));
    // Both ways of asking give the command's own help, which starts with its usage line.
    ASSERT_EQ(run("help " + command), 0) << command;
    const std::string help = out();
    EXPECT_EQ(help.rfind(std::string("Usage: isdtool ") + line + "\n", 0), 0u) << help;
    EXPECT_NE(help.find("--help"), std::string::npos) << command;
    ASSERT_EQ(run(command + " --help"), 0) << command;
    EXPECT_EQ(out(), help) << command;
  }
  EXPECT_EQ(run("help frobnicate"), 2);
  EXPECT_NE(err().find("unknown command \"frobnicate\""), std::string::npos);
}

TEST_F(ToolTest, NewWritesTheTemplateIslandOfTheGivenValues) {
  struct Case {
    const char* options;
    int size, clime, difficulty;
  } cases[] = {
      {"", 160, 0, 0},  // the controls' values at start
      {"--size 16 --climate 1 --difficulty 2", 16, 1, 2},
      {"--size=256 --difficulty=1", 256, 0, 1},
      {"--climate 1 --size 100", 100, 1, 0},  // any whole size, not only steps of 16
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(std::string("new new.isd ") + c.options), 0) << c.options << err();
    const std::string bytes = read(dir / "new.isd");
    EXPECT_EQ(out(), "Schreibe new.isd   " + std::to_string(bytes.size()) + " bytes\n");
    // The header of the given values with every chunk in use, then every section empty.
    const std::string header = isdtest::standardHeader(c.size, c.size, c.clime, c.difficulty).str();
    EXPECT_EQ(bytes.rfind(header + "<BuildBlockerShapes></BuildBlockerShapes>\r\n", 0), 0u)
        << c.options;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    ASSERT_EQ(run("export new.isd out"), 0) << err();
    const std::string summary = read(dir / "out" / "summary.txt");
    for (const std::string& value :
         {"pWidth=" + std::to_string(c.size), "pClime=" + std::to_string(c.clime),
          "pDifficulty=" + std::to_string(c.difficulty), "ppbxSize=" + std::to_string(2 * c.size),
          std::string("pExpMessage=1"), std::string("WarnLabel=hidden")})
      EXPECT_NE(summary.find("\r\n" + value + "\r\n"), std::string::npos) << value << c.options;
    // Written anew, the file comes back byte for byte.
    ASSERT_EQ(run("rewrite new.isd again.isd"), 0);
    EXPECT_EQ(read(dir / "again.isd"), bytes) << c.options;
  }
}

TEST_F(ToolTest, NewRefusesWhatTheControlsDoNotOfferAndWritesNothing) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"new x.isd --size 15", "--size must be a whole number from 16 to 256, not \"15\""},
      {"new x.isd --size 257", "--size must be a whole number from 16 to 256"},
      {"new x.isd --size 160.0", "--size must be a whole number"},
      {"new x.isd --size=", "--size must be a whole number"},
      {"new x.isd --climate 2", "--climate must be a whole number from 0 to 1, not \"2\""},
      {"new x.isd --climate -1", "--climate must be a whole number from 0 to 1"},
      {"new x.isd --difficulty 3", "--difficulty must be a whole number from 0 to 2"},
      {"new x.isd --size", "--size needs a value W"},
      {"new x.isd --seed 3", "unknown option --seed for new"},
      {"new x.isd -s 16",
       "unknown option -s for new; the options of new are --size W, --climate 0|1 and "
       "--difficulty 0..2"},
      {"new x.isd --size --climate 1", "--size needs a value W"},
      {"new x.isd --size 16 --size=32", "--size is given twice"},
      {"new", "missing argument OUT"},
      {"new x.isd extra", "unexpected argument \"extra\" (new takes OUT)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 2) << c.args;
    EXPECT_FALSE(fs::exists(dir / "x.isd")) << c.args;
    EXPECT_NE(err().find(c.message), std::string::npos) << c.args << ": " << err();
    EXPECT_NE(err().find("Usage: isdtool new OUT"), std::string::npos) << c.args;
    EXPECT_EQ(out(), "") << c.args;
  }
}

}  // namespace

namespace {

// The other commands' argument errors name what is wrong as well.
TEST_F(ToolTest, ArgumentErrorsNameWhatIsWrong) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"rewrite a.isd", "isdtool: missing argument OUT\nUsage: isdtool rewrite ISLAND OUT\n"},
      {"zoom-area add a.isd b.txt 3", "isdtool: missing arguments TOP and OUT.isd\n"},
      {"zoom-area save a.isd",
       "isdtool: missing arguments STRUCTURE, LEFT, TOP, RIGHT, BOTTOM and "
       "OUT.txt\n"},
      {"rewrite a.isd b.isd c.isd d.isd",
       "isdtool: unexpected arguments \"c.isd\" and \"d.isd\" (rewrite takes ISLAND OUT)\n"},
      {"generate-large seed.isd out.isd 5 6",
       "isdtool: unexpected argument \"6\" (generate-large takes SEED OUT [OBJECTS])\n"},
      {"rewrite -f a.isd b.isd",
       "isdtool: unknown option -f for rewrite; rewrite has no options\n"},
      {"export a.isd out --xml=yes", "isdtool: --xml takes no value\n"},
      {"export a.isd out --xml --xml", "isdtool: --xml is given twice\n"},
      {"-x", "isdtool: unknown option \"-x\"\n"},
      {"zoom-area", "isdtool: zoom-area needs one of its commands\n"},
      {"zoom-area remove a.isd", "isdtool: unknown command \"zoom-area remove\"\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 2) << c.args;
    EXPECT_EQ(err().rfind(c.message, 0), 0u) << c.args << ": " << err();
    EXPECT_EQ(out(), "") << c.args;
  }
  // Negative numbers and "-" are arguments, not options: the island is looked for.
  EXPECT_EQ(run("zoom-area save missing.isd 5 -3 -3 4 4 -"), 1);
  EXPECT_EQ(err(), "isdtool: Loading missing.isd failed: No such file or directory\n");
}

TEST(HelpText, FlowedAtWordBoundaries) {
  struct Case {
    const char* text;
    size_t width;
    const char* flowed;
  } cases[] = {
      // Lines broken in the middle of a sentence form one paragraph; empty lines stay.
      {"One two three four five six\nseven eight.\n\nNext paragraph here.\n", 20,
       "One two three four\nfive six seven\neight.\n\nNext paragraph here.\n"},
      // A list item's further lines keep its text's indentation.
      {"Layers:\n- BuildBlocker shapes of the island\n- Rivers\n", 20,
       "Layers:\n- BuildBlocker\n  shapes of the\n  island\n- Rivers\n"},
      {"- one two\n  three\n", 80, "- one two three\n"},
      // An indented line stands on its own.
      {"Example:\n    isdtool new a.isd\n", 80, "Example:\n    isdtool new a.isd\n"},
      // A word longer than the width is not broken.
      {"see share/doc/tidemark-isd/guide/index.html now", 20,
       "see\nshare/doc/tidemark-isd/guide/index.html\nnow\n"},
      // Characters, not bytes, count.
      {"f\xC3\xBCnf f\xC3\xBCnf f\xC3\xBCnf", 14, "f\xC3\xBCnf f\xC3\xBCnf f\xC3\xBCnf\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(isdtool::flowText(c.text, c.width), c.flowed) << c.text;
  // A usage line breaks between its options, never inside one.
  EXPECT_EQ(isdtool::wrapLine("new OUT [--size W] [--climate 0|1]", 20, 4),
            "new OUT [--size W]\n    [--climate 0|1]");
}

// The manual page has an entry for every command: "\fBzoom\-area save\fP ..." after ".TP".
TEST_F(ToolTest, TheManualPageDescribesEveryCommand) {
  const std::string page = read(fs::path(ISD_TEST_DATA_DIR) / ".." / "packaging" / "isdtool.1.in");
  ASSERT_FALSE(page.empty());
  for (const isdtool::Command& c : isdtool::commandTable()) {
    std::string name;
    for (char ch : c.name) name += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(page.find(".TP\n\\fB" + name + "\\fP"), std::string::npos)
        << c.name << " has no entry in packaging/isdtool.1.in";
  }
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

size_t charactersOf(const std::string& line) {
  return static_cast<size_t>(std::count_if(line.begin(), line.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
}

// Every help of the tool, at the width COLUMNS sets and at 80 without it, has no line wider than
// that (but for one word alone) and the same words as the unbroken text.
TEST_F(ToolTest, HelpIsWrappedToTheWidthAtWordBoundaries) {
  const char* helps[] = {"--help",      "help import",    "new --help",
                         "help render", "help zoom-area", "zoom-area add --help"};
  for (const char* help : helps) {
    ASSERT_EQ(run(help, "COLUMNS=1000"), 0) << help;
    const std::string unbroken = out();
    for (const auto& [env, width] :
         {std::pair<std::string, size_t>{"COLUMNS=45", 45}, {"COLUMNS=63", 63}, {"", 80}}) {
      ASSERT_EQ(run(help, env), 0) << help << env;
      const std::string text = out();
      EXPECT_EQ(wordsOf(text), wordsOf(unbroken)) << help << env;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        if (wordsOf(line).size() > 1) {
          EXPECT_LE(charactersOf(line), width) << help << env << line;
        }
      }
    }
  }
  // Unbroken, a paragraph of the import's help is one line.
  ASSERT_EQ(run("help import", "COLUMNS=1000"), 0);
  EXPECT_NE(out().find("\nEvery cell is checked as an edit in the editor is; cells computed from "
                       "others are not read but computed anew. A table without a file keeps its "
                       "rows; HIDGrid.csv, ZustandGrid.csv and other files are ignored.\n"),
            std::string::npos)
      << out();
  // The overall help points to the user guide.
  ASSERT_EQ(run("--help"), 0);
  EXPECT_NE(out().find("user guide"), std::string::npos);
}

}  // namespace
