// Arbitrary bytes as an island file: load every section, write the island, load the result.
// Nothing may crash, hang or read outside the buffers.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "island/island.h"
#include "island/load.h"
#include "island/numbers.h"
#include "island/write.h"

namespace {

bool loadBytes(isd::Island& isl, std::vector<uint8_t> bytes) {
  try {
    isd::OpenIsland(isl, std::move(bytes));
  } catch (const isd::ConversionError&) {
    return false;  // a load stops at a cell it cannot convert; the editor shows a message
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  isd::Island isl;
  if (!loadBytes(isl, std::vector<uint8_t>(data, data + size))) return 0;
  try {
    isd::InitNewIsland(isl);
  } catch (const isd::WriteError&) {
    return 0;
  } catch (const isd::ConversionError&) {
    return 0;
  }
  std::string_view written = isl.out.written();
  isd::Island again;
  loadBytes(again, std::vector<uint8_t>(written.begin(), written.end()));
  return 0;
}
