/*
 * Records island edits as changes and plays them on an Island. An IslandChange is a list of
 * EditSteps (cell, row run, raster rectangle, header value). applyChange runs the steps forward in
 * order, revertChange runs them backward in reverse order, and announceChange only tells a
 * listener what applyChange would report. All of these, and renumberBelowChange, note the lowest
 * touched row of each numbered table in a Renumbering and deal with the numbering once per table
 * after all the steps.
 */
#include "island/changes.h"

#include <algorithm>
#include <map>
#include <set>

#include "island/columns.h"
#include "island/island.h"
#include "island/numbers.h"

namespace isd {

// ---------------------------------------------------------------------------------------------
// IslandChange

void IslandChange::append(IslandChange&& later) {
  // The earlier change keeps its name unless it has none. The later change's steps move to the
  // end, and the later change is left with no steps.
  if (name.empty()) name = std::move(later.name);
  steps.insert(steps.end(), std::make_move_iterator(later.steps.begin()),
               std::make_move_iterator(later.steps.end()));
  later.steps.clear();
}

std::vector<int> IslandChange::tables() const {
  // The set removes duplicates and sorts the table numbers. Raster and header steps name no table,
  // so they add nothing.
  std::set<int> t;
  for (const EditStep& s : steps) {
    if (const auto* c = std::get_if<CellStep>(&s)) t.insert(c->table);
    if (const auto* r = std::get_if<RowsStep>(&s)) t.insert(r->table);
  }
  return {t.begin(), t.end()};
}

bool IslandChange::touchesRaster(RasterLayer layer) const {
  for (const EditStep& s : steps)
    if (const auto* r = std::get_if<RasterStep>(&s); r && r->layer == layer) return true;
  return false;
}

bool IslandChange::touchesHeader() const {
  for (const EditStep& s : steps)
    if (std::holds_alternative<HeaderStep>(s)) return true;
  return false;
}

namespace {

size_t rowsMemory(const std::vector<TableRow>& rows) {
  // Capacities are counted instead of sizes, so the result is the memory held, not the memory
  // used.
  size_t n = rows.capacity() * sizeof(TableRow);
  for (const TableRow& row : rows) {
    n += row.capacity() * sizeof(std::string);
    for (const std::string& cell : row)
      if (cell.capacity() > 15) n += cell.capacity() + 1;  // beyond the short-string buffer
  }
  return n;
}

size_t textMemory(const std::string& s) {
  return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

}  // namespace

size_t IslandChange::memoryUse() const {
  // The variant storage of every step is counted once through sizeof(EditStep). The loop then adds
  // the heap memory of each step's before and after contents.
  size_t n = sizeof(*this) + textMemory(name) + steps.capacity() * sizeof(EditStep);
  for (const EditStep& s : steps) {
    if (const auto* c = std::get_if<CellStep>(&s))
      n += textMemory(c->before) + textMemory(c->after);
    if (const auto* r = std::get_if<RowsStep>(&s))
      n += rowsMemory(r->before) + rowsMemory(r->after);
    if (const auto* r = std::get_if<RasterStep>(&s))
      n += (r->before.capacity() + r->after.capacity()) * sizeof(int16_t);
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// Applying steps

namespace {

// The tables whose element numbers Renumbering renews; note ignores rows of any other table.
bool numberedTable(int table) {
  return table == BuildBlockGrid || table == DesertGrid || table == CoastBuildGrid ||
         table == StreetGrid || table == TerrainGrid;
}

}  // namespace

// Besides the grid cell, a TextureGrid VertexResolution cell is copied into texture element row -
// 1, since grid rows count from 1 here. This happens only when the text parses and the row is in
// range; otherwise only the grid changes.
void applyCell(Island& isl, int table, int row, int col, std::string_view text) {
  isl.grids.setCell(table, col, row, text);
  if (table == TextureGrid && col == TextureCol::VertexResolution) {
    auto& elements = isl.TheIsland.FstTexture.elements;
    if (auto v = parseInt32(text); v && row >= 1 && row <= static_cast<int>(elements.size()))
      elements[static_cast<size_t>(row - 1)].VertexResolution = *v;
  }
}

// Turns the run `from` at `at` into `to`. The rows both runs have are rewritten cell by cell, then
// the extra old rows are removed or the extra new rows inserted after them. Example: 3 rows
// becoming 5 at row 10 rewrites rows 10..12, reports cellsChanged(10, 12), and inserts two rows at
// 13.
void replaceRowRun(Island& isl, int table, int at, const std::vector<TableRow>& from,
                   const std::vector<TableRow>& to, ChangeListener* l) {
  SectionTables& g = isl.grids;
  const int common = static_cast<int>(std::min(from.size(), to.size()));
  const int columns = g.table(table).storedColumnCount();
  for (int k = 0; k < common; ++k) {
    const TableRow& cells = to[static_cast<size_t>(k)];
    for (int col = 0; col < columns; ++col) {
      // Columns beyond a shorter stored row are set to empty text, up to storedColumnCount.
      const std::string_view text = col < static_cast<int>(cells.size())
                                        ? std::string_view(cells[static_cast<size_t>(col)])
                                        : std::string_view();
      // Comparing first leaves unchanged cells alone and skips applyCell's texture update for
      // them.
      if (g.GetFromGrid(table, col, at + k) != text) applyCell(isl, table, at + k, col, text);
    }
  }
  if (common > 0 && l) l->cellsChanged(table, at, at + common - 1);
  const int removed = static_cast<int>(from.size()) - common;
  const int inserted = static_cast<int>(to.size()) - common;
  if (removed > 0) {
    if (l) l->rowsAboutToBeRemoved(table, at + common, removed);
    removeRows(g, table, {at + common, at + common + removed - 1});
    if (l) l->rowsRemoved(table, at + common, removed);
  }
  if (inserted > 0) {
    if (l) l->rowsAboutToBeInserted(table, at + common, inserted);
    insertRows(g, table, at + common, std::vector<TableRow>(to.begin() + common, to.end()));
    if (l) l->rowsInserted(table, at + common, inserted);
  }
  // HIDGrid also gets the old and new run lengths at `at`, through hidRowsReplaced.
  if (table == HIDGrid)
    g.hidRowsReplaced(at, static_cast<int>(from.size()), static_cast<int>(to.size()));
}

int16_t rasterCell(const Island& isl, RasterLayer layer, int x, int y) {
  const TilesRecord& t = isl.TheTiles;
  // Heights is indexed [y][x] while both path blocker layers are indexed [x][y]. Any other layer
  // value reads as 0.
  switch (layer) {
    case RasterLayer::Heights:
      return t.Heights[static_cast<size_t>(y)][static_cast<size_t>(x)];
    case RasterLayer::PathBlockerA:
      return t.PBlockA[static_cast<size_t>(x)][static_cast<size_t>(y)];
    case RasterLayer::PathBlockerB:
      return t.PBlockB[static_cast<size_t>(x)][static_cast<size_t>(y)];
  }
  return 0;
}

void setRasterCells(Island& isl, RasterLayer layer, const RasterRect& r,
                    const std::vector<int16_t>& values) {
  TilesRecord& t = isl.TheTiles;
  size_t k = 0;
  // The values run row by row: y outer, x inner, with k counting through them. A 2x2 rect at (5,7)
  // takes k 0..3 as (5,7), (6,7), (5,8), (6,8). values must hold width * height entries, and path
  // blocker values are cut to uint8_t.
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x, ++k) {
      const int16_t v = values[k];
      switch (layer) {
        case RasterLayer::Heights:
          t.Heights[static_cast<size_t>(y)][static_cast<size_t>(x)] = v;
          break;
        case RasterLayer::PathBlockerA:
          t.PBlockA[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<uint8_t>(v);
          break;
        case RasterLayer::PathBlockerB:
          t.PBlockB[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<uint8_t>(v);
          break;
      }
    }
}

// Returns a reference so runStep can assign either direction's value. A value outside the enum
// falls back to IClime.
int32_t& headerField(Island& isl, HeaderValue v) {
  IslandDataRec& d = isl.TheIsland;
  switch (v) {
    case HeaderValue::Climate:
      return d.IClime;
    case HeaderValue::Difficulty:
      return d.IDifficulty;
    case HeaderValue::MinHeight:
      return d.MinHeight;
    case HeaderValue::MaxHeight:
      return d.MaxHeight;
  }
  return d.IClime;
}

namespace {

// The element numbers below a change: from the first row where the elements may have moved.
class Renumbering {
 public:
  void note(int table, int row) {
    if (!numberedTable(table)) return;
    // emplace fails when the table is already noted; the lower of the two rows is then kept.
    auto [it, fresh] = from_.emplace(table, row);
    if (!fresh) it->second = std::min(it->second, row);
  }
  void noteStep(const EditStep& s) {
    if (const auto* r = std::get_if<RowsStep>(&s)) note(r->table, r->at);
    // Column 0 tells whether a row begins an element.
    if (const auto* c = std::get_if<CellStep>(&s); c && c->column == 0) note(c->table, c->row);
  }
  // Renews the numbering of each noted table from its lowest touched row and reports rows row..N
  // as changed. A row beyond the last line, possible after a removal, reports nothing.
  void run(SectionTables& g, ChangeListener* l) const {
    for (const auto& [table, row] : from_) {
      renumberElements(g, table, row);
      const int N = g.GetNumLinesInGrid(table);
      if (l && row <= N) l->cellsChanged(table, row, N);
    }
  }
  // Tells the listener of the numbers from the first touched row down.
  void report(const SectionTables& g, ChangeListener& l) const {
    for (const auto& [table, row] : from_) {
      const int N = g.GetNumLinesInGrid(table);
      if (row <= N) l.cellsChanged(table, row, N);
    }
  }

 private:
  std::map<int, int> from_;
};

// What applying a step tells the listener, in the order applyChange tells it (replaceRowRun:
// the rows both runs have, then the removal, then the insertion).
void announceStep(const EditStep& step, ChangeListener& l) {
  // Gives the same notices, in the same order, as a forward runStep and replaceRowRun, using the
  // step's before and after sizes.
  if (const auto* c = std::get_if<CellStep>(&step)) {
    l.cellsChanged(c->table, c->row, c->row);
  } else if (const auto* r = std::get_if<RowsStep>(&step)) {
    const int common = static_cast<int>(std::min(r->before.size(), r->after.size()));
    if (common > 0) l.cellsChanged(r->table, r->at, r->at + common - 1);
    const int removed = static_cast<int>(r->before.size()) - common;
    const int inserted = static_cast<int>(r->after.size()) - common;
    if (removed > 0) {
      l.rowsAboutToBeRemoved(r->table, r->at + common, removed);
      l.rowsRemoved(r->table, r->at + common, removed);
    }
    if (inserted > 0) {
      l.rowsAboutToBeInserted(r->table, r->at + common, inserted);
      l.rowsInserted(r->table, r->at + common, inserted);
    }
  } else if (const auto* r = std::get_if<RasterStep>(&step)) {
    l.rasterChanged(r->layer, r->rect);
  } else if (const auto* h = std::get_if<HeaderStep>(&step)) {
    l.headerChanged(h->value);
  }
}

void runStep(Island& isl, const EditStep& step, bool forward, ChangeListener* l) {
  if (const auto* c = std::get_if<CellStep>(&step)) {
    applyCell(isl, c->table, c->row, c->column, forward ? c->after : c->before);
    if (l) l->cellsChanged(c->table, c->row, c->row);
  } else if (const auto* r = std::get_if<RowsStep>(&step)) {
    // Going backward swaps the runs, so the recorded after rows are turned back into the before
    // rows.
    replaceRowRun(isl, r->table, r->at, forward ? r->before : r->after,
                  forward ? r->after : r->before, l);
  } else if (const auto* r = std::get_if<RasterStep>(&step)) {
    setRasterCells(isl, r->layer, r->rect, forward ? r->after : r->before);
    if (l) l->rasterChanged(r->layer, r->rect);
  } else if (const auto* h = std::get_if<HeaderStep>(&step)) {
    headerField(isl, h->value) = forward ? h->after : h->before;
    if (l) l->headerChanged(h->value);
  }
}

}  // namespace

void renumberBelowChange(SectionTables& g, const IslandChange& change) {
  Renumbering renumbering;
  for (const EditStep& s : change.steps) renumbering.noteStep(s);
  // Renumbers without telling any listener.
  renumbering.run(g, nullptr);
}

void announceChange(const Island& isl, const IslandChange& change, ChangeListener& listener) {
  // Nothing in the island changes. The numbering ranges are only reported through report, not
  // renewed.
  Renumbering renumbering;
  for (const EditStep& s : change.steps) {
    announceStep(s, listener);
    renumbering.noteStep(s);
  }
  renumbering.report(isl.grids, listener);
}

void applyChange(Island& isl, const IslandChange& change, ChangeListener* listener) {
  Renumbering renumbering;
  for (const EditStep& s : change.steps) {
    runStep(isl, s, true, listener);
    renumbering.noteStep(s);
  }
  renumbering.run(isl.grids, listener);
}

void revertChange(Island& isl, const IslandChange& change, ChangeListener* listener) {
  Renumbering renumbering;
  // Steps are undone from the last to the first, so each step meets the state that the steps after
  // it had left when it was recorded.
  for (auto it = change.steps.rbegin(); it != change.steps.rend(); ++it) {
    runStep(isl, *it, false, listener);
    renumbering.noteStep(*it);
  }
  renumbering.run(isl.grids, listener);
}

}  // namespace isd
