// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetTerrainNormalSplines(Island& /*isl*/) {}
void WriteTerrainSplines(Island& /*isl*/) {}

}  // namespace isd
