// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetTextureInfo(Island& /*isl*/) {}
void WriteTextures(Island& /*isl*/) {}

}  // namespace isd
