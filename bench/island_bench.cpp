// Load and write of a large island (about 100,000 objects, full rasters, 256 texture chunks),
// made from the demo island's elements, against one plain pass over the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <cstring>
#include <memory>

#include "island/island.h"
#include "island/load.h"
#include "island/write.h"
#include "large_island.h"

namespace {

using isdbench::large;
using isdbench::LargeIsland;

// The floor: one pass over every byte of the file, counting the tag starts.
void BM_ScanFileBytes(benchmark::State& state) {
  const std::string& bytes = large().bytes;
  for (auto _ : state) {
    size_t tags = 0;
    for (char c : bytes) tags += c == '<';
    benchmark::DoNotOptimize(tags);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ScanFileBytes)->Unit(benchmark::kMillisecond);

void BM_ProcessIsland(benchmark::State& state) {
  const std::string& bytes = large().bytes;
  isd::Island isl;
  for (auto _ : state) {
    LargeIsland::load(isl, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    benchmark::DoNotOptimize(isl.grids.GetNumLinesInGrid(isd::HIDGrid));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["objects"] = static_cast<double>(isl.grids.GetNumLinesInGrid(isd::HIDGrid));
}
BENCHMARK(BM_ProcessIsland)->Unit(benchmark::kMillisecond);

void BM_InitNewIsland(benchmark::State& state) {
  isd::Island& isl = large().loaded;
  for (auto _ : state) {
    isd::InitNewIsland(isl);
    benchmark::DoNotOptimize(isl.out.BufWritePos);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * isl.out.BufWritePos));
}
BENCHMARK(BM_InitNewIsland)->Unit(benchmark::kMillisecond);

// Editing the largest table of the large island: one cell of a row in its middle, set to a
// longer text and back (the row is packed anew each time).
void BM_SetCellInTheMiddle(benchmark::State& state) {
  isd::StringTable& t = large().loaded.grids.table(isd::SimpleGrid);
  const int row = t.rowCount() / 2;
  const std::string before(t.cell(5, row));
  const std::string longer = before + "0000";
  for (auto _ : state) {
    t.setCell(5, row, longer);
    t.setCell(5, row, before);
  }
  state.counters["rows"] = t.rowCount();
}
BENCHMARK(BM_SetCellInTheMiddle)->Unit(benchmark::kMicrosecond);

// Inserting a row in the middle of the largest table and removing it again: the row
// descriptors behind it move (16 bytes a row).
void BM_InsertAndRemoveRowInTheMiddle(benchmark::State& state) {
  isd::StringTable& t = large().loaded.grids.table(isd::SimpleGrid);
  const int row = t.rowCount() / 2;
  std::vector<std::string> cells;
  for (int c = 0; c < t.storedColumnCount(); ++c) cells.emplace_back(t.cell(c, row));
  for (auto _ : state) {
    t.insertRow(row, cells);
    t.removeRows(row, 1);
  }
  state.counters["rows"] = t.rowCount();
}
BENCHMARK(BM_InsertAndRemoveRowInTheMiddle)->Unit(benchmark::kMicrosecond);

}  // namespace
