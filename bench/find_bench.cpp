// Find (Ctrl+F) over every table of the large island (about 100,000 objects): an object's HID,
// its GUID number, its GUID name, an object's name, a text found nowhere (the whole scan without
// a hit) and a single digit (hits in most rows, cut at the limit). The editor shows the result of
// one such search as the first results in the find window.
#include <benchmark/benchmark.h>

#include <string>

#include "island/columns.h"
#include "island/search.h"
#include "large_island.h"

namespace {

const isd::Island& island() {
  return isdbench::large().loaded;
}

// The object in the middle of the simple objects.
int middleObject() {
  const isd::SectionTables& g = island().grids;
  int row = g.GetNumLinesInGrid(isd::SimpleGrid) / 2;
  while (row > 1 && (!g.GetFromGrid(isd::SimpleGrid, isd::ObjectCol::Kind, row).empty() ||
                     g.GetFromGrid(isd::SimpleGrid, isd::ObjectCol::ID, row).empty()))
    --row;
  return row;
}

std::string objectCell(int col) {
  return std::string(island().grids.GetFromGrid(isd::SimpleGrid, col, middleObject()));
}

void runFind(benchmark::State& state, const std::string& query) {
  const isd::SectionTables& g = island().grids;
  size_t hits = 0;
  for (auto _ : state) {
    isd::FindResult r = isd::findInTables(g, query);
    hits = r.hits.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["hits"] = static_cast<double>(hits);
  state.SetLabel("\"" + query + "\"");
}

void BM_FindHID(benchmark::State& state) {
  runFind(state, objectCell(isd::ObjectCol::ID));
}
void BM_FindGUID(benchmark::State& state) {
  runFind(state, objectCell(isd::ObjectCol::GUID));
}
void BM_FindGUIDName(benchmark::State& state) {
  runFind(state, objectCell(isd::ObjectCol::GUIDName));
}
void BM_FindName(benchmark::State& state) {
  const isd::SectionTables& g = island().grids;
  const int rows = g.GetNumLinesInGrid(isd::NamesGrid);
  runFind(state, rows > 0 ? std::string(g.GetFromGrid(isd::NamesGrid, isd::NameCol::Name, rows))
                          : std::string("Eiche"));
}
void BM_FindNothing(benchmark::State& state) {
  runFind(state, "no such text");
}
void BM_FindDigit(benchmark::State& state) {
  runFind(state, "7");
}

BENCHMARK(BM_FindHID)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindGUID)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindGUIDName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNothing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDigit)->Unit(benchmark::kMillisecond);

}  // namespace
