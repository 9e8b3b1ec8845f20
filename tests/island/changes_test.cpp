/*
 * Checks that announceChange reports the same listener calls as applyChange for one change, and
 * leaves the island as it was. Recorder turns each ChangeListener callback into a short line of
 * text, so two call sequences compare as vectors of strings. The test makes three changes one
 * after another: a brush stroke of two dabs, an insert and a delete. For each, it snapshots the
 * written island, announces the change, then reverts and reapplies it with a Recorder, comparing
 * both the island text and the calls.
 */
#include "island/changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "island/brushes.h"
#include "island/edits.h"
#include "island/island.h"
#include "island/tables.h"
#include "support/every_section.h"
#include "support/island_snapshot.h"

namespace {

using isd::Island;

// Every call a listener hears, as text.
struct Recorder : isd::ChangeListener {
  std::vector<std::string> calls;
  void add(std::string s) { calls.push_back(std::move(s)); }
  // Each row call becomes a marker and its three numbers: "-?" before removal, "-" after it, "+?"
  // and "+" for insertion, "c" for changed cells; for example, a removal at 3, 1, 2 records "-3 1
  // 2".
  void rowsAboutToBeRemoved(int t, int f, int n) override { add(cat("-?", t, f, n)); }
  void rowsRemoved(int t, int f, int n) override { add(cat("-", t, f, n)); }
  void rowsAboutToBeInserted(int t, int f, int n) override { add(cat("+?", t, f, n)); }
  void rowsInserted(int t, int f, int n) override { add(cat("+", t, f, n)); }
  void cellsChanged(int t, int f, int l) override { add(cat("c", t, f, l)); }
  // Written as "r<layer> x,y widthxheight", so a rectangle at 2,5 of 4 by 3 gives "r<layer> 2,5
  // 4x3".
  void rasterChanged(isd::RasterLayer layer, const isd::RasterRect& r) override {
    add("r" + std::to_string(static_cast<int>(layer)) + " " + std::to_string(r.x) + "," +
        std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height));
  }
  void headerChanged(isd::HeaderValue v) override {
    add("h" + std::to_string(static_cast<int>(v)));
  }
  static std::string cat(const char* what, int a, int b, int c) {
    return std::string(what) + std::to_string(a) + " " + std::to_string(b) + " " +
           std::to_string(c);
  }
};

// announceChange on an applied change tells what applyChange tells, and changes nothing.
TEST(AnnounceChange, TellsWhatApplyingTellsWithoutTouchingTheIsland) {
  Island isl;
  isdtest::loadEverySection(isl, false);
  isd::BrushStroke stroke("Paint heights");
  stroke.add(isl, isd::heightDab(isl, {3, 4, 5}, 120));
  stroke.add(isl, isd::heightDab(isl, {6, 4, 3}, -40));
  isd::IslandChange painted = stroke.take();
  ASSERT_FALSE(painted.empty());
  isd::IslandChange inserted = isd::insertElement(isl, isd::NatureGrid, 1);
  isd::IslandChange deleted = isd::deleteElement(isl, isd::DesertGrid, 1);
  for (const isd::IslandChange* change : {&painted, &inserted, &deleted}) {
    SCOPED_TRACE(change->name);
    // Every change has already been applied, so each is announced against the island holding all
    // three, not the state it was made on.
    const std::string applied = isdtest::writeIsland(isl);
    Recorder announced;
    isd::announceChange(isl, *change, announced);
    EXPECT_EQ(isdtest::writeIsland(isl), applied);
    Recorder heard;
    // Reverting first means the reapply hears this change alone, and it returns the island to the
    // snapshot that the next comparison expects.
    isd::revertChange(isl, *change);
    isd::applyChange(isl, *change, &heard);
    EXPECT_EQ(isdtest::writeIsland(isl), applied);
    EXPECT_FALSE(heard.calls.empty());
    EXPECT_EQ(announced.calls, heard.calls);
  }
}

}  // namespace
