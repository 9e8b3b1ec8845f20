#include "island/brushes.h"

#include <algorithm>
#include <cmath>

#include "island/island.h"

namespace isd {

namespace {

// Sizes beyond the raster's diagonal reach nothing more.
constexpr int kLargestSize = 2 * RasterSide;

int clampedSize(int size) {
  return std::clamp(size, 1, kLargestSize);
}

// The reach R of a dab: cells whose sample lies closer than this to the centre.
double reach(int size) {
  return clampedSize(size) / 2.0 + 0.5;
}

// The cells of the island that the raster holds: 0 .. side - 1 on each axis.
int rasterSide(int32_t islandSide) {
  return std::clamp(islandSide, 0, RasterSide);
}

double distanceTo(const BrushDab& dab, int x, int y) {
  return std::hypot(x - dab.x, y - dab.y);
}

// The current value of a cell of a layer.
int16_t cellValue(const TilesRecord& tiles, RasterLayer layer, int x, int y) {
  const auto ux = static_cast<size_t>(x);
  const auto uy = static_cast<size_t>(y);
  switch (layer) {
    case RasterLayer::Heights:
      return tiles.Heights[uy][ux];
    case RasterLayer::PathBlockerA:
      return tiles.PBlockA[ux][uy];
    case RasterLayer::PathBlockerB:
      return tiles.PBlockB[ux][uy];
  }
  return 0;
}

// Builds the patch of a dab over its rectangle: newValue(x, y, current) for the cells the dab
// reaches, the current value elsewhere. A dab that changes no cell gives an empty patch.
template <typename NewValue>
RasterPatch patchOf(const TilesRecord& tiles, RasterLayer layer, const RasterRect& rect,
                    const BrushDab& dab, const NewValue& newValue) {
  RasterPatch patch;
  patch.layer = layer;
  if (rect.width <= 0 || rect.height <= 0) return patch;
  const double R = reach(dab.size);
  std::vector<int16_t> values;
  values.reserve(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
  bool changed = false;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const int16_t current = cellValue(tiles, layer, x, y);
      const double d = distanceTo(dab, x, y);
      const int16_t value = d < R ? newValue(x, y, current, d) : current;
      changed = changed || value != current;
      values.push_back(value);
    }
  }
  if (!changed) return patch;
  patch.rect = rect;
  patch.values = std::move(values);
  return patch;
}

// current moved the share `weight` of the way toward `target`, to the nearest whole height.
int16_t toward(int16_t current, double target, double weight) {
  const double v = std::nearbyint(current + (target - current) * weight);
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

RasterRect dabRect(const BrushDab& dab, int32_t islandWidth, int32_t islandHeight) {
  const int w = rasterSide(islandWidth);
  const int h = rasterSide(islandHeight);
  if (!std::isfinite(dab.x) || !std::isfinite(dab.y) || w == 0 || h == 0) return {};
  const double R = reach(dab.size);
  // The cells strictly inside (centre - R, centre + R) on each axis; the centre is held to a
  // range that keeps these numbers small.
  const double cx = std::clamp(dab.x, -1e6, 1e6);
  const double cy = std::clamp(dab.y, -1e6, 1e6);
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - R)) + 1);
  const int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + R)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - R)) + 1);
  const int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + R)) - 1);
  if (x1 < x0 || y1 < y0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

double dabWeight(double distance, int size) {
  const double R = reach(size);
  const double full = R / 2;
  if (distance <= full) return 1.0;
  if (distance >= R) return 0.0;
  const double s = (R - distance) / (R - full);
  return s * s * (3 - 2 * s);  // smoothstep: no kink at either end of the edge
}

RasterPatch heightDab(const TilesRecord& tiles, int32_t islandWidth, int32_t islandHeight,
                      const BrushDab& dab, int16_t height) {
  const RasterRect rect = dabRect(dab, islandWidth, islandHeight);
  return patchOf(tiles, RasterLayer::Heights, rect, dab, [&](int, int, int16_t current, double d) {
    return toward(current, height, dabWeight(d, dab.size));
  });
}

RasterPatch smoothDab(const TilesRecord& tiles, int32_t islandWidth, int32_t islandHeight,
                      const BrushDab& dab) {
  const RasterRect rect = dabRect(dab, islandWidth, islandHeight);
  const int w = rasterSide(islandWidth);
  const int h = rasterSide(islandHeight);
  // patchOf reads the raster, which it does not change, so every mean is one of the heights
  // before the dab.
  auto mean = [&](int x, int y) {
    long sum = 0;
    int count = 0;
    for (int j = std::max(0, y - 1); j <= std::min(h - 1, y + 1); ++j)
      for (int i = std::max(0, x - 1); i <= std::min(w - 1, x + 1); ++i) {
        sum += tiles.Heights[static_cast<size_t>(j)][static_cast<size_t>(i)];
        ++count;
      }
    return static_cast<double>(sum) / count;
  };
  return patchOf(tiles, RasterLayer::Heights, rect, dab,
                 [&](int x, int y, int16_t current, double d) {
                   return toward(current, mean(x, y), dabWeight(d, dab.size));
                 });
}

RasterPatch pathBlockerDab(const TilesRecord& tiles, int32_t islandWidth, int32_t islandHeight,
                           RasterLayer layer, const BrushDab& dab, uint8_t value) {
  if (layer == RasterLayer::Heights || value > 3) return {layer, {}, {}};
  const RasterRect rect = dabRect(dab, islandWidth, islandHeight);
  return patchOf(tiles, layer, rect, dab,
                 [&](int, int, int16_t, double) { return static_cast<int16_t>(value); });
}

RasterPatch heightDab(const Island& isl, const BrushDab& dab, int16_t height) {
  return heightDab(isl.TheTiles, isl.TheIsland.IWidth, isl.TheIsland.IHeight, dab, height);
}

RasterPatch smoothDab(const Island& isl, const BrushDab& dab) {
  return smoothDab(isl.TheTiles, isl.TheIsland.IWidth, isl.TheIsland.IHeight, dab);
}

RasterPatch pathBlockerDab(const Island& isl, RasterLayer layer, const BrushDab& dab,
                           uint8_t value) {
  return pathBlockerDab(isl.TheTiles, isl.TheIsland.IWidth, isl.TheIsland.IHeight, layer, dab,
                        value);
}

IslandChange applyDab(Island& isl, const RasterPatch& patch) {
  if (patch.empty()) return {};
  return changeRaster(isl, patch.layer, patch.rect, patch.values);
}

BrushStroke::BrushStroke(std::string name) {
  change_.name = std::move(name);
}

RasterRect BrushStroke::add(Island& isl, const RasterPatch& patch) {
  IslandChange dab = applyDab(isl, patch);
  if (dab.empty()) return {};
  change_.append(std::move(dab));
  const RasterRect& r = patch.rect;
  if (touched_.width <= 0) {
    touched_ = r;
  } else {
    const int x0 = std::min(touched_.x, r.x);
    const int y0 = std::min(touched_.y, r.y);
    const int x1 = std::max(touched_.x + touched_.width, r.x + r.width);
    const int y1 = std::max(touched_.y + touched_.height, r.y + r.height);
    touched_ = {x0, y0, x1 - x0, y1 - y0};
  }
  return r;
}

IslandChange BrushStroke::take() {
  IslandChange done = std::move(change_);
  change_ = IslandChange{};
  change_.name = done.name;
  touched_ = {};
  return done;
}

}  // namespace isd
