// The program's version, as the build sets it.
#pragma once

namespace isd {

// "1.0.0" and the like.
const char* programVersion();

}  // namespace isd
