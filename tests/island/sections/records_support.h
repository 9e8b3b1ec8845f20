// Helpers for the tests of the construction, street and object-link sections: loading a file
// built byte by byte, running one writer, and reading rows back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "island/island.h"
#include "island/sections/sections.h"
#include "support/island_bytes.h"

namespace recordstest {

using isdtest::Bytes;
using Rows = isdtest::Rows;

enum class Format { Standard, Old };

inline const char* formatName(Format f) {
  return f == Format::Old ? "Old" : "Standard";
}

// A whole island file: the header of the format, then the given section bytes.
inline Bytes islandWith(Format f, const Bytes& section) {
  Bytes file = f == Format::Old ? isdtest::oldHeader() : isdtest::standardHeader();
  return file.append(section);
}

// Loads the file as the editor does (all readers, in order).
inline void load(isd::Island& isl, Format f, const Bytes& section) {
  isdtest::loadBytes(isl, islandWith(f, section));
  ASSERT_EQ(isl.TheIsland.BadFormat, f == Format::Old);
}

// Runs the given readers on every prefix of the file (a file cut off anywhere) and writes
// the tables back: nothing may crash, hang or read outside the bytes.
inline void readEveryTruncation(const Bytes& file, std::vector<void (*)(isd::Island&)> readers,
                                void (*writer)(isd::Island&)) {
  for (size_t n = 0; n <= file.size(); ++n) {
    isd::Island isl;
    isdtest::setBytes(isl, Bytes(std::string_view(file.str()).substr(0, n)));
    isl.ClearStringGrids();
    for (auto reader : readers) reader(isl);
    isl.out.reset();
    writer(isl);
  }
}

// Runs one writer on an empty output buffer and returns its bytes.
inline std::string writeWith(isd::Island& isl, void (*writer)(isd::Island&)) {
  isl.out.reset();
  writer(isl);
  return std::string(isl.out.written());
}

// The cells 0..columns-1 of every data row of a table.
inline Rows rowsOf(const isd::Island& isl, int grid, int columns) {
  return isdtest::tableRows(isl, grid, columns);
}

// Empties the tables and appends the given rows to one table, cell by cell.
inline void fillTable(isd::Island& isl, int grid, const Rows& rows) {
  isl.ClearStringGrids();
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c)
      isl.grids.AddStringToGrid(grid, static_cast<int>(c), row[c], c == 0);
}

// Status row r as "read,write,mitCG,ohneCG,remark".
inline std::string statusRow(const isd::Island& isl, int r) {
  std::string s;
  for (int c = 1; c <= 5; ++c) {
    if (c > 1) s += ',';
    s += isl.zustand.cell(c, r);
  }
  return s;
}

// "CDATA[" + length + the values as little-endian int32 + "]".
inline Bytes int32Blob(const std::vector<int32_t>& values) {
  Bytes payload;
  for (int32_t v : values) payload.i32(v);
  return Bytes().blob(payload);
}

}  // namespace recordstest
