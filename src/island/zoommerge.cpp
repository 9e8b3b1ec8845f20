#include "island/zoommerge.h"

#include <algorithm>
#include <map>
#include <set>

#include "island/editorlist.h"
#include "island/hidlist.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/reference.h"

namespace isd {

namespace {

constexpr std::string_view kParametersLine = "<Parameters>";
constexpr std::string_view kZoomareaLine = "<Zoomarea><left><top><right><bottom>";
constexpr std::string_view kActualSizeLine = "<ActualSize><left><top><right><bottom>";
constexpr std::string_view kDataPointLine = "<DataPoint>";

[[noreturn]] void refuse(const std::string& what) {
  throw ZoomFileError(ZoomFileCheck::Unreadable, "Fehler: " + what);
}

std::string quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// Line `index` (from 0) as a whole number; the message names the line and what it holds.
int32_t numberAt(const std::vector<std::string>& lines, size_t index, std::string_view what) {
  const std::string where =
      "Zeile " + std::to_string(index + 1) + " der Zoomdaten (" + std::string(what) + ")";
  if (index >= lines.size()) refuse(where + " fehlt");
  auto v = parseInt32(lines[index]);
  if (!v) refuse(where + " ist keine ganze Zahl: " + quotedCellText(lines[index]));
  return *v;
}

// The four lines of a rectangle from `index` on: left, top, right, bottom.
TileRect rectAt(const std::vector<std::string>& lines, size_t index, std::string_view name) {
  const std::string n(name);
  return {numberAt(lines, index, n + " left"), numberAt(lines, index + 1, n + " top"),
          numberAt(lines, index + 2, n + " right"), numberAt(lines, index + 3, n + " bottom")};
}

}  // namespace

std::vector<std::string> zoomAreaFileLines(const std::string& bytes) {
  return splitLines(bytes);
}

std::optional<int> zoomAreaFileStructure(const std::vector<std::string>& lines) {
  if (lines.size() < 2) return std::nullopt;
  auto v = parseInt32(lines[1]);
  if (!v) return std::nullopt;
  return *v;
}

ZoomAreaFile parseZoomAreaFile(const std::vector<std::string>& lines) {
  ZoomAreaFile file;
  // The first two lines as GoodFile checks them, against the file's own structure.
  const ZoomFileCheck check = GoodFile(lines, zoomAreaFileStructure(lines).value_or(0));
  if (check.verdict != ZoomFileCheck::Accepted && check.verdict != ZoomFileCheck::OtherStructure)
    throw ZoomFileError(check.verdict, check.message);
  file.structure = *zoomAreaFileStructure(lines);

  if (lines.size() < 3 || lines[2] != kParametersLine)
    refuse("Zeile 3 der Zoomdaten ist nicht " + quoted(kParametersLine));
  size_t z = 3;
  while (z < lines.size() && lines[z] != kZoomareaLine) ++z;
  if (z == lines.size()) refuse("den Zoomdaten fehlt die Zeile " + quoted(kZoomareaLine));
  file.titles.assign(lines.begin() + 3, lines.begin() + static_cast<std::ptrdiff_t>(z));
  if (file.titles.empty()) refuse("die Zoomdaten nennen keine Spalte");
  file.area = rectAt(lines, z + 1, "<Zoomarea>");
  const size_t actual = z + 5;
  if (actual >= lines.size() || lines[actual] != kActualSizeLine)
    refuse("Zeile " + std::to_string(actual + 1) + " der Zoomdaten ist nicht " +
           quoted(kActualSizeLine));
  file.frame = rectAt(lines, actual + 1, "<ActualSize>");

  const size_t columns = file.titles.size();
  size_t p = actual + 5;
  while (p < lines.size()) {
    if (lines[p] != kDataPointLine) {
      // Empty lines after the last whole block (an editor's closing line break) are no block.
      if (std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(p), lines.end(),
                      [](const std::string& l) { return l.empty(); }))
        break;
      refuse("Zeile " + std::to_string(p + 1) + " der Zoomdaten ist nicht " +
             quoted(kDataPointLine));
    }
    const size_t present = lines.size() - p - 1;
    if (present < columns)
      refuse("der Datenblock ab Zeile " + std::to_string(p + 1) +
             " ist abgeschnitten: " + std::to_string(columns) + " Zeilen erwartet, " +
             std::to_string(present) + " vorhanden");
    file.rows.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(p + 1),
                           lines.begin() + static_cast<std::ptrdiff_t>(p + 1 + columns));
    file.rowLines.push_back(static_cast<int>(p + 1));
    p += columns + 1;
  }
  return file;
}

// ---------------------------------------------------------------------------------------------
// Adding a file

namespace {

// A table row on its way from the file into the table, with the file's block it came from
// (0 for a row the merge adds).
struct MergeRow {
  TableRow cells;
  int block = 0;
};

bool isObjectTable(int table) {
  return table == SimpleGrid || table == HandleGrid;
}

// The rows of one element while the merge works on them: a table of their own, so that the
// element layout, the position codec and their readers apply as they do in the island.
class ElementRows {
 public:
  ElementRows(SectionTables& scratch, int table, const std::vector<MergeRow>& rows)
      : g_(scratch), table_(table) {
    StringTable& t = g_.table(table_);
    t.setRowCount(1);
    for (const MergeRow& r : rows) {
      t.insertRow(t.rowCount(), r.cells);
      blocks_.push_back(r.block);
    }
  }

  int count() const { return g_.GetNumLinesInGrid(table_); }
  RowKind kind(int row) const { return rowKind(g_, table_, row); }
  std::string_view cell(int col, int row) const { return g_.GetFromGrid(table_, col, row); }
  void set(int col, int row, std::string_view text) { g_.setCell(table_, col, row, text); }

  void insert(int at, const TableRow& cells, int block = 0) {
    g_.table(table_).insertRow(at, cells);
    blocks_.insert(blocks_.begin() + (at - 1), block);
  }
  void remove(int row) {
    g_.table(table_).removeRows(row, 1);
    blocks_.erase(blocks_.begin() + (row - 1));
  }

  // Rows `first` .. count() become the rows `keep` (numbers among them), in that order.
  void keepRowsFrom(int first, const std::vector<int>& keep) {
    std::vector<MergeRow> all = take();
    for (int row = count(); row >= first; --row) remove(row);
    for (int row : keep) {
      MergeRow& r = all[static_cast<size_t>(row - 1)];
      insert(count() + 1, r.cells, r.block);
    }
  }

  // The positions of row `row` that read as numbers, in file units.
  std::vector<MapPoint> positions(int row) const {
    std::vector<MapPoint> points;
    for (const PositionCells& cells : rowPositions(g_, table_, row))
      if (auto p = readPosition(g_, table_, row, cells)) points.push_back(*p);
    return points;
  }
  // The element's first position that reads as one, from the top.
  std::optional<MapPoint> firstPosition() const {
    for (int row = 1; row <= count(); ++row) {
      auto points = positions(row);
      if (!points.empty()) return points.front();
    }
    return std::nullopt;
  }
  // Puts every position of row `row` at p, in the cells' unit.
  void placeAt(int row, const MapPoint& p) {
    for (const PositionCells& cells : rowPositions(g_, table_, row))
      writePosition(g_, table_, row, cells, p);
  }
  // Moves every position by (dx, dy). False when a position cannot be placed: a cell that is
  // not a number of its unit, or a position the shift takes out of its unit's range. Positions
  // whose cells are both empty (a short blocking's) are no positions.
  bool shift(int64_t dx, int64_t dy) {
    for (int row = 1; row <= count(); ++row)
      for (const PositionCells& cells : rowPositions(g_, table_, row)) {
        if (cell(cells.x, row).empty() && cell(cells.y, row).empty()) continue;
        if (dx == 0 && dy == 0 ? !readPosition(g_, table_, row, cells)
                               : !movePosition(g_, table_, row, cells, dx, dy))
          return false;
      }
    return true;
  }

  std::vector<MergeRow> take() const {
    std::vector<MergeRow> rows;
    std::vector<TableRow> cells = elementContent(g_, table_, {1, count()});
    for (size_t k = 0; k < cells.size(); ++k) rows.push_back({std::move(cells[k]), blocks_[k]});
    return rows;
  }

 private:
  SectionTables& g_;
  int table_;
  std::vector<int> blocks_;
};

// The GUID whose GUID-list lookup gives `name`: a plain number stands for itself; a line of the
// list names the number before one of its "=" that looks it up (the longest such number first,
// so "112=Kontor" gives 112 rather than 12).
std::optional<int32_t> guidOfName(const ReferenceLists& refs, std::string_view name) {
  if (auto plain = parseInt32(name)) return plain;
  for (size_t eq = name.find('='); eq != std::string_view::npos; eq = name.find('=', eq + 1)) {
    size_t begin = eq;
    while (begin > 0 && name[begin - 1] >= '0' && name[begin - 1] <= '9') --begin;
    if (begin > 0 && name[begin - 1] == '-') --begin;
    for (size_t from = begin; from < eq; ++from) {
      auto guid = parseInt32(name.substr(from, eq - from));
      if (guid && refs.GetGUIDString(*guid, true) == name) return guid;
    }
  }
  return std::nullopt;
}

class Merger {
 public:
  Merger(Island& isl, int structure, const ZoomAreaFile& file)
      : isl_(isl),
        file_(file),
        table_(structureInfo(structure).table),
        old_(isl.TheIsland.BadFormat),
        sep_(isl.decimalSeparator()) {
    scratch_.decimalSeparator = sep_;
    kinds_.decimalSeparator = sep_;
    result_.structure = structure;
    result_.table = table_;
    // The new element's rows by kind: the values of columns the file does not give.
    for (const TableRow& row : newElementRows(table_, old_, sep_))
      defaults_.emplace(kindOf(row), row);
  }

  ZoomMergeResult run(int32_t left, int32_t top) {
    dx_ = (int64_t{left} - file_.area.Left) * kFileUnitsPerTile;
    dy_ = (int64_t{top} - file_.area.Top) * kFileUnitsPerTile;
    std::vector<std::vector<MergeRow>> added;
    for (std::vector<MergeRow>& element : elementsOfFile()) {
      const bool own = !startsElement(kindOf(element.front().cells));
      std::optional<std::vector<MergeRow>> done = prepare(element, own);
      if (!done || done->empty()) continue;
      ++result_.added;
      if (own) ++result_.ownElements;
      added.push_back(std::move(*done));
    }
    // A river without build-blocking or path-blocking rows takes the next river's when read
    // back: every added river but the last gets them. The last one stays as it came, as the
    // last river of a table may be.
    if (table_ == RiverGrid)
      for (size_t k = 0; k + 1 < added.size(); ++k) {
        ElementRows e(scratch_, table_, added[k]);
        if (!completeRiver(e)) continue;
        ++result_.completed;
        added[k] = e.take();
      }
    std::vector<MergeRow> rows;
    for (std::vector<MergeRow>& element : added)
      rows.insert(rows.end(), std::make_move_iterator(element.begin()),
                  std::make_move_iterator(element.end()));
    if (rows.empty()) return std::move(result_);
    if (isObjectTable(table_) || table_ == NatureGrid || table_ == GrassGrid) giveFreeHIDs(rows);
    if (table_ == StreetGrid) renumberNeighbours(rows);
    insert(rows);
    return std::move(result_);
  }

 private:
  // The kind of a row on its own (every table tells a row's kind from its own cells).
  RowKind kindOf(const TableRow& cells) {
    StringTable& t = kinds_.table(table_);
    t.setRowCount(1);
    t.insertRow(1, cells);
    return rowKind(kinds_, table_, 1);
  }

  // ---- From the file's blocks to the elements ----

  // The table row of one block: the editor-list cells put back by the column map, the other
  // columns from the new element's row of the same kind.
  TableRow tableRowOf(const std::vector<std::string>& block) {
    const StringTable& t = isl_.grids.table(table_);
    const size_t stored = static_cast<size_t>(t.storedColumnCount());
    TableRow cells(stored);
    std::vector<bool> given(stored, false);
    for (const auto& [to, from] : editorColumnMap(result_.structure)) {
      if (static_cast<size_t>(to) >= block.size() || static_cast<size_t>(from) >= stored) continue;
      cells[static_cast<size_t>(from)] = block[static_cast<size_t>(to)];
      given[static_cast<size_t>(from)] = true;
    }
    const RowKind kind = kindOf(cells);
    if (auto d = defaults_.find(kind); d != defaults_.end())
      for (size_t c = 0; c < stored && c < d->second.size(); ++c)
        if (!given[c]) cells[c] = d->second[c];
    if (table_ == ConstructGrid && kind == RowKind::ConstructionType)
      if (auto guid = guidOfName(isl_.refs, cells[ConstructCol::GUIDName]))
        cells[ConstructCol::GUID] = std::to_string(*guid);
    return cells;
  }

  // The order of a river's rows: its course, its build blocking, its path blocking.
  static int riverPhase(RowKind kind) {
    switch (kind) {
      case RowKind::BuildBlock:
        return 1;
      case RowKind::PathBlock:
        return 2;
      default:
        return 0;
    }
  }

  // Rows the writer never writes: they are not added.
  static bool neverWritten(RowKind kind) {
    return kind == RowKind::BlankRow || kind == RowKind::UnknownMarker;
  }

  std::vector<std::vector<MergeRow>> elementsOfFile() {
    std::vector<std::vector<MergeRow>> elements;
    RowKind last = RowKind::None;
    for (size_t k = 0; k < file_.rows.size(); ++k) {
      MergeRow row{tableRowOf(file_.rows[k]), static_cast<int>(k) + 1};
      const RowKind kind = kindOf(row.cells);
      if (neverWritten(kind)) {
        ++result_.rowsLeftOut;
        continue;
      }
      const bool startsAnew = startsElement(kind) || elements.empty() ||
                              (table_ == RiverGrid && riverPhase(kind) < riverPhase(last));
      if (startsAnew) elements.emplace_back();
      elements.back().push_back(std::move(row));
      last = kind;
    }
    return elements;
  }

  // ---- One element ----

  // The element made whole, shifted; nullopt when it is left out.
  std::optional<std::vector<MergeRow>> prepare(const std::vector<MergeRow>& element, bool own) {
    ElementRows e(scratch_, table_, element);
    if (own && !startOwnElement(e)) {
      result_.rowsLeftOut += static_cast<int>(element.size());
      return std::nullopt;
    }
    bool completed = false;
    switch (table_) {
      case CoastBuildGrid:
        // The direction of the segment that ends at a line's first point is not written.
        if (!e.cell(CoastCol::Direction, 1).empty()) {
          e.set(CoastCol::Direction, 1, "");
          completed = true;
        }
        break;
      case ConstructGrid:
        completed = completeConstruction(e);
        break;
      case SimpleGrid:
      case HandleGrid:
        completed = completeObject(e);
        break;
      default:
        break;
    }
    if (!e.shift(dx_, dy_)) {
      ++result_.unplaced;
      return std::nullopt;
    }
    if (!onIsland(e)) {
      ++result_.outside;
      return std::nullopt;
    }
    if (completed) ++result_.completed;
    return e.take();
  }

  const TableRow& defaultRow(RowKind kind) {
    static const TableRow none;
    auto d = defaults_.find(kind);
    return d != defaults_.end() ? d->second : none;
  }

  // Makes the first row of rows without their element start into one (or puts a new first row
  // above them). False when the rows cannot stand as an element of their own.
  bool startOwnElement(ElementRows& e) {
    const RowKind first = e.kind(1);
    if (isPointListTable(table_)) {
      const TableRow& d = defaultRow(RowKind::FirstPoint);
      e.set(0, 1, d.empty() ? std::string("1") : d[0]);
      if (table_ == LakeGrid && e.cell(LakeCol::WaterLevel, 1).empty())
        e.set(LakeCol::WaterLevel, 1,
              d.size() > LakeCol::WaterLevel ? d[LakeCol::WaterLevel] : "0");
      return true;
    }
    const auto at = e.firstPosition();
    auto putAbove = [&](RowKind kind) {
      e.insert(1, defaultRow(kind));
      if (at) e.placeAt(1, *at);
    };
    switch (table_) {
      case RiverGrid:
        if (first == RowKind::CoursePoint) {
          e.set(RiverCol::Setting, 1, defaultRow(RowKind::River)[RiverCol::Setting]);
        } else {
          putAbove(RowKind::River);  // a course point at the blocking's first point
        }
        return true;
      case NativesGrid:
        putAbove(RowKind::Slot);  // building and gate at the first street point
        return true;
      case ConstructGrid:
        if (first == RowKind::ConstructionType) {
          putAbove(RowKind::Record);
          return true;
        }
        return false;  // snap positions without their type
      default:
        return false;  // parts of an object without the object
    }
  }

  // A river needs its build-blocking and path-blocking rows: a river without them would take
  // the next river's when read back. Missing ones are put at the river's first course point.
  bool completeRiver(ElementRows& e) {
    bool build = false, path = false;
    for (int row = 1; row <= e.count(); ++row) {
      build = build || e.kind(row) == RowKind::BuildBlock;
      path = path || e.kind(row) == RowKind::PathBlock;
    }
    if (build && path) return false;
    const auto at = e.firstPosition();
    if (!build) {
      int before = 1;
      while (before <= e.count() && e.kind(before) != RowKind::PathBlock) ++before;
      e.insert(before, defaultRow(RowKind::BuildBlock));
      if (at) e.placeAt(before, *at);
    }
    if (!path) {
      e.insert(e.count() + 1, defaultRow(RowKind::PathBlock));
      if (at) e.placeAt(e.count(), *at);
    }
    return true;
  }

  // A record's types each end with their snap positions or the "no positions" row; snap rows
  // that follow no type of the record are left out.
  bool completeConstruction(ElementRows& e) {
    enum class After { Record, Type, Positions, Marker };
    After state = After::Record;
    bool completed = false;
    const TableRow& marker = defaultRow(RowKind::SnapMarker);
    for (int row = 2; row <= e.count() + 1; ++row) {
      const RowKind kind = row <= e.count() ? e.kind(row) : RowKind::None;
      switch (kind) {
        case RowKind::SnapPosition:
          if (state == After::Type || state == After::Positions) {
            state = After::Positions;
            continue;
          }
          break;
        case RowKind::SnapMarker:
          if (state == After::Type) {
            state = After::Marker;
            continue;
          }
          break;
        default:
          // A type, or the end: the type before it needs its closing row.
          if (state == After::Type) {
            e.insert(row, marker);
            completed = true;
            ++row;
          }
          state = After::Type;
          continue;
      }
      e.remove(row--);
      ++result_.rowsLeftOut;
      completed = true;
    }
    return completed;
  }

  // An object keeps the rows its writer takes, in the order its reader gives them: the
  // continuation rows of its structure part, then one property influence, its blocking (the
  // harbour blocks and the registered ships, or one short blocking), one boid spawner and one
  // wall. A structure part whose rows are not all there is cut to what is.
  bool completeObject(ElementRows& e) {
    bool completed = false;
    int continuations = 0;
    while (continuations + 2 <= e.count() && e.kind(continuations + 2) == RowKind::Continuation)
      ++continuations;
    int wanted = 0;
    if (old_) {
      if (!e.cell(MovementCol::Time, 1).empty()) {
        const int count = parseInt32(e.cell(MovementCol::Count, 1)).value_or(0);
        wanted = std::max(count, 1) - 1;
        if (wanted > continuations) {
          e.set(MovementCol::Count, 1, std::to_string(continuations + 1));
          wanted = continuations;
          completed = true;
        }
      }
    } else if (e.cell(MeshCol::FirstFloat, 1).size() >= 2 &&
               (parseInt32(e.cell(MeshCol::Length, 1)).value_or(0) & 0xFFFF) != 78) {
      wanted = 1;
      if (continuations == 0) {
        for (int col = MeshCol::Int1; col <= MeshCol::Length; ++col) e.set(col, 1, "");
        wanted = 0;
        completed = true;
      }
    }

    // Which of the rows after the structure part stay, in the reader's order.
    std::vector<int> keep;
    int pi = 0, boid = 0, wall = 0, shortBlock = 0, ships = 0;
    std::vector<int> harbour;
    for (int row = 2 + wanted; row <= e.count(); ++row) {
      switch (e.kind(row)) {
        case RowKind::PropertyInfluence:
          if (!pi) pi = row;
          break;
        case RowKind::Blocking:
          if (parseInt32(e.cell(SubElementCol::Flag, row)) == 1) {
            harbour.push_back(row);
          } else if (!shortBlock) {
            shortBlock = row;
          }
          break;
        case RowKind::RegisteredShips:
          // The registered ships exist in the standard format only.
          if (!ships && !old_) ships = row;
          break;
        case RowKind::BoidSpawner:
          if (!boid) boid = row;
          break;
        case RowKind::Wall:
          if (!wall) wall = row;
          break;
        default:
          break;
      }
    }
    if (pi) keep.push_back(pi);
    if (!harbour.empty() || ships) {
      keep.insert(keep.end(), harbour.begin(), harbour.end());
      if (ships) keep.push_back(ships);
    } else if (shortBlock) {
      keep.push_back(shortBlock);
    }
    if (boid) keep.push_back(boid);
    if (wall) keep.push_back(wall);

    const int first = 2 + wanted;
    const int after = e.count() - first + 1;
    const bool inOrder = static_cast<int>(keep.size()) == after &&
                         std::is_sorted(keep.begin(), keep.end()) &&
                         (keep.empty() || keep.front() == first);
    if (inOrder) return completed;
    e.keepRowsFrom(first, keep);
    result_.rowsLeftOut += after - static_cast<int>(keep.size());
    return true;
  }

  bool onIsland(const ElementRows& e) const {
    const double w = isl_.TheIsland.IWidth;
    const double h = isl_.TheIsland.IHeight;
    for (int row = 1; row <= e.count(); ++row)
      for (const MapPoint& p : e.positions(row)) {
        const double x = tilesFromFileUnits(p.x);
        const double y = tilesFromFileUnits(p.y);
        if (x < 0 || y < 0 || x > w || y > h) return false;
      }
    return true;
  }

  // ---- Across the elements ----

  // Objects whose HID the island (or an object added before them) uses get a new one. When
  // the largest HID in use is the largest a file holds, no new one is left: the file is
  // refused, as a row the edit refuses.
  void giveFreeHIDs(std::vector<MergeRow>& rows) {
    const int idColumn = isObjectTable(table_) ? int{ObjectCol::ID} : int{NatureCol::ID};
    std::set<int64_t> used;
    const SectionTables& g = isl_.grids;
    for (int row = 1; row <= g.GetNumLinesInGrid(HIDGrid); ++row)
      if (auto hid = parseInt64(g.GetFromGrid(HIDGrid, HIDCol::HID, row))) used.insert(*hid);
    for (MergeRow& row : rows) {
      if (isObjectTable(table_) && kindOf(row.cells) != RowKind::Object) continue;
      std::string& cell = row.cells[static_cast<size_t>(idColumn)];
      auto hid = parseInt64(cell);
      if (!hid) continue;  // the edit names the cell
      if (used.count(*hid)) {
        try {
          hid = hidAfter(used.empty() ? 0 : *used.rbegin());
        } catch (const EditError& e) {
          throw ZoomFileError(ZoomFileCheck::Unreadable, addingFailed(row.block) + ": " + e.what());
        }
        cell = std::to_string(*hid);
        ++result_.newHIDs;
      }
      used.insert(*hid);
    }
  }

  // A street point's neighbours are the numbers of other points (their places in the table):
  // the numbers of the points that came along become their new places; others are dropped.
  void renumberNeighbours(std::vector<MergeRow>& rows) {
    const int64_t base = isl_.grids.GetNumLinesInGrid(StreetGrid);
    std::map<int64_t, int64_t> place;
    for (size_t k = 0; k < rows.size(); ++k)
      if (auto old = parseInt64(rows[k].cells[StreetCol::Number]))
        place.emplace(*old, base + static_cast<int64_t>(k));
    for (MergeRow& row : rows) {
      std::string& list = row.cells[StreetCol::Neighbours];
      std::string renumbered;
      size_t begin = 0;
      while (begin <= list.size() && !list.empty()) {
        size_t end = list.find(',', begin);
        if (end == std::string::npos) end = list.size();
        auto n = parseInt64(std::string_view(list).substr(begin, end - begin));
        if (n && place.count(*n)) {
          if (!renumbered.empty()) renumbered += ',';
          renumbered += std::to_string(place[*n]);
        }
        begin = end + 1;
      }
      list = renumbered;
    }
  }

  void insert(const std::vector<MergeRow>& rows) {
    const int n = isl_.grids.GetNumLinesInGrid(table_);
    std::vector<TableRow> cells;
    cells.reserve(rows.size());
    for (const MergeRow& r : rows) cells.push_back(r.cells);
    try {
      result_.change = replaceRows(isl_, table_, RowRange{n + 1, n}, cells);
    } catch (const EditError& e) {
      const int k = e.row - (n + 1);
      const int block =
          k >= 0 && k < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(k)].block : 0;
      throw ZoomFileError(ZoomFileCheck::Unreadable, addingFailed(block) + ": " + e.what());
    }
    result_.change.name = "Elemente aus einer Datei hinzuf\xC3\xBCgen";
  }

  // The start of the message of a refused row, naming its "<DataPoint>" block (from 1; 0 for
  // none).
  std::string addingFailed(int block) const {
    std::string where = "Fehler beim Hinzuf\xC3\xBCgen";
    if (block > 0)
      where += " (Datenblock ab Zeile " +
               std::to_string(file_.rowLines[static_cast<size_t>(block - 1)]) + ")";
    return where;
  }

  Island& isl_;
  const ZoomAreaFile& file_;
  const int table_;
  const bool old_;
  const char sep_;
  SectionTables scratch_;  // the rows of the element being prepared
  SectionTables kinds_;    // one row whose kind is asked
  std::map<RowKind, TableRow> defaults_;
  int64_t dx_ = 0;
  int64_t dy_ = 0;
  ZoomMergeResult result_;
};

}  // namespace

ZoomMergeResult mergeZoomAreaFile(Island& isl, int editStructure,
                                  const std::vector<std::string>& lines, int32_t left,
                                  int32_t top) {
  const ZoomFileCheck check = GoodFile(lines, editStructure);
  if (!check.accepted()) throw ZoomFileError(check.verdict, check.message);
  if (!isTableStructure(editStructure))
    refuse(structureName(editStructure) + " hat keine Elemente, die sich hinzuf\xC3\xBCgen lassen");
  const ZoomAreaFile file = parseZoomAreaFile(lines);
  return Merger(isl, editStructure, file).run(left, top);
}

std::vector<std::string> ZoomMergeResult::logLines(const std::string& fileName) const {
  auto elements = [](int n) { return std::to_string(n) + (n == 1 ? " element" : " elements"); };
  std::vector<std::string> lines;
  lines.push_back("Added " + elements(added) + " from " + fileName + " to " +
                  structureName(structure));
  if (outside > 0)
    lines.push_back(elements(outside) + " left out: outside the island after the shift");
  if (unplaced > 0)
    lines.push_back(elements(unplaced) +
                    " left out: a position that is no number of its table's unit, or that the "
                    "shift takes beyond the numbers the table holds");
  if (ownElements > 0)
    lines.push_back(elements(ownElements) +
                    " formed from rows whose first row was not in the file");
  if (completed > 0)
    lines.push_back(elements(completed) + " completed to be written as they stand");
  if (rowsLeftOut > 0)
    lines.push_back(std::to_string(rowsLeftOut) + (rowsLeftOut == 1 ? " row" : " rows") +
                    " left out: parts without their element, or rows the island file never holds");
  if (newHIDs > 0)
    lines.push_back(std::to_string(newHIDs) + (newHIDs == 1 ? " object" : " objects") +
                    " got a new HID: the island used theirs");
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Clearing

namespace {

bool insideArea(const TileRect& area, const MapPoint& p) {
  const double x = tilesFromFileUnits(p.x);
  const double y = tilesFromFileUnits(p.y);
  return area.Left <= x && x <= area.Right && area.Bottom <= y && y <= area.Top;
}

}  // namespace

ZoomClearResult clearElementsInArea(Island& isl, int k, const TileRect& area) {
  ZoomClearResult result;
  if (!isTableStructure(k)) return result;
  const int table = structureInfo(k).table;
  const SectionTables& g = isl.grids;
  const ElementIndex index(g, table);
  // Runs of whole elements to delete, top to bottom.
  std::vector<RowRange> runs;
  for (int n = 1; n <= index.count(); ++n) {
    const RowRange rows = index.rows(n);
    int inside = 0, outside = 0;
    for (const ElementPosition& at : elementPositions(g, table, rows)) {
      auto p = readPosition(g, table, at.row, at.cells);
      if (!p) continue;
      (insideArea(area, *p) ? inside : outside)++;
    }
    if (inside == 0) continue;
    if (outside > 0) {
      ++result.kept;
      continue;
    }
    ++result.deleted;
    if (!runs.empty() && runs.back().last + 1 == rows.first)
      runs.back().last = rows.last;
    else
      runs.push_back(rows);
  }
  // From the bottom up, so that the rows of the runs above stay where they are. A refused
  // removal takes back the ones before it: the clear is done whole or not at all.
  try {
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
      result.change.append(replaceRows(isl, table, *run, {}));
  } catch (...) {
    revertChange(isl, result.change);
    throw;
  }
  result.change.name = "Alle Elemente in Zoomarea l\xC3\xB6schen";
  return result;
}

ZoomClearResult clearAllElements(Island& isl, int k) {
  ZoomClearResult result;
  if (!isTableStructure(k)) return result;
  const int table = structureInfo(k).table;
  const int rows = isl.grids.GetNumLinesInGrid(table);
  if (rows == 0) return result;
  result.deleted = elementCount(isl.grids, table);
  result.change = replaceRows(isl, table, RowRange{1, rows}, {});
  result.change.name = "Alle Elemente auf der Insel l\xC3\xB6schen";
  return result;
}

std::vector<std::string> ZoomClearResult::logLines() const {
  auto elements = [](int n) { return std::to_string(n) + (n == 1 ? " element" : " elements"); };
  std::vector<std::string> lines{"Deleted " + elements(deleted)};
  if (kept > 0) lines.push_back(elements(kept) + " partly inside the zoom area kept");
  return lines;
}

}  // namespace isd
