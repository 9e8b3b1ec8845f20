// The large island of the benchmarks (about 100,000 objects, full rasters, 256 texture chunks),
// made once from the seed island's elements.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "island/island.h"
#include "island/load.h"
#include "largeisland.h"

namespace isdbench {

// The island whose elements are repeated: ISD_SEED_ISLAND from the environment, else the demo.
inline std::string seedIsland() {
  const char* env = std::getenv("ISD_SEED_ISLAND");
  return env && *env ? env : ISD_SEED_ISLAND;
}

struct LargeIsland {
  std::string bytes;
  isd::Island loaded;  // the large island, read once

  LargeIsland() {
    isd::Island seed;
    if (!isd::LoadIsland(seed, seedIsland())) throw std::runtime_error("no seed island");
    load(seed, std::vector<uint8_t>(seed.in.ABuf.begin(), seed.in.ABuf.begin() + seed.in.IISize));
    bytes = isdtool::makeLargeIsland(seed);
    load(loaded, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }

  static void load(isd::Island& isl, std::vector<uint8_t> file) {
    isl.in.assign(std::move(file));
    isl.ClearStringGrids();
    isl.textures.clear();
    isd::ProcessIsland(isl);
  }
};

inline LargeIsland& large() {
  static LargeIsland island;
  return island;
}

}  // namespace isdbench
