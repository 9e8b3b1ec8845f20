// The import against many seeded mutations of the demo island's export (the check of
// support/csv_mutations.h). Not part of the test suite: run by tests/import_mutations.sh.
//   import_mutations FIRST_SEED COUNT
// prints each fault and, at the end, the counts: accepted, refused, faults.
#include <cstdlib>
#include <iostream>
#include <map>

#include "support/csv_mutations.h"

namespace {

void loadDemo(isd::Island& isl, const std::string& bytes) {
  isdtest::loadRepositoryReferenceLists(isl);
  isl.setDecimalSeparator('.');
  isdtest::loadBytes(isl, isdtest::Bytes(bytes));
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t first = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const uint64_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2000;
  const std::string demo = isdtest::demoIslandBytes();
  int accepted = 0, refused = 0, faults = 0;
  std::map<int, int> acceptedByTable;
  for (uint64_t seed = first; seed < first + count; ++seed) {
    isd::Island isl;
    loadDemo(isl, demo);
    const isdtest::CsvMutation m = isdtest::mutateExport(isl, seed);
    isdtest::ImportOutcome out;
    try {
      out = isdtest::checkMutatedImport(
          isl, m, [](isd::Island& again, const std::string& bytes) { loadDemo(again, bytes); });
    } catch (const std::exception& e) {
      out.fault = std::string("unexpected exception: ") + e.what();
    }
    (out.accepted ? accepted : refused)++;
    if (out.accepted) acceptedByTable[m.table]++;
    if (!out.fault.empty()) {
      ++faults;
      std::cout << "seed " << seed << ", table " << m.table << ":" << m.description << " "
                << out.fault << "\n";
    }
  }
  std::cout << "tables with accepted imports:";
  for (const auto& [table, n] : acceptedByTable) std::cout << " " << table << ":" << n;
  std::cout << "\n"
            << count << " mutations: " << accepted << " accepted, " << refused << " refused, "
            << faults << " faults\n";
  return faults == 0 ? 0 : 1;
}
