// Raster brushes: the height brush, the smoothing brush and the path-blocker brush of the zoom
// window, as plain functions over the island's rasters.
//
// A dab is one touch of the brush at one place. Each brush function looks at the rasters and
// returns the cells the dab would set (a RasterPatch); applyDab turns the patch into the edit
// changeRaster, so the edit operations validate, apply and revert it and the derived values
// (the lowest and highest height, the objects' ground heights) follow. A stroke is the dabs of
// one drag, kept as one change (BrushStroke).
//
// Where a dab reaches. Raster cell (x, y) is the sample at the tile point (x, y) (x east, y
// north, the raster's row y). A dab of size S centred at (cx, cy) in tiles reaches the cells
// whose sample lies closer to the centre than R = S / 2 + 0.5 tiles (half a cell more than the
// brush's radius, so that a cell the brush's disc covers for the most part is reached): size 1
// centred on a sample is that one cell, sizes 3 and 5 a square of 3 by 3 and 5 by 5 cells,
// from size 7 on the corners fall away. The dab stays inside the island (its width and height)
// and the 256 by 256 raster.
//
// The soft edge of the height and smoothing brushes: a cell within R / 2 of the centre gets the
// dab's full effect, a cell further out less, falling smoothly to none at R.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "island/edits.h"

namespace isd {

struct Island;
struct TilesRecord;

// One touch of a brush: the centre in tiles and the brush's size (its diameter in tiles; the
// data-entry window's "Size" offers 0 to 32, and a size below 1 acts as 1).
struct BrushDab {
  double x = 0;
  double y = 0;
  int size = 1;
};

// The cells a dab sets: `values` row by row over `rect` (y outer, x inner), as changeRaster
// takes them. Empty (rect of no cells) when the dab changes nothing.
struct RasterPatch {
  RasterLayer layer = RasterLayer::Heights;
  RasterRect rect;
  std::vector<int16_t> values;

  bool empty() const { return values.empty(); }
};

// The cells a dab reaches on an island of width by height tiles, as a rectangle clipped to the
// island and the raster (width or height 0 when it reaches none).
RasterRect dabRect(const BrushDab& dab, int32_t islandWidth, int32_t islandHeight);

// How strongly the height and smoothing brushes act on a cell at `distance` tiles from the
// centre of a dab of this size: 1 near the centre, falling smoothly to 0 at the edge.
double dabWeight(double distance, int size);

// Raises or lowers the heights under the dab toward `height`: a cell at full weight becomes
// `height`, one at weight w moves the share w of the way (rounded to the nearest whole height).
RasterPatch heightDab(const TilesRecord& tiles, int32_t islandWidth, int32_t islandHeight,
                      const BrushDab& dab, int16_t height);

// Smooths the heights under the dab: each cell moves toward the mean of itself and its
// neighbours on the island (3 by 3), by its weight; the means are taken before the dab.
RasterPatch smoothDab(const TilesRecord& tiles, int32_t islandWidth, int32_t islandHeight,
                      const BrushDab& dab);

// Paints `value` (0..3) into path-blocker layer A or B on every cell the dab reaches (a hard
// edge: the cells hold only four values).
RasterPatch pathBlockerDab(const TilesRecord& tiles, int32_t islandWidth, int32_t islandHeight,
                           RasterLayer layer, const BrushDab& dab, uint8_t value);

// The same three on an island, for its width and height.
RasterPatch heightDab(const Island& isl, const BrushDab& dab, int16_t height);
RasterPatch smoothDab(const Island& isl, const BrushDab& dab);
RasterPatch pathBlockerDab(const Island& isl, RasterLayer layer, const BrushDab& dab,
                           uint8_t value);

// Applies a patch through changeRaster; an empty patch gives an empty change.
IslandChange applyDab(Island& isl, const RasterPatch& patch);

// The dabs of one drag as one change. Each dab is applied when it is added, and its steps are
// moved onto the end of the stroke's change, so adding a dab costs the dab alone, however long
// the stroke already is. The editor keeps the stroke's change as its one undo step.
class BrushStroke {
 public:
  explicit BrushStroke(std::string name = "Brush stroke");

  // Applies the patch to the island and adds its steps to the stroke. Returns the rectangle
  // the dab changed (width 0 when it changed nothing), for the redraw.
  RasterRect add(Island& isl, const RasterPatch& patch);

  // The rectangle the stroke has touched so far (width 0 before the first change).
  const RasterRect& touched() const { return touched_; }
  bool empty() const { return change_.empty(); }
  const IslandChange& change() const { return change_; }
  // Hands over the stroke's change, which stays applied, and starts an empty one. To put it on
  // an undo stack without applying it again, announce it (announceChange, changes.h).
  IslandChange take();

 private:
  IslandChange change_;
  RasterRect touched_;
};

}  // namespace isd
