// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetFogbanks(Island& /*isl*/) {}
void WriteFogbanks(Island& /*isl*/) {}

}  // namespace isd
