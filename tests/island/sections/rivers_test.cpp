#include <gtest/gtest.h>

#include <tuple>

#include "island/numbers.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

struct CoursePoint {
  float f1, f2, f3;  // in file order: x, z, y
  std::string width, border, depth;
};
using Blocking = std::vector<std::pair<int64_t, int64_t>>;

struct River {
  std::string setting;
  std::vector<CoursePoint> course;
  Blocking build, path;
};

// A river item as the writer lays it out (a group without points is left out).
Bytes riverItem(const River& r, bool old, bool closeItem = true) {
  Bytes b("<i><m_Setting>" + r.setting + "</m_Setting>");
  b.crlf().s("<m_Points>");
  for (const auto& p : r.course) {
    b.s("<i><position>").append(position(p.f1, p.f2, p.f3)).s("</position>").crlf();
    b.s("<width>" + p.width + "</width>").crlf().s("<border>" + p.border + "</border>").crlf();
    b.s("<depth>" + p.depth + "</depth>").crlf().s("</i>").crlf();
  }
  b.s("</m_Points>").crlf();
  if (!r.build.empty()) {
    b.s("<m_BuildBlocking><Polygon>");
    for (auto [x, y] : r.build) b.append(pointItem(x, y, old));
    b.s("</Polygon>").crlf().s("</m_BuildBlocking>").crlf();
  }
  if (!r.path.empty()) {
    b.s("<m_PathBlockings>");
    for (auto [x, y] : r.path) b.append(pointItem(x, y, old));
    b.s("</m_PathBlockings>").crlf();
  }
  if (closeItem) b.s("</i>").crlf();
  return b;
}

Bytes riversSection(std::initializer_list<Bytes> items) {
  Bytes b("<Rivers>");
  for (const Bytes& i : items) b.append(i);
  return b.s("</Rivers>").crlf();
}

const std::string kRiverStatus = "100%|100%|70%|70%|params: <width>,<depth>,<border>";

const River kFull = {"river_big",
                     {{10.0f, 1.5f, 20.0f, "3", "0.5", "2"},
                      {-1.25f, 0.1f, 7.0f, "4,5", "", "x"},
                      {0.0f, 0.0f, 0.0f, "1", "1", "1"}},
                     {{4096, 8192}, {-4096, 0}, {1, 2}, {3, 4}},
                     {{100, 200}, {-300, -400}}};
const River kNoPath = {"", {{1.0f, 2.0f, 3.0f, "w", "b", "d"}}, {{5, 6}}, {}};

class RiverFormats : public ::testing::TestWithParam<std::tuple<bool, char>> {};

// A river with 3 course points, 4 build-blocking and 2 path-blocking points (nine rows), and a
// river with an empty name and no path blockings; written back byte for byte.
TEST_P(RiverFormats, ReadsRiversAndWritesThemBackUnchanged) {
  const bool old = std::get<0>(GetParam());
  const char sep = std::get<1>(GetParam());
  isd::Island isl;
  isl.setDecimalSeparator(sep);
  isl.TheIsland.BadFormat = old;
  River second = kNoPath;
  second.setting = "small river";
  // The second river has no path blockings: its item is closed at the end of the section.
  const Bytes items = riversSection({riverItem(kFull, old), riverItem(second, old)});
  Bytes file = old ? isdtest::oldHeader() : isdtest::standardHeader();
  readWith(isl, file.append(items), isd::GetRivers);
  auto f = [&](float v) { return isd::formatFraction(v, sep); };
  const Rows expected = {
      {"river_big", f(10.0f), f(20.0f), f(1.5f), "3", "0.5", "2"},
      {"", f(-1.25f), f(7.0f), f(0.1f), "4,5", "", "x"},
      {"", f(0.0f), f(0.0f), f(0.0f), "1", "1", "1"},
      {"BuildBlock", "4096", "8192", "", "", "", ""},
      {"BuildBlock", "-4096", "0", "", "", "", ""},
      {"BuildBlock", "1", "2", "", "", "", ""},
      {"BuildBlock", "3", "4", "", "", "", ""},
      {"PathBlock", "100", "200", "", "", "", ""},
      {"PathBlock", "-300", "-400", "", "", "", ""},
      {"small river", f(1.0f), f(3.0f), f(2.0f), "w", "b", "d"},
      {"BuildBlock", "5", "6", "", "", "", ""},
  };
  EXPECT_EQ(tableRows(isl, isd::RiverGrid, 7), expected);
  EXPECT_EQ(statusRow(isl, 12), kRiverStatus);
  EXPECT_EQ(writeWith(isl, isd::WriteRivers), items.str());
}

INSTANTIATE_TEST_SUITE_P(BothFormatsAndSeparators, RiverFormats,
                         ::testing::Combine(::testing::Bool(), ::testing::Values('.', ',')));

TEST(RiverReader, CursorStopsAtTheClosingTag) {
  isd::Island isl;
  Bytes section = riversSection({riverItem(kFull, false)});
  Bytes file = isdtest::standardHeader();
  const int32_t sectionStart = static_cast<int32_t>(file.size());
  readWith(isl, file.append(section), isd::GetRivers);
  EXPECT_EQ(isl.in.IBufPtr,
            sectionStart + static_cast<int32_t>(section.size()) - 11);  // "</Rivers>\r\n"
}

// Blocking coordinates are shown cut to their low 32 bits.
TEST(RiverReader, BlockingCoordinatesAreCutTo32Bits) {
  River r = kNoPath;
  r.setting = "r";
  r.build = {{0x100000005LL, -1}, {0x80000000LL, 0xFFFFFFFFLL}};
  isd::Island isl;
  readWith(isl, riversSection({riverItem(r, false)}), isd::GetRivers);
  EXPECT_EQ(tableRows(isl, isd::RiverGrid, 3),
            (Rows{{"r", "1.0000000000000000", "3.0000000000000000"},
                  {"BuildBlock", "5", "-1"},
                  {"BuildBlock", "-2147483648", "-1"}}));
}

// Setting names of up to 40 characters are kept; a longer one reads as empty.
TEST(RiverReader, SettingNamesOfAtMost40Characters) {
  const std::string forty(40, 'n');
  River a = kNoPath, b = kNoPath;
  a.setting = forty;
  b.setting = forty + "x";
  isd::Island isl;
  readWith(isl, riversSection({riverItem(a, false), riverItem(b, false)}), isd::GetRivers);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::RiverGrid), 4);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::RiverGrid, 0, 1), forty);
  EXPECT_EQ(isl.grids.GetFromGrid(isd::RiverGrid, 0, 3), "");
  EXPECT_EQ(isl.grids.GetFromGrid(isd::RiverGrid, 2, 3), "3.0000000000000000");
}

// A river without blocking groups of its own takes those of the next river that has them.
TEST(RiverReader, RiverWithoutBlockingsTakesTheNextOnes) {
  River a = kNoPath, b = kNoPath;
  a.setting = "a";
  a.build = {};
  b.setting = "b";
  b.path = {{7, 8}};
  isd::Island isl;
  readWith(isl, riversSection({riverItem(a, false), riverItem(b, false)}), isd::GetRivers);
  const Rows expected = {{"a", "1.0000000000000000", "3.0000000000000000"},
                         {"BuildBlock", "5", "6"},
                         {"PathBlock", "7", "8"},
                         {"b", "1.0000000000000000", "3.0000000000000000"},
                         {"BuildBlock", "5", "6"},
                         {"PathBlock", "7", "8"}};
  EXPECT_EQ(tableRows(isl, isd::RiverGrid, 3), expected);
}

TEST(RiverReader, MissingOrShortSectionsReadAsEmptyButReport) {
  const Bytes files[] = {
      Bytes("<Other></Other>"),
      Bytes("<Rivers><i><m_Setting>abc</m_Setting></i>").fill(' ', 17).s("</Rivers>"),  // 50
      Bytes("<i><m_Setting>abc</m_Setting><m_Points></m_Points></i>             </Rivers>"),
  };
  for (const Bytes& file : files) {
    isd::Island isl;
    readWith(isl, file, isd::GetRivers);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::RiverGrid), 0) << file.str();
    EXPECT_EQ(statusRow(isl, 12), kRiverStatus) << file.str();
  }
  // One byte more and the river is read.
  isd::Island isl;
  readWith(isl, Bytes("<Rivers><i><m_Setting>abc</m_Setting></i>").fill(' ', 18).s("</Rivers>"),
           isd::GetRivers);
  EXPECT_EQ(tableRows(isl, isd::RiverGrid, 2), (Rows{{"abc", ""}}));
}

// A blocking list whose opening tag is missing reads no blobs from elsewhere in the file.
TEST(RiverReader, BlockingListWithoutOpeningTagIsIgnored) {
  River r = kNoPath;
  r.setting = "r";
  r.build = {};
  Bytes item = riverItem(r, false, false);
  item.append(pointItem(1, 2, false)).s("</m_BuildBlocking></i>").crlf();
  isd::Island isl;
  readWith(isl, isdtest::standardHeader().append(riversSection({item})), isd::GetRivers);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::RiverGrid), 1);
}

TEST(RiverWriter, EmptyTableWritesAnEmptySection) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteRivers), "<Rivers></Rivers>\r\n");
}

// The course rows of a river with an empty name are skipped; its blocking groups follow the
// previous river's groups.
TEST(RiverWriter, RiverWithEmptyNameLosesItsCourse) {
  isd::Island isl;
  fillTable(isl, isd::RiverGrid,
            {{"a", "1", "3", "2", "w", "b", "d"},
             {"PathBlock", "7", "8"},
             {"", "9", "9", "9", "w", "b", "d"},
             {"BuildBlock", "5", "6"}});
  River a = {"a", {{1.0f, 2.0f, 3.0f, "w", "b", "d"}}, {}, {{7, 8}}};
  const std::string expected = "<Rivers>" + riverItem(a, false).str() +
                               "<m_BuildBlocking><Polygon>" + pointItem(5, 6, false).str() +
                               "</Polygon>\r\n</m_BuildBlocking>\r\n</Rivers>\r\n";
  EXPECT_EQ(writeWith(isl, isd::WriteRivers), expected);
}

// Blocking positions go through a 64-bit conversion; a cell that fails its conversion stops
// the write.
TEST(RiverWriter, CellsThatAreNoNumbersStopTheWrite) {
  isd::Island isl;
  fillTable(isl, isd::RiverGrid, {{"BuildBlock", "5000000000", "-1"}});
  EXPECT_EQ(writeWith(isl, isd::WriteRivers),
            "<Rivers><m_BuildBlocking><Polygon>" + pointItem(5000000000, -1, false).str() +
                "</Polygon>\r\n</m_BuildBlocking>\r\n</Rivers>\r\n");
  const Rows bad[] = {
      {{"BuildBlock", "1.0", "2"}},
      {{"PathBlock", "1", ""}},
      {{"r", "1", "x", "2", "w", "b", "d"}},
      {{"r", "1", "2", "3", "w", "b", "d"}, {"", "", "2", "3"}},
  };
  for (const Rows& rows : bad) {
    fillTable(isl, isd::RiverGrid, rows);
    EXPECT_THROW(writeWith(isl, isd::WriteRivers), isd::ConversionError);
  }
}

}  // namespace
