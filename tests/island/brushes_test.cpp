#include "island/brushes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "island/island.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"

namespace {

using isd::BrushDab;
using isd::BrushStroke;
using isd::Island;
using isd::RasterLayer;
using isd::RasterRect;
using isdtest::loadEverySection;
using isdtest::writeIsland;

TEST(DabRect, CoversTheCellsWithinReachInsideTheIsland) {
  struct Case {
    const char* what;
    BrushDab dab;
    RasterRect rect;
  };
  // The island is 16 by 16 tiles: cells 0..15 on each axis.
  const std::vector<Case> cases = {
      {"size 1 on a sample is that cell", {5, 7, 1}, {5, 7, 1, 1}},
      {"size 0 acts as 1", {5, 7, 0}, {5, 7, 1, 1}},
      {"size 3 reaches one cell further", {5, 7, 3}, {4, 6, 3, 3}},
      {"between samples", {5.5, 7.5, 1}, {5, 7, 2, 2}},
      {"cut at the west and south edge", {0, 0, 5}, {0, 0, 3, 3}},
      {"cut at the east and north edge", {15, 15, 5}, {13, 13, 3, 3}},
      {"beyond the island reaches nothing", {40, 3, 5}, {0, 0, 0, 0}},
      {"below the island reaches nothing", {3, -9, 5}, {0, 0, 0, 0}},
      {"not a number reaches nothing", {NAN, 3, 5}, {0, 0, 0, 0}},
      {"a huge brush covers the island", {8, 8, 1000}, {0, 0, 16, 16}},
  };
  for (const Case& c : cases) EXPECT_EQ(isd::dabRect(c.dab, 16, 16), c.rect) << c.what;
  // The raster ends at 256 cells, whatever the island says.
  EXPECT_EQ(isd::dabRect({255, 255, 9}, 300, 300), (RasterRect{251, 251, 5, 5}));
}

TEST(DabWeight, IsFullInsideAndFallsSmoothlyToNothingAtTheEdge) {
  const int size = 9;  // reach 5 tiles, full weight within 2.5
  EXPECT_EQ(isd::dabWeight(0, size), 1.0);
  EXPECT_EQ(isd::dabWeight(2.5, size), 1.0);
  EXPECT_EQ(isd::dabWeight(5, size), 0.0);
  EXPECT_EQ(isd::dabWeight(7, size), 0.0);
  double last = 1.0;
  for (double d = 2.5; d <= 5; d += 0.25) {
    const double w = isd::dabWeight(d, size);
    EXPECT_LE(w, last) << d;
    last = w;
  }
  EXPECT_NEAR(isd::dabWeight(3.75, size), 0.5, 1e-9);  // half way through the edge
}

TEST(HeightDab, SetsTheCentreAndLeavesCellsOutOfReach) {
  Island isl;
  loadEverySection(isl, false);
  const auto before = isl.TheTiles.Heights;
  const isd::RasterPatch p = isd::heightDab(isl, {6, 6, 7}, 1000);  // reach 4 tiles
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.layer, RasterLayer::Heights);
  EXPECT_EQ(p.rect, (RasterRect{3, 3, 7, 7}));
  auto at = [&](int x, int y) {
    return p.values[static_cast<size_t>((y - p.rect.y) * p.rect.width + (x - p.rect.x))];
  };
  EXPECT_EQ(at(6, 6), 1000);
  EXPECT_EQ(at(7, 6), 1000);  // within half the reach: full weight
  EXPECT_EQ(at(6, 4), 1000);
  // The corners of the rectangle lie beyond the reach and keep their heights.
  EXPECT_EQ(at(3, 3), before[3][3]);
  EXPECT_EQ(at(9, 9), before[9][9]);
  // Half way through the soft edge: half the way, rounded.
  const int16_t edge = at(9, 6);
  EXPECT_EQ(edge, static_cast<int16_t>(std::nearbyint((before[6][9] + 1000) / 2.0)));
  // The patch is only a proposal: the island is unchanged.
  EXPECT_EQ(isl.TheTiles.Heights, before);
}

TEST(HeightDab, HeightsStayWithinSixteenBits) {
  Island isl;
  loadEverySection(isl, false);
  // Toward either end of the range every cell lands between its height and the target: no
  // value wraps around.
  for (int16_t target : {int16_t{32767}, int16_t{-32768}}) {
    const isd::RasterPatch p = isd::heightDab(isl, {8, 8, 32}, target);
    ASSERT_EQ(p.rect, (RasterRect{0, 0, 16, 16}));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const int v = p.values[static_cast<size_t>(y * 16 + x)];
        const int h = isl.TheTiles.Heights[static_cast<size_t>(y)][static_cast<size_t>(x)];
        EXPECT_GE(v, std::min<int>(h, target)) << x << "," << y;
        EXPECT_LE(v, std::max<int>(h, target)) << x << "," << y;
      }
    EXPECT_EQ(p.values[8 * 16 + 8], target);
  }
  // A dab that sets nothing new gives no patch.
  isd::BrushStroke stroke;
  stroke.add(isl, isd::heightDab(isl, {8, 8, 1}, 77));
  EXPECT_TRUE(isd::heightDab(isl, {8, 8, 1}, 77).empty());
}

TEST(SmoothDab, FlattensASpikeAndLeavesFlatGroundAlone) {
  Island isl;
  isdtest::loadBytes(isl, isdtest::standardHeader(16, 16));
  EXPECT_TRUE(isd::smoothDab(isl, {8, 8, 5}).empty());  // all heights 0
  BrushStroke spike;
  spike.add(isl, isd::heightDab(isl, {8, 8, 1}, 900));
  ASSERT_EQ(isl.TheTiles.Heights[8][8], 900);
  const isd::RasterPatch p = isd::smoothDab(isl, {8, 8, 1});
  ASSERT_EQ(p.rect, (RasterRect{8, 8, 1, 1}));
  EXPECT_EQ(p.values[0], 100);  // the mean of the spike and its eight flat neighbours
}

TEST(PathBlockerDab, PaintsTheValueWithAHardEdge) {
  Island isl;
  loadEverySection(isl, false);
  const isd::RasterPatch p = isd::pathBlockerDab(isl, RasterLayer::PathBlockerB, {4, 4, 7}, 2);
  ASSERT_EQ(p.rect, (RasterRect{1, 1, 7, 7}));
  size_t i = 0;
  for (int y = 1; y <= 7; ++y)
    for (int x = 1; x <= 7; ++x, ++i) {
      const bool reached = std::hypot(x - 4, y - 4) < 4;
      EXPECT_EQ(p.values[i], reached ? 2 : isl.TheTiles.PBlockB[x][y]) << x << "," << y;
    }
  EXPECT_EQ(p.values[0], isl.TheTiles.PBlockB[1][1]);  // a corner outside the disc
  // Only 0..3, only into the path-blocker layers.
  EXPECT_TRUE(isd::pathBlockerDab(isl, RasterLayer::PathBlockerA, {4, 4, 3}, 4).empty());
  EXPECT_TRUE(isd::pathBlockerDab(isl, RasterLayer::Heights, {4, 4, 3}, 1).empty());
}

// Strokes over the island: the result is in the rasters and in the written file, and reverting
// the stroke's one change gives the original file back.
TEST(BrushStroke, IsOneChangeThatWritesAndRevertsByteForByte) {
  struct Case {
    const char* what;
    bool old;
    RasterLayer layer;
    int value;  // height or path-blocker value
  };
  const std::vector<Case> cases = {
      {"height, standard", false, RasterLayer::Heights, 2500},
      {"height below zero, old", true, RasterLayer::Heights, -1200},
      {"path blocker A", false, RasterLayer::PathBlockerA, 3},
      {"path blocker B, old", true, RasterLayer::PathBlockerB, 1},
  };
  for (const Case& c : cases) {
    Island isl;
    loadEverySection(isl, c.old);
    const std::string original = writeIsland(isl);
    BrushStroke stroke;
    // A diagonal drag from the south-west corner out past the north-east edge.
    for (int k = 0; k <= 20; ++k) {
      const BrushDab dab{k * 0.9, k * 0.9, 3};
      if (c.layer == RasterLayer::Heights)
        stroke.add(isl, isd::heightDab(isl, dab, static_cast<int16_t>(c.value)));
      else
        stroke.add(isl, isd::pathBlockerDab(isl, c.layer, dab, static_cast<uint8_t>(c.value)));
    }
    EXPECT_EQ(stroke.touched(), (RasterRect{0, 0, 16, 16})) << c.what;
    const isd::IslandChange change = stroke.take();
    ASSERT_FALSE(change.empty()) << c.what;
    EXPECT_TRUE(change.touchesRaster(c.layer)) << c.what;
    EXPECT_TRUE(stroke.empty());

    // The diagonal took the value; a cell far from it did not.
    auto cell = [&](const Island& i, int x, int y) -> int {
      if (c.layer == RasterLayer::Heights) return i.TheTiles.Heights[y][x];
      if (c.layer == RasterLayer::PathBlockerA) return i.TheTiles.PBlockA[x][y];
      return i.TheTiles.PBlockB[x][y];
    };
    for (int k = 0; k < 16; ++k) EXPECT_EQ(cell(isl, k, k), c.value) << c.what << " " << k;
    if (c.layer == RasterLayer::Heights) {
      EXPECT_EQ(cell(isl, 15, 0), isdtest::EverySection::height(0, 15)) << c.what;
      EXPECT_EQ(c.value > 0 ? isl.TheIsland.MaxHeight : isl.TheIsland.MinHeight, c.value) << c.what;
    }

    // Written and loaded, the cells are the same.
    const std::string edited = writeIsland(isl);
    Island again;
    isdtest::loadRepositoryReferenceLists(again);
    isdtest::loadBytes(again, isdtest::Bytes(edited));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(cell(again, x, y), cell(isl, x, y)) << c.what << " " << x << "," << y;
    EXPECT_EQ(again.TheIsland.MinHeight, isl.TheIsland.MinHeight) << c.what;
    EXPECT_EQ(again.TheIsland.MaxHeight, isl.TheIsland.MaxHeight) << c.what;

    isd::revertChange(isl, change);
    EXPECT_EQ(writeIsland(isl), original) << c.what;
    isd::applyChange(isl, change);
    EXPECT_EQ(writeIsland(isl), edited) << c.what;
  }
}

}  // namespace
