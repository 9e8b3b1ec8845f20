// Not yet implemented: reads and writes nothing.
#include "island/island.h"
#include "island/sections/sections.h"

namespace isd {

void GetSnapPartner(Island& /*isl*/) {}
void GetObjectNames(Island& /*isl*/) {}
void GetObjectGroups(Island& /*isl*/) {}
void WriteSnapPartner(Island& /*isl*/) {}
void WriteObjectNames(Island& /*isl*/) {}
void WriteObjectGroups(Island& /*isl*/) {}

}  // namespace isd
