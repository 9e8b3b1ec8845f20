// The nature brush over the large 256 by 256 island (about 100,000 objects, a quarter of them in
// the nature table): strokes of 100 dabs of diameter 16 at density 20, painting and erasing,
// with and without a redraw of the nature layer after each dab; dabs that each plant their full
// share; the start of a stroke (the index of the table); and a 64 by 64 tile area filled at
// once, as `isdtool paint-nature` fills it. The time per dab is the counter "per_dab" (of the
// processor time); the editor needs it under 16 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "island/hidlist.h"
#include "island/island.h"
#include "island/naturebrush.h"
#include "large_island.h"
#include "render/layerdrawing.h"

namespace {

constexpr int kDabs = 100;
constexpr int kSide = 256;
constexpr int kSize = 16;
constexpr double kDensity = 20;

const isd::Island& largeIsland() {
  return isdbench::large().loaded;
}

// A fresh copy of the large island's tables and rasters (the benchmarks change them).
std::unique_ptr<isd::Island> copyOfLargeIsland() {
  auto isl = std::make_unique<isd::Island>();
  isl->TheIsland = largeIsland().TheIsland;
  isl->TheTiles = largeIsland().TheTiles;
  isl->grids = largeIsland().grids;
  isl->refs = largeIsland().refs;
  // The HID list as the editor has it after a load: sorted once its entries are read.
  isd::largestHID(isl->grids);
  return isl;
}

// Dab k of a stroke across the island: a diagonal from the south-west to the north-east, one
// dab every 2.6 tiles (a quarter of the diameter, as the zoom window spaces them when dragged
// fast, would be 4; slower drags overlap more).
isd::BrushDab dabAt(int k) {
  const double t = (k + 0.5) / kDabs;
  return {t * kSide * 0.72 + 20, t * kSide * 0.72 + 20, kSize};
}

isd::NatureBrushSettings forest() {
  isd::NatureBrushSettings s;
  s.table = isd::NatureGrid;
  s.guids = {{2000001, 3}, {2000002, 2}, {2000003, 1}};
  s.density = kDensity;
  s.spacing = 0.5;
  s.avoidBlockers = true;
  return s;
}

enum class Ground { AsItIs, Cleared };

// The objects under the stroke's path removed beforehand, so that every dab plants its full
// share (the large island's nature table alone is denser than 20 per 100 tiles).
void clearPath(isd::Island& isl) {
  isd::NatureBrushSettings all = forest();
  all.guids.clear();
  isd::NatureStroke clearing(isl, all, 1);
  for (int k = 0; k < kDabs; ++k) clearing.erase(isl, isd::BrushDab{dabAt(k).x, dabAt(k).y, 24});
}

// range(0): 0 the island as it is, 1 the path cleared first; range(1): 1 the nature layer
// drawn at the zoom window's size after each dab.
void BM_NaturePaintStroke(benchmark::State& state) {
  const Ground ground = state.range(0) ? Ground::Cleared : Ground::AsItIs;
  const bool redraw = state.range(1) != 0;
  const int W = 800;
  mapdraw::LayerSettings settings;
  for (int k = 0; k < isd::kLayerCount; ++k)
    settings.DrawItems[static_cast<size_t>(k)] = k == isd::NatureObjectsLayer;
  QImage info(W, W, QImage::Format_ARGB32), height(W, W, QImage::Format_ARGB32);
  QPoint pen;
  static mapdraw::ScaledHeights scaled{};
  int64_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto isl = copyOfLargeIsland();
    if (ground == Ground::Cleared) clearPath(*isl);
    state.ResumeTiming();
    isd::NatureStroke stroke(*isl, forest(), 42);
    mapdraw::DrawPass pass(*isl, settings, scaled);
    pass.displaySize = W;
    pass.Scaler = double(W) / kSide;
    for (int k = 0; k < kDabs; ++k) {
      added += stroke.paint(*isl, dabAt(k)).added;
      if (redraw) {
        mapdraw::drawLayers(pass, info, pen, height);
        benchmark::DoNotOptimize(info.constBits());
      }
    }
    benchmark::DoNotOptimize(stroke.change().steps.size());
    state.PauseTiming();
    isl.reset();
    state.ResumeTiming();
  }
  state.counters["per_dab"] = benchmark::Counter(
      kDabs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["added_per_dab"] =
      static_cast<double>(added) / static_cast<double>(state.iterations() * kDabs);
}

// Dabs far enough apart that each plants its full share, about 40 objects (density 20 on
// the dab's 201 tiles), on the cleared path: 10 dabs, 26 tiles apart.
void BM_NaturePaintFullDabs(benchmark::State& state) {
  constexpr int kApart = 10;
  int64_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto isl = copyOfLargeIsland();
    clearPath(*isl);
    state.ResumeTiming();
    isd::NatureStroke stroke(*isl, forest(), 42);
    for (int k = 0; k < kApart; ++k) added += stroke.paint(*isl, dabAt(k * kDabs / kApart)).added;
    benchmark::DoNotOptimize(stroke.change().steps.size());
    state.PauseTiming();
    isl.reset();
    state.ResumeTiming();
  }
  state.counters["per_dab"] = benchmark::Counter(
      kApart, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["added_per_dab"] =
      static_cast<double>(added) / static_cast<double>(state.iterations() * kApart);
}

// Erasing every nature object under the path: about 75 a dab at first.
void BM_NatureEraseStroke(benchmark::State& state) {
  int64_t removed = 0;
  isd::NatureBrushSettings all = forest();
  all.guids.clear();
  for (auto _ : state) {
    state.PauseTiming();
    auto isl = copyOfLargeIsland();
    state.ResumeTiming();
    isd::NatureStroke stroke(*isl, all, 42, "Erase nature");
    for (int k = 0; k < kDabs; ++k) removed += stroke.erase(*isl, dabAt(k)).removed;
    benchmark::DoNotOptimize(stroke.change().steps.size());
    state.PauseTiming();
    isl.reset();
    state.ResumeTiming();
  }
  state.counters["per_dab"] = benchmark::Counter(
      kDabs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["removed_per_dab"] =
      static_cast<double>(removed) / static_cast<double>(state.iterations() * kDabs);
}

// The start of a stroke: the nature table indexed, the build blockers read.
void BM_NatureStrokeStart(benchmark::State& state) {
  const isd::Island& isl = largeIsland();
  for (auto _ : state) {
    isd::NatureStroke stroke(isl, forest(), 42);
    benchmark::DoNotOptimize(stroke.empty());
  }
}

// A 64 by 64 tile area at density 20 in one stroke, as `isdtool paint-nature` fills it; the
// area cleared first (range(0) = 1) or as it is.
void BM_NatureFillArea(benchmark::State& state) {
  const bool cleared = state.range(0) != 0;
  int64_t added = 0;
  const isd::NatureArea area = isd::NatureArea::rectangle(96, 160, 160, 96);
  for (auto _ : state) {
    state.PauseTiming();
    auto isl = copyOfLargeIsland();
    if (cleared) {
      isd::NatureBrushSettings all = forest();
      all.guids.clear();
      isd::NatureStroke(*isl, all, 1).erase(*isl, area);
    }
    state.ResumeTiming();
    isd::NatureStroke stroke(*isl, forest(), 42);
    added += stroke.paint(*isl, area).added;
    state.PauseTiming();
    isl.reset();
    state.ResumeTiming();
  }
  state.counters["added"] = static_cast<double>(added) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_NaturePaintStroke)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaturePaintFullDabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NatureEraseStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NatureStrokeStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NatureFillArea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
