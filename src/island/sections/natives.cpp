// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetNativeSlots(Island& /*isl*/) {}
void WriteNatives(Island& /*isl*/) {}

}  // namespace isd
