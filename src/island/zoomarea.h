// The zoom area: positions of the editor list as the zoom window reads them, the data frame
// of the rows inside the area, and the zoom-area element file (written by the zoom window's
// save command, checked by its load command).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "island/positions.h"
#include "island/tables.h"

namespace isd {

// A rectangle in island tiles: Left = west x, Top = north y, Right = east x, Bottom = south y.
struct TileRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TileRect&) const = default;
};

// The name of structure k in zoom-area file messages (the registry's fileName: "None",
// "BuildBlocker" .. "HeightMap"); a number outside 0..20 is named by its decimal text.
std::string structureName(int k);

// Truncates toward zero into the 32-bit range (values beyond it are held at its ends, NaN
// gives 0), so positions far outside the island never overflow.
int32_t truncToInt(double v);

// The data frame (rows read by the zoom window's rule, editorListPosition): the smallest and
// largest truncated x and y of the editor-list rows, each axis bounded by the area on one side only
// (Left >= area.Left, Right <= area.Right, Bottom >= area.Bottom, Top <= area.Top). Without any
// such row: 512, -1, -1, 512.
TileRect zoomDataFrame(const SectionTables& grids, const TileRect& area);

// Whether the truncated position p lies in the frame, edges included.
bool insideFrame(const TileRect& frame, const TilePoint& p);

// The zoom-area file with CR LF line ends: "<Structure>", the structure number,
// "<Parameters>", the editor list's column titles, "<Zoomarea>..." and the area,
// "<ActualSize>..." and the frame, then a "<DataPoint>" block with every cell of each row
// whose position lies in the frame. An empty editor list gives an empty file.
std::string zoomAreaFileText(const SectionTables& grids, int editStructure, const TileRect& area,
                             const TileRect& frame);

// A chosen file name gets ".txt" appended unless it holds ".txt" anywhere (case-sensitive).
std::string zoomAreaFileName(std::string name);

// The check of a zoom-area file's first two lines against the edited structure.
struct ZoomFileCheck {
  enum Verdict { Accepted, NotZoomData, OtherStructure, Unreadable };
  Verdict verdict = Accepted;
  std::string message;  // UTF-8; empty when accepted
  bool accepted() const { return verdict == Accepted; }
};
ZoomFileCheck GoodFile(const std::vector<std::string>& lines, int editStructure);

}  // namespace isd
