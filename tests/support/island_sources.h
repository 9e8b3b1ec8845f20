// The islands the property tests run over: the byte-built island with every section in both
// formats (once with "," as the decimal separator) and the demo island.
#pragma once

#include <functional>
#include <vector>

#include "island/island.h"
#include "support/every_section.h"
#include "support/island_bytes.h"

namespace isdtest {

struct IslandSource {
  const char* name;
  std::function<Bytes()> bytes;
  char separator;
  bool fixture;  // the byte-built island with every section (not the demo island)
};

inline const std::vector<IslandSource>& islandSources() {
  static const std::vector<IslandSource> s = {
      {"standard", [] { return EverySection(false).file(); }, '.', true},
      {"old", [] { return EverySection(true).file(); }, '.', true},
      {"standard with comma", [] { return EverySection(false).file(); }, ',', true},
      {"demo", [] { return Bytes(demoIslandBytes()); }, '.', false},
  };
  return s;
}

// Loads the source as the editor does, with the repository's support lists.
inline void loadSource(isd::Island& isl, const IslandSource& source) {
  loadRepositoryReferenceLists(isl);
  isl.setDecimalSeparator(source.separator);
  loadBytes(isl, source.bytes());
}

}  // namespace isdtest
