// The edit operations: every accepted edit leaves tables that write and read back as they
// stand, reverting restores the exact tables and bytes, applying again gives the edited tables,
// refused edits change nothing and say where, and edited texts are stored as the file gives them
// back.
#include "island/edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "island/columns.h"
#include "island/island.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"
#include "support/island_sources.h"

namespace isd {
namespace {

using isdtest::Bytes;
using isdtest::Snapshot;
using isdtest::snapshot;
using isdtest::writeIsland;

using Source = isdtest::IslandSource;

// Every island source the edit tests run on. Each source has a name, its bytes and a flag that
// marks the fixture.
const std::vector<Source>& sources() {
  return isdtest::islandSources();
}

void load(Island& isl, const Source& source) {
  isdtest::loadSource(isl, source);
}

// The header values an edit may change, next to the tables.
std::vector<int32_t> headerValues(const Island& isl) {
  const IslandDataRec& d = isl.TheIsland;
  return {d.IClime, d.IDifficulty, d.MinHeight, d.MaxHeight};
}

// The written island loaded into a fresh island.
void loadWritten(Island& again, const Island& isl, const std::string& written) {
  // The reference lists and the decimal separator are set before the bytes load, so that fractions
  // written with the island's separator read back the same.
  isdtest::loadRepositoryReferenceLists(again);
  again.setDecimalSeparator(isl.decimalSeparator());
  isdtest::loadBytes(again, Bytes(written));
}

int rows(const Island& isl, int table) {
  return isl.grids.GetNumLinesInGrid(table);
}

// Builds a fraction with the island's own separator: ("2", "75") gives "2,75" when the separator
// is ','.
std::string fraction(const Island& isl, const char* whole, const char* part) {
  return std::string(whole) + isl.decimalSeparator() + part;
}

struct Edit {
  const char* name;
  // Returns the change that revertChange and applyChange take later.
  std::function<IslandChange(Island&)> apply;
};

// Edits of every kind; rows are those of the fixture (the demo island takes those it has).
const std::vector<Edit>& edits() {
  // Built once. Each lambda makes one edit on the island it is given and returns the recorded
  // change.
  static const std::vector<Edit> e = {
      {"shape point x",
       [](Island& i) { return setCell(i, BuildBlockGrid, 2, ShapeCol::X, "007"); }},
      {"surf point x as a fraction",
       [](Island& i) { return setCell(i, SurfLinesGrid, 1, SurfCol::X, fraction(i, "2", "75")); }},
      {"surf line name",
       [](Island& i) { return setCell(i, SurfLinesGrid, 1, SurfCol::Setting, "Reef"); }},
      {"coast point (angles follow)",
       [](Island& i) { return setCell(i, CoastBuildGrid, 2, CoastCol::Y, "-20480"); }},
      {"coast direction",
       [](Island& i) { return setCell(i, CoastBuildGrid, 2, CoastCol::Direction, "737280"); }},
      {"lake water level",
       [](Island& i) { return setCell(i, LakeGrid, 1, LakeCol::WaterLevel, "0013"); }},
      {"fog bank corner", [](Island& i) { return setCell(i, FogGrid, 1, FogCol::Right, "99"); }},
      {"native gate",
       [](Island& i) { return setCell(i, NativesGrid, 1, NativeCol::GateX, "-4096"); }},
      {"AI point id", [](Island& i) { return setCell(i, AIPointGrid, 1, AIPointCol::ID, "3"); }},
      {"construction type GUID (name follows)",
       [](Island& i) { return setCell(i, ConstructGrid, 2, ConstructCol::GUID, "1000001"); }},
      {"street neighbours (count follows)",
       [](Island& i) { return setCell(i, StreetGrid, 1, StreetCol::Neighbours, "2,01,1"); }},
      {"object HID (HID list follows)",
       [](Island& i) { return setCell(i, SimpleGrid, 1, ObjectCol::ID, "424242"); }},
      {"object GUID (name, HID list follow)",
       [](Island& i) { return setCell(i, SimpleGrid, 1, ObjectCol::GUID, "1000002"); }},
      {"object position (ground height follows)",
       [](Island& i) {
         // Both cells go into one change.
         return setCells(i, SimpleGrid, 1, {{ObjectCol::X, "8192"}, {ObjectCol::Y, "4096"}});
       }},
      {"nature HID equal to another",
       [](Island& i) {
         // Copies row 2's HID into row 1 to create a duplicate; when that cell is empty, "5" is
         // used instead.
         const std::string other(i.grids.GetFromGrid(NatureGrid, NatureCol::ID, 2));
         return setCell(i, NatureGrid, 1, NatureCol::ID, other.empty() ? "5" : other);
       }},
      {"object name", [](Island& i) { return setCell(i, NamesGrid, 1, NameCol::Name, "Tower"); }},
      {"snap partner HID", [](Island& i) { return setCell(i, SnapGrid, 1, SnapCol::HID, "205"); }},
      {"object group",
       [](Island& i) { return setCell(i, OGroupGrid, 1, GroupCol::HIDs, "100,101"); }},
      {"texture vertex resolution",
       [](Island& i) { return setCell(i, TextureGrid, 1, TextureCol::VertexResolution, "9"); }},
      {"spline point",
       [](Island& i) { return setCell(i, TerrainGrid, 2, SplineCol::Z, fraction(i, "-2", "25")); }},
      {"river course point", [](Island& i) { return setCell(i, RiverGrid, 1, RiverCol::Y, "3"); }},
      {"move an object", [](Island& i) { return moveElement(i, SimpleGrid, 1, 4096, -2048); }},
      {"move a river", [](Island& i) { return moveElement(i, RiverGrid, 1, 4096, 4096); }},
      {"move a native slot", [](Island& i) { return moveElement(i, NativesGrid, 1, -8192, 1); }},
      {"move a construction record",
       [](Island& i) { return moveElement(i, ConstructGrid, 1, 100, 200); }},
      {"move a coast line", [](Island& i) { return moveElement(i, CoastBuildGrid, 1, 4096, 0); }},
      {"move a fog bank", [](Island& i) { return moveElement(i, FogGrid, 1, 4096, 4096); }},
      {"move a shape point", [](Island& i) { return movePoint(i, BuildBlockGrid, 2, 4096, 4096); }},
      {"move a gate only", [](Island& i) { return movePoint(i, NativesGrid, 1, 4096, 0, 1); }},
      {"insert a lake point",
       [](Island& i) {
         return insertPoint(i, LakeGrid, 1, {4096, 8192});
       }},
      {"insert a coast point",
       [](Island& i) {
         return insertPoint(i, CoastBuildGrid, 1, {4096, 8192});
       }},
      {"insert a slot street point",
       [](Island& i) {
         return insertPoint(i, NativesGrid, 1, {8192, 0});
       }},
      {"delete the first object", [](Island& i) { return deleteElement(i, SimpleGrid, 1); }},
      {"delete a river", [](Island& i) { return deleteElement(i, RiverGrid, 1); }},
      {"delete a street point (numbers follow)",
       [](Island& i) { return deleteElement(i, StreetGrid, 1); }},
      {"delete a coast line", [](Island& i) { return deleteElement(i, CoastBuildGrid, 1); }},
      {"delete a nature object", [](Island& i) { return deleteElement(i, NatureGrid, 1); }},
      {"delete an object name", [](Island& i) { return deleteElement(i, NamesGrid, 1); }},
      {"duplicate an object (new HID)",
       [](Island& i) { return duplicateElement(i, SimpleGrid, 1); }},
      {"duplicate a nature object", [](Island& i) { return duplicateElement(i, NatureGrid, 1); }},
      {"duplicate a construction record",
       [](Island& i) { return duplicateElement(i, ConstructGrid, 1); }},
      {"insert an object first", [](Island& i) { return insertElement(i, SimpleGrid, 1); }},
      {"insert a river last",
       [](Island& i) { return insertElement(i, RiverGrid, rows(i, RiverGrid) + 1); }},
      {"insert a shape first (numbers follow)",
       [](Island& i) { return insertElement(i, BuildBlockGrid, 1); }},
      {"insert a named grass object",
       [](Island& i) {
         return insertElement(i, GrassGrid, 1, {{"77", "1000003"}});
       }},
      {"replace the AI points reversed",
       [](Island& i) {
         // Rows 1 to the last are read, reversed, and then written back as the whole table.
         std::vector<TableRow> r = elementContent(i.grids, AIPointGrid, {1, rows(i, AIPointGrid)});
         std::reverse(r.begin(), r.end());
         return replaceTable(i, AIPointGrid, r);
       }},
      {"paint heights",
       [](Island& i) {
         // The rectangle is {x, y, width, height}, so 3 × 2 needs six values; 32767 is the largest
         // value in the set.
         return changeRaster(i, RasterLayer::Heights, {0, 0, 3, 2}, {-5, 0, 5, 700, -700, 32767});
       }},
      {"paint path blocker B",
       [](Island& i) {
         // A 2 × 2 block at (2, 3) with the values 0 to 3; a value of 4 is refused (see
         // RefusedRasterAndHeaderEdits).
         return changeRaster(i, RasterLayer::PathBlockerB, {2, 3, 2, 2}, {0, 1, 2, 3});
       }},
      {"climate",
       [](Island& i) { return setHeaderValue(i, HeaderValue::Climate, 1 - i.TheIsland.IClime); }},
      {"difficulty", [](Island& i) { return setHeaderValue(i, HeaderValue::Difficulty, 3); }},
  };
  return e;
}

TEST(Edits, AnIslandWithoutEditsWritesAsBefore) {
  for (const Source& source : sources()) {
    Island isl;
    load(isl, source);
    // The baseline: the bytes of an unedited island are identical to its source.
    EXPECT_EQ(writeIsland(isl), source.bytes().str()) << source.name;
  }
}

// Each edit on each island: written and loaded the result gives back the tables shown;
// reverting gives back the tables and the bytes; applying again gives the edited tables.
TEST(Edits, AcceptedEditsReadBackRevertAndApplyAgain) {
  for (const Source& source : sources()) {
    for (const Edit& edit : edits()) {
      const std::string what = std::string(source.name) + ": " + edit.name;
      Island isl;
      load(isl, source);
      const Snapshot original = snapshot(isl);
      const std::vector<int32_t> originalHeader = headerValues(isl);
      const std::string originalBytes = writeIsland(isl);
      IslandChange change;
      try {
        change = edit.apply(isl);
      } catch (const EditError& e) {
        // The demo island lacks some of the fixture's rows; there the edit may be refused.
        EXPECT_FALSE(source.fixture) << what << ": " << e.what();
        // A refused edit must leave the tables as they were.
        EXPECT_EQ(snapshot(isl), original) << what;
        continue;
      }
      EXPECT_FALSE(change.empty()) << what;
      const Snapshot edited = snapshot(isl);
      const std::vector<int32_t> editedHeader = headerValues(isl);
      // The edit must change the tables or the header values. Only an edit that touches the
      // PathBlockerB raster may show neither of these changes.
      EXPECT_NE(edited == original && editedHeader == originalHeader &&
                    !change.touchesRaster(RasterLayer::PathBlockerB),
                true)
          << what << ": nothing changed";

      const std::string written = writeIsland(isl);
      Island again;
      loadWritten(again, isl, written);
      EXPECT_EQ(snapshot(again), edited) << what << ": written and loaded";
      EXPECT_EQ(headerValues(again), editedHeader) << what;
      // Writing the reloaded island must give the same bytes again.
      EXPECT_EQ(writeIsland(again), written) << what << ": rewritten";

      revertChange(isl, change);
      EXPECT_EQ(snapshot(isl), original) << what << ": reverted";
      EXPECT_EQ(headerValues(isl), originalHeader) << what;
      // Reverting must restore the exact bytes, not only equal tables.
      EXPECT_EQ(writeIsland(isl), originalBytes) << what << ": reverted bytes";

      // The same change object is applied again after its revert.
      applyChange(isl, change);
      EXPECT_EQ(snapshot(isl), edited) << what << ": applied again";
      EXPECT_EQ(writeIsland(isl), written) << what << ": applied again, bytes";
    }
  }
}

// Row edits as the import makes them (replaceRows), on every table of every island: a row
// deleted, a row moved below the next, a cell emptied, at the first row, a middle row and the
// last row. Each is refused and changes nothing, or gives tables that write and load as they
// stand, and a written island that rewrites to the same bytes.
TEST(Edits, RowDeletionsMovesAndEmptiesKeepTheIslandStable) {
  using RowEdit = std::function<IslandChange(Island&, int table, int row)>;
  const std::vector<std::pair<const char*, RowEdit>> rowEdits = {
      {"delete",
       [](Island& i, int t, int r) {
         // An empty replacement for rows r to r deletes row r.
         return replaceRows(i, t, {r, r}, {});
       }},
      {"move below the next",
       [](Island& i, int t, int r) {
         // Rows r and r + 1 swap places, which moves row r below the next one.
         std::vector<TableRow> two = elementContent(i.grids, t, {r, r + 1});
         std::swap(two[0], two[1]);
         return replaceRows(i, t, {r, r + 1}, two);
       }},
      {"empty a cell",
       [](Island& i, int t, int r) {
         std::vector<TableRow> one = elementContent(i.grids, t, {r, r});
         // Clears the first non-empty cell that is not computed from another cell, so that the
         // cell edit can be accepted at all.
         for (size_t c = 0; c < one[0].size(); ++c)
           if (!one[0][c].empty() && !derivedCell(i.grids, t, r, static_cast<int>(c))) {
             one[0][c].clear();
             break;
           }
         return replaceRows(i, t, {r, r}, one);
       }},
  };
  for (const Source& source : sources()) {
    Island fresh;
    load(fresh, source);
    // Runs through every table from BuildBlockGrid to OGroupGrid in enum order.
    for (int table = BuildBlockGrid; table <= OGroupGrid; ++table) {
      const int N = rows(fresh, table);
      for (const auto& [name, edit] : rowEdits)
        for (int row : {1, (N + 1) / 2, N - 1, N}) {
          // A move needs a next row, so it is skipped at the last row.
          if (row < 1 || (row >= N && std::string(name) == "move below the next")) continue;
          const std::string what = std::string(source.name) + ", table " + std::to_string(table) +
                                   ", row " + std::to_string(row) + ": " + name;
          Island isl;
          // A freshly loaded island per case keeps edits from piling up; `fresh` only supplies N.
          load(isl, source);
          const Snapshot original = snapshot(isl);
          const std::string originalBytes = writeIsland(isl);
          try {
            edit(isl, table, row);
          } catch (const EditError&) {
            EXPECT_EQ(snapshot(isl), original) << what << ": refused";
            EXPECT_EQ(writeIsland(isl), originalBytes) << what << ": refused";
            continue;
          }
          const Snapshot edited = snapshot(isl);
          const std::string written = writeIsland(isl);
          Island again;
          loadWritten(again, isl, written);
          EXPECT_EQ(snapshot(again), edited) << what << ": written and loaded";
          EXPECT_EQ(writeIsland(again), written) << what << ": rewritten";
        }
    }
  }
}

// Checks what a listener hears against the tables as they stand when it hears it, as a Qt
// model's begin/end calls must match its rows.
struct CheckingListener : ChangeListener {
  explicit CheckingListener(const Island& isl) : isl(isl) {}
  const Island& isl;
  std::string what;
  // pendingTable is -1 while no begin call is open. expectedRows is the row count the table must
  // reach when the matching end call comes.
  int pendingTable = -1, pendingRows = 0, expectedRows = 0;
  int calls = 0;

  int rows(int table) const { return isl.grids.GetNumLinesInGrid(table); }
  void begin(int table, int expected) {
    EXPECT_EQ(pendingTable, -1) << what << ": begin inside begin";
    pendingTable = table;
    expectedRows = expected;
    ++calls;
  }
  void end(int table) {
    EXPECT_EQ(pendingTable, table) << what;
    EXPECT_EQ(rows(table), expectedRows) << what << ": table " << table;
    pendingTable = -1;
  }
  void rowsAboutToBeRemoved(int table, int first, int count) override {
    // The removed range must lie within the current rows. For example, removing 2 rows from row 4
    // of 5 passes, since 4 + 2 - 1 = 5, and leaves 3 rows expected.
    EXPECT_TRUE(first >= 1 && count >= 1 && first + count - 1 <= rows(table)) << what;
    begin(table, rows(table) - count);
  }
  void rowsRemoved(int table, int, int) override { end(table); }
  void rowsAboutToBeInserted(int table, int first, int count) override {
    // Rows may be inserted at any position up to rows + 1, which appends them.
    EXPECT_TRUE(first >= 1 && count >= 1 && first <= rows(table) + 1) << what;
    begin(table, rows(table) + count);
  }
  void rowsInserted(int table, int, int) override { end(table); }
  void cellsChanged(int table, int first, int last) override {
    // Cell notices may not come between a begin call and its end, and they must name existing
    // rows.
    EXPECT_EQ(pendingTable, -1) << what;
    EXPECT_TRUE(first >= 1 && first <= last && last <= rows(table))
        << what << ": table " << table << " rows " << first << " to " << last;
    ++calls;
  }
};

TEST(Edits, ListenersHearEveryStepInOrder) {
  for (const Source& source : sources()) {
    // Only the fixture takes every edit, since apply here is not guarded against EditError.
    if (!source.fixture) continue;
    for (const Edit& edit : edits()) {
      Island isl;
      load(isl, source);
      const auto original = snapshot(isl);
      const IslandChange change = edit.apply(isl);
      const auto edited = snapshot(isl);
      CheckingListener listener(isl);
      listener.what = std::string(source.name) + ": " + edit.name;
      revertChange(isl, change, &listener);
      EXPECT_EQ(snapshot(isl), original) << listener.what;
      applyChange(isl, change, &listener);
      EXPECT_EQ(snapshot(isl), edited) << listener.what;
      const bool tableEdit = !change.tables().empty();
      // Listeners hear something exactly when the change holds tables; changes to the header or
      // raster alone notify nothing.
      EXPECT_EQ(listener.calls > 0, tableEdit) << listener.what;
    }
  }
}

// One change made of a whole sequence of edits, reverted at once and step by step.
TEST(Edits, ASequenceRevertsToTheOriginalBytes) {
  for (const Source& source : sources()) {
    Island isl;
    load(isl, source);
    const Snapshot original = snapshot(isl);
    const std::string originalBytes = writeIsland(isl);
    std::vector<IslandChange> changes;
    IslandChange batch;
    for (const Edit& edit : edits()) {
      try {
        IslandChange c = edit.apply(isl);
        // A copy is kept for the step-by-step revert before the change moves into the batch.
        changes.push_back(c);
        batch.append(std::move(c));
      } catch (const EditError&) {
        // Later edits may find rows an earlier one removed; a refusal changes nothing.
      }
    }
    // Fewer accepted edits than this would make the sequence too thin to test.
    ASSERT_GT(changes.size(), edits().size() / 2) << source.name;
    const Snapshot edited = snapshot(isl);
    const std::string written = writeIsland(isl);
    Island again;
    loadWritten(again, isl, written);
    EXPECT_EQ(snapshot(again), edited) << source.name;

    // The whole batch is reverted in one call.
    revertChange(isl, batch);
    EXPECT_EQ(snapshot(isl), original) << source.name;
    EXPECT_EQ(writeIsland(isl), originalBytes) << source.name;
    applyChange(isl, batch);
    EXPECT_EQ(snapshot(isl), edited) << source.name;
    // Single changes are reverted in the reverse order in which they were made.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) revertChange(isl, *it);
    EXPECT_EQ(snapshot(isl), original) << source.name;
    EXPECT_EQ(writeIsland(isl), originalBytes) << source.name;
  }
}

TEST(Edits, TextsAreStoredAsTheFileGivesThemBack) {
  struct Case {
    int table, row, col;
    const char* typed;
    const char* stored;  // with "." for the island's decimal separator
  };
  // Whole numbers lose their leading zeros and "-0" becomes "0", while a 64-bit minimum with a
  // leading zero is kept in full. Surf fractions are padded to sixteen digits. Names and HIDs are
  // kept exactly as typed.
  const Case cases[] = {
      {BuildBlockGrid, 2, ShapeCol::X, "007", "7"},
      {BuildBlockGrid, 2, ShapeCol::X, "-0", "0"},
      {BuildBlockGrid, 2, ShapeCol::X, "-09223372036854775808", "-9223372036854775808"},
      {SurfLinesGrid, 1, SurfCol::X, "1.5", "1.5000000000000000"},
      {SurfLinesGrid, 1, SurfCol::X, "-.25", "-.2500000000000000"},
      {AIPointGrid, 1, AIPointCol::X, "0012", "12"},
      {StreetGrid, 1, StreetCol::Neighbours, "02,1", "2,1"},
      {StreetGrid, 1, StreetCol::Neighbours, "", ""},
      {NamesGrid, 1, NameCol::Name, " spaced  name ", " spaced  name "},
      {NamesGrid, 1, NameCol::HID, "0100", "0100"},  // HIDs stay as written
  };
  for (char sep : {'.', ','}) {
    Island isl;
    isdtest::loadRepositoryReferenceLists(isl);
    isl.setDecimalSeparator(sep);
    isdtest::loadBytes(isl, isdtest::EverySection(false).file());
    for (const Case& c : cases) {
      std::string typed = c.typed, stored = c.stored;
      // Only the surf line cells hold fractions here, so only they swap '.' for the island's
      // separator.
      if (c.table == SurfLinesGrid) {
        std::replace(typed.begin(), typed.end(), '.', sep);
        std::replace(stored.begin(), stored.end(), '.', sep);
      }
      setCell(isl, c.table, c.row, c.col, typed);
      EXPECT_EQ(isl.grids.GetFromGrid(c.table, c.col, c.row), stored) << typed << " " << sep;
    }
  }
}

TEST(Edits, DerivedCellsFollowTheirSources) {
  Island isl;
  isdtest::loadRepositoryReferenceLists(isl);
  isdtest::loadBytes(isl, isdtest::EverySection(false).file());
  setCell(isl, BuildBlockGrid, 1, ShapeCol::X, "6144");
  // ScaledX follows X: 6144 / 4096 gives 1.5, written with sixteen decimals.
  EXPECT_EQ(isl.grids.GetFromGrid(BuildBlockGrid, ShapeCol::ScaledX, 1), "1.5000000000000000");
  setCell(isl, StreetGrid, 2, StreetCol::Neighbours, "0,2,2");
  // The neighbour count follows the list "0,2,2", which has three entries.
  EXPECT_EQ(isl.grids.GetFromGrid(StreetGrid, StreetCol::NeighbourCount, 2), "3");
  deleteElement(isl, StreetGrid, 1);
  // Deleting the first street renumbers the rows that remain, starting from 0.
  EXPECT_EQ(isl.grids.GetFromGrid(StreetGrid, StreetCol::Number, 1), "0");
  insertElement(isl, BuildBlockGrid, 1);
  // Inserting a shape renumbers the shapes that follow it.
  EXPECT_EQ(isl.grids.GetFromGrid(BuildBlockGrid, ShapeCol::Number, 1), "1");
  EXPECT_EQ(isl.grids.GetFromGrid(BuildBlockGrid, ShapeCol::Number, 2), "2");
  const IslandChange c = setCell(isl, NamesGrid, 1, NameCol::HID, "999999");
  const int hids = isl.grids.GetNumLinesInGrid(HIDGrid);
  // A new HID in the name table is added as the last row of the HID table.
  EXPECT_EQ(isl.grids.GetFromGrid(HIDGrid, HIDCol::HID, hids), "999999");
  EXPECT_LE(c.memoryUse(), 4096u);  // a few rows, not the whole list
}

TEST(Edits, RefusedEditsChangeNothingAndSayWhere) {
  struct Case {
    const char* name;
    std::function<IslandChange(Island&)> edit;
    int table, row, col;
    const char* says;  // part of the message
  };
  // Each case names the table, row and column its error must carry, and a part of its message; -2
  // means that field is not checked.
  const Case cases[] = {
      {"fraction in a whole-number cell",
       [](Island& i) { return setCell(i, AIPointGrid, 2, AIPointCol::X, "1.5"); }, AIPointGrid, 2,
       AIPointCol::X, "\"1.5\" is not a whole number"},
      {"beyond 32 bits",
       [](Island& i) { return setCell(i, FogGrid, 1, FogCol::Top, "2147483648"); }, FogGrid, 1,
       FogCol::Top, "2147483648"},
      {"beyond 16 bits",
       [](Island& i) { return setCell(i, SimpleGrid, 1, MeshCol::Short, "40000"); }, SimpleGrid, 1,
       MeshCol::Short, "is too large: the largest whole number here is 32767"},
      {"not a number", [](Island& i) { return setCell(i, BuildBlockGrid, 1, ShapeCol::Y, "x1"); },
       BuildBlockGrid, 1, ShapeCol::Y, "not a whole number"},
      {"wrong decimal separator",
       [](Island& i) { return setCell(i, SurfLinesGrid, 1, SurfCol::Z, "1,5"); }, SurfLinesGrid, 1,
       SurfCol::Z, "decimal separator"},
      {"name of 41 characters",
       [](Island& i) { return setCell(i, LakeGrid, 1, LakeCol::Setting, std::string(41, 'a')); },
       LakeGrid, 1, LakeCol::Setting, "longer than 40"},
      {"empty name", [](Island& i) { return setCell(i, FogGrid, 1, FogCol::Setting, ""); }, FogGrid,
       1, FogCol::Setting, "needs a name"},
      {"a tag in a name", [](Island& i) { return setCell(i, NamesGrid, 1, NameCol::Name, "a<b"); },
       NamesGrid, 1, NameCol::Name, "\"<\""},
      {"bad comma list",
       [](Island& i) { return setCell(i, OGroupGrid, 1, GroupCol::HIDs, "1,,2"); }, OGroupGrid, 1,
       GroupCol::HIDs, "list of whole numbers"},
      {"derived scaled copy",
       [](Island& i) { return setCell(i, BuildBlockGrid, 1, ShapeCol::ScaledX, "1"); },
       BuildBlockGrid, 1, ShapeCol::ScaledX,
       "is computed from table 0 (BuildBlockGrid), row 1, column 1"},
      {"derived GUID name",
       [](Island& i) { return setCell(i, SimpleGrid, 1, ObjectCol::GUIDName, "x"); }, SimpleGrid, 1,
       ObjectCol::GUIDName, "edit that cell instead"},
      {"a row's kind", [](Island& i) { return setCell(i, SimpleGrid, 1, ObjectCol::Kind, "W"); },
       SimpleGrid, 1, ObjectCol::Kind, "what kind of row"},
      {"negative AI point ID",
       [](Island& i) { return setCell(i, AIPointGrid, 1, AIPointCol::ID, "-1"); }, AIPointGrid, 1,
       AIPointCol::ID, "below 0"},
      {"a cell its row does not hold",
       [](Island& i) { return setCell(i, LakeGrid, 2, LakeCol::WaterLevel, "5"); }, LakeGrid, 2,
       LakeCol::WaterLevel, "holds no value"},
      {"no such row", [](Island& i) { return setCell(i, FogGrid, 99, FogCol::Top, "1"); }, FogGrid,
       99, FogCol::Top, "no such row"},
      {"move beyond 64 bits",
       [](Island& i) { return moveElement(i, BuildBlockGrid, 1, INT64_MAX, 0); }, BuildBlockGrid, 1,
       ShapeCol::X, "64-bit"},
      {"blocking point beyond 32 bits",
       [](Island& i) { return moveElement(i, RiverGrid, 1, 4294967296LL, 0); }, RiverGrid, -2, -2,
       "whole number"},
      {"one bad cell of several",
       [](Island& i) {
         return setCells(i, SimpleGrid, 1, {{ObjectCol::X, "1"}, {ObjectCol::Y, "y"}});
       },
       SimpleGrid, 1, ObjectCol::Y, "\"y\""},
  };
  // Runs the cases against both variants of the test island (EverySection(false) and
  // EverySection(true)).
  for (bool old : {false, true}) {
    Island isl;
    isdtest::loadRepositoryReferenceLists(isl);
    isdtest::loadBytes(isl, isdtest::EverySection(old).file());
    const Snapshot original = snapshot(isl);
    const std::string bytes = writeIsland(isl);
    for (const Case& c : cases) {
      if (old && c.table == SimpleGrid && c.col == MeshCol::Short) continue;  // movement rows
      try {
        c.edit(isl);
        ADD_FAILURE() << c.name << ": accepted";
      } catch (const EditError& e) {
        const std::string message = e.what();
        EXPECT_EQ(e.table, c.table) << c.name;
        if (c.row != -2) {
          EXPECT_EQ(e.row, c.row) << c.name;
        }
        if (c.col != -2) {
          EXPECT_EQ(e.column, c.col) << c.name;
        }
        EXPECT_NE(message.find("table " + std::to_string(c.table)), std::string::npos) << message;
        // Row and column numbers are expected in the message only for a positive row and a column
        // of 0 or more.
        if (c.row > 0 && c.col >= 0) {
          EXPECT_NE(message.find("row " + std::to_string(c.row)), std::string::npos) << message;
          EXPECT_NE(message.find("column " + std::to_string(c.col)), std::string::npos) << message;
        }
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
      }
      // Every refused edit must leave the tables unchanged, so the next case starts from the
      // original island.
      EXPECT_EQ(snapshot(isl), original) << c.name;
    }
    EXPECT_EQ(writeIsland(isl), bytes) << old;
  }
}

TEST(Edits, RefusedRasterAndHeaderEdits) {
  Island isl;
  isdtest::loadRepositoryReferenceLists(isl);
  isdtest::loadBytes(isl, isdtest::EverySection(false).file());
  const std::string bytes = writeIsland(isl);
  const int side = isdtest::EverySection::kSide;
  // The first case runs past the raster's side; the second gives one value for a 2 × 1 rectangle.
  EXPECT_THROW(changeRaster(isl, RasterLayer::Heights, {side - 1, 0, 2, 1}, {1, 2}), EditError);
  EXPECT_THROW(changeRaster(isl, RasterLayer::Heights, {0, 0, 2, 1}, {1}), EditError);
  // For path blocker A, a value of 4 and a negative y are both refused.
  EXPECT_THROW(changeRaster(isl, RasterLayer::PathBlockerA, {0, 0, 1, 1}, {4}), EditError);
  EXPECT_THROW(changeRaster(isl, RasterLayer::PathBlockerA, {0, -1, 1, 1}, {1}), EditError);
  EXPECT_THROW(setHeaderValue(isl, HeaderValue::MaxHeight, 5), EditError);
  // None of the refused edits may change the written bytes.
  EXPECT_EQ(writeIsland(isl), bytes);
}

}  // namespace
}  // namespace isd
