// The element layout: the elements it finds are the items the writers write, new elements and
// the removal and moving of elements keep every table as writing and reading gives it back,
// and the derived cells of a loaded island are what the layout computes.
#include "island/elements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "island/columns.h"
#include "island/island.h"
#include "island/sections/sections.h"
#include "island/write.h"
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

// The sources are indexed by number in the tests below; index 1 is the old format, as the comment
// in DerivedCellsComeBackFromTheirSources states.
const std::vector<Source>& sources() {
  return isdtest::islandSources();
}

void load(Island& isl, const Source& source) {
  isdtest::loadSource(isl, source);
}

// Writes the island and loads the result into a fresh island; the tables must be the same.
void expectWrittenAndReadBack(Island& isl, const std::string& what) {
  // Writing and reading back must reproduce every table, so any cell the writer drops or reshapes
  // shows up as a snapshot difference.
  const std::string written = writeIsland(isl);
  Island again;
  isdtest::loadRepositoryReferenceLists(again);
  // The separator is copied before the bytes are loaded, so the second read uses the same
  // separator as the island that wrote them.
  again.setDecimalSeparator(isl.decimalSeparator());
  isdtest::loadBytes(again, Bytes(written));
  EXPECT_EQ(snapshot(again), snapshot(isl)) << what;
}

// The EverySection fixture is read in both formats; BadFormat must match the format, and writing
// must give back exactly the bytes that were loaded.
TEST(EverySection, ReadsAndWritesBackByteForByte) {
  for (bool old : {false, true}) {
    Island isl;
    isdtest::loadRepositoryReferenceLists(isl);
    const Bytes file = isdtest::EverySection(old).file();
    isdtest::loadBytes(isl, file);
    ASSERT_EQ(isl.TheIsland.BadFormat, old);
    EXPECT_EQ(writeIsland(isl), file.str()) << old;
  }
}

// ---- Elements and the writers ----

struct SectionWriter {
  // The table the section is written from, indexed like the grids.
  int table;
  // A plain function pointer; writers that need an extra argument are wrapped in captureless
  // lambdas, which convert to this type.
  void (*write)(Island&);
  const char* opening;  // what the section writes before its items
  const char* item;     // what each item begins with
};

const std::vector<SectionWriter>& sectionWriters() {
  // Each entry pairs a table with its writer and the two markers used to cut out and count its
  // items; TextureGrid and HIDGrid have no entry, so the writer-based tests leave them out.
  static const std::vector<SectionWriter> w = {
      {BuildBlockGrid, WriteBuildBlocker, "<BuildBlockerShapes>", "<i><Polygon>"},
      {DesertGrid, WriteDesertShapes, "<DesertShapes>", "<i><Polygon>"},
      {SurfLinesGrid, WriteSurfLines, "<SurfLines>", "<i><SurfSetting>"},
      {CoastBuildGrid, WriteCoastLines, "<CoastBuildingLines>", "<i><Points>"},
      {LakeGrid, WriteLakes, "<Lakes>", "<i><m_Setting>"},
      {SandGrid, WriteSandbanks, "<Sandbanks>", "<i><Setting>"},
      {FogGrid, WriteFogbanks, "<Fogbanks>", "<i><Setting>"},
      {NativesGrid, WriteNatives, "<NativeSlots>", "<i><ID>"},
      {RiverGrid, WriteRivers, "<Rivers>", "<i><m_Setting>"},
      {AIPointGrid, WriteAIPoints, "<AIPoints>", "<i><m_AIPointID>"},
      {ConstructGrid, WriteConstructionRecords, "<ConstructionRecords>", "<i><Name>"},
      {StreetGrid, WriteStreets, "<Data>", "<i><m_ptPos>"},
      {SimpleGrid, [](Island& i) { WriteSimpleObjects(i, SimpleGrid); },
       "<Objects><Simple><Objects>", "<Object><m_ID>"},
      {HandleGrid, [](Island& i) { WriteSimpleObjects(i, HandleGrid); }, "<Handle><Objects>",
       "<Object><m_ID>"},
      {NatureGrid, [](Island& i) { WriteNatureObjects(i, true); }, "<Nature><Objects>",
       "<Object><m_ID>"},
      {GrassGrid, [](Island& i) { WriteNatureObjects(i, false); }, "<Grass><Objects>",
       "<Object><m_ID>"},
      {TerrainGrid, WriteTerrainSplines, "<TerrainNormalSplines>", "<i><Points>"},
      {SnapGrid, WriteSnapPartner, "<SnapPartner>", "<k>"},
      {NamesGrid, WriteObjectNames, "<ObjectNames>", "<k>"},
      {OGroupGrid, WriteObjectGroups, "<ObjectGroups>", "CDATA["},
  };
  return w;
}

// The output buffer is reset first, so the string holds only this one section and nothing written
// earlier.
std::string writeSection(Island& isl, const SectionWriter& w) {
  isl.out.reset();
  w.write(isl);
  return std::string(isl.out.written());
}

// The section's items without its opening and closing, as the writer writes them.
std::string itemsOf(const std::string& section, const std::string& empty, const char* opening) {
  // The section written from an empty table shows where items start (just after the opening) and
  // how long the closing is; for example, if empty is "<Lakes></Lakes>", then open is 7 and close
  // is 8, and "<Lakes>XY</Lakes>" yields "XY".
  const size_t open = empty.find(opening) + std::string(opening).size();
  const size_t close = empty.size() - open;
  return section.substr(open, section.size() - open - close);
}

// The search resumes one character past each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Each element the layout finds, written alone, is exactly one item of the section, and the
// items of all elements one after the other are the section.
TEST(ElementLayout, EachElementIsOneItemOfTheWrittenSection) {
  // Each source and each section is checked, with the table emptied and refilled inside the loop
  // and restored at the end of each section.
  for (const Source& source : sources()) {
    Island isl;
    load(isl, source);
    for (const SectionWriter& w : sectionWriters()) {
      const std::string what = std::string(source.name) + " table " + std::to_string(w.table);
      // The index is taken before any rows move; its ranges are then used to slice the saved rows
      // after the table has been emptied.
      const ElementIndex index(isl.grids, w.table);
      // No leading rows means the first element starts at row 1, so the rows up to the last
      // element's last row are all the element rows.
      EXPECT_TRUE(index.leadingRows().empty()) << what;
      const std::string section = writeSection(isl, w);
      // With no elements the range is {1, 0}, which selects nothing.
      const std::vector<TableRow> all = elementContent(
          isl.grids, w.table, {1, index.count() == 0 ? 0 : index.rows(index.count()).last});
      removeRows(isl.grids, w.table, {1, static_cast<int>(all.size())});
      // Written with no rows, this gives the opening and closing that itemsOf uses to cut out the
      // items.
      const std::string empty = writeSection(isl, w);
      std::string joined;
      for (int n = 1; n <= index.count(); ++n) {
        const RowRange rows = index.rows(n);
        // Rows are numbered from 1 and the vector from 0, so rows 4 to 5 are entries 3 and 4.
        const std::vector<TableRow> element(all.begin() + rows.first - 1, all.begin() + rows.last);
        // The element is put alone into the empty table, so the section now holds just its items.
        insertRows(isl.grids, w.table, 1, element);
        const std::string items = itemsOf(writeSection(isl, w), empty, w.opening);
        EXPECT_EQ(occurrences(items, w.item), 1u) << what << " element " << n;
        joined += items;
        removeRows(isl.grids, w.table, {1, rows.count()});
      }
      // All rows are put back, so the next section and the next source find the island as it was
      // loaded.
      insertRows(isl.grids, w.table, 1, all);
      EXPECT_EQ(joined, itemsOf(section, empty, w.opening)) << what;
      // The item marker must occur once per element in the full section as well.
      EXPECT_EQ(occurrences(section, w.item), static_cast<size_t>(index.count())) << what;
    }
  }
}

// The fixture's element boundaries are checked table by table, in both formats.
TEST(ElementLayout, TheElementsOfTheFixtureInBothFormats) {
  struct Case {
    int table;
    std::vector<int> starts;
    // Row count of the table; -1 marks HandleGrid, whose count depends on the format.
    int rows;
  };
  // Each element runs from its start to the row before the next start; for BuildBlockGrid {1, 4}
  // with 5 rows, that gives rows 1 to 3 and rows 4 to 5.
  const Case cases[] = {
      {BuildBlockGrid, {1, 4}, 5},  {DesertGrid, {1}, 2},
      {SurfLinesGrid, {1, 3}, 3},   {CoastBuildGrid, {1, 4, 5}, 6},
      {LakeGrid, {1, 4}, 4},        {SandGrid, {1}, 2},
      {FogGrid, {1, 2}, 2},         {NativesGrid, {1, 4}, 4},
      {RiverGrid, {1, 6}, 8},       {AIPointGrid, {1, 2, 3}, 3},
      {ConstructGrid, {1, 7}, 9},   {StreetGrid, {1, 2, 3}, 3},
      {SimpleGrid, {1, 5, 11}, 11}, {HandleGrid, {1}, -1},
      {NatureGrid, {1, 2}, 2},      {GrassGrid, {1}, 1},
      {TerrainGrid, {1, 3}, 3},     {SnapGrid, {1, 2}, 2},
      {NamesGrid, {1, 2}, 2},       {OGroupGrid, {1, 2}, 2},
      {TextureGrid, {1, 2}, 2},     {HIDGrid, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11},
  };
  for (bool old : {false, true}) {
    Island isl;
    isdtest::loadRepositoryReferenceLists(isl);
    isdtest::loadBytes(isl, isdtest::EverySection(old).file());
    for (const Case& c : cases) {
      const ElementIndex index(isl.grids, c.table);
      const int rows = c.rows >= 0 ? c.rows : (old ? 2 : 1);  // two movement entries
      ASSERT_EQ(isl.grids.GetNumLinesInGrid(c.table), rows) << c.table << " " << old;
      ASSERT_EQ(index.count(), static_cast<int>(c.starts.size())) << c.table;
      for (int n = 1; n <= index.count(); ++n) {
        const int first = c.starts[static_cast<size_t>(n - 1)];
        const int last = n < index.count() ? c.starts[static_cast<size_t>(n)] - 1 : rows;
        EXPECT_EQ(index.rows(n), (RowRange{first, last})) << c.table << " " << n;
        for (int row = first; row <= last; ++row) EXPECT_EQ(index.elementOfRow(row), n);
        EXPECT_EQ(index.insertionRow(n), first);
      }
      // Inserting after the last element means appending at row count plus one.
      EXPECT_EQ(index.insertionRow(index.count() + 1), rows + 1);
      // A row past the end belongs to no element, shown as 0.
      EXPECT_EQ(index.elementOfRow(rows + 1), 0);
    }
    // The kinds of the rows of one object, a river and a construction record.
    const RowKind harbourObject[] = {RowKind::Object,          RowKind::Continuation,
                                     RowKind::Blocking,        RowKind::Blocking,
                                     RowKind::RegisteredShips, RowKind::BoidSpawner};
    const RowKind oldHarbourObject[] = {RowKind::Object,       RowKind::Continuation,
                                        RowKind::Continuation, RowKind::Blocking,
                                        RowKind::Blocking,     RowKind::BoidSpawner};
    // SimpleGrid rows 5 to 10 are its second element; in the old format row 7 is a second
    // continuation and no registered-ships row appears.
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(rowKind(isl.grids, SimpleGrid, 5 + k), old ? oldHarbourObject[k] : harbourObject[k])
          << k;
    // Rows 2 and 4 lie inside the first element, which spans rows 1 to 4.
    EXPECT_EQ(rowKind(isl.grids, SimpleGrid, 2), RowKind::PropertyInfluence);
    EXPECT_EQ(rowKind(isl.grids, SimpleGrid, 4), RowKind::Wall);
    const RowKind river[] = {RowKind::River, RowKind::CoursePoint, RowKind::BuildBlock,
                             RowKind::BuildBlock, RowKind::PathBlock};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(rowKind(isl.grids, RiverGrid, 1 + k), river[k]);
    const RowKind record[] = {RowKind::Record,           RowKind::ConstructionType,
                              RowKind::SnapPosition,     RowKind::SnapPosition,
                              RowKind::ConstructionType, RowKind::SnapMarker};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(rowKind(isl.grids, ConstructGrid, 1 + k), record[k]);
    EXPECT_EQ(rowKind(isl.grids, NativesGrid, 2), RowKind::StreetPoint);
    // Row 5 starts the third coast element, yet its kind is FirstPoint rather than an element kind
    // of its own.
    EXPECT_EQ(rowKind(isl.grids, CoastBuildGrid, 5), RowKind::FirstPoint);
    EXPECT_EQ(rowKind(isl.grids, CoastBuildGrid, 6), RowKind::Point);
  }
}

// Rows before the first element belong to no element, and an empty table has none.
TEST(ElementLayout, LeadingRowsAndEmptyTables) {
  // The tables are reset first, so LakeGrid starts empty and gets exactly the four rows added
  // below.
  SectionTables g;
  g.resetTables();
  EXPECT_EQ(ElementIndex(g, LakeGrid).count(), 0);
  EXPECT_TRUE(ElementIndex(g, LakeGrid).leadingRows().empty());
  // Only a row with a non-empty Setting starts a lake, so rows 1 and 2 lead, and the empty row 4
  // joins the lake begun at row 3.
  for (const char* setting : {"", "", "Lake", ""})
    g.AddStringToGrid(LakeGrid, LakeCol::Setting, setting, true);
  const ElementIndex index(g, LakeGrid);
  EXPECT_EQ(index.count(), 1);
  EXPECT_EQ(index.leadingRows(), (RowRange{1, 2}));
  EXPECT_EQ(index.elementOfRow(2), 0);
  EXPECT_EQ(index.rows(1), (RowRange{3, 4}));
  // A new first element goes after the leading rows, not at row 1.
  EXPECT_EQ(index.insertionRow(1), 3);
}

// ---- Derived cells ----

TEST(ElementLayout, RecomputingTheDerivedCellsOfALoadedIslandChangesNothing) {
  // Loaded derived cells must already equal what the layout computes, so recomputing leaves every
  // table as loaded.
  for (const Source& source : sources()) {
    Island isl;
    load(isl, source);
    const Snapshot loaded = snapshot(isl);
    recomputeAllDerived(isl);
    EXPECT_EQ(snapshot(isl), loaded) << source.name;
  }
}

// A derived cell emptied or spoilt comes back from the cells it derives from.
TEST(ElementLayout, DerivedCellsComeBackFromTheirSources) {
  Island isl;
  // The old format is used, so the movement rows and the Y-held ground coordinate are covered too.
  load(isl, sources()[1]);  // the old format: movement rows and the ground coordinate in Y
  const Snapshot loaded = snapshot(isl);
  // Rows are numbered from 1 and columns from 0; setCell takes the column before the row.
  for (int table = 0; table <= kLastGrid; ++table)
    for (int row = 1; row <= isl.grids.GetNumLinesInGrid(table); ++row)
      for (int col = 0; col < isl.grids.table(table).columnCount(); ++col)
        if (derivedCell(isl.grids, table, row, col)) isl.grids.setCell(table, col, row, "spoilt");
  // The texture list is emptied as well, and the snapshot must still match once everything is
  // recomputed.
  isl.textures.clear();
  recomputeAllDerived(isl);
  EXPECT_EQ(snapshot(isl), loaded);
}

// Each case gives the derivation kind and the column the cell derives from, with -1 where no
// single source column applies.
TEST(ElementLayout, WhatEachDerivedCellComesFrom) {
  Island isl;
  load(isl, sources()[0]);
  struct Case {
    int table, row, col;
    bool derived;
    Derivation how;
    int source;
  };
  // Whether a cell is derived can depend on the row; for example, BuildBlockGrid's Number is
  // derived on the element's first row but not on row 2. For underived cases, how and source are
  // never compared.
  const Case cases[] = {
      {BuildBlockGrid, 1, ShapeCol::Number, true, Derivation::ElementNumber, -1},
      {BuildBlockGrid, 2, ShapeCol::Number, false, {}, 0},
      {BuildBlockGrid, 2, ShapeCol::ScaledY, true, Derivation::ScaledCopy, ShapeCol::Y},
      {BuildBlockGrid, 2, ShapeCol::X, false, {}, 0},
      {CoastBuildGrid, 2, CoastCol::Angle, true, Derivation::SegmentAngle, CoastCol::X},
      {CoastBuildGrid, 2, CoastCol::DirectionUnits, true, Derivation::DirectionUnits,
       CoastCol::Direction},
      {CoastBuildGrid, 2, CoastCol::Direction, false, {}, 0},
      {LakeGrid, 1, LakeCol::WaterLevel, false, {}, 0},
      {ConstructGrid, 2, ConstructCol::GUIDName, true, Derivation::GUIDName, ConstructCol::GUID},
      {ConstructGrid, 1, ConstructCol::GUIDName, false, {}, 0},  // a record row
      {StreetGrid, 1, StreetCol::NeighbourCount, true, Derivation::ListCount,
       StreetCol::Neighbours},
      {StreetGrid, 3, StreetCol::Number, true, Derivation::ElementNumber, -1},
      {SimpleGrid, 1, ObjectCol::GroundHeight, true, Derivation::GroundHeight, ObjectCol::X},
      {SimpleGrid, 1, ObjectCol::GUIDName, true, Derivation::GUIDName, ObjectCol::GUID},
      {SimpleGrid, 7, HarbourCol::ScaledX, true, Derivation::ScaledCopy, HarbourCol::X},
      {SimpleGrid, 6, MeshCol::FirstFloat, false, {}, 0},  // the second mesh row
      {NatureGrid, 1, NatureCol::ScaledZ, true, Derivation::ScaledCopy, NatureCol::Z},
      {OGroupGrid, 1, GroupCol::Count, true, Derivation::ListCount, GroupCol::HIDs},
      {TextureGrid, 1, TextureCol::Textures, true, Derivation::TextureView, -1},
      {TextureGrid, 1, TextureCol::VertexResolution, false, {}, 0},
      {HIDGrid, 3, HIDCol::GUIDName, true, Derivation::HIDList, -1},
      {RiverGrid, 1, RiverCol::X, false, {}, 0},
  };
  for (const Case& c : cases) {
    auto d = derivedCell(isl.grids, c.table, c.row, c.col);
    ASSERT_EQ(d.has_value(), c.derived) << c.table << " " << c.row << " " << c.col;
    if (!d) continue;
    EXPECT_EQ(d->how, c.how) << c.table << " " << c.col;
    EXPECT_EQ(d->source, c.source) << c.table << " " << c.col;
  }
}

// ---- Inserting, removing and moving elements ----

// After an edit: the derived cells, the numbers, the HID list.
void recompute(Island& isl) {
  recomputeAllDerived(isl);
}

// For each section, a fresh island gets one new element at the front and one at the end, and must
// survive writing and reading back.
TEST(ElementLayout, NewElementsWriteAndReadBackAsTheyStand) {
  for (int s : {0, 1, 2}) {
    const Source& source = sources()[static_cast<size_t>(s)];
    for (const SectionWriter& w : sectionWriters()) {
      Island isl;
      load(isl, source);
      // The default rows depend on the format and the decimal separator, so both are taken from
      // the loaded island.
      const std::vector<TableRow> rows =
          newElementRows(w.table, isl.TheIsland.BadFormat, isl.decimalSeparator());
      ASSERT_FALSE(rows.empty()) << w.table;
      const int before = elementCount(isl.grids, w.table);
      insertRows(isl.grids, w.table, ElementIndex(isl.grids, w.table).insertionRow(1), rows);
      // After the first insert there are before+1 elements, so element before+2 is one past the
      // last and the rows are appended at the end.
      insertRows(isl.grids, w.table, ElementIndex(isl.grids, w.table).insertionRow(before + 2),
                 rows);
      recompute(isl);
      EXPECT_EQ(elementCount(isl.grids, w.table), before + 2) << w.table;
      // Element 1 is the one inserted at the front, so it has exactly the new rows.
      EXPECT_EQ(elementRows(isl.grids, w.table, 1).count(), static_cast<int>(rows.size()));
      expectWrittenAndReadBack(
          isl, std::string(source.name) + " new element in table " + std::to_string(w.table));
    }
  }
}

// The k-th list entry fills the leading cells of the k-th new row; an empty entry keeps that row's
// defaults.
TEST(ElementLayout, GivenCellsReplaceTheDefaults) {
  const auto rows =
      newElementRows(RiverGrid, false, '.', {{"Delta", "1.5"}, {}, {"PathBlock", "7"}});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][RiverCol::Setting], "Delta");
  EXPECT_EQ(rows[0][RiverCol::X], "1.5");
  EXPECT_EQ(rows[0][RiverCol::Y], ".0000000000000000");
  // The second row was given no cells, so its default Setting stays.
  EXPECT_EQ(rows[1][RiverCol::Setting], "BuildBlock");
  EXPECT_EQ(rows[2][RiverCol::X], "7");
  // The movement count defaults to "0" in the old format and stays empty in the new one.
  EXPECT_EQ(newElementRows(SimpleGrid, true, '.')[0][MovementCol::Count], "0");
  EXPECT_EQ(newElementRows(SimpleGrid, false, '.')[0][MovementCol::Count], "");
  // HIDGrid gets no new-element rows.
  EXPECT_TRUE(newElementRows(HIDGrid, false, '.').empty());
}

// Each element is removed from a freshly loaded island, so removals never build on one another.
TEST(ElementLayout, RemovingAnyElementKeepsTheRestWhole) {
  for (int s : {0, 1}) {
    const Source& source = sources()[static_cast<size_t>(s)];
    for (const SectionWriter& w : sectionWriters()) {
      // The probe island only supplies the element count for the loop.
      Island probe;
      load(probe, source);
      const int count = elementCount(probe.grids, w.table);
      for (int n = 1; n <= count; ++n) {
        Island isl;
        load(isl, source);
        const RowRange rows = elementRows(isl.grids, w.table, n);
        const std::vector<TableRow> removed = elementContent(isl.grids, w.table, rows);
        removeRows(isl.grids, w.table, rows);
        recompute(isl);
        EXPECT_EQ(elementCount(isl.grids, w.table), count - 1);
        expectWrittenAndReadBack(isl, std::string(source.name) + " without element " +
                                          std::to_string(n) + " of table " +
                                          std::to_string(w.table));
        // Putting the element back gives the loaded island again.
        insertRows(isl.grids, w.table, rows.first, removed);
        recompute(isl);
        Island loaded;
        load(loaded, source);
        EXPECT_EQ(snapshot(isl), snapshot(loaded)) << w.table << " " << n;
      }
    }
  }
}

// Every position of every element in tables 0 to OGroupGrid is shifted by the same offset and read
// back.
TEST(ElementLayout, MovingEveryElementMovesEachOfItsPositions) {
  constexpr int64_t dx = 4096, dy = -8192;  // whole tiles, so that tile tables move exactly
  for (int s : {0, 1, 3}) {
    const Source& source = sources()[static_cast<size_t>(s)];
    Island isl;
    load(isl, source);
    Island loaded;
    load(loaded, source);
    int moved = 0;
    for (int table = 0; table <= OGroupGrid; ++table) {
      const ElementIndex index(isl.grids, table);
      for (int n = 1; n <= index.count(); ++n) {
        for (const ElementPosition& p : elementPositions(isl.grids, table, index.rows(n))) {
          auto before = readPosition(isl.grids, table, p.row, p.cells);
          // Positions that cannot be read are skipped; movePosition must succeed for every one
          // that can.
          if (!before) continue;
          ASSERT_TRUE(movePosition(isl.grids, table, p.row, p.cells, dx, dy));
          const MapPoint after = *readPosition(isl.grids, table, p.row, p.cells);
          // For fraction-of-tile positions only x is checked, within 2 units; other units must
          // move exactly in both axes.
          if (p.cells.unit == PositionUnit::FractionTiles) {
            EXPECT_NEAR(static_cast<double>(after.x - before->x), dx, 2) << table;
          } else {
            EXPECT_EQ(after, (MapPoint{before->x + dx, before->y + dy})) << table;
          }
          ++moved;
        }
      }
    }
    // More than 40 moved positions per source makes sure the loop did not silently skip most
    // tables.
    EXPECT_GT(moved, 40) << source.name;
    recompute(isl);
    expectWrittenAndReadBack(isl, std::string(source.name) + " moved");
    // What is not a position or derived from one stays.
    EXPECT_EQ(isl.grids.GetFromGrid(SimpleGrid, ObjectCol::Z, 1),
              loaded.grids.GetFromGrid(SimpleGrid, ObjectCol::Z, 1));
    EXPECT_EQ(isl.grids.GetFromGrid(NativesGrid, NativeCol::GateZ, 1),
              loaded.grids.GetFromGrid(NativesGrid, NativeCol::GateZ, 1));
  }
}

}  // namespace
}  // namespace isd
