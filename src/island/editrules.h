// What the cells of the section tables accept when they are edited, and the check that edited
// rows are written and read back as they stand. Used by the edit operations (edits.h).
#pragma once

#include <string>
#include <string_view>

#include "island/elements.h"

namespace isd {

struct Island;

// Where a cell is, for messages: `table 12 (SimpleGrid), row 5, column 7 "<z>"`.
std::string cellPlace(int table, int row, int col);

// Why cell (col, row) of table n cannot be edited whatever the text (a derived cell, with the
// cell to edit instead; a cell that tells the row's kind; a cell the writer does not write; a
// row the writer leaves out), or the empty text.
std::string cellRefusal(const Island& isl, int table, int row, int col);

// The text that cell (col, row) of table n stores for `text`: the number as the file gives it
// back ("007" -> "7", "1.5" -> "1.5000000000000000"), or the text itself where the file keeps
// texts as they are. Throws EditError naming the cell and the text when the writer could not
// write it or the reader would read something else. In a new row (newRow) the cells that tell
// the row's kind are taken as they are.
std::string acceptedCellText(const Island& isl, int table, int row, int col, std::string_view text,
                             bool newRow = false);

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
