// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetCoastBuildingLines(Island& /*isl*/) {}
void WriteCoastLines(Island& /*isl*/) {}

}  // namespace isd
