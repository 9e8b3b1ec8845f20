#include "render/heightpicture.h"

#include <gtest/gtest.h>

#include <set>

#include "island/island.h"

namespace {

// An island of the given size whose heights rise from the sea in the west to a hill in the east.
isd::Island slopedIsland(int width, int height) {
  isd::Island isl;
  isl.TheIsland.IWidth = width;
  isl.TheIsland.IHeight = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      isl.TheTiles.Heights[static_cast<size_t>(y)][static_cast<size_t>(x)] =
          static_cast<int16_t>(x * 40 - 800);
  return isl;
}

TEST(HeightPicture, TellsSeaFromLandAndShadesHeights) {
  const QImage picture = render::heightPicture(slopedIsland(64, 64));
  ASSERT_EQ(picture.size(), QSize(384, 384));
  std::set<QRgb> colours;
  for (int x = 0; x < 384; x += 8) colours.insert(picture.pixel(x, 192));
  EXPECT_GT(colours.size(), 10u);
  // West is under the sea (blue above red), east is land.
  const QColor west = picture.pixelColor(2, 192), east = picture.pixelColor(230, 192);
  EXPECT_GT(west.blue(), west.red());
  EXPECT_GT(east.red(), east.blue());
}

TEST(HeightPicture, NorthIsAtTheTop) {
  isd::Island isl = slopedIsland(32, 32);
  for (auto& row : isl.TheTiles.Heights) row.fill(-10);
  isl.TheTiles.Heights[31][5] = 500;  // the northernmost row
  const QImage picture = render::heightPicture(isl, 32);
  EXPECT_NE(picture.pixel(5, 0), picture.pixel(5, 31));
  EXPECT_EQ(picture.pixel(5, 31), picture.pixel(6, 31));
}

TEST(HeightPicture, AnIslandWithoutSizeIsAllSea) {
  isd::Island isl;
  const QImage picture = render::heightPicture(isl, 16);
  ASSERT_EQ(picture.size(), QSize(16, 16));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(picture.pixel(x, y), picture.pixel(0, 0));
}

}  // namespace
