/*
 * Covers starting a new island. InitIsland derives the header's map sizes from the side length,
 * and reportTemplateRows marks four template rows as done. startNewIsland followed by
 * InitNewIsland writes a standard-format file that loads back empty and rewrites byte for byte,
 * even when started over an island that was already loaded. heightStatistics lists each height in
 * ascending order with its count, plus a summary of negative and non-negative tiles, limited to
 * the island's rows and to the raster.
 */
#include <gtest/gtest.h>

#include "island/load.h"
#include "island/newisland.h"
#include "island/write.h"
#include "support/island_bytes.h"

namespace {

// IM sizes are W / 16, the IPM sizes are 2 × W, and IPM_IntXSize is also W / 16. For W = 160 that
// gives 10, 320 and 10.
TEST(InitIsland, SizesFollowTheSide) {
  struct Case {
    int W, xSize, pbSize, pbIntX;
  } cases[] = {{16, 1, 32, 1}, {160, 10, 320, 10}, {256, 16, 512, 16}};
  for (const auto& c : cases) {
    isd::Island isl;
    isd::ClearIsland(isl);
    isd::InitIsland(isl, c.W, isd::kClimeOkzident, 1);
    const isd::IslandDataRec& d = isl.TheIsland;
    EXPECT_EQ(d.IWidth, c.W);
    EXPECT_EQ(d.IHeight, c.W);
    EXPECT_EQ(d.IM_XSize, c.xSize);
    EXPECT_EQ(d.IM_YSize, c.xSize);
    EXPECT_EQ(d.IM_ZSize, -1);
    EXPECT_EQ(d.IM_IntXSize, 1);
    EXPECT_EQ(d.ExplMessage, 1);
    EXPECT_EQ(d.IPM_XSize, c.pbSize);
    EXPECT_EQ(d.IPM_YSize, c.pbSize);
    EXPECT_EQ(d.IPM_ZSize, -1);
    EXPECT_EQ(d.IPM_IntXSize, c.pbIntX);
    EXPECT_EQ(d.IDifficulty, 1);
    EXPECT_FALSE(d.BadFormat);
  }
}

// Only rows 1, 14, 15 and 18 of the 26 get "100%", "ok" and colour 5. Every other row shows "0%",
// an empty text and colour 0.
TEST(TemplateRows, FourRowsAreDone) {
  isd::Island isl;
  isl.ClearStringGrids();
  isd::reportTemplateRows(isl);
  for (int row = 1; row <= 26; ++row) {
    const bool done = row == 1 || row == 14 || row == 15 || row == 18;
    EXPECT_EQ(isl.zustand.cell(1, row), done ? "100%" : "0%") << row;
    EXPECT_EQ(isl.zustand.cell(4, row), done ? "100%" : "0%") << row;
    EXPECT_EQ(isl.zustand.cell(5, row), done ? "ok" : "") << row;
    EXPECT_EQ(isl.zustand.colourIndex(3, row), done ? 5 : 0) << row;
  }
}

// InitNewIsland writes into the output buffer; only its first BufWritePos bytes belong to the
// file.
std::string written(isd::Island& isl) {
  isd::InitNewIsland(isl);
  return std::string(reinterpret_cast<const char*>(isl.out.OutBuf.data()),
                     static_cast<size_t>(isl.out.BufWritePos));
}

TEST(NewIsland, WritesAStandardFileThatLoadsAgainUnchanged) {
  for (int W : {16, 160, 256}) {
    isd::Island made;
    isd::startNewIsland(made, W, isd::kClimeOrient, 2);
    const std::string file = written(made);
    // rfind at position 0 only matches a file that begins with the Width line, ended by CRLF.
    EXPECT_EQ(file.rfind("<Width>" + std::to_string(W) + "</Width>\r\n", 0), 0u);
    EXPECT_EQ(file.find("<m_ZSize>"), std::string::npos);  // standard format
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");

    isd::Island again;
    isdtest::loadBytes(again, isdtest::Bytes(file));
    const isd::IslandDataRec& d = again.TheIsland;
    EXPECT_FALSE(d.BadFormat);
    EXPECT_EQ(d.IWidth, W);
    EXPECT_EQ(d.IHeight, W);
    EXPECT_EQ(d.IClime, isd::kClimeOrient);
    EXPECT_EQ(d.IDifficulty, 2);
    EXPECT_EQ(d.IM_XSize, W / 16);
    EXPECT_EQ(d.IM_IntXSize, 1);
    // kLastGrid is included, so every table must come back with no rows.
    for (int n = 0; n <= isd::kLastGrid; ++n)
      EXPECT_EQ(again.grids.GetNumLinesInGrid(n), 0) << "table " << n << " for W " << W;
    bool zero = true;
    for (const auto& row : again.TheTiles.Heights)
      for (int16_t h : row) zero = zero && h == 0;
    EXPECT_TRUE(zero);
    // Written again from what was read, the file comes back byte for byte.
    EXPECT_EQ(written(again), file) << W;
  }
}

// The loaded island has a build blocker polygon, a height of 77 and texture 5 in use. Starting
// over it must reset all of these, and its output must equal that of a fresh island with the same
// parameters.
TEST(NewIsland, StartingOneOverALoadedIslandLeavesNothingOfIt) {
  isd::Island fresh;
  isd::startNewIsland(fresh, 32, isd::kClimeOkzident, 0);
  const std::string expected = written(fresh);

  // A loaded island with a polygon, a texture number in use and a header of its own.
  isdtest::Bytes file = isdtest::standardHeader(64, 48, 1, 2);
  isdtest::Bytes point;
  point.i64(8192).i64(4096);
  file.s("<BuildBlockerShapes><i><Polygon><i>").blob(point).s("</i>").crlf();
  file.s("</Polygon>").crlf().s("</i>").crlf().s("</BuildBlockerShapes>").crlf();
  isd::Island isl;
  isdtest::loadBytes(isl, file);
  ASSERT_EQ(isl.grids.GetNumLinesInGrid(isd::BuildBlockGrid), 1);
  isl.TheTiles.Heights[3][4] = 77;
  isl.SetTextureUsed(5);

  isd::startNewIsland(isl, 32, isd::kClimeOkzident, 0);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::BuildBlockGrid), 0);
  EXPECT_EQ(isl.textures.TexNr, 0);
  EXPECT_EQ(isl.TheTiles.Heights[3][4], 0);
  EXPECT_EQ(written(isl), expected);
}

// A 16 by 16 template has 256 tiles, all at height 0, so one count line and the summary.
TEST(HeightStatistics, FreshTemplateIsAllZero) {
  isd::Island isl;
  isd::startNewIsland(isl, 16, 0, 0);
  EXPECT_EQ(isd::heightStatistics(isl),
            (std::vector<std::string>{"i: 0   num: 256", "h<0 : 0  h>=0: 256"}));
}

// With no island loaded the size is 0, so no height lines appear and the summary counts zero
// tiles.
TEST(HeightStatistics, NothingLoadedGivesOnlyTheSummary) {
  isd::Island isl;
  EXPECT_EQ(isd::heightStatistics(isl), (std::vector<std::string>{"h<0 : 0  h>=0: 0"}));
}

// On a 3 by 2 island, h[2][0] lies in row 2 and is not counted. The negatives are -32768 and -1 (2
// tiles), and 32767, 5, 5 and 0 make up the 4 non-negative tiles.
TEST(HeightStatistics, ValuesAscendingOverTheWholeRange) {
  isd::Island isl;
  isl.TheIsland.IWidth = 3;
  isl.TheIsland.IHeight = 2;
  auto& h = isl.TheTiles.Heights;
  h[0][0] = 32767;
  h[0][1] = -32768;
  h[0][2] = 5;
  h[1][0] = 5;
  h[1][1] = -1;
  h[1][2] = 0;
  h[2][0] = 99;  // outside the island's rows
  EXPECT_EQ(isd::heightStatistics(isl),
            (std::vector<std::string>{"i: -32768   num: 1", "i: -1   num: 1", "i: 0   num: 1",
                                      "i: 5   num: 2", "i: 32767   num: 1", "h<0 : 2  h>=0: 4"}));
}

// Counting stops at the raster's 65536 tiles instead of the header's 1000 × 300 = 300000.
TEST(HeightStatistics, AHeaderLargerThanTheRasterCountsOnlyTheRaster) {
  isd::Island isl;
  isl.TheIsland.IWidth = 1000;
  isl.TheIsland.IHeight = 300;
  EXPECT_EQ(isd::heightStatistics(isl),
            (std::vector<std::string>{"i: 0   num: 65536", "h<0 : 0  h>=0: 65536"}));
}

}  // namespace
