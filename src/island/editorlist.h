// The editor list (table -1) of the structure choice, and where a clicked table row lies on
// the island map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace isd {

struct Island;

// Resets the editor list to one empty cell and, for a structure 1..17, sets its columns and
// titles from the structure's block of the editor help. Returns the block's description lines
// (the caller has emptied the log and shows them there). A block without its "<k>" or "<vars>"
// marker gives nothing and leaves the list reset.
std::vector<std::string> PrepareEditorInfo(Island& isl, int I);

// Copies every data row of the table of structure k (1..17) into the editor list, re-ordering
// the columns per structure; values for columns the list lacks are dropped. Returns the number
// of rows copied (0 for other structures).
int FillEditorInfo(Island& isl, int k);

// The column assignment of structure k (1..17): pairs (editor-list column, source column).
std::vector<std::pair<int, int>> editorColumnMap(int k);

// A position in raw file units (1/4096 tile).
struct MapPoint {
  int64_t x = 0;
  int64_t y = 0;
  bool operator==(const MapPoint&) const = default;
};

// Where row `row` of section table `grid` lies: nullopt for the header row, a row beyond the
// data, a table without positions or an empty position cell. Throws ConversionError when a
// position cell is not a number of its table's kind.
std::optional<MapPoint> locateTableRow(const Island& isl, int grid, int row);

// The same for the editor list: columns 1 and 2, fractions when either holds the decimal
// separator, else integers (tile numbers when both are below 1000).
std::optional<MapPoint> locateEditorRow(const Island& isl, int row);

}  // namespace isd
