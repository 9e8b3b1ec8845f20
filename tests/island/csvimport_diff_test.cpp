// The import against seeded mutations of the demo island's export (row deletions, swaps,
// duplicates, emptied cells, other spellings): every accepted file is held as it stands, apart
// from derived and canonical cells that the import announces, and the written island rewrites
// to itself; every refused file leaves the island as it was. The long run of the same check is
// tests/import_mutations.sh.
#include <gtest/gtest.h>

#include "support/csv_mutations.h"
#include "support/island_sources.h"

namespace {

void loadDemo(isd::Island& isl, const std::string& bytes) {
  isdtest::loadRepositoryReferenceLists(isl);
  isl.setDecimalSeparator('.');
  isdtest::loadBytes(isl, isdtest::Bytes(bytes));
}

TEST(CsvImportMutations, AcceptedImportsHoldTheFileAndRewriteToThemselves) {
  const std::string demo = isdtest::demoIslandBytes();
  int accepted = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    isd::Island isl;
    loadDemo(isl, demo);
    const isdtest::CsvMutation m = isdtest::mutateExport(isl, seed);
    const isdtest::ImportOutcome out = isdtest::checkMutatedImport(
        isl, m, [](isd::Island& again, const std::string& bytes) { loadDemo(again, bytes); });
    EXPECT_EQ(out.fault, "") << "seed " << seed << ", table " << m.table << ":" << m.description;
    accepted += out.accepted;
  }
  // Most of these small mutations are accepted; the check would be empty otherwise.
  EXPECT_GT(accepted, 10);
}

}  // namespace
