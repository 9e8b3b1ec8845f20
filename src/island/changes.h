// The change engine: what an edit did, as data that applies and reverts it.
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
// A change that is already applied and must stay so (a brush stroke, painted dab by dab while
// the views drew each dab) need not be reverted and applied again: announceChange tells the
// listener what applying it told, without touching the island, e.g. as the first redo():
//     IslandChange c = stroke.take();                            // applied
//     stack.push(new IslandCommand(document, std::move(c), /*applied=*/true));
//     // first redo(): announceChange(isl, c, l); later redo(): applyChange(isl, c, &l)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "island/elements.h"  // TableRow

namespace isd {

struct Island;
class SectionTables;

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
// Tells the listener of every step of a change that is already applied to the island, as
// applyChange told of them, in the same order, without touching the island. The row calls come
// in pairs after the fact (rowsAboutToBeRemoved right before rowsRemoved): a model that needs
// the rows as they were for them must take its rows anew on those.
void announceChange(const Island& isl, const IslandChange& change, ChangeListener& listener);

// ---- The pieces of applying, for the edit operations (edits.cpp, hidlist.cpp) ----

// Sets one cell as an edit sets it: the texture view's "Vertex res." is also its texture
// record's.
void applyCell(Island& isl, int table, int row, int col, std::string_view text);
// Makes the rows from `at` on that hold `from` hold `to`: rows both have are rewritten cell by
// cell (only the cells that differ), the rest removed or inserted; the listener (if any) hears
// of each.
void replaceRowRun(Island& isl, int table, int at, const std::vector<TableRow>& from,
                   const std::vector<TableRow>& to, ChangeListener* listener);
// One raster cell, and the cells of a rectangle set row by row (y outer, x inner).
int16_t rasterCell(const Island& isl, RasterLayer layer, int x, int y);
void setRasterCells(Island& isl, RasterLayer layer, const RasterRect& rect,
                    const std::vector<int16_t>& values);
// The header field a HeaderStep changes.
int32_t& headerField(Island& isl, HeaderValue value);
// Renumbers the elements below the first row that the steps of `change` touch, in every
// numbered table they touch (element numbers are derived cells).
void renumberBelowChange(SectionTables& g, const IslandChange& change);

}  // namespace isd
