// The island diff of two large islands (about 100,000 objects each, 44 MB files): the large
// island against itself with a few hundred changes (cells of objects, objects duplicated and
// deleted, a raster area painted), and against an equal copy. The counter "diff_peak_mb" is the
// most memory the diff itself took beside the two loaded islands (the whole "isdtool diff" of
// two such files, loads included, is measured by scripts/bench.sh); "files_mb" the two files.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>

#include "island/columns.h"
#include "island/diff.h"
#include "island/edits.h"
#include "large_island.h"

namespace {

// A line of /proc/self/status in MB ("VmRSS:" the memory now, "VmHWM:" the most since the
// last reset).
double statusMB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}

// The most memory one diff takes beside what the process holds before it.
double diffPeakMB(const isd::Island& a, const isd::Island& b) {
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
  const double before = statusMB("VmRSS:");
  isd::IslandDiff d = isd::diffIslands(a, b);
  benchmark::DoNotOptimize(d);
  return statusMB("VmHWM:") - before;
}

// The large island loaded a second time, with `cells` object cells changed, some objects
// duplicated and deleted and a height area painted.
isd::Island& changedCopy(int cells) {
  static isd::Island copy;
  static bool made = false;
  if (made) return copy;
  made = true;
  const std::string& bytes = isdbench::large().bytes;
  isdbench::LargeIsland::load(copy, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::mt19937 rng(7);
  for (int k = 0; k < cells; ++k) {
    const int table = isd::SimpleGrid + k % 4;
    const int rows = copy.grids.GetNumLinesInGrid(table);
    int row = std::uniform_int_distribution<int>(1, rows)(rng);
    while (row > 1 && isd::rowKind(copy.grids, table, row) != isd::RowKind::Object &&
           isd::rowKind(copy.grids, table, row) != isd::RowKind::Single)
      --row;
    const int col = table >= isd::NatureGrid ? int{isd::NatureCol::X} : int{isd::ObjectCol::X};
    isd::setCell(copy, table, row, col, std::to_string(4096 * (1 + k % 200)));
  }
  for (int k = 0; k < 10; ++k) {
    const int row = copy.grids.GetNumLinesInGrid(isd::NatureGrid) / 11 * (k + 1);
    if (k % 2)
      isd::duplicateElement(copy, isd::NatureGrid, row);
    else
      isd::deleteElement(copy, isd::NatureGrid, row);
  }
  isd::changeRaster(copy, isd::RasterLayer::Heights, {40, 40, 8, 8},
                    std::vector<int16_t>(64, static_cast<int16_t>(77)));
  return copy;
}

void report(benchmark::State& state, const isd::IslandDiff& d, const isd::Island& a,
            const isd::Island& b) {
  size_t changes = 0;
  for (const isd::TableDiff& t : d.tables) changes += t.changes.size();
  state.counters["element_changes"] = static_cast<double>(changes);
  state.counters["files_mb"] =
      2.0 * static_cast<double>(isdbench::large().bytes.size()) / (1024 * 1024);
  state.counters["diff_peak_mb"] = diffPeakMB(a, b);
}

void BM_DiffLargeIslandsWithChanges(benchmark::State& state) {
  const isd::Island& a = isdbench::large().loaded;
  const isd::Island& b = changedCopy(300);
  isd::IslandDiff d;
  for (auto _ : state) {
    d = isd::diffIslands(a, b);
    benchmark::DoNotOptimize(d);
  }
  report(state, d, a, b);
}
BENCHMARK(BM_DiffLargeIslandsWithChanges)->Unit(benchmark::kMillisecond);

void BM_DiffEqualLargeIslands(benchmark::State& state) {
  const isd::Island& a = isdbench::large().loaded;
  static isd::Island copy;
  static bool loaded = false;
  if (!loaded) {
    const std::string& bytes = isdbench::large().bytes;
    isdbench::LargeIsland::load(copy, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    loaded = true;
  }
  isd::IslandDiff d;
  for (auto _ : state) {
    d = isd::diffIslands(a, copy);
    benchmark::DoNotOptimize(d);
  }
  report(state, d, a, copy);
}
BENCHMARK(BM_DiffEqualLargeIslands)->Unit(benchmark::kMillisecond);

}  // namespace
