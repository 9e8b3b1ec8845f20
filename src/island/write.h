// The write driver: the whole island file generated into the output buffer.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace isd {

struct Island;

// The island cannot be written (no valid width and height, a texture blob that does not fit
// the loaded file). Nothing is saved.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The widest and highest island the writer accepts: sixteen times the rasters' side.
constexpr int32_t kMaxWritableSide = 4096;

// Builds the whole file in the output buffer; BufWritePos is its length afterwards.
// Throws WriteError or ConversionError; the buffer content is then incomplete.
void InitNewIsland(Island& isl);

// The header.
void WriteGlobals(Island& isl);

}  // namespace isd
