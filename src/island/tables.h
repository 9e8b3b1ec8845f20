// The section tables: one text grid per section, numbered -1 (the editor list) and 0 to 21.
// Row 0 holds the column titles, rows 1..N the data rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "island/memory.h"

namespace isd {

// Table numbers, named after the controls that show them.
enum Grid : int {
  TempGrid = -1,
  BuildBlockGrid = 0,
  DesertGrid = 1,
  SurfLinesGrid = 2,
  CoastBuildGrid = 3,
  LakeGrid = 4,
  SandGrid = 5,
  FogGrid = 6,
  NativesGrid = 7,
  RiverGrid = 8,
  AIPointGrid = 9,
  ConstructGrid = 10,
  StreetGrid = 11,
  SimpleGrid = 12,
  HandleGrid = 13,
  NatureGrid = 14,
  GrassGrid = 15,
  TerrainGrid = 16,
  SnapGrid = 17,
  NamesGrid = 18,
  OGroupGrid = 19,
  TextureGrid = 20,
  HIDGrid = 21,
};

constexpr int kFirstGrid = -1;
constexpr int kLastGrid = 21;

// Table 10 keeps two values of each construction type that it does not show, so that the writer
// can write them back as read: the type's player ID and its GUID number (column 6 shows the
// GUID's name). They are hidden columns behind the ten visible ones.
constexpr int ConstructPlayerIDCol = 10;
constexpr int ConstructGUIDCol = 11;

struct GridInfo {
  const char* controlName;  // "BuildBlockGrid", ...
  const char* pageCaption;  // notebook page
  const char* label;        // explanatory label on the page, or ""
  std::vector<std::string> headers;
};

// Static description of table n (0..21).
const GridInfo& gridInfo(int n);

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
               ? std::string_view(openCells_[static_cast<size_t>(col)])
               : std::string_view();
  }
  // Packs the cells [0, n) that cellAt(c) gives into a new record at the end of the store.
  template <typename CellAt>
  Row pack(int n, const CellAt& cellAt);
  // The same into the scratch buffer, then into old's place when it fits.
  template <typename CellAt>
  Row repack(const Row& old, int n, const CellAt& cellAt);
  void startOpenRow();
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
  std::vector<std::string> openCells_;
  std::vector<uint8_t> openSet_;  // 1 where the open row's cell holds text
  int openUsed_ = 0;              // highest set cell + 1
  std::string scratch_;
};

// The cells of one table as the windows and the map drawing read them: a section table's own
// cells, or for the editor list the cells of the chosen structure's table through the list's
// column map (row 0 keeps the list's own titles). Valid until the tables next change.
class GridCells {
 public:
  std::string_view cell(int col, int row) const {
    if (!map_) return table_->cell(col, row);
    if (row == 0) return titles_->cell(col, 0);
    if (col < 0 || col >= mapSize_) return {};
    const int from = map_[col];
    return from < 0 ? std::string_view() : table_->cell(from, row);
  }

 private:
  friend class SectionTables;
  const StringTable* table_ = nullptr;
  const StringTable* titles_ = nullptr;
  const int* map_ = nullptr;
  int mapSize_ = 0;
};

class SectionTables {
 public:
  SectionTables();

  void AddStringToGrid(int GridN, int Col, std::string_view S, bool NewL);
  void AddSingleToGrid(int GridN, int Col, float R, bool NewL);
  void AddInt64ToGrid(int GridN, int Col, int Ofs, int64_t I, bool NewL);
  // A view of the cell's text, valid until the table is next changed. For the HID list that
  // includes the merge of entries inserted since, which the next read of the list performs.
  std::string_view GetFromGrid(int GridN, int Col, int Row) const;
  int GetNumLinesInGrid(int GridN) const;
  // The visible columns of table GridN (0 for a number outside -1..21).
  int columnCount(int GridN) const;
  // Resets tables 0..21 to their header row and the editor list to one empty cell.
  // (The status table is reset by the Island, which owns both.)
  void resetTables();
  // Enters one object handle into the HID list, sorted by HID; equal HIDs newest first.
  void InsertHID(int64_t L, std::string S, std::string T);
  // For edits of the HID list, which keep it sorted themselves: the data rows whose HID is `key`
  // as (first, last), first > last when there is none (first is then where such a row goes).
  std::pair<int, int> hidRows(int64_t key) const;
  // Tells the list that `removed` rows from row `at` on were replaced by `inserted` rows
  // directly through table(HIDGrid), so that its sort keys follow.
  void hidRowsReplaced(int at, int removed, int inserted);

  // Direct cell access for the coast-line reader and the editor list.
  void setCell(int GridN, int Col, int Row, std::string_view S);
  // The cells of table GridN (-1..21) to read row after row.
  GridCells cells(int GridN) const;

  // The editor list (table -1) is a view: it keeps its own title row, and its data rows are
  // those of section table `source`, its column c showing column columnOf[c] of the source
  // (-1: nothing), so it never needs to be kept in step with its table. Without a source (and
  // after resetTables) its rows are its own.
  void showInEditorList(int source, std::vector<int> columnOf);
  void clearEditorListSource();
  int editorListSource() const { return editorSource_; }
  StringTable& table(int GridN);
  const StringTable& table(int GridN) const;

  char decimalSeparator = '.';

 private:
  struct PendingHID {
    int64_t key;
    uint32_t sequence;
    uint32_t tableLength;
    uint64_t textOffset;  // into pendingText_: the table name, then the text
    uint32_t textLength;
  };
  static bool valid(int GridN) { return GridN >= kFirstGrid && GridN <= kLastGrid; }
  void flushPendingHIDs() const;

  std::vector<StringTable> tables_;  // index GridN + 1
  int editorSource_ = -1;            // the table the editor list shows, -1 for none
  std::vector<int> editorColumns_;   // its column for each editor-list column
  std::vector<int64_t> hidKeys_;     // the HIDs of table 21's data rows, parallel to its rows
  std::vector<PendingHID, BlockAllocator<PendingHID>> pendingHIDs_;
  std::vector<char, BlockAllocator<char>> pendingText_;
  uint32_t hidSequence_ = 0;
};

}  // namespace isd
