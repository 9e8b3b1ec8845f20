// The island check on the large island (about 100,000 objects): the whole island at once, and
// the editor's check after one edit, which checks again the parts that tablesCheckedWith names
// for the edited table with an IslandChecker that has checked the island before (its rows'
// findings remembered). The GUID and texture lists of data/ are loaded, so that their rules run
// as in the tool and the editor.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "island/check.h"
#include "island/columns.h"
#include "island/edits.h"
#include "island/reference.h"
#include "large_island.h"

namespace {

isd::Island& checkedIsland() {
  isd::Island& isl = isdbench::large().loaded;
  static const bool lists = isl.refs.load({ISD_DATA_DIR});
  (void)lists;
  return isl;
}

void BM_CheckIsland(benchmark::State& state) {
  const isd::Island& isl = checkedIsland();
  size_t findings = 0;
  for (auto _ : state) {
    std::vector<isd::Finding> f = isd::checkIsland(isl);
    findings = f.size();
    benchmark::DoNotOptimize(f);
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckIsland)->Unit(benchmark::kMillisecond);

// The row of an object in the middle of table n.
int middleObject(const isd::Island& isl, int table) {
  int row = isl.grids.GetNumLinesInGrid(table) / 2;
  while (row > 1 && isd::rowKind(isl.grids, table, row) != isd::RowKind::Object &&
         isd::rowKind(isl.grids, table, row) != isd::RowKind::Single)
    --row;
  return row;
}

using Edit = std::function<isd::IslandChange(isd::Island&, int k)>;

// One edit (outside the timing), then the check of the parts it can change; the edit is undone
// outside the timing.
void checkAfter(benchmark::State& state, int table, const Edit& edit) {
  isd::Island& isl = checkedIsland();
  isd::IslandChecker checker;
  checker.check(isl);
  const std::vector<int> parts = isd::tablesCheckedWith(table);
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    isd::IslandChange change = edit(isl, ++k);
    state.ResumeTiming();
    std::vector<isd::Finding> f = checker.check(isl, parts);
    benchmark::DoNotOptimize(f);
    state.PauseTiming();
    isd::revertChange(isl, change);
    state.ResumeTiming();
  }
}

void BM_CheckAfterSetPosition(benchmark::State& state) {
  checkAfter(state, isd::SimpleGrid, [](isd::Island& isl, int k) {
    return isd::setCell(isl, isd::SimpleGrid, middleObject(isl, isd::SimpleGrid), isd::ObjectCol::X,
                        std::to_string(4096 + k));
  });
}
BENCHMARK(BM_CheckAfterSetPosition)->Unit(benchmark::kMillisecond);

// An element inserted in the middle: the rows after it move.
void BM_CheckAfterDuplicateObject(benchmark::State& state) {
  checkAfter(state, isd::SimpleGrid, [](isd::Island& isl, int) {
    return isd::duplicateElement(isl, isd::SimpleGrid, middleObject(isl, isd::SimpleGrid));
  });
}
BENCHMARK(BM_CheckAfterDuplicateObject)->Unit(benchmark::kMillisecond);

void BM_CheckAfterMoveTree(benchmark::State& state) {
  checkAfter(state, isd::NatureGrid, [](isd::Island& isl, int) {
    return isd::moveElement(isl, isd::NatureGrid, middleObject(isl, isd::NatureGrid), 4096, 0);
  });
}
BENCHMARK(BM_CheckAfterMoveTree)->Unit(benchmark::kMillisecond);

void BM_CheckAfterStreetEdit(benchmark::State& state) {
  checkAfter(state, isd::StreetGrid, [](isd::Island& isl, int k) {
    return isd::setCell(isl, isd::StreetGrid, 1, isd::StreetCol::Type, std::to_string(k % 5));
  });
}
BENCHMARK(BM_CheckAfterStreetEdit)->Unit(benchmark::kMillisecond);

}  // namespace
