#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "island/columns.h"
#include "island/edits.h"
#include "island/hidlist.h"
#include "island/island.h"
#include "island/positions.h"
#include "island/structures.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"

namespace {

using isd::Island;

// Every position of rows first..last of table n.
std::vector<isd::MapPoint> positionsOf(const Island& isl, int table, int first, int last) {
  std::vector<isd::MapPoint> out;
  for (int row = first; row <= last; ++row) {
    const isd::RowPositions p = isd::rowPositions(isl.grids, table, row);
    for (int k = 0; k < p.count; ++k)
      if (auto q = isd::readPosition(isl.grids, table, row, p.cells[static_cast<size_t>(k)]))
        out.push_back(*q);
  }
  return out;
}

// Adding an element at a place: at the end of the structure's table, every position at the
// place, the editor help's defaults in its parameters, an object with a new HID; reverting it
// gives back the bytes, and the island written and loaded again shows the same tables.
TEST(AddElementAt, AddsTheStructuresNewElementAtThePlace) {
  const isd::MapPoint at{isd::fileUnitsFromTiles(5), isd::fileUnitsFromTiles(9)};
  for (int k : {int{isd::NatureObjectsStructure}, int{isd::SimpleObjectsStructure},
                int{isd::LakesStructure}, int{isd::RiversStructure}, int{isd::FogbanksStructure}}) {
    SCOPED_TRACE(k);
    Island isl;
    isdtest::loadEverySection(isl, false);
    const std::string original = isdtest::writeIsland(isl);
    const int table = isd::structureInfo(k).table;
    const int row = isl.grids.GetNumLinesInGrid(table) + 1;
    const int64_t hid = isd::nextFreeHID(isl);
    const isd::IslandChange change = isd::addElementAt(isl, k, at);
    EXPECT_EQ(change.name, "Add element");
    const int last = isl.grids.GetNumLinesInGrid(table);
    ASSERT_GE(last, row);
    const std::vector<isd::MapPoint> placed = positionsOf(isl, table, row, last);
    ASSERT_FALSE(placed.empty());
    for (const isd::MapPoint& p : placed) EXPECT_EQ(p, at);
    if (k == isd::NatureObjectsStructure) {
      EXPECT_EQ(isl.grids.GetFromGrid(table, isd::NatureCol::ID, row), std::to_string(hid));
      // The help's "<defaults>" give the scale 1.
      EXPECT_EQ(std::stod(std::string(isl.grids.GetFromGrid(table, isd::NatureCol::Scale, row))),
                1.0);
    }
    if (k == isd::SimpleObjectsStructure) {
      EXPECT_EQ(isl.grids.GetFromGrid(table, isd::ObjectCol::ID, row), std::to_string(hid));
    }

    const std::string edited = isdtest::writeIsland(isl);
    Island again;
    isdtest::loadRepositoryReferenceLists(again);
    isdtest::loadBytes(again, isdtest::Bytes(edited));
    EXPECT_EQ(isdtest::snapshot(again), isdtest::snapshot(isl));
    isd::revertChange(isl, change);
    EXPECT_EQ(isdtest::writeIsland(isl), original);
  }
}

TEST(AddElementAt, RefusesWhatHasNoElementsAndAnObjectWithoutAFreeHID) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  EXPECT_THROW(isd::addElementAt(isl, isd::HeightMapStructure, {0, 0}), isd::EditError);
  EXPECT_THROW(isd::addElementAt(isl, isd::NoStructure, {0, 0}), isd::EditError);
  isd::setCell(isl, isd::GrassGrid, 1, isd::NatureCol::ID,
               std::to_string(std::numeric_limits<int64_t>::max()));
  const std::string before = isdtest::writeIsland(isl);
  EXPECT_THROW(isd::addElementAt(isl, isd::GrassObjectsStructure, {0, 0}), isd::EditError);
  EXPECT_EQ(isdtest::writeIsland(isl), before);
}

}  // namespace
