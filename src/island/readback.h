// The check behind every edit: the edited rows of a table, written on their own as the
// island's writer writes them and read back with its reader, must give back what they hold.
#pragma once

#include "island/editerror.h"
#include "island/elements.h"

namespace isd {

struct Island;
class SectionTables;

// The rows around `touched` that are written and read back to check an edit: the elements
// touched and one element on either side (a small table and the rivers, whose blocking lists
// are searched past their own river, whole). For a removal `touched` is empty and stands where
// the rows were.
RowRange readBackWindow(const SectionTables& g, int table, const RowRange& touched);

// Writes rows `window` of table n on their own, as the island's writer writes them, reads
// them back with the island's reader and compares: the same number of rows, and in the rows of
// `touched` the same cells apart from the derived ones. Throws EditError otherwise.
void checkReadsBack(const Island& isl, int table, const RowRange& window, const RowRange& touched);

}  // namespace isd
