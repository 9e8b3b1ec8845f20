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
#include "island/write.h"
#include "support/every_section.h"
#include "support/island_bytes.h"
#include "support/island_sources.h"

namespace {

using isd::Finding;
using isd::kIslandPart;
using isd::Severity;
using isdtest::Bytes;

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

// ---- Sections, byte by byte (standard format) ----

struct P {
  int64_t x, y;
};

Bytes el(const std::string& name, const std::string& value) {
  return Bytes("<" + name + ">" + value + "</" + name + ">").crlf();
}
Bytes point(P p) {
  return Bytes("<i>").blob(Bytes().i64(p.x).i64(p.y)).s("</i>").crlf();
}

Bytes shapes(const std::string& tag, const std::vector<std::vector<P>>& polygons) {
  Bytes b("<" + tag + ">");
  for (const auto& polygon : polygons) {
    b.s("<i><Polygon>");
    for (P p : polygon) b.append(point(p));
    b.s("</Polygon>").crlf().s("</i>").crlf();
  }
  return b.s("</" + tag + ">").crlf();
}

Bytes surfLine(const std::string& name, const std::vector<float>& xs) {
  Bytes b("<SurfLines><i>");
  b.append(el("SurfSetting", name)).s("<SurfLinePoints>");
  for (float x : xs) {
    b.s("<i><Position>").blob(Bytes().f32(x).f32(0).f32(1)).s("</Position>").crlf();
    b.append(el("Width", "2")).s("</i>").crlf();
  }
  return b.s("</SurfLinePoints>").crlf().s("</i>").crlf().s("</SurfLines>").crlf();
}

Bytes coastLine(const std::vector<P>& points) {
  Bytes b("<CoastBuildingLines><i><Points>");
  for (P p : points) b.append(point(p));
  b.s("</Points>").crlf().s("<Directions>");
  for (size_t k = 1; k < points.size(); ++k) b.s("<i>0</i>").crlf();
  return b.s("</Directions>").crlf().s("</i>").crlf().s("</CoastBuildingLines>").crlf();
}

Bytes lakes(const std::vector<std::pair<std::string, std::vector<P>>>& list) {
  Bytes b("<Lakes>");
  for (const auto& [name, points] : list) {
    b.s("<i>").append(el("m_Setting", name)).append(el("m_WaterHeight", "12")).s("<m_Points>");
    for (P p : points) b.append(point(p));
    b.s("</m_Points>").crlf().s("</i>").crlf();
  }
  return b.s("</Lakes>").crlf();
}

Bytes spline(int points) {
  Bytes b("<TerrainNormalSplines><i><Points>");
  for (int k = 0; k < points; ++k) {
    b.s("<i><Position>").blob(Bytes().f32(1.0f + k).f32(0).f32(2)).s("</Position>").crlf();
    b.append(el("Height", "1")).s("<Widths><i>1</i>").crlf().s("<i>1</i>").crlf();
    b.s("</Widths>").crlf().s("</i>").crlf();
  }
  return b.s("</Points>").crlf().s("</i>").crlf().s("</TerrainNormalSplines>").crlf();
}

// A river with the given course points (x, y in tiles) and one point in each blocking list.
Bytes river(const std::string& name, const std::vector<std::pair<float, float>>& course) {
  Bytes b("<Rivers><i>");
  b.append(el("m_Setting", name)).s("<m_Points>");
  for (auto [x, y] : course) {
    b.s("<i><position>").blob(Bytes().f32(x).f32(0).f32(y)).s("</position>").crlf();
    b.append(el("width", "2")).append(el("border", "1")).append(el("depth", "1")).s("</i>").crlf();
  }
  b.s("</m_Points>").crlf().s("<m_BuildBlocking><Polygon>").append(point({4096, 4096}));
  b.s("</Polygon>").crlf().s("</m_BuildBlocking>").crlf().s("<m_PathBlockings>");
  b.append(point({8192, 4096})).s("</m_PathBlockings>").crlf().s("</i>").crlf();
  return b.s("</Rivers>").crlf();
}

Bytes aiPoint(const std::string& x, const std::string& y) {
  Bytes b("<AIPoints><i>");
  b.append(el("m_AIPointID", "1")).s("<m_RasterPosition>").append(el("x", x)).append(el("y", y));
  return b.s("</m_RasterPosition>").crlf().s("</i>").crlf().s("</AIPoints>").crlf();
}

// A construction record with one type (GUID 1000005, named in the GUID list).
Bytes construction(const std::string& recordName) {
  Bytes b("<ConstructionRecords><i>");
  b.append(el("Name", recordName)).s("<BuildList><i>");
  b.append(el("Type", "Haus")).append(el("PlayerID", "0"));
  b.s("<Position>").blob(Bytes().i64(4096).i64(4096).i64(0)).s("</Position>").crlf();
  b.append(el("Direction", "0")).append(el("GUID", "1000005")).append(el("Variation", "0"));
  b.append(el("SnapToHID", "")).append(el("Name", "Wohnhaus"));
  b.s("<Positions></Positions>").crlf().s("<MultiObject></MultiObject>").crlf().s("</i>").crlf();
  b.s("</BuildList>").crlf().append(el("CheckPosition", "1")).append(el("PlayCounter", "0"));
  return b.s("</i>").crlf().s("</ConstructionRecords>").crlf();
}

struct Street {
  P p;
  std::vector<int32_t> neighbours;
};
Bytes streets(const std::vector<Street>& points) {
  Bytes b("<Streets>");
  b.append(el("iMaxIslandID", "1")).s("<Data>");
  for (const Street& s : points) {
    b.s("<i><m_ptPos>").blob(Bytes().i64(s.p.x).i64(s.p.y)).s("</m_ptPos>").crlf();
    b.s("<m_Neighbours>");
    if (!s.neighbours.empty()) {
      Bytes list;
      for (int32_t n : s.neighbours) list.i32(n);
      b.blob(list);
    }
    b.s("</m_Neighbours>").crlf().append(el("m_Type", "1")).s("</i>").crlf();
  }
  return b.s("</Data>").crlf().s("</Streets>").crlf();
}

struct Obj {
  std::string id;
  std::string guid;
  int64_t x, y, z;
};
Bytes objectElement(const Obj& o) {
  Bytes b("<Object>");
  b.append(el("m_ID", o.id)).append(el("m_GUID", o.guid)).append(el("m_Variation", "0"));
  b.s("<m_Position>").blob(Bytes().i64(o.x).i64(o.y).i64(o.z)).s("</m_Position>").crlf();
  return b.append(el("m_PlayerID", "0")).append(el("m_Orientation", "0"));
}
// Simple objects without a structure part.
Bytes simpleObjects(const std::vector<Obj>& objects) {
  Bytes b("<Objects><Simple><Objects>");
  for (const Obj& o : objects) b.append(objectElement(o)).s("</Object>").crlf();
  return b.s("</Objects>").crlf().s("</Simple>").crlf();
}
Bytes natureObject(const Obj& o) {
  Bytes b = objectElement(o);
  b.s("<Nature>").append(el("m_Scale", "1"));
  b.s("<m_Orientation>").blob(Bytes().f32(1).f32(0).f32(0).f32(0)).s("</m_Orientation>").crlf();
  return b.append(el("m_InvisibleRefCounter", "0")).s("</Nature>").crlf().s("</Object>").crlf();
}
// The nature section, read only when the grass section follows it.
Bytes natureObjects(const std::vector<Obj>& nature) {
  Bytes b("<Nature><Objects>");
  for (const Obj& o : nature) b.append(natureObject(o));
  b.s("</Objects>").crlf().s("</Nature>").crlf();
  return b.s("<Grass><Objects>").s("</Objects>").crlf().s("</Grass>").crlf();
}

Bytes keyValues(const std::string& tag,
                const std::vector<std::pair<std::string, std::string>>& entries) {
  Bytes b("<" + tag + ">");
  for (const auto& [k, v] : entries) b.append(el("k", k)).append(el("v", v));
  return b.s("</" + tag + ">").crlf();
}

Bytes groups(const std::vector<std::vector<int32_t>>& list) {
  Bytes b("<ObjectGroups>");
  for (const auto& group : list) {
    Bytes payload;
    for (int32_t hid : group) payload.i32(hid);
    b.s("<i>").blob(payload).s("</i>").crlf();
  }
  return b.s("</ObjectGroups>").crlf();
}

Bytes heightMap(int side) {
  Bytes samples;
  for (int k = 0; k < side * side; ++k) samples.i16(static_cast<int16_t>(k % 50));
  Bytes b("<m_GOPManager><m_GRIDManager><m_HeightMap>");
  return b.blob(samples).s("</m_HeightMap>").crlf().s("</m_GRIDManager>").crlf();
}

Bytes pathBlocker(int gridBytes) {
  Bytes b("<m_PathBlockerLayer><BitGrid>");
  b.append(el("m_XSize", "32")).append(el("m_YSize", "32")).append(el("m_IntXSize", "1"));
  Bytes grid;
  grid.fill(0x1b, static_cast<size_t>(gridBytes));
  b.s("<m_BitGrid>").blob(grid).s("</m_BitGrid>").crlf().s("</BitGrid>").crlf();
  return b.s("</m_PathBlockerLayer>").crlf();
}

// The texture block after "</m_GOPManager>": a chunk map and one element per texture list.
Bytes textures(int width, int height, const std::vector<std::vector<int>>& elements) {
  Bytes b("</m_GOPManager>");
  b.crlf();
  auto close = [&](const std::string& before) { b.s(before + "</>").crlf(); };
  close("<Terrain><Version>2");
  close("<TileCountX>1");
  close("<TileCountZ>1");
  close("<TileCount>1");
  close("<ChunkMap><Width>" + std::to_string(width));
  close("<Height>" + std::to_string(height));
  for (const auto& indices : elements) {
    close("<Element><VertexResolution>17");
    close("<Flags>0");
    close("<HeightMap><Width>17");
    b.s("<Data>").blob(Bytes().fill(1, 8));
    close("");
    close("");
    for (int t : indices) {
      close("<TexIndexData><TextureIndex>" + std::to_string(t));
      close("<AlphaMap><Width>17");
      b.s("<Data>").blob(Bytes().fill(static_cast<uint8_t>(t), 289));
      close("");
      close("");
      close("");
    }
    close("");
  }
  close("");
  close("");
  return b;
}

// A 16 by 16 island of the header and the given sections, loaded with the repository's
// support lists.
Bytes island(std::initializer_list<Bytes> sections, int width = 16, int height = 16) {
  Bytes b = isdtest::standardHeader(width, height);
  for (const Bytes& s : sections) b.append(s);
  return b;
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
      const std::string place = "table " + std::to_string(c.table) + ", row " +
                                std::to_string(c.row) + ", column " + std::to_string(c.col);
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
