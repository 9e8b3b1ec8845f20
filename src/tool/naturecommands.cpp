// paint-nature and clear-nature: the nature brush of the core over a rectangle of tiles.
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "island/naturebrush.h"
#include "island/numbers.h"
#include "island/tables.h"
#include "tool/commands.h"

namespace isdtool {

namespace {

// to_chars gives the shortest text that reads back to the same value, for example 256 as "256"; if
// it fails, the text is empty.
std::string plainNumberText(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// A number of the command line: decimal with "." (the comma separates the GUIDs).
std::optional<double> plainNumber(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  // With chars_format::fixed, exponent forms such as "1e3" are not read whole and are refused by
  // the at != end check, as is trailing text like "2x". The isfinite check refuses "inf" and
  // "nan".
  const auto [at, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || at != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

double nonNegativeOption(const Invocation& inv, const std::string& name, double fallback,
                         double most) {
  // A missing option gives the fallback, which is not checked against the range.
  if (!inv.has(name)) return fallback;
  const std::string text = inv.value(name);
  const auto v = plainNumber(text);
  // Both ends are allowed: 0 and `most` themselves pass.
  if (!v || *v < 0 || *v > most)
    throw UsageError("--" + name + " must be a number from 0 to " + plainNumberText(most) +
                     ", not \"" + text + "\"");
  return *v;
}

// "2000001:3,2000003": GUIDs with optional weights (1 when left out).
std::vector<isd::WeightedGUID> guidList(const std::string& text) {
  std::vector<isd::WeightedGUID> guids;
  // Each comma-separated item is "G" or "G:W". For example, "2000001:3,2000003" gives GUID 2000001
  // with weight 3, then GUID 2000003 with WeightedGUID's default weight.
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    const std::string item =
        text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    const size_t colon = item.find(':');
    // Without a colon, substr(0, npos) takes the whole item as the GUID.
    const std::string guid = item.substr(0, colon);
    isd::WeightedGUID g;
    if (const auto n = isd::parseInt32(guid))
      g.guid = *n;
    else
      throw UsageError("--guids: \"" + guid + "\" is not a GUID number (--guids G[:W],...)");
    if (colon != std::string::npos) {
      const std::string weight = item.substr(colon + 1);
      const auto w = plainNumber(weight);
      // A weight of 0 is accepted; only negative or unreadable weights are refused.
      if (!w || *w < 0)
        throw UsageError("--guids: the weight \"" + weight + "\" of GUID " + guid +
                         " is not a number of 0 or more");
      g.weight = *w;
    }
    guids.push_back(g);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return guids;
}

struct Rect {
  int32_t left, top, right, bottom;
};

// Each edge may be any int32 value. Whether the rectangle touches the island is checked only after
// loading, in areaOnIsland.
Rect rectOption(const Invocation& inv) {
  const std::vector<std::string> v = inv.values("rect");
  const char* names[] = {"LEFT", "TOP", "RIGHT", "BOTTOM"};
  int32_t n[4];
  for (size_t k = 0; k < 4; ++k)
    n[k] = parseNumber(v.at(k), std::string("--rect ") + names[k],
                       std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  return {n[0], n[1], n[2], n[3]};
}

// The rectangle as an area, refused when no part of it lies on the island.
isd::NatureArea areaOnIsland(const isd::Island& isl, const Rect& r) {
  const isd::NatureArea area = isd::NatureArea::rectangle(r.left, r.top, r.right, r.bottom);
  const int32_t w = isl.TheIsland.IWidth, h = isl.TheIsland.IHeight;
  // Only a rectangle wholly off the island is refused; partial overlap passes. On an island 256
  // wide, an area with x0 = 250 and x1 = 300 is kept, while x0 = 256 is refused.
  if (area.x1 < 0 || area.y1 < 0 || area.x0 >= w || area.y0 >= h)
    throw UsageError("--rect " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                     std::to_string(r.right) + " " + std::to_string(r.bottom) +
                     " lies wholly off the island, which is " + std::to_string(w) + " by " +
                     std::to_string(h) + " tiles");
  return area;
}

// Only n == 1 takes the singular, so 0 reads "0 nature objects".
const char* objectsWord(bool grass, int n) {
  if (grass) return n == 1 ? "grass object" : "grass objects";
  return n == 1 ? "nature object" : "nature objects";
}

}  // namespace

int runPaintNature(Session& s, const Invocation& inv) {
  // Every argument is checked before the island is loaded, but for the rectangle, which needs
  // the island's size.
  isd::NatureBrushSettings settings;
  const bool grass = inv.has("grass");
  settings.table = grass ? isd::GrassGrid : isd::NatureGrid;
  settings.guids = guidList(inv.value("guids"));
  settings.density = nonNegativeOption(inv, "density", 0, isd::kMostNatureDensity);
  // The spacing may be at most RasterSide, and the density at most kMostNatureDensity.
  settings.spacing = nonNegativeOption(inv, "spacing", 0, isd::RasterSide);
  settings.avoidWater = inv.has("avoid-water");
  settings.avoidBlockers = inv.has("avoid-blockers");
  // An empty text means the settings are usable; any other text becomes the usage error.
  if (const std::string why = isd::natureSettingsProblem(settings, false); !why.empty())
    throw UsageError(why);
  // The seed is 1 when --seed is absent. from_chars refuses "-1", a leading "+", and anything
  // above the uint64 maximum.
  uint64_t seed = 1;
  if (inv.has("seed")) {
    const std::string text = inv.value("seed");
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || ec != std::errc() || at != text.data() + text.size())
      throw UsageError("--seed must be a whole number from 0 to " +
                       std::to_string(std::numeric_limits<uint64_t>::max()) + ", not \"" + text +
                       "\"");
  }
  const Rect rect = rectOption(inv);
  loadOrThrow(s, inv.arguments[0]);
  const isd::NatureArea area = areaOnIsland(s.isl, rect);
  // The stroke is built on the loaded island with the chosen seed. paint reports how many objects
  // it added.
  isd::NatureStroke stroke(s.isl, settings, seed);
  const int added = stroke.paint(s.isl, area).added;
  std::cout << "Planted " << added << " " << objectsWord(grass, added) << "\n";
  return writeIsland(s, inv.arguments[1]);
}

int runClearNature(Session& s, const Invocation& inv) {
  isd::NatureBrushSettings settings;
  const bool grass = inv.has("grass");
  settings.table = grass ? isd::GrassGrid : isd::NatureGrid;
  // Unlike paint-nature, --guids is optional here.
  if (inv.has("guids")) settings.guids = guidList(inv.value("guids"));
  const Rect rect = rectOption(inv);
  loadOrThrow(s, inv.arguments[0]);
  const isd::NatureArea area = areaOnIsland(s.isl, rect);
  // Erasing draws nothing at random, so the seed is fixed at 0. erase reports how many objects it
  // removed.
  isd::NatureStroke stroke(s.isl, settings, 0, "Erase nature");
  const int removed = stroke.erase(s.isl, area).removed;
  std::cout << "Removed " << removed << " " << objectsWord(grass, removed) << "\n";
  return writeIsland(s, inv.arguments[1]);
}

}  // namespace isdtool
