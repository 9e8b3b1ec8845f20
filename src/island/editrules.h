// What the cells of the section tables accept when they are edited. Used by the edit operations
// (edits.h), which also check that edited rows are written and read back as they stand
// (readback.h).
#pragma once

#include <string>
#include <string_view>

#include "island/editerror.h"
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

// ---- Values that several rows show ----

// The rows whose cell `col` shows the same value of the file as row `row`: in the standard
// format the blocks of one harbour ("BL" rows with column 1 "1", with the "BL" rows right after
// them that the writer writes into the same harbour) show the harbour's one reserved HID. An
// empty range when the cell is a value of its own row.
RowRange rowsSharingValue(const Island& isl, int table, int row, int col);

// Rows that show one value of the file must hold one text: throws EditError naming the rows
// when the rows of such a group around `rows` (the rows an edit touched, or the place of a
// removal) hold different texts.
void checkSharedValues(const Island& isl, int table, const RowRange& rows);

// Why a row the edit did not touch would read back with another text in cell `col`, where the
// layout says it; empty otherwise.
std::string sharedValueNote(const Island& isl, int table, int row, int col);

}  // namespace isd
