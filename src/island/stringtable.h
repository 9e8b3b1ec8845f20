// The storage of one section table: its cells as text, packed compactly row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "island/memory.h"

namespace isd {

// One table: a fixed number of columns and a growing number of rows (row 0 = header row).
// Behind the visible columns a table may keep hidden columns: cell and setCell reach them,
// but columnCount counts only the visible ones, so views and exports never show them.
//
// The cells are kept compactly: each row is one packed record in a byte store (the end offset
// of each cell, then the cells' bytes; trailing empty cells are left out), found through a
// small fixed-size descriptor per row. The last row is kept "open" while it is being filled
// cell by cell, and packed when the next row starts. A changed row is packed anew (in its
// old place when it fits, else at the end of the store); the store is compacted when the
// space of replaced rows outgrows the live rows.
//
// Views returned by cell() stay valid until the table is next changed (any non-const call).
class StringTable {
 public:
  explicit StringTable(int columns = 1);
  ~StringTable();
  StringTable(const StringTable& other);
  StringTable& operator=(const StringTable& other);
  StringTable(StringTable&& other) noexcept;
  StringTable& operator=(StringTable&& other) noexcept;

  int columnCount() const { return columns_; }
  int hiddenColumnCount() const { return hidden_; }
  // Visible and hidden columns together.
  int storedColumnCount() const { return columns_ + hidden_; }
  // Sets the number of hidden columns behind the visible ones; every row is widened or cut.
  void setHiddenColumnCount(int hidden);
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // A view of the cell's text, valid until the table is next changed.
  std::string_view cell(int col, int row) const;
  // Sets one cell; the text may be a view of this very table. Time in proportion to the row.
  void setCell(int col, int row, std::string_view text);
  // Sets the number of rows; new rows are empty, rows beyond are dropped.
  void setRowCount(int rows);
  // Sets the number of columns; every row is widened or cut.
  void setColumnCount(int columns);
  // Inserts a row with the given cells (missing cells empty) before row `at`.
  void insertRow(int at, const std::vector<std::string>& cells);
  // The same from views, which may point into this very table.
  void insertRowCells(int at, const std::string_view* cells, size_t count);
  // Removes `count` rows from row `at` on.
  void removeRows(int at, int count);
  void appendRow();  // one empty row at the end, open to be filled cell by cell
  void reserveRows(size_t n) { rows_.reserve(n); }
  // Prepares the store for about `bytes` more bytes of cell text.
  void reserveBytes(size_t bytes);

  // The cells of one row, for reading a row cell after cell.
  class RowView {
   public:
    std::string_view operator[](int col) const;
    // Cells from this one on are empty.
    int storedCells() const { return cells_; }

   private:
    friend class StringTable;
    const char* data_ = nullptr;
    int cells_ = 0;
    int width_ = 1;
    const StringTable* open_ = nullptr;  // set for the open row, whose cells are apart
  };
  // Row `row` (0 .. rowCount() - 1); valid until the table is next changed.
  RowView row(int row) const;

  // Bytes the table holds (store, descriptors and the open row), for measurements.
  size_t memoryUse() const;
  // Gives back the memory of the store's and the row descriptors' large blocks that no row
  // uses yet (a huge page is brought in whole at its first byte), for a table that has been
  // filled: a load leaves every table with such an end. Rows added later use it again.
  void releaseUnusedMemory();

 private:
  struct Row {
    char* data = nullptr;  // offsets, then the cell bytes; null for a record of no bytes
    uint32_t bytes = 0;    // size of the packed record
    uint16_t cells = 0;    // stored cells (trailing empty cells left out)
    uint8_t width = 1;     // bytes per offset: 1, 2 or 4
  };
  struct Chunk {
    char* data;
    size_t size;
  };

  static std::string_view cellOf(const Row& r, int col);
  bool isOpen(int row) const { return open_ && row == rowCount() - 1; }
  std::string_view openCell(int col) const {
    return col < openUsed_ && openSet_[static_cast<size_t>(col)]
               ? std::string_view(openText_).substr(openSpans_[static_cast<size_t>(col)].begin,
                                                    openSpans_[static_cast<size_t>(col)].length)
               : std::string_view();
  }
  // Packs the cells [0, n) that cellAt(c) gives into a new record at the end of the store.
  template <typename CellAt>
  Row pack(int n, const CellAt& cellAt);
  // The same into the scratch buffer, then into old's place when it fits.
  template <typename CellAt>
  Row repack(const Row& old, int n, const CellAt& cellAt);
  void startOpenRow();
  // Sets a cell of the open row; the text may be a view of this table, the open row included.
  void setOpenCell(int col, std::string_view text);
  void closeOpenRow();
  void openLastRow();
  char* allocate(size_t bytes);
  void release(const Row& r) { garbageBytes_ += r.bytes; }
  void compactIfWasteful();
  void cutRowsTo(int stored);
  void resizeOpenCells();
  void freeChunks() noexcept;
  void copyFrom(const StringTable& other);

  int columns_;
  int hidden_ = 0;
  std::vector<Row, BlockAllocator<Row>> rows_;
  // The store: chunks that never move, so views stay put while rows are added.
  std::vector<Chunk> chunks_;
  size_t chunkUsed_ = 0;     // bytes used in the last chunk
  size_t nextChunk_ = 4096;  // size of the next chunk
  size_t storeBytes_ = 0;    // bytes handed out from the chunks
  size_t garbageBytes_ = 0;  // of those, bytes of replaced or removed rows
  // The open last row.
  bool open_ = false;
  struct Span {
    uint32_t begin = 0;
    uint32_t length = 0;
  };
  // The open row's cells one after the other in openText_ (a cell set again is appended anew),
  // so that filling a row cell by cell allocates nothing once the text has grown to a row.
  std::string openText_;
  std::vector<Span> openSpans_;   // of each cell in openText_
  std::vector<uint8_t> openSet_;  // 1 where the open row's cell holds text
  int openUsed_ = 0;              // highest set cell + 1
  std::string scratch_;
};

}  // namespace isd
