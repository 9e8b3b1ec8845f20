// A new island started from a template picture, and the height statistic of the raster.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace isd {

struct Island;

// Climate codes of the header.
constexpr int32_t kClimeOkzident = 0;
constexpr int32_t kClimeOrient = 1;

// Fills the header of a new square island of side W (after ClearIsland): sizes, climate,
// difficulty, used-chunk and path-blocker dimensions, the exploration message.
void InitIsland(Island& isl, int32_t W, int32_t clime, int32_t difficulty);

// The status rows a template start marks as done: 1, 14, 15 and 18, all 100 with "ok".
void reportTemplateRows(Island& isl);

// The height statistic of the raster over the island's width and height (limited to the
// raster): one line "i: <value>   num: <count>" per height that occurs, ascending, then
// "h<0 : <below>  h>=0: <at or above>".
std::vector<std::string> heightStatistics(const Island& isl);

}  // namespace isd
