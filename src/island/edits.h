// Reversible edits of an island: set a cell, insert, duplicate, delete or move an element, move
// a point, replace rows, change a raster area, change a header value.
//
// Every operation
// - validates its input as the writer will convert it (32-, 16- and 64-bit integers, fractions
//   with the island's decimal separator, comma lists, names within the length the reader takes)
//   and checks that writing and reading the edited rows gives them back as they stand; a refused
//   edit throws EditError, whose message names the table, row, column and text, and changes
//   nothing;
// - stores the text that writing and loading would give back: a fraction typed "1.5" is stored as
//   "1.5000000000000000" (with the island's separator), an integer typed "007" as "7"; texts that
//   the file keeps as they are (names, HIDs, the verbatim values) are stored as typed;
// - recomputes what derives from the cells it changed: scaled copies, angles, GUID names, ground
//   heights, list counts, element numbers, the HID list (table 21), the texture records, the
//   lowest and highest height;
// - is applied when it returns, and returns an IslandChange (changes.h) that holds what
//   reverting it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "island/changes.h"
#include "island/editerror.h"
#include "island/elements.h"   // RowRange, TableRow
#include "island/positions.h"  // MapPoint

namespace isd {

struct Island;
struct NewElementChoice;  // pointedits.h

// ---- The operations ----
// Tables are 0..20 (the HID list is derived), rows 1..N. Each operation is applied when it
// returns; on EditError nothing has changed.

// Sets cell (col, row) of table n. A derived cell is refused with a message that names the cell
// to edit instead; so is a cell that tells the kind of its row (column 0 of most tables), since
// that would change which rows form an element.
IslandChange setCell(Island& isl, int table, int row, int col, std::string_view text);

// Several cells of one row at once (the data-entry window), validated together.
struct CellText {
  int column = 0;
  std::string text;
};
IslandChange setCells(Island& isl, int table, int row, const std::vector<CellText>& cells);

// Inserts a new element before row `at` (the first row of an element, or N + 1 to append): the
// rows of newElementRows(table, ...) with the cells of `given` over its defaults (e.g. from the
// editor help's "<defaults>"). Derived cells of `given` are recomputed.
IslandChange insertElement(Island& isl, int table, int at, const std::vector<TableRow>& given = {});
// Adds a new element of structure k (1..17, the zoom window's "add at a place") at the end of
// its table, with its positions at `at` (file units, each written in its table's unit): the
// rows of newElementRows, the editor help's "<defaults>" of the structure (isl.refs, block k)
// in the parameter columns it lists (editor-list columns 3 onward, through editorColumnMap), and
// for an object of tables 12..15 a new HID (nextFreeHID). The new element's first row is the
// table's row count before the call + 1. Named "Add element"; on EditError (a default the cell
// refuses, no free HID, a position the table cannot hold) nothing has changed.
IslandChange addElementAt(Island& isl, int structure, const MapPoint& at);
// The same with what the editor knows beyond the island (pointedits.h): the new element's name
// from the element the user is on, an object's GUID the one last used; an AI point takes the
// help's first listed type, an object without a GUID default the GUID list's first.
IslandChange addElementAt(Island& isl, int structure, const MapPoint& at,
                          const NewElementChoice& choice);
// The rows of a new element of structure k (1..17) with the editor help's "<defaults>", as
// addElementAt fills them before it gives the element its HID and its place (the nature brush
// takes its objects' other cells from them). Throws EditError for a structure without a table.
std::vector<TableRow> newElementRowsWithDefaults(const Island& isl, int structure);
// Inserts a copy of the element that row `row` belongs to right after it. A copied object of
// tables 12..15 gets a new HID (nextFreeHID, hidlist.h).
IslandChange duplicateElement(Island& isl, int table, int row);
// Removes the element that row `row` belongs to.
IslandChange deleteElement(Island& isl, int table, int row);
// Moves every position of the element that row `row` belongs to by (dx, dy) file units, each
// written back in its table's unit (whole tiles are rounded to the nearest tile).
IslandChange moveElement(Island& isl, int table, int row, int64_t dx, int64_t dy);
// Moves the positions of one row (a point of a line, one snap position...) by (dx, dy) file
// units; `position` 0 or 1 moves only that one of a row that holds two (a fog bank's corners, a
// native slot's building and gate), -1 all.
IslandChange movePoint(Island& isl, int table, int row, int64_t dx, int64_t dy, int position = -1);
// Inserts a point after row `row` of a line, polygon, river course, river blocking, slot street
// or snap-position list, at p: a copy of that row's point as a further point of the same
// element (the element's name and first-row values stay in its first row).
IslandChange insertPoint(Island& isl, int table, int row, const MapPoint& p);

// Replaces rows `rows` of table n (empty: an insertion before rows.first) by `newRows`, which may
// be any whole rows (hidden columns after the visible ones; missing cells are empty). Derived
// cells of newRows are not read but recomputed. The general edit behind the import and the
// merge of zoom-area files.
IslandChange replaceRows(Island& isl, int table, const RowRange& rows,
                         const std::vector<TableRow>& newRows);
// Every row of table n (0..19) replaced; for table 20 (the texture view, one row per texture
// record) only "Vertex res." is taken and the row count must stay.
IslandChange replaceTable(Island& isl, int table, const std::vector<TableRow>& rows);

// Sets the cells of `rect` in a raster (row by row, y outer): heights any 16-bit value,
// path-blocker cells 0..3. The rectangle must lie inside the island (its width and height, at
// most 256). The ground heights of the objects on the changed cells follow, and so do the lowest
// and highest height.
IslandChange changeRaster(Island& isl, RasterLayer layer, const RasterRect& rect,
                          const std::vector<int16_t>& values);

// Sets the climate (0 "Okzident", 1 "Orient") or the difficulty.
IslandChange setHeaderValue(Island& isl, HeaderValue which, int32_t value);

// ---- Questions the editor asks before it edits ----

// Why cell (col, row) of table n cannot be edited, or the empty text when it can (the message an
// EditError would carry for any text).
std::string whyNotEditable(const Island& isl, int table, int row, int col);

}  // namespace isd
