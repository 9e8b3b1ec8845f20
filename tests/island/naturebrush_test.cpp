#include "island/naturebrush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "island/columns.h"
#include "island/editerror.h"
#include "island/elements.h"
#include "island/hidlist.h"
#include "island/island.h"
#include "island/numbers.h"
#include "support/forest_island.h"
#include "support/island_bytes.h"
#include "support/island_snapshot.h"

namespace {

using isd::BrushDab;
using isd::Island;
using isd::NatureArea;
using isd::NatureBrushSettings;
using isd::NatureStroke;
using isdtest::ForestIsland;
using isdtest::loadForestIsland;
using isdtest::writeIsland;

constexpr int32_t kOak = 2000001, kBeech = 2000002, kPalm = 2000003;

// One row of table 14 or 15 as numbers.
struct Planted {
  int row = 0;
  int64_t hid = 0;
  int32_t guid = 0;
  std::string guidName;
  int32_t variation = 0;
  int64_t x = 0, y = 0, z = 0;  // file units
  double scale = 0;
  double rotation[4] = {};  // w, x, y, z
  double tx() const { return isd::tilesFromFileUnits(x); }
  double ty() const { return isd::tilesFromFileUnits(y); }
};

std::vector<Planted> objectsOf(const Island& isl, int table) {
  const isd::SectionTables& g = isl.grids;
  // The standard format's rotation cells are fractions of the island's separator, the old
  // format's the file's texts.
  const char sep = isl.TheIsland.BadFormat ? '.' : isl.decimalSeparator();
  std::vector<Planted> objects;
  for (int r = 1; r <= g.GetNumLinesInGrid(table); ++r) {
    auto cell = [&](int col) { return g.GetFromGrid(table, col, r); };
    Planted p;
    p.row = r;
    p.hid = isd::parseInt64(cell(isd::NatureCol::ID)).value_or(-1);
    p.guid = isd::parseInt32(cell(isd::NatureCol::GUID)).value_or(-1);
    p.guidName = std::string(cell(isd::NatureCol::GUIDName));
    p.variation = isd::parseInt32(cell(isd::NatureCol::Variation)).value_or(-1);
    p.x = isd::parseInt64(cell(isd::NatureCol::X)).value_or(-1);
    p.y = isd::parseInt64(cell(isd::NatureCol::Y)).value_or(-1);
    p.z = isd::parseInt64(cell(isd::NatureCol::Z)).value_or(-1);
    p.scale = isd::parseFraction(cell(isd::NatureCol::Scale), '.').value_or(-1);
    for (int k = 0; k < 4; ++k)
      p.rotation[k] = isd::parseFraction(cell(isd::NatureCol::RotationW + k), sep).value_or(NAN);
    objects.push_back(p);
  }
  return objects;
}

// The objects of a table that a stroke added: those whose HID the island did not have.
std::vector<Planted> newObjects(const Island& isl, int table) {
  std::vector<Planted> all = objectsOf(isl, table), added;
  for (const Planted& p : all)
    if (p.hid > ForestIsland::kLargestHID) added.push_back(p);
  return added;
}

NatureBrushSettings oaksAndPalms(int table, double density) {
  NatureBrushSettings s;
  s.table = table;
  s.guids = {{kOak, 3}, {kPalm, 1}};
  s.density = density;
  s.variationMin = 1;
  s.variationMax = 4;
  s.scaleMin = 0.8;
  s.scaleMax = 1.3;
  return s;
}

bool inBlocker(double x, double y) {
  return x >= ForestIsland::kBlockerWest && x <= ForestIsland::kBlockerEast &&
         y >= ForestIsland::kBlockerSouth && y <= ForestIsland::kBlockerNorth;
}

// The HID list as the readers would build it from the tables now.
std::vector<isd::TableRow> rebuiltHIDList(const Island& isl) {
  Island copy;
  copy.grids = isl.grids;
  isd::rebuildHIDList(copy);
  return isd::elementContent(copy.grids, isd::HIDGrid,
                             {1, copy.grids.GetNumLinesInGrid(isd::HIDGrid)});
}

std::vector<isd::TableRow> hidList(const Island& isl) {
  return isd::elementContent(isl.grids, isd::HIDGrid,
                             {1, isl.grids.GetNumLinesInGrid(isd::HIDGrid)});
}

struct FormatCase {
  const char* what;
  bool old;
  int table;
};
const FormatCase kFormats[] = {{"nature, standard", false, isd::NatureGrid},
                               {"nature, old", true, isd::NatureGrid},
                               {"grass, standard", false, isd::GrassGrid},
                               {"grass, old", true, isd::GrassGrid}};

// A dab on open land: the density's number of objects in the circle, counting those already
// there, each a complete object of the chosen kinds standing on the ground.
TEST(NatureDab, PlantsTheDensityInTheCircleWithCompleteObjects) {
  for (const FormatCase& c : kFormats) {
    Island isl;
    loadForestIsland(isl, c.old);
    const std::vector<Planted> before = objectsOf(isl, c.table);
    NatureStroke stroke(isl, oaksAndPalms(c.table, 40), 7);
    const BrushDab dab{14, 14, 10};  // radius 5: tiles 9..19, all land
    const isd::NatureDabResult r = stroke.paint(isl, dab);

    const std::vector<Planted> added = newObjects(isl, c.table);
    ASSERT_EQ(static_cast<int>(added.size()), r.added) << c.what;
    int there = 0;
    for (const Planted& p : before)
      if (std::hypot(p.tx() - 14, p.ty() - 14) <= 5) ++there;
    const double expected = 0.40 * M_PI * 25;  // 31.4
    EXPECT_NEAR(there + r.added, expected, 1.5) << c.what;
    EXPECT_EQ(r.touched, (isd::RasterRect{9, 9, 10, 10})) << c.what;

    std::set<int64_t> hids;
    for (const Planted& p : added) {
      EXPECT_LE(std::hypot(p.tx() - 14, p.ty() - 14), 5.0) << c.what;
      EXPECT_TRUE(hids.insert(p.hid).second) << c.what << " HID " << p.hid << " twice";
      EXPECT_TRUE(p.guid == kOak || p.guid == kPalm) << c.what << " " << p.guid;
      EXPECT_EQ(p.guidName, isl.GetGUIDString(p.guid, true)) << c.what;
      EXPECT_GE(p.variation, 1) << c.what;
      EXPECT_LE(p.variation, 4) << c.what;
      EXPECT_GE(p.scale, 0.8) << c.what;
      EXPECT_LE(p.scale, 1.3) << c.what;
      EXPECT_EQ(p.z, *isd::groundHeight(isl.TheTiles, p.x, p.y)) << c.what;
      // A unit quaternion about the vertical axis: z in the standard format, y in the old.
      const double w = p.rotation[0], vx = p.rotation[1], vy = p.rotation[2], vz = p.rotation[3];
      EXPECT_NEAR(w * w + vx * vx + vy * vy + vz * vz, 1.0, 1e-6) << c.what;
      EXPECT_EQ(vx, 0.0) << c.what;
      EXPECT_EQ(c.old ? vz : vy, 0.0) << c.what;
    }
    // The next free HIDs, one after the other above the largest of the island.
    EXPECT_EQ(*hids.begin(), ForestIsland::kLargestHID + 1) << c.what;
    EXPECT_EQ(*hids.rbegin(), ForestIsland::kLargestHID + r.added) << c.what;
    EXPECT_EQ(hidList(isl), rebuiltHIDList(isl)) << c.what;
    // The turns differ from object to object, and both kinds were drawn.
    EXPECT_GT(
        std::count_if(added.begin(), added.end(),
                      [&](const Planted& p) { return p.rotation[0] != added.front().rotation[0]; }),
        0)
        << c.what;
    EXPECT_TRUE(std::any_of(added.begin(), added.end(), [](auto& p) { return p.guid == kPalm; }))
        << c.what;
  }
}

// Where objects may not go: off the island, into the sea, into a build blocker, nearer than
// the spacing; and where the switches are off, they do go there.
TEST(NatureDab, KeepsOffTheSeaTheBlockersAndTheEdgeAndKeepsTheSpacing) {
  for (bool old : {false, true}) {
    for (bool avoid : {true, false}) {
      Island isl;
      loadForestIsland(isl, old);
      NatureBrushSettings s = oaksAndPalms(isd::NatureGrid, 200);
      s.avoidWater = s.avoidBlockers = avoid;
      NatureStroke stroke(isl, s, 11);
      // Across the shore and the blocker, and over the island's north-east corner.
      stroke.paint(isl, BrushDab{10, 22, 14});
      stroke.paint(isl, BrushDab{30, 30, 10});
      const std::vector<Planted> added = newObjects(isl, isd::NatureGrid);
      ASSERT_GT(added.size(), 50u);
      int wet = 0, blocked = 0;
      for (const Planted& p : added) {
        EXPECT_GE(p.tx(), 0);
        EXPECT_GE(p.ty(), 0);
        EXPECT_LT(p.tx(), ForestIsland::kSide);
        EXPECT_LT(p.ty(), ForestIsland::kSide);
        const int16_t ground = *isd::groundHeight(isl.TheTiles, p.x, p.y);
        EXPECT_EQ(p.z, ground);
        wet += ground < isd::kWaterLevel;
        blocked += inBlocker(p.tx(), p.ty());
      }
      if (avoid) {
        EXPECT_EQ(wet, 0) << old;
        EXPECT_EQ(blocked, 0) << old;
      } else {
        EXPECT_GT(wet, 5) << old;
        EXPECT_GT(blocked, 5) << old;
      }
    }
  }
  // The spacing holds between the new objects and toward those already there, and leaves
  // fewer objects than the density asks for.
  Island isl;
  loadForestIsland(isl, false);
  NatureBrushSettings s = oaksAndPalms(isd::NatureGrid, 200);
  s.spacing = 2;
  NatureStroke stroke(isl, s, 3);
  const isd::NatureDabResult r = stroke.paint(isl, BrushDab{14, 14, 12});
  EXPECT_GT(r.added, 10);
  EXPECT_LT(r.added, 200.0 / 100 * M_PI * 36 / 2);
  const std::vector<Planted> all = objectsOf(isl, isd::NatureGrid);
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = a + 1; b < all.size(); ++b)
      if (all[a].hid > ForestIsland::kLargestHID || all[b].hid > ForestIsland::kLargestHID) {
        EXPECT_GE(std::hypot(all[a].tx() - all[b].tx(), all[a].ty() - all[b].ty()), 2.0)
            << all[a].hid << " " << all[b].hid;
      }
}

// A dab where the density is already reached plants nothing more; the objects of the other
// table do not count.
TEST(NatureDab, CountsTheObjectsAlreadyThere) {
  Island isl;
  loadForestIsland(isl, false);
  NatureStroke stroke(isl, oaksAndPalms(isd::NatureGrid, 30), 5);
  const int first = stroke.paint(isl, BrushDab{20, 14, 8}).added;
  EXPECT_GT(first, 10);
  EXPECT_LE(stroke.paint(isl, BrushDab{20, 14, 8}).added, 1);
  NatureStroke grass(isl, oaksAndPalms(isd::GrassGrid, 30), 5);
  EXPECT_NEAR(grass.paint(isl, BrushDab{20, 14, 8}).added, 0.3 * M_PI * 16, 1.5);
}

// Erasing takes exactly the objects inside the circle (of the chosen GUIDs), with their HID
// list entries; the other rows stay as they were.
TEST(NatureDab, EraseRemovesExactlyTheObjectsInside) {
  for (bool old : {false, true}) {
    for (bool onlyOaks : {false, true}) {
      Island isl;
      loadForestIsland(isl, old);
      NatureStroke painter(isl, oaksAndPalms(isd::NatureGrid, 60), 21);
      painter.paint(isl, NatureArea::rectangle(8, 30, 30, 2));
      const std::vector<Planted> before = objectsOf(isl, isd::NatureGrid);
      ASSERT_GT(before.size(), 200u);

      NatureBrushSettings s;
      s.table = isd::NatureGrid;
      if (onlyOaks) s.guids = {{kOak, 1}};
      NatureStroke eraser(isl, s, 0, "Erase nature");
      const BrushDab dab{15, 15, 9};
      auto goes = [&](const Planted& p) {
        return std::hypot(p.tx() - 15, p.ty() - 15) <= 4.5 && (!onlyOaks || p.guid == kOak);
      };
      const isd::NatureDabResult r = eraser.erase(isl, dab);
      std::vector<Planted> expected;
      for (const Planted& p : before)
        if (!goes(p)) expected.push_back(p);
      EXPECT_EQ(r.removed, static_cast<int>(before.size() - expected.size()));
      EXPECT_GT(r.removed, 5);
      const std::vector<Planted> after = objectsOf(isl, isd::NatureGrid);
      ASSERT_EQ(after.size(), expected.size());
      for (size_t k = 0; k < after.size(); ++k) EXPECT_EQ(after[k].hid, expected[k].hid);
      EXPECT_EQ(hidList(isl), rebuiltHIDList(isl));
      // A second dab at the same place finds nothing more; the grass stays.
      EXPECT_EQ(eraser.erase(isl, dab).removed, 0);
      EXPECT_EQ(isl.grids.GetNumLinesInGrid(isd::GrassGrid), 1);
    }
  }
}

// Dabs of painting and erasing over many rows: the stroke's index follows the rows that its
// own removals move, and an erase of many scattered rows takes the one-edit path.
TEST(NatureStroke, FollowsItsOwnRemovalsAndRemovesManyScatteredRows) {
  Island isl;
  loadForestIsland(isl, true);
  const std::string original = writeIsland(isl);
  NatureBrushSettings s = oaksAndPalms(isd::NatureGrid, 300);
  NatureStroke stroke(isl, s, 99);
  const int added =
      stroke.paint(isl, NatureArea::rectangle(0, 32, 32, 0)).added;  // several edits of at most 128
  EXPECT_GT(added, 2500);
  s.guids = {{kPalm, 1}};
  stroke.setSettings(s);
  // Many palms, scattered among oaks: more runs than are removed one by one.
  const isd::NatureDabResult many = stroke.erase(isl, NatureArea::rectangle(8, 32, 32, 0));
  EXPECT_GT(many.removed, 200);
  for (int k = 0; k < 12; ++k) {
    const BrushDab dab{9.0 + k * 1.7, 5.0 + k * 1.9, 6};
    stroke.setSettings(k % 2 ? oaksAndPalms(isd::NatureGrid, 300) : s);
    if (k % 2)
      stroke.paint(isl, dab);
    else
      stroke.erase(isl, dab);
  }
  // After all that, the index names exactly the rows whose objects lie in an area (a view draws
  // them), and an erase of everything in a circle takes exactly the rows inside.
  for (const NatureArea& area :
       {NatureArea::rectangle(14, 20, 26, 6), NatureArea::circle(BrushDab{12, 9, 9})}) {
    std::vector<int> rows = stroke.rowsIn(area), scanned;
    std::sort(rows.begin(), rows.end());
    for (const Planted& p : objectsOf(isl, isd::NatureGrid))
      if (area.contains(p.tx(), p.ty())) scanned.push_back(p.row);
    EXPECT_FALSE(scanned.empty());
    EXPECT_EQ(rows, scanned);
  }
  s.guids.clear();
  stroke.setSettings(s);
  std::vector<int64_t> outside;
  for (const Planted& p : objectsOf(isl, isd::NatureGrid))
    if (std::hypot(p.tx() - 20, p.ty() - 12) > 6) outside.push_back(p.hid);
  const isdtest::Snapshot beforeLastDab = isdtest::snapshot(isl);
  const isd::NatureDabResult last = stroke.erase(isl, BrushDab{20, 12, 12});
  // The dab's own steps revert it alone.
  isd::IslandChange dabSteps;
  dabSteps.steps.assign(stroke.change().steps.begin() + static_cast<long>(last.firstStep),
                        stroke.change().steps.end());
  ASSERT_FALSE(dabSteps.empty());
  const isdtest::Snapshot afterLastDab = isdtest::snapshot(isl);
  isd::revertChange(isl, dabSteps);
  EXPECT_EQ(isdtest::snapshot(isl), beforeLastDab);
  isd::applyChange(isl, dabSteps);
  EXPECT_EQ(isdtest::snapshot(isl), afterLastDab);
  std::vector<int64_t> left;
  for (const Planted& p : objectsOf(isl, isd::NatureGrid)) left.push_back(p.hid);
  EXPECT_EQ(left, outside);
  EXPECT_EQ(hidList(isl), rebuiltHIDList(isl));
  const isd::IslandChange change = stroke.take();
  const std::string edited = writeIsland(isl);
  isd::revertChange(isl, change);
  EXPECT_EQ(writeIsland(isl), original);
  isd::applyChange(isl, change);
  EXPECT_EQ(writeIsland(isl), edited);
}

// A stroke is one change: reverting it gives the island's bytes back, applying it again the
// painted ones, and the painted island written and loaded has the same tables.
TEST(NatureStroke, IsOneChangeThatRevertsAndReadsBackAsItStands) {
  for (const FormatCase& c : kFormats) {
    Island isl;
    loadForestIsland(isl, c.old);
    const std::string original = writeIsland(isl);
    NatureBrushSettings s = oaksAndPalms(c.table, 50);
    s.avoidWater = true;
    s.spacing = 0.5;
    NatureStroke stroke(isl, s, 2024);
    for (int k = 0; k <= 20; ++k) stroke.paint(isl, BrushDab{2 + k * 1.4, 4.0 + k, 5});
    stroke.erase(isl, BrushDab{14, 14, 4});
    // The tiles touched hold every new object and lie on the island.
    const isd::RasterRect t = stroke.touched();
    EXPECT_GE(t.x, 0) << c.what;
    EXPECT_GE(t.y, 0) << c.what;
    EXPECT_LE(t.x + t.width, ForestIsland::kSide) << c.what;
    EXPECT_LE(t.y + t.height, ForestIsland::kSide) << c.what;
    for (const Planted& p : newObjects(isl, c.table)) {
      EXPECT_TRUE(p.tx() >= t.x && p.tx() <= t.x + t.width) << c.what;
      EXPECT_TRUE(p.ty() >= t.y && p.ty() <= t.y + t.height) << c.what;
    }
    const isd::IslandChange change = stroke.take();
    ASSERT_FALSE(change.empty()) << c.what;
    EXPECT_TRUE(stroke.empty());
    EXPECT_EQ(change.name, "Paint nature");

    const std::string edited = writeIsland(isl);
    Island again;
    isdtest::loadRepositoryReferenceLists(again);
    isdtest::loadBytes(again, isdtest::Bytes(edited));
    EXPECT_EQ(isdtest::snapshot(again), isdtest::snapshot(isl)) << c.what;

    isd::revertChange(isl, change);
    EXPECT_EQ(writeIsland(isl), original) << c.what;
    isd::applyChange(isl, change);
    EXPECT_EQ(writeIsland(isl), edited) << c.what;
  }
}

// The same seed gives the same objects, another seed others; a stroke holds its number of
// dabs, so the dabs of one stroke differ from each other.
TEST(NatureStroke, IsReproducibleFromItsSeed) {
  auto paint = [](uint64_t seed) {
    Island isl;
    loadForestIsland(isl, false);
    NatureStroke stroke(isl, oaksAndPalms(isd::NatureGrid, 40), seed);
    stroke.paint(isl, BrushDab{14, 14, 8});
    stroke.paint(isl, BrushDab{22, 14, 8});
    return isdtest::snapshot(isl);
  };
  EXPECT_EQ(paint(1), paint(1));
  EXPECT_NE(paint(1), paint(2));
}

TEST(NatureStroke, RefusesSettingsThatCannotPaintAndChangesNothing) {
  struct Case {
    const char* what;
    void (*change)(NatureBrushSettings&);
    bool erasable;
  };
  const Case cases[] = {
      {"another table", [](NatureBrushSettings& s) { s.table = isd::SimpleGrid; }, false},
      {"no GUID", [](NatureBrushSettings& s) { s.guids.clear(); }, true},
      {"negative weight", [](NatureBrushSettings& s) { s.guids[0].weight = -1; }, false},
      {"weights all 0",
       [](NatureBrushSettings& s) {
         s.guids = {{kOak, 0}, {kBeech, 0}};
       },
       true},
      {"negative density", [](NatureBrushSettings& s) { s.density = -1; }, true},
      {"density not a number", [](NatureBrushSettings& s) { s.density = NAN; }, true},
      {"density beyond ten per tile", [](NatureBrushSettings& s) { s.density = 1001; }, true},
      {"negative spacing", [](NatureBrushSettings& s) { s.spacing = -0.5; }, true},
      {"variation range upside down",
       [](NatureBrushSettings& s) { s.variationMin = 5, s.variationMax = 4; }, true},
      {"scale range upside down", [](NatureBrushSettings& s) { s.scaleMin = 2; }, true},
  };
  for (const Case& c : cases) {
    NatureBrushSettings s = oaksAndPalms(isd::NatureGrid, 20);
    c.change(s);
    EXPECT_NE(isd::natureSettingsProblem(s, false), "") << c.what;
    EXPECT_EQ(isd::natureSettingsProblem(s, true) == "", c.erasable) << c.what;
    Island isl;
    loadForestIsland(isl, false);
    const isdtest::Snapshot before = isdtest::snapshot(isl);
    NatureStroke stroke(isl, s, 1);
    EXPECT_THROW(stroke.paint(isl, BrushDab{14, 14, 8}), isd::EditError) << c.what;
    EXPECT_EQ(isdtest::snapshot(isl), before) << c.what;
    EXPECT_TRUE(stroke.empty()) << c.what;
  }
  EXPECT_EQ(isd::natureSettingsProblem(oaksAndPalms(isd::GrassGrid, 0), false), "");
}

// A dab off the island, or on ground the switches forbid, plants nothing and is no change.
TEST(NatureStroke, ADabWithoutGroundChangesNothing) {
  Island isl;
  loadForestIsland(isl, false);
  NatureBrushSettings s = oaksAndPalms(isd::NatureGrid, 100);
  s.avoidWater = true;
  NatureStroke stroke(isl, s, 1);
  EXPECT_EQ(stroke.paint(isl, BrushDab{-20, 10, 8}).added, 0);
  EXPECT_EQ(stroke.paint(isl, BrushDab{3, 10, 6}).added, 0);  // all sea
  EXPECT_EQ(stroke.paint(isl, BrushDab{NAN, 10, 6}).added, 0);
  EXPECT_TRUE(stroke.empty());
  EXPECT_EQ(stroke.touched().width, 0);
}

}  // namespace
