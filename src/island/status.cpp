/*
 * Holds the text cells of the status table and the colour indices of its two assessment columns.
 * The constructor fills row 0 with the column titles and column 0 with the row titles. report
 * writes a row's four percentages and remark, and for rows 1..31 it also stores each assessment
 * percentage divided by 20 as a colour index. colourIndex hands that index back for columns 3 and
 * 4, and colourOf turns it into an ARGB value. Writes outside the table are ignored, and reads
 * outside it give an empty string.
 */
#include "island/status.h"

namespace isd {

namespace {
// Indexed by status row; the constructor skips entry 0, because the corner cell of row 0 takes the
// first column title instead.
const char* const kRowTitles[StatusTable::kRows] = {"Datenstruktur",
                                                    "Allg. Daten",
                                                    "<m_BitGrid>",
                                                    "<BuildBlockerShapes>",
                                                    "<DesertShapes>",
                                                    "<SurfLines>",
                                                    "<CoastBuildingLines>",
                                                    "<Lakes>",
                                                    "<Sandbanks>",
                                                    "<Fogbanks>",
                                                    "<TerrainNormalSplines>",
                                                    "<NativeSlots>",
                                                    "<Rivers>",
                                                    "<AIPoints>",
                                                    "<ConstructionRecords>",
                                                    "<SendExplorationMessage>",
                                                    "<m_HeightMap>",
                                                    "<m_PathBlockerLayer>",
                                                    "<Streets>",
                                                    "<Simple><Objects>",
                                                    "<Handle><Objects>",
                                                    "<Nature><Objects>",
                                                    "<Grass><Objects>",
                                                    "<SnapPartner>",
                                                    "<ObjectNames>",
                                                    "<ObjectGroups>",
                                                    "<Terrain Textures>"};
// Columns 1 and 2 hold the read and write percentages, 3 and 4 the two assessments whose cells are
// coloured, and 5 the remark.
const char* const kColumnTitles[StatusTable::kColumns] = {
    "Datenstruktur", "Read", "Write", "Mit CG", "Ohne CG", "Bemerkungen"};
// Returned by reference for any cell outside the table, so cell never hands out a dangling
// reference.
const std::string kEmpty;

// Picked by colourOf; report stores p percent as index p/20, so 0..100% uses indices 0..5.
constexpr uint32_t kColors[8] = {0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFF00,
                                 0xFF008080, 0xFF00FF00, 0xFF000000, 0xFF000000};
}  // namespace

const char* statusRowTitle(int row) {
  // Any row outside 0..26 gets an empty title instead of reading past the array.
  return (row >= 0 && row < StatusTable::kRows) ? kRowTitles[row] : "";
}

StatusTable::StatusTable() {
  for (int c = 0; c < kColumns; ++c) cells_[0][static_cast<size_t>(c)] = kColumnTitles[c];
  for (int r = 1; r < kRows; ++r) cells_[static_cast<size_t>(r)][0] = kRowTitles[r];
}

const std::string& StatusTable::cell(int col, int row) const {
  if (row < 0 || row >= kRows || col < 0 || col >= kColumns) return kEmpty;
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void StatusTable::setCell(int col, int row, std::string text) {
  if (row < 0 || row >= kRows || col < 0 || col >= kColumns) return;
  cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
}

// The colour index uses integer division: DP 59 gives 2, DP 60 gives 3, DP 100 gives 5. Rows
// 27..31 keep colours only, because setCell drops text for rows past the table.
void StatusTable::report(int I, int ReadP, int WriteP, int DP, int DEmpty, const std::string& T) {
  if (I > 0 && I <= 31) {
    ZustCol[static_cast<size_t>(I - 1)] = DP / 20;
    ZustEmptyCol[static_cast<size_t>(I - 1)] = DEmpty / 20;
  }
  setCell(1, I, std::to_string(ReadP) + "%");
  setCell(2, I, std::to_string(WriteP) + "%");
  setCell(3, I, std::to_string(DP) + "%");
  setCell(4, I, std::to_string(DEmpty) + "%");
  setCell(5, I, T);
}

void StatusTable::reset() {
  // Row 0 holds the titles and is left alone.
  for (int r = 1; r < kRows; ++r) report(r, 0, 0, 0, 0, std::string());
}

void StatusTable::copyRow(const StatusTable& from, int row) {
  // Colours cover rows 1..31 and cells cover rows 0..26, so each range is checked on its own.
  if (row > 0 && row <= static_cast<int>(ZustCol.size())) {
    ZustCol[static_cast<size_t>(row - 1)] = from.ZustCol[static_cast<size_t>(row - 1)];
    ZustEmptyCol[static_cast<size_t>(row - 1)] = from.ZustEmptyCol[static_cast<size_t>(row - 1)];
  }
  if (row >= 0 && row < kRows)
    cells_[static_cast<size_t>(row)] = from.cells_[static_cast<size_t>(row)];
}

int StatusTable::colourIndex(int col, int row) const {
  // Row 0 is the title row and never has a colour.
  if (row < 1 || row >= kRows) return -1;
  if (col == 3) return ZustCol[static_cast<size_t>(row - 1)];
  if (col == 4) return ZustEmptyCol[static_cast<size_t>(row - 1)];
  return -1;
}

bool StatusTable::colourOf(int index, uint32_t& argb) {
  // On false, argb is left as the caller had it.
  if (index < 0 || index > 7) return false;
  argb = kColors[index];
  return true;
}

}  // namespace isd
