// The nature brush: plants nature objects (trees, shrubs, rocks; table 14) or grass objects
// (table 15) in a circle or a rectangle, and clears them again.
//
// A paint dab fills its area up to a density: objects per 100 tiles of the area's usable
// ground, less the objects of the table already standing in the area. Each new object gets
//   - a GUID drawn from a weighted set, the next free HID (nextFreeHID, then hidAfter),
//   - a variation and a scale drawn from ranges (the scale is the "<m_Scale>" text, which both
//     formats hold),
//   - a turn about the vertical axis drawn at random, as the rotation: a unit quaternion, whose
//     vertical component is the one of the axis the format stores the height on (the standard
//     format keeps positions as x, y, height: the quaternion's z; the old format as x, height,
//     y: its y), as singles in the standard format and as the four texts in the old one,
//   - its ground height as the height (the Z column, in file units): the raster sample that the
//     object readers show beside an object's position (groundHeight);
// and the editor help's "<defaults>" of the structure for the other cells, as a new element of
// the zoom window gets them. An object goes only where the usable ground is: on the island
// (the raster sample under it, as groundHeight reads it, lies within the island's width and
// height), and, when asked, not on water (a ground height below kWaterLevel), not inside a
// build-blocker shape (table 0), and never closer than the spacing to another object of the
// table.
//
// An erase dab removes the objects of the table inside its area (all, or only those of the
// chosen GUIDs); the HID list loses their entries.
//
// Every dab goes through the edits (replaceRows), so the derived cells (GUID names, scaled
// copies), the HID list and the read-back check are those of any edit, and its steps are added
// to the stroke's one change: one undo step per stroke. Random numbers come from the stroke's
// seed and the dab's number in the stroke, so a stroke is reproducible.
//
// Speed: a stroke indexes the positions of its table once (buckets of a few tiles) and keeps
// the index up to date with its own dabs; a dab then costs in proportion to its area and the
// objects in it, not to the table. While a stroke lives, its table must change only through it
// (start a new stroke after any other edit, undo or redo).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "island/brushes.h"  // BrushDab
#include "island/changes.h"

namespace isd {

struct Island;

// Ground lower than this height (the raster's samples) is water: the sea around the island and
// every hollow below sea level. A new island's ground of height 0 is land.
constexpr int16_t kWaterLevel = 0;

// The densest planting, objects per 100 tiles: ten per tile.
constexpr double kMostNatureDensity = 1000;

// A GUID with its share of the objects planted: weight / the sum of the weights.
struct WeightedGUID {
  int32_t guid = 0;
  double weight = 1;
};

struct NatureBrushSettings {
  int table = 14;  // NatureGrid (14) or GrassGrid (15)
  // Paint: the GUIDs to plant (at least one, weights not negative, not all 0).
  // Erase: the GUIDs to remove; empty removes every object of the table.
  std::vector<WeightedGUID> guids;
  double density = 10;  // objects per 100 tiles, 0 to kMostNatureDensity
  double spacing = 0;   // least distance in tiles between two objects of the table, 0 or more
  int32_t variationMin = 0;
  int32_t variationMax = 0;
  double scaleMin = 1;  // the "<m_Scale>" factor, drawn evenly from [scaleMin, scaleMax]
  double scaleMax = 1;
  bool avoidWater = false;
  bool avoidBlockers = false;
};

// Why the settings cannot paint (erase = false) or erase (true), for a message; empty when they
// can. Every NatureStroke call checks them and throws EditError with this text.
std::string natureSettingsProblem(const NatureBrushSettings& settings, bool erase);

// An area in tiles (x east, y north): the circle of a dab, or a rectangle (edges included).
struct NatureArea {
  enum class Shape : uint8_t { Circle, Rectangle };
  Shape shape = Shape::Circle;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the bounding box: west, south, east, north

  // The circle of a dab: centre (dab.x, dab.y), diameter dab.size tiles (a size below 1 acts as
  // 1, as the raster brushes' sizes do).
  static NatureArea circle(const BrushDab& dab);
  // The rectangle LEFT (west x) .. RIGHT (east x), BOTTOM (south y) .. TOP (north y), in either
  // order.
  static NatureArea rectangle(double left, double top, double right, double bottom);

  bool contains(double x, double y) const;
  // The area in square tiles.
  double size() const;
};

// What a dab did.
struct NatureDabResult {
  int added = 0;
  int removed = 0;
  // The tiles whose objects changed, for the redraw: the cells x .. x + width - 1,
  // y .. y + height - 1 of the dab's area on the island (width 0 when nothing changed).
  RasterRect touched;
  // The dab's own steps are the stroke's change().steps from this one on (for telling views of
  // the rows as each dab adds or removes them).
  size_t firstStep = 0;
};

// The dabs of one drag (or of one command) as one change.
class NatureStroke {
 public:
  // Reads the table of `settings` and the build-blocker shapes of the island. `seed` makes the
  // stroke's random numbers; the same seed, settings, island and dabs give the same objects.
  NatureStroke(const Island& isl, NatureBrushSettings settings, uint64_t seed,
               std::string name = "Paint nature");
  ~NatureStroke();
  NatureStroke(NatureStroke&&) noexcept;
  NatureStroke& operator=(NatureStroke&&) noexcept;

  // Plants objects in the dab's circle, or in an area. Applied when they return; on EditError
  // (settings that cannot paint, no free HID) the dab changes nothing.
  NatureDabResult paint(Island& isl, const BrushDab& dab);
  NatureDabResult paint(Island& isl, const NatureArea& area);
  // Removes the objects of the table inside the dab's circle, or an area, whose GUID is one
  // of the settings' GUIDs (any GUID when there are none).
  NatureDabResult erase(Island& isl, const BrushDab& dab);
  NatureDabResult erase(Island& isl, const NatureArea& area);

  const NatureBrushSettings& settings() const;
  // Settings for the following dabs (the same table: a stroke paints one table).
  void setSettings(NatureBrushSettings settings);

  // The tiles the stroke has changed so far (width 0 before the first change).
  const RasterRect& touched() const;
  // The rows of the table whose objects stand inside an area now, in no particular order, from
  // the stroke's index (a view redraws what a dab changed without reading every row).
  std::vector<int> rowsIn(const NatureArea& area) const;
  bool empty() const;
  const IslandChange& change() const;
  // Hands over the stroke's change, which stays applied, and starts an empty one; the index
  // stays valid (the island is as the stroke left it). To put the change on an undo stack
  // without applying it again, announce it (announceChange, changes.h).
  IslandChange take();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace isd
