#include "views/selectmovetool.h"

#include <QKeyEvent>

#include "document/document.h"
#include "island/edits.h"
#include "island/island.h"
#include "island/pointedits.h"
#include "island/structures.h"
#include "views/zoomviewport.h"

namespace {

// A press that moves less than this many pixels before its release is a click.
constexpr int kDragThreshold = 3;

// The first position of a row in file units, as the table holds it.
std::optional<isd::MapPoint> rowPosition(const isd::SectionTables& g, int table, int row) {
  const isd::RowPositions positions = isd::rowPositions(g, table, row);
  if (positions.empty()) return std::nullopt;
  return isd::readPosition(g, table, row, positions.first());
}

}  // namespace

// A press on a point of the edited structure can start a move: of the point, or with Shift of
// its whole element.
void SelectMoveTool::press(QPoint px, Qt::KeyboardModifiers modifiers) {
  grip_ = Grip::None;
  press_ = px;
  pressTiles_ = ctx_.viewport.tileAt(px);
  dragging_ = false;
  const int table = ctx_.elementTable();
  if (table < 0 || !ctx_.viewport.usable()) return;
  const int row = ctx_.rowAt(px);
  if (row < 1) return;
  const auto start = rowPosition(ctx_.island().grids, table, row);
  if (!start) return;  // a row without a readable position cannot be dragged
  grip_ = modifiers & Qt::ShiftModifier ? Grip::Element : Grip::Point;
  row_ = row;
  start_ = *start;
  mergeKey_ = (qint64(1) << 62) | ++drags_;
}

void SelectMoveTool::drag(QPoint px) {
  if (grip_ == Grip::None) return;
  if (!dragging_ && (px - press_).manhattanLength() < kDragThreshold) return;
  dragging_ = true;
  moveTo(px);
}

// Moves the grabbed point (or element) so that it keeps its offset to the mouse. The moves of
// one drag merge into one undo step; each is made from the position the table holds now, so a
// table of whole tiles moves by whole tiles without drifting.
void SelectMoveTool::moveTo(QPoint px) {
  const int table = ctx_.elementTable();
  if (table < 0) return;
  const QPointF to = ctx_.viewport.tileAt(px);
  const isd::MapPoint target{start_.x + isd::fileUnitsFromTiles(to.x() - pressTiles_.x()),
                             start_.y + isd::fileUnitsFromTiles(to.y() - pressTiles_.y())};
  const auto now = rowPosition(ctx_.island().grids, table, row_);
  if (!now) return;
  const int64_t dx = target.x - now->x, dy = target.y - now->y;
  if (dx == 0 && dy == 0) return;
  const int row = row_;
  const int k = ctx_.doc.editStructure();
  // A fog bank's row holds two corners and a native slot's the building and its gate: the
  // point under the mouse is the first of them.
  const int which = k == isd::FogbanksStructure || k == isd::NativesStructure ? 0 : -1;
  if (grip_ == Grip::Element)
    ctx_.doc.edit([=](isd::Island& isl) { return isd::moveElement(isl, table, row, dx, dy); },
                  mergeKey_);
  else
    ctx_.doc.edit([=](isd::Island& isl) { return isd::movePoint(isl, table, row, dx, dy, which); },
                  mergeKey_);
}

void SelectMoveTool::release(QPoint px) {
  const bool moved = grip_ != Grip::None && dragging_;
  grip_ = Grip::None;
  dragging_ = false;
  if (moved) {
    // The moved row stays selected and "Dateneingabe" shows its new values.
    ctx_.selectAndShow(row_, px);
    return;
  }
  ctx_.selection.select(ctx_.click(px));
}

void SelectMoveTool::deleteSelected() {
  const int table = ctx_.elementTable();
  const int row = ctx_.selection.row();
  if (table < 0 || row < 1) return;
  if (ctx_.doc.edit([=](isd::Island& isl) { return isd::deleteElement(isl, table, row); }))
    ctx_.selection.clear();
}

void SelectMoveTool::deleteSelectedPoint() {
  const int table = ctx_.elementTable();
  const int row = ctx_.selection.row();
  if (table < 0 || row < 1) return;
  const auto list = isd::pointListOf(ctx_.island().grids, table, row);
  if (!list) {
    deleteSelected();
    return;
  }
  if (!ctx_.doc.edit([=](isd::Island& isl) { return isd::deletePoint(isl, table, row); })) return;
  // The point before stays selected (the first point: the one that took its place), so that
  // Delete again removes the next.
  ctx_.selection.unselect();
  ctx_.selection.select(row > list->rows.first ? row - 1 : row);
}

bool SelectMoveTool::key(QKeyEvent* event) {
  if (event->key() != Qt::Key_Delete) return false;
  if (event->modifiers() & Qt::ShiftModifier)
    deleteSelected();
  else
    deleteSelectedPoint();
  return true;
}
