// A large island for measuring load, write and drawing: the elements of a seed island
// repeated until the object tables hold the wanted number of objects, full 256 by 256 rasters
// and a texture block of 256 chunks with several alpha maps each.
#pragma once

#include <cstdint>
#include <string>

namespace isd {
struct Island;
}

namespace isdtool {

struct LargeIslandOptions {
  int objects = 100000;       // across simple, handle, nature and grass objects
  int otherCopies = 40;       // how often the other sections' elements are repeated
  int alphaMapsPerChunk = 4;  // texture entries per chunk
};

// Builds the large island from the seed (an island already loaded into `seed`) and returns
// the bytes of the file. The seed's tables are replaced by the enlarged ones.
std::string makeLargeIsland(isd::Island& seed, const LargeIslandOptions& options = {});

}  // namespace isdtool
