/*
 * The help every tool shares: reading the island and the chosen structure from the document,
 * finding the editor-list row near a tile point or under a pixel, and passing clicks on to the
 * selection and to the session.
 */
#include "views/zoomtool.h"

#include <cmath>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "island/structures.h"
#include "views/zoomviewport.h"

const isd::Island& ZoomToolContext::island() const {
  return doc.island();
}

int ZoomToolContext::elementTable() const {
  const int k = doc.editStructure();
  if (!isd::isTableStructure(k)) return -1;
  return isd::structureInfo(k).table;
}

int ZoomToolContext::rowNear(isd::TilePoint p) const {
  const auto& g = island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  // Rows count from 1 up to the grid's line count; a row whose cells give no position is skipped,
  // and the first match wins.
  for (int row = 1; row <= n; ++row) {
    const auto at = isd::editorListPosition(g, row);
    if (!at) continue;
    if (std::fabs(p.x - at->x) < 0.5f && std::fabs(p.y - at->y) < 0.5f) return row;
  }
  return -1;
}

// The first row whose mark the pixel hits, or whose point lies within half a tile of the tile
// under it.
int ZoomToolContext::rowAt(QPoint px) const {
  const isd::TilePoint t = viewport.tilePointAt(px);
  const auto& g = island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) {
    const auto at = isd::editorListPosition(g, row);
    if (!at) continue;
    // The drawn mark is tested first, so a press still hits a point whose mark, kept at its
    // minimum size, reaches past the half-tile window.
    if (viewport.hitsMark(px, *at)) return row;
    if (std::fabs(t.x - at->x) < 0.5f && std::fabs(t.y - at->y) < 0.5f) return row;
  }
  return -1;
}

int ZoomToolContext::click(QPoint px) {
  const int row = rowAt(px);
  const isd::TilePoint t = viewport.tilePointAt(px);
  selection.setClicked(row);
  // The clicked row is stored even when it is -1; the session hears of it only while a structure
  // above NoStructure is chosen.
  if (doc.editStructure() > isd::NoStructure) session.clickEditorRow(row, t.x, t.y);
  return row;
}

void ZoomToolContext::selectAndShow(int row, QPoint px) {
  selection.select(row);
  const isd::TilePoint t = viewport.tilePointAt(px);
  // Unlike click, this always tells the session, whatever structure is chosen.
  session.clickEditorRow(row, t.x, t.y);
}
