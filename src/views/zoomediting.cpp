// Editing the chosen structure in the zoom window: selecting, moving points and elements,
// adding and deleting elements, and the menu commands that merge a zoom-area file and clear
// elements. Every change runs through the document as one undo step.
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>
#include <cmath>
#include <limits>

#include "document/document.h"
#include "document/session.h"
#include "island/columns.h"
#include "island/editorlist.h"
#include "island/elements.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/positions.h"
#include "island/structures.h"
#include "island/zoommerge.h"
#include "views/layerdrawing.h"
#include "views/zoomform.h"

using isd::truncToInt;

namespace {

// A press that moves less than this many pixels before its release is a click.
constexpr int kDragThreshold = 3;
// The highlight of the selected element: a frame around each of its points and a filled
// square on the selected point, in a colour that shows on the layer and the minimap.
constexpr uint32_t kHighlight = 0xFF00C8FF;

// Structures whose elements are lists of points: Ctrl+click adds a point to the selected one.
bool isPointList(int k) {
  return k == isd::RiversStructure || isd::isPointListTable(isd::structureInfo(k).table);
}

// The first position of a row in file units, as the table holds it.
std::optional<isd::MapPoint> rowPosition(const isd::SectionTables& g, int table, int row) {
  const isd::RowPositions positions = isd::rowPositions(g, table, row);
  if (positions.empty()) return std::nullopt;
  return isd::readPosition(g, table, row, positions.first());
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

// ---- the structure and the mouse -------------------------------------------------------------

bool TZoomForm::pickStructure(int& table) const {
  const int k = doc_.editStructure();
  if (!isd::isTableStructure(k)) return false;
  table = isd::structureInfo(k).table;
  return table >= 0;
}

QPointF TZoomForm::tileAt(int X, int Y) const {
  return {X * double(Scale) + CoordRect.Left, (kSide - Y) * double(Scale) + CoordRect.Bottom};
}

void TZoomForm::ImageMousePress(int X, int Y, Qt::KeyboardModifiers modifiers) {
  gesture_ = {};
  gesture_.press = QPoint(X, Y);
  gesture_.pressTiles = tileAt(X, Y);
  gesture_.modifiers = modifiers;
  if (brushApplies()) {
    startStroke(X, Y);
    return;
  }
  gesture_.kind = Gesture::Click;
  if (modifiers & Qt::ControlModifier) return;  // Ctrl+click adds on release
  startMove(X, Y);
}

// A press on a point of the edited structure can start a move: of the point, or with Shift of
// its whole element.
void TZoomForm::startMove(int X, int Y) {
  int table = 0;
  if (!pickStructure(table) || Scale < 0.01f) return;
  const QPointF t = tileAt(X, Y);
  const int row = FindInGrid(static_cast<float>(t.x()), static_cast<float>(t.y()));
  if (row < 1) return;
  const auto start = rowPosition(island().grids, table, row);
  if (!start) return;  // a row without a readable position cannot be dragged
  gesture_.kind =
      gesture_.modifiers & Qt::ShiftModifier ? Gesture::MoveElement : Gesture::MovePoint;
  gesture_.row = row;
  gesture_.start = *start;
  gesture_.mergeKey = (qint64(1) << 62) | ++gestureCount_;
}

void TZoomForm::ImageMouseDrag(int X, int Y) {
  switch (gesture_.kind) {
    case Gesture::MovePoint:
    case Gesture::MoveElement:
      if (!gesture_.dragging && (QPoint(X, Y) - gesture_.press).manhattanLength() < kDragThreshold)
        return;
      gesture_.dragging = true;
      moveTo(X, Y);
      break;
    case Gesture::Paint:
    case Gesture::Smooth:
      strokeTo(X, Y);
      break;
    default:
      break;
  }
}

// Moves the grabbed point (or element) so that it keeps its offset to the mouse. The moves of
// one drag merge into one undo step; each is made from the position the table holds now, so a
// table of whole tiles moves by whole tiles without drifting.
void TZoomForm::moveTo(int X, int Y) {
  int table = 0;
  if (!pickStructure(table)) return;
  const QPointF t = tileAt(X, Y);
  const isd::MapPoint target{
      gesture_.start.x + isd::fileUnitsFromTiles(t.x() - gesture_.pressTiles.x()),
      gesture_.start.y + isd::fileUnitsFromTiles(t.y() - gesture_.pressTiles.y())};
  const auto now = rowPosition(island().grids, table, gesture_.row);
  if (!now) return;
  const int64_t dx = target.x - now->x, dy = target.y - now->y;
  if (dx == 0 && dy == 0) return;
  const int row = gesture_.row;
  const int k = doc_.editStructure();
  // A fog bank's row holds two corners and a native slot's the building and its gate: the
  // point under the mouse is the first of them.
  const int which = k == isd::FogbanksStructure || k == isd::NativesStructure ? 0 : -1;
  if (gesture_.kind == Gesture::MoveElement)
    doc_.edit([=](isd::Island& isl) { return isd::moveElement(isl, table, row, dx, dy); },
              gesture_.mergeKey);
  else
    doc_.edit([=](isd::Island& isl) { return isd::movePoint(isl, table, row, dx, dy, which); },
              gesture_.mergeKey);
}

void TZoomForm::ImageMouseRelease(int X, int Y) {
  const Gesture g = gesture_;
  gesture_ = {};
  switch (g.kind) {
    case Gesture::Paint:
    case Gesture::Smooth:
      gesture_ = g;
      endStroke();
      gesture_ = {};
      return;
    case Gesture::MovePoint:
    case Gesture::MoveElement:
      if (g.dragging) {
        // The moved row stays selected and "Dateneingabe" shows its new values.
        selectRow(g.row);
        const QPointF t = tileAt(X, Y);
        session_.clickEditorRow(g.row, static_cast<float>(t.x()), static_cast<float>(t.y()));
        return;
      }
      break;
    default:
      break;
  }
  if (g.modifiers & Qt::ControlModifier) {
    const QPointF t = tileAt(X, Y);
    addAt(t.x(), t.y());
    return;
  }
  ImageMouseUp(X, Y);
  selectRow(GridLine);
}

void TZoomForm::selectRow(int row) {
  if (row == Selected) return;
  Selected = row;
  if (isVisible()) DrawStructure();
}

// Ctrl+click: a point after the selected one of a line or polygon, else a new element of the
// structure at that place, its parameters from the editor help's defaults.
void TZoomForm::addAt(double SX, double SY) {
  int table = 0;
  if (!pickStructure(table)) return;
  const int k = doc_.editStructure();
  const isd::MapPoint p{isd::fileUnitsFromTiles(SX), isd::fileUnitsFromTiles(SY)};
  if (isPointList(k) && Selected >= 1) {
    const int row = Selected;
    if (doc_.edit([=](isd::Island& isl) { return isd::insertPoint(isl, table, row, p); })) {
      selectRow(row + 1);
      session_.clickEditorRow(Selected, static_cast<float>(SX), static_cast<float>(SY));
    }
    return;
  }
  const std::vector<std::string> defaults = island().refs.helpBlock(k).defaults;
  const int at = island().grids.GetNumLinesInGrid(table) + 1;
  const bool done = doc_.edit([&](isd::Island& isl) {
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
  if (done) {
    selectRow(at);
    session_.clickEditorRow(at, static_cast<float>(SX), static_cast<float>(SY));
  }
}

void TZoomForm::DeleteSelectedElement() {
  int table = 0;
  if (!pickStructure(table) || Selected < 1) return;
  const int row = Selected;
  if (doc_.edit([=](isd::Island& isl) { return isd::deleteElement(isl, table, row); })) {
    Selected = GridLine = -1;
    if (isVisible()) DrawStructure();
  }
}

void TZoomForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    guarded([this] { DeleteSelectedElement(); });
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- the selection -------------------------------------------------------------------------

void TZoomForm::drawSelection() {
  int table = 0;
  if (Selected < 1 || !pickStructure(table)) return;
  const auto& g = island().grids;
  if (Selected > g.GetNumLinesInGrid(isd::TempGrid)) return;
  const int n = isd::elementOfRow(g, table, Selected);
  const isd::RowRange rows =
      n > 0 ? isd::elementRows(g, table, n) : isd::RowRange{Selected, Selected};
  mapdraw::LayerCanvas c = canvas();
  const int half = DeltaIn + 2;
  for (int row = rows.first; row <= rows.last; ++row) {
    if (!GetFloatCoords(row)) continue;
    if (XFloat < CoordRect.Left || XFloat > CoordRect.Right || YFloat > CoordRect.Top ||
        YFloat < CoordRect.Bottom)
      continue;
    const int X = truncToInt((double(XFloat) - CoordRect.Left) / Scale) + ShiftIn;
    const int Y = truncToInt(kSide - (double(YFloat) - CoordRect.Bottom) / Scale) + ShiftIn;
    if (row == Selected) c.fillRect(X - half, Y - half, X + half + 1, Y + half + 1, kHighlight);
    // A two-pixel frame around every point of the element.
    for (int d = 0; d < 2; ++d) {
      const int l = X - half - 1 - d, t = Y - half - 1 - d, r = X + half + 1 + d,
                b = Y + half + 1 + d;
      c.fillRect(l, t, r + 1, t + 1, kHighlight);
      c.fillRect(l, b, r + 1, b + 1, kHighlight);
      c.fillRect(l, t, l + 1, b + 1, kHighlight);
      c.fillRect(r, t, r + 1, b + 1, kHighlight);
    }
  }
}

// ---- the menu commands ---------------------------------------------------------------------

bool TZoomForm::ask(const QString& question) {
  if (questionSink_) return questionSink_(question);
  return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
}

bool TZoomForm::MergeZoomArea(const std::vector<std::string>& lines, const QString& fileName) {
  const int k = doc_.editStructure();
  if (!isd::isTableStructure(k)) return false;
  isd::ZoomMergeResult result;
  QString failure;
  const int32_t left = CoordRect.Left, top = CoordRect.Top;
  doc_.edit([&](isd::Island& isl) {
    try {
      result = isd::mergeZoomAreaFile(isl, k, lines, left, top);
    } catch (const isd::ZoomFileError& e) {
      failure = QString::fromUtf8(e.what());  // nothing has changed
      return isd::IslandChange{};
    }
    return std::move(result.change);
  });
  if (!failure.isEmpty()) {
    reportError(failure);
    return false;
  }
  const std::string name = QFileInfo(fileName).fileName().toStdString();
  for (const std::string& line : result.logLines(name)) doc_.log().add(QString::fromUtf8(line));
  return true;
}

void TZoomForm::ClearElements(bool ClearAll) {
  const int k = doc_.editStructure();
  if (!isd::isTableStructure(k)) return;
  if (ClearAll && !ask(QString::fromUtf8("Alle Elemente von %1 auf der Insel löschen?")
                           .arg(QString::fromUtf8(isd::structureInfo(k).choiceCaption))))
    return;
  isd::ZoomClearResult result;
  const isd::TileRect area = CoordRect;
  doc_.edit([&](isd::Island& isl) {
    result = ClearAll ? isd::clearAllElements(isl, k) : isd::clearElementsInArea(isl, k, area);
    return std::move(result.change);
  });
  Selected = GridLine = -1;
  for (const std::string& line : result.logLines()) doc_.log().add(QString::fromUtf8(line));
  if (isVisible()) DrawStructure();
}
