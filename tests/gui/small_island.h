// A small standard island for the widget tests, built byte by byte: two build-blocker polygons
// of 2 and 1 points.
#pragma once

#include <cstdint>

#include "support/island_bytes.h"

namespace guitest {

// One point of a build-blocker polygon.
inline isdtest::Bytes point(int64_t x, int64_t y) {
  isdtest::Bytes p;
  p.i64(x).i64(y);
  isdtest::Bytes b("<i>");
  return b.blob(p).s("</i>").crlf();
}

// Polygon 1: (8192, 4096), (12288, -4096); polygon 2: (40960, 20480).
inline isdtest::Bytes smallIsland(int clime = 1, bool old = false) {
  isdtest::Bytes b =
      old ? isdtest::oldHeader(64, 64, clime, 2) : isdtest::standardHeader(64, 64, clime, 2);
  b.s("<BuildBlockerShapes>");
  b.s("<i><Polygon>").append(point(8192, 4096)).append(point(12288, -4096));
  b.s("</Polygon>").crlf().s("</i>").crlf();
  b.s("<i><Polygon>").append(point(40960, 20480)).s("</Polygon>").crlf().s("</i>").crlf();
  b.s("</BuildBlockerShapes>").crlf();
  return b;
}

}  // namespace guitest
