// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetSurfLines(Island& /*isl*/) {}
void GetSandbanks(Island& /*isl*/) {}
void WriteSurfLines(Island& /*isl*/) {}
void WriteSandbanks(Island& /*isl*/) {}

}  // namespace isd
