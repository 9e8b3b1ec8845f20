/*
 * Draws an island's height raster as a square, colour-banded and hill-shaded picture. It first
 * scans the raster once for the lowest and highest heights, which anchor the colour scale. Each
 * output pixel is mapped back to one tile, with the picture's y axis flipped so north is at the
 * top. Heights of 0 and below get sea colours by depth. Land gets shore, lowland, highland and
 * peak bands, and is lightened or darkened by the height difference between its north-west and
 * south-east neighbours.
 */
#include "render/heightpicture.h"

#include <algorithm>
#include <cmath>

#include "island/island.h"

namespace render {

namespace {

struct Rgb {
  double r, g, b;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  // Clamping keeps out-of-range ratios at the end colours.
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb kDeepSea{18, 52, 110};
constexpr Rgb kShallowSea{70, 140, 200};
constexpr Rgb kShore{214, 196, 140};
constexpr Rgb kLowland{86, 150, 70};
constexpr Rgb kHighland{140, 120, 90};
constexpr Rgb kPeak{235, 235, 235};

// The colour of a height, by its share of the island's depth below and height above the sea.
Rgb heightColour(int h, int minHeight, int maxHeight) {
  if (h <= 0) {
    // Both heights are negative, so depth runs from 0 at the surface to 1 at the lowest tile. When
    // nothing lies below 0, the only possible sea height is 0, which takes the deep colour.
    const double depth = minHeight < 0 ? static_cast<double>(h) / minHeight : 1.0;
    return mix(kShallowSea, kDeepSea, depth);
  }
  const double t = maxHeight > 0 ? static_cast<double>(h) / maxHeight : 0.0;
  if (t < 0.05) return mix(kShore, kLowland, t / 0.05);
  // With a highest tile of 200, h = 50 gives t = 0.25, which is (0.25 - 0.05) / 0.55 ≈ 0.36 of the
  // way from lowland to highland.
  if (t < 0.6) return mix(kLowland, kHighland, (t - 0.05) / 0.55);
  return mix(kHighland, kPeak, (t - 0.6) / 0.4);
}

}  // namespace

QImage heightPicture(const isd::Island& isl, int side) {
  side = std::max(side, 1);
  QImage picture(side, side, QImage::Format_ARGB32);
  const int width = std::clamp(isl.TheIsland.IWidth, 0, isd::RasterSide);
  const int height = std::clamp(isl.TheIsland.IHeight, 0, isd::RasterSide);
  // Both picture axes divide IWidth tiles, so the picture is square in tiles; rows past the
  // raster's height come out as sea.
  const int span = std::max(isl.TheIsland.IWidth, 1);  // tiles across the picture
  const auto& heights = isl.TheTiles.Heights;
  // Starting both at 0 keeps minHeight ≤ 0 ≤ maxHeight, so sea and land each have their own range.
  int minHeight = 0, maxHeight = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      minHeight = std::min<int>(minHeight, heights[y][x]);
      maxHeight = std::max<int>(maxHeight, heights[y][x]);
    }
  // Clamping lets the slope read neighbours past the edge. It is only called for x and y inside
  // the raster, so width and height are at least 1.
  auto heightAt = [&](int x, int y) -> int {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return heights[static_cast<size_t>(y)][static_cast<size_t>(x)];
  };
  // Light from the north-west: slopes that face it are lighter.
  const double relief = maxHeight > minHeight ? 8.0 / (maxHeight - minHeight) : 0.0;
  for (int py = 0; py < side; ++py) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(py));
    // Map y runs south; island y runs north from the south-west corner.
    const int y = span - 1 - static_cast<int>(static_cast<int64_t>(py) * span / side);
    for (int px = 0; px < side; ++px) {
      const int x = static_cast<int>(static_cast<int64_t>(px) * span / side);
      if (x >= width || y < 0 || y >= height) {
        line[px] = qRgb(int(kDeepSea.r), int(kDeepSea.g), int(kDeepSea.b));
        continue;
      }
      const int h = heightAt(x, y);
      Rgb c = heightColour(h, minHeight, maxHeight);
      if (h > 0) {
        // y + 1 is north, so this compares the north-west neighbour with the south-east one. A
        // rise of 50 toward the north-west, with relief 0.02, gives a slope of 1 and a light of
        // 0.5, which is clamped to 0.6.
        const double slope = (heightAt(x - 1, y + 1) - heightAt(x + 1, y - 1)) * relief;
        const double light = std::clamp(1.0 - slope * 0.5, 0.6, 1.3);
        c = {c.r * light, c.g * light, c.b * light};
      }
      line[px] =
          qRgb(std::clamp(int(std::lround(c.r)), 0, 255), std::clamp(int(std::lround(c.g)), 0, 255),
               std::clamp(int(std::lround(c.b)), 0, 255));
    }
  }
  return picture;
}

}  // namespace render
