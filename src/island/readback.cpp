#include "island/readback.h"

#include "island/numbers.h"

#include <algorithm>
#include <memory>

#include "island/editrules.h"
#include "island/island.h"
#include "island/sections/catalogue.h"
#include "island/sections/sections.h"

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

void checkReadsBack(const Island& isl, int table, const RowRange& window, const RowRange& touched) {
  if (table < BuildBlockGrid || table > OGroupGrid) return;
  const SectionTables& g = isl.grids;
  // The rows are written and read on a scratch island. Checks of up to kWholeTableRows rows
  // (nearly every edit) share one per thread, made once: an island holds its rasters, a quarter
  // of a megabyte that the system hands out (and clears) anew for every allocation, which costs
  // more than checking a few rows. A larger check has one of its own, so that the shared one
  // never keeps much memory.
  thread_local const std::unique_ptr<Island> shared = std::make_unique<Island>();
  std::unique_ptr<Island> own;
  if (window.count() > kWholeTableRows) own = std::make_unique<Island>();
  Island* const scratch = own ? own.get() : shared.get();
  scratch->TheIsland.BadFormat = isl.TheIsland.BadFormat;
  scratch->setDecimalSeparator(isl.decimalSeparator());
  scratch->grids.resetTables();
  insertRows(scratch->grids, table, 1, elementContent(g, table, window));
  const int where = touched.first;
  std::string bytes;
  try {
    scratch->out.reset();
    scratch->out.AddString(kLeadIn, false);
    writeSection(*scratch, table);
    bytes.assign(scratch->out.written());
  } catch (const std::exception& e) {
    throw EditError("table " + std::to_string(table) + ", rows " + std::to_string(window.first) +
                        " to " + std::to_string(window.last) + " cannot be written: " + e.what(),
                    table, where, -1);
  }
  scratch->grids.resetTables();
  scratch->in.assign(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  try {
    readSection(*scratch, table);
  } catch (const std::exception& e) {
    throw EditError("table " + std::to_string(table) + ", rows " + std::to_string(window.first) +
                        " to " + std::to_string(window.last) + " would not read back: " + e.what(),
                    table, where, -1);
  }
  const SectionTables& back = scratch->grids;
  const int rows = back.GetNumLinesInGrid(table);
  if (rows != window.count())
    throw EditError("table " + std::to_string(table) + ", rows " + std::to_string(window.first) +
                        " to " + std::to_string(window.last) + ": written and read again they " +
                        "give " + std::to_string(rows) + " rows instead of " +
                        std::to_string(window.count()) +
                        "; the rows do not form whole elements as the file stores them",
                    table, where, -1);
  const int columns = g.table(table).storedColumnCount();
  for (int row = std::max(touched.first, window.first); row <= std::min(touched.last, window.last);
       ++row) {
    const int backRow = row - window.first + 1;
    for (int col = 0; col < columns; ++col) {
      if (derivedCell(g, table, row, col)) continue;
      const std::string_view shown = g.GetFromGrid(table, col, row);
      const std::string_view read = back.table(table).cell(col, backRow);
      if (shown != read)
        throw EditError(cellPlace(table, row, col) + ": " + quotedCellText(shown) +
                            " would be read back as " + quotedCellText(read),
                        table, row, col);
    }
  }
}

}  // namespace isd
