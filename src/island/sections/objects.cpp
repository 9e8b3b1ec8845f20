// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetAllObjects(Island& /*isl*/) {}
void WriteSimpleObjects(Island& /*isl*/, int /*GridN*/) {}

}  // namespace isd
