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
// - is applied when it returns, and returns an IslandChange that holds what reverting it needs.
//
// An IslandChange is a list of steps, each holding its "before" and "after" (one cell's texts, a
// run of rows, a raster area's cells, a header value), so applying and reverting are the same
// swap in opposite directions. Changes concatenate: one gesture, one import or one merged
// zoom-area file is one change. The history itself is the caller's (the editor keeps each change
// in a QUndoCommand).
//
// For an editor whose views must hear of a change as it happens: make the edit (it is applied),
// revert it silently, and apply it again through applyChange with a listener, e.g. as the first
// redo() of the undo command:
//     IslandChange c = setCell(isl, table, row, col, text);   // may throw EditError
//     revertChange(isl, c);
//     stack.push(new IslandCommand(document, std::move(c)));  // redo(): applyChange(isl, c, &l)
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "island/elements.h"   // RowRange, TableRow
#include "island/positions.h"  // MapPoint

namespace isd {

struct Island;

// A refused edit. The message is for the user ("table 12 (SimpleGrid), row 5, column 7 "<z>":
// "1.5" is not a whole number"); table, row and column say where (-1 where it does not apply).
class EditError : public std::runtime_error {
 public:
  EditError(const std::string& message, int table, int row, int column)
      : std::runtime_error(message), table(table), row(row), column(column) {}
  int table;
  int row;
  int column;
};

// ---- The steps of a change ----

// One cell: its text before and after.
struct CellStep {
  int table = 0;
  int row = 0;
  int column = 0;
  std::string before;
  std::string after;
};

// The rows at..at + before.size() - 1 replaced by `after` (an insertion has no "before" rows, a
// removal no "after" rows). Rows hold every stored cell, the hidden columns included.
struct RowsStep {
  int table = 0;
  int at = 1;
  std::vector<TableRow> before;
  std::vector<TableRow> after;
};

// The island's rasters, 256 by 256 cells each.
enum class RasterLayer : uint8_t {
  Heights,       // signed 16-bit heights, Heights[y][x]
  PathBlockerA,  // path-blocker cells 0..3, PBlockA[x][y]
  PathBlockerB,  // PBlockB[x][y]
};

// A rectangle of raster cells: columns x .. x + width - 1 (east), rows y .. y + height - 1
// (north; the raster's row index).
struct RasterRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const RasterRect&) const = default;
};

// The cells of a rectangle, row by row (y outer, x inner).
struct RasterStep {
  RasterLayer layer = RasterLayer::Heights;
  RasterRect rect;
  std::vector<int16_t> before;
  std::vector<int16_t> after;
};

// The header values an edit changes: the two the editor offers, and the lowest and highest
// height that follow the height raster.
enum class HeaderValue : uint8_t { Climate, Difficulty, MinHeight, MaxHeight };

struct HeaderStep {
  HeaderValue value = HeaderValue::Climate;
  int32_t before = 0;
  int32_t after = 0;
};

using EditStep = std::variant<CellStep, RowsStep, RasterStep, HeaderStep>;

// What one or more edits did, in the order they did it.
struct IslandChange {
  std::string name;  // what the edit was, for the undo menu ("Edit cell", "Delete element", ...)
  std::vector<EditStep> steps;

  bool empty() const { return steps.empty(); }
  // Appends the steps of a later change (a batch: one gesture, one import).
  void append(IslandChange&& later);
  // The section tables whose cells or rows the change touches (the HID list included).
  std::vector<int> tables() const;
  bool touchesRaster(RasterLayer layer) const;
  bool touchesHeader() const;
  // Bytes the change holds, for measuring the undo history.
  size_t memoryUse() const;
};

// ---- Applying and reverting ----

// Told of every step as it is applied or reverted (a Qt model turns these into its begin/end
// signals). Rows are table rows (1 = the first data row).
struct ChangeListener {
  virtual ~ChangeListener() = default;
  virtual void rowsAboutToBeRemoved(int /*table*/, int /*first*/, int /*count*/) {}
  virtual void rowsRemoved(int /*table*/, int /*first*/, int /*count*/) {}
  virtual void rowsAboutToBeInserted(int /*table*/, int /*first*/, int /*count*/) {}
  virtual void rowsInserted(int /*table*/, int /*first*/, int /*count*/) {}
  // Cells of rows first..last changed (whole rows; element numbers below a removal or insertion
  // are reported this way too).
  virtual void cellsChanged(int /*table*/, int /*first*/, int /*last*/) {}
  virtual void rasterChanged(RasterLayer, const RasterRect&) {}
  virtual void headerChanged(HeaderValue) {}
};

// Applies the change to an island in the state it was made from (redo).
void applyChange(Island& isl, const IslandChange& change, ChangeListener* listener = nullptr);
// Reverts the change on an island in the state it left (undo).
void revertChange(Island& isl, const IslandChange& change, ChangeListener* listener = nullptr);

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
// Inserts a copy of the element that row `row` belongs to right after it. A copied object of
// tables 12..15 gets a new HID (the largest in the HID list + 1).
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
