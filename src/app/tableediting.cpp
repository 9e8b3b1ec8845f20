// Editing the tables from the main window: the element commands act on the table with the focus,
// and a right click on a section table opens its context menu, whose first item exports the table
// as the right click always did.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include "app/editactions.h"
#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "document/document.h"
#include "document/session.h"
#include "island/structures.h"
#include "island/tables.h"

void TForm1::buildTableMenu() {
  tableMenu_ = new QMenu(this);
  tableMenu_->setObjectName("TableMenu");
  exportAction_ = new QAction("Tabelle abspeichern...", this);
  exportAction_->setObjectName("actionTableExport");
  connect(exportAction_, &QAction::triggered, this, [this] {
    if (menuGrid_ >= 0) commands_->exportTable(menuGrid_);
  });
}

int TForm1::elementTable() const {
  const QWidget* focus = QApplication::focusWidget();
  const QWidget* page = Notebook1->currentWidget();
  int onPage = -2;
  for (int grid = isd::kFirstGrid; grid <= isd::kLastGrid; ++grid) {
    QTableView* view = gridView(grid);
    if (!view) continue;
    // The HID list follows the objects: it has no elements of its own.
    if (focus && (focus == view || view->isAncestorOf(focus)))
      return grid == isd::HIDGrid ? -2 : grid;
    if (onPage < isd::kFirstGrid && grid != isd::HIDGrid && page && page->isAncestorOf(view))
      onPage = grid;
  }
  return onPage;
}

int TForm1::currentRow(int grid) const {
  const QTableView* view = gridView(grid);
  if (!view || !view->currentIndex().isValid()) return 0;
  return view->currentIndex().row() + 1;
}

void TForm1::goToRow(int grid, int row) {
  QTableView* view = gridView(grid);
  if (!view || row < 1 || row > view->model()->rowCount()) return;
  const int column = std::max(view->currentIndex().column(), 0);
  const QModelIndex index = view->model()->index(row - 1, column);
  view->setCurrentIndex(index);
  view->scrollTo(index);
}

void TForm1::insertElement() {
  const int grid = elementTable();
  if (grid < isd::kFirstGrid) return;
  // Without a current row the new element comes after the last.
  const int row = currentRow(grid);
  const int at = doc_.insertElementBeside(
      grid, row > 0 ? row : doc_.island().grids.GetNumLinesInGrid(grid) + 1);
  goToRow(grid, at);
}

void TForm1::insertAtCurrentRow() {
  const int grid = elementTable();
  if (grid < isd::kFirstGrid) return;
  const int row = currentRow(grid);
  if (row > 0 && doc_.isPointRow(grid, row))
    goToRow(grid, doc_.insertPointAfter(grid, row));
  else
    insertElement();
}

void TForm1::deleteAtCurrentRow() {
  const auto [grid, row] = chosenElement(tr("Choose a row of the element to delete"));
  if (row <= 0) return;
  if (doc_.isPointRow(grid, row))
    doc_.deletePoint(grid, row);
  else
    doc_.deleteElement(grid, row);
}

std::pair<int, int> TForm1::chosenElement(const QString& noRowMessage) {
  const int grid = elementTable();
  if (grid < isd::kFirstGrid) return {-2, 0};
  const int row = currentRow(grid);
  if (row == 0) emit statusMessage(noRowMessage);
  return {grid, row};
}

void TForm1::duplicateElement() {
  const auto [grid, row] = chosenElement(tr("Choose a row of the element to duplicate"));
  if (row > 0) goToRow(grid, doc_.duplicateElement(grid, row));
}

void TForm1::deleteElement() {
  const auto [grid, row] = chosenElement(tr("Choose a row of the element to delete"));
  if (row > 0) doc_.deleteElement(grid, row);
}

void TForm1::showTableMenu(int grid, int dataRow, int column, const QPoint& globalPos) {
  menuGrid_ = grid;
  QTableView* view = gridView(grid);
  if (!view) return;
  // The element commands act on the row clicked.
  view->setFocus(Qt::PopupFocusReason);
  if (dataRow >= 1 && dataRow <= view->model()->rowCount())
    view->setCurrentIndex(view->model()->index(dataRow - 1, std::max(column, 0)));
  // The export comes first, under the mouse, so that a right click and a click export as a
  // right click always did; the HID list has no elements to insert or delete.
  tableMenu_->clear();
  tableMenu_->addAction(exportAction_);
  if (grid != isd::HIDGrid) {
    tableMenu_->addSeparator();
    tableMenu_->addActions(editActions_->elementActions());
  }
  tableMenu_->popup(globalPos, exportAction_);
}

// A row of the editor list, or of the table of the chosen structure (whose rows the editor list
// shows one for one), fills "Dateneingabe" as a click in the zoom window does.
void TForm1::showInDataEntry(int grid, int dataRow) {
  const int k = doc_.editStructure();
  if (!isd::isTableStructure(k)) return;
  if (grid != isd::TempGrid && grid != isd::structureInfo(k).table) return;
  if (dataRow > doc_.island().grids.GetNumLinesInGrid(isd::TempGrid)) return;
  session_.clickEditorRow(dataRow, 0, 0);
}
