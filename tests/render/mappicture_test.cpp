// The map drawn without a window: the layers over the background as the map window composes
// them, and the crosshair that shows on any background.
#include "render/mappicture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "island/island.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

// An island of the given size with empty tables.
std::unique_ptr<isd::Island> squareIsland(int size) {
  auto isl = std::make_unique<isd::Island>();
  isl->ClearStringGrids();
  isl->TheIsland.IWidth = size;
  isl->TheIsland.IHeight = size;
  return isl;
}

// Appends one data row to table n; cells from column 0 on.
void addRow(isd::Island& isl, int n, std::initializer_list<std::string> cells) {
  isd::StringTable& t = isl.grids.table(n);
  const int row = t.rowCount();
  t.setRowCount(row + 1);
  int col = 0;
  for (const std::string& c : cells) t.setCell(col++, row, c);
}

QImage plain(int side, QRgb colour) {
  QImage picture(side, side, QImage::Format_ARGB32);
  picture.fill(colour);
  return picture;
}

int countNot(const QImage& image, QRgb value) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != value;
  return n;
}

TEST(MapPicture, TheCrosshairShowsOnAWhiteBackground) {
  auto isl = squareIsland(16);
  const QImage background = plain(384, kWhite);
  // Nothing drawn: the white info layer over a white picture leaves it white.
  EXPECT_EQ(countNot(render::mapPicture(*isl, background, 384), kWhite), 0);

  render::MapView view;
  view.crosshair = true;
  view.crosshairAt = QPoint(100, 200);
  const QImage map = render::mapPicture(*isl, background, 384, view);
  for (QPoint edge : {QPoint(99, 50), QPoint(101, 50), QPoint(300, 199), QPoint(300, 201)}) {
    const QColor c = map.pixelColor(edge);
    EXPECT_LT(c.lightness(), 160) << edge.x() << "," << edge.y();
  }
  EXPECT_EQ(map.pixel(100, 50), kWhite) << "the crosshair itself stays white";
  EXPECT_EQ(map.pixel(102, 50), kWhite);
}

TEST(MapPicture, LayersBlendAtTheMapsOpacityWhereTheMapDrawsThem) {
  // A 16-tile island over a 384-pixel picture at 64 pixels: a tile is 4 pixels, and the native
  // slot at tile (2, 14) is a 3 by 3 mark from pixel (8, 8).
  auto isl = squareIsland(16);
  addRow(*isl, isd::NativesGrid, {"1", std::to_string(2 * 4096), std::to_string(14 * 4096)});
  const QImage black = plain(384, 0xFF000000);
  render::MapView view;
  const QImage off = render::mapPicture(*isl, black, 64, view);
  view.layers.DrawItems[isd::NativesLayer] = true;
  const QImage on = render::mapPicture(*isl, black, 64, view);
  ASSERT_EQ(on.size(), QSize(64, 64));

  // The white info layer veils the picture by half; the teal mark shows through at half.
  const QColor veil = off.pixelColor(8, 8), mark = on.pixelColor(9, 9);
  EXPECT_NEAR(veil.red(), 128, 1);
  EXPECT_NEAR(mark.red(), 0, 1);
  EXPECT_NEAR(mark.green(), 64, 1);
  EXPECT_NEAR(mark.blue(), 64, 1);
  EXPECT_EQ(on.pixel(12, 12), off.pixel(12, 12));
}

TEST(MapPicture, TheLayersCoverTheFirst384PixelsOfTheBackground) {
  // A 512-pixel background: the layers lie over three quarters of the picture (48 of 64
  // pixels each way); the rest shows the bare picture.
  auto isl = squareIsland(16);
  render::MapView view;
  view.layers.DrawItems[isd::PathBlockerALayer] = true;
  const QImage map = render::mapPicture(*isl, plain(512, 0xFF000000), 64, view);
  int bareInside = 0, coveredOutside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool bare = map.pixel(x, y) == 0xFF000000;
      if (x < 47 && y < 47) bareInside += bare;
      if (x > 48 || y > 48) coveredOutside += !bare;
    }
  EXPECT_EQ(bareInside, 0);
  EXPECT_EQ(coveredOutside, 0);
}

}  // namespace
