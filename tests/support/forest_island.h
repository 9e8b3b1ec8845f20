// A small island for the nature brush, built byte by byte in either format: 32 by 32 tiles,
// sea in the west (x below 8) and sloping land elsewhere, one square build-blocker shape, a few
// nature and grass objects and an object name (whose HID is the largest of the HID list).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "island/island.h"
#include "support/island_bytes.h"

namespace isdtest {

class ForestIsland {
 public:
  explicit ForestIsland(bool old) : old_(old) {}

  static constexpr int32_t kSide = 32;
  static constexpr int32_t kTile = 4096;
  // The sea: columns below this x.
  static constexpr int kShore = 8;
  // The build blocker: the square of these corners in tiles.
  static constexpr int kBlockerWest = 10, kBlockerEast = 16, kBlockerSouth = 20, kBlockerNorth = 26;
  // The largest HID of the island (the object name's).
  static constexpr int64_t kLargestHID = 950;

  // The height of the raster sample in row r (y), column c (x).
  static int16_t height(int r, int c) {
    return static_cast<int16_t>(c < kShore ? -40 - r : 5 + 3 * r + c);
  }

  struct Object {
    std::string id;
    int32_t guid;
    double x, y;  // tiles
  };
  // The nature objects: two oaks and a beech in the middle of the island.
  static std::vector<Object> natureObjects() {
    return {{"400", 2000001, 12, 12}, {"401", 2000001, 14, 12.5}, {"402", 2000002, 20, 8}};
  }
  static std::vector<Object> grassObjects() { return {{"500", 2000010, 13, 13}}; }

  Bytes file() const {
    Bytes b = old_ ? oldHeader(kSide, kSide) : standardHeader(kSide, kSide);
    b.append(blocker());
    b.s("<SendExplorationMessage>1</SendExplorationMessage>").crlf();
    b.s("<m_GOPManager><m_GRIDManager>").append(heightMap()).s("</m_GRIDManager>").crlf();
    b.s("<Objects><Simple><Objects></Objects>").crlf().s("</Simple>").crlf();
    b.append(section(true)).append(section(false));
    b.s("<ObjectNames>").append(el("k", std::to_string(kLargestHID))).append(el("v", "Gate"));
    b.s("</ObjectNames>").crlf();
    return b.s("</m_GOPManager>").crlf();
  }

 private:
  Bytes el(const std::string& name, const std::string& value) const {
    return Bytes("<" + name + ">" + value + "</" + name + ">").crlf();
  }
  // "<tag>CDATA[" + payload + "]</tag>", the old format with "<data>" and "</>".
  Bytes wrapped(const std::string& tag, const Bytes& payload) const {
    Bytes b("<" + tag + (old_ ? "><data>" : ">"));
    return b.blob(payload).s(old_ ? "</></" + tag + ">" : "</" + tag + ">").crlf();
  }

  Bytes blocker() const {
    const int corners[][2] = {{kBlockerWest, kBlockerSouth},
                              {kBlockerEast, kBlockerSouth},
                              {kBlockerEast, kBlockerNorth},
                              {kBlockerWest, kBlockerNorth}};
    Bytes b("<BuildBlockerShapes><i><Polygon>");
    for (const auto& c : corners)
      b.append(wrapped("i", Bytes().i64(int64_t{c[0]} * kTile).i64(int64_t{c[1]} * kTile)));
    return b.s("</Polygon>").crlf().s("</i>").crlf().s("</BuildBlockerShapes>").crlf();
  }

  Bytes heightMap() const {
    Bytes samples;
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) samples.i16(height(r, c));
    Bytes b("<m_HeightMap>");
    b.blob(samples);
    return old_ ? b.s("</>") : b.s("</m_HeightMap>").crlf();
  }

  // One object in the writer's layout; stored as x, y, height (old format: x, height, y).
  Bytes object(const Object& o) const {
    const int64_t x = static_cast<int64_t>(o.x * kTile), y = static_cast<int64_t>(o.y * kTile);
    const int64_t h = height(static_cast<int>(o.y + 0.5), static_cast<int>(o.x + 0.5));
    Bytes b("<Object>");
    b.append(el("m_ID", o.id)).append(el("m_GUID", std::to_string(o.guid)));
    b.append(el("m_Variation", "0"));
    b.append(
        wrapped("m_Position", old_ ? Bytes().i64(x).i64(h).i64(y) : Bytes().i64(x).i64(y).i64(h)));
    b.append(el("m_PlayerID", "0")).append(el("m_Orientation", "0"));
    b.s("<Nature>").append(el("m_Scale", "1"));
    if (old_) {
      b.s("<m_Orientation>").append(el("w", "1")).append(el("x", "0")).append(el("y", "0"));
      b.append(el("z", "0")).s("</m_Orientation>").crlf();
    } else {
      b.s("<m_Orientation>").blob(Bytes().f32(1).f32(0).f32(0).f32(0));
      b.s("</m_Orientation>").crlf();
    }
    b.append(el("m_InvisibleRefCounter", "0"));
    return b.s("</Nature>").crlf().s("</Object>").crlf();
  }

  Bytes section(bool nature) const {
    Bytes b(nature ? "<Nature><Objects>" : "<Grass><Objects>");
    for (const Object& o : nature ? natureObjects() : grassObjects()) b.append(object(o));
    b.s("</Objects>").crlf();
    if (nature) return b.s("</Nature>").crlf();
    return b.s("</Grass>").crlf().s("</Objects>").crlf();
  }

  bool old_;
};

// The island loaded as the editor loads it, with the repository's support lists.
inline void loadForestIsland(isd::Island& isl, bool old) {
  loadRepositoryReferenceLists(isl);
  loadBytes(isl, ForestIsland(old).file());
}

}  // namespace isdtest
