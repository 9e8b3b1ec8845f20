/*
 * Keeps the HID list table in step with the tables whose rows carry HIDs, those of kHIDTables.
 * entryOf reads a row's HID and text according to its table. rebuildHIDList cuts the list to one
 * row and enters every row again through Island::InsertHID. updateHIDList, through HIDListEdit,
 * turns an edit of table rows into removals and insertions of single list rows, each recorded as a
 * RowsStep in the IslandChange, and falls back to a whole rebuild for large or unmatched edits.
 * largestHID, hidAfter and nextFreeHID derive the HID for a new object from the list's last row.
 */
#include "island/hidlist.h"

#include <algorithm>
#include <limits>

#include "island/changes.h"
#include "island/columns.h"
#include "island/editerror.h"
#include "island/island.h"
#include "island/messages.h"
#include "island/numbers.h"

namespace isd {

namespace {

// The place of a table in kHIDTables (by the name the list shows), -1 for others.
int hidRank(std::string_view controlName) {
  // Ranks are found by name because the list's Table column holds table names, not numbers; an
  // unknown name ranks -1.
  for (size_t k = 0; k < std::size(kHIDTables); ++k)
    if (controlName == gridInfo(kHIDTables[k]).controlName) return static_cast<int>(k);
  return -1;
}

int hidRankOfTable(int table) {
  return hidRank(gridInfo(table).controlName);
}

// The entry of one row, its cells given by cell(col).
template <typename Cell>
std::optional<HIDEntry> entryOf(int table, const Cell& cell, int rowNumber) {
  std::string_view id, text;
  switch (table) {
    case SimpleGrid:
    case HandleGrid:
      // In the simple and handle tables, only rows with an empty kind cell and an ID are objects;
      // marker and continuation rows give no entry.
      if (!cell(ObjectCol::Kind).empty() || cell(ObjectCol::ID).empty())
        return std::nullopt;  // not an object row
      id = cell(ObjectCol::ID);
      text = cell(ObjectCol::GUIDName);
      break;
    case NatureGrid:
    case GrassGrid:
      id = cell(NatureCol::ID);
      text = cell(NatureCol::GUIDName);
      break;
    case SnapGrid:
      // Snap partners carry no text, so their entries' text is empty.
      id = cell(SnapCol::HID);
      break;
    case NamesGrid:
      id = cell(NameCol::HID);
      text = cell(NameCol::Name);
      break;
    default:
      return std::nullopt;
  }
  // An ID that is not an integer gives no entry, so such a row never reaches the list.
  auto key = parseInt64(id);
  if (!key) return std::nullopt;
  return HIDEntry{*key, std::string(text), rowNumber};
}

std::optional<HIDEntry> entryOfTableRow(const SectionTables& g, int table, int row) {
  return entryOf(
      table, [&](int col) { return g.GetFromGrid(table, col, row); }, row);
}

std::vector<HIDEntry> hidEntries(int table, const std::vector<TableRow>& rows, int firstRow) {
  std::vector<HIDEntry> entries;
  // Tables outside kHIDTables give no entries; rows are numbered from firstRow in the order given.
  if (hidRankOfTable(table) < 0) return entries;
  for (size_t k = 0; k < rows.size(); ++k)
    if (auto e = hidEntryOfRow(table, rows[k], firstRow + static_cast<int>(k)))
      entries.push_back(*e);
  return entries;
}

bool sameEntries(const std::vector<HIDEntry>& a, const std::vector<HIDEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (!a[k].sameAs(b[k])) return false;
  return true;
}

// Beyond this many entries one change rebuilds the list instead.
constexpr size_t kEntriesOneByOne = 256;

class HIDListEdit {
 public:
  HIDListEdit(Island& isl, IslandChange& change) : isl_(isl), g_(isl.grids), change_(change) {}

  // The rows of table n whose entries were `before` now give `after`.
  void update(int table, const std::vector<HIDEntry>& before, const std::vector<HIDEntry>& after) {
    // Equal entry lists in the same order mean nothing changes, and no step is recorded.
    if (sameEntries(before, after)) return;
    // Example: pasting 200 rows over 100 gives 300 entries, above 256, so the whole list is
    // rebuilt in one step.
    if (before.size() + after.size() > kEntriesOneByOne) return rebuild();
    const char* name = gridInfo(table).controlName;
    // A removed entry that the list does not hold means the list and the table disagree. The
    // rebuild then records the list as it stands after the removals already recorded.
    for (const HIDEntry& e : before)
      if (!remove(e, name)) return rebuild();
    // For entry k, the rows of entries k+1 onward are not yet in the list, and laterRowsEntered
    // skips them. Example: new rows 5, 6 and 7 share one HID; inserting row 5's entry passes {6,
    // 7}.
    std::vector<int> pending;
    for (const HIDEntry& e : after) pending.push_back(e.row);
    for (size_t k = 0; k < after.size(); ++k) {
      insert(table, after[k],
             std::vector<int>(pending.begin() + static_cast<long>(k) + 1, pending.end()));
    }
  }

  void rebuild() {
    const int N = g_.GetNumLinesInGrid(HIDGrid);
    // The whole list, before and after, goes into one RowsStep from row 1.
    std::vector<TableRow> before = elementContent(g_, HIDGrid, {1, N});
    rebuildHIDList(isl_);
    std::vector<TableRow> after = elementContent(g_, HIDGrid, {1, g_.GetNumLinesInGrid(HIDGrid)});
    change_.steps.push_back(RowsStep{HIDGrid, 1, std::move(before), std::move(after)});
  }

 private:
  std::string_view cell(int col, int row) const { return g_.GetFromGrid(HIDGrid, col, row); }

  bool remove(const HIDEntry& e, const char* tableName) {
    // Among the rows holding this HID, the first with the same table name and text is removed;
    // entries alike in all three are interchangeable.
    const auto [first, last] = g_.hidRows(e.key);
    for (int r = first; r <= last; ++r) {
      if (cell(HIDCol::Table, r) != tableName || cell(HIDCol::GUIDName, r) != e.text) continue;
      std::vector<TableRow> row = elementContent(g_, HIDGrid, {r, r});
      replaceRowRun(isl_, HIDGrid, r, row, {}, nullptr);
      change_.steps.push_back(RowsStep{HIDGrid, r, std::move(row), {}});
      return true;
    }
    return false;
  }

  // The order of hidEntryBefore: equal HIDs stand in the opposite order of the readers'
  // entering, later tables first, and in one table the later row first.
  void insert(int table, const HIDEntry& e, const std::vector<int>& notYetEntered) {
    const int rank = hidRankOfTable(table);
    // Rows of tables ranked above this one come first and are skipped; a name not in kHIDTables
    // ranks -1 and stops the skip.
    auto [first, last] = g_.hidRows(e.key);
    int pos = first;
    while (pos <= last && hidRank(cell(HIDCol::Table, pos)) > rank) ++pos;
    int sameEnd = pos;
    bool allAlike = true;
    // Walks this table's run of rows for the key and notes whether every text equals the new one.
    while (sameEnd <= last && hidRank(cell(HIDCol::Table, sameEnd)) == rank) {
      allAlike = allAlike && cell(HIDCol::GUIDName, sameEnd) == e.text;
      ++sameEnd;
    }
    // Among entries of the same table the order only shows where their texts differ: then the
    // rows of that table below this one that are already entered come first.
    if (!allAlike) pos += laterRowsEntered(table, e, notYetEntered);
    // The insertion is recorded as a RowsStep with no rows before it.
    TableRow row = {std::to_string(e.key), gridInfo(table).controlName, e.text};
    replaceRowRun(isl_, HIDGrid, pos, {}, {row}, nullptr);
    change_.steps.push_back(RowsStep{HIDGrid, pos, {}, {std::move(row)}});
  }

  // Counts the rows after e.row in the same table that have the same key and are already entered;
  // each insertion reads the table to its end.
  int laterRowsEntered(int table, const HIDEntry& e, const std::vector<int>& notYetEntered) const {
    int n = 0;
    const int N = g_.GetNumLinesInGrid(table);
    for (int r = e.row + 1; r <= N; ++r) {
      if (std::find(notYetEntered.begin(), notYetEntered.end(), r) != notYetEntered.end()) continue;
      auto other = entryOfTableRow(g_, table, r);
      if (other && other->key == e.key) ++n;
    }
    return n;
  }

  Island& isl_;
  SectionTables& g_;
  IslandChange& change_;
};

}  // namespace

// Cells beyond the row's end read as empty, so a short row is taken as having empty cells there.
std::optional<HIDEntry> hidEntryOfRow(int table, const TableRow& row, int rowNumber) {
  return entryOf(
      table,
      [&](int col) {
        return col < static_cast<int>(row.size()) ? std::string_view(row[static_cast<size_t>(col)])
                                                  : std::string_view();
      },
      rowNumber);
}

void rebuildHIDList(Island& isl) {
  SectionTables& g = isl.grids;
  // The list is cut to one row, then every entry is handed to InsertHID table by table in
  // kHIDTables order, and row by row within each table.
  g.table(HIDGrid).setRowCount(1);
  for (int table : kHIDTables)
    for (int row = 1; row <= g.GetNumLinesInGrid(table); ++row)
      if (auto e = entryOfTableRow(g, table, row))
        isl.InsertHID(e->key, gridInfo(table).controlName, std::move(e->text));
}

void updateHIDList(Island& isl, IslandChange& change, int table, int firstRow,
                   const std::vector<TableRow>& before, const std::vector<TableRow>& after) {
  // Both entry lists are numbered from the same firstRow, so the entries of one row compare alike.
  HIDListEdit(isl, change)
      .update(table, hidEntries(table, before, firstRow), hidEntries(table, after, firstRow));
}

std::optional<int64_t> largestHID(const SectionTables& g) {
  const int hids = g.GetNumLinesInGrid(HIDGrid);
  // The last row's HID is taken as the largest. An empty list, or a last HID that is not a number,
  // gives nullopt.
  if (hids < 1) return std::nullopt;
  return parseInt64(g.GetFromGrid(HIDGrid, HIDCol::HID, hids));
}

int64_t hidAfter(int64_t largest) {
  // The largest int64 has no successor, so the edit fails with an EditError on the HID column
  // instead of wrapping.
  if (largest == std::numeric_limits<int64_t>::max())
    throw EditError(message(ISD_TRANSLATABLE("isd",
                                             "No HID is free for a new object: the largest HID in "
                                             "use is %1, the largest a file can hold"),
                            largest),
                    HIDGrid, -1, HIDCol::HID);
  return largest + 1;
}

int64_t nextFreeHID(const Island& isl) {
  // Without a usable largest HID the count starts from 0, so the first new object gets HID 1.
  return hidAfter(largestHID(isl.grids).value_or(0));
}

}  // namespace isd
