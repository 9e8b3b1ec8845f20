// Island files for tests, built byte by byte from the file layout (never by the writer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "island/island.h"

namespace isdtest {

class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(std::string_view text) { s(text); }

  Bytes& s(std::string_view text);  // raw bytes (tags, text values)
  Bytes& crlf() { return s("\r\n"); }
  Bytes& u8(uint8_t v);
  Bytes& i16(int16_t v) { return le(v); }
  Bytes& u16(uint16_t v) { return le(v); }
  Bytes& i32(int32_t v) { return le(v); }
  Bytes& u32(uint32_t v) { return le(v); }
  Bytes& i64(int64_t v) { return le(v); }
  Bytes& f32(float v) { return le(v); }
  Bytes& append(const Bytes& other);
  Bytes& fill(uint8_t v, size_t n);
  // "CDATA[", the 4-byte length of the payload, the payload, "]".
  Bytes& blob(const Bytes& payload);
  // The same with an explicit length field that need not match the payload.
  Bytes& blobWithLength(uint32_t length, const Bytes& payload);

  size_t size() const { return data_.size(); }
  const std::string& str() const { return data_; }
  std::vector<uint8_t> bytes() const { return {data_.begin(), data_.end()}; }

 private:
  template <typename T>
  Bytes& le(T v) {
    char b[sizeof(T)];
    __builtin_memcpy(b, &v, sizeof(T));
    data_.append(b, sizeof(T));
    return *this;
  }
  std::string data_;
};

// A standard-format header ("<Width>" ... "</UsedChunks>") with an all-used bit grid.
Bytes standardHeader(int32_t width = 64, int32_t height = 64, int32_t clime = 1,
                     int32_t difficulty = 2);
// The same in the old format: "<m_ZSize>" in the header and the bit grid closed by "</>".
Bytes oldHeader(int32_t width = 64, int32_t height = 64, int32_t clime = 1, int32_t difficulty = 2);

// Puts the bytes into the island's input buffer as LoadIsland would.
void setBytes(isd::Island& isl, const Bytes& file);
// The bytes through the load sequence of the editor and the tool (OpenIsland).
void loadBytes(isd::Island& isl, const Bytes& file);

// Collects the log lines.
struct LogCollector : isd::IslandListener {
  std::vector<std::string> lines;
  void logLine(std::string_view line) override { lines.emplace_back(line); }
};

// Table rows as text, for comparing a table with what a test expects.
using Rows = std::vector<std::vector<std::string>>;

// The data rows of a table, each cut to its first `columns` cells.
inline Rows tableRows(const isd::Island& isl, int grid, int columns) {
  Rows rows;
  for (int r = 1; r <= isl.grids.GetNumLinesInGrid(grid); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < columns; ++c) row.emplace_back(isl.grids.GetFromGrid(grid, c, r));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The support lists of data/ (the repository's own).
void loadRepositoryReferenceLists(isd::Island& isl);

// The demo island of samples/ loaded as the editor loads it, with the repository's support
// lists. Returns false when the file cannot be read.
bool loadDemoIsland(isd::Island& isl);
// The bytes of the demo island file ("" when it cannot be read).
std::string demoIslandBytes();

}  // namespace isdtest
