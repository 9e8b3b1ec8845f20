// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetAIPoints(Island& /*isl*/) {}
void WriteAIPoints(Island& /*isl*/) {}

}  // namespace isd
