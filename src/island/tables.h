// The section tables: one text grid per section, numbered -1 (the editor list) and 0 to 21.
// Row 0 holds the column titles, rows 1..N the data rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
class StringTable {
 public:
  explicit StringTable(int columns = 1) : columns_(columns) {}

  int columnCount() const { return columns_; }
  int hiddenColumnCount() const { return hidden_; }
  // Sets the number of hidden columns behind the visible ones; every row is widened or cut.
  void setHiddenColumnCount(int hidden);
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // A view of the cell's text, valid until the table is next changed.
  std::string_view cell(int col, int row) const;
  void setCell(int col, int row, std::string_view text);
  // Sets the number of rows; new rows are empty, rows beyond are dropped.
  void setRowCount(int rows);
  // Sets the number of columns; every row is widened or cut.
  void setColumnCount(int columns);
  // Inserts a row with the given cells (missing cells empty) before row `at`.
  void insertRow(int at, const std::vector<std::string>& cells);
  // Removes `count` rows from row `at` on.
  void removeRows(int at, int count);
  void appendRow();  // one empty row at the end
  void reserveRows(size_t n) { rows_.reserve(n); }

 private:
  int storedColumns() const { return columns_ + hidden_; }

  int columns_;
  int hidden_ = 0;
  std::vector<std::vector<std::string>> rows_;
};

class SectionTables {
 public:
  SectionTables();

  void AddStringToGrid(int GridN, int Col, std::string_view S, bool NewL);
  void AddSingleToGrid(int GridN, int Col, float R, bool NewL);
  void AddInt64ToGrid(int GridN, int Col, int Ofs, int64_t I, bool NewL);
  // A view of the cell's text, valid until the table is next changed.
  std::string_view GetFromGrid(int GridN, int Col, int Row) const;
  int GetNumLinesInGrid(int GridN) const;
  // Resets tables 0..21 to their header row and the editor list to one empty cell.
  // (The status table is reset by the Island, which owns both.)
  void resetTables();
  // Enters one object handle into the HID list, sorted by HID; equal HIDs newest first.
  void InsertHID(int64_t L, std::string S, std::string T);

  // Direct cell access for the coast-line reader and the editor list.
  void setCell(int GridN, int Col, int Row, std::string_view S);
  StringTable& table(int GridN);
  const StringTable& table(int GridN) const;

  char decimalSeparator = '.';

 private:
  struct PendingHID {
    int64_t key;
    uint64_t sequence;
    std::string table;
    std::string text;
  };
  static bool valid(int GridN) { return GridN >= kFirstGrid && GridN <= kLastGrid; }
  void flushPendingHIDs() const;

  std::vector<StringTable> tables_;  // index GridN + 1
  std::vector<int64_t> hidKeys_;     // the HIDs of table 21's data rows, parallel to its rows
  std::vector<PendingHID> pendingHIDs_;
  uint64_t hidSequence_ = 0;
};

}  // namespace isd
