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

// What the controls of a new island offer: the size spin (16 to 256, starting at 160), the
// climate panel (starting at "Okzident") and the difficulty spin (0 to 2, starting at 0).
constexpr int32_t kNewIslandMinSize = 16;
constexpr int32_t kNewIslandMaxSize = 256;
constexpr int32_t kNewIslandDefaultSize = 160;
constexpr int32_t kMaxDifficulty = 2;

// Fills the header of a new square island of side W (after ClearIsland): sizes, climate,
// difficulty, used-chunk and path-blocker dimensions, the exploration message.
void InitIsland(Island& isl, int32_t W, int32_t clime, int32_t difficulty);

// The core of a template start: empties the island as a load does (the texture panels, every
// table, the records and rasters) and fills the header of a new W by W island. The editor
// shows the picture and then reports the status rows (reportTemplateRows); writing the island
// afterwards gives a file in the standard format with empty sections and zero rasters.
void startNewIsland(Island& isl, int32_t W, int32_t clime, int32_t difficulty);

// The status rows a template start marks as done: 1, 14, 15 and 18, all 100 with "ok".
void reportTemplateRows(Island& isl);

// The height statistic of the raster over the island's width and height (limited to the
// raster): one line "i: <value>   num: <count>" per height that occurs, ascending, then
// "h<0 : <below>  h>=0: <at or above>".
std::vector<std::string> heightStatistics(const Island& isl);

}  // namespace isd
