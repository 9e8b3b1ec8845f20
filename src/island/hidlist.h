// The HID list (table 21): one entry for each object, nature and grass object, snap partner and
// object name, with its HID, its table and its text (the GUID name or the object's name). The
// rules of the list stand here:
// - which rows enter it (hidEntryOfRow) and in which order the readers enter them (kHIDTables);
// - its order: ascending HID, and of entries with one HID the one entered last first
//   (hidEntryBefore; SectionTables::InsertHID sorts by it, an edit inserts by it);
// - its upkeep after an edit, entry by entry (updateHIDList), or built anew (rebuildHIDList);
// - the HID a new object gets (nextFreeHID), which never passes the largest 64-bit value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "island/elements.h"  // TableRow
#include "island/tables.h"

namespace isd {

struct Island;
struct IslandChange;

// The tables whose rows enter the HID list, in the order the readers enter them.
inline constexpr int kHIDTables[] = {SimpleGrid, HandleGrid, NatureGrid,
                                     GrassGrid,  SnapGrid,   NamesGrid};

// Whether the entry (key, entered) stands above the entry (otherKey, otherEntered) in the list,
// `entered` counting the entries in the order they were entered: ascending HID, and of equal
// HIDs the one entered later first.
constexpr bool hidEntryBefore(int64_t key, uint32_t entered, int64_t otherKey,
                              uint32_t otherEntered) {
  return key != otherKey ? key < otherKey : entered > otherEntered;
}

// The entry a row of table n puts into the list: its HID and its text, or nullopt for a row
// that enters none (not one of kHIDTables, an object's continuation or marker row, an HID that
// is not a whole number).
struct HIDEntry {
  int64_t key = 0;
  std::string text;
  int row = 0;  // the row of table n
  bool sameAs(const HIDEntry& o) const { return key == o.key && text == o.text; }
};
std::optional<HIDEntry> hidEntryOfRow(int table, const TableRow& row, int rowNumber);

// Builds the list anew from the tables, entering the rows as the readers enter them.
void rebuildHIDList(Island& isl);

// Keeps the list up to date after an edit replaced rows of table n from `firstRow` on: they
// held `before` and now hold `after`. The entries that change are removed and inserted one by
// one (many at once: the list is built anew); each is recorded as a step of `change`.
void updateHIDList(Island& isl, IslandChange& change, int table, int firstRow,
                   const std::vector<TableRow>& before, const std::vector<TableRow>& after);

// The largest HID of the list (its last entry), nullopt for an empty list.
std::optional<int64_t> largestHID(const SectionTables& g);

// The HID after `largest` for a new object. Throws EditError when it would pass the largest
// 64-bit value.
int64_t hidAfter(int64_t largest);

// The HID a new object of the island gets: one above the largest HID of the list (1 for an
// empty list, and for a last entry that is no whole number). Throws EditError when the largest
// HID is already the largest 64-bit value.
int64_t nextFreeHID(const Island& isl);

}  // namespace isd
