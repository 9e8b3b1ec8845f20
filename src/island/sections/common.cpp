#include "island/sections/common.h"

#include "island/island.h"
#include "island/numbers.h"

namespace isd {

SectionWindow openSection(Island& isl, std::string_view openTag, std::string_view closeTag,
                          int32_t from) {
  InputBuffer& in = isl.in;
  SectionWindow w;
  w.J = in.BufMoveTo(in.IISize, from, openTag);
  int32_t close = in.BufMoveTo(in.IISize, w.J, closeTag);
  w.end = close - static_cast<int32_t>(closeTag.size());
  in.IBufPtr = w.end;
  return w;
}

int32_t cellInt32(const Island& isl, int grid, int col, int row) {
  std::string_view s = isl.grids.GetFromGrid(grid, col, row);
  if (auto v = parseInt32(s)) return *v;
  throw ConversionError::inCell("Cannot write the island", grid, row, col, s, "integer");
}

int64_t cellInt64(const Island& isl, int grid, int col, int row) {
  std::string_view s = isl.grids.GetFromGrid(grid, col, row);
  if (auto v = parseInt64(s)) return *v;
  throw ConversionError::inCell("Cannot write the island", grid, row, col, s, "integer");
}

float cellSingle(const Island& isl, int grid, int col, int row) {
  std::string_view s = isl.grids.GetFromGrid(grid, col, row);
  if (auto v = parseFraction(s, isl.decimalSeparator())) return static_cast<float>(*v);
  throw ConversionError::inCell("Cannot write the island", grid, row, col, s, "number");
}

std::vector<int32_t> cellInt32List(const Island& isl, int grid, int col, int row) {
  std::string_view s = isl.grids.GetFromGrid(grid, col, row);
  std::vector<int32_t> values;
  if (s.empty()) return values;
  size_t start = 0;
  while (true) {
    size_t comma = s.find(',', start);
    std::string_view item(s.data() + start,
                          (comma == std::string::npos ? s.size() : comma) - start);
    auto v = parseInt32(item);
    if (!v)
      throw ConversionError::inCell("Cannot write the island", grid, row, col, item, "integer");
    values.push_back(*v);
    if (comma == std::string::npos) return values;
    start = comma + 1;
  }
}

}  // namespace isd
