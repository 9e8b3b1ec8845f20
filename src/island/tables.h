// The section tables: one text grid per section, numbered -1 (the editor list) and 0 to 21.
// Row 0 holds the column titles, rows 1..N the data rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "island/memory.h"
#include "island/stringtable.h"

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

// Entries for the HID list kept apart in the order they came (a helper island reading a
// section on another thread), compactly: a key and two texts each, the texts in one store.
class HIDEntryList {
 public:
  void add(int64_t hid, std::string_view table, std::string_view text);
  // Calls f(hid, table, text) for each entry in the order they were added.
  template <typename F>
  void forEach(const F& f) const {
    const std::string_view store(text_.data(), text_.size());
    for (const Entry& e : entries_)
      f(e.hid, store.substr(e.offset, e.tableLength),
        store.substr(e.offset + e.tableLength, e.textLength));
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Bytes of the entries' table names and texts.
  size_t textBytes() const { return text_.size(); }
  // Entry k: its HID, its table's name and its text.
  struct View {
    int64_t hid;
    std::string_view table;
    std::string_view text;
  };
  View operator[](size_t k) const {
    const Entry& e = entries_[k];
    const std::string_view store(text_.data(), text_.size());
    return {e.hid, store.substr(e.offset, e.tableLength),
            store.substr(e.offset + e.tableLength, e.textLength)};
  }
  // Forgets the entries and gives their memory back.
  void clear();

 private:
  struct Entry {
    int64_t hid;
    uint64_t offset;  // into text_: the table name, then the text
    uint32_t tableLength;
    uint32_t textLength;
  };
  std::vector<Entry, BlockAllocator<Entry>> entries_;
  std::vector<char, BlockAllocator<char>> text_;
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
  // Gives back the memory the tables hold but do not use yet (StringTable::releaseUnusedMemory).
  void releaseUnusedMemory();
  // Resets tables 0..21 to their header row and the editor list to one empty cell.
  // (The status table is reset by the Island, which owns both.)
  void resetTables();
  // Enters one object handle into the HID list in its order (hidEntryBefore, hidlist.h):
  // sorted by HID, equal HIDs newest first.
  void InsertHID(int64_t L, std::string_view S, std::string_view T);
  // Enters the entries of `list` as InsertHID would enter them one after the other, taking the
  // list over instead of copying it (a section read apart hands over its entries).
  void adoptHIDs(HIDEntryList&& list);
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
  static bool valid(int GridN) { return GridN >= kFirstGrid && GridN <= kLastGrid; }
  void flushPendingHIDs() const;

  std::vector<StringTable> tables_;  // index GridN + 1
  int editorSource_ = -1;            // the table the editor list shows, -1 for none
  std::vector<int> editorColumns_;   // its column for each editor-list column
  std::vector<int64_t> hidKeys_;     // the HIDs of table 21's data rows, parallel to its rows
  // The entries entered since the list was last merged, in the order they came: lists that
  // InsertHID filled and lists taken over whole.
  std::vector<HIDEntryList> pendingLists_;
  bool lastPendingAdopted_ = false;  // InsertHID starts a list of its own after a taken one
  size_t pendingCount_ = 0;
};

}  // namespace isd
