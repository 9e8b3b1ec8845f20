#include "views/addtool.h"

#include <limits>
#include <string>
#include <vector>

#include "document/document.h"
#include "island/columns.h"
#include "island/editorlist.h"
#include "island/edits.h"
#include "island/elements.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/structures.h"
#include "views/zoomviewport.h"

namespace {

// Structures whose elements are lists of points: Ctrl+click adds a point to the selected one.
bool isPointList(int k) {
  return k == isd::RiversStructure || isd::isPointListTable(isd::structureInfo(k).table);
}

// A new element's first row: the editor help's "<defaults>" lines fill the structure's
// parameter columns (editor-list columns 3 onward), an object gets an unused HID.
std::vector<isd::TableRow> newElementCells(const isd::Island& isl, int k,
                                           const std::vector<std::string>& defaults) {
  const int table = isd::structureInfo(k).table;
  std::vector<isd::TableRow> rows =
      isd::newElementRows(table, isl.TheIsland.BadFormat, isl.decimalSeparator());
  if (rows.empty()) return rows;
  isd::TableRow& first = rows.front();
  for (const auto& [to, from] : isd::editorColumnMap(k)) {
    const size_t line = static_cast<size_t>(to - 3);
    if (to < 3 || line >= defaults.size() || defaults[line].empty()) continue;
    if (first.size() <= static_cast<size_t>(from)) first.resize(static_cast<size_t>(from) + 1);
    first[static_cast<size_t>(from)] = defaults[line];
  }
  const int idCol = table == isd::SimpleGrid || table == isd::HandleGrid  ? isd::ObjectCol::ID
                    : table == isd::NatureGrid || table == isd::GrassGrid ? isd::NatureCol::ID
                                                                          : -1;
  if (idCol >= 0) {
    const auto& g = isl.grids;
    const int hids = g.GetNumLinesInGrid(isd::HIDGrid);
    const int64_t largest =
        hids > 0 ? isd::parseInt64(g.GetFromGrid(isd::HIDGrid, isd::HIDCol::HID, hids)).value_or(0)
                 : 0;
    if (largest < std::numeric_limits<int64_t>::max())
      first[static_cast<size_t>(idCol)] = std::to_string(largest + 1);
  }
  return rows;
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
  const QPointF t = ctx_.viewport.tileAt(px);
  const isd::MapPoint p{isd::fileUnitsFromTiles(t.x()), isd::fileUnitsFromTiles(t.y())};
  if (ctx_.doc.edit([=](isd::Island& isl) { return isd::insertPoint(isl, table, after, p); }))
    ctx_.selectAndShow(after + 1, px);
}

void AddTool::addElement(int table, QPoint px) {
  const int k = ctx_.doc.editStructure();
  const QPointF t = ctx_.viewport.tileAt(px);
  const isd::MapPoint p{isd::fileUnitsFromTiles(t.x()), isd::fileUnitsFromTiles(t.y())};
  const std::vector<std::string> defaults = ctx_.island().refs.helpBlock(k).defaults;
  const int at = ctx_.island().grids.GetNumLinesInGrid(table) + 1;
  const bool done = ctx_.doc.edit([&](isd::Island& isl) {
    isd::IslandChange change =
        isd::insertElement(isl, table, at, newElementCells(isl, k, defaults));
    // The new element stands at (0, 0): moving it puts each of its positions at the place in
    // the unit of its table.
    try {
      change.append(isd::moveElement(isl, table, at, p.x, p.y));
    } catch (...) {
      isd::revertChange(isl, change);
      throw;
    }
    change.name = "Add element";
    return change;
  });
  if (done) ctx_.selectAndShow(at, px);
}
