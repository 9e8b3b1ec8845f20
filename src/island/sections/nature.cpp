// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetNatureObjects(Island& /*isl*/, int /*I*/) {}
void GetGrassObjects(Island& /*isl*/, int /*I*/) {}
void WriteNatureObjects(Island& /*isl*/, bool /*IsNature*/) {}

}  // namespace isd
