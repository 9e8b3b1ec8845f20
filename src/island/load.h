// The load driver: the file into the input buffer, then the header and every section.
#pragma once

#include <string>

namespace isd {

struct Island;

// Reads the whole file into the input buffer. On failure returns false and leaves the
// previously loaded file, the records and the tables untouched.
bool LoadIsland(Island& isl, const std::string& fileName);

// Resets the island records and rasters before a load (ExplMessage, the path-blocker sizes
// and MaxIslandID keep their values).
void ClearIsland(Island& isl);

// Reads the header and calls every section reader in order. The tables must be empty
// (ClearStringGrids). A ConversionError from a reader stops the load there.
void ProcessIsland(Island& isl);

// The header's used-chunks bit grid.
void Getm_BitGrid(Island& isl);

}  // namespace isd
