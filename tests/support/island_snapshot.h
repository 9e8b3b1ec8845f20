// Every cell of an island's tables as text, for comparing an island before and after edits,
// writes and loads.
#pragma once

#include <string>
#include <vector>

#include "island/elements.h"
#include "island/island.h"
#include "island/write.h"

namespace isdtest {

// Every cell of every table, the hidden columns and the header rows included, and the texture
// panels.
using Snapshot = std::vector<std::vector<isd::TableRow>>;

inline Snapshot snapshot(const isd::Island& isl) {
  Snapshot s;
  for (int table = 0; table <= isd::kLastGrid; ++table) {
    const isd::StringTable& t = isl.grids.table(table);
    s.push_back(isd::elementContent(isl.grids, table, {0, t.rowCount() - 1}));
  }
  s.push_back({isd::TableRow(isl.textures.panels.begin(), isl.textures.panels.end()),
               isd::TableRow(isl.textures.header.begin(), isl.textures.header.end())});
  return s;
}

// The whole file as the writer writes the island now.
inline std::string writeIsland(isd::Island& isl) {
  isd::InitNewIsland(isl);
  return std::string(isl.out.written());
}

}  // namespace isdtest
