// Runs the widget tests inside one QApplication (offscreen in CI).
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The offscreen platform's screen is 800 by 800 pixels unless told otherwise; the tests run on
// a screen of a common desktop's size, which the windows' placement and the map's size follow.
std::string desktopScreenConfig() {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("isd-gui-screen-" + std::to_string(getpid()) + ".json"))
                               .string();
  std::ofstream(path) << R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920,
    "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  // The build lists the tests by running this program, without a display and without the
  // environment ctest sets; the widget tests never need a screen.
  std::string config;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    config = desktopScreenConfig();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  if (!config.empty()) std::remove(config.c_str());
  return result;
}
