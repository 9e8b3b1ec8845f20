// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetStreets(Island& /*isl*/) {}
void WriteStreets(Island& /*isl*/) {}

}  // namespace isd
