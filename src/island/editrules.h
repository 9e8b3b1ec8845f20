// What the cells of the section tables accept when they are edited. Used by the edit operations
// (edits.h), which also check that edited rows are written and read back as they stand
// (readback.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "island/editerror.h"
#include "island/elements.h"

namespace isd {

struct Island;

// The title of column `col` of table n (0..21), the hidden columns of table 10 included; empty
// for a column without one.
std::string columnTitle(int table, int col);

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

// A cell whose text the file would not keep as it stands.
struct StoredCellFault {
  int column = 0;
  // The writer writes nothing of the text: a value in a column that this row does not write,
  // or a row that the writer leaves out (then column 0 stands for the row).
  bool dropped = false;
  bool wholeRow = false;  // the writer leaves the whole row out
  // Why, in the words an edit of the cell to this very text is refused with:
  // "\"abc\" is not a whole number (64-bit)".
  std::string why;
};

// Judges the text of every cell of the rows `rows` of table n (0..19) by the rule that an edit
// of the cell to that very text is judged by (acceptedCellText), and reports each fault with
// its row, in the order of rows and columns; nothing for rows whose cells the file keeps as
// they stand. Derived cells and the cells that tell a row's kind are not judged. Rows without
// faults cost no allocation: an island's check judges every cell of it.
void findStoredCellFaults(const Island& isl, int table, const RowRange& rows,
                          const std::function<void(int row, StoredCellFault)>& report);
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
