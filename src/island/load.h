// The load driver: the file into the input buffer, then the header and every section.
#pragma once

#include <cstdint>
#include <string>

namespace isd {

struct Island;

// Whether a file could be read, and why not: the system's reason ("No such file or
// directory", "Permission denied", "Is a directory"), "not a regular file", or that it is too
// large for the input buffer. Tests as true when the file was read.
struct LoadResult {
  std::string failure;  // empty when the file was read
  explicit operator bool() const { return failure.empty(); }
};

// The largest file the input buffer takes (its length and positions are 32-bit).
constexpr int64_t kMaxIslandFileSize = 2147483646;

// Reads the whole file into the input buffer. On failure leaves the previously loaded file,
// the records and the tables untouched.
LoadResult LoadIsland(Island& isl, const std::string& fileName);

// Resets the island records and rasters before a load (ExplMessage, the path-blocker sizes
// and MaxIslandID keep their values).
void ClearIsland(Island& isl);

// Reads the header and calls every section reader in order. The tables must be empty
// (ClearStringGrids). A ConversionError from a reader stops the load there.
void ProcessIsland(Island& isl);

// The header's used-chunks bit grid.
void Getm_BitGrid(Island& isl);

}  // namespace isd
