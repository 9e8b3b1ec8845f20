// The zoom window's one conversion between island tiles and zoom pixels, both ways.
#include "views/zoomviewport.h"

#include <gtest/gtest.h>

#include <QRect>
#include <vector>

namespace {

// Each case reads the area as {west, north, east, south} tiles and the scale as tiles per pixel,
// with pixel y growing southward from the north edge: in the first case tile (11, 13) gives x (11
// - 10) * 16 = 16 and y (44 - 13) * 16 = 496.
struct ConversionCase {
  const char* name;
  isd::TileRect area;
  float scale;
  isd::TilePoint tile;
  QPointF pixel;      // exact
  QPoint markCentre;  // truncated, shifted by shiftIn
};

TEST(ZoomViewportTest, TilesAndPixelsConvertBothWays) {
  const std::vector<ConversionCase> cases = {
      {"32 tiles: 16 pixels a tile, marks shifted by 8",
       {10, 44, 42, 12},
       1 / 16.0f,
       {11, 13},
       {16, 496},
       {24, 504}},
      {"the north-west corner is pixel (0, 0)",
       {10, 44, 42, 12},
       1 / 16.0f,
       {10, 44},
       {0, 0},
       {8, 8}},
      {"the south-east corner is pixel (512, 512)",
       {10, 44, 42, 12},
       1 / 16.0f,
       {42, 12},
       {512, 512},
       {520, 520}},
      {"a fraction of a tile", {10, 44, 42, 12}, 1 / 16.0f, {11.5f, 12.25f}, {24, 508}, {32, 516}},
      {"100 tiles: 5.12 pixels a tile",
       {0, 100, 100, 0},
       100 / 512.0f,
       {25, 50},
       {128, 256},
       {130, 258}},
      {"an area reaching past the island's west and south",
       {-8, 24, 24, -8},
       1 / 16.0f,
       {0, 0},
       {128, 384},
       {136, 392}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ZoomViewport vp(c.area, c.scale);
    EXPECT_DOUBLE_EQ(vp.pixelX(c.tile.x), c.pixel.x());
    EXPECT_DOUBLE_EQ(vp.pixelY(c.tile.y), c.pixel.y());
    // The mark shift depends on the scale: 8 pixels at 1/16 but 2 in the 100-tile case, where 128
    // + 2 = 130.
    EXPECT_EQ(vp.markCentre(c.tile), c.markCentre);
    EXPECT_EQ(vp.highlightCentre(c.tile), c.markCentre);
    // And back: the pixel gives the tile.
    const QPoint px = c.pixel.toPoint();
    EXPECT_DOUBLE_EQ(vp.tileX(px.x()), c.tile.x);
    EXPECT_DOUBLE_EQ(vp.tileY(px.y()), c.tile.y);
    EXPECT_FLOAT_EQ(vp.tilePointAt(px).x, c.tile.x);
    EXPECT_FLOAT_EQ(vp.tilePointAt(px).y, c.tile.y);
  }
}

TEST(ZoomViewportTest, EveryPixelGoesToATileAndBack) {
  for (float scale : {1 / 16.0f, 100 / 512.0f, 37.3f / 512, 255 / 512.0f}) {
    const ZoomViewport vp({3, 140, 40, 100}, scale);
    // Scales such as 37.3/512 give tiles that are not a whole number of pixels, yet every pixel of
    // the window must still reach a tile and come back within 1e-9.
    for (int p = 0; p < ZoomViewport::kSide; ++p) {
      EXPECT_NEAR(vp.pixelX(vp.tileX(p)), p, 1e-9) << scale;
      EXPECT_NEAR(vp.pixelY(vp.tileY(p)), p, 1e-9) << scale;
    }
  }
}

TEST(ZoomViewportTest, TheAreaHoldsItsEdges) {
  const ZoomViewport vp({10, 44, 42, 12}, 1 / 16.0f);
  // Edges count as inside: x 10..42 and y 12..44 inclusive, while a hundredth of a tile past any
  // edge is out.
  for (isd::TilePoint p : {isd::TilePoint{10, 12}, {42, 44}, {26, 30}}) EXPECT_TRUE(vp.contains(p));
  for (isd::TilePoint p : {isd::TilePoint{9.99f, 30}, {42.01f, 30}, {26, 11.99f}, {26, 44.01f}})
    EXPECT_FALSE(vp.contains(p)) << p.x << ", " << p.y;
}

TEST(ZoomViewportTest, ASquareBelowFiveTilesKeepsTheMarksAndIsNotUsable) {
  ZoomViewport vp;
  // With a map 64 tiles high, north is 64 - 20 = 44 and south 64 - 52 = 12.
  vp.zoomTo(QRectF(QPointF(10, 20), QPointF(42, 52)), 64);  // map tiles, y south
  EXPECT_EQ(vp.area(), (isd::TileRect{10, 44, 42, 12}));
  EXPECT_TRUE(vp.usable());
  EXPECT_EQ(vp.shiftIn(), 8);
  EXPECT_EQ(vp.deltaIn(), 5);
  // A 4-tile square still becomes the area, but the viewport turns unusable and shiftIn and
  // deltaIn keep the values of the last usable zoom.
  vp.zoomTo(QRectF(QPointF(1, 1), QPointF(5, 5)), 64);
  EXPECT_EQ(vp.area(), (isd::TileRect{1, 63, 5, 59}));
  EXPECT_FALSE(vp.usable());
  EXPECT_EQ(vp.shiftIn(), 8);
  EXPECT_EQ(vp.deltaIn(), 5);
  // East adds 2 to both x edges; south takes 3 from both y edges, 63 to 60 and 59 to 56.
  vp.shift(2, 3);  // east and south
  EXPECT_EQ(vp.area(), (isd::TileRect{3, 60, 7, 56}));
}

// A partial redraw first clears the pixels of the cells it draws again: they are exactly the
// pixels the cells' squares cover.
TEST(ZoomViewportTest, TheRasterCellsShownAndTheirPixels) {
  const ZoomViewport past({-8, 300, 270, 250}, 278 / 512.0f);
  // Cells are clipped to the 256-cell raster: x -8..270 becomes 0 with width 256, and y 250..300
  // becomes 250 with height 6.
  EXPECT_EQ(past.shownCells(), (isd::RasterRect{0, 250, 256, 6}));
  const isd::RasterRect part{250, 240, 20, 12};
  // Given a part, the answer is its intersection: x 250..270 with 250..256 gives width 6, y
  // 240..252 with 250..256 gives height 2.
  EXPECT_EQ(past.shownCells(&part), (isd::RasterRect{250, 250, 6, 2}));

  for (const ZoomViewport& vp :
       {ZoomViewport({10, 44, 42, 12}, 1 / 16.0f), ZoomViewport({0, 100, 100, 0}, 100 / 512.0f),
        ZoomViewport({5, 57, 44, 18}, 39.7f / 512)}) {
    const isd::RasterRect some{20, 20, 7, 5};
    const isd::RasterRect cells = vp.shownCells(&some);
    QRect covered;
    for (int i = cells.x; i < cells.x + cells.width; ++i)
      for (int j = cells.y; j < cells.y + cells.height; ++j)
        covered |= QRect(vp.cellCorner(i, j), QSize(vp.cellSide(), vp.cellSide()));
    EXPECT_EQ(vp.cellsPixels(cells), covered);
  }
}

}  // namespace

// Marks are at least 5 pixels wide however far the window zooms out, and a click hits a mark
// where it is drawn (and a pixel beside it), not where its point lies.
TEST(ZoomViewportTest, MarksAreAtLeastFivePixelsAndAreHitWhereTheyAreDrawn) {
  struct Case {
    float scale;
    int side;
  };
  for (const Case& c : {Case{1 / 16.0f, 10}, Case{0.25f, 5}, Case{0.5f, 5}}) {
    SCOPED_TRACE(c.scale);
    const ZoomViewport vp({0, 128, 128, 0}, c.scale);
    const QPoint centre = vp.markCentre({10, 20});
    const QRect mark = vp.markRect(centre);
    EXPECT_EQ(mark.width(), c.side);
    EXPECT_EQ(mark.height(), c.side);
    EXPECT_TRUE(mark.contains(centre));
    EXPECT_TRUE(vp.hitsMark(mark.topLeft(), {10, 20}));
    // QRect's bottomRight is the mark's last pixel, so +(1, 1) is the pixel just outside, still a
    // hit, and +(2, 2) is the first miss.
    EXPECT_TRUE(vp.hitsMark(mark.bottomRight() + QPoint(1, 1), {10, 20}));
    EXPECT_FALSE(vp.hitsMark(mark.bottomRight() + QPoint(2, 2), {10, 20}));
    EXPECT_FALSE(vp.hitsMark(centre, {-10, 20}));  // outside the area: not drawn
  }
}
