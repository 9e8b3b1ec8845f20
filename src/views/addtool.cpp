#include "views/addtool.h"

#include <algorithm>

#include "document/document.h"
#include "island/edits.h"
#include "island/elements.h"
#include "island/island.h"
#include "island/pointedits.h"
#include "island/structures.h"
#include "views/zoomviewport.h"

namespace {

// Structures whose elements are lists of points: Ctrl+click adds a point to the selected one.
bool isPointList(int k) {
  return k == isd::RiversStructure || isd::isPointListTable(isd::structureInfo(k).table);
}

// The place under pixel px in file units.
isd::MapPoint placeAt(const ZoomViewport& vp, QPoint px) {
  const QPointF t = vp.tileAt(px);
  return {isd::fileUnitsFromTiles(t.x()), isd::fileUnitsFromTiles(t.y())};
}

}  // namespace

void AddTool::release(QPoint px) {
  const int table = ctx_.elementTable();
  if (table < 0) return;
  const int selected = ctx_.selection.row();
  if (isPointList(ctx_.doc.editStructure()) && selected >= 1)
    addPoint(table, selected, px);
  else
    addElement(table, px);
}

void AddTool::addPoint(int table, int after, QPoint px) {
  const isd::MapPoint p = placeAt(ctx_.viewport, px);
  if (ctx_.doc.edit([=](isd::Island& isl) { return isd::insertPoint(isl, table, after, p); }))
    ctx_.selectAndShow(after + 1, px);
}

// The new element's rows, its defaults and its HID are the core's (addElementAt).
void AddTool::addElement(int table, QPoint px) {
  const int k = ctx_.doc.editStructure();
  const isd::MapPoint p = placeAt(ctx_.viewport, px);
  const int at = ctx_.island().grids.GetNumLinesInGrid(table) + 1;
  // The selected element gives the new one its name; an object takes the GUID last used.
  const isd::NewElementChoice choice =
      ctx_.doc.newElementChoice(table, std::max(ctx_.selection.row(), 0));
  if (ctx_.doc.edit([=](isd::Island& isl) { return isd::addElementAt(isl, k, p, choice); }))
    ctx_.selectAndShow(at, px);
}
