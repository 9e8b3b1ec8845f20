#include "island/diff.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "island/columns.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/tables.h"

namespace isd {

namespace {

constexpr int kComparedTables = 20;  // 0..19

// ---- Cells ----

bool isSeparator(char c) {
  return c == '.' || c == ',';
}

// The value of a number cell written with either decimal separator.
std::optional<double> numberIn(std::string_view s, char sep) {
  if (auto v = parseFraction(s, sep)) return v;
  return parseFraction(s, sep == '.' ? ',' : '.');
}

// The cells that hold comma lists of numbers ("4,9"), which are no fractions.
bool holdsList(int table, int col) {
  return (table == StreetGrid && col == StreetCol::Neighbours) ||
         (table == OGroupGrid && col == GroupCol::HIDs);
}

// How two texts of one cell compare. Counts the differences of form.
class CellComparer {
 public:
  CellComparer(char sepA, char sepB) : sepA_(sepA), sepB_(sepB) {}

  bool same(int table, int col, std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (holdsList(table, col)) return false;
    const auto va = numberIn(a, sepA_), vb = numberIn(b, sepB_);
    if (!va || !vb) return false;
    // Equal numbers, or the same single (a fraction cell and the verbatim text of its value).
    const bool equal = *va == *vb || (std::isfinite(*va) && std::fabs(*va) <= 3.4e38 &&
                                      std::isfinite(*vb) && std::fabs(*vb) <= 3.4e38 &&
                                      static_cast<float>(*va) == static_cast<float>(*vb));
    if (!equal) return false;
    (onlySeparator(a, b) ? separatorOnly : writtenOtherwise) += 1;
    return true;
  }

  int separatorOnly = 0;
  int writtenOtherwise = 0;

 private:
  static bool onlySeparator(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      if (a[k] != b[k] && !(isSeparator(a[k]) && isSeparator(b[k]))) return false;
    return true;
  }
  char sepA_, sepB_;
};

// ---- One island's table ----

// A table of one island with its elements and which of its cells are derived.
class Side {
 public:
  Side(const Island& isl, int table)
      : g_(isl.grids), t_(isl.grids.table(table)), table_(table), index_(isl.grids, table) {}

  int table() const { return table_; }
  const ElementIndex& index() const { return index_; }
  int columns() const { return t_.storedColumnCount(); }
  std::string_view cell(int col, int row) const { return t_.cell(col, row); }
  StringTable::RowView row(int r) const { return t_.row(r); }

  // The rows of element n; element 0 is the rows before the first element.
  RowRange rows(int n) const { return n == 0 ? index_.leadingRows() : index_.rows(n); }

  // A bit for every derived column of row r.
  uint64_t derived(int r) const {
    const RowKind kind = rowKind(g_, table_, r);
    const size_t k = static_cast<size_t>(kind);
    if (!known_[k]) {
      uint64_t mask = 0;
      for (const DerivedCell& d : derivedCellsOfKind(table_, kind))
        if (d.column >= 0 && d.column < 64) mask |= uint64_t{1} << d.column;
      masks_[k] = mask;
      known_[k] = true;
    }
    return masks_[k];
  }

  // A hash of the row's compared cells; the decimal separators count as one, so that rows
  // that differ only in them are still matched.
  uint64_t rowHash(int r) const {
    const uint64_t skip = derived(r);
    const StringTable::RowView v = row(r);
    uint64_t h = 0xcbf29ce484222325ULL;
    const int n = std::min(columns(), v.storedCells());
    for (int c = 0; c < n; ++c) {
      if (c < 64 && (skip >> c & 1)) continue;
      for (char ch : v[c])
        h = (h ^ static_cast<uint8_t>(isSeparator(ch) ? '.' : ch)) * 0x100000001b3ULL;
      h = (h ^ 0x1f) * 0x100000001b3ULL;
    }
    return h;
  }

  uint64_t elementHash(int n) const {
    const RowRange r = rows(n);
    uint64_t h = 0x84222325cbf29ce4ULL;
    for (int row = r.first; row <= r.last; ++row) h = (h ^ rowHash(row)) * 0x100000001b3ULL;
    return h;
  }

 private:
  const SectionTables& g_;
  const StringTable& t_;
  int table_;
  ElementIndex index_;
  mutable std::array<uint64_t, 32> masks_{};
  mutable std::array<bool, 32> known_{};
};

// ---- Longest common subsequence ----

using Pairs = std::vector<std::pair<int, int>>;

// Index pairs of equal items of a longest common subsequence of a and b (Myers' algorithm over
// the differences, quick when the two have few); nullopt when more than maxEdits insertions
// and deletions would be needed.
std::optional<Pairs> commonSubsequence(const std::vector<uint64_t>& a,
                                       const std::vector<uint64_t>& b, int maxEdits) {
  const int N = static_cast<int>(a.size()), M = static_cast<int>(b.size());
  // The common head and tail need no search.
  int head = 0;
  while (head < N && head < M && a[static_cast<size_t>(head)] == b[static_cast<size_t>(head)])
    ++head;
  int tail = 0;
  while (tail < N - head && tail < M - head &&
         a[static_cast<size_t>(N - 1 - tail)] == b[static_cast<size_t>(M - 1 - tail)])
    ++tail;
  const int n = N - head - tail, m = M - head - tail;
  auto A = [&](int i) { return a[static_cast<size_t>(head + i)]; };
  auto B = [&](int j) { return b[static_cast<size_t>(head + j)]; };
  Pairs middle;
  if (n > 0 && m > 0) {
    const int most = std::min(n + m, maxEdits);
    std::vector<int> V(static_cast<size_t>(2 * most + 3), 0);
    const int off = most + 1;
    std::vector<std::vector<int>> trace;  // V[-d..d] after each round d
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
      for (int k = -d; k <= d; k += 2) {
        int x = (k == -d || (k != d && V[static_cast<size_t>(off + k - 1)] <
                                           V[static_cast<size_t>(off + k + 1)]))
                    ? V[static_cast<size_t>(off + k + 1)]
                    : V[static_cast<size_t>(off + k - 1)] + 1;
        int y = x - k;
        while (x < n && y < m && A(x) == B(y)) ++x, ++y;
        V[static_cast<size_t>(off + k)] = x;
        if (x >= n && y >= m) found = d;
      }
      trace.emplace_back(V.begin() + (off - d), V.begin() + (off + d + 1));
    }
    if (found < 0) return std::nullopt;
    int x = n, y = m;
    for (int d = found; d > 0; --d) {
      const std::vector<int>& v = trace[static_cast<size_t>(d - 1)];  // indexes -(d-1)..d-1
      auto at = [&](int k) { return v[static_cast<size_t>(k + d - 1)]; };
      const int k = x - y;
      const int prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
      const int prevX = at(prevK), prevY = prevX - prevK;
      while (x > prevX && y > prevY) middle.emplace_back(--x, --y);
      x = prevX;
      y = prevY;
    }
    while (x > 0 && y > 0) middle.emplace_back(--x, --y);
    std::reverse(middle.begin(), middle.end());
  }
  Pairs pairs;
  pairs.reserve(static_cast<size_t>(head + tail) + middle.size());
  for (int i = 0; i < head; ++i) pairs.emplace_back(i, i);
  for (auto [i, j] : middle) pairs.emplace_back(head + i, head + j);
  for (int t = tail; t > 0; --t) pairs.emplace_back(N - t, M - t);
  return pairs;
}

// Index pairs of a and b: a longest common subsequence, or, for two sequences too different
// for it, their common head and tail.
Pairs alignment(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  constexpr int kMaxEdits = 2000;
  if (auto p = commonSubsequence(a, b, kMaxEdits)) return *p;
  Pairs pairs;
  const int N = static_cast<int>(a.size()), M = static_cast<int>(b.size());
  int head = 0;
  while (head < N && head < M && a[static_cast<size_t>(head)] == b[static_cast<size_t>(head)])
    pairs.emplace_back(head, head), ++head;
  int tail = 0;
  while (tail < N - head && tail < M - head &&
         a[static_cast<size_t>(N - 1 - tail)] == b[static_cast<size_t>(M - 1 - tail)])
    ++tail;
  for (int t = tail; t > 0; --t) pairs.emplace_back(N - t, M - t);
  return pairs;
}

// ---- Comparing tables ----

class TableComparer {
 public:
  TableComparer(const Island& a, const Island& b, int table, CellComparer& cells)
      : A_(a, table), B_(b, table), table_(table), cells_(cells) {}

  TableDiff compare() {
    TableDiff d;
    d.table = table_;
    // The rows before the first element are compared as an element of their own.
    compareElements(0, 0, d);
    if (keyed())
      byKey(d);
    else
      byContent(d);
    return d;
  }

 private:
  bool keyed() const {
    return (table_ >= SimpleGrid && table_ <= GrassGrid) || table_ == SnapGrid ||
           table_ == NamesGrid;
  }
  int keyColumn() const {
    return table_ == SimpleGrid || table_ == HandleGrid ? int{ObjectCol::ID} : 0;
  }
  // The element's HID, as the HID list takes it (the text's value).
  std::string key(const Side& s, int n) const {
    const std::string_view text = s.cell(keyColumn(), s.rows(n).first);
    if (auto v = parseInt64(text)) return std::to_string(*v);
    return std::string(text);
  }
  std::string keyText(const std::string& k) const { return "HID " + k; }

  // Object tables and the entries for an object: matched by HID, the k-th element with an HID
  // in the one island to the k-th with it in the other.
  void byKey(TableDiff& d) {
    std::unordered_map<std::string, std::vector<int>> inA;
    const int countA = A_.index().count(), countB = B_.index().count();
    inA.reserve(static_cast<size_t>(countA));
    for (int n = 1; n <= countA; ++n) inA[key(A_, n)].push_back(n);
    std::unordered_map<std::string, size_t> taken;
    std::vector<bool> matchedA(static_cast<size_t>(countA) + 1, false);
    int lastA = 0;
    for (int n = 1; n <= countB; ++n) {
      const std::string k = key(B_, n);
      auto it = inA.find(k);
      size_t& next = taken[k];
      if (it == inA.end() || next >= it->second.size()) {
        d.changes.push_back(added(n, keyText(k)));
        continue;
      }
      const int m = it->second[next++];
      matchedA[static_cast<size_t>(m)] = true;
      if (m < lastA) d.reordered = true;
      lastA = m;
      compareElements(m, n, d, keyText(k));
    }
    for (int m = 1; m <= countA; ++m)
      if (!matchedA[static_cast<size_t>(m)]) d.changes.push_back(removed(m, keyText(key(A_, m))));
  }

  // The other tables: aligned by content.
  void byContent(TableDiff& d) {
    const int countA = A_.index().count(), countB = B_.index().count();
    std::vector<uint64_t> ha(static_cast<size_t>(countA)), hb(static_cast<size_t>(countB));
    for (int n = 1; n <= countA; ++n) ha[static_cast<size_t>(n - 1)] = A_.elementHash(n);
    for (int n = 1; n <= countB; ++n) hb[static_cast<size_t>(n - 1)] = B_.elementHash(n);
    const Pairs anchors = alignment(ha, hb);
    int i = 1, j = 1;  // the next unmatched element of each
    auto gap = [&](int untilA, int untilB) {
      pairGap(i, untilA, j, untilB, d);
      i = untilA;
      j = untilB;
    };
    for (auto [x, y] : anchors) {
      gap(x + 1, y + 1);
      compareElements(x + 1, y + 1, d);
      i = x + 2;
      j = y + 2;
    }
    gap(countA + 1, countB + 1);
  }

  // Elements [a0, a1) of the first island and [b0, b1) of the second lie between two matched
  // ones: each is paired with the most alike of the other (in order) when at least half of
  // their cells agree, and is added or removed otherwise.
  void pairGap(int a0, int a1, int b0, int b1, TableDiff& d) {
    const int na = a1 - a0, nb = b1 - b0;
    if (na <= 0) {
      for (int n = b0; n < b1; ++n) d.changes.push_back(added(n));
      return;
    }
    if (nb <= 0) {
      for (int m = a0; m < a1; ++m) d.changes.push_back(removed(m));
      return;
    }
    std::vector<std::pair<int, int>> pairs;  // (a, b)
    if (int64_t{na} * nb <= 40000) {
      int from = b0;
      for (int m = a0; m < a1; ++m) {
        int best = -1;
        double bestScore = 0.5;
        for (int n = from; n < b1; ++n) {
          const double s = likeness(m, n);
          if (s >= bestScore) {
            bestScore = s;
            best = n;
            if (s >= 1) break;
          }
        }
        if (best >= 0) {
          pairs.emplace_back(m, best);
          from = best + 1;
        }
      }
    } else {
      for (int k = 0; k < std::min(na, nb); ++k) pairs.emplace_back(a0 + k, b0 + k);
    }
    int m = a0, n = b0;
    for (auto [pa, pb] : pairs) {
      while (m < pa) d.changes.push_back(removed(m++));
      while (n < pb) d.changes.push_back(added(n++));
      compareElements(pa, pb, d);
      m = pa + 1;
      n = pb + 1;
    }
    while (m < a1) d.changes.push_back(removed(m++));
    while (n < b1) d.changes.push_back(added(n++));
  }

  // The share of compared cells two elements agree in, row by row from their first.
  double likeness(int m, int n) const {
    const RowRange ra = A_.rows(m), rb = B_.rows(n);
    const int rows = std::min(ra.count(), rb.count());
    int same = 0, all = 0;
    for (int k = 0; k < rows; ++k) {
      const int x = ra.first + k, y = rb.first + k;
      const uint64_t skip = A_.derived(x) | B_.derived(y);
      for (int c = 0; c < A_.columns(); ++c) {
        if (c < 64 && (skip >> c & 1)) continue;
        ++all;
        if (A_.cell(c, x) == B_.cell(c, y)) ++same;
      }
    }
    all += (std::max(ra.count(), rb.count()) - rows) * A_.columns();
    return all == 0 ? 1.0 : static_cast<double>(same) / all;
  }

  ElementChange added(int n, std::string key = {}) const {
    ElementChange c;
    c.kind = ElementChange::Kind::Added;
    c.newElement = n;
    c.newRows = B_.rows(n);
    c.key = std::move(key);
    return c;
  }
  ElementChange removed(int m, std::string key = {}) const {
    ElementChange c;
    c.kind = ElementChange::Kind::Removed;
    c.oldElement = m;
    c.oldRows = A_.rows(m);
    c.key = std::move(key);
    return c;
  }

  // Compares element m of the first island with element n of the second and records the change
  // when they differ. Rows are paired in order when the two have as many; otherwise by their
  // content as the elements are, so that an inserted point is one added row.
  void compareElements(int m, int n, TableDiff& d, std::string key = {}) {
    const RowRange ra = A_.rows(m), rb = B_.rows(n);
    ElementChange c;
    c.kind = ElementChange::Kind::Changed;
    c.oldElement = m;
    c.newElement = n;
    c.oldRows = ra;
    c.newRows = rb;
    c.key = std::move(key);
    if (ra.count() == rb.count()) {
      for (int k = 0; k < ra.count(); ++k) compareRows(ra.first + k, rb.first + k, c);
    } else {
      std::vector<uint64_t> ha, hb;
      for (int r = ra.first; r <= ra.last; ++r) ha.push_back(A_.rowHash(r));
      for (int r = rb.first; r <= rb.last; ++r) hb.push_back(B_.rowHash(r));
      const Pairs anchors = alignment(ha, hb);
      int i = 0, j = 0;
      auto gap = [&](int untilA, int untilB) {
        // Left over rows between two matched ones are paired in order.
        while (i < untilA && j < untilB) compareRows(ra.first + i++, rb.first + j++, c);
        while (i < untilA) c.removedRows.push_back(ra.first + i++);
        while (j < untilB) c.addedRows.push_back(rb.first + j++);
      };
      for (auto [x, y] : anchors) {
        gap(x, y);
        compareRows(ra.first + x, rb.first + y, c);
        i = x + 1;
        j = y + 1;
      }
      gap(ra.count(), rb.count());
    }
    if (!c.cells.empty() || !c.addedRows.empty() || !c.removedRows.empty())
      d.changes.push_back(std::move(c));
  }

  void compareRows(int x, int y, ElementChange& c) {
    const uint64_t skip = A_.derived(x) | B_.derived(y);
    const StringTable::RowView va = A_.row(x), vb = B_.row(y);
    const int width = std::max(va.storedCells(), vb.storedCells());
    for (int col = 0; col < std::min(width, A_.columns()); ++col) {
      if (col < 64 && (skip >> col & 1)) continue;
      const std::string_view before = va[col], after = vb[col];
      if (cells_.same(table_, col, before, after)) continue;
      c.cells.push_back({x, y, col, std::string(before), std::string(after)});
    }
  }

  Side A_, B_;
  int table_;
  CellComparer& cells_;
};

// ---- Header, rasters, textures ----

std::string climateText(int32_t clime) {
  if (clime == 0) return "0 (Okzident)";
  if (clime == 1) return "1 (Orient)";
  return std::to_string(clime);
}

void compareHeader(const Island& a, const Island& b, IslandDiff& out) {
  const IslandDataRec &x = a.TheIsland, &y = b.TheIsland;
  auto value = [&](const char* name, int32_t before, int32_t after) {
    if (before != after)
      out.header.push_back({name, std::to_string(before), std::to_string(after)});
  };
  value("Width", x.IWidth, y.IWidth);
  value("Height", x.IHeight, y.IHeight);
  if (x.IClime != y.IClime)
    out.header.push_back({"Clime", climateText(x.IClime), climateText(y.IClime)});
  value("Difficulty", x.IDifficulty, y.IDifficulty);
  value("UsedChunks m_XSize", x.IM_XSize, y.IM_XSize);
  value("UsedChunks m_YSize", x.IM_YSize, y.IM_YSize);
  const bool sameFormat = x.BadFormat == y.BadFormat;
  // The Z sizes are written in the old format only.
  if (sameFormat && x.BadFormat) value("UsedChunks m_ZSize", x.IM_ZSize, y.IM_ZSize);
  value("UsedChunks m_IntXSize", x.IM_IntXSize, y.IM_IntXSize);
  int bytes = 0;
  for (size_t k = 0; k < x.BitGrid.size(); ++k) bytes += x.BitGrid[k] != y.BitGrid[k];
  if (bytes > 0)
    out.header.push_back({"UsedChunks m_BitGrid", "", std::to_string(bytes) + " bytes differ"});
  value("SendExplorationMessage", x.ExplMessage, y.ExplMessage);
  value("PathBlockerLayer m_XSize", x.IPM_XSize, y.IPM_XSize);
  value("PathBlockerLayer m_YSize", x.IPM_YSize, y.IPM_YSize);
  if (sameFormat && x.BadFormat) value("PathBlockerLayer m_ZSize", x.IPM_ZSize, y.IPM_ZSize);
  value("PathBlockerLayer m_IntXSize", x.IPM_IntXSize, y.IPM_IntXSize);
  if (x.MaxIslandID != y.MaxIslandID)
    out.header.push_back({"Streets iMaxIslandID", x.MaxIslandID, y.MaxIslandID});
}

// Cells of a raster that differ: `at(x, y)` gives the two values of tile (x, y).
template <typename At>
void compareRaster(const char* name, At at, IslandDiff& out) {
  RasterChange r;
  r.name = name;
  for (int y = 0; y < RasterSide; ++y) {
    for (int x = 0; x < RasterSide; ++x) {
      const auto [before, after] = at(x, y);
      if (before == after) continue;
      if (r.cells++ == 0) {
        r.left = r.right = x;
        r.top = r.bottom = y;
      }
      r.left = std::min(r.left, x);
      r.right = std::max(r.right, x);
      r.top = std::min(r.top, y);
      r.bottom = std::max(r.bottom, y);
    }
  }
  if (r.cells > 0) out.rasters.push_back(r);
}

void compareRasters(const Island& a, const Island& b, IslandDiff& out) {
  const TilesRecord &x = a.TheTiles, &y = b.TheTiles;
  auto sz = [](int v) { return static_cast<size_t>(v); };
  // The height map is kept by the row of the stored map (y) and the column (x).
  compareRaster(
      "HeightMap",
      [&](int c, int r) {
        return std::pair{x.Heights[sz(r)][sz(c)], y.Heights[sz(r)][sz(c)]};
      },
      out);
  compareRaster(
      "PathBlockerA",
      [&](int c, int r) {
        return std::pair{x.PBlockA[sz(c)][sz(r)], y.PBlockA[sz(c)][sz(r)]};
      },
      out);
  compareRaster(
      "PathBlockerB",
      [&](int c, int r) {
        return std::pair{x.PBlockB[sz(c)][sz(r)], y.PBlockB[sz(c)][sz(r)]};
      },
      out);
}

// A texture blob as it stands in the loaded file: its length field and its bytes.
std::string_view blobAt(const Island& isl, int32_t p) {
  const InputBuffer& in = isl.in;
  if (p < 0 || !in.contains(p, 4)) return {};
  const int64_t length = static_cast<uint32_t>(in.GetNumberFromBuffer(p, 4));
  const int64_t present = std::min<int64_t>(length, int64_t{in.IISize} - p - 4);
  return in.view().substr(static_cast<size_t>(p),
                          static_cast<size_t>(4 + std::max<int64_t>(present, 0)));
}

std::string textureList(const TextureElement& e) {
  std::string s;
  for (const TextureData& t : e.textures)
    s += (s.empty() ? "" : ", ") + std::to_string(t.TextureIndex);
  return s;
}

void compareTextures(const Island& a, const Island& b, IslandDiff& out) {
  const TextureInfo &x = a.TheIsland.FstTexture, &y = b.TheIsland.FstTexture;
  auto value = [&](const char* name, int32_t before, int32_t after) {
    if (before != after)
      out.textureHeader.push_back({name, std::to_string(before), std::to_string(after)});
  };
  value("Version", x.Version, y.Version);
  value("TileCountX", x.TileCountX, y.TileCountX);
  value("TileCountZ", x.TileCountZ, y.TileCountZ);
  value("TileCount", x.TileCount, y.TileCount);
  value("ChunkMap Width", x.Width, y.Width);
  value("ChunkMap Height", x.Height, y.Height);
  const size_t common = std::min(x.elements.size(), y.elements.size());
  for (size_t k = 0; k < common; ++k) {
    const TextureElement &ea = x.elements[k], &eb = y.elements[k];
    const int element = static_cast<int>(k);
    auto change = [&](std::string what, std::string before, std::string after) {
      out.textures.push_back({element, std::move(what), std::move(before), std::move(after)});
    };
    auto number = [&](const char* what, int32_t before, int32_t after) {
      if (before != after) change(what, std::to_string(before), std::to_string(after));
    };
    number("VertexResolution", ea.VertexResolution, eb.VertexResolution);
    number("Flags", ea.Flags, eb.Flags);
    const bool hasA = ea.HeightDataPtr > 0, hasB = eb.HeightDataPtr > 0;
    if (hasA != hasB) {
      change("height map", hasA ? "present" : "none", hasB ? "present" : "none");
      continue;
    }
    if (!hasA) continue;
    number("height map Width", ea.Width, eb.Width);
    if (blobAt(a, ea.HeightDataPtr) != blobAt(b, eb.HeightDataPtr))
      change("height map", "", "differs");
    const std::string la = textureList(ea), lb = textureList(eb);
    if (la != lb) {
      change("textures", la, lb);
      continue;
    }
    for (size_t t = 0; t < ea.textures.size(); ++t) {
      const TextureData &ta = ea.textures[t], &tb = eb.textures[t];
      const std::string which = "alpha map of texture " + std::to_string(ta.TextureIndex);
      number((which + " Width").c_str(), ta.Width, tb.Width);
      if (blobAt(a, ta.TexturePtr) != blobAt(b, tb.TexturePtr)) change(which, "", "differs");
    }
  }
  for (size_t k = common; k < y.elements.size(); ++k)
    out.textures.push_back({static_cast<int>(k), "added", "", textureList(y.elements[k])});
  for (size_t k = common; k < x.elements.size(); ++k)
    out.textures.push_back({static_cast<int>(k), "removed", textureList(x.elements[k]), ""});
}

}  // namespace

IslandDiff diffIslands(const Island& a, const Island& b, const DiffParts& parts) {
  IslandDiff out;
  if (a.TheIsland.BadFormat != b.TheIsland.BadFormat)
    out.format.push_back(std::string(a.TheIsland.BadFormat ? "old" : "standard") + " format -> " +
                         (b.TheIsland.BadFormat ? "old" : "standard") + " format");
  if (parts.header) compareHeader(a, b, out);
  CellComparer cells(a.decimalSeparator(), b.decimalSeparator());
  for (int table = 0; table < kComparedTables; ++table) {
    if (!parts.tables[static_cast<size_t>(table)]) continue;
    TableDiff d = TableComparer(a, b, table, cells).compare();
    if (!d.changes.empty() || d.reordered) out.tables.push_back(std::move(d));
  }
  if (cells.separatorOnly > 0)
    out.format.push_back(std::to_string(cells.separatorOnly) +
                         " values differ only in their decimal separator");
  if (cells.writtenOtherwise > 0)
    out.format.push_back(std::to_string(cells.writtenOtherwise) +
                         " values hold the same number written otherwise");
  if (parts.rasters) compareRasters(a, b, out);
  if (parts.textures) compareTextures(a, b, out);
  return out;
}

}  // namespace isd
