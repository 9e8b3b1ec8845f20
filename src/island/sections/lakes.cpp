// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetLakes(Island& /*isl*/) {}
void WriteLakes(Island& /*isl*/) {}

}  // namespace isd
