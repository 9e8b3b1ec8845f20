// Helpers for the terrain section tests: running one reader on bytes, filling a table for a
// writer, and looking at rows and status rows.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "island/island.h"
#include "island/load.h"
#include "island/sections/sections.h"
#include "support/island_bytes.h"

namespace terraintest {

using isdtest::Bytes;
using Rows = isdtest::Rows;

// The bytes of one map point blob: "CDATA[" + 16 + x + y + "]".
inline Bytes pointBlob(int64_t x, int64_t y) {
  return Bytes().blob(Bytes().i64(x).i64(y));
}

// The bytes of one 3-D point blob: "CDATA[" + 12 + f1 + f2 + f3 + "]".
inline Bytes position(float f1, float f2, float f3) {
  return Bytes().blob(Bytes().f32(f1).f32(f2).f32(f3));
}

// A point item in the layout of the shapes, coast lines and lakes, in either format.
inline Bytes pointItem(int64_t x, int64_t y, bool old) {
  Bytes b;
  b.s(old ? "<i><data>" : "<i>").append(pointBlob(x, y)).s(old ? "</></i>" : "</i>").crlf();
  return b;
}

// Empties the tables and runs one reader on the given file bytes.
inline void readWith(isd::Island& isl, const Bytes& file, void (*reader)(isd::Island&)) {
  isdtest::setBytes(isl, file);
  isl.ClearStringGrids();
  isl.in.IBufPtr = 0;
  reader(isl);
}

// Runs one writer on an empty output buffer and returns its bytes.
inline std::string writeWith(isd::Island& isl, void (*writer)(isd::Island&)) {
  isl.out.reset();
  writer(isl);
  return std::string(isl.out.written());
}

// Empties the tables and appends the given rows to one table, cell by cell.
inline void fillTable(isd::Island& isl, int grid, const Rows& rows) {
  isl.ClearStringGrids();
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c)
      isl.grids.AddStringToGrid(grid, static_cast<int>(c), row[c], c == 0);
}

using isdtest::tableRows;

// A status row as "read|write|mit|ohne|remark".
inline std::string statusRow(const isd::Island& isl, int row) {
  std::string s;
  for (int c = 1; c <= 5; ++c) s += isl.zustand.cell(c, row) + (c < 5 ? "|" : "");
  return s;
}

}  // namespace terraintest
