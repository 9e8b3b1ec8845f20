// Runs the isdtool program itself (ISD_TOOL_PATH) in a folder of the test's own, as a user
// would on a machine without a display: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, and
// without COLUMNS, so that the help is as wide as without a terminal.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace isdtest {

class ToolFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number keeps test runs of other checkouts at the same time apart.
    dir = std::filesystem::temp_directory_path() /
          ("isdtool_test_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
           std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    std::ofstream f(dir / name, std::ios::binary);
    f << bytes;
    return dir / name;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  // Runs "isdtool ARGS" in the folder in the C locale, with the further environment variables
  // `env` ("COLUMNS=50", or another locale's variables); stdout goes to out.txt, stderr to
  // err.txt. The exit status, or -1 when the
  // program did not end by itself.
  int run(const std::string& args, const std::string& env = {}) {
    const std::string cmd = "cd '" + dir.string() +
                            "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u COLUMNS "
                            "LC_ALL=C " +
                            env + " '" + std::string(ISD_TOOL_PATH) + "' " + args +
                            " >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() const { return read(dir / "out.txt"); }
  std::string err() const { return read(dir / "err.txt"); }

  std::filesystem::path dir;
};

}  // namespace isdtest
