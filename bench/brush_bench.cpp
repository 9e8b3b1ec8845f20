// Brush strokes of 100 dabs over the large 256 by 256 island: the dabs alone, and each dab
// followed by a redraw as the zoom window's (the heights scaled anew, then the painted layer
// alone or every layer drawn at the zoom window's display size). The time per dab is the counter
// "per_dab"; the editor needs it under 16 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "island/brushes.h"
#include "island/island.h"
#include "large_island.h"
#include "render/layerdrawing.h"

namespace {

constexpr int kDabs = 100;
constexpr int kSide = 256;

// The large island of the benchmarks (256 by 256, about 100000 objects).
const isd::Island& largeIsland() {
  return isdbench::large().loaded;
}

// Dab k of a stroke across the island: a diagonal from the south-west to the north-east.
isd::BrushDab dabAt(int k, int size) {
  const double t = (k + 0.5) / kDabs;
  return {t * kSide, t * kSide, size};
}

enum class Brush { Height, Smooth, PathBlocker };

isd::RasterPatch patch(const isd::Island& isl, Brush brush, const isd::BrushDab& dab, int k) {
  switch (brush) {
    case Brush::Height:
      return isd::heightDab(isl, dab, static_cast<int16_t>(k % 2 ? 3000 : -3000));
    case Brush::Smooth:
      return isd::smoothDab(isl, dab);
    case Brush::PathBlocker:
      return isd::pathBlockerDab(isl, isd::RasterLayer::PathBlockerA, dab,
                                 static_cast<uint8_t>(k % 4));
  }
  return {};
}

// One stroke per iteration on a fresh copy of the island; range(0) is the brush size, range(1)
// the redraw after each dab: 0 none, 1 the layer the brush paints, 2 every layer.
void strokeBench(benchmark::State& state, Brush brush) {
  const int size = static_cast<int>(state.range(0));
  const int64_t redrawn = state.range(1);
  const bool redraw = redrawn != 0;
  const int W = 800;  // the zoom window's display size
  mapdraw::LayerSettings settings;
  const int painted = brush == Brush::PathBlocker ? isd::PathBlockerALayer : isd::HeightMapLayer;
  for (int k = 0; k < isd::kLayerCount; ++k)
    settings.DrawItems[static_cast<size_t>(k)] = redrawn == 2 || k == painted;
  QImage info(W, W, QImage::Format_ARGB32), height(W, W, QImage::Format_ARGB32);
  QPoint pen;
  static mapdraw::ScaledHeights scaled{};
  for (auto _ : state) {
    state.PauseTiming();
    auto isl = std::make_unique<isd::Island>();
    isl->TheIsland = largeIsland().TheIsland;
    isl->TheTiles = largeIsland().TheTiles;
    isl->grids = largeIsland().grids;
    state.ResumeTiming();
    isd::BrushStroke stroke;
    mapdraw::DrawPass pass(*isl, settings, scaled);
    pass.displaySize = W;
    pass.Scaler = double(W) / kSide;
    for (int k = 0; k < kDabs; ++k) {
      stroke.add(*isl, patch(*isl, brush, dabAt(k, size), k));
      if (redraw) {
        mapdraw::CalcHeightMap(*isl, scaled);
        mapdraw::drawLayers(pass, info, pen, height);
        benchmark::DoNotOptimize(height.constBits());
      }
    }
    benchmark::DoNotOptimize(stroke.change().steps.size());
    state.PauseTiming();
    isl.reset();
    state.ResumeTiming();
  }
  // The time of one dab (with its redraw): the stroke's time over its dabs.
  state.counters["per_dab"] = benchmark::Counter(
      kDabs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HeightStroke(benchmark::State& state) {
  strokeBench(state, Brush::Height);
}
void BM_SmoothStroke(benchmark::State& state) {
  strokeBench(state, Brush::Smooth);
}
void BM_PathBlockerStroke(benchmark::State& state) {
  strokeBench(state, Brush::PathBlocker);
}

BENCHMARK(BM_HeightStroke)
    ->Args({8, 0})
    ->Args({32, 0})
    ->Args({32, 1})
    ->Args({32, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothStroke)->Args({32, 0})->Args({32, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathBlockerStroke)->Args({32, 0})->Args({32, 1})->Unit(benchmark::kMillisecond);

}  // namespace
