// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetBuildBlockerShapes(Island& /*isl*/) {}
void GetDesertShapes(Island& /*isl*/) {}
void WriteBuildBlocker(Island& /*isl*/) {}
void WriteDesertShapes(Island& /*isl*/) {}

}  // namespace isd
