// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetRivers(Island& /*isl*/) {}
void WriteRivers(Island& /*isl*/) {}

}  // namespace isd
