// Writes the fuzzer's seed islands: header-only files of both formats built byte by byte, and
// each given island rewritten in both format variants.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "island/island.h"
#include "island/load.h"
#include "island/write.h"
#include "support/island_bytes.h"

namespace fs = std::filesystem;

namespace {

void save(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cout << path.string() << " " << bytes.size() << "\n";
}

// The old format keeps movement entries where the standard format keeps the property mesh: the
// mesh cells of standard-format objects are dropped and each object gets no movement entries.
void dropStandardStructures(isd::Island& isl) {
  for (int grid : {isd::SimpleGrid, isd::HandleGrid}) {
    isd::StringTable& t = isl.grids.table(grid);
    for (int r = 1; r < t.rowCount(); ++r) {
      if (!t.cell(0, r).empty() || t.cell(1, r).empty()) continue;
      for (int c = 14; c <= 34; ++c) t.setCell(c, r, "");
      t.setCell(35, r, "0");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_seeds OUTDIR [ISLAND...]\n";
    return 2;
  }
  fs::path out(argv[1]);
  fs::create_directories(out);
  save(out / "header-standard.isd", isdtest::standardHeader().str());
  save(out / "header-old.isd", isdtest::oldHeader().str());
  for (int k = 2; k < argc; ++k) {
    isd::Island isl;
    if (!isd::LoadIsland(isl, argv[k])) return 1;
    isdtest::loadBytes(isl, isdtest::Bytes(std::string(isl.in.view())));
    const std::string stem = fs::path(argv[k]).stem().string();
    for (bool old : {false, true}) {
      if (old) dropStandardStructures(isl);
      isl.TheIsland.BadFormat = old;
      isl.TheIsland.IM_ZSize = old ? 0 : -1;
      isd::InitNewIsland(isl);
      save(out / (stem + (old ? "-old.isd" : "-standard.isd")), isl.out.written());
    }
  }
  return 0;
}
