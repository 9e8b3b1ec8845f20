#include <gtest/gtest.h>

#include <tuple>

#include "island/numbers.h"
#include "terrain_support.h"

using namespace terraintest;

namespace {

struct SplinePoint {
  float f1, f2, f3;  // in file order: x, z, y
  std::string height, width1, width2;
};

// A point item as the writer lays it out.
Bytes splinePoint(const SplinePoint& p, bool old) {
  Bytes b(old ? "<i><Position><data>" : "<i><Position>");
  b.append(position(p.f1, p.f2, p.f3)).s(old ? "</></Position>" : "</Position>").crlf();
  b.s("<Height>" + p.height + "</Height>").crlf();
  b.s("<Widths><i>" + p.width1 + "</i>").crlf().s("<i>" + p.width2 + "</i>").crlf();
  return b.s("</Widths>").crlf().s("</i>").crlf();
}

Bytes spline(const std::vector<SplinePoint>& points, bool old) {
  Bytes b("<i><Points>");
  for (const auto& p : points) b.append(splinePoint(p, old));
  return b.s("</Points>").crlf().s("</i>").crlf();
}

Bytes splineSection(std::initializer_list<Bytes> splines) {
  Bytes b("<TerrainNormalSplines>");
  for (const Bytes& s : splines) b.append(s);
  return b.s("</TerrainNormalSplines>").crlf();
}

const std::string kSplinesStatus = "100%|100%|40%|40%|param: <Widths>,<Height>,<y>";
const std::string kNoSplinesStatus = "100%|100%|100%|100%|ok (no Splines defined)";

// Old or standard format, "." or "," as the decimal separator.
class SplineFormats : public ::testing::TestWithParam<std::tuple<bool, char>> {};

// Two splines of 2 and 3 points: five rows with the numbers 1 and 2 in rows 1 and 3, the texts
// verbatim, y and z swapped against the file order; written back byte for byte.
TEST_P(SplineFormats, ReadsSplinesAndWritesThemBackUnchanged) {
  const bool old = std::get<0>(GetParam());
  const char sep = std::get<1>(GetParam());
  isd::Island isl;
  isl.setDecimalSeparator(sep);
  isl.TheIsland.BadFormat = old;
  const Bytes section = splineSection(
      {spline({{1.5f, -0.25f, 100.0f, "0.5", "1", "2"}, {0.1f, 2.0f, -3.0f, "", "12.5", "7"}}, old),
       spline({{4.0f, 5.0f, 6.0f, "abc ", "", "x"},
               {7.0f, 8.0f, 9.0f, "-1", "123456789", "3"},
               {-1.0f, 0.0f, 1.0f, "1,5", "0", "0"}},
              old)});
  Bytes file = old ? isdtest::oldHeader() : isdtest::standardHeader();
  file.append(section);
  readWith(isl, file, isd::GetTerrainNormalSplines);
  auto f = [&](float v) { return isd::formatFraction(v, sep); };
  const Rows expected = {
      {"1", f(1.5f), f(100.0f), f(-0.25f), "0.5", "1", "2"},
      {"", f(0.1f), f(-3.0f), f(2.0f), "", "12.5", "7"},
      {"2", f(4.0f), f(6.0f), f(5.0f), "abc ", "", "x"},
      {"", f(7.0f), f(9.0f), f(8.0f), "-1", "123456789", "3"},
      {"", f(-1.0f), f(1.0f), f(0.0f), "1,5", "0", "0"},
  };
  EXPECT_EQ(tableRows(isl, isd::TerrainGrid, 7), expected);
  EXPECT_EQ(statusRow(isl, 10), kSplinesStatus);
  EXPECT_EQ(writeWith(isl, isd::WriteTerrainSplines), section.str());
}

INSTANTIATE_TEST_SUITE_P(BothFormatsAndSeparators, SplineFormats,
                         ::testing::Combine(::testing::Bool(), ::testing::Values('.', ',')));

TEST(SplineReader, CellFormsOfTheCoordinates) {
  isd::Island isl;
  readWith(isl, splineSection({spline({{1.5f, -0.25f, 0.1f, "h", "1", "2"}}, false)}),
           isd::GetTerrainNormalSplines);
  EXPECT_EQ(tableRows(isl, isd::TerrainGrid, 4),
            (Rows{{"1", "1.5000000000000000", ".1000000014901161", "-.2500000000000000"}}));
}

TEST(SplineReader, MissingOrTinySectionsReadAsNoSplines) {
  const Bytes files[] = {
      Bytes("<Other></Other>"),
      Bytes("<TerrainNormalSplines>abc</TerrainNormalSplines>"),  // a window of 3 bytes
      // No opening tag: the points before the closing tag are not read.
      Bytes("<i><Points>")
          .append(splinePoint({1, 2, 3, "h", "1", "2"}, false))
          .s("</Points></i></TerrainNormalSplines>"),
  };
  for (const Bytes& file : files) {
    isd::Island isl;
    readWith(isl, file, isd::GetTerrainNormalSplines);
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::TerrainGrid), 0) << file.str();
    EXPECT_EQ(statusRow(isl, 10), kNoSplinesStatus) << file.str();
  }
}

// A window of 4 bytes is read: a spline without points keeps its numbered row.
TEST(SplineReader, SplineWithoutPointsKeepsItsRow) {
  isd::Island isl;
  readWith(isl, Bytes("<TerrainNormalSplines><Points></TerrainNormalSplines>"),
           isd::GetTerrainNormalSplines);
  EXPECT_EQ(tableRows(isl, isd::TerrainGrid, 2), (Rows{{"1", ""}}));
  EXPECT_EQ(statusRow(isl, 10), kSplinesStatus);
}

// A point without "<Widths><i>" after it ends the spline's points; the reader goes on with the
// next spline and never searches from the start of the file again.
TEST(SplineReader, PointWithoutWidthsEndsTheSpline) {
  Bytes section("<TerrainNormalSplines><i><Points><i><Position>");
  section.append(position(1, 2, 3)).s("</Position><Height>5</Height></i>");
  section.s("<i><Position>").append(position(4, 5, 6)).s("</Position></i></Points></i>");
  section.s("</TerrainNormalSplines>");
  isd::Island isl;
  readWith(isl, isdtest::standardHeader().append(section), isd::GetTerrainNormalSplines);
  const Rows expected = {
      {"1", "1.0000000000000000", "3.0000000000000000", "2.0000000000000000", "5", "", ""},
  };
  EXPECT_EQ(tableRows(isl, isd::TerrainGrid, 7), expected);
}

TEST(SplineWriter, EmptyTableWritesAnEmptySection) {
  isd::Island isl;
  isl.ClearStringGrids();
  EXPECT_EQ(writeWith(isl, isd::WriteTerrainSplines),
            "<TerrainNormalSplines></TerrainNormalSplines>\r\n");
}

// Rows before the first numbered row are written as points outside any spline item.
TEST(SplineWriter, PointsBeforeTheFirstSplineAreWrittenBare) {
  isd::Island isl;
  fillTable(isl, isd::TerrainGrid, {{"", "1", "2", "3", "h", "a", "b"}});
  EXPECT_EQ(writeWith(isl, isd::WriteTerrainSplines),
            std::string("<TerrainNormalSplines>") +
                splinePoint({1, 3, 2, "h", "a", "b"}, false).str() + "</TerrainNormalSplines>\r\n");
}

TEST(SplineWriter, ACoordinateThatIsNoNumberStopsTheWrite) {
  for (const char* bad : {"", "abc", "1.5.5", "1,5"}) {
    isd::Island isl;
    fillTable(isl, isd::TerrainGrid, {{"1", "1", "2", "3", "h", "a", "b"}});
    isl.grids.setCell(isd::TerrainGrid, 3, 1, bad);
    EXPECT_THROW(writeWith(isl, isd::WriteTerrainSplines), isd::ConversionError) << bad;
  }
}

}  // namespace
