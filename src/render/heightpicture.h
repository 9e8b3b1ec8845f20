// The island drawn from its height raster, for a map without a minimap picture beside the
// island file: sea and land told apart (heights of 0 and below are sea), heights shaded.
#pragma once

#include <QImage>

namespace isd {
struct Island;
}

namespace render {

// The side of the picture the map assumes before any minimap is loaded.
constexpr int kDefaultPictureSide = 384;

// A square picture of side `side` covering the island's width in tiles, north at the top. Tiles
// outside the island or the raster are sea.
QImage heightPicture(const isd::Island& isl, int side = kDefaultPictureSide);

}  // namespace render
