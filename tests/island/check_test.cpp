// The island check: each rule on a small byte-built island with one fault, the demo island and
// the island with every section without false findings, the check before the writer, and the
// checker that remembers rows between checks.
#include "island/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "island/columns.h"
#include "island/edits.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/tablecaption.h"
#include "island/write.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_sources.h"
#include "support/small_sections.h"

namespace {

using isd::Finding;
using isd::kIslandPart;
using isd::Severity;
using isdtest::Bytes;
using namespace isdtest::sections;

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// What a test expects of a finding: its place, its code and its severity.
struct Expected {
  int table;
  int row;
  int column;
  const char* code;
  Severity severity;
};

// The findings as comparable tuples (the code as text).
using Key = std::tuple<int, int, int, std::string, Severity>;
std::vector<Key> keys(const std::vector<Finding>& findings) {
  std::vector<Key> out;
  for (const Finding& f : findings) out.emplace_back(f.table, f.row, f.column, f.code, f.severity);
  return out;
}
std::vector<Key> keys(const std::vector<Expected>& expected) {
  std::vector<Key> out;
  for (const Expected& e : expected) out.emplace_back(e.table, e.row, e.column, e.code, e.severity);
  return out;
}

std::string described(const std::vector<Finding>& findings) {
  std::string s;
  for (const Finding& f : findings)
    s += isd::findingPartName(f.table) + ":" + std::to_string(f.row) + ":" +
         std::to_string(f.column) + " " + f.code + ": " + f.message + "\n";
  return s;
}

std::vector<Finding> checked(const Bytes& file, isd::Island& isl) {
  isdtest::loadRepositoryReferenceLists(isl);
  isdtest::loadBytes(isl, file);
  return isd::checkIsland(isl);
}

constexpr int64_t kTile = 4096;
constexpr int64_t kEdge = 16 * kTile;  // the island's far edge, which is still on it

// ---- Each rule ----

struct RuleCase {
  const char* name;
  std::function<Bytes()> file;
  std::vector<Expected> expected;
};

TEST(Check, EachRuleFindsItsFaultAndNothingElse) {
  const std::vector<RuleCase> cases = {
      {"an island without faults, its positions on the island's edges",
       [] {
         return island({shapes("BuildBlockerShapes", {{{0, 0}, {kEdge, 0}, {kEdge, kEdge}}}),
                        surfLine("S", {0.0f, 16.0f}), aiPoint("16", "0"),
                        streets({{{0, 0}, {1}}, {{kTile, 0}, {0}}}),
                        simpleObjects({{"100", "1000001", kTile, kTile, 0}}),
                        natureObjects({{"200", "2000001", kTile, kEdge, 0}}),
                        keyValues("SnapPartner", {{"100", "200"}}),
                        keyValues("ObjectNames", {{"200", "Old oak"}}), groups({{100, 200}}),
                        textures(1, 1, {{0, 30}})});
       },
       {}},
      {"a polygon of two corners",
       [] {
         return island({shapes("BuildBlockerShapes", {{{0, 0}, {kTile, 0}}})});
       },
       {{isd::BuildBlockGrid, 1, -1, "polygon-corners", E}}},
      {"a lake of two corners",
       [] {
         return island({lakes({{"Lake", {{0, 0}, {kTile, 0}}}})});
       },
       {{isd::LakeGrid, 1, -1, "polygon-corners", E}}},
      {"a surf line of one point",
       [] { return island({surfLine("S", {1.0f})}); },
       {{isd::SurfLinesGrid, 1, -1, "line-points", E}}},
      {"a coast line of one point",
       [] {
         return island({coastLine({{kTile, kTile}})});
       },
       {{isd::CoastBuildGrid, 1, -1, "line-points", E}}},
      {"a terrain spline of one point",
       [] { return island({spline(1)}); },
       {{isd::TerrainGrid, 1, -1, "line-points", E}}},
      {"a river without a course point",
       [] { return island({river("River", {})}); },
       {{isd::RiverGrid, 1, -1, "river-no-course", E}}},
      {"a first lake without a name: its rows belong to no lake",
       [] {
         return island({lakes({{"", {{0, 0}, {kTile, 0}, {0, kTile}}},
                               {"Lake", {{0, 0}, {kTile, 0}, {0, kTile}}}})});
       },
       // The nameless lake's water level would not be written either.
       {{isd::LakeGrid, 1, -1, "no-element", E},
        {isd::LakeGrid, 1, isd::LakeCol::WaterLevel, "value-dropped", W}}},
      {"a street neighbour that names no street point",
       [] {
         return island({streets({{{0, 0}, {1}}, {{kTile, 0}, {0, 5}}})});
       },
       {{isd::StreetGrid, 2, isd::StreetCol::Neighbours, "street-neighbour", E}}},
      {"two objects with one HID",
       [] {
         return island({simpleObjects({{"100", "1000001", kTile, kTile, 0}}),
                        natureObjects({{"100", "2000001", kTile, 2 * kTile, 0}})});
       },
       {{isd::NatureGrid, 1, isd::NatureCol::ID, "duplicate-hid", E}}},
      {"a snap partner, a name and a group member for no object",
       [] {
         return island({simpleObjects({{"100", "1000001", kTile, kTile, 0}}),
                        keyValues("SnapPartner", {{"999", "100"}}),
                        keyValues("ObjectNames", {{"998", "Nobody"}}), groups({{100, 997}})});
       },
       {{isd::SnapGrid, 1, 0, "unknown-hid", E},
        {isd::NamesGrid, 1, 0, "unknown-hid", E},
        {isd::OGroupGrid, 1, isd::GroupCol::HIDs, "unknown-hid", E}}},
      {"a header width of 0",
       [] { return island({}, 0, 16); },
       {{kIslandPart, 0, -1, "island-size", E}}},
      {"a header wider than the rasters",
       [] { return island({}, 320, 16); },
       {{kIslandPart, 0, -1, "island-size", E}}},
      {"a height map of 8 by 8 in a 16 by 16 island",
       [] { return island({heightMap(8)}); },
       {{kIslandPart, 0, -1, "height-map-size", E}}},
      {"a path-blocker grid of half the header's rows",
       [] {
         return island({heightMap(16), pathBlocker(4 * 2 * 8)});
       },
       {{kIslandPart, 0, -1, "path-blocker-size", E}}},
      {"a polygon corner west of the island (file units)",
       [] {
         return island({shapes("BuildBlockerShapes", {{{0, 0}, {-1, kTile}, {kTile, 0}}})});
       },
       {{isd::BuildBlockGrid, 2, isd::ShapeCol::X, "outside-island", W}}},
      {"an AI point north of the island (tiles)",
       [] { return island({aiPoint("3", "17")}); },
       {{isd::AIPointGrid, 1, isd::AIPointCol::Y, "outside-island", W}}},
      {"a surf line point east of the island (fractions of tiles)",
       [] {
         return island({surfLine("S", {1.0f, 16.5f})});
       },
       {{isd::SurfLinesGrid, 2, isd::SurfCol::X, "outside-island", W}}},
      {"an object GUID that the GUID list does not name",
       [] {
         return island({simpleObjects({{"100", "123", kTile, kTile, 0}})});
       },
       {{isd::SimpleGrid, 1, isd::ObjectCol::GUID, "unknown-guid", W}}},
      {"a texture that the texture list does not name",
       [] {
         return island({textures(1, 1, {{2, 17}})});
       },
       {{isd::TextureGrid, 1, isd::TextureCol::Textures, "unknown-texture", W}}},
      {"a chunk map of 2 by 1 chunks on an island of 1 by 1",
       [] {
         return island({textures(2, 1, {{0}, {0}})});
       },
       {{kIslandPart, 0, -1, "texture-chunks", W}}},
      {"two trees of one GUID at one place",
       [] {
         return island({natureObjects(
             {{"200", "2000001", kTile, kTile, 0}, {"201", "2000001", kTile, kTile, 0}})});
       },
       {{isd::NatureGrid, 2, -1, "same-place", W}}},
      {"an empty object name and a construction record without a name",
       [] {
         return island({construction(""), simpleObjects({{"100", "1000001", kTile, kTile, 0}}),
                        keyValues("ObjectNames", {{"100", ""}})});
       },
       {{isd::ConstructGrid, 1, isd::ConstructRecordCol::Name, "empty-name", W},
        {isd::NamesGrid, 1, isd::NameCol::Name, "empty-name", W}}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    isd::Island isl;
    const std::vector<Finding> found = checked(c.file(), isl);
    EXPECT_EQ(keys(found), keys(c.expected)) << described(found);
  }
}

TEST(Check, MessagesSayWhatIsWrongInTheUsersWords) {
  isd::Island isl;
  auto found = checked(island({streets({{{0, 0}, {1}}, {{kTile, 0}, {0, 5, -1}}})}), isl);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message,
            "neighbours 5, -1 name no street point (the points are numbered 0 to 1)");
  EXPECT_EQ(found[0].element, 2);

  found = checked(island({simpleObjects({{"100", "1000001", kTile, kTile, 0}}),
                          natureObjects({{"100", "2000001", kTile, 2 * kTile, 0}})}),
                  isl);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, "HID 100 is also the HID of SimpleGrid row 1 (HID 100)");

  found = checked(island({aiPoint("3", "17")}), isl);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message,
            "position x 3, y 17 (tiles) is outside the island (0 to 16, 0 to 16)");

  found = checked(island({heightMap(8)}), isl);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message,
            "the height map in the file holds 64 heights (taken as 8 by 8), the header says 16 by "
            "16: it is written with the header's size, cut or filled with 0");
}

// Without a GUID or texture list nothing can be said about the numbers.
TEST(Check, UnknownGUIDsAndTexturesNeedTheirLists) {
  isd::Island isl;
  isdtest::loadBytes(
      isl, island({simpleObjects({{"100", "123", kTile, kTile, 0}}), textures(1, 1, {{17}})}));
  EXPECT_TRUE(isd::checkIsland(isl).empty()) << described(isd::checkIsland(isl));
}

// ---- Faults that only edits of the tables make ----

// The tables hold a state that no file reads into: a count beside its list that disagrees, a
// row of native slots without its kind, a value the path-blocker layer's 2 bits cannot hold.
TEST(Check, FaultsOfEditedTables) {
  isd::Island isl;
  isdtest::loadEverySection(isl, false);
  const auto before = keys(isd::checkIsland(isl));
  isl.grids.setCell(isd::StreetGrid, isd::StreetCol::NeighbourCount, 1, "3");
  isl.grids.setCell(isd::OGroupGrid, isd::GroupCol::Count, 1, "2");
  isl.grids.table(isd::NativesGrid).insertRow(5, {"", "4096", "4096"});
  isl.TheTiles.PBlockA[3][4] = 5;
  isl.TheTiles.PBlockA[9][1] = 7;
  std::vector<Key> added;
  for (const Key& k : keys(isd::checkIsland(isl)))
    if (std::find(before.begin(), before.end(), k) == before.end()) added.push_back(k);
  EXPECT_EQ(added, keys(std::vector<Expected>{
                       {kIslandPart, 0, -1, "path-blocker-value", W},
                       {isd::NativesGrid, 5, -1, "row-left-out", W},
                       {isd::StreetGrid, 1, isd::StreetCol::NeighbourCount, "street-count", E},
                       {isd::OGroupGrid, 1, isd::GroupCol::Count, "group-count", E},
                   }));
  for (const Finding& f : isd::checkTable(isl, kIslandPart)) {
    if (f.code != "path-blocker-value") continue;
    EXPECT_EQ(f.message,
              "path-blocker layer A has 2 cells above 3, which the file's 2 bits cannot hold (the "
              "first at x 3, y 4)");
  }
}

// A cell the writer cannot convert is found before the writer stops at it, at the same place.
TEST(Check, CellsTheWriterCannotConvertAreFoundBeforeTheWriterStops) {
  struct Case {
    int table, row, col;
    std::string text;
  };
  const std::vector<Case> cases = {
      {isd::BuildBlockGrid, 2, isd::ShapeCol::X, "12a"},
      {isd::SurfLinesGrid, 1, isd::SurfCol::X, "1;5"},
      {isd::FogGrid, 2, isd::FogCol::Right, ""},
      {isd::StreetGrid, 1, isd::StreetCol::Neighbours, "1;2"},
      {isd::SimpleGrid, 5, isd::ObjectCol::Z, "x"},
      {isd::SimpleGrid, 1, isd::MeshCol::FirstFloat + 3, "one"},
      {isd::NatureGrid, 2, isd::NatureCol::RotationX, "0.5.1"},
      {isd::ConstructGrid, 4, isd::ConstructSnapCol::Y, "-"},
      {isd::OGroupGrid, 1, isd::GroupCol::HIDs, "100,,101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(isd::findingPartName(c.table) + " row " + std::to_string(c.row) + " column " +
                 std::to_string(c.col));
    isd::Island isl;
    isdtest::loadEverySection(isl, false);
    isl.grids.setCell(c.table, c.col, c.row, c.text);
    int errors = 0;
    for (const Finding& f : isd::checkIsland(isl)) {
      if (f.code != "cell-value") continue;
      ++errors;
      EXPECT_EQ(std::tie(f.table, f.row, f.column), std::tie(c.table, c.row, c.col));
      EXPECT_EQ(f.severity, E);
      EXPECT_NE(f.message.find("\"" + c.text + "\""), std::string::npos) << f.message;
    }
    EXPECT_EQ(errors, 1);
    try {
      isd::InitNewIsland(isl);
      ADD_FAILURE() << "the writer wrote the island";
    } catch (const isd::ConversionError& e) {
      const std::string place = isd::tableCaption(c.table) + ", row " + std::to_string(c.row) +
                                ", column " + std::to_string(c.col);
      EXPECT_NE(std::string(e.what()).find(place), std::string::npos) << e.what();
    }
  }
}

// An old-format object with a property mesh but no movement entry keeps sequence values that
// the writer leaves out with the whole mesh.
TEST(Check, ValuesTheWriterDropsAreWarnings) {
  Bytes b = isdtest::oldHeader(16, 16);
  b.s("<Objects><Simple><Objects>").append(objectElement({"100", "1000001", kTile, 0, kTile}));
  b.s("<PropertyMesh><m_RenderParameters><m_MovementInfos></m_MovementInfos>").crlf();
  b.s("</m_RenderParameters>").crlf().append(el("m_RemainingSequenceTime", "5"));
  b.append(el("m_LastSequenceID", "6")).append(el("m_LastLoopedSequenceID", "7"));
  b.append(el("m_LastLoopedSequenceSpeed", "1.0"));
  b.append(el("m_StartSequenceAfterCurrent", "0")).s("</PropertyMesh>").crlf();
  b.s("</Object>").crlf().s("</Objects>").crlf().s("</Simple>").crlf();
  isd::Island isl;
  const auto found = checked(b, isl);
  std::vector<Expected> expected;
  for (int col : {isd::MovementCol::RemainingSequenceTime, isd::MovementCol::LastLoopedSequenceID,
                  isd::MovementCol::LastLoopedSequenceSpeed, isd::MovementCol::LastSequenceID,
                  isd::MovementCol::StartSequenceAfterCurrent})
    expected.push_back({isd::SimpleGrid, 1, col, "value-dropped", W});
  EXPECT_EQ(keys(found), keys(expected)) << described(found);
  EXPECT_EQ(
      found[0].message,
      "column \"Mesh 3\": \"5\" would not be written: this row holds no value in this column");
}

// ---- No false findings ----

// The demo island holds nothing the game would trip over.
TEST(Check, TheDemoIslandHasNoFindings) {
  isd::Island isl;
  ASSERT_TRUE(isdtest::loadDemoIsland(isl));
  const auto found = isd::checkIsland(isl);
  EXPECT_TRUE(found.empty()) << described(found);
}

// The island with every section keeps the odd cases its readers and writers are tested on;
// each of these findings is a real one.
TEST(Check, TheIslandWithEverySectionShowsItsRealFaults) {
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "old format" : "standard format");
    isd::Island isl;
    isdtest::loadEverySection(isl, old);
    // Column 5 (x) in both formats; the third object's off-raster y is column 6 in the standard
    // format, its z in the old one (the formats store the second and third value swapped).
    const std::vector<Expected> expected = {
        // The chunk map of 1 by 1 chunks holds a second element.
        {kIslandPart, 0, -1, "texture-chunks", W},
        {isd::BuildBlockGrid, 2, 1, "outside-island", W},    // x -4096
        {isd::BuildBlockGrid, 4, -1, "polygon-corners", E},  // a polygon of 2 corners
        {isd::DesertGrid, 1, -1, "polygon-corners", E},      // likewise
        {isd::SurfLinesGrid, 3, -1, "line-points", E},       // the nameless line's one point
        {isd::SurfLinesGrid, 3, 1, "outside-island", W},     // x -1
        {isd::CoastBuildGrid, 3, 2, "outside-island", W},    // y -4096
        {isd::CoastBuildGrid, 4, -1, "line-points", E},      // a line of one point
        {isd::CoastBuildGrid, 6, 1, "outside-island", W},    // x -4096
        {isd::LakeGrid, 4, -1, "polygon-corners", E},        // a lake of one corner
        {isd::NativesGrid, 1, 2, "outside-island", W},       // building y -8192
        {isd::NativesGrid, 4, 2, "outside-island", W},
        {isd::RiverGrid, 1, 2, "outside-island", W},  // course y 20 and 21 of 16
        {isd::RiverGrid, 2, 2, "outside-island", W},
        {isd::RiverGrid, 3, 1, "outside-island", W},  // blocking points at -1 and -2
        {isd::RiverGrid, 5, 2, "outside-island", W},
        // GUIDs 100 to 102 are none of the GUID list's.
        {isd::ConstructGrid, 2, isd::ConstructCol::GUID, "unknown-guid", W},
        {isd::ConstructGrid, 4, 1, "outside-island", W},  // snap position x -2048
        {isd::ConstructGrid, 5, isd::ConstructCol::GUID, "unknown-guid", W},
        {isd::ConstructGrid, 8, isd::ConstructCol::GUID, "unknown-guid", W},
        {isd::SimpleGrid, 1, 2, "unknown-guid", W},
        {isd::SimpleGrid, 5, 2, "unknown-guid", W},
        {isd::SimpleGrid, old ? 9 : 8, 5, "outside-island", W},  // a harbour block at x -4096
        {isd::SimpleGrid, 11, 2, "unknown-guid", W},
        {isd::SimpleGrid, 11, 5, "outside-island", W},  // the object off the raster
        {isd::HandleGrid, 1, 2, "unknown-guid", W},
        {isd::NatureGrid, 1, 1, "unknown-guid", W},
        {isd::NatureGrid, 2, 1, "unknown-guid", W},
        {isd::GrassGrid, 1, 1, "unknown-guid", W},
        {isd::TerrainGrid, 1, 2, "outside-island", W},  // y -3
        {isd::TerrainGrid, 3, -1, "line-points", E},    // a spline of one point
        // HID 101 is a wall's child, no object's: named and grouped all the same.
        {isd::NamesGrid, 1, 0, "unknown-hid", E},
        {isd::OGroupGrid, 1, 1, "unknown-hid", E},
    };
    const auto found = isd::checkIsland(isl);
    EXPECT_EQ(keys(found), keys(expected)) << described(found);
  }
}

// The separator a system writes fractions with changes no finding.
TEST(Check, TheDecimalSeparatorChangesNothing) {
  isd::Island dot, comma;
  isdtest::loadEverySection(dot, false);
  isdtest::loadRepositoryReferenceLists(comma);
  comma.setDecimalSeparator(',');
  isdtest::loadBytes(comma, isdtest::EverySection(false).file());
  EXPECT_EQ(isd::checkIsland(dot), isd::checkIsland(comma));
}

// ---- Checking again after edits ----

TEST(Check, EachTablesFindingsAreThoseOfTheWholeCheck) {
  isd::Island isl;
  isdtest::loadEverySection(isl, false);
  std::vector<Finding> parts;
  for (int part : isd::tablesCheckedWith(kIslandPart)) {
    const auto found = isd::checkTable(isl, part);
    for (const Finding& f : found) EXPECT_EQ(f.table, part);
    parts.insert(parts.end(), found.begin(), found.end());
  }
  EXPECT_EQ(parts, isd::checkIsland(isl));
}

// An editor's checker, refreshing the parts each edit can change, gives what a whole check of
// the edited island gives, edit after edit and undo after undo.
TEST(Check, TheRememberingCheckerFollowsEveryEditAndUndo) {
  using Edit = std::function<isd::IslandChange(isd::Island&)>;
  struct Step {
    int table;
    Edit edit;
  };
  const std::vector<Step> steps = {
      {isd::SimpleGrid,
       [](isd::Island& i) {
         return isd::setCell(i, isd::SimpleGrid, 1, isd::ObjectCol::X, "90000");
       }},
      {isd::SimpleGrid,
       [](isd::Island& i) { return isd::duplicateElement(i, isd::SimpleGrid, 5); }},
      {isd::NatureGrid, [](isd::Island& i) { return isd::deleteElement(i, isd::NatureGrid, 1); }},
      {isd::NatureGrid,
       [](isd::Island& i) {
         return isd::setCell(i, isd::NatureGrid, 1, isd::NatureCol::ID, "101");
       }},
      {isd::BuildBlockGrid,
       [](isd::Island& i) { return isd::insertElement(i, isd::BuildBlockGrid, 1); }},
      {isd::BuildBlockGrid,
       [](isd::Island& i) {
         return isd::insertPoint(i, isd::BuildBlockGrid, 5, {4096, 4096});
       }},
      {isd::StreetGrid, [](isd::Island& i) { return isd::deleteElement(i, isd::StreetGrid, 2); }},
      {isd::NamesGrid,
       [](isd::Island& i) { return isd::setCell(i, isd::NamesGrid, 2, isd::NameCol::Name, ""); }},
  };
  for (const isdtest::IslandSource& source : isdtest::islandSources()) {
    SCOPED_TRACE(source.name);
    if (!source.fixture) continue;
    isd::Island isl;
    isdtest::loadSource(isl, source);
    isd::IslandChecker checker;
    // The editor's list: the findings of each part.
    std::map<int, std::vector<Finding>> shown;
    for (int part : isd::tablesCheckedWith(kIslandPart)) shown[part] = checker.check(isl, {part});
    auto refresh = [&](int table) {
      for (int part : isd::tablesCheckedWith(table)) shown[part] = checker.check(isl, {part});
      std::vector<Finding> all;
      for (const auto& [part, found] : shown) all.insert(all.end(), found.begin(), found.end());
      EXPECT_EQ(all, isd::checkIsland(isl)) << described(all);
    };
    std::vector<std::pair<int, isd::IslandChange>> done;
    for (const Step& s : steps) {
      done.emplace_back(s.table, s.edit(isl));
      refresh(s.table);
    }
    while (!done.empty()) {
      isd::revertChange(isl, done.back().second);
      refresh(done.back().first);
      done.pop_back();
    }
  }
}

// The checker that remembers rows forgets them when what they depend on besides the row changes.
TEST(Check, TheRememberingCheckerSeesAnotherIslandSize) {
  isd::Island isl;
  isdtest::loadEverySection(isl, false);
  isd::IslandChecker checker;
  EXPECT_EQ(checker.check(isl), isd::checkIsland(isl));
  isl.TheIsland.IWidth = isl.TheIsland.IHeight = 256;
  const auto wider = checker.check(isl);
  EXPECT_EQ(wider, isd::checkIsland(isl));
  // The river's course at y 20 and 21 is on the wider island.
  EXPECT_EQ(std::count_if(wider.begin(), wider.end(),
                          [](const Finding& f) { return f.table == isd::RiverGrid && f.row <= 2; }),
            0);
}

}  // namespace
