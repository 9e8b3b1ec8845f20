/*
 * Carries out the edits of an island's section tables, height and path-blocker rasters and header,
 * and returns each as an IslandChange of steps that revertChange can undo. Table edits all go
 * through editRows: a mutate callback changes the rows, derived cells are recomputed, shared
 * values and read-back are checked, and any exception puts the saved rows back before it goes on.
 * Element and point operations check the table and row, build the new rows and hand them to
 * spliceRows, which turns every given text into the text its cell accepts; moves go through
 * moveRows and must keep every row's kind. Raster changes record the cells before and after, and a
 * height change also updates objects' ground heights and the header's lowest and highest height.
 */
#include "island/edits.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "island/columns.h"
#include "island/editorlist.h"
#include "island/editrules.h"
#include "island/hidlist.h"
#include "island/island.h"
#include "island/messages.h"
#include "island/numbers.h"
#include "island/pointedits.h"
#include "island/readback.h"
#include "island/structures.h"
#include "island/tablecaption.h"

namespace isd {

namespace {

// A column past the row's end reads as empty, so rows of different lengths compare cell by cell:
// for a row of 3 cells, column 5 gives "".
std::string_view cellOf(const TableRow& row, int col) {
  return col < static_cast<int>(row.size()) ? std::string_view(row[static_cast<size_t>(col)])
                                            : std::string_view();
}

// The column of an object's HID in tables 12..15, -1 for other tables.
int hidColumn(int table) {
  // duplicateElement uses -1 to leave a copied row's cells as they are.
  return table == SimpleGrid || table == HandleGrid  ? int{ObjectCol::ID}
         : table == NatureGrid || table == GrassGrid ? int{NatureCol::ID}
                                                     : -1;
}

// ---------------------------------------------------------------------------------------------
// Editing rows

std::vector<TableRow> rowsOf(const SectionTables& g, int table, int first, int last) {
  // The rows first..last inclusive, returned by value, so they keep their texts after the table
  // changes.
  return elementContent(g, table, {first, last});
}

// Records how rows changed: cell by cell where the row count stayed, else one run of rows; the
// row after them (whose coast angle follows the point above it) cell by cell.
void recordRows(IslandChange& change, int table, int at, const std::vector<TableRow>& before,
                const std::vector<TableRow>& after, int oldCount, int newCount) {
  // Compares up to the longer row, with a missing cell read as empty, so a row that only gains or
  // loses an empty trailing cell gives no step; {"a","1"} against {"a","2",""} gives one step, for
  // column 1.
  auto cellSteps = [&](const TableRow& b, const TableRow& a, int row) {
    const size_t n = std::max(b.size(), a.size());
    for (size_t c = 0; c < n; ++c) {
      const std::string_view x = cellOf(b, static_cast<int>(c));
      const std::string_view y = cellOf(a, static_cast<int>(c));
      if (x != y)
        change.steps.push_back(
            CellStep{table, row, static_cast<int>(c), std::string(x), std::string(y)});
    }
  };
  // With equal counts old row k pairs with new row k at at+k; otherwise one RowsStep replaces the
  // whole run, e.g. deleting a 3-row element gives 3 rows before and 0 after.
  if (oldCount == newCount) {
    for (int k = 0; k < newCount; ++k)
      cellSteps(before[static_cast<size_t>(k)], after[static_cast<size_t>(k)], at + k);
  } else {
    change.steps.push_back(
        RowsStep{table, at, std::vector<TableRow>(before.begin(), before.begin() + oldCount),
                 std::vector<TableRow>(after.begin(), after.begin() + newCount)});
  }
  // before and after carry one extra row only when a row followed the edited run; that row now
  // stands at at+newCount, and only changed cells of it are recorded.
  if (static_cast<int>(before.size()) > oldCount && static_cast<int>(after.size()) > newCount)
    cellSteps(before.back(), after.back(), at + newCount);
}

// The common course of every table edit: `mutate` changes the rows `old` of table n (in place,
// or replacing them by others) and returns how many rows now stand at old.first. Then the
// derived cells are recomputed and the rows are checked: written and read back they must stand
// as they are. A failure puts every row back and throws EditError; otherwise the change is
// recorded, the HID list and the element numbers follow.
template <typename Mutate>
IslandChange editRows(Island& isl, int table, const RowRange& old, std::string name, Mutate mutate,
                      bool sameKinds) {
  SectionTables& g = isl.grids;
  const int N0 = g.GetNumLinesInGrid(table);
  // False when the run ends at the table's end: an append with old = {N+1, N} gives old.last + 1 =
  // N + 1 > N0.
  const bool hasNext = old.last + 1 <= N0;
  // The following row is saved too, because recomputing the derived cells can change it, and a
  // failure must restore it as well.
  const std::vector<TableRow> before = rowsOf(g, table, old.first, old.last + (hasNext ? 1 : 0));
  std::vector<RowKind> kinds;
  // The old kinds, for the sameKinds check; callers that ask for it keep the row count, so each
  // new row has an old kind at the same offset.
  for (int r = old.first; r <= old.last; ++r) kinds.push_back(rowKind(g, table, r));
  // The rows around the edit as they stand, so that the check can tell what the edit changes
  // in rows it does not touch.
  EarlierRows earlier{old, readBackWindow(g, table, old), {}};
  // Tables after OGroupGrid keep earlier.rows empty.
  if (table <= OGroupGrid) earlier.rows = elementContent(g, table, earlier.window);
  int count = 0;
  try {
    // mutate may itself throw (a refused text, an unmovable position); that is caught below like a
    // failed check.
    count = mutate();
    // A count of 0 gives the empty range {first, first-1}.
    const RowRange now{old.first, old.first + count - 1};
    if (sameKinds) {
      for (int r = now.first; r <= now.last; ++r)
        if (rowKind(g, table, r) != kinds[static_cast<size_t>(r - now.first)])
          throw EditError(message(ISD_TRANSLATABLE("isd",
                                                   "%1: the edit would change what kind of row "
                                                   "this is and which rows form an element; "
                                                   "insert or delete rows instead"),
                                  cellPlace(table, r, 0)),
                          table, r, 0);
    }
    // Derived cells are recomputed before the checks, since the read-back check judges the rows as
    // they will be written.
    recomputeDerivedCells(isl, table, now);
    checkSharedValues(isl, table, now);
    checkReadsBack(isl, table, readBackWindow(g, table, now), now, &earlier);
  } catch (...) {
    // The rows now standing where the old run stood, counted from the table so that it holds even
    // when mutate threw halfway: N0 = 10, a 3-row run and 5 rows inserted give 12 - 7 = 5.
    const int current = g.GetNumLinesInGrid(table) - (N0 - old.count());
    std::vector<TableRow> now =
        rowsOf(g, table, old.first, old.first + current - 1 + (hasNext ? 1 : 0));
    // Writes the saved rows, following row included, back over the rows that now stand there.
    replaceRowRun(isl, table, old.first, now, before, nullptr);
    // Element numbers from old.first on may have moved with the rows, so they are renumbered after
    // the restore.
    renumberElements(g, table, old.first);
    // The original exception goes on to the caller unchanged.
    throw;
  }
  IslandChange change;
  change.name = std::move(name);
  // after has the shape of before: the count new rows, plus the following row where there is one.
  const std::vector<TableRow> after =
      rowsOf(g, table, old.first, old.first + count - 1 + (hasNext ? 1 : 0));
  recordRows(change, table, old.first, before, after, old.count(), count);
  const std::vector<TableRow> oldRows(before.begin(), before.begin() + old.count());
  const std::vector<TableRow> newRows(after.begin(), after.begin() + count);
  // The HID list is given only the edited rows, without the following row.
  updateHIDList(isl, change, table, old.first, oldRows, newRows);
  renumberBelowChange(g, change);
  return change;
}

// `refusal`: a template of the table's caption, "%1 has no points".
void checkTable(int table, int last, Translatable refusal) {
  if (table < BuildBlockGrid || table > last)
    throw EditError(message(refusal, tableCaption(table)), table, -1, -1);
}

void checkRow(const SectionTables& g, int table, int row) {
  // Rows are numbered from 1; row 0 and rows past the table's count are refused.
  if (row < 1 || row > g.GetNumLinesInGrid(table))
    throw EditError(message(ISD_TRANSLATABLE("isd", "%1 has no row %2"), tableCaption(table), row),
                    table, row, -1);
}

// The rows of the element that row `row` belongs to.
RowRange elementAt(const SectionTables& g, int table, int row) {
  checkRow(g, table, row);
  // Walks up from row to the nearest row whose kind starts an element.
  int first = row;
  while (first >= 1 && !startsElement(rowKind(g, table, first))) --first;
  // Nothing above row starts an element: the row stands before the table's first element.
  if (first < 1)
    throw EditError(message(ISD_TRANSLATABLE("isd",
                                             "%1, row %2 belongs to no element: it stands "
                                             "before the table's first element"),
                            tableCaption(table), row),
                    table, row, -1);
  int last = row;
  const int N = g.GetNumLinesInGrid(table);
  while (last < N && !startsElement(rowKind(g, table, last + 1))) ++last;
  return {first, last};
}

// Canonical texts for every cell of the rows now at first..first+count-1 (new rows: their
// kind cells stand as given, derived cells are recomputed afterwards).
void acceptNewRows(Island& isl, int table, int first, int count) {
  SectionTables& g = isl.grids;
  const int columns = g.table(table).storedColumnCount();
  for (int row = first; row < first + count; ++row)
    for (int col = 0; col < columns; ++col) {
      // Derived cells are skipped here; editRows recomputes them after mutate.
      if (derivedCell(g, table, row, col)) continue;
      const std::string text(g.GetFromGrid(table, col, row));
      // newRow makes the kind cells count as given; a text the cell cannot take throws EditError,
      // which ends mutate and makes editRows restore the rows.
      const std::string accepted = acceptedCellText(isl, table, row, col, text, true);
      // Only a cell whose accepted text differs is written, e.g. "007" becomes "7".
      if (accepted != text) applyCell(isl, table, row, col, accepted);
    }
}

IslandChange spliceRows(Island& isl, int table, const RowRange& old,
                        const std::vector<TableRow>& rows, std::string name) {
  SectionTables& g = isl.grids;
  const int columns = g.table(table).storedColumnCount();
  // A row with more cells than the table stores is refused before anything changes; shorter rows
  // are let through. The message counts new rows from 1, and the error points at old.first + k.
  for (size_t k = 0; k < rows.size(); ++k)
    if (static_cast<int>(rows[k].size()) > columns)
      throw EditError(message(ISD_TRANSLATABLE("isd", "%1 has %2 columns; new row %3 has %4"),
                              tableCaption(table), columns, k + 1, rows[k].size()),
                      table, old.first + static_cast<int>(k), columns);
  return editRows(
      isl, table, old, std::move(name),
      [&] {
        // Removal, insertion, then acceptance: acceptedCellText is given the island and a row
        // number, so the new rows must already stand in the table.
        removeRows(g, table, old);
        insertRows(g, table, old.first, rows);
        acceptNewRows(isl, table, old.first, static_cast<int>(rows.size()));
        // false: a splice may change which rows form an element.
        return static_cast<int>(rows.size());
      },
      false);
}

// ---- Positions ----

bool addOverflows(int64_t a, int64_t b) {
  int64_t r;
  // The compiler builtin returns true when the exact sum does not fit in 64 bits; the sum itself
  // is discarded.
  return __builtin_add_overflow(a, b, &r);
}

// Moves one position of a row; the cells' new texts must be what they accept.
void moveOne(Island& isl, int table, int row, const PositionCells& cells, int64_t dx, int64_t dy) {
  SectionTables& g = isl.grids;
  auto p = readPosition(g, table, row, cells);
  // Empty when either coordinate cell does not hold a readable position.
  if (!p) {
    // Reading with x used for both coordinates tells which cell is at fault: if x alone reads, y
    // is blamed, else x.
    const int col = readPosition(g, table, row, {cells.x, cells.x, cells.unit}) ? cells.y : cells.x;
    throw EditError(
        message(ISD_TRANSLATABLE("isd", "%1: %2 is not a position that can be moved"),
                cellPlace(table, row, col), quotedCellText(g.GetFromGrid(table, col, row))),
        table, row, col);
  }
  // Checked before moving, so no wrapped-around coordinate is ever written into the row.
  if (addOverflows(p->x, dx) || addOverflows(p->y, dy))
    throw EditError(
        message(
            ISD_TRANSLATABLE("isd", "%1: the position would leave the range of 64-bit file units"),
            cellPlace(table, row, cells.x)),
        table, row, cells.x);
  movePosition(g, table, row, cells, dx, dy);
  // After the move each coordinate text must be exactly what its cell accepts; a text the cell
  // would store differently refuses the move instead of being changed.
  for (int col : {cells.x, cells.y}) {
    const std::string text(g.GetFromGrid(table, col, row));
    if (acceptedCellText(isl, table, row, col, text) != text)
      throw EditError(message(ISD_TRANSLATABLE("isd", "%1: %2 cannot be written"),
                              cellPlace(table, row, col), quotedCellText(text)),
                      table, row, col);
  }
}

// A blocking row of an object that is no harbour block ("-1"): it holds no position.
bool isShortBlocking(const SectionTables& g, int table, int row) {
  // Blocking rows with Flag "1" hold a position; any other Flag text, "-1" included, makes the row
  // hold none.
  return rowKind(g, table, row) == RowKind::Blocking &&
         g.GetFromGrid(table, SubElementCol::Flag, row) != "1";
}

IslandChange moveRows(Island& isl, int table, const RowRange& rows, int64_t dx, int64_t dy,
                      int position, std::string name) {
  return editRows(
      isl, table, rows, std::move(name),
      [&] {
        for (int row = rows.first; row <= rows.last; ++row) {
          // Such rows are passed over rather than refused, so moving a whole element does not fail
          // on them.
          if (isShortBlocking(isl.grids, table, row)) continue;
          const RowPositions positions = rowPositions(isl.grids, table, row);
          for (int k = 0; k < positions.count; ++k)
            if (position < 0 || position == k)
              moveOne(isl, table, row, positions.cells[static_cast<size_t>(k)], dx, dy);
        }
        // The count stays, and sameKinds is true: a move must not change any row's kind.
        return rows.count();
      },
      true);
}

// ---- The rasters ----

// The lowest and highest height as the reader finds them in the height map the writer writes.
std::pair<int32_t, int32_t> heightRange(const Island& isl) {
  // Traces the reader over the writer's layout: the writer stores W*H samples row by row, the
  // reader takes N = rounded square root of that count per row. With W = 3 and H = 12 there are 36
  // samples and N = 6; the reader's (1, 2) is sample 8, which the writer wrote at raster cell (2,
  // 2).
  const IslandDataRec& d = isl.TheIsland;
  // With no samples these start values come back unchanged, lo above hi.
  int32_t lo = 1000, hi = -1000;
  // A negative width or height counts as 0.
  const int64_t W = std::max(d.IWidth, 0), H = std::max(d.IHeight, 0);
  const int64_t samples = W * H;
  if (samples <= 0) return {lo, hi};
  const int64_t N = roundHalfEven(std::sqrt(static_cast<double>(samples)));
  const int64_t side = std::min<int64_t>(N, RasterSide);
  for (int64_t r = 0; r < side; ++r)
    for (int64_t c = 0; c < side; ++c) {
      const int64_t i = r * N + c;  // the sample the reader takes for (r, c)
      // Once i passes the samples, every later (r, c) is past them too, since each row starts N
      // samples further on.
      if (i >= samples) break;
      const int64_t wr = i / W, wc = i % W;  // the raster cell the writer wrote there
      // Raster cells outside the stored raster read as 0.
      const int16_t h = wr < RasterSide && wc < RasterSide
                            ? isl.TheTiles.Heights[static_cast<size_t>(wr)][static_cast<size_t>(wc)]
                            : int16_t{0};
      lo = std::min<int32_t>(lo, h);
      hi = std::max<int32_t>(hi, h);
    }
  return {lo, hi};
}

// The ground heights of the objects standing on the cells of `r`.
void followGroundHeights(Island& isl, const RasterRect& r, IslandChange& change) {
  SectionTables& g = isl.grids;
  for (int table : {SimpleGrid, HandleGrid}) {
    const StringTable& t = g.table(table);
    const int N = g.GetNumLinesInGrid(table);
    for (int row = 1; row <= N; ++row) {
      const StringTable::RowView v = t.row(row);
      // Only rows with an empty Kind cell and a HID are taken.
      if (!v[ObjectCol::Kind].empty() || v[ObjectCol::ID].empty()) continue;
      const auto x = parseInt64(v[ObjectCol::X]), y = parseInt64(v[ObjectCol::Y]);
      // A coordinate that does not parse, or a position with no ground cell, leaves the row as it
      // is.
      const auto cell = x && y ? groundCell(*x, *y) : std::nullopt;
      // The rectangle is half-open: x from r.x up to but not including r.x + r.width, and likewise
      // y.
      if (!cell || cell->first < r.x || cell->first >= r.x + r.width || cell->second < r.y ||
          cell->second >= r.y + r.height)
        continue;
      // The height as decimal text, e.g. -3 gives "-3"; an equal old text gives no step.
      const std::string height = std::to_string(
          isl.TheTiles
              .Heights[static_cast<size_t>(cell->second)][static_cast<size_t>(cell->first)]);
      const std::string old(t.cell(ObjectCol::GroundHeight, row));
      if (old == height) continue;
      applyCell(isl, table, row, ObjectCol::GroundHeight, height);
      change.steps.push_back(CellStep{table, row, ObjectCol::GroundHeight, old, height});
    }
  }
}

void setHeader(Island& isl, HeaderValue which, int32_t value, IslandChange& change) {
  // An unchanged value records no step; a step keeps the old and the new value for undo.
  int32_t& field = headerField(isl, which);
  if (field == value) return;
  change.steps.emplace_back(std::in_place_type<HeaderStep>, HeaderStep{which, field, value});
  field = value;
}

// The layer as messages name it.
std::string layerName(RasterLayer layer) {
  switch (layer) {
    case RasterLayer::Heights:
      return message(ISD_TRANSLATABLE("isd", "the height map"));
    case RasterLayer::PathBlockerA:
      return message(ISD_TRANSLATABLE("isd", "path-blocker layer A"));
    case RasterLayer::PathBlockerB:
      return message(ISD_TRANSLATABLE("isd", "path-blocker layer B"));
  }
  // Reached only for a value that none of the cases name.
  return "";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The operations

IslandChange setCell(Island& isl, int table, int row, int col, std::string_view text) {
  // One cell of one row, through the same path as several.
  return setCells(isl, table, row, {CellText{col, std::string(text)}});
}

IslandChange setCells(Island& isl, int table, int row, const std::vector<CellText>& cells) {
  checkTable(table, TextureGrid,
             ISD_TRANSLATABLE("isd", "%1 is not edited: the HID list follows the object tables"));
  // An empty list only checks the row; editRows then finds nothing changed and the change has no
  // steps.
  if (cells.empty()) checkRow(isl.grids, table, row);  // else each cell's refusal names it
  std::vector<CellText> accepted;
  // A value that several rows show is one value of the file: it changes in all of them.
  RowRange rows{row, row};
  for (const CellText& c : cells) {
    // Every text is judged before anything changes, so a refused text leaves the island as it was.
    accepted.push_back({c.column, acceptedCellText(isl, table, row, c.column, c.text)});
    // Widens the edited run to every group of rows that shows the value, so editRows saves and
    // checks them all: row 5 in a group of rows 4..7 gives rows {4, 7}.
    const RowRange shared = rowsSharingValue(isl, table, row, c.column);
    if (!shared.empty())
      rows = {std::min(rows.first, shared.first), std::max(rows.last, shared.last)};
  }
  return editRows(
      isl, table, rows, message(ISD_TRANSLATABLE("isd", "Edit cell")),
      [&] {
        for (const CellText& c : accepted) {
          // Looked up again inside mutate: the edit keeps the row kinds, so the groups stay the
          // same rows.
          const RowRange shared = rowsSharingValue(isl, table, row, c.column);
          if (shared.empty()) {
            applyCell(isl, table, row, c.column, c.text);
            continue;
          }
          for (int r = shared.first; r <= shared.last; ++r)
            applyCell(isl, table, r, c.column, c.text);
        }
        // All rows of the widened run still stand, in the same number.
        return rows.count();
      },
      true);
}

IslandChange insertElement(Island& isl, int table, int at, const std::vector<TableRow>& given) {
  checkTable(table, OGroupGrid, ISD_TRANSLATABLE("isd", "%1 has no elements to insert"));
  const SectionTables& g = isl.grids;
  const int N = g.GetNumLinesInGrid(table);
  // at = N+1 appends; otherwise at must be the first row of an element, and row 0 is refused.
  if (at < 1 || at > N + 1 || (at <= N && !startsElement(rowKind(g, table, at))))
    throw EditError(message(ISD_TRANSLATABLE("isd",
                                             "%1: a new element goes before the first row "
                                             "of an element or after the last row, not before "
                                             "row %2"),
                            tableCaption(table), at),
                    table, at, -1);
  // The empty range {at, at-1} removes nothing, so the splice only inserts.
  return spliceRows(isl, table, {at, at - 1},
                    newElementRows(table, isl.TheIsland.BadFormat, isl.decimalSeparator(), given),
                    message(ISD_TRANSLATABLE("isd", "Insert element")));
}

std::vector<TableRow> newElementRowsWithDefaults(const Island& isl, int structure) {
  // A structure without a table gives -1, which checkTable refuses.
  const int table = isTableStructure(structure) ? structureInfo(structure).table : -1;
  checkTable(table, OGroupGrid, ISD_TRANSLATABLE("isd", "%1 has no elements to add"));
  std::vector<TableRow> rows =
      newElementRows(table, isl.TheIsland.BadFormat, isl.decimalSeparator());
  TableRow& first = rows.front();
  const std::vector<std::string> defaults = isl.refs.helpBlock(structure).defaults;
  for (const auto& [to, from] : editorColumnMap(structure)) {
    // Default line to-3 fills column from of the first row, e.g. to 5 takes defaults[2]; to below
    // 3 and empty defaults are passed over.
    const size_t line = static_cast<size_t>(to - 3);
    if (to < 3 || line >= defaults.size() || defaults[line].empty()) continue;
    // The first row grows to hold column from.
    if (first.size() <= static_cast<size_t>(from)) first.resize(static_cast<size_t>(from) + 1);
    first[static_cast<size_t>(from)] = defaults[line];
  }
  return rows;
}

IslandChange addElementAt(Island& isl, int structure, const MapPoint& at) {
  return addElementAt(isl, structure, at, NewElementChoice{});
}

IslandChange addElementAt(Island& isl, int structure, const MapPoint& at,
                          const NewElementChoice& choice) {
  std::vector<TableRow> rows = newElementRowsWithDefaults(isl, structure);
  const int table = structureInfo(structure).table;
  // The name, an AI point's type, an object's HID and GUID.
  completeNewElement(isl, structure, rows, choice);
  // The new element is appended after the last row.
  const int row = isl.grids.GetNumLinesInGrid(table) + 1;
  IslandChange change = insertElement(isl, table, row, rows);
  // The new element stands at (0, 0): moving it puts each of its positions at the place in the
  // unit of its table.
  try {
    // If the move fails, the insertion is undone too, so the island is left as it was.
    change.append(moveElement(isl, table, row, at.x, at.y));
  } catch (...) {
    revertChange(isl, change);
    throw;
  }
  // The joined change is named as one step, over the insertion's name.
  change.name = message(ISD_TRANSLATABLE("isd", "Add element"));
  return change;
}

IslandChange duplicateElement(Island& isl, int table, int row) {
  checkTable(table, OGroupGrid, ISD_TRANSLATABLE("isd", "%1 has no elements to duplicate"));
  const SectionTables& g = isl.grids;
  const RowRange rows = elementAt(g, table, row);
  // The copy keeps every text of the element's rows, the first row's HID aside.
  std::vector<TableRow> copy = elementContent(g, table, rows);
  // Two objects with one HID would be one object to the game.
  if (const int idCol = hidColumn(table); idCol >= 0 && !copy.empty())
    copy.front()[static_cast<size_t>(idCol)] = std::to_string(nextFreeHID(isl));
  // The empty range right after the element puts the copy directly below it.
  return spliceRows(isl, table, {rows.last + 1, rows.last}, copy,
                    message(ISD_TRANSLATABLE("isd", "Duplicate element")));
}

IslandChange deleteElement(Island& isl, int table, int row) {
  checkTable(table, OGroupGrid, ISD_TRANSLATABLE("isd", "%1 has no elements to delete"));
  // Replacing the element's rows by no rows deletes them all.
  return spliceRows(isl, table, elementAt(isl.grids, table, row), {},
                    message(ISD_TRANSLATABLE("isd", "Delete element")));
}

IslandChange moveElement(Island& isl, int table, int row, int64_t dx, int64_t dy) {
  checkTable(table, OGroupGrid, ISD_TRANSLATABLE("isd", "%1 has no positions"));
  // -1 moves every position of every row of the element; elementAt has checked the row.
  return moveRows(isl, table, elementAt(isl.grids, table, row), dx, dy, -1,
                  message(ISD_TRANSLATABLE("isd", "Move element")));
}

IslandChange movePoint(Island& isl, int table, int row, int64_t dx, int64_t dy, int position) {
  checkTable(table, OGroupGrid, ISD_TRANSLATABLE("isd", "%1 has no positions"));
  // moveElement's elementAt checks the row; here it is checked directly.
  checkRow(isl.grids, table, row);
  return moveRows(isl, table, {row, row}, dx, dy, position,
                  message(ISD_TRANSLATABLE("isd", "Move point")));
}

IslandChange insertPoint(Island& isl, int table, int row, const MapPoint& p) {
  checkTable(table, OGroupGrid, ISD_TRANSLATABLE("isd", "%1 has no points"));
  const SectionTables& g = isl.grids;
  checkRow(g, table, row);
  // The new point starts as a copy of the row it follows.
  TableRow point = elementContent(g, table, {row, row}).front();
  // Empty by default: the point is inserted after row, nothing is removed.
  RowRange replaced{row + 1, row};
  switch (rowKind(g, table, row)) {
    case RowKind::FirstPoint:
    case RowKind::River:
      point[0].clear();  // a further point has no name or number of its own
      if (table == LakeGrid) point[LakeCol::WaterLevel].clear();
      // The first point of a run, once stripped of its own cells, goes on as a further point.
      [[fallthrough]];
    case RowKind::Point:
    case RowKind::CoursePoint:
      if (table == CoastBuildGrid) {
        // The new segment takes the direction of the segment it splits, or the last one.
        const std::string_view next = g.GetFromGrid(table, CoastCol::Direction, row + 1);
        // The following row's direction counts only if that row is a point of the same run with a
        // direction; else the copied direction, or "0" when that is empty.
        const bool nextInLine = rowKind(g, table, row + 1) == RowKind::Point && !next.empty();
        point[CoastCol::Direction] = nextInLine ? std::string(next)
                                     : !point[CoastCol::Direction].empty()
                                         ? point[CoastCol::Direction]
                                         : "0";
      }
      break;
    case RowKind::BuildBlock:
    case RowKind::PathBlock:
    case RowKind::StreetPoint:
    case RowKind::SnapPosition:
      break;
    case RowKind::Slot:
      // A slot row starts a new street point from its marker alone, not from a copy of the slot.
      point = {kStreetPointMarker};
      break;
    case RowKind::SnapMarker:
      // A type's first snap position takes the place of its "no positions" marker.
      point = {kSnapPositionsMarker};
      // The marker row itself is replaced by the first snap position.
      replaced = {row, row};
      break;
    default:
      throw EditError(message(ISD_TRANSLATABLE("isd",
                                               "%1, row %2: the element has no list of "
                                               "points; insert an element instead"),
                              tableCaption(table), row),
                      table, row, -1);
  }
  // The new row's position in its unit.
  const RowKind kind = rowKind(g, table, row);
  // A run's head row is followed by its first further point: FirstPoint gives Point, River
  // CoursePoint, Slot StreetPoint, SnapMarker SnapPosition; other kinds stay.
  const RowKind newKind = kind == RowKind::FirstPoint   ? RowKind::Point
                          : kind == RowKind::River      ? RowKind::CoursePoint
                          : kind == RowKind::Slot       ? RowKind::StreetPoint
                          : kind == RowKind::SnapMarker ? RowKind::SnapPosition
                                                        : kind;
  const PositionCells cells = positionsOfKind(table, newKind).first();
  // The row grows to hold both coordinate cells of its first position.
  point.resize(std::max(point.size(), static_cast<size_t>(std::max(cells.x, cells.y) + 1)));
  // The map point is written in the unit and with the decimal separator the cells expect.
  point[static_cast<size_t>(cells.x)] = coordinateText(p.x, cells.unit, isl.decimalSeparator());
  point[static_cast<size_t>(cells.y)] = coordinateText(p.y, cells.unit, isl.decimalSeparator());
  const std::vector<TableRow> rows = {point};
  return spliceRows(isl, table, replaced, rows, message(ISD_TRANSLATABLE("isd", "Insert point")));
}

IslandChange replaceRows(Island& isl, int table, const RowRange& rows,
                         const std::vector<TableRow>& newRows) {
  checkTable(table, OGroupGrid, ISD_TRANSLATABLE("isd", "%1 cannot take rows"));
  const int N = isl.grids.GetNumLinesInGrid(table);
  // first may be N+1 and last may be first-1: {4, 3} inserts before row 4 and removes nothing.
  if (rows.first < 1 || rows.first > N + 1 || rows.last > N || rows.last < rows.first - 1)
    throw EditError(message(ISD_TRANSLATABLE("isd", "%1 has no rows %2 to %3"), tableCaption(table),
                            rows.first, rows.last),
                    table, rows.first, -1);
  return spliceRows(isl, table, rows, newRows, message(ISD_TRANSLATABLE("isd", "Replace rows")));
}

IslandChange replaceTable(Island& isl, int table, const std::vector<TableRow>& rows) {
  checkTable(table, TextureGrid,
             ISD_TRANSLATABLE("isd", "%1 is not edited: the HID list follows the object tables"));
  const int N = isl.grids.GetNumLinesInGrid(table);
  // Other tables replace all their rows 1..N through replaceRows.
  if (table != TextureGrid) return replaceRows(isl, table, {1, N}, rows);
  // The texture view shows one row per texture record: only their "Vertex res." is edited.
  if (static_cast<int>(rows.size()) != N)
    throw EditError(message(ISD_TRANSLATABLE("isd",
                                             "%1 shows the %2 texture elements of the island; "
                                             "rows cannot be added or removed"),
                            tableCaption(TextureGrid), N),
                    table, std::min<int>(N, static_cast<int>(rows.size())) + 1, -1);
  IslandChange change;
  change.name = message(ISD_TRANSLATABLE("isd", "Replace rows"));
  try {
    // Only Vertex res. is compared and set, one setCell per changed row; the rows' other cells are
    // ignored.
    for (int row = 1; row <= N; ++row) {
      const std::string_view text =
          cellOf(rows[static_cast<size_t>(row - 1)], TextureCol::VertexResolution);
      if (isl.grids.GetFromGrid(table, TextureCol::VertexResolution, row) != text)
        change.append(setCell(isl, table, row, TextureCol::VertexResolution, text));
    }
  } catch (...) {
    // A failed row undoes the rows already changed before the error goes on.
    revertChange(isl, change);
    throw;
  }
  return change;
}

IslandChange changeRaster(Island& isl, RasterLayer layer, const RasterRect& rect,
                          const std::vector<int16_t>& values) {
  const IslandDataRec& d = isl.TheIsland;
  // The editable cells stop at RasterSide in each direction.
  const int width = std::min(d.IWidth, RasterSide), height = std::min(d.IHeight, RasterSide);
  if (rect.width < 1 || rect.height < 1 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.width > width || rect.y + rect.height > height)
    throw EditError(message(ISD_TRANSLATABLE("isd",
                                             "The cells %1,%2 to %3,%4 of %5 are not all on the "
                                             "island of %6 by %7 cells"),
                            rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1,
                            layerName(layer), width, height),
                    -1, -1, -1);
  // One value per cell, taken row by row.
  if (values.size() != static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height))
    throw EditError(message(ISD_TRANSLATABLE("isd", "The change of %1 has %2 values for %3 cells"),
                            layerName(layer), values.size(), rect.width * rect.height),
                    -1, -1, -1);
  // The path-blocker layers take 0 to 3 only; heights take any 16-bit value.
  if (layer != RasterLayer::Heights)
    for (int16_t v : values)
      if (v < 0 || v > 3)
        throw EditError(message(ISD_TRANSLATABLE("isd", "A cell of %1 holds 0 to 3, not %2"),
                                layerName(layer), v),
                        -1, -1, -1);
  IslandChange change;
  change.name = layer == RasterLayer::Heights
                    ? message(ISD_TRANSLATABLE("isd", "Paint heights"))
                    : message(ISD_TRANSLATABLE("isd", "Paint path blockers"));
  RasterStep step{layer, rect, {}, values};
  step.before.reserve(values.size());
  // The old values in the same row-by-row order as values.
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x)
      step.before.push_back(rasterCell(isl, layer, x, y));
  // An edit that changes nothing gives an empty change, and the header is not touched.
  if (step.before == step.after) return change;
  setRasterCells(isl, layer, rect, values);
  change.steps.push_back(std::move(step));
  if (layer == RasterLayer::Heights) {
    // Objects on the painted cells take their new ground height, then the header's range follows
    // the whole map.
    followGroundHeights(isl, rect, change);
    const auto [lo, hi] = heightRange(isl);
    setHeader(isl, HeaderValue::MinHeight, lo, change);
    setHeader(isl, HeaderValue::MaxHeight, hi, change);
  }
  return change;
}

IslandChange setHeaderValue(Island& isl, HeaderValue which, int32_t value) {
  // Only climate and difficulty are set directly; the two heights come from the height map.
  if (which != HeaderValue::Climate && which != HeaderValue::Difficulty)
    throw EditError(message(ISD_TRANSLATABLE("isd",
                                             "The lowest and highest height follow the height "
                                             "map; paint the heights instead")),
                    -1, -1, -1);
  IslandChange change;
  change.name = which == HeaderValue::Climate
                    ? message(ISD_TRANSLATABLE("isd", "Change climate"))
                    : message(ISD_TRANSLATABLE("isd", "Change difficulty"));
  setHeader(isl, which, value, change);
  return change;
}

std::string whyNotEditable(const Island& isl, int table, int row, int col) {
  // The HID list is never edited as a cell, whatever the row and column.
  if (table == HIDGrid)
    return message(ISD_TRANSLATABLE("isd",
                                    "%1 lists the HIDs of the object tables, the snap partners "
                                    "and the object names; edit those instead"),
                   tableCaption(HIDGrid));
  return cellRefusal(isl, table, row, col);
}

}  // namespace isd
