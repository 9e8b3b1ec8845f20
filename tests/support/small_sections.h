// Sections of an island file, built byte by byte in the standard format from a few values,
// for tests of one rule or one difference each.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/island_bytes.h"

namespace isdtest::sections {

// Two raw 64-bit coordinates, written by point as a 16-byte blob.
struct P {
  int64_t x, y;
};

inline Bytes el(const std::string& name, const std::string& value) {
  return Bytes("<" + name + ">" + value + "</" + name + ">").crlf();
}
// One "<i>" element whose blob holds x then y, each a little-endian int64.
inline Bytes point(P p) {
  return Bytes("<i>").blob(Bytes().i64(p.x).i64(p.y)).s("</i>").crlf();
}

// Each polygon becomes "<i><Polygon>" with its points; an empty list leaves only the open and
// close tags of `tag`.
inline Bytes shapes(const std::string& tag, const std::vector<std::vector<P>>& polygons) {
  Bytes b("<" + tag + ">");
  for (const auto& polygon : polygons) {
    b.s("<i><Polygon>");
    for (P p : polygon) b.append(point(p));
    b.s("</Polygon>").crlf().s("</i>").crlf();
  }
  return b.s("</" + tag + ">").crlf();
}

// Each x becomes one surf point whose 12-byte position blob holds the floats x, 0 and 1, with a
// fixed width of 2.
inline Bytes surfLine(const std::string& name, const std::vector<float>& xs) {
  Bytes b("<SurfLines><i>");
  b.append(el("SurfSetting", name)).s("<SurfLinePoints>");
  for (float x : xs) {
    b.s("<i><Position>").blob(Bytes().f32(x).f32(0).f32(1)).s("</Position>").crlf();
    b.append(el("Width", "2")).s("</i>").crlf();
  }
  return b.s("</SurfLinePoints>").crlf().s("</i>").crlf().s("</SurfLines>").crlf();
}

inline Bytes coastLine(const std::vector<P>& points) {
  Bytes b("<CoastBuildingLines><i><Points>");
  for (P p : points) b.append(point(p));
  b.s("</Points>").crlf().s("<Directions>");
  // One direction per segment, so one fewer than the points: 3 points give 2 entries, and 0 or 1
  // point give none.
  for (size_t k = 1; k < points.size(); ++k) b.s("<i>0</i>").crlf();
  return b.s("</Directions>").crlf().s("</i>").crlf().s("</CoastBuildingLines>").crlf();
}

// Every lake gets the water height 12 and its points in the given order.
inline Bytes lakes(const std::vector<std::pair<std::string, std::vector<P>>>& list) {
  Bytes b("<Lakes>");
  for (const auto& [name, points] : list) {
    b.s("<i>").append(el("m_Setting", name)).append(el("m_WaterHeight", "12")).s("<m_Points>");
    for (P p : points) b.append(point(p));
    b.s("</m_Points>").crlf().s("</i>").crlf();
  }
  return b.s("</Lakes>").crlf();
}

// Point k sits at the floats (1 + k, 0, 2), so 3 points have x 1, 2 and 3; each has height 1 and
// two widths of 1.
inline Bytes spline(int points) {
  Bytes b("<TerrainNormalSplines><i><Points>");
  for (int k = 0; k < points; ++k) {
    b.s("<i><Position>").blob(Bytes().f32(1.0f + k).f32(0).f32(2)).s("</Position>").crlf();
    b.append(el("Height", "1")).s("<Widths><i>1</i>").crlf().s("<i>1</i>").crlf();
    b.s("</Widths>").crlf().s("</i>").crlf();
  }
  return b.s("</Points>").crlf().s("</i>").crlf().s("</TerrainNormalSplines>").crlf();
}

// A river with the given course points (x, y in tiles) and one point in each blocking list.
inline Bytes river(const std::string& name, const std::vector<std::pair<float, float>>& course) {
  Bytes b("<Rivers><i>");
  b.append(el("m_Setting", name)).s("<m_Points>");
  for (auto [x, y] : course) {
    // The course pair is stored as (x, 0, y), the y going into the third float.
    b.s("<i><position>").blob(Bytes().f32(x).f32(0).f32(y)).s("</position>").crlf();
    b.append(el("width", "2")).append(el("border", "1")).append(el("depth", "1")).s("</i>").crlf();
  }
  // The blocking lists hold fixed points, (4096, 4096) in the build blocking and (8192, 4096) in
  // the path blockings, whatever the course is.
  b.s("</m_Points>").crlf().s("<m_BuildBlocking><Polygon>").append(point({4096, 4096}));
  b.s("</Polygon>").crlf().s("</m_BuildBlocking>").crlf().s("<m_PathBlockings>");
  b.append(point({8192, 4096})).s("</m_PathBlockings>").crlf().s("</i>").crlf();
  return b.s("</Rivers>").crlf();
}

// x and y are written as the text given, not as numbers.
inline Bytes aiPoint(const std::string& x, const std::string& y) {
  Bytes b("<AIPoints><i>");
  b.append(el("m_AIPointID", "1")).s("<m_RasterPosition>").append(el("x", x)).append(el("y", y));
  return b.s("</m_RasterPosition>").crlf().s("</i>").crlf().s("</AIPoints>").crlf();
}

// A construction record with one type (GUID 1000005, named in the GUID list).
inline Bytes construction(const std::string& recordName) {
  Bytes b("<ConstructionRecords><i>");
  b.append(el("Name", recordName)).s("<BuildList><i>");
  b.append(el("Type", "Haus")).append(el("PlayerID", "0"));
  // The position blob holds three int64 values, (4096, 4096, 0), 24 bytes in all.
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
inline Bytes streets(const std::vector<Street>& points) {
  Bytes b("<Streets>");
  b.append(el("iMaxIslandID", "1")).s("<Data>");
  for (const Street& s : points) {
    b.s("<i><m_ptPos>").blob(Bytes().i64(s.p.x).i64(s.p.y)).s("</m_ptPos>").crlf();
    b.s("<m_Neighbours>");
    // An empty neighbour list writes no blob at all, leaving "<m_Neighbours></m_Neighbours>"
    // rather than a blob of length 0.
    if (!s.neighbours.empty()) {
      Bytes list;
      for (int32_t n : s.neighbours) list.i32(n);
      b.blob(list);
    }
    b.s("</m_Neighbours>").crlf().append(el("m_Type", "1")).s("</i>").crlf();
  }
  return b.s("</Data>").crlf().s("</Streets>").crlf();
}

// The id and GUID are written as text; the position as three int64 values in the order x, y, z.
struct Obj {
  std::string id;
  std::string guid;
  int64_t x, y, z;
};
// "<Object>" is left open so the caller can add a Nature part before closing it.
inline Bytes objectElement(const Obj& o) {
  Bytes b("<Object>");
  b.append(el("m_ID", o.id)).append(el("m_GUID", o.guid)).append(el("m_Variation", "0"));
  b.s("<m_Position>").blob(Bytes().i64(o.x).i64(o.y).i64(o.z)).s("</m_Position>").crlf();
  return b.append(el("m_PlayerID", "0")).append(el("m_Orientation", "0"));
}
// Simple objects without a structure part.
inline Bytes simpleObjects(const std::vector<Obj>& objects) {
  Bytes b("<Objects><Simple><Objects>");
  // Simple objects are closed right after their common elements.
  for (const Obj& o : objects) b.append(objectElement(o)).s("</Object>").crlf();
  return b.s("</Objects>").crlf().s("</Simple>").crlf();
}
inline Bytes natureObject(const Obj& o) {
  Bytes b = objectElement(o);
  b.s("<Nature>").append(el("m_Scale", "1"));
  // The orientation blob holds four floats, 1, 0, 0, 0, 16 bytes.
  b.s("<m_Orientation>").blob(Bytes().f32(1).f32(0).f32(0).f32(0)).s("</m_Orientation>").crlf();
  return b.append(el("m_InvisibleRefCounter", "0")).s("</Nature>").crlf().s("</Object>").crlf();
}
// The nature section, read only when the grass section follows it.
inline Bytes natureObjects(const std::vector<Obj>& nature) {
  Bytes b("<Nature><Objects>");
  for (const Obj& o : nature) b.append(natureObject(o));
  b.s("</Objects>").crlf().s("</Nature>").crlf();
  // An empty grass section is appended after the nature section.
  return b.s("<Grass><Objects>").s("</Objects>").crlf().s("</Grass>").crlf();
}

// Entries are written as k then v, in the given order; duplicate keys are written as given.
inline Bytes keyValues(const std::string& tag,
                       const std::vector<std::pair<std::string, std::string>>& entries) {
  Bytes b("<" + tag + ">");
  for (const auto& [k, v] : entries) b.append(el("k", k)).append(el("v", v));
  return b.s("</" + tag + ">").crlf();
}

inline Bytes groups(const std::vector<std::vector<int32_t>>& list) {
  Bytes b("<ObjectGroups>");
  for (const auto& group : list) {
    Bytes payload;
    for (int32_t hid : group) payload.i32(hid);
    // Each group is one blob of its HIDs as int32: 3 HIDs give a length of 12.
    b.s("<i>").blob(payload).s("</i>").crlf();
  }
  return b.s("</ObjectGroups>").crlf();
}

// Writes side * side samples of k % 50, running 0 to 49 and repeating: side 16 gives 256 samples,
// 512 bytes.
inline Bytes heightMap(int side) {
  Bytes samples;
  for (int k = 0; k < side * side; ++k) samples.i16(static_cast<int16_t>(k % 50));
  Bytes b("<m_GOPManager><m_GRIDManager><m_HeightMap>");
  // "<m_GOPManager>" stays open; textures begins with its closing tag.
  return b.blob(samples).s("</m_HeightMap>").crlf().s("</m_GRIDManager>").crlf();
}

// The sizes are fixed at 32 by 32, while the grid byte count comes from gridBytes, each byte 0x1b.
inline Bytes pathBlocker(int gridBytes) {
  Bytes b("<m_PathBlockerLayer><BitGrid>");
  b.append(el("m_XSize", "32")).append(el("m_YSize", "32")).append(el("m_IntXSize", "1"));
  Bytes grid;
  grid.fill(0x1b, static_cast<size_t>(gridBytes));
  b.s("<m_BitGrid>").blob(grid).s("</m_BitGrid>").crlf().s("</BitGrid>").crlf();
  return b.s("</m_PathBlockerLayer>").crlf();
}

// The texture block after "</m_GOPManager>": a chunk map and one element per texture list,
// each with a height map of 8 bytes of `heights` and an alpha map of its texture number.
inline Bytes textures(int width, int height, const std::vector<std::vector<int>>& elements,
                      uint8_t heights = 1) {
  // The block opens by closing the manager element that heightMap left open.
  Bytes b("</m_GOPManager>");
  b.crlf();
  // Appends `before` and "</>"; close("") writes a bare "</>" that ends one open element.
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
    // The height data is 8 bytes, each equal to heights.
    b.s("<Data>").blob(Bytes().fill(heights, 8));
    // These two close the Data and the HeightMap elements.
    close("");
    close("");
    for (int t : indices) {
      close("<TexIndexData><TextureIndex>" + std::to_string(t));
      close("<AlphaMap><Width>17");
      // The alpha map is 17 * 17 = 289 bytes, each the texture number cast to 8 bits, so 256 would
      // become 0.
      b.s("<Data>").blob(Bytes().fill(static_cast<uint8_t>(t), 289));
      // These three close the Data, AlphaMap and TexIndexData elements.
      close("");
      close("");
      close("");
    }
    // Closes the Element.
    close("");
  }
  // These two close the ChunkMap and the Terrain elements.
  close("");
  close("");
  return b;
}

// An island file of the header (16 by 16 tiles unless said) and the given sections.
inline Bytes island(std::initializer_list<Bytes> sections, int width = 16, int height = 16) {
  // The header uses the default clime 1 and difficulty 2; the sections follow in the order given,
  // with nothing in between.
  Bytes b = isdtest::standardHeader(width, height);
  for (const Bytes& s : sections) b.append(s);
  return b;
}

}  // namespace isdtest::sections
