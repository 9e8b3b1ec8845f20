// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetSendExplorationMessage(Island& /*isl*/) {}
void Getm_HeightMap(Island& /*isl*/) {}
void Getm_PathBlockerLayer(Island& /*isl*/) {}
void WriteExplMessage(Island& /*isl*/) {}
void WriteHeightMap(Island& /*isl*/) {}
void WritePathBlocker(Island& /*isl*/) {}

}  // namespace isd
