#include "island/readback.h"

#include "island/numbers.h"

#include <algorithm>
#include <memory>

#include "island/editrules.h"
#include "island/island.h"
#include "island/messages.h"
#include "island/sections/catalogue.h"
#include "island/sections/sections.h"
#include "island/tablecaption.h"

namespace isd {

namespace {

// ---- Writing and reading one table's rows on their own ----

// Bytes before the section, so that the readers that step back from their tag find it after
// the start of the file as in a whole island.
constexpr std::string_view kLeadIn =
    "<RoundTrip>                                                  \r\n";

// Writes the section of table n on its own.
void writeSection(Island& s, int table) {
  sectionOfTable(table)->write(s);
  // The nature section ends where the grass section begins.
  if (table == NatureGrid) sectionOfTable(GrassGrid)->write(s);
}

void readSection(Island& s, int table) {
  // The nature and grass sections are read on their own, as GetAllObjects reads each after
  // finding its tag: the whole object reading would start its helper islands and thread for a
  // check of a few rows.
  if (table == NatureGrid || table == GrassGrid) {
    const bool nature = table == NatureGrid;
    const int32_t I =
        s.in.BufMoveTo(s.in.IISize, 0, nature ? "<Nature><Objects>" : "<Grass><Objects>");
    if (I > 0) (nature ? GetNatureObjects : GetGrassObjects)(s, I);
    return;
  }
  readerOfTable(table)(s);
}

int elementStart(const SectionTables& g, int table, int row) {
  while (row > 1 && !startsElement(rowKind(g, table, row))) --row;
  return row;
}

int elementEnd(const SectionTables& g, int table, int row) {
  const int N = g.GetNumLinesInGrid(table);
  while (row < N && !startsElement(rowKind(g, table, row + 1))) ++row;
  return row;
}

// Tables up to this size are checked whole: cheap, and no context is missed.
constexpr int kWholeTableRows = 2048;

}  // namespace

RowRange readBackWindow(const SectionTables& g, int table, const RowRange& touched) {
  const int N = g.GetNumLinesInGrid(table);
  if (N == 0) return {1, 0};
  if (table == RiverGrid || N <= kWholeTableRows) return {1, N};
  const int before = std::clamp(touched.first - 1, 1, N);
  const int after = std::clamp(touched.last + 1, 1, N);
  return {elementStart(g, table, before), elementEnd(g, table, after)};
}

namespace {

// Rows `rows` of table n written on their own as the island's writer writes them and read
// back with its reader into `s`. Throws EditError (naming `where`) when they cannot be
// written or read.
void readBack(const Island& isl, int table, const std::vector<TableRow>& rows,
              const RowRange& window, int where, Island& s) {
  s.TheIsland.BadFormat = isl.TheIsland.BadFormat;
  s.setDecimalSeparator(isl.decimalSeparator());
  s.grids.resetTables();
  insertRows(s.grids, table, 1, rows);
  std::string bytes;
  try {
    s.out.reset();
    s.out.AddString(kLeadIn, false);
    writeSection(s, table);
    bytes.assign(s.out.written());
  } catch (const std::exception& e) {
    throw EditError(message(ISD_TRANSLATABLE("isd", "%1, rows %2 to %3 cannot be written: %4"),
                            tableCaption(table), window.first, window.last, e.what()),
                    table, where, -1);
  }
  s.grids.resetTables();
  s.in.assign(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  try {
    readSection(s, table);
  } catch (const std::exception& e) {
    throw EditError(message(ISD_TRANSLATABLE("isd", "%1, rows %2 to %3 would not read back: %4"),
                            tableCaption(table), window.first, window.last, e.what()),
                    table, where, -1);
  }
}

// The scratch island of a check of `window`. Checks of up to kWholeTableRows rows (nearly every
// edit) share one per thread, made once: an island holds its rasters, a quarter of a megabyte
// that the system hands out (and clears) anew for every allocation, which costs more than
// checking a few rows. A larger check has one of its own (in `own`), so that the shared one
// never keeps much memory.
Island& scratchIsland(const RowRange& window, std::unique_ptr<Island>& own) {
  thread_local const std::unique_ptr<Island> shared = std::make_unique<Island>();
  if (window.count() <= kWholeTableRows) return *shared;
  own = std::make_unique<Island>();
  return *own;
}

}  // namespace

void checkReadsBack(const Island& isl, int table, const RowRange& window, const RowRange& touched,
                    const EarlierRows* earlier) {
  if (table < BuildBlockGrid || table > OGroupGrid) return;
  const SectionTables& g = isl.grids;
  std::unique_ptr<Island> own;
  Island& scratch = scratchIsland(window, own);
  readBack(isl, table, elementContent(g, table, window), window, touched.first, scratch);
  const SectionTables& back = scratch.grids;
  const int rows = back.GetNumLinesInGrid(table);
  if (rows != window.count())
    throw EditError(message(ISD_TRANSLATABLE("isd",
                                             "%1, rows %2 to %3: written and read again they "
                                             "give %4 rows instead of %5; the rows do not form "
                                             "whole elements as the file stores them"),
                            tableCaption(table), window.first, window.last, rows, window.count()),
                    table, touched.first, -1);
  const int columns = g.table(table).storedColumnCount();
  for (int row = std::max(touched.first, window.first); row <= std::min(touched.last, window.last);
       ++row) {
    const int backRow = row - window.first + 1;
    for (int col = 0; col < columns; ++col) {
      if (derivedCell(g, table, row, col)) continue;
      const std::string_view shown = g.GetFromGrid(table, col, row);
      const std::string_view read = back.table(table).cell(col, backRow);
      if (shown != read)
        throw EditError(
            message(ISD_TRANSLATABLE("isd", "%1: %2 would be read back as %3"),
                    cellPlace(table, row, col), quotedCellText(shown), quotedCellText(read)),
            table, row, col);
    }
  }
  if (earlier) checkOtherRowsKept(isl, table, window, touched, back, *earlier);
}

void checkOtherRowsKept(const Island& isl, int table, const RowRange& window,
                        const RowRange& touched, const SectionTables& back,
                        const EarlierRows& earlier) {
  const SectionTables& g = isl.grids;
  const int columns = g.table(table).storedColumnCount();
  // What the file gave for the rows before the edit, read back only when needed (a row that
  // did not read back as it stood even before the edit is no fault of the edit).
  std::unique_ptr<Island> before;
  const int shift = touched.count() - earlier.replaced.count();
  for (int row = window.first; row <= window.last; ++row) {
    if (touched.contains(row)) continue;
    const int earlierRow = row < touched.first ? row : row - shift;
    if (!earlier.window.contains(earlierRow)) continue;
    const int backRow = row - window.first + 1;
    for (int col = 0; col < columns; ++col) {
      if (derivedCell(g, table, row, col)) continue;
      const std::string_view shown = g.GetFromGrid(table, col, row);
      const std::string_view read = back.table(table).cell(col, backRow);
      if (shown == read) continue;
      if (!before) {
        // Not the shared scratch island: `back` may be it.
        before = std::make_unique<Island>();
        readBack(isl, table, earlier.rows, earlier.window, touched.first, *before);
      }
      const SectionTables& was = before->grids;
      const int wasRow = earlierRow - earlier.window.first + 1;
      if (wasRow <= was.GetNumLinesInGrid(table) && was.table(table).cell(col, wasRow) == read)
        continue;
      throw EditError(message(ISD_TRANSLATABLE("isd",
                                               "%1: the edit would change this cell of another "
                                               "row: %2 would be read back as %3%4"),
                              cellPlace(table, row, col), quotedCellText(shown),
                              quotedCellText(read), sharedValueNote(isl, table, row, col)),
                      table, row, col);
    }
  }
}

}  // namespace isd
