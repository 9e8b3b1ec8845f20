// One edit and its undo on the large island (about 100,000 objects): each edit is timed alone
// (its undo outside the timing) and each undo alone (its edit outside). The counter "undo_bytes"
// is the memory the change holds for undoing, i.e. one step of the editor's history.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "island/columns.h"
#include "island/edits.h"
#include "large_island.h"

namespace {

using isdbench::large;

// The object row in the middle of the simple objects.
int middleObject(const isd::Island& isl) {
  int row = isl.grids.GetNumLinesInGrid(isd::SimpleGrid) / 2;
  while (row > 1 && isd::rowKind(isl.grids, isd::SimpleGrid, row) != isd::RowKind::Object) --row;
  return row;
}

using Edit = std::function<isd::IslandChange(isd::Island&, int row, int k)>;

void timeEdit(benchmark::State& state, const Edit& edit) {
  isd::Island& isl = large().loaded;
  const int row = middleObject(isl);
  size_t bytes = 0;
  int k = 0;
  for (auto _ : state) {
    isd::IslandChange change = edit(isl, row, ++k);
    state.PauseTiming();
    bytes = change.memoryUse();
    isd::revertChange(isl, change);
    state.ResumeTiming();
  }
  state.counters["undo_bytes"] = static_cast<double>(bytes);
  state.counters["objects"] = static_cast<double>(isl.grids.GetNumLinesInGrid(isd::HIDGrid));
}

void timeUndo(benchmark::State& state, const Edit& edit) {
  isd::Island& isl = large().loaded;
  const int row = middleObject(isl);
  size_t bytes = 0;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    isd::IslandChange change = edit(isl, row, ++k);
    bytes = change.memoryUse();
    state.ResumeTiming();
    isd::revertChange(isl, change);
  }
  state.counters["undo_bytes"] = static_cast<double>(bytes);
}

// A position cell: the scaled copy and the ground height follow.
isd::IslandChange setX(isd::Island& isl, int row, int k) {
  return isd::setCell(isl, isd::SimpleGrid, row, isd::ObjectCol::X, std::to_string(4096 + k));
}
// The HID: the HID list (table 21) takes one entry out and one in.
isd::IslandChange setHID(isd::Island& isl, int row, int k) {
  return isd::setCell(isl, isd::SimpleGrid, row, isd::ObjectCol::ID, std::to_string(900000 + k));
}
isd::IslandChange moveObject(isd::Island& isl, int row, int) {
  return isd::moveElement(isl, isd::SimpleGrid, row, 4096, -4096);
}
isd::IslandChange deleteObject(isd::Island& isl, int row, int) {
  return isd::deleteElement(isl, isd::SimpleGrid, row);
}
isd::IslandChange duplicateObject(isd::Island& isl, int row, int) {
  return isd::duplicateElement(isl, isd::SimpleGrid, row);
}
// A brush stroke of 8 by 8 height cells: the objects' ground heights and the height range follow.
isd::IslandChange paintHeights(isd::Island& isl, int, int k) {
  return isd::changeRaster(isl, isd::RasterLayer::Heights, {120, 120, 8, 8},
                           std::vector<int16_t>(64, static_cast<int16_t>(k % 100)));
}

#define EDIT_BENCHMARKS(name, edit)                         \
  void BM_Edit_##name(benchmark::State& s) {                \
    timeEdit(s, edit);                                      \
  }                                                         \
  BENCHMARK(BM_Edit_##name)->Unit(benchmark::kMillisecond); \
  void BM_Undo_##name(benchmark::State& s) {                \
    timeUndo(s, edit);                                      \
  }                                                         \
  BENCHMARK(BM_Undo_##name)->Unit(benchmark::kMillisecond);

EDIT_BENCHMARKS(SetPosition, setX)
EDIT_BENCHMARKS(SetHID, setHID)
EDIT_BENCHMARKS(MoveObject, moveObject)
EDIT_BENCHMARKS(DeleteObject, deleteObject)
EDIT_BENCHMARKS(DuplicateObject, duplicateObject)
EDIT_BENCHMARKS(PaintHeights, paintHeights)

}  // namespace
