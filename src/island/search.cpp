#include "island/search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <unordered_map>
#include <unordered_set>

#include "island/columns.h"
#include "island/secondthread.h"
#include "island/tables.h"

namespace isd {

namespace {

constexpr int kKinds = static_cast<int>(FindMatch::Cell) + 1;

constexpr std::array<unsigned char, 256> makeLowerTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[static_cast<size_t>(c)] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return t;
}
constexpr std::array<unsigned char, 256> kLower = makeLowerTable();

unsigned char lower(char c) {
  return kLower[static_cast<unsigned char>(c)];
}

std::string lowered(std::string_view s) {
  std::string out(s.size(), '\0');
  std::transform(s.begin(), s.end(), out.begin(),
                 [](char c) { return static_cast<char>(lower(c)); });
  return out;
}

// Whether `hay` contains `needle` (already lowered), ignoring the case of ASCII letters. The
// cells are short: a plain scan for the needle's first byte in either case is the fastest here.
bool containsFolded(std::string_view hay, std::string_view needle) {
  if (needle.empty() || needle.size() > hay.size()) return needle.empty();
  const char first = needle[0];
  const char firstUpper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 32) : first;
  const size_t last = hay.size() - needle.size();
  for (size_t i = 0; i <= last; ++i) {
    if (hay[i] != first && hay[i] != firstUpper) continue;
    size_t k = 1;
    while (k < needle.size() && lower(hay[i + k]) == static_cast<unsigned char>(needle[k])) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

bool isWholeNumber(std::string_view s) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The UTF-8 text in Latin-1 when it has characters beyond ASCII that Latin-1 holds; else "".
std::string latin1Form(std::string_view utf8) {
  std::string out;
  bool beyondAscii = false;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[++i]);
      if ((next & 0xC0) != 0x80) return {};
      out += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
      beyondAscii = true;
    } else {
      return {};  // beyond Latin-1, or no UTF-8
    }
  }
  return beyondAscii ? out : std::string();
}

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The special columns of a row: what a cell of them means. Hidden column 11 of a construction
// type holds its GUID number, which the type's visible GUID-name column stands for.
struct SpecialCell {
  int column;      // the stored column read
  int shownAs;     // the visible column the hit names
  FindMatch kind;  // HID, ID and GUID compare whole; GUID names and names as text
};

// The special cells of row `row` of table `table` (its cells `cells`).
template <typename Row>
int specialCells(int table, const Row& cells, std::array<SpecialCell, 3>& out) {
  switch (table) {
    case NativesGrid:
      if (cells[NativeCol::ID] == "StreetPt") return 0;
      out[0] = {NativeCol::ID, NativeCol::ID, FindMatch::ID};
      out[1] = {NativeCol::GUID, NativeCol::GUID, FindMatch::GUID};
      return 2;
    case AIPointGrid:
      out[0] = {AIPointCol::ID, AIPointCol::ID, FindMatch::ID};
      return 1;
    case ConstructGrid: {
      const std::string_view first = cells[ConstructCol::Name];
      if (first == "SnapPositions") return 0;
      if (!first.empty()) {
        out[0] = {ConstructRecordCol::Name, ConstructRecordCol::Name, FindMatch::Name};
        return 1;
      }
      out[0] = {ConstructCol::GUID, ConstructCol::GUIDName, FindMatch::GUID};
      out[1] = {ConstructCol::GUIDName, ConstructCol::GUIDName, FindMatch::GUIDName};
      out[2] = {ConstructCol::TypeName, ConstructCol::TypeName, FindMatch::Name};
      return 3;
    }
    case SimpleGrid:
    case HandleGrid:
      if (!cells[ObjectCol::Kind].empty() || cells[ObjectCol::ID].empty()) return 0;
      out[0] = {ObjectCol::ID, ObjectCol::ID, FindMatch::HID};
      out[1] = {ObjectCol::GUID, ObjectCol::GUID, FindMatch::GUID};
      out[2] = {ObjectCol::GUIDName, ObjectCol::GUIDName, FindMatch::GUIDName};
      return 3;
    case NatureGrid:
    case GrassGrid:
      out[0] = {NatureCol::ID, NatureCol::ID, FindMatch::HID};
      out[1] = {NatureCol::GUID, NatureCol::GUID, FindMatch::GUID};
      out[2] = {NatureCol::GUIDName, NatureCol::GUIDName, FindMatch::GUIDName};
      return 3;
    case SnapGrid:
      out[0] = {SnapCol::HID, SnapCol::HID, FindMatch::HID};
      return 1;
    case NamesGrid:
      out[0] = {NameCol::HID, NameCol::HID, FindMatch::HID};
      out[1] = {NameCol::Name, NameCol::Name, FindMatch::Name};
      return 2;
    default:
      return 0;
  }
}

class Search {
 public:
  Search(std::string_view query, size_t limit)
      : exact_(query), folded_(lowered(query)), limit_(limit) {
    number_ = isWholeNumber(query);
    const std::string latin1 = latin1Form(query);
    if (!latin1.empty()) foldedLatin1_ = lowered(latin1);
  }

  // The hits of one part of the tables.
  struct Hits {
    std::array<std::vector<FindHit>, kKinds> kinds;
    bool truncated = false;
  };

  // Rows [first, last) of table `table` into `out`; reads the tables only, so that parts can be
  // searched on several threads.
  void scan(const SectionTables& g, int table, int first, int last, Hits& out) const {
    const StringTable& t = g.table(table);
    const int columns = t.columnCount();
    std::array<SpecialCell, 3> special{};
    for (int r = first; r < last; ++r) {
      const StringTable::RowView cells = t.row(r);
      int best = kKinds;
      int bestColumn = 0;
      std::string_view bestText;
      const int n = specialCells(table, cells, special);
      for (int i = 0; i < n; ++i) {
        const std::string_view cell = cells[special[i].column];
        const auto kind = static_cast<int>(special[i].kind);
        if (kind >= best || cell.empty()) continue;
        const bool whole = special[i].kind <= FindMatch::GUID;
        if (whole ? number_ && cell == exact_ : contains(cell)) {
          best = kind;
          bestColumn = special[i].shownAs;
          bestText = cell;
        }
      }
      // Any other visible cell (also the special ones, matched as text).
      if (best == kKinds) {
        const int stored = std::min(columns, cells.storedCells());
        for (int c = 0; c < stored; ++c) {
          const std::string_view cell = cells[c];
          if (!cell.empty() && contains(cell)) {
            best = static_cast<int>(FindMatch::Cell);
            bestColumn = c;
            bestText = cell;
            break;
          }
        }
      }
      if (best == kKinds) continue;
      // The text of a construction type's GUID is its name (the number is hidden).
      if (table == ConstructGrid && bestColumn == ConstructCol::GUIDName)
        bestText = cells[ConstructCol::GUIDName];
      add(out, {table, r, bestColumn, static_cast<FindMatch>(best), cut(bestText)});
    }
  }

  // A part's hits after those before it.
  void merge(Hits& part) {
    hits_.truncated = hits_.truncated || part.truncated;
    for (size_t k = 0; k < hits_.kinds.size(); ++k)
      for (FindHit& h : part.kinds[k]) add(hits_, std::move(h));
  }

  // The objects that carry the HIDs of the names found: their rows are hits by that name.
  void objectsOfNames(const SectionTables& g) {
    std::unordered_map<std::string_view, const FindHit*> names;
    for (const FindHit& h : hits_.kinds[static_cast<size_t>(FindMatch::Name)])
      if (h.table == NamesGrid) names.emplace(g.GetFromGrid(NamesGrid, NameCol::HID, h.row), &h);
    if (names.empty()) return;
    std::vector<FindHit> found;
    for (const int table : {SimpleGrid, HandleGrid, NatureGrid, GrassGrid}) {
      const bool objectTable = table == SimpleGrid || table == HandleGrid;
      const int idColumn = objectTable ? int(ObjectCol::ID) : int(NatureCol::ID);
      const StringTable& t = g.table(table);
      for (int r = 1; r < t.rowCount(); ++r) {
        const StringTable::RowView cells = t.row(r);
        if (objectTable && !cells[ObjectCol::Kind].empty()) continue;
        const auto it = names.find(cells[idColumn]);
        if (it == names.end()) continue;
        found.push_back({table, r, idColumn, FindMatch::Name, it->second->text});
      }
    }
    // A row keeps its strongest hit: the name replaces a weaker one and yields to a stronger.
    std::unordered_set<uint64_t> stronger;
    for (size_t k = 0; k < static_cast<size_t>(FindMatch::Name); ++k)
      for (const FindHit& h : hits_.kinds[k]) stronger.insert(key(h));
    std::unordered_set<uint64_t> replaced;
    for (FindHit& h : found) {
      if (stronger.count(key(h))) continue;
      replaced.insert(key(h));
      add(hits_, std::move(h));
    }
    if (!replaced.empty())
      for (size_t k = static_cast<size_t>(FindMatch::Name) + 1; k < hits_.kinds.size(); ++k)
        std::erase_if(hits_.kinds[k],
                      [&](const FindHit& h) { return replaced.count(key(h)) != 0; });
    std::vector<FindHit>& named = hits_.kinds[static_cast<size_t>(FindMatch::Name)];
    std::stable_sort(named.begin(), named.end(), [](const FindHit& a, const FindHit& b) {
      return a.table != b.table ? a.table < b.table : a.row < b.row;
    });
  }

  FindResult result() {
    FindResult out;
    out.truncated = hits_.truncated;
    for (std::vector<FindHit>& kind : hits_.kinds)
      for (FindHit& h : kind) {
        if (out.hits.size() == limit_) {
          out.truncated = true;
          return out;
        }
        out.hits.push_back(std::move(h));
      }
    return out;
  }

 private:
  bool contains(std::string_view cell) const {
    return containsFolded(cell, folded_) ||
           (!foldedLatin1_.empty() && containsFolded(cell, foldedLatin1_));
  }

  static std::string cut(std::string_view text) {
    return std::string(text.substr(0, kFindTextLength));
  }

  void add(Hits& to, FindHit hit) const {
    std::vector<FindHit>& kind = to.kinds[static_cast<size_t>(hit.match)];
    if (kind.size() < limit_)
      kind.push_back(std::move(hit));
    else
      to.truncated = true;
  }

  static uint64_t key(const FindHit& h) {
    return (static_cast<uint64_t>(h.table) << 32) | static_cast<uint32_t>(h.row);
  }

  std::string exact_;
  std::string folded_;
  std::string foldedLatin1_;
  bool number_ = false;
  size_t limit_;
  Hits hits_;
};

}  // namespace

FindResult findInTables(const SectionTables& g, std::string_view query, size_t limit) {
  query = trimmed(query);
  if (query.empty() || limit == 0) return {};
  Search search(query, limit);
  // The tables in parts of at most kPartRows rows, searched on two threads (the largest tables
  // hold most of a large island), the parts' hits put together in table and row order.
  constexpr int kPartRows = 8192;
  struct Part {
    int table, first, last;
  };
  std::vector<Part> parts;
  for (int table = 0; table < HIDGrid; ++table) {
    const int rows = g.table(table).rowCount();
    for (int first = 1; first < rows; first += kPartRows)
      parts.push_back({table, first, std::min(rows, first + kPartRows)});
  }
  std::vector<Search::Hits> found(parts.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < parts.size(); i = next++)
      search.scan(g, parts[i].table, parts[i].first, parts[i].last, found[i]);
  };
  std::future<void> second = parts.size() > 1 ? onSecondThread(work) : std::future<void>();
  work();
  if (second.valid()) second.get();
  for (Search::Hits& part : found) search.merge(part);
  search.objectsOfNames(g);
  return search.result();
}

const char* findMatchName(FindMatch m) {
  switch (m) {
    case FindMatch::HID:
      return "HID";
    case FindMatch::ID:
      return "ID";
    case FindMatch::GUID:
      return "GUID";
    case FindMatch::GUIDName:
      return "GUID name";
    case FindMatch::Name:
      return "Name";
    case FindMatch::Cell:
      break;
  }
  return "Cell";
}

}  // namespace isd
