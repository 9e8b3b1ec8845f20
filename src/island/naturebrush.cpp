#include "island/naturebrush.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>

#include "island/columns.h"
#include "island/edits.h"
#include "island/hidlist.h"
#include "island/island.h"
#include "island/messages.h"
#include "island/numbers.h"
#include "island/positions.h"
#include "island/structures.h"
#include "island/tablecaption.h"

namespace isd {

namespace {

// The side of the index's buckets in tiles: a dab of the usual sizes looks at a few dozen.
constexpr double kBucketSide = 4.0;
// The usable ground of an area is measured on a grid of this step in tiles (16 samples per
// tile), and new objects are drawn from its usable cells.
constexpr double kSampleStep = 0.25;
// Tries to find a place per object wanted, before the dab settles for fewer (the spacing or the
// ground may leave no room).
constexpr int kTriesPerObject = 30;
// New objects per edit: the HID list takes up to 256 entries of one edit one by one, and
// rebuilds itself for more, which costs the whole list.
constexpr size_t kRowsPerEdit = 128;
// An erase removes its runs of rows one edit each, which costs a shift of the table's rows and
// of the HID list's per run; with more runs than a sixteenth of the table (and at least this
// many) it removes them in one edit, which costs copying the rows between the first and the
// last run and rebuilding the HID list, and is then the cheaper.
constexpr size_t kRunsOneByOne = 256;

bool finiteAndNotNegative(double v) {
  return std::isfinite(v) && v >= 0;
}

// ---- The build-blocker shapes ----

struct Polygon {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounding box
  std::vector<TilePosition> points;
};

// Even-odd rule: a point on the edge may count either way.
bool insidePolygon(const Polygon& p, double x, double y) {
  if (x < p.x0 || x > p.x1 || y < p.y0 || y > p.y1) return false;
  bool inside = false;
  const size_t n = p.points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const TilePosition& a = p.points[i];
    const TilePosition& b = p.points[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// The polygons of table 0 as the writer writes them: each element's points whose cells read.
std::vector<Polygon> buildBlockers(const SectionTables& g) {
  std::vector<Polygon> polygons;
  const ElementIndex elements(g, BuildBlockGrid);
  const PositionCells cells = tablePosition(BuildBlockGrid);
  for (int n = 1; n <= elements.count(); ++n) {
    Polygon p;
    const RowRange rows = elements.rows(n);
    for (int r = rows.first; r <= rows.last; ++r)
      if (auto at = readPosition(g, BuildBlockGrid, r, cells))
        p.points.push_back({tilesFromFileUnits(at->x), tilesFromFileUnits(at->y)});
    if (p.points.size() < 3) continue;
    auto [minX, maxX] = std::minmax_element(p.points.begin(), p.points.end(),
                                            [](auto& a, auto& b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(p.points.begin(), p.points.end(),
                                            [](auto& a, auto& b) { return a.y < b.y; });
    p.x0 = minX->x;
    p.x1 = maxX->x;
    p.y0 = minY->y;
    p.y1 = maxY->y;
    polygons.push_back(std::move(p));
  }
  return polygons;
}

// ---- Buckets over the island ----

// A grid of buckets of kBucketSide tiles over the island; places beyond it fall into the
// buckets at its edge.
class BucketGrid {
 public:
  BucketGrid(int32_t width, int32_t height)
      : nx_(std::max(1, static_cast<int>(std::ceil(std::max(width, 1) / kBucketSide)))),
        ny_(std::max(1, static_cast<int>(std::ceil(std::max(height, 1) / kBucketSide)))) {}

  int count() const { return nx_ * ny_; }
  int bucketX(double x) const { return clampedBucket(x, nx_); }
  int bucketY(double y) const { return clampedBucket(y, ny_); }
  int bucket(double x, double y) const { return bucketY(y) * nx_ + bucketX(x); }

  // Calls f(bucket) for every bucket that a box reaches.
  template <typename F>
  void forEachBucket(double x0, double y0, double x1, double y1, const F& f) const {
    const int bx1 = bucketX(x1), by1 = bucketY(y1);
    for (int by = bucketY(y0); by <= by1; ++by)
      for (int bx = bucketX(x0); bx <= bx1; ++bx) f(by * nx_ + bx);
  }

 private:
  static int clampedBucket(double v, int n) {
    if (!(v >= 0)) return 0;  // NaN too
    const double b = std::floor(v / kBucketSide);
    return b >= n ? n - 1 : static_cast<int>(b);
  }
  int nx_, ny_;
};

// Counts per serial number which objects were removed, for the row of an object: its serial
// number less the removed ones before it (a Fenwick tree that grows at its end).
class RemovedCounter {
 public:
  void grow(int64_t serials) {
    while (static_cast<int64_t>(tree_.size()) < serials) {
      // The new node i covers (i - lowbit(i), i]; the new serial itself is not removed.
      const int64_t i = static_cast<int64_t>(tree_.size()) + 1;
      tree_.push_back(before(i) - before(i - (i & -i) + 1));
    }
  }
  void markRemoved(int64_t serial) {
    for (int64_t i = serial; i <= static_cast<int64_t>(tree_.size()); i += i & -i)
      ++tree_[static_cast<size_t>(i - 1)];
  }
  // Removed serials below `serial`.
  int64_t before(int64_t serial) const {
    int64_t sum = 0;
    for (int64_t i = serial - 1; i > 0; i -= i & -i) sum += tree_[static_cast<size_t>(i - 1)];
    return sum;
  }

 private:
  std::vector<int64_t> tree_;
};

// One object of the painted table in the index.
struct Placed {
  double x = 0, y = 0;  // tiles
  int64_t serial = 0;   // rows in table order, numbered when indexed (see RemovedCounter)
  int32_t guid = 0;
  bool hasGUID = false;
};

// ---- Texts of new cells ----

// A number as a file's text: "." as the separator, at most `decimals` decimals, no trailing
// zeros ("1", "0.7071068", "1.25").
std::string plainNumberText(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  v = std::round(v * scale) / scale;
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, ec == std::errc() ? end : buf);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

int32_t drawVariation(std::mt19937_64& rng, int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
}

double drawBetween(std::mt19937_64& rng, double lo, double hi) {
  return lo == hi ? lo : std::uniform_real_distribution<double>(lo, hi)(rng);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::string natureSettingsProblem(const NatureBrushSettings& s, bool erase) {
  if (s.table != NatureGrid && s.table != GrassGrid)
    return message(ISD_TRANSLATABLE("isd", "the nature brush paints %1 or %2, not %3"),
                   tableCaption(NatureGrid), tableCaption(GrassGrid), tableCaption(s.table));
  double weights = 0;
  for (const WeightedGUID& g : s.guids) {
    if (!finiteAndNotNegative(g.weight))
      return message(ISD_TRANSLATABLE("isd", "the weight of GUID %1 must be 0 or more"), g.guid);
    weights += g.weight;
  }
  if (erase) return {};
  if (s.guids.empty()) return message(ISD_TRANSLATABLE("isd", "no GUID is chosen to plant"));
  if (!(weights > 0) || !std::isfinite(weights))
    return message(ISD_TRANSLATABLE("isd", "the weights of the GUIDs to plant must not all be 0"));
  if (!finiteAndNotNegative(s.density) || s.density > kMostNatureDensity)
    return message(ISD_TRANSLATABLE("isd", "the density must be 0 to %1 objects per 100 tiles"),
                   plainNumberText(kMostNatureDensity, 0));
  if (!finiteAndNotNegative(s.spacing) || s.spacing > RasterSide)
    return message(ISD_TRANSLATABLE("isd", "the spacing must be 0 to %1 tiles"), RasterSide);
  if (s.variationMin > s.variationMax)
    return message(ISD_TRANSLATABLE("isd", "the lowest variation is above the highest"));
  if (!finiteAndNotNegative(s.scaleMin) || !std::isfinite(s.scaleMax))
    return message(ISD_TRANSLATABLE("isd", "the scale must be a number of 0 or more"));
  if (s.scaleMin > s.scaleMax)
    return message(ISD_TRANSLATABLE("isd", "the lowest scale is above the highest"));
  return {};
}

NatureArea NatureArea::circle(const BrushDab& dab) {
  const double r = std::max(dab.size, 1) / 2.0;
  return {Shape::Circle, dab.x - r, dab.y - r, dab.x + r, dab.y + r};
}

NatureArea NatureArea::rectangle(double left, double top, double right, double bottom) {
  return {Shape::Rectangle, std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

bool NatureArea::contains(double x, double y) const {
  if (!(x >= x0 && x <= x1 && y >= y0 && y <= y1)) return false;
  if (shape == Shape::Rectangle) return true;
  const double r = (x1 - x0) / 2;
  const double dx = x - (x0 + r), dy = y - (y0 + r);
  return dx * dx + dy * dy <= r * r;
}

double NatureArea::size() const {
  const double w = x1 - x0, h = y1 - y0;
  return shape == Shape::Rectangle ? w * h : std::numbers::pi * w * w / 4;
}

// ---------------------------------------------------------------------------------------------

struct NatureStroke::State {
  NatureBrushSettings settings;
  uint64_t seed = 0;
  uint64_t dabs = 0;  // dabs so far: the number of the next one
  int32_t width = 0;  // the island's extent on the raster, in tiles
  int32_t height = 0;
  TableRow newRow;  // the cells of a new object before the brush sets its own
  std::vector<Polygon> blockers;
  BucketGrid grid{1, 1};
  std::vector<std::vector<int>> blockerBuckets;  // polygons reaching each bucket
  std::vector<std::vector<Placed>> buckets;      // the objects of the table
  RemovedCounter removed;
  int64_t serials = 0;  // serial numbers given so far
  IslandChange change;
  RasterRect touched;

  // The row of an indexed object now.
  int rowOf(const Placed& p) const { return static_cast<int>(p.serial - removed.before(p.serial)); }

  void index(const Placed& p) { indexInto(buckets, p); }
  void indexInto(std::vector<std::vector<Placed>>& into, const Placed& p) const {
    into[static_cast<size_t>(grid.bucket(p.x, p.y))].push_back(p);
  }

  void unindex(const Placed& p) {
    auto& b = buckets[static_cast<size_t>(grid.bucket(p.x, p.y))];
    auto it =
        std::find_if(b.begin(), b.end(), [&](const Placed& q) { return q.serial == p.serial; });
    if (it == b.end()) return;
    *it = b.back();
    b.pop_back();
  }

  template <typename F>
  void forEachIn(const NatureArea& a, const F& f) const {
    grid.forEachBucket(a.x0, a.y0, a.x1, a.y1, [&](int b) {
      for (const Placed& p : buckets[static_cast<size_t>(b)])
        if (a.contains(p.x, p.y)) f(p);
    });
  }

  // Whether an object of `in` stands closer than `distance` to (x, y).
  bool hasNeighbourWithin(const std::vector<std::vector<Placed>>& in, double x, double y,
                          double distance) const {
    if (distance <= 0) return false;
    bool found = false;
    const double d2 = distance * distance;
    grid.forEachBucket(x - distance, y - distance, x + distance, y + distance, [&](int b) {
      if (found) return;
      for (const Placed& p : in[static_cast<size_t>(b)]) {
        const double dx = p.x - x, dy = p.y - y;
        if (dx * dx + dy * dy < d2) {
          found = true;
          return;
        }
      }
    });
    return found;
  }

  bool inBlocker(double x, double y) const {
    for (int k : blockerBuckets[static_cast<size_t>(grid.bucket(x, y))])
      if (insidePolygon(blockers[static_cast<size_t>(k)], x, y)) return true;
    return false;
  }

  // The ground height at a place in file units when an object may stand there.
  std::optional<int16_t> groundFor(const Island& isl, int64_t x, int64_t y) const {
    if (x < 0 || y < 0) return std::nullopt;
    const auto cell = groundCell(x, y);
    if (!cell || cell->first >= width || cell->second >= height) return std::nullopt;
    const int16_t h =
        isl.TheTiles.Heights[static_cast<size_t>(cell->second)][static_cast<size_t>(cell->first)];
    if (settings.avoidWater && h < kWaterLevel) return std::nullopt;
    if (settings.avoidBlockers && inBlocker(tilesFromFileUnits(x), tilesFromFileUnits(y)))
      return std::nullopt;
    return h;
  }

  bool wanted(const Placed& p) const {
    if (settings.guids.empty()) return true;
    return p.hasGUID && std::any_of(settings.guids.begin(), settings.guids.end(),
                                    [&](const WeightedGUID& g) { return g.guid == p.guid; });
  }

  std::mt19937_64 dabRandom() {
    const uint64_t dab = dabs++;
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                      static_cast<uint32_t>(dab), static_cast<uint32_t>(dab >> 32)};
    return std::mt19937_64(seq);
  }

  void touch(const NatureArea& a, NatureDabResult& r) {
    const int x0 = std::clamp(static_cast<int>(std::floor(std::max(a.x0, 0.0))), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(std::max(a.y0, 0.0))), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(std::min<double>(a.x1, width))), 0, width);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil(std::min<double>(a.y1, height))), 0, height);
    r.touched = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (touched.width <= 0) {
      touched = r.touched;
      return;
    }
    const int tx0 = std::min(touched.x, r.touched.x), ty0 = std::min(touched.y, r.touched.y);
    const int tx1 = std::max(touched.x + touched.width, r.touched.x + r.touched.width);
    const int ty1 = std::max(touched.y + touched.height, r.touched.y + r.touched.height);
    touched = {tx0, ty0, tx1 - tx0, ty1 - ty0};
  }
};

NatureStroke::NatureStroke(const Island& isl, NatureBrushSettings settings, uint64_t seed,
                           std::string name)
    : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.settings = std::move(settings);
  s.seed = seed;
  s.change.name = std::move(name);
  s.width = std::clamp(isl.TheIsland.IWidth, 0, RasterSide);
  s.height = std::clamp(isl.TheIsland.IHeight, 0, RasterSide);
  s.grid = BucketGrid(s.width, s.height);
  s.buckets.resize(static_cast<size_t>(s.grid.count()));
  s.blockerBuckets.resize(static_cast<size_t>(s.grid.count()));
  const int table = s.settings.table;
  if (table != NatureGrid && table != GrassGrid) return;  // every dab refuses
  s.newRow = newElementRowsWithDefaults(isl, table + 1).front();
  s.newRow.resize(std::max<size_t>(s.newRow.size(), NatureCol::Invisible + 1));

  const SectionTables& g = isl.grids;
  const int N = g.GetNumLinesInGrid(table);
  const PositionCells cells = tablePosition(table);
  for (int r = 1; r <= N; ++r) {
    Placed p;
    p.serial = r;
    if (auto at = readPosition(g, table, r, cells)) {
      p.x = tilesFromFileUnits(at->x);
      p.y = tilesFromFileUnits(at->y);
      if (auto guid = parseInt32(g.GetFromGrid(table, NatureCol::GUID, r))) {
        p.guid = *guid;
        p.hasGUID = true;
      }
      s.index(p);
    }
  }
  s.serials = N;
  s.removed.grow(N);

  s.blockers = buildBlockers(g);
  for (size_t k = 0; k < s.blockers.size(); ++k) {
    const Polygon& p = s.blockers[k];
    s.grid.forEachBucket(p.x0, p.y0, p.x1, p.y1, [&](int b) {
      s.blockerBuckets[static_cast<size_t>(b)].push_back(static_cast<int>(k));
    });
  }
}

NatureStroke::~NatureStroke() = default;
NatureStroke::NatureStroke(NatureStroke&&) noexcept = default;
NatureStroke& NatureStroke::operator=(NatureStroke&&) noexcept = default;

const NatureBrushSettings& NatureStroke::settings() const {
  return s_->settings;
}

void NatureStroke::setSettings(NatureBrushSettings settings) {
  settings.table = s_->settings.table;
  s_->settings = std::move(settings);
}

const RasterRect& NatureStroke::touched() const {
  return s_->touched;
}

std::vector<int> NatureStroke::rowsIn(const NatureArea& area) const {
  std::vector<int> rows;
  s_->forEachIn(area, [&](const Placed& p) { rows.push_back(s_->rowOf(p)); });
  return rows;
}

bool NatureStroke::empty() const {
  return s_->change.empty();
}

const IslandChange& NatureStroke::change() const {
  return s_->change;
}

IslandChange NatureStroke::take() {
  IslandChange done = std::move(s_->change);
  s_->change = IslandChange{};
  s_->change.name = done.name;
  s_->touched = {};
  return done;
}

NatureDabResult NatureStroke::paint(Island& isl, const BrushDab& dab) {
  return paint(isl, NatureArea::circle(dab));
}

NatureDabResult NatureStroke::erase(Island& isl, const BrushDab& dab) {
  return erase(isl, NatureArea::circle(dab));
}

NatureDabResult NatureStroke::paint(Island& isl, const NatureArea& area) {
  State& s = *s_;
  const NatureBrushSettings& set = s.settings;
  if (std::string why = natureSettingsProblem(set, false); !why.empty())
    throw EditError(message(ISD_TRANSLATABLE("isd", "Paint nature: %1"), why), set.table, -1, -1);
  std::mt19937_64 rng = s.dabRandom();
  NatureDabResult result;
  result.firstStep = s.change.steps.size();
  if (!(area.x1 >= area.x0 && area.y1 >= area.y0) || !std::isfinite(area.size())) return result;

  // The usable ground of the area: the cells of the sample grid whose centre may take an object.
  std::vector<std::pair<double, double>> usable;
  const double gx0 = std::max(0.0, std::floor(area.x0 / kSampleStep) * kSampleStep);
  const double gy0 = std::max(0.0, std::floor(area.y0 / kSampleStep) * kSampleStep);
  const double gx1 = std::min<double>(s.width, area.x1);
  const double gy1 = std::min<double>(s.height, area.y1);
  for (double y = gy0; y < gy1; y += kSampleStep)
    for (double x = gx0; x < gx1; x += kSampleStep) {
      const double cx = x + kSampleStep / 2, cy = y + kSampleStep / 2;
      if (area.contains(cx, cy) && s.groundFor(isl, fileUnitsFromTiles(cx), fileUnitsFromTiles(cy)))
        usable.emplace_back(x, y);
    }
  if (usable.empty()) return result;

  // As many objects as the density asks for on that ground (a fraction decides at random, so
  // that small dabs plant the density on average), less those already there.
  const double expected =
      set.density / 100 * static_cast<double>(usable.size()) * kSampleStep * kSampleStep;
  double whole = std::floor(expected);
  if (std::uniform_real_distribution<double>(0, 1)(rng) < expected - whole) whole += 1;
  int64_t there = 0;
  s.forEachIn(area, [&](const Placed&) { ++there; });
  const int64_t wanted = static_cast<int64_t>(whole) - there;
  if (wanted <= 0) return result;

  struct NewObject {
    int64_t x, y;
    int16_t ground;
  };
  std::vector<NewObject> found;
  // The new objects, indexed apart from the others until they are in the table, so that the
  // spacing keeps them apart too.
  std::vector<Placed> pending;
  std::vector<std::vector<Placed>> pendingBuckets;
  if (set.spacing > 0) pendingBuckets.resize(s.buckets.size());
  std::uniform_int_distribution<size_t> anyCell(0, usable.size() - 1);
  std::uniform_real_distribution<double> within(0, kSampleStep);
  for (int64_t tries = wanted * kTriesPerObject + kTriesPerObject;
       tries > 0 && static_cast<int64_t>(found.size()) < wanted; --tries) {
    const auto [cx, cy] = usable[anyCell(rng)];
    const int64_t x = fileUnitsFromTiles(cx + within(rng));
    const int64_t y = fileUnitsFromTiles(cy + within(rng));
    const double tx = tilesFromFileUnits(x), ty = tilesFromFileUnits(y);
    if (!area.contains(tx, ty)) continue;
    const auto ground = s.groundFor(isl, x, y);
    if (!ground || s.hasNeighbourWithin(s.buckets, tx, ty, set.spacing) ||
        s.hasNeighbourWithin(pendingBuckets, tx, ty, set.spacing))
      continue;
    found.push_back({x, y, *ground});
    pending.push_back({tx, ty, s.serials + static_cast<int64_t>(found.size()), 0, false});
    if (set.spacing > 0) s.indexInto(pendingBuckets, pending.back());
  }

  // The cells of each object, drawn in the order the objects were found.
  std::vector<double> weights;
  for (const WeightedGUID& g : set.guids) weights.push_back(g.weight);
  std::discrete_distribution<size_t> whichGUID(weights.begin(), weights.end());
  const bool old = isl.TheIsland.BadFormat;
  const char sep = isl.decimalSeparator();
  std::vector<TableRow> rows;
  rows.reserve(found.size());
  for (size_t k = 0; k < found.size(); ++k) {
    TableRow row = s.newRow;
    const int32_t guid = set.guids[whichGUID(rng)].guid;
    pending[k].guid = guid;
    pending[k].hasGUID = true;
    auto cell = [&row](int col) -> std::string& { return row[static_cast<size_t>(col)]; };
    cell(NatureCol::GUID) = std::to_string(guid);
    cell(NatureCol::Variation) =
        std::to_string(drawVariation(rng, set.variationMin, set.variationMax));
    cell(NatureCol::X) = std::to_string(found[k].x);
    cell(NatureCol::Y) = std::to_string(found[k].y);
    cell(NatureCol::Z) = std::to_string(found[k].ground);
    cell(NatureCol::Scale) = plainNumberText(drawBetween(rng, set.scaleMin, set.scaleMax), 2);
    // A turn by `angle` about the vertical axis: w = cos(angle / 2), the vertical component
    // sin(angle / 2), the other two 0.
    const double half = std::uniform_real_distribution<double>(0, std::numbers::pi)(rng);
    const double w = std::cos(half), v = std::sin(half);
    const int vertical = old ? NatureCol::RotationY : NatureCol::RotationZ;
    for (int col = NatureCol::RotationW; col <= NatureCol::RotationZ; ++col) {
      const double value = col == NatureCol::RotationW ? w : col == vertical ? v : 0.0;
      cell(col) = old ? plainNumberText(value, 7) : formatFraction(static_cast<float>(value), sep);
    }
    rows.push_back(std::move(row));
  }

  // Into the table at its end, a batch per edit, each object with the next free HID.
  IslandChange dab;
  try {
    for (size_t from = 0; from < rows.size(); from += kRowsPerEdit) {
      const size_t to = std::min(rows.size(), from + kRowsPerEdit);
      std::vector<TableRow> batch(std::make_move_iterator(rows.begin() + static_cast<long>(from)),
                                  std::make_move_iterator(rows.begin() + static_cast<long>(to)));
      int64_t hid = nextFreeHID(isl);
      for (size_t k = 0; k < batch.size(); ++k) {
        if (k > 0) hid = hidAfter(hid);
        batch[k][NatureCol::ID] = std::to_string(hid);
      }
      const int N = isl.grids.GetNumLinesInGrid(set.table);
      dab.append(replaceRows(isl, set.table, {N + 1, N}, batch));
    }
  } catch (...) {
    revertChange(isl, dab);
    throw;
  }
  for (const Placed& p : pending) s.index(p);
  s.serials += static_cast<int64_t>(pending.size());
  s.removed.grow(s.serials);
  result.added = static_cast<int>(pending.size());
  result.firstStep = s.change.steps.size();
  s.change.append(std::move(dab));
  s.touch(area, result);
  return result;
}

NatureDabResult NatureStroke::erase(Island& isl, const NatureArea& area) {
  State& s = *s_;
  const NatureBrushSettings& set = s.settings;
  if (std::string why = natureSettingsProblem(set, true); !why.empty())
    throw EditError(message(ISD_TRANSLATABLE("isd", "Erase nature: %1"), why), set.table, -1, -1);
  ++s.dabs;
  NatureDabResult result;
  result.firstStep = s.change.steps.size();
  std::vector<Placed> gone;
  s.forEachIn(area, [&](const Placed& p) {
    if (s.wanted(p)) gone.push_back(p);
  });
  if (gone.empty()) return result;
  std::sort(gone.begin(), gone.end(),
            [](const Placed& a, const Placed& b) { return a.serial < b.serial; });

  // Runs of neighbouring rows, removed from the bottom up so that the rows above stay put.
  std::vector<RowRange> runs;
  for (const Placed& p : gone) {
    const int row = s.rowOf(p);
    if (!runs.empty() && runs.back().last + 1 == row)
      runs.back().last = row;
    else
      runs.push_back({row, row});
  }
  IslandChange dab;
  try {
    const size_t N = static_cast<size_t>(isl.grids.GetNumLinesInGrid(set.table));
    if (runs.size() <= kRunsOneByOne || runs.size() * 16 <= N) {
      for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        dab.append(replaceRows(isl, set.table, *run, {}));
    } else {
      // Many runs: the rows from the first to the last run in one edit, less the removed ones.
      const RowRange span{runs.front().first, runs.back().last};
      std::vector<TableRow> kept;
      size_t next = 0;
      std::vector<TableRow> rows = elementContent(isl.grids, set.table, span);
      for (int r = span.first; r <= span.last; ++r) {
        while (next < runs.size() && runs[next].last < r) ++next;
        if (runs[next].contains(r)) continue;
        kept.push_back(std::move(rows[static_cast<size_t>(r - span.first)]));
      }
      dab.append(replaceRows(isl, set.table, span, kept));
    }
  } catch (...) {
    revertChange(isl, dab);
    throw;
  }
  for (const Placed& p : gone) {
    s.unindex(p);
    s.removed.markRemoved(p.serial);
  }
  result.removed = static_cast<int>(gone.size());
  result.firstStep = s.change.steps.size();
  s.change.append(std::move(dab));
  s.touch(area, result);
  return result;
}

}  // namespace isd
