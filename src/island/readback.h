// The check behind every edit: the edited rows of a table, written on their own as the
// island's writer writes them and read back with its reader, must give back what they hold.
#pragma once

#include "island/editerror.h"
#include "island/elements.h"

#include <vector>

namespace isd {

struct Island;
class SectionTables;

// The rows around `touched` that are written and read back to check an edit: the elements
// touched and one element on either side (a small table and the rivers, whose blocking lists
// are searched past their own river, whole). For a removal `touched` is empty and stands where
// the rows were.
RowRange readBackWindow(const SectionTables& g, int table, const RowRange& touched);

// The rows around an edit as they stood before it: `replaced` the rows the edit replaced,
// `rows` the content of `window` (taken before the edit, so that the check below can read
// them back when it needs to).
struct EarlierRows {
  RowRange replaced;
  RowRange window;
  std::vector<TableRow> rows;
};

// Writes rows `window` of table n on their own, as the island's writer writes them, reads
// them back with the island's reader and compares: the same number of rows, and in the rows of
// `touched` the same cells apart from the derived ones. With `earlier`, the other rows of the
// window must read back as they did before the edit (checkOtherRowsKept). Throws EditError
// otherwise.
void checkReadsBack(const Island& isl, int table, const RowRange& window, const RowRange& touched,
                    const EarlierRows* earlier = nullptr);

// An edit changes no cell of a row it did not touch, apart from the derived cells: every row
// of `window` outside `touched`, as read back (`back`, the window's rows read back), holds what
// it shows, or what it read back as before the edit. Throws EditError naming the first cell
// that the edit would change.
void checkOtherRowsKept(const Island& isl, int table, const RowRange& window,
                        const RowRange& touched, const SectionTables& back,
                        const EarlierRows& earlier);

}  // namespace isd
