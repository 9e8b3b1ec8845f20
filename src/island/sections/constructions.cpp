// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetConstructionRecords(Island& /*isl*/) {}
void WriteConstructionRecords(Island& /*isl*/) {}

}  // namespace isd
