// A full redraw of the map's layers at the largest display size with every layer on, over the
// large island.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "island/island.h"
#include "island/load.h"
#include "largeisland.h"
#include "render/layerdrawing.h"

namespace {

// The island whose elements are repeated: ISD_SEED_ISLAND from the environment, else the demo.
std::string seedIsland() {
  const char* env = std::getenv("ISD_SEED_ISLAND");
  return env && *env ? env : ISD_SEED_ISLAND;
}

void loadInto(isd::Island& isl, std::vector<uint8_t> file) {
  isd::OpenIsland(isl, std::move(file));
}

void BM_DrawGridsAllLayers(benchmark::State& state) {
  static isd::Island isl;
  static bool ready = false;
  if (!ready) {
    isd::Island seed;
    if (!isd::LoadIsland(seed, seedIsland())) {
      state.SkipWithError("no seed island");
      return;
    }
    loadInto(seed,
             std::vector<uint8_t>(seed.in.ABuf.begin(), seed.in.ABuf.begin() + seed.in.IISize));
    std::string bytes = isdtool::makeLargeIsland(seed);
    loadInto(isl, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ready = true;
  }
  const int W = 1200;
  mapdraw::LayerSettings settings;
  for (int k = 0; k < isd::kLayerCount; ++k) settings.DrawItems[static_cast<size_t>(k)] = true;
  QImage info(W, W, QImage::Format_ARGB32), height(W, W, QImage::Format_ARGB32);
  QPoint pen;
  static const mapdraw::DrawPass::ScaledHeights scaled{};  // the shades do not change the cost
  mapdraw::DrawPass pass(isl, settings, scaled);
  pass.displaySize = W;
  pass.Scaler = double(W) / isl.TheIsland.IWidth;
  pass.crosshair = true;
  pass.crosshairAt = QPoint(W / 2, W / 2);
  for (auto _ : state) {
    mapdraw::drawLayers(pass, info, pen, height);
    benchmark::DoNotOptimize(info.constBits());
  }
  state.counters["rows"] = static_cast<double>(isl.grids.GetNumLinesInGrid(isd::SimpleGrid) +
                                               isl.grids.GetNumLinesInGrid(isd::NatureGrid));
}
BENCHMARK(BM_DrawGridsAllLayers)->Unit(benchmark::kMillisecond);

}  // namespace
