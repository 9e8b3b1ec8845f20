/*
 * Starts a new square island and reports on its height raster. startNewIsland empties the texture
 * panels, string grids and records first, then fills the header with InitIsland. heightStatistics
 * counts every height of the raster in a histogram covering all signed 16-bit values, then lists
 * each height that occurs, lowest first.
 */
#include "island/newisland.h"

#include <algorithm>
#include <array>

#include "island/island.h"
#include "island/load.h"

namespace isd {

void InitIsland(Island& isl, int32_t W, int32_t clime, int32_t difficulty) {
  IslandDataRec& d = isl.TheIsland;
  d.IWidth = W;
  d.IHeight = W;
  d.IClime = clime;
  d.IDifficulty = difficulty;
  // Integer division: W = 160 gives 10, and W = 20 gives 1.
  d.IM_XSize = W / 16;
  d.IM_YSize = W / 16;
  d.IM_ZSize = -1;
  d.IM_IntXSize = 1;
  d.ExplMessage = 1;
  // Twice the side: W = 160 gives 320.
  d.IPM_XSize = 2 * W;
  d.IPM_YSize = 2 * W;
  d.IPM_ZSize = -1;
  d.IPM_IntXSize = W / 16;
}

void startNewIsland(Island& isl, int32_t W, int32_t clime, int32_t difficulty) {
  isl.textures.clear();
  isl.ClearStringGrids();
  // InitIsland runs last, so the clearing cannot undo the header it writes.
  ClearIsland(isl);
  InitIsland(isl, W, clime, difficulty);
}

void reportTemplateRows(Island& isl) {
  for (StatusRow row : {GlobalsRow, ConstructionRecordsRow, ExplorationMessageRow, StreetsRow})
    isl.ProgressReport(row, 100, 100, 100, 100, std::string(), "ok");
}

std::vector<std::string> heightStatistics(const Island& isl) {
  // Counts over the whole signed 16-bit range, indexed by value + 32768.
  std::vector<int64_t> counts(65536, 0);
  int64_t below = 0;
  int64_t atOrAbove = 0;
  // A header larger than the raster counts only the raster's cells.
  const int rows = std::min<int32_t>(isl.TheIsland.IHeight, RasterSide);
  const int cols = std::min<int32_t>(isl.TheIsland.IWidth, RasterSide);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int16_t h = isl.TheTiles.Heights[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // Adding 32768 maps -32768 to index 0 and 0 to index 32768; h is promoted to int, so the sum
      // cannot overflow.
      ++counts[static_cast<size_t>(h + 32768)];
      (h < 0 ? below : atOrAbove) += 1;
    }
  }
  std::vector<std::string> lines;
  // Walking the indexes upward gives the ascending order of the lines.
  for (int v = 0; v < 65536; ++v) {
    if (counts[static_cast<size_t>(v)] == 0) continue;
    lines.push_back("i: " + std::to_string(v - 32768) +
                    "   num: " + std::to_string(counts[static_cast<size_t>(v)]));
  }
  lines.push_back("h<0 : " + std::to_string(below) + "  h>=0: " + std::to_string(atOrAbove));
  return lines;
}

}  // namespace isd
