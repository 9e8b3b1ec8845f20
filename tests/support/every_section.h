// A whole island file with every section, built byte by byte in the layout the writer gives
// it, in either format: two or three elements per table, with the kinds of rows each table
// knows (a 78- and a 130-byte property mesh or movement entries, a harbour, walls, a
// construction type without snap positions, river blockings, street neighbours, texture
// elements with and without a height map...). Reading it and writing it again gives the same
// bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/island_bytes.h"

namespace isdtest {

// Builds the island file in the old format or the standard one; `old_` picks the wrappers
// ("<data>" and "</>") and the section order, and every helper appends its own CR LFs so the bytes
// match the writer's.
class EverySection {
 public:
  explicit EverySection(bool old) : old_(old) {}

  // The island is 16 by 16 tiles.
  static constexpr int32_t kSide = 16;

  // The order of sections is part of the layout: the height map and path blocker sit inside
  // m_GRIDManager, and the streets come before the objects in the standard format but after the
  // groups in the old one.
  Bytes file() const {
    Bytes b = old_ ? oldHeader(kSide, kSide) : standardHeader(kSide, kSide);
    // Two polygons: the first has a negative coordinate and one that is no multiple of 4096; the
    // second has small coordinates.
    b.append(
        shapes("BuildBlockerShapes", {{{4096, 8192}, {-4096, 0}, {12288, 4}}, {{1, 2}, {3, 4}}}));
    b.append(shapes("DesertShapes", {{{40960, 40960}, {45056, 40960}}}));
    b.append(surfLines());
    b.append(coastLines());
    b.append(lakes());
    b.append(sandbanks());
    b.append(fogbanks());
    b.append(splines());
    b.append(natives());
    b.append(rivers());
    b.append(aiPoints());
    b.append(constructions());
    b.s("<SendExplorationMessage>1</SendExplorationMessage>").crlf();
    b.s("<m_GOPManager><m_GRIDManager>");
    b.append(heightMap());
    b.append(pathBlocker());
    b.s("</m_GRIDManager>").crlf();
    if (!old_) b.append(streets());
    b.append(objects(true));
    b.append(objects(false));
    b.append(nature(true));
    b.append(nature(false));
    b.append(keyValues("SnapPartner", {{"100", "7"}, {"205", "0"}}));
    b.append(keyValues("ObjectNames", {{"101", "Gate"}, {"100", "Wall north"}}));
    b.append(groups());
    if (old_) b.append(streets());
    b.s("</m_GOPManager>").crlf();
    b.append(textures());
    return b;
  }

  // The height of the raster cell in row r, column c.
  static int16_t height(int r, int c) { return static_cast<int16_t>(r * 100 - c * 7 - 300); }

 private:
  // Written as two 64-bit integers, x first.
  struct Point {
    int64_t x, y;
  };

  // A one-line element with its text as given, so spellings such as "3.0" or "1.5" reach the file
  // unchanged.
  Bytes el(const std::string& name, const std::string& value) const {
    return Bytes("<" + name + ">" + value + "</" + name + ">").crlf();
  }
  // "<i>CDATA[" + blob + "]</i>" CR LF, old "<i><data>CDATA[" ... "]</></i>" CR LF.
  Bytes item(const Bytes& payload) const {
    Bytes b(old_ ? "<i><data>" : "<i>");
    return b.blob(payload).s(old_ ? "</></i>" : "</i>").crlf();
  }
  // Used for every polygon corner and point list, so its wrapping follows the format.
  Bytes point(Point p) const { return item(Bytes().i64(p.x).i64(p.y)); }
  // "<tag>CDATA[" + blob + "]</tag>" CR LF, old "<tag><data>CDATA[" ... "]</></tag>" CR LF.
  Bytes wrapped(const std::string& tag, const Bytes& payload) const {
    Bytes b("<" + tag + (old_ ? "><data>" : ">"));
    return b.blob(payload).s(old_ ? "</></" + tag + ">" : "</" + tag + ">").crlf();
  }
  // Three 32-bit floats, the payload of every position blob here.
  static Bytes singles(float a, float b, float c) { return Bytes().f32(a).f32(b).f32(c); }

  // Each polygon becomes "<i><Polygon>" with its corner items; an empty polygon list would leave
  // only the tags.
  Bytes shapes(const std::string& tag, const std::vector<std::vector<Point>>& polygons) const {
    Bytes b("<" + tag + ">");
    for (const auto& polygon : polygons) {
      b.s("<i><Polygon>");
      for (Point p : polygon) b.append(point(p));
      b.s("</Polygon>").crlf().s("</i>").crlf();
    }
    return b.s("</" + tag + ">").crlf();
  }

  Bytes surfPoint(float a, float b, float c, const std::string& tag,
                  const std::string& value) const {
    // A surf or sandbank point: the wrapped position followed by one element, Width for surf lines
    // and Length for sandbanks.
    Bytes p = wrapped("Position", singles(a, b, c));
    Bytes r("<i>");
    return r.append(p).append(el(tag, value)).s("</i>").crlf();
  }

  Bytes surfLines() const {
    Bytes b("<SurfLines>");
    b.s("<i>").append(el("SurfSetting", "Surf_beach")).s("<SurfLinePoints>");
    b.append(surfPoint(1.5f, 20, 3.25f, "Width", "2"));
    // "3.0" and "2" spell widths differently, and reading and writing again must keep each
    // spelling.
    b.append(surfPoint(2.5f, 0, 4.75f, "Width", "3.0"));
    b.s("</SurfLinePoints>").crlf().s("</i>").crlf();
    // A line without a name shows "*****" and is written with an empty name.
    b.s("<i>").append(el("SurfSetting", "")).s("<SurfLinePoints>");
    b.append(surfPoint(-1, 0.125f, 7, "Width", "1"));
    b.s("</SurfLinePoints>").crlf().s("</i>").crlf();
    return b.s("</SurfLines>").crlf();
  }

  Bytes coastLines() const {
    Bytes b("<CoastBuildingLines>");
    // Appends to `b` through the reference capture, so the lines come in call order.
    auto line = [&](const std::vector<Point>& points, const std::vector<std::string>& directions) {
      b.s("<i><Points>");
      for (Point p : points) b.append(point(p));
      b.s("</Points>").crlf().s("<Directions>");
      for (const std::string& d : directions) b.s("<i>" + d + "</i>").crlf();
      b.s("</Directions>").crlf().s("</i>").crlf();
    };
    // Three lines: three points with two directions, one point with an empty Directions element,
    // and two points with one direction.
    line({{0, 0}, {4096, 4096}, {4096, -4096}}, {"368640", "-184320"});
    line({{8192, 8192}}, {});
    line({{0, 8192}, {-4096, 8192}}, {"7"});
    return b.s("</CoastBuildingLines>").crlf();
  }

  Bytes lakes() const {
    Bytes b("<Lakes>");
    auto lake = [&](const std::string& name, const std::string& level,
                    const std::vector<Point>& points) {
      // A lake is its setting, its water height (12 and -3 here), then its points.
      b.s("<i>").append(el("m_Setting", name)).append(el("m_WaterHeight", level));
      b.s("<m_Points>");
      for (Point p : points) b.append(point(p));
      b.s("</m_Points>").crlf().s("</i>").crlf();
    };
    lake("Lake_fresh", "12", {{20480, 20480}, {24576, 20480}, {24576, 24576}});
    lake("Lake_pond", "-3", {{0, 4096}});
    return b.s("</Lakes>").crlf();
  }

  Bytes sandbanks() const {
    Bytes b("<Sandbanks>");
    b.s("<i>").append(el("Setting", "Sandbank_flat")).s("<Points>");
    b.append(surfPoint(10, 1, 11, "Length", "10"));
    b.append(surfPoint(12, 1, 13, "Length", "12.5"));
    b.s("</Points>").crlf().s("</i>").crlf();
    return b.s("</Sandbanks>").crlf();
  }

  Bytes fogbanks() const {
    Bytes b("<Fogbanks>");
    // The rectangle's fields are written in the order left, top, right, bottom.
    auto fog = [&](const std::string& name, int l, int t, int r, int bottom) {
      b.s("<i>").append(el("Setting", name)).s("<Rect>");
      b.append(el("left", std::to_string(l))).append(el("top", std::to_string(t)));
      b.append(el("right", std::to_string(r))).append(el("bottom", std::to_string(bottom)));
      b.s("</Rect>").crlf().s("</i>").crlf();
    };
    fog("Fog_light", 1, 12, 6, 2);
    fog("Fog_dense", 8, 15, 15, 9);
    return b.s("</Fogbanks>").crlf();
  }

  // A spline point is its position, its height and exactly two widths.
  Bytes splinePoint(float a, float b2, float c, const std::string& h, const std::string& w1,
                    const std::string& w2) const {
    Bytes b("<i>");
    b.append(wrapped("Position", singles(a, b2, c))).append(el("Height", h));
    b.s("<Widths><i>" + w1 + "</i>").crlf().s("<i>" + w2 + "</i>").crlf();
    return b.s("</Widths>").crlf().s("</i>").crlf();
  }

  Bytes splines() const {
    Bytes b("<TerrainNormalSplines>");
    // Two splines: the first has two points, the second one.
    b.s("<i><Points>").append(splinePoint(1.5f, 2, -3, "7", "1", "2"));
    b.append(splinePoint(4, 0, 5.5f, "8", "12.5", "7"));
    b.s("</Points>").crlf().s("</i>").crlf();
    b.s("<i><Points>").append(splinePoint(9, 1, 9, "0", "3", "3"));
    b.s("</Points>").crlf().s("</i>").crlf();
    return b.s("</TerrainNormalSplines>").crlf();
  }

  // A native slot: the building at (x, -8192, 0), the gate at (x + 4096, -4096, 3), then the
  // street points, which may be none.
  Bytes slot(const std::string& id, int64_t x, const std::vector<Point>& streetPoints) const {
    Bytes b("<i>");
    b.append(el("ID", id)).append(el("GUID", "100")).append(el("BuildingSet", "1"));
    b.append(wrapped("BuildingPosition", Bytes().i64(x).i64(-8192).i64(0)));
    b.append(el("BuildingDirection", "2")).append(el("BuildingID", "9"));
    b.append(el("GateSet", "0"));
    b.append(wrapped("GatePosition", Bytes().i64(x + 4096).i64(-4096).i64(3)));
    b.append(el("GateDirection", "0")).append(el("GateID", "10"));
    b.s("<StreetPoints>");
    for (Point p : streetPoints) b.append(point(p));
    return b.s("</StreetPoints>").crlf().s("</i>").crlf();
  }

  Bytes natives() const {
    Bytes b("<NativeSlots>");
    b.append(slot("3", 4096, {{5, 6}, {7, 8}}));
    // The second slot has an empty StreetPoints element.
    b.append(slot("4", 40960, {}));
    return b.s("</NativeSlots>").crlf();
  }

  // The position blob goes straight into "<position>", without `wrapped`, so it is the same in
  // both formats.
  Bytes coursePoint(float a, float b2, float c, const std::string& w) const {
    Bytes b("<i><position>");
    b.blob(singles(a, b2, c)).s("</position>").crlf();
    b.append(el("width", w)).append(el("border", "1")).append(el("depth", "2"));
    return b.s("</i>").crlf();
  }

  // A river: its course points, then one build-blocking polygon and a list of path-blocking
  // points.
  Bytes river(const std::string& name, const std::vector<Bytes>& course,
              const std::vector<Point>& build, const std::vector<Point>& path) const {
    Bytes b("<i>");
    b.append(el("m_Setting", name)).s("<m_Points>");
    for (const Bytes& c : course) b.append(c);
    b.s("</m_Points>").crlf().s("<m_BuildBlocking><Polygon>");
    for (Point p : build) b.append(point(p));
    b.s("</Polygon>").crlf().s("</m_BuildBlocking>").crlf().s("<m_PathBlockings>");
    for (Point p : path) b.append(point(p));
    return b.s("</m_PathBlockings>").crlf().s("</i>").crlf();
  }

  Bytes rivers() const {
    Bytes b("<Rivers>");
    b.append(river("River_wide", {coursePoint(10, 1.5f, 20, "4"), coursePoint(11, 1.5f, 21, "5")},
                   {{-1, 1}, {4096, 4096}}, {{2, -2}}));
    b.append(river("River_small", {coursePoint(3, 0, 3, "1")}, {{0, 0}}, {{8192, 8192}}));
    return b.s("</Rivers>").crlf();
  }

  Bytes aiPoints() const {
    Bytes b("<AIPoints>");
    // Each row is an id, then the raster x and y.
    const char* points[][3] = {{"1", "12", "3"}, {"2", "4", "9"}, {"5", "0", "15"}};
    for (auto& p : points) {
      b.s("<i>").append(el("m_AIPointID", p[0]));
      b.s("<m_RasterPosition>").append(el("x", p[1])).append(el("y", p[2]));
      b.s("</m_RasterPosition>").crlf().s("</i>").crlf();
    }
    return b.s("</AIPoints>").crlf();
  }

  // The position is a bare blob of three 64-bit integers in both formats; `snaps` may be empty,
  // and MultiObject is always empty.
  Bytes constructionType(const std::string& type, const std::string& player, int64_t x,
                         const std::string& guid, const std::vector<Point>& snaps) const {
    Bytes b("<i>");
    b.append(el("Type", type)).append(el("PlayerID", player));
    b.s("<Position>").blob(Bytes().i64(x).i64(8192).i64(-1)).s("</Position>").crlf();
    b.append(el("Direction", "1.5")).append(el("GUID", guid)).append(el("Variation", "0"));
    b.append(el("SnapToHID", "17")).append(el("Name", "Tower"));
    b.s("<Positions>");
    for (Point p : snaps) b.append(point(p));
    b.s("</Positions>").crlf().s("<MultiObject></MultiObject>").crlf();
    return b.s("</i>").crlf();
  }

  Bytes constructions() const {
    Bytes b("<ConstructionRecords>");
    b.s("<i>").append(el("Name", "Residence")).s("<BuildList>");
    b.append(constructionType("A1", "2", 4096, "100", {{512, 1024}, {-2048, 4096}}));
    // The construction type without snap positions.
    b.append(constructionType("B", "0", 12288, "101", {}));
    b.s("</BuildList>").crlf().append(el("CheckPosition", "1")).append(el("PlayCounter", "3"));
    b.s("</i>").crlf();
    b.s("<i>").append(el("Name", "Farm")).s("<BuildList>");
    b.append(constructionType("C", "1", 0, "102", {{4096, 0}}));
    b.s("</BuildList>").crlf().append(el("CheckPosition", "0")).append(el("PlayCounter", "0"));
    b.s("</i>").crlf();
    return b.s("</ConstructionRecords>").crlf();
  }

  // The samples go row by row, kSide by kSide, from height(); the old format closes with a bare
  // "</>" and no CR LF.
  Bytes heightMap() const {
    Bytes samples;
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) samples.i16(height(r, c));
    Bytes b("<m_HeightMap>");
    b.blob(samples);
    if (old_) return b.s("</>");
    return b.s("</m_HeightMap>").crlf();
  }

  // The old format adds m_ZSize 0. The grid is 16 rows of two layers of kSide / 4 = 4 bytes, 128
  // bytes in all; each byte is truncated to 8 bits, so y = 1, layer 1, k = 2 gives (7 + 3 + 2) *
  // 37 = 444, stored as 188.
  Bytes pathBlocker() const {
    Bytes b("<m_PathBlockerLayer><BitGrid>");
    b.append(el("m_XSize", "16")).append(el("m_YSize", "16"));
    if (old_) b.append(el("m_ZSize", "0"));
    b.append(el("m_IntXSize", "1"));
    Bytes grid;
    for (int y = 0; y < kSide; ++y)
      for (int layer = 0; layer < 2; ++layer)
        for (int k = 0; k < kSide / 4; ++k)
          grid.u8(static_cast<uint8_t>((y * 7 + layer * 3 + k) * 37));
    b.s("<m_BitGrid>").blob(grid);
    if (old_)
      b.s("</></BitGrid>").crlf();
    else
      b.s("</m_BitGrid>").crlf().s("</BitGrid>").crlf();
    return b.s("</m_PathBlockerLayer>").crlf();
  }

  // Neighbours are a blob of 32-bit indices; with no neighbours the standard format leaves the
  // element empty and the old one writes "<data>empty</>".
  Bytes streetPoint(int64_t x, int64_t y, const std::vector<int32_t>& neighbours,
                    const std::string& type) const {
    Bytes b("<i>");
    b.append(wrapped("m_ptPos", Bytes().i64(x).i64(y)));
    b.s("<m_Neighbours>");
    if (!neighbours.empty()) {
      Bytes list;
      for (int32_t n : neighbours) list.i32(n);
      b.s(old_ ? "<data>" : "").blob(list).s(old_ ? "</>" : "");
    } else if (old_) {
      b.s("<data>empty</>");
    }
    b.s("</m_Neighbours>").crlf().append(el("m_Type", type));
    return b.s("</i>").crlf();
  }

  Bytes streets() const {
    Bytes b("<Streets>");
    b.append(el("iMaxIslandID", "4711")).s("<Data>");
    // Point 0 links to 1 and 2, point 1 to 0, and point 2 to none.
    b.append(streetPoint(4096, 4096, {1, 2}, "1"));
    b.append(streetPoint(8192, 4096, {0}, "1"));
    b.append(streetPoint(8192, 12288, {}, "2"));
    return b.s("</Data>").crlf().s("</Streets>").crlf();
  }

  // Opens "<Object>" and leaves it open; the caller appends the structure parts and "</Object>".
  Bytes objectHead(const std::string& id, const std::string& guid, int64_t p1, int64_t p2,
                   int64_t p3) const {
    Bytes b;
    b.s("<Object>").append(el("m_ID", id)).append(el("m_GUID", guid));
    b.append(el("m_Variation", "0"));
    b.append(wrapped("m_Position", Bytes().i64(p1).i64(p2).i64(p3)));
    return b.append(el("m_PlayerID", "2")).append(el("m_Orientation", "1"));
  }

  // 3 * 4 + 4 + 2 + 3 * 4 + 12 * 4 = 78 bytes; the long form adds 4 + 12 * 4 = 52 for 130.
  static Bytes meshPayload(bool long130) {
    Bytes p;
    p.i32(11).i32(12).i32(13).f32(0.5f).i16(-7).i32(21).i32(22).i32(23);
    for (int k = 1; k <= 12; ++k) p.f32(static_cast<float>(k) / 4);
    if (long130) {
      p.i32(99);
      for (int k = 1; k <= 12; ++k) p.f32(static_cast<float>(-k));
    }
    return p;
  }

  Bytes standardMesh(bool long130, const std::string& idle) const {
    Bytes b("<PropertyMesh><m_RenderParameters>");
    b.blob(meshPayload(long130)).s("</m_RenderParameters>").crlf();
    return b.append(el("m_IdleSequenceID", idle)).s("</PropertyMesh>").crlf();
  }

  // The position has its own "<data>" wrapper; these entries are written only in the old format.
  Bytes movement(const std::string& time, float a) const {
    Bytes b("<i>");
    b.append(el("Time", time));
    b.s("<Position><data>").blob(singles(a, a + 1, a + 2)).s("</></Position>").crlf();
    b.s("<Rotation>").append(el("w", "1")).append(el("x", "0")).append(el("y", "0"));
    b.append(el("z", "0")).s("</Rotation>").crlf().append(el("Scale", "1"));
    b.s("<Color>").append(el("r", "255")).append(el("g", "128")).append(el("b", "0"));
    b.append(el("a", "255")).s("</Color>").crlf();
    return b.s("</i>").crlf();
  }

  // Entry k has time k * 10 and position floats from 0.5 * k.
  Bytes oldMesh(int entries) const {
    Bytes b("<PropertyMesh><m_RenderParameters><m_MovementInfos>");
    for (int k = 0; k < entries; ++k) b.append(movement(std::to_string(k * 10), 0.5f * k));
    b.s("</m_MovementInfos>").crlf().s("</m_RenderParameters>").crlf();
    b.append(el("m_RemainingSequenceTime", "5")).append(el("m_LastSequenceID", "6"));
    b.append(el("m_LastLoopedSequenceID", "7")).append(el("m_LastLoopedSequenceSpeed", "1.0"));
    b.append(el("m_StartSequenceAfterCurrent", "0"));
    return b.s("</PropertyMesh>").crlf();
  }

  // Only in the old format does each dock block carry its own m_HIDReserved.
  Bytes harbourBlock(const std::string& reserved, int64_t x, int64_t y) const {
    Bytes b("<i>");
    if (old_) b.append(el("m_HIDReserved", reserved));
    b.append(el("m_bEnabled", "1")).append(wrapped("m_ptPosition", Bytes().i64(x).i64(y)));
    return b.append(el("m_Direction", "3")).s("</i>").crlf();
  }

  Bytes harbour() const {
    Bytes b("<Blocking><m_pHarbor><m_HarbourDock>");
    b.append(harbourBlock("42", 4096, 8192)).append(harbourBlock("42", -4096, 0));
    b.s("</m_HarbourDock>").crlf();
    // The registered ships (and the harbour's reserved HID) exist in the standard format only.
    if (!old_)
      b.s("<m_RegisteredShips></m_RegisteredShips>").crlf().append(el("m_HIDReserved", "42"));
    return b.s("</m_pHarbor>").crlf().s("</Blocking>").crlf();
  }

  // An empty neighbourhood, marked with "<data>empty</>" in the old format only.
  Bytes boidSpawner() const {
    Bytes b("<BoidSpawner><m_Neighborhood>");
    if (old_) b.s("<data>empty</>");
    return b.s("</m_Neighborhood>").crlf().s("</BoidSpawner>").crlf();
  }

  // The simple list opens an outer "<Objects>" that this method leaves open; nature(false) closes
  // it, so file() must call these four helpers in their order.
  Bytes objects(bool simple) const {
    Bytes b(simple ? "<Objects><Simple><Objects>" : "<Handle><Objects>");
    if (simple) {
      // A wall with a short blocking and a property influence.
      b.append(objectHead("100", "100", 4096, 8192, 12288));
      // Simple wall: the 78-byte mesh in the standard format, one movement entry in the old one.
      b.append(old_ ? oldMesh(1) : standardMesh(false, "4"));
      b.s("<PropertyInfluence></PropertyInfluence>").crlf().s("<Blocking></Blocking>").crlf();
      b.s("<Wall>").append(el("m_ChildHID", "101")).append(el("m_bInvisible", "0"));
      b.s("</Wall>").crlf().s("</Object>").crlf();
      // A harbour with a boid spawner, and the long mesh or three movement entries.
      b.append(objectHead("205", "101", 20480, 4096, 512));
      b.append(old_ ? oldMesh(3) : standardMesh(true, "8"));
      b.append(harbour()).append(boidSpawner()).s("</Object>").crlf();
      // An object without a structure part, off the height raster.
      b.append(objectHead("7", "102", -40960, 4096 * 300, 0)).s("</Object>").crlf();
    } else {
      b.append(objectHead("300", "100", 8192, 8192, 0));
      b.append(old_ ? oldMesh(2) : standardMesh(false, "0"));
      b.s("</Object>").crlf();
    }
    b.s("</Objects>").crlf();
    return b.s(simple ? "</Simple>" : "</Handle>").crlf();
  }

  // The nature orientation is four elements w, x, y, z in the old format and a blob of four floats
  // in the standard one, with the same values.
  Bytes natureObject(const std::string& id, int64_t p1, int64_t p2, int64_t p3) const {
    Bytes b("<Object>");
    b.append(el("m_ID", id)).append(el("m_GUID", "100")).append(el("m_Variation", "2"));
    b.append(wrapped("m_Position", Bytes().i64(p1).i64(p2).i64(p3)));
    b.append(el("m_PlayerID", "0")).append(el("m_Orientation", "3"));
    b.s("<Nature>").append(el("m_Scale", "1.25"));
    if (old_) {
      b.s("<m_Orientation>").append(el("w", "1")).append(el("x", "0")).append(el("y", "0.5"));
      b.append(el("z", "0")).s("</m_Orientation>").crlf();
    } else {
      b.s("<m_Orientation>").blob(Bytes().f32(1).f32(0).f32(0.5f).f32(0));
      b.s("</m_Orientation>").crlf();
    }
    b.append(el("m_InvisibleRefCounter", "0"));
    return b.s("</Nature>").crlf().s("</Object>").crlf();
  }

  Bytes nature(bool isNature) const {
    Bytes b(isNature ? "<Nature><Objects>" : "<Grass><Objects>");
    if (isNature) {
      b.append(natureObject("400", 4096, 4096, 0)).append(natureObject("401", 8192, 0, 4096));
    } else {
      b.append(natureObject("500", 12288, 16384, 0));
    }
    b.s("</Objects>").crlf();
    if (isNature) return b.s("</Nature>").crlf();
    // The extra "</Objects>" closes the outer list opened by objects(true).
    return b.s("</Grass>").crlf().s("</Objects>").crlf();
  }

  Bytes keyValues(const std::string& tag,
                  const std::vector<std::pair<std::string, std::string>>& entries) const {
    Bytes b("<" + tag + ">");
    // Each entry is a k element followed by its v element, in the given order, which is not
    // sorted.
    for (const auto& [k, v] : entries) b.append(el("k", k)).append(el("v", v));
    return b.s("</" + tag + ">").crlf();
  }

  Bytes groups() const {
    Bytes b("<ObjectGroups>");
    // A group of three ids, then an empty group with an empty blob.
    b.append(item(Bytes().i32(100).i32(101).i32(205)));
    b.append(item(Bytes()));
    return b.s("</ObjectGroups>").crlf();
  }

  // "</>", followed by CR LF in the standard format.
  Bytes close(const std::string& before = "") const {
    Bytes b(before + "</>");
    if (!old_) b.crlf();
    return b;
  }

  // Each close("<Tag>value") opens its tags and closes only the innermost, so a bare close() later
  // ends the outer tag: 16 by 16 tiles give TileCount 256.
  Bytes textures() const {
    Bytes b;
    b.append(close("<Terrain><Version>3")).append(close("<TileCountX>16"));
    b.append(close("<TileCountZ>16")).append(close("<TileCount>256"));
    b.append(close("<ChunkMap><Width>1")).append(close("<Height>1"));
    // An element with a height map and two textures.
    b.append(close("<Element><VertexResolution>17")).append(close("<Flags>0"));
    b.append(close("<HeightMap><Width>17"));
    Bytes heights;
    for (int k = 0; k < 10; ++k) heights.u8(static_cast<uint8_t>(k));
    // The height data is only 10 bytes although Width is 17; the first close() ends Data, the
    // second HeightMap.
    b.s("<Data>").blob(heights).append(close()).append(close());
    for (int texture : {3, 7}) {
      b.append(close("<TexIndexData><TextureIndex>" + std::to_string(texture)));
      b.append(close("<AlphaMap><Width>17"));
      Bytes alpha;
      // 289 bytes, 17 by 17, of texture * 10 each.
      alpha.fill(static_cast<uint8_t>(texture * 10), 289);
      // These three close Data, AlphaMap and TexIndexData.
      b.s("<Data>").blob(alpha).append(close()).append(close()).append(close());
    }
    // Ends the first Element.
    b.append(close());
    // An element without a height map.
    b.append(close("<Element><VertexResolution>9")).append(close("<Flags>2")).append(close());
    // These two end ChunkMap and then Terrain.
    return b.append(close()).append(close());
  }

  bool old_;
};

// The island of EverySection loaded as the editor loads it, with the repository's support lists.
inline void loadEverySection(isd::Island& isl, bool old) {
  // The support lists are loaded into the island first, then the bytes are read into it.
  loadRepositoryReferenceLists(isl);
  loadBytes(isl, EverySection(old).file());
}

}  // namespace isdtest
