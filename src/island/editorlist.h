// The editor list (table -1) of the structure choice, and where a clicked table row lies on
// the island map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "island/positions.h"

namespace isd {

struct Island;

// Resets the editor list to one empty cell (showing no table) and, for a structure 1..17, sets
// its columns and titles from the structure's block of the editor help. Returns the block's
// description lines (the caller has emptied the log and shows them there). A block without its
// "<k>" or "<vars>" marker gives nothing and leaves the list reset.
std::vector<std::string> PrepareEditorInfo(Island& isl, int I);

// Shows every data row of the table of structure k (1..17) in the editor list, its columns
// re-ordered per structure; columns the list lacks are not shown. The list is a view of the
// table (SectionTables::showInEditorList): it follows every later change of the table. Returns
// the number of rows shown (0 for other structures).
int FillEditorInfo(Island& isl, int k);

// The column assignment of structure k (1..17): pairs (editor-list column, source column).
std::vector<std::pair<int, int>> editorColumnMap(int k);

// Where row `row` of section table `grid` or of the editor list lies on the map: the position
// codec's rules locateTableRow and locateEditorRow (positions.h) on the island's tables.
std::optional<MapPoint> locateTableRow(const Island& isl, int grid, int row);
std::optional<MapPoint> locateEditorRow(const Island& isl, int row);

}  // namespace isd
