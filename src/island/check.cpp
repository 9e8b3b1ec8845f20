#include "island/check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "island/columns.h"
#include "island/editrules.h"
#include "island/elements.h"
#include "island/island.h"
#include "island/messages.h"
#include "island/numbers.h"
#include "island/positions.h"
#include "island/structures.h"

namespace isd {

namespace {

// ---- The rules' codes ----

constexpr const char* kCellValue = "cell-value";
constexpr const char* kValueDropped = "value-dropped";
constexpr const char* kRowLeftOut = "row-left-out";
constexpr const char* kNoElement = "no-element";
constexpr const char* kPolygonCorners = "polygon-corners";
constexpr const char* kLinePoints = "line-points";
constexpr const char* kRiverNoCourse = "river-no-course";
constexpr const char* kStreetNeighbour = "street-neighbour";
constexpr const char* kStreetCount = "street-count";
constexpr const char* kGroupCount = "group-count";
constexpr const char* kDuplicateHID = "duplicate-hid";
constexpr const char* kUnknownHID = "unknown-hid";
constexpr const char* kIslandSize = "island-size";
constexpr const char* kHeightMapSize = "height-map-size";
constexpr const char* kPathBlockerSize = "path-blocker-size";
constexpr const char* kOutsideIsland = "outside-island";
constexpr const char* kUnknownGUID = "unknown-guid";
constexpr const char* kUnknownTexture = "unknown-texture";
constexpr const char* kTextureChunks = "texture-chunks";
constexpr const char* kPathBlockerValue = "path-blocker-value";
constexpr const char* kSamePlace = "same-place";
constexpr const char* kEmptyName = "empty-name";

constexpr int kChunkTiles = 16;  // tiles per side of a terrain texture chunk
constexpr int kLastCheckedTable = TextureGrid;

bool isObjectTable(int table) {
  return table >= SimpleGrid && table <= GrassGrid;
}

// The HID and GUID cells of an object row.
int hidColumn(int table) {
  return table == NatureGrid || table == GrassGrid ? int{NatureCol::ID} : int{ObjectCol::ID};
}
int guidColumn(int table) {
  return table == NatureGrid || table == GrassGrid ? int{NatureCol::GUID} : int{ObjectCol::GUID};
}

std::string quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// A file-unit value in tiles: "12", "-0.5", "-0.000244".
std::string tilesText(int64_t fileUnits) {
  if (fileUnits % kFileUnitsPerTile == 0) return std::to_string(fileUnits / kFileUnitsPerTile);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", tilesFromFileUnits(fileUnits));
  std::string s(buf);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// The comma list of a cell as 32-bit numbers; nullopt when an item is not one (the cell rule
// reports that).
std::optional<std::vector<int32_t>> numberList(std::string_view s) {
  std::vector<int32_t> values;
  if (s.empty()) return values;
  size_t start = 0;
  while (true) {
    const size_t comma = s.find(',', start);
    auto v = parseInt32(s.substr(start, comma == s.npos ? s.npos : comma - start));
    if (!v) return std::nullopt;
    values.push_back(*v);
    if (comma == s.npos) return values;
    start = comma + 1;
  }
}

std::string joined(const std::vector<int64_t>& values) {
  std::string s;
  for (int64_t v : values) s += (s.empty() ? "" : ", ") + std::to_string(v);
  return s;
}

// Where an object stands in its table, for messages: "NatureGrid row 3 (HID 5001)".
std::string objectPlace(int table, int row, int64_t hid) {
  return message(ISD_TRANSLATABLE("isd", "%1 row %2 (HID %3)"), findingPartName(table), row, hid);
}

struct ObjectRef {
  int64_t hid;
  int table;
  int row;
};

// An object's GUID and position, for finding objects exactly on top of each other.
struct Placement {
  int32_t guid = 0;
  int64_t x = 0, y = 0, z = 0;
  bool operator==(const Placement&) const = default;
};

// A finding of a row's own rules, without its place.
struct RowFinding {
  Severity severity;
  int column;
  const char* code;
  std::string message;
};

// A 64-bit hash of a row's cells (hidden ones included), eight bytes at a time: the editor's
// check hashes every row of the island.
uint64_t rowHash(const StringTable::RowView& row) {
  constexpr uint64_t kMul = 0x9e3779b97f4a7c15ULL;
  uint64_t h = 0;
  auto mix = [&h](uint64_t v) {
    h = (h ^ v) * kMul;
    h ^= h >> 32;
  };
  for (int c = 0; c < row.storedCells(); ++c) {
    const std::string_view cell = row[c];
    mix(cell.size() + 1);
    size_t k = 0;
    for (; k + 8 <= cell.size(); k += 8) {
      uint64_t v;
      std::memcpy(&v, cell.data() + k, 8);
      mix(v);
    }
    if (k < cell.size()) {
      uint64_t v = 0;
      std::memcpy(&v, cell.data() + k, cell.size() - k);
      mix(v);
    }
  }
  return h;
}

}  // namespace

// What the rows' own rules found in each table, with the content of each row (as a hash), and
// the island's values those rules depend on beside the rows.
struct IslandChecker::Memory {
  struct Table {
    std::vector<uint64_t> hashes;  // of rows 1..N
    std::vector<uint32_t> begin;   // row r's findings are [begin[r - 1], begin[r])
    std::vector<RowFinding> findings;
  };
  uint64_t context = 0;
  std::array<Table, kLastGrid + 1> tables;
};

namespace {

// The values besides a row that its own rules depend on: the island's size (positions outside
// it), the decimal separator and the format (cell texts), the GUID list (unknown GUIDs).
uint64_t rowRuleContext(const Island& isl) {
  uint64_t h = 0xcbf29ce484222325ULL;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ULL; };
  mix(static_cast<uint32_t>(isl.TheIsland.IWidth));
  mix(static_cast<uint32_t>(isl.TheIsland.IHeight));
  mix(static_cast<uint8_t>(isl.decimalSeparator()));
  mix(isl.TheIsland.BadFormat);
  mix(isl.refs.HasGuidList);
  for (const std::string& line : isl.refs.GuidList) {
    for (unsigned char c : line) mix(c);
    mix(0x1f);
  }
  return h;
}

// One run of the check. What several rules need (the elements of a table, the objects and
// their HIDs, the GUID names) is built once, when a rule first asks for it.
class Checker {
 public:
  // With `memory`, the rows' own rules are run again only for rows whose content differs from
  // the last run's, and the memory is brought up to date.
  Checker(const Island& isl, IslandChecker::Memory* memory)
      : isl_(isl), g_(isl.grids), names_(isl.refs), memory_(memory) {
    if (memory_) {
      const uint64_t context = rowRuleContext(isl);
      if (memory_->context != context) *memory_ = IslandChecker::Memory{};
      memory_->context = context;
    }
  }

  // The findings of one part, in the order of its rows.
  std::vector<Finding> part(int table) {
    found_.clear();
    if (table == kIslandPart) {
      islandRules();
    } else if (table >= 0 && table <= kLastCheckedTable) {
      tableRules(table);
    }
    std::stable_sort(found_.begin(), found_.end(), [](const Finding& a, const Finding& b) {
      return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return std::move(found_);
  }

  // The findings of the rules that look at one row alone, for rows first..last of table n.
  std::vector<Finding> rows(int table, int first, int last) {
    found_.clear();
    if (table < 0 || (table > TerrainGrid && table != NamesGrid && table != OGroupGrid)) return {};
    std::vector<RowFinding> found;
    for (int row = std::max(first, 1); row <= std::min(last, g_.GetNumLinesInGrid(table)); ++row) {
      rowRules(table, row, found);
      emit(table, row, found);
      found.clear();
    }
    return std::move(found_);
  }

 private:
  void add(Severity s, int table, int row, int column, const char* code, std::string message) {
    Finding f;
    f.severity = s;
    f.table = table;
    f.row = row;
    f.element = table >= 0 && row > 0 ? index(table).elementOfRow(row) : 0;
    f.column = column;
    f.code = code;
    f.message = std::move(message);
    found_.push_back(std::move(f));
  }
  void error(int table, int row, int column, const char* code, std::string message) {
    add(Severity::Error, table, row, column, code, std::move(message));
  }
  void warning(int table, int row, int column, const char* code, std::string message) {
    add(Severity::Warning, table, row, column, code, std::move(message));
  }

  const ElementIndex& index(int table) {
    auto& slot = indexes_[table];
    if (!slot) slot = std::make_unique<ElementIndex>(g_, table);
    return *slot;
  }

  std::string_view cell(int table, int col, int row) const {
    return g_.GetFromGrid(table, col, row);
  }

  // ---- Tables ----

  void tableRules(int table) {
    rowRulesOfTable(table);
    if (table <= OGroupGrid) rowsWithoutElement(table);
    switch (table) {
      case BuildBlockGrid:
      case DesertGrid:
      case LakeGrid:
        pointCount(
            table, 3, kPolygonCorners,
            ISD_TRANSLATABLE("isd", "element %1 has %2 corner; a polygon needs at least %3"),
            ISD_TRANSLATABLE("isd", "element %1 has %2 corners; a polygon needs at least %3"));
        break;
      case SurfLinesGrid:
      case CoastBuildGrid:
      case SandGrid:
      case TerrainGrid:
        pointCount(table, 2, kLinePoints,
                   ISD_TRANSLATABLE("isd", "element %1 has %2 point; a line needs at least %3"),
                   ISD_TRANSLATABLE("isd", "element %1 has %2 points; a line needs at least %3"));
        break;
      case RiverGrid:
        riverCourses();
        break;
      case StreetGrid:
        streetNeighbours();
        break;
      case SimpleGrid:
      case HandleGrid:
      case NatureGrid:
      case GrassGrid:
        duplicateHIDs(table);
        samePlace(table);
        break;
      case SnapGrid:
        unknownKeys(table, ISD_TRANSLATABLE(
                               "isd", "the snap partner is for HID %1, which is no object's HID"));
        break;
      case NamesGrid:
        unknownKeys(table,
                    ISD_TRANSLATABLE("isd", "the name is for HID %1, which is no object's HID"));
        break;
      case OGroupGrid:
        unknownMembers();
        break;
      case TextureGrid:
        unknownTextures();
        break;
      default:
        break;
    }
  }

  // The rules that look at one row alone, run for every row of the table; with a memory only
  // for the rows whose content the last run did not see at that place (or at the place an
  // insertion or removal of rows moved it from).
  void rowRulesOfTable(int table) {
    if (table > TerrainGrid && table != NamesGrid && table != OGroupGrid) return;
    const int N = g_.GetNumLinesInGrid(table);
    const StringTable& t = g_.table(table);
    std::vector<RowFinding> found;
    if (!memory_) {
      for (int row = 1; row <= N; ++row) {
        rowRules(table, row, found);
        emit(table, row, found);
        found.clear();
      }
      return;
    }
    IslandChecker::Memory::Table& last = memory_->tables[static_cast<size_t>(table)];
    IslandChecker::Memory::Table next;
    next.hashes.resize(static_cast<size_t>(N));
    next.begin.assign(1, 0);
    next.begin.reserve(static_cast<size_t>(N) + 1);
    const int lastN = static_cast<int>(last.hashes.size());
    const int shift = N - lastN;
    for (int row = 1; row <= N; ++row) {
      const uint64_t h = rowHash(t.row(row));
      next.hashes[static_cast<size_t>(row - 1)] = h;
      const size_t from = next.findings.size();
      bool known = false;
      for (int seen : {row, row - shift}) {
        if (seen < 1 || seen > lastN || last.hashes[static_cast<size_t>(seen - 1)] != h) continue;
        next.findings.insert(next.findings.end(),
                             last.findings.begin() + last.begin[static_cast<size_t>(seen - 1)],
                             last.findings.begin() + last.begin[static_cast<size_t>(seen)]);
        known = true;
        break;
      }
      if (!known) rowRules(table, row, next.findings);
      next.begin.push_back(static_cast<uint32_t>(next.findings.size()));
      for (size_t k = from; k < next.findings.size(); ++k) {
        const RowFinding& f = next.findings[k];
        add(f.severity, table, row, f.column, f.code, f.message);
      }
    }
    last = std::move(next);
  }

  void emit(int table, int row, std::vector<RowFinding>& found) {
    for (RowFinding& f : found) add(f.severity, table, row, f.column, f.code, std::move(f.message));
  }

  // The findings of the rules that look at row `row` alone.
  void rowRules(int table, int row, std::vector<RowFinding>& out) {
    if (table <= OGroupGrid) cellValues(table, row, out);
    if (table <= TerrainGrid) outsideTheIsland(table, row, out);
    switch (table) {
      case ConstructGrid:
      case SimpleGrid:
      case HandleGrid:
      case NatureGrid:
      case GrassGrid:
        unknownGUID(table, row, out);
        if (table == ConstructGrid) emptyRecordName(row, out);
        break;
      case StreetGrid:
        listCount(StreetGrid, row, StreetCol::Neighbours, StreetCol::NeighbourCount, kStreetCount,
                  ISD_TRANSLATABLE(
                      "isd", "the neighbour count %1 disagrees with the %2 neighbours listed"),
                  out);
        break;
      case NamesGrid:
        emptyObjectName(row, out);
        break;
      case OGroupGrid:
        listCount(OGroupGrid, row, GroupCol::HIDs, GroupCol::Count, kGroupCount,
                  ISD_TRANSLATABLE("isd", "the group's count %1 disagrees with the %2 HIDs listed"),
                  out);
        break;
      default:
        break;
    }
  }

  // Cells whose text the file would not keep as it stands, judged as an edit to that text is
  // judged: the writer could not convert them, the reader would give back something else, or
  // the writer writes nothing of them.
  void cellValues(int table, int row, std::vector<RowFinding>& out) {
    findStoredCellFaults(isl_, table, {row, row}, [&](int, StoredCellFault f) {
      if (table == RiverGrid && f.column >= RiverCol::X && f.column <= RiverCol::Z &&
          riverWithoutCourse(row))
        return;  // reported once for the whole river
      if (f.wholeRow) {
        out.push_back({Severity::Warning, -1, kRowLeftOut, std::move(f.why)});
        return;
      }
      std::string text = message(ISD_TRANSLATABLE("isd", "column %1: %2"),
                                 quoted(columnTitle(table, f.column)), f.why);
      if (f.dropped)
        out.push_back({Severity::Warning, f.column, kValueDropped, std::move(text)});
      else
        out.push_back({Severity::Error, f.column, kCellValue, std::move(text)});
    });
  }

  // A position outside 0..width and 0..height tiles, read in the table's unit (the first one of
  // the row).
  void outsideTheIsland(int table, int row, std::vector<RowFinding>& out) {
    const IslandDataRec& d = isl_.TheIsland;
    if (d.IWidth < 1 || d.IHeight < 1) return;  // the island-size error says it
    const int64_t maxX = int64_t{d.IWidth} * kFileUnitsPerTile;
    const int64_t maxY = int64_t{d.IHeight} * kFileUnitsPerTile;
    const char sep = isl_.decimalSeparator();
    for (const PositionCells& p : rowPositions(g_, table, row)) {
      int64_t x = 0, y = 0;
      if (readFileUnits(cell(table, p.x, row), p.unit, sep, IntegerWidth::Bits64, x) !=
              CellRead::Ok ||
          readFileUnits(cell(table, p.y, row), p.unit, sep, IntegerWidth::Bits64, y) !=
              CellRead::Ok)
        continue;  // not a number: a cell-value error
      if (x >= 0 && x <= maxX && y >= 0 && y <= maxY) continue;
      out.push_back({Severity::Warning, x < 0 || x > maxX ? p.x : p.y, kOutsideIsland,
                     message(ISD_TRANSLATABLE("isd",
                                              "position x %1, y %2 (tiles) is outside the island "
                                              "(0 to %3, 0 to %4)"),
                             tilesText(x), tilesText(y), d.IWidth, d.IHeight)});
      return;
    }
  }

  // GUIDs where the program shows their names: construction types and the object tables.
  void unknownGUID(int table, int row, std::vector<RowFinding>& out) {
    if (!isl_.refs.HasGuidList) return;
    int col = guidColumn(table);
    RowKind kind = RowKind::Object;
    if (table == ConstructGrid) {
      col = ConstructCol::GUID;
      kind = RowKind::ConstructionType;
    } else if (table == NatureGrid || table == GrassGrid) {
      kind = RowKind::Single;
    }
    if (rowKind(g_, table, row) != kind) return;
    const auto guid = parseInt32(cell(table, col, row));
    if (!guid || names_(*guid) != std::to_string(*guid)) return;
    out.push_back({Severity::Warning, col, kUnknownGUID,
                   message(ISD_TRANSLATABLE("isd", "GUID %1 is not in the GUID list"), *guid)});
  }

  // A count beside a comma list (a street point's neighbours, a group's HIDs) that disagrees
  // with it.
  // `disagrees`: a template of the count's text and the number of items listed.
  void listCount(int table, int row, int listCol, int countCol, const char* code,
                 Translatable disagrees, std::vector<RowFinding>& out) {
    const auto list = numberList(cell(table, listCol, row));
    if (!list) return;  // not a list of numbers: a cell-value error
    const std::string_view count = cell(table, countCol, row);
    if (count == std::to_string(list->size())) return;
    out.push_back(
        {Severity::Error, countCol, code, message(disagrees, quoted(count), list->size())});
  }

  void emptyObjectName(int row, std::vector<RowFinding>& out) {
    if (!cell(NamesGrid, NameCol::Name, row).empty()) return;
    out.push_back({Severity::Warning, NameCol::Name, kEmptyName,
                   message(ISD_TRANSLATABLE("isd", "the name of HID %1 is empty"),
                           cell(NamesGrid, NameCol::HID, row))});
  }

  void emptyRecordName(int row, std::vector<RowFinding>& out) {
    if (rowKind(g_, ConstructGrid, row) != RowKind::Record ||
        !cell(ConstructGrid, ConstructRecordCol::Name, row).empty())
      return;
    out.push_back({Severity::Warning, ConstructRecordCol::Name, kEmptyName,
                   message(ISD_TRANSLATABLE("isd", "the construction record has no name"))});
  }

  // Rows before the first element of a table belong to no element: the writer leaves them out
  // or writes them outside any element. (The desert writer puts them into a polygon of their
  // own, so they are not reported there.)
  void rowsWithoutElement(int table) {
    if (table == DesertGrid) return;
    const RowRange lead = index(table).leadingRows();
    if (lead.empty()) return;
    error(
        table, lead.first, -1, kNoElement,
        lead.count() == 1
            ? message(ISD_TRANSLATABLE("isd",
                                       "row %1 belongs to no element: the first row of an element "
                                       "(%2 filled) must come first"),
                      lead.first, quoted(columnTitle(table, 0)))
            : message(ISD_TRANSLATABLE("isd",
                                       "rows %1 to %2 belong to no element: the first row of an "
                                       "element (%3 filled) must come first"),
                      lead.first, lead.last, quoted(columnTitle(table, 0))));
  }

  // `one`, `many`: the templates of an element of one row and of several (the element's number,
  // its rows, the least number of rows).
  void pointCount(int table, int least, const char* code, Translatable one, Translatable many) {
    const ElementIndex& elements = index(table);
    for (int n = 1; n <= elements.count(); ++n) {
      const RowRange rows = elements.rows(n);
      if (rows.count() >= least) continue;
      error(table, rows.first, -1, code,
            message(rows.count() == 1 ? one : many, n, rows.count(), least));
    }
  }

  // A river's first row holds its first course point; a river read without any has none.
  bool riverWithoutCourse(int row) const {
    if (rowKind(g_, RiverGrid, row) != RowKind::River) return false;
    return cell(RiverGrid, RiverCol::X, row).empty() && cell(RiverGrid, RiverCol::Y, row).empty() &&
           cell(RiverGrid, RiverCol::Z, row).empty();
  }

  void riverCourses() {
    const ElementIndex& rivers = index(RiverGrid);
    for (int n = 1; n <= rivers.count(); ++n) {
      const int first = rivers.rows(n).first;
      if (riverWithoutCourse(first))
        error(RiverGrid, first, -1, kRiverNoCourse,
              message(ISD_TRANSLATABLE(
                          "isd", "river %1 has no course point: its first row holds no position"),
                      quoted(cell(RiverGrid, RiverCol::Setting, first))));
    }
  }

  // Neighbours name street points by their number, which is their place in the table.
  void streetNeighbours() {
    const int N = g_.GetNumLinesInGrid(StreetGrid);
    for (int row = 1; row <= N; ++row) {
      const auto list = numberList(cell(StreetGrid, StreetCol::Neighbours, row));
      if (!list) continue;  // not a list of numbers: a cell-value error
      std::vector<int64_t> dangling;
      for (int32_t v : *list)
        if (v < 0 || v >= N) dangling.push_back(v);
      if (dangling.empty()) continue;
      error(
          StreetGrid, row, StreetCol::Neighbours, kStreetNeighbour,
          message(dangling.size() == 1
                      ? (N == 1 ? ISD_TRANSLATABLE("isd",
                                                   "neighbour %1 names no street point (there is "
                                                   "only point 0)")
                                : ISD_TRANSLATABLE("isd",
                                                   "neighbour %1 names no street point (the points "
                                                   "are numbered 0 to %2)"))
                      : (N == 1 ? ISD_TRANSLATABLE("isd",
                                                   "neighbours %1 name no street point (there is "
                                                   "only point 0)")
                                : ISD_TRANSLATABLE("isd",
                                                   "neighbours %1 name no street point (the points "
                                                   "are numbered 0 to %2)")),
                  joined(dangling), N - 1));
    }
  }

  void unknownMembers() {
    const int N = g_.GetNumLinesInGrid(OGroupGrid);
    for (int row = 1; row <= N; ++row) {
      const auto list = numberList(cell(OGroupGrid, GroupCol::HIDs, row));
      if (!list) continue;
      std::vector<int64_t> unknown;
      for (int32_t hid : *list)
        if (!isObjectHID(hid)) unknown.push_back(hid);
      if (!unknown.empty())
        error(
            OGroupGrid, row, GroupCol::HIDs, kUnknownHID,
            message(unknown.size() == 1 ? ISD_TRANSLATABLE("isd", "member %1 is no object's HID")
                                        : ISD_TRANSLATABLE("isd", "members %1 are no object's HID"),
                    joined(unknown)));
    }
  }

  // Snap partners and object names are entries for an object's HID.
  // `refusal`: a template of the HID.
  void unknownKeys(int table, Translatable refusal) {
    const int N = g_.GetNumLinesInGrid(table);
    for (int row = 1; row <= N; ++row) {
      const auto hid = parseInt64(cell(table, 0, row));
      if (!hid || isObjectHID(*hid)) continue;
      error(table, row, 0, kUnknownHID, message(refusal, *hid));
    }
  }

  // Two objects of the object tables with one HID: reported at every one after the first.
  void duplicateHIDs(int table) {
    const std::vector<ObjectRef>& all = objects();
    const std::vector<int>& first = earlierWithSameHID();
    for (size_t k = 0; k < all.size(); ++k) {
      const ObjectRef& o = all[k];
      if (o.table != table || first[k] < 0) continue;
      const ObjectRef& f = all[static_cast<size_t>(first[k])];
      error(table, o.row, hidColumn(table), kDuplicateHID,
            message(ISD_TRANSLATABLE("isd", "HID %1 is also the HID of %2"), o.hid,
                    objectPlace(f.table, f.row, f.hid)));
    }
  }

  // Objects of one GUID at one position (x, y and z): reported at every one after the first.
  void samePlace(int table) {
    const std::vector<ObjectRef>& all = objects();
    const std::vector<int>& first = earlierAtSamePlace();
    for (size_t k = 0; k < all.size(); ++k) {
      const ObjectRef& o = all[k];
      if (o.table != table || first[k] < 0) continue;
      const ObjectRef& f = all[static_cast<size_t>(first[k])];
      warning(
          table, o.row, -1, kSamePlace,
          message(ISD_TRANSLATABLE("isd", "stands exactly where %1 stands, with the same GUID %2"),
                  objectPlace(f.table, f.row, f.hid), cell(table, guidColumn(table), o.row)));
    }
  }

  std::optional<Placement> placement(int table, int row) const {
    static_assert(int{NatureCol::X} == int{ObjectCol::X} &&
                  int{NatureCol::Y} == int{ObjectCol::Y} && int{NatureCol::Z} == int{ObjectCol::Z});
    const auto guid = parseInt32(cell(table, guidColumn(table), row));
    const auto x = parseInt64(cell(table, ObjectCol::X, row));
    const auto y = parseInt64(cell(table, ObjectCol::Y, row));
    const auto z = parseInt64(cell(table, ObjectCol::Z, row));
    if (!guid || !x || !y || !z) return std::nullopt;
    return Placement{*guid, *x, *y, *z};
  }

  void unknownTextures() {
    if (!isl_.refs.HasTextureList) return;
    const auto& elements = isl_.TheIsland.FstTexture.elements;
    std::unordered_map<int32_t, bool> known;
    for (size_t k = 0; k < elements.size(); ++k) {
      std::vector<int64_t> unknown;
      for (const TextureData& t : elements[k].textures) {
        auto [at, isNew] = known.emplace(t.TextureIndex, false);
        if (isNew)
          at->second =
              isl_.refs.GetGUIDString(t.TextureIndex, false) != std::to_string(t.TextureIndex);
        if (!at->second) unknown.push_back(t.TextureIndex);
      }
      if (unknown.empty()) continue;
      const int row = static_cast<int>(k) + 1;
      warning(TextureGrid, row, TextureCol::Textures, kUnknownTexture,
              message(unknown.size() == 1
                          ? ISD_TRANSLATABLE("isd", "texture %1 is not in the texture list")
                          : ISD_TRANSLATABLE("isd", "textures %1 are not in the texture list"),
                      joined(unknown)));
    }
  }

  // ---- Header, rasters, texture records ----

  void islandRules() {
    const IslandDataRec& d = isl_.TheIsland;
    if (d.IWidth < 1 || d.IHeight < 1) {
      error(kIslandPart, 0, -1, kIslandSize,
            message(ISD_TRANSLATABLE("isd",
                                     "the header's width and height are %1 and %2; an island needs "
                                     "at least 1 by 1 tiles to be written"),
                    d.IWidth, d.IHeight));
      return;
    }
    if (d.IWidth > RasterSide || d.IHeight > RasterSide)
      error(kIslandPart, 0, -1, kIslandSize,
            message(ISD_TRANSLATABLE("isd",
                                     "the header says %1 by %2 tiles, but the rasters hold at most "
                                     "%3 by %3: the tiles beyond are written with height 0"),
                    d.IWidth, d.IHeight, RasterSide));
    heightMapSize();
    pathBlockerSize();
    pathBlockerValues();
    textureChunks();
  }

  // The height map of the loaded file: the reader takes it as a square, the writer writes it
  // with the header's width and height.
  void heightMapSize() {
    const IslandDataRec& d = isl_.TheIsland;
    const InputBuffer& in = isl_.in;
    const int32_t K = in.BufMoveTo(in.IISize, 0, "<m_HeightMap>CDATA[");
    if (K < 0 || !in.contains(K, 4)) return;
    const int64_t L = static_cast<uint32_t>(in.GetNumberFromBuffer(K, 4));
    if (L == int64_t{d.IWidth} * d.IHeight * 2) return;
    const int64_t N = roundHalfEven(std::sqrt(static_cast<double>(L / 2)));
    error(kIslandPart, 0, -1, kHeightMapSize,
          message(ISD_TRANSLATABLE("isd",
                                   "the height map in the file holds %1 heights (taken as %2 by "
                                   "%2), the header says %3 by %4: it is written with the header's "
                                   "size, cut or filled with 0"),
                  L / 2, N, d.IWidth, d.IHeight));
  }

  // The path-blocker grid of the loaded file: read and written with the header's width and
  // height, one byte for four cells of a row, layer A's row before layer B's.
  void pathBlockerSize() {
    const IslandDataRec& d = isl_.TheIsland;
    const InputBuffer& in = isl_.in;
    const int32_t I = in.BufMoveTo(in.IISize, 0, "<m_PathBlockerLayer>");
    const int32_t E = in.BufMoveTo(in.IISize, 0, "</m_PathBlockerLayer>");
    if (I < 0 || E - I < 40) return;
    const int32_t grid = in.BufMoveTo(E, I, "<m_BitGrid>CDATA[");
    if (grid < 0 || !in.contains(grid, 4)) return;
    const int64_t L = static_cast<uint32_t>(in.GetNumberFromBuffer(grid, 4));
    const int64_t rowBytes = (int64_t{d.IWidth} + 3) / 4;
    const int64_t needed = rowBytes * 2 * d.IHeight;
    // Files of the older writer declare width x height / 2, the same for widths divisible by 4.
    if (L == needed || L == int64_t{d.IWidth} * d.IHeight / 2) return;
    error(kIslandPart, 0, -1, kPathBlockerSize,
          message(ISD_TRANSLATABLE("isd",
                                   "the path-blocker grid in the file holds %1 bytes, the header's "
                                   "%2 by %3 tiles need %4: it is read and written with the "
                                   "header's size"),
                  L, d.IWidth, d.IHeight, needed));
  }

  void pathBlockerValues() {
    const IslandDataRec& d = isl_.TheIsland;
    const int width = std::min(d.IWidth, RasterSide), height = std::min(d.IHeight, RasterSide);
    const std::pair<const char*, const Raster<uint8_t>*> layers[] = {{"A", &isl_.TheTiles.PBlockA},
                                                                     {"B", &isl_.TheTiles.PBlockB}};
    for (const auto& [name, layer] : layers) {
      int count = 0, firstX = 0, firstY = 0;
      for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
          if ((*layer)[static_cast<size_t>(x)][static_cast<size_t>(y)] > 3 && count++ == 0) {
            firstX = x;
            firstY = y;
          }
      if (count > 0)
        warning(kIslandPart, 0, -1, kPathBlockerValue,
                message(count == 1 ? ISD_TRANSLATABLE("isd",
                                                      "path-blocker layer %1 has %2 cell above 3, "
                                                      "which the file's 2 bits cannot hold (the "
                                                      "first at x %3, y %4)")
                                   : ISD_TRANSLATABLE("isd",
                                                      "path-blocker layer %1 has %2 cells above 3, "
                                                      "which the file's 2 bits cannot hold (the "
                                                      "first at x %3, y %4)"),
                        name, count, firstX, firstY));
    }
  }

  // The texture block covers the island with chunks of 16 by 16 tiles, one element each.
  void textureChunks() {
    const IslandDataRec& d = isl_.TheIsland;
    const TextureInfo& t = d.FstTexture;
    // Without elements there is no texture block to judge (the header values of a file without
    // one are whatever its searches found).
    if (t.elements.empty()) return;
    const int64_t across = (int64_t{d.IWidth} + kChunkTiles - 1) / kChunkTiles;
    const int64_t down = (int64_t{d.IHeight} + kChunkTiles - 1) / kChunkTiles;
    const int64_t elements = static_cast<int64_t>(t.elements.size());
    if (t.Width == across && t.Height == down && elements == across * down) return;
    warning(kIslandPart, 0, -1, kTextureChunks,
            message(ISD_TRANSLATABLE("isd",
                                     "the texture block has a chunk map of %1 by %2 chunks and %3 "
                                     "elements; an island of %4 by %5 tiles has %6 by %7 chunks of "
                                     "16 tiles"),
                    t.Width, t.Height, elements, d.IWidth, d.IHeight, across, down));
  }

  // ---- What several rules share ----

  // The objects of the object tables, in the order of the tables and their rows.
  const std::vector<ObjectRef>& objects() {
    if (objects_) return *objects_;
    objects_.emplace();
    for (int table = SimpleGrid; table <= GrassGrid; ++table) {
      const int N = g_.GetNumLinesInGrid(table);
      const int col = hidColumn(table);
      const bool nature = table == NatureGrid || table == GrassGrid;
      for (int row = 1; row <= N; ++row) {
        if (!nature && rowKind(g_, table, row) != RowKind::Object) continue;
        if (auto hid = parseInt64(cell(table, col, row))) objects_->push_back({*hid, table, row});
      }
    }
    return *objects_;
  }

  // For each object the index of the first object before it with the same HID, or -1.
  const std::vector<int>& earlierWithSameHID() {
    if (sameHID_) return *sameHID_;
    const std::vector<ObjectRef>& all = objects();
    sameHID_.emplace(all.size(), -1);
    const auto& sorted = objectsByHID();
    // Sorted by HID, then by index: the first of each run is the earliest.
    for (size_t k = 1, first = 0; k < sorted.size(); ++k) {
      if (sorted[k].first == sorted[first].first)
        (*sameHID_)[static_cast<size_t>(sorted[k].second)] = sorted[first].second;
      else
        first = k;
    }
    return *sameHID_;
  }

  // For each object the index of the first object before it of the same GUID at the same
  // position, or -1.
  const std::vector<int>& earlierAtSamePlace() {
    if (samePlace_) return *samePlace_;
    const std::vector<ObjectRef>& all = objects();
    samePlace_.emplace(all.size(), -1);
    // The placements by a hash of them, then by index: equal placements stand in one run, the
    // earliest first (a run may hold other placements of the same hash, told apart below).
    std::vector<Placement> placements(all.size());
    std::vector<std::pair<uint64_t, int>> hashed;
    hashed.reserve(all.size());
    for (size_t k = 0; k < all.size(); ++k) {
      const auto p = placement(all[k].table, all[k].row);
      if (!p) continue;
      placements[k] = *p;
      uint64_t h = static_cast<uint32_t>(p->guid);
      for (int64_t v : {p->x, p->y, p->z})
        h = (h ^ static_cast<uint64_t>(v)) * 0x9e3779b97f4a7c15ULL;
      hashed.emplace_back(h ^ (h >> 31), static_cast<int>(k));
    }
    std::sort(hashed.begin(), hashed.end());
    for (size_t k = 1, run = 0; k < hashed.size(); ++k) {
      if (hashed[k].first != hashed[run].first) {
        run = k;
        continue;
      }
      const Placement& p = placements[static_cast<size_t>(hashed[k].second)];
      for (size_t j = run; j < k; ++j) {
        if (placements[static_cast<size_t>(hashed[j].second)] != p) continue;
        // The first of the earlier ones with this placement.
        const int earlier = hashed[j].second;
        const int first = (*samePlace_)[static_cast<size_t>(earlier)];
        (*samePlace_)[static_cast<size_t>(hashed[k].second)] = first >= 0 ? first : earlier;
        break;
      }
    }
    return *samePlace_;
  }

  // The objects' HIDs with their indexes, sorted by HID and then by index.
  const std::vector<std::pair<int64_t, int>>& objectsByHID() {
    if (byHID_) return *byHID_;
    const std::vector<ObjectRef>& all = objects();
    byHID_.emplace();
    byHID_->reserve(all.size());
    for (size_t k = 0; k < all.size(); ++k) byHID_->emplace_back(all[k].hid, static_cast<int>(k));
    std::sort(byHID_->begin(), byHID_->end());
    return *byHID_;
  }

  bool isObjectHID(int64_t hid) {
    const auto& sorted = objectsByHID();
    auto at = std::lower_bound(sorted.begin(), sorted.end(), std::pair<int64_t, int>{hid, -1});
    return at != sorted.end() && at->first == hid;
  }

  const Island& isl_;
  const SectionTables& g_;
  GUIDNames names_;
  IslandChecker::Memory* memory_;
  std::map<int, std::unique_ptr<ElementIndex>> indexes_;
  std::optional<std::vector<ObjectRef>> objects_;
  std::optional<std::vector<std::pair<int64_t, int>>> byHID_;
  std::optional<std::vector<int>> sameHID_;
  std::optional<std::vector<int>> samePlace_;
  std::vector<Finding> found_;
};

}  // namespace

namespace {

std::vector<int> allParts() {
  std::vector<int> parts{kIslandPart};
  for (int table = 0; table <= kLastCheckedTable; ++table) parts.push_back(table);
  return parts;
}

std::vector<Finding> checkParts(const Island& isl, const std::vector<int>& parts,
                                IslandChecker::Memory* memory) {
  Checker checker(isl, memory);
  std::vector<Finding> all;
  for (int part : parts) {
    std::vector<Finding> found = checker.part(part);
    all.insert(all.end(), std::make_move_iterator(found.begin()),
               std::make_move_iterator(found.end()));
  }
  return all;
}

}  // namespace

std::vector<Finding> checkIsland(const Island& isl) {
  return checkParts(isl, allParts(), nullptr);
}

std::vector<Finding> checkTable(const Island& isl, int table) {
  return checkParts(isl, {table}, nullptr);
}

std::vector<Finding> checkRows(const Island& isl, int table, int first, int last) {
  return Checker(isl, nullptr).rows(table, first, last);
}

IslandChecker::IslandChecker() : memory_(std::make_unique<Memory>()) {}
IslandChecker::~IslandChecker() = default;
IslandChecker::IslandChecker(IslandChecker&&) noexcept = default;
IslandChecker& IslandChecker::operator=(IslandChecker&&) noexcept = default;

std::vector<Finding> IslandChecker::check(const Island& isl) {
  return checkParts(isl, allParts(), memory_.get());
}

std::vector<Finding> IslandChecker::check(const Island& isl, const std::vector<int>& parts) {
  return checkParts(isl, parts, memory_.get());
}

std::vector<int> tablesCheckedWith(int table) {
  // The island's size bounds every position.
  if (table == kIslandPart) return allParts();
  // The objects' HIDs are named by the snap partners, the object names and the groups, and
  // duplicates and equal placements are found across the object tables.
  if (isObjectTable(table))
    return {SimpleGrid, HandleGrid, NatureGrid, GrassGrid, SnapGrid, NamesGrid, OGroupGrid};
  return {table};
}

std::string findingPartName(int table) {
  if (table >= 0 && table <= kLastGrid) return gridInfo(table).controlName;
  return "Island";
}

int errorCount(const std::vector<Finding>& findings) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
    return f.severity == Severity::Error;
  }));
}

const std::vector<CheckRule>& checkRules() {
  using S = Severity;
  static const std::vector<CheckRule> rules = {
      {kCellValue, S::Error, "a cell the file cannot hold as it stands"},
      {kNoElement, S::Error, "rows before the first element of a table"},
      {kPolygonCorners, S::Error, "a shape or lake of fewer than 3 corners"},
      {kLinePoints, S::Error, "a line of fewer than 2 points"},
      {kRiverNoCourse, S::Error, "a river without a course point"},
      {kStreetNeighbour, S::Error, "a street neighbour that names no street point"},
      {kStreetCount, S::Error, "a neighbour count that disagrees with the list"},
      {kGroupCount, S::Error, "a group's count that disagrees with its HIDs"},
      {kDuplicateHID, S::Error, "two objects with one HID"},
      {kUnknownHID, S::Error, "a snap partner, name or group member of no object"},
      {kIslandSize, S::Error, "a width or height below 1 or above 256"},
      {kHeightMapSize, S::Error, "a height map whose size disagrees with the header"},
      {kPathBlockerSize, S::Error, "a path-blocker grid that disagrees with the header"},
      {kValueDropped, S::Warning, "a value in a column the writer does not write"},
      {kRowLeftOut, S::Warning, "a row the writer leaves out"},
      {kOutsideIsland, S::Warning, "a position outside the island"},
      {kUnknownGUID, S::Warning, "a GUID the GUID list does not name"},
      {kUnknownTexture, S::Warning, "a texture number the texture list does not name"},
      {kTextureChunks, S::Warning, "a texture chunk map that does not fit the island"},
      {kPathBlockerValue, S::Warning, "path-blocker values above 3"},
      {kSamePlace, S::Warning, "two objects of one GUID at one position"},
      {kEmptyName, S::Warning, "an empty object name or construction record name"},
  };
  return rules;
}

}  // namespace isd
