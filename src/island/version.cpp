/*
 * Hands out the version text that the build sets as ISD_VERSION.
 */
#include "island/version.h"

namespace isd {

const char* programVersion() {
  return ISD_VERSION;
}

}  // namespace isd
