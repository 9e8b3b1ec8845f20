#include "island/pointedits.h"

#include <gtest/gtest.h>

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

std::string cell(const Island& isl, int table, int col, int row) {
  return std::string(isl.grids.GetFromGrid(table, col, row));
}

isd::MapPoint pointAt(const Island& isl, int table, int row) {
  const isd::RowPositions p = isd::rowPositions(isl.grids, table, row);
  EXPECT_FALSE(p.empty());
  return isd::readPosition(isl.grids, table, row, p.first()).value_or(isd::MapPoint{-1, -1});
}

// The first row of table n of this kind.
int firstRowOf(const Island& isl, int table, isd::RowKind kind) {
  for (int r = 1; r <= isl.grids.GetNumLinesInGrid(table); ++r)
    if (isd::rowKind(isl.grids, table, r) == kind) return r;
  return 0;
}

// The edited island written and loaded again shows the same tables, and reverting the change
// gives back the original file.
void expectRoundTripAndRevert(Island& isl, const isd::IslandChange& change,
                              const std::string& original) {
  Island again;
  isdtest::loadRepositoryReferenceLists(again);
  isdtest::loadBytes(again, isdtest::Bytes(isdtest::writeIsland(isl)));
  EXPECT_EQ(isdtest::snapshot(again), isdtest::snapshot(isl));
  isd::revertChange(isl, change);
  EXPECT_EQ(isdtest::writeIsland(isl), original);
}

TEST(PointLists, RowsOfOneListAndTheFewestPointsTheyKeep) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  struct Case {
    int table, row, first, last, fewest;
    bool closed;
  };
  const Case cases[] = {
      {isd::BuildBlockGrid, 2, 1, 3, 3, true},  // a polygon's corner
      {isd::BuildBlockGrid, 4, 4, 5, 3, true},  // the first corner of the next one
      {isd::CoastBuildGrid, 3, 1, 3, 2, false},
      {isd::RiverGrid, 1, 1, 2, 2, false},  // a river's course
      {isd::RiverGrid, 4, 3, 4, 3, true},   // its build-blocking polygon
      {isd::RiverGrid, 5, 5, 5, 1, false},  // its path-blocking point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.table) + ":" + std::to_string(c.row));
    const auto list = isd::pointListOf(isl.grids, c.table, c.row);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rows, (isd::RowRange{c.first, c.last}));
    EXPECT_EQ(list->fewest, c.fewest);
    EXPECT_EQ(list->closed, c.closed);
  }
  // Rows that are elements of their own, or no points.
  EXPECT_FALSE(isd::pointListOf(isl.grids, isd::AIPointGrid, 1));
  EXPECT_FALSE(isd::pointListOf(isl.grids, isd::FogGrid, 1));
  EXPECT_FALSE(isd::pointListOf(isl.grids, isd::SimpleGrid, 1));
}

// Removing one point: the rest of the element stays, a first point hands the element's name and
// first-row values to the next, and the island writes and reads back as it stands.
TEST(DeletePoint, RemovesOnePointAndTheNextTakesOverTheElementsFirstRow) {
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "old format" : "standard format");
    Island isl;
    isdtest::loadEverySection(isl, old);
    const std::string original = isdtest::writeIsland(isl);

    // A coast line of 3 points loses its first: the second begins the line, without a
    // direction.
    const isd::MapPoint second = pointAt(isl, isd::CoastBuildGrid, 2);
    isd::IslandChange change = isd::deletePoint(isl, isd::CoastBuildGrid, 1);
    EXPECT_EQ(change.name, "Delete point");
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::CoastBuildGrid), 5);
    EXPECT_EQ(cell(isl, isd::CoastBuildGrid, isd::CoastCol::Number, 1), "1");
    EXPECT_EQ(cell(isl, isd::CoastBuildGrid, isd::CoastCol::Direction, 1), "");
    EXPECT_EQ(pointAt(isl, isd::CoastBuildGrid, 1), second);
    EXPECT_EQ(isd::elementCount(isl.grids, isd::CoastBuildGrid), 3);
    expectRoundTripAndRevert(isl, change, original);

    // A lake of 4 corners loses its first: the name and the water level go to the next.
    change = isd::insertPointHalfway(isl, isd::LakeGrid, 1);
    const std::string fourCorners = isdtest::writeIsland(isl);
    const isd::IslandChange removal = isd::deletePoint(isl, isd::LakeGrid, 1);
    EXPECT_EQ(cell(isl, isd::LakeGrid, isd::LakeCol::Setting, 1), "Lake_fresh");
    EXPECT_EQ(cell(isl, isd::LakeGrid, isd::LakeCol::WaterLevel, 1), "12");
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::LakeGrid), 4);
    expectRoundTripAndRevert(isl, removal, fourCorners);
    isd::revertChange(isl, change);

    // A slot's street point goes alone; a type's only snap position leaves the marker.
    for (auto [table, kind] : {std::pair{int{isd::NativesGrid}, isd::RowKind::StreetPoint},
                               std::pair{int{isd::ConstructGrid}, isd::RowKind::SnapPosition}}) {
      const int row = firstRowOf(isl, table, kind);
      if (row == 0) continue;
      const int rows = isl.grids.GetNumLinesInGrid(table);
      const bool onlyOne = isd::pointListOf(isl.grids, table, row)->rows.count() == 1;
      change = isd::deletePoint(isl, table, row);
      if (onlyOne && table == isd::ConstructGrid) {
        EXPECT_EQ(isl.grids.GetNumLinesInGrid(table), rows);
        EXPECT_EQ(isd::rowKind(isl.grids, table, row), isd::RowKind::SnapMarker);
      } else {
        EXPECT_EQ(isl.grids.GetNumLinesInGrid(table), rows - 1);
      }
      expectRoundTripAndRevert(isl, change, original);
    }
  }
}

TEST(DeletePoint, RefusesBelowTheFewestPointsAndRowsThatAreNoPoints) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  const std::string original = isdtest::writeIsland(isl);
  struct Case {
    int table, row;
    const char* says;
  };
  const Case cases[] = {
      {isd::BuildBlockGrid, 2, "a polygon keeps at least 3 corners"},
      {isd::LakeGrid, 1, "a polygon keeps at least 3 corners"},
      {isd::SurfLinesGrid, 2, "at least 2 points"},
      {isd::RiverGrid, 1, "at least 2 points"},
      {isd::RiverGrid, 5, "at least 1 point;"},
      {isd::AIPointGrid, 1, "no point of a line or polygon"},
      {isd::FogGrid, 2, "no point of a line or polygon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    try {
      isd::deletePoint(isl, c.table, c.row);
      ADD_FAILURE() << "not refused";
    } catch (const isd::EditError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(isdtest::writeIsland(isl), original);
  }
}

// Inserting a point: halfway to the next point of the list, to the previous from the last, a
// tile east of a list's only point.
TEST(InsertPointHalfway, PutsTheNewPointBetweenItsNeighbours) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  const std::string original = isdtest::writeIsland(isl);
  struct Case {
    int table, row;
    isd::MapPoint expected;  // the new row's point (row + 1)
  };
  const int64_t tile = isd::kFileUnitsPerTile;
  const Case cases[] = {
      {isd::BuildBlockGrid, 1, {0, 4096}},                     // (4096,8192)..(-4096,0)
      {isd::BuildBlockGrid, 3, {4096, 2}},                     // the last: toward (-4096,0)
      {isd::CoastBuildGrid, 4, {8192 + tile, 8192}},           // a line of one point
      {isd::RiverGrid, 3, {(-1 + 4096) / 2, (1 + 4096) / 2}},  // the build-blocking polygon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.table) + ":" + std::to_string(c.row));
    const int rows = isl.grids.GetNumLinesInGrid(c.table);
    const isd::IslandChange change = isd::insertPointHalfway(isl, c.table, c.row);
    EXPECT_EQ(change.name, "Insert point");
    EXPECT_EQ(isl.grids.GetNumLinesInGrid(c.table), rows + 1);
    EXPECT_EQ(pointAt(isl, c.table, c.row + 1), c.expected);
    // A further point, not a new element.
    EXPECT_FALSE(isd::startsElement(isd::rowKind(isl.grids, c.table, c.row + 1)));
    expectRoundTripAndRevert(isl, change, original);
  }
  EXPECT_THROW(isd::insertPointHalfway(isl, isd::AIPointGrid, 1), isd::EditError);
}

// A new element beside the current one: the help's defaults, the current element's name, the
// first listed AI type, a new HID and a listed GUID, polygons of 3 corners; never at 0,0.
TEST(InsertElementBeside, GivesTheNewElementSensibleValuesBesideTheCurrentOne) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  const std::string original = isdtest::writeIsland(isl);
  const int64_t tile = isd::kFileUnitsPerTile;

  // An AI point: the help's first listed type (1), 2 tiles east and south of point 1 (12,3).
  isd::IslandChange change = isd::insertElementBeside(isl, isd::AIPointGrid, 1);
  EXPECT_EQ(change.name, "Insert element");
  EXPECT_EQ(cell(isl, isd::AIPointGrid, isd::AIPointCol::ID, 2), "1");
  EXPECT_EQ(pointAt(isl, isd::AIPointGrid, 2), (isd::MapPoint{14 * tile, 1 * tile}));
  expectRoundTripAndRevert(isl, change, original);

  // A polygon: 3 corners after the current polygon, the first beside the current's first.
  change = isd::insertElementBeside(isl, isd::BuildBlockGrid, 2);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::BuildBlockGrid), 8);
  EXPECT_EQ(isd::elementRows(isl.grids, isd::BuildBlockGrid, 2), (isd::RowRange{4, 6}));
  EXPECT_EQ(cell(isl, isd::BuildBlockGrid, isd::ShapeCol::Number, 7), "3");  // renumbered
  EXPECT_EQ(pointAt(isl, isd::BuildBlockGrid, 4),
            (isd::MapPoint{4096 + 2 * tile, 8192 - 2 * tile}));
  expectRoundTripAndRevert(isl, change, original);

  // A lake: the current lake's name, the help's water level.
  change = isd::insertElementBeside(isl, isd::LakeGrid, 4);
  EXPECT_EQ(cell(isl, isd::LakeGrid, isd::LakeCol::Setting, 5), "Lake_pond");
  EXPECT_EQ(isd::elementRows(isl.grids, isd::LakeGrid, 3), (isd::RowRange{5, 7}));
  expectRoundTripAndRevert(isl, change, original);

  // A river: a course of 2 points, a build-blocking polygon of 3 corners and a path blocker.
  change = isd::insertElementBeside(isl, isd::RiverGrid, 8);
  EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::RiverGrid), 8 + 6);
  EXPECT_EQ(cell(isl, isd::RiverGrid, isd::RiverCol::Setting, 9), "River_small");
  expectRoundTripAndRevert(isl, change, original);

  // Objects: the next free HID and the GUID list's first GUID, or the one last used.
  for (int table : {int{isd::SimpleGrid}, int{isd::NatureGrid}}) {
    SCOPED_TRACE(table);
    const int hidCol = table == isd::SimpleGrid ? int{isd::ObjectCol::ID} : int{isd::NatureCol::ID};
    const int guidCol =
        table == isd::SimpleGrid ? int{isd::ObjectCol::GUID} : int{isd::NatureCol::GUID};
    const std::string hid = std::to_string(isd::nextFreeHID(isl));
    change = isd::insertElementBeside(isl, table, 1);
    const int row = isd::elementRows(isl.grids, table, 2).first;  // after object 1
    EXPECT_EQ(cell(isl, table, hidCol, row), hid);
    EXPECT_EQ(cell(isl, table, guidCol, row), std::to_string(*isd::firstListedGUID(isl)));
    EXPECT_NE(pointAt(isl, table, row), (isd::MapPoint{0, 0}));
    expectRoundTripAndRevert(isl, change, original);
    change = isd::insertElementBeside(isl, table, 1, {0, 2000003});
    EXPECT_EQ(cell(isl, table, guidCol, row), "2000003");
    EXPECT_EQ(isd::lastWrittenGUID(change, table), 2000003);
    expectRoundTripAndRevert(isl, change, original);
  }
}

TEST(InsertElementBeside, AnEmptyTableGetsItsElementInTheMiddleOfTheIsland) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  isd::replaceTable(isl, isd::AIPointGrid, {});
  const isd::IslandChange change = isd::insertElementBeside(isl, isd::AIPointGrid, 1);
  const int64_t half = isdtest::EverySection::kSide / 2 * int64_t{isd::kFileUnitsPerTile};
  EXPECT_EQ(pointAt(isl, isd::AIPointGrid, 1), (isd::MapPoint{half, half}));
  EXPECT_EQ(cell(isl, isd::AIPointGrid, isd::AIPointCol::ID, 1), "1");
  // Ctrl+click in the zoom window: the same type at the place clicked.
  isd::revertChange(isl, change);
  isd::addElementAt(isl, isd::AIPointsStructure, {0, 0});
  EXPECT_EQ(cell(isl, isd::AIPointGrid, isd::AIPointCol::ID, 1), "1");
}

TEST(LastWrittenGUID, IsTheGUIDTheLastObjectStepWrote) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  EXPECT_FALSE(isd::lastWrittenGUID(
      isd::setCell(isl, isd::SimpleGrid, 1, isd::ObjectCol::Variation, "3"), isd::SimpleGrid));
  EXPECT_EQ(
      isd::lastWrittenGUID(isd::setCell(isl, isd::SimpleGrid, 1, isd::ObjectCol::GUID, "2000004"),
                           isd::SimpleGrid),
      2000004);
  EXPECT_EQ(isd::firstListedGUID(isl), 1000001);
}

}  // namespace
