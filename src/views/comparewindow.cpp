/*
 * Fills the Compare window's tree from an IslandComparison. showComparison sets the heading and
 * adds top-level groups: format, header, one per table through addTable, rasters and textures.
 * Items that name a row of the open island carry the table and row in the item data roles;
 * activating one calls locate, which checks the row and hands it to the session. Document signals
 * mark the listing stale after an edit and clear it when the island is replaced. "Compare again"
 * only emits compareAgainRequested; whoever listens produces the new comparison.
 */
#include "views/comparewindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "document/document.h"
#include "document/session.h"
#include "document/text.h"
#include "island/editrules.h"
#include "island/tables.h"

namespace {

QString shown(const std::string& value) {
  // An empty value shows as "", so a cell emptied or filled reads as a change and not as a blank.
  return value.empty() ? QString("\"\"") : displayString(value);
}

QString change(const std::string& before, const std::string& after) {
  return shown(before) + " -> " + shown(after);
}

QString elementLabel(int number, const std::string& key) {
  // Element number 0 stands for the rows before the first element.
  if (number == 0)
    return QCoreApplication::translate("CompareWindow", "Rows before the first element");
  if (key.empty()) return QCoreApplication::translate("CompareWindow", "Element %1").arg(number);
  return QCoreApplication::translate("CompareWindow", "Element %1 (%2)")
      .arg(number)
      .arg(QString::fromStdString(key));
}

QString rowsText(const isd::RowRange& r) {
  // One row reads "row 5"; more read "rows 5 to 8" from the range's first and last.
  if (r.count() == 1) return QCoreApplication::translate("CompareWindow", "row %1").arg(r.first);
  return QCoreApplication::translate("CompareWindow", "rows %1 to %2").arg(r.first).arg(r.last);
}

// One changed cell: its column by title (by number where it has none), with its row when the
// element spans several rows.
QString cellText(int table, int column, int row, const QString& what) {
  const std::string title = isd::columnTitle(table, column);
  // A negative row means the caller leaves the row out, as it does for elements of one row on both
  // sides.
  if (row < 0) {
    return title.empty()
               ? QCoreApplication::translate("CompareWindow", "Column %1: %2").arg(column).arg(what)
               : QCoreApplication::translate("CompareWindow", "Column \"%1\": %2")
                     .arg(displayString(title), what);
  }
  return title.empty() ? QCoreApplication::translate("CompareWindow", "Row %1 column %2: %3")
                             .arg(row)
                             .arg(column)
                             .arg(what)
                       : QCoreApplication::translate("CompareWindow", "Row %1 column \"%2\": %3")
                             .arg(row)
                             .arg(displayString(title), what);
}

QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const QString& text, int table = -2,
                         int row = 0) {
  auto* item = new QTreeWidgetItem(parent, QStringList{text});
  // Only items given a table from 0 and a row from 1 become locatable; the default table -2 leaves
  // plain text items, which locate ignores.
  if (table >= 0 && row > 0) {
    item->setData(0, CompareWindow::kTableRole, table);
    item->setData(0, CompareWindow::kRowRole, row);
    item->setToolTip(0, QCoreApplication::translate("CompareWindow",
                                                    "Double click: show it in the open island"));
  }
  return item;
}

}  // namespace

CompareWindow::CompareWindow(IslandDocument& doc, EditingSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), doc_(doc), session_(session) {
  setObjectName("CompareWindow");
  setWindowTitle(tr("Compare"));
  heading_ = new QLabel(this);
  heading_->setObjectName("CompareHeading");
  heading_->setWordWrap(true);
  stale_ = new QLabel(
      tr("The open island has been edited since this comparison; its rows may have moved."), this);
  stale_->setObjectName("CompareStale");
  stale_->setWordWrap(true);
  stale_->hide();
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("CompareTree");
  tree_->setHeaderHidden(true);
  tree_->setUniformRowHeights(true);
  connect(tree_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { locate(item); });
  again_ = new QPushButton(tr("Compare again"), this);
  again_->setObjectName("CompareAgain");
  again_->setEnabled(false);
  connect(again_, &QPushButton::clicked, this, &CompareWindow::compareAgainRequested);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(stale_, 1);
  buttons->addWidget(again_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(heading_);
  layout->addWidget(tree_, 1);
  layout->addLayout(buttons);
  resize(640, 420);

  // An edit marks the listing stale only while a comparison is shown; before the first one, or
  // after a replacement, "Compare again" is disabled and nothing shows.
  connect(&doc_, &IslandDocument::islandEdited, this, [this] {
    if (again_->isEnabled()) stale_->show();
  });
  connect(&doc_, &IslandDocument::islandAboutToBeReplaced, this, [this] {
    // The rows listed belong to the island being replaced, so the listing is dropped and cannot be
    // compared again.
    tree_->clear();
    heading_->setText(tr("The island compared with has been replaced."));
    stale_->hide();
    again_->setEnabled(false);
  });
}

bool CompareWindow::locate(const QTreeWidgetItem* item) {
  // Group headings and removed rows carry no table and locate nothing.
  if (!item || !item->data(0, kTableRole).isValid()) return false;
  const int table = item->data(0, kTableRole).toInt();
  const int row = item->data(0, kRowRole).toInt();
  // The row is checked against the table as it is now, since edits may have shortened it: row 40
  // of a table now holding 35 lines returns false.
  if (row < 1 || row > doc_.island().grids.GetNumLinesInGrid(table)) return false;
  session_.goToRow(table, row);
  return true;
}

void CompareWindow::showComparison(const QString& title, const IslandComparison& comparison) {
  setWindowTitle(tr("Compare - %1").arg(title));
  tree_->clear();
  stale_->hide();
  // "Compare again" is enabled even when the other file could not be read, so the comparison can
  // be retried.
  again_->setEnabled(true);
  const QString other = QDir::toNativeSeparators(comparison.otherFile);
  // A comparison that tests false failed to read the other file; only the heading, with the
  // failure, is shown.
  if (!comparison) {
    heading_->setText(tr("%1 cannot be read: %2").arg(other, comparison.failure));
    return;
  }
  const isd::IslandDiff& d = comparison.diff;
  heading_->setText(d.equal() ? tr("The open island and %1 hold the same island.").arg(other)
                              : tr("From %1 to the open island:").arg(other));
  // Groups are added under the invisible root so that they stand as top-level items.
  QTreeWidgetItem* root = tree_->invisibleRootItem();
  if (!d.format.empty()) {
    QTreeWidgetItem* format = addItem(root, tr("Format differences only"));
    for (const std::string& f : d.format) addItem(format, QString::fromStdString(f));
  }
  if (!d.header.empty()) {
    QTreeWidgetItem* header = addItem(root, tr("Header and climate"));
    for (const isd::ValueChange& v : d.header)
      addItem(header, QString::fromStdString(v.name) + ": " + change(v.before, v.after));
  }
  // Each table with differences gets its own top-level group.
  for (const isd::TableDiff& t : d.tables) addTable(t);
  if (!d.rasters.empty()) {
    QTreeWidgetItem* rasters = addItem(root, tr("Rasters"));
    for (const isd::RasterChange& r : d.rasters)
      addItem(rasters, tr("%1: %n cells changed, x %2 to %3, y %4 to %5", nullptr, r.cells)
                           .arg(QString::fromStdString(r.name))
                           .arg(r.left)
                           .arg(r.right)
                           .arg(r.top)
                           .arg(r.bottom));
  }
  if (!d.textureHeader.empty() || !d.textures.empty()) {
    QTreeWidgetItem* textures = addItem(root, tr("Textures"));
    for (const isd::ValueChange& v : d.textureHeader)
      addItem(textures, QString::fromStdString(v.name) + ": " + change(v.before, v.after));
    for (const isd::TextureChange& c : d.textures)
      addItem(textures,
              c.before.empty() && c.after.empty()
                  ? tr("Texture element %1: %2").arg(c.element).arg(QString::fromStdString(c.what))
                  : tr("Texture element %1: %2 %3")
                        .arg(c.element)
                        .arg(QString::fromStdString(c.what), change(c.before, c.after)));
  }
  // The header values and the tables of few changes open; long lists stay closed.
  for (int i = 0; i < root->childCount(); ++i)
    root->child(i)->setExpanded(root->child(i)->childCount() <= 50);
}

void CompareWindow::addTable(const isd::TableDiff& t) {
  using K = isd::ElementChange::Kind;
  // Any kind other than Added or Removed counts as changed.
  int added = 0, removed = 0, changed = 0;
  for (const isd::ElementChange& c : t.changes)
    (c.kind == K::Added ? added : c.kind == K::Removed ? removed : changed)++;
  const QString counts =
      (t.reordered ? tr("%1 added, %2 removed, %3 changed; the elements stand in another order")
                   : tr("%1 added, %2 removed, %3 changed"))
          .arg(added)
          .arg(removed)
          .arg(changed);
  QTreeWidgetItem* table =
      addItem(tree_->invisibleRootItem(),
              QString::fromLatin1(isd::gridInfo(t.table).pageCaption) + ": " + counts);
  int shown = 0;
  for (const isd::ElementChange& c : t.changes) {
    // With kShownPerTable 2000 and 2500 changes, 2000 are listed and then "... and 500 more";
    // exactly 2000 changes get no summary line, since the test fails only on the 2001st.
    if (++shown > kShownPerTable) {
      addItem(table,
              tr("... and %n more", nullptr, static_cast<int>(t.changes.size()) - kShownPerTable));
      break;
    }
    if (c.kind == K::Added) {
      // An added element locates at its first row in the open island.
      addItem(table,
              tr("%1 added (%2)").arg(elementLabel(c.newElement, c.key), rowsText(c.newRows)),
              t.table, c.newRows.first);
      continue;
    }
    if (c.kind == K::Removed) {
      // A removed element gets no table or row, since its rows are those of the other file.
      addItem(table, tr("%1 removed (%2 of the file compared with)")
                         .arg(elementLabel(c.oldElement, c.key), rowsText(c.oldRows)));
      continue;
    }
    QTreeWidgetItem* element = addItem(
        table, tr("%1 changed (%2)").arg(elementLabel(c.newElement, c.key), rowsText(c.newRows)),
        t.table, c.newRows.first);
    // When the element has one row on both sides, cellText is given -1 and the row is left out of
    // each cell's text.
    const bool singleRow = c.oldRows.count() == 1 && c.newRows.count() == 1;
    for (const isd::CellChange& cell : c.cells)
      addItem(element,
              cellText(t.table, cell.column, singleRow ? -1 : cell.newRow,
                       change(cell.before, cell.after)),
              t.table, cell.newRow);
    for (int row : c.addedRows) addItem(element, tr("Row %1 added").arg(row), t.table, row);
    for (int row : c.removedRows)
      addItem(element, tr("Row %1 of the file compared with removed").arg(row));
    // An element opens with up to 20 cells and rows listed; with 21 or more it stays closed.
    element->setExpanded(c.cells.size() + c.addedRows.size() + c.removedRows.size() <= 20);
  }
}
