/*
 * Adapts the island's core tables to Qt views: a section table that follows the document's edits
 * and loads, and the fixed-size status table with its coloured cells. Core row r is model row r -
 * 1, and core row 0 feeds the horizontal header. SectionTableModel keeps its own rows_ and
 * columns_ and changes them only between Qt's begin and end calls, so a view never sees a size the
 * model has not announced. While changing_ is set (a reset in progress), every other notification
 * is dropped until endChange re-reads both sizes. Load progress goes through refresh, which
 * appends rows or falls back to a reset.
 */
#include "document/tablemodels.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

#include "document/document.h"
#include "island/exports.h"
#include "island/island.h"

SectionTableModel::SectionTableModel(IslandDocument& doc, int grid, QObject* parent)
    : QAbstractTableModel(parent), doc_(doc), isl_(doc.island()), grid_(grid) {
  // A negative line count from the core gives no rows.
  rows_ = std::max(isl_.grids.GetNumLinesInGrid(grid_), 0);
  columns_ = isl_.grids.columnCount(grid_);
  followDocument();
}

void SectionTableModel::followDocument() {
  IslandDocument* d = &doc_;
  // Every model hears every table's signals, so each handler first drops those for other grids.
  auto mine = [this](int grid) { return grid == grid_; };
  connect(d, &IslandDocument::rowsAboutToBeRemoved, this, [=, this](int grid, int first, int n) {
    if (mine(grid)) beginRemove(first, n);
  });
  connect(d, &IslandDocument::rowsRemoved, this, [=, this](int grid, int, int n) {
    if (mine(grid)) endRemove(n);
  });
  connect(d, &IslandDocument::rowsAboutToBeInserted, this, [=, this](int grid, int first, int n) {
    if (mine(grid)) beginInsert(first, n);
  });
  connect(d, &IslandDocument::rowsInserted, this, [=, this](int grid, int, int n) {
    if (mine(grid)) endInsert(n);
  });
  connect(d, &IslandDocument::cellsChanged, this, [=, this](int grid, int first, int last) {
    if (mine(grid)) cellsChanged(first, last);
  });
  // These reset signals cover all tables and so reach every model without the grid filter.
  connect(d, &IslandDocument::tablesAboutToBeReset, this, &SectionTableModel::beginChange);
  connect(d, &IslandDocument::tablesReset, this, &SectionTableModel::endChange);
  connect(d, &IslandDocument::tableAboutToBeReset, this, [=, this](int grid) {
    if (mine(grid)) beginChange();
  });
  connect(d, &IslandDocument::tableReset, this, [=, this](int grid) {
    if (mine(grid)) endChange();
  });
  // While a load runs the core tables grow between two progress reports; after a reader's
  // error they show what was read up to it.
  connect(d, &IslandDocument::progressMade, this, &SectionTableModel::refresh);
  connect(d, &IslandDocument::loadFinished, this, &SectionTableModel::refresh);
  connect(d, &IslandDocument::islandStarted, this, &SectionTableModel::refresh);
}

isd::GridCells SectionTableModel::cells() const {
  return isl_.grids.cells(grid_);
}

int SectionTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int SectionTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant SectionTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) return {};
  // The tooltip and the editor get the same text as the cell.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::EditRole) return {};
  // Cells past the core table's end (only while it is being re-shaped) read as empty.
  return displayString(cells().cell(index.column(), index.row() + 1));
}

QVariant SectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columns_) return {};
    return displayString(cells().cell(section, 0));
  }
  if (section < 0 || section >= rows_) return {};
  // Rows are numbered from 1, matching the core's row numbers.
  return section + 1;
}

Qt::ItemFlags SectionTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  // During a reset, or for a cell past the announced size, the document is not asked, and the cell
  // is never editable.
  if (changing_ || index.row() >= rows_ || index.column() >= columns_) return flags;
  return whyNotEditable(index).isEmpty() ? flags | Qt::ItemIsEditable : flags;
}

QString SectionTableModel::whyNotEditable(const QModelIndex& index) const {
  // The HID list and the texture view are derived as a whole; an island being loaded waits.
  if (grid_ == isd::HIDGrid) return tr("The HID list follows the objects, snap partners and names");
  if (doc_.busy() || !doc_.hasIsland()) return tr("No island to edit");
  // The document takes core rows, hence the + 1.
  return doc_.whyNotEditable(grid_, index.row() + 1, index.column());
}

void SectionTableModel::refuseEdit(const QModelIndex& index) const {
  const QString why = whyNotEditable(index);
  // Only a refusal with a reason reaches the document; an editable cell says nothing.
  if (!why.isEmpty()) doc_.refuseEdit(why);
}

bool SectionTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_) return false;
  // rows_ is not touched here: the document's signals from the edit bring the change back through
  // the handlers above.
  return doc_.setCell(grid_, index.row() + 1, index.column(), value.toString());
}

void SectionTableModel::beginRemove(int first, int count) {
  // During a reset endChange re-reads the sizes anyway, and a count of 0 would give an inverted
  // range.
  if (changing_ || count <= 0) return;
  // Example: core rows 3..4 (first 3, count 2) are model rows 2..3.
  beginRemoveRows(QModelIndex(), first - 1, first + count - 2);
}

void SectionTableModel::endRemove(int count) {
  if (changing_ || count <= 0) return;
  // rows_ shrinks before endRemoveRows, so rowCount already agrees when the views update.
  rows_ -= count;
  endRemoveRows();
}

void SectionTableModel::beginInsert(int first, int count) {
  if (changing_ || count <= 0) return;
  beginInsertRows(QModelIndex(), first - 1, first + count - 2);
}

void SectionTableModel::endInsert(int count) {
  if (changing_ || count <= 0) return;
  rows_ += count;
  endInsertRows();
}

void SectionTableModel::cellsChanged(int first, int last) {
  if (changing_ || columns_ == 0) return;
  // Clamped to the announced rows. Example: first 0, last 10 with rows_ 5 gives model rows 0..4;
  // with rows_ 0, bottom is -1 and nothing is emitted.
  const int top = std::max(first, 1) - 1;
  const int bottom = std::min(last, rows_) - 1;
  if (top > bottom) return;
  emit dataChanged(index(top, 0), index(bottom, columns_ - 1), {Qt::DisplayRole, Qt::EditRole});
}

void SectionTableModel::beginChange() {
  // An all-tables reset and a one-table reset may nest; the flag pairs one beginResetModel with
  // one endResetModel.
  if (changing_) return;
  changing_ = true;
  beginResetModel();
}

void SectionTableModel::endChange() {
  if (!changing_) return;
  // The sizes are read only here, once the core table has its new shape.
  rows_ = std::max(isl_.grids.GetNumLinesInGrid(grid_), 0);
  columns_ = isl_.grids.columnCount(grid_);
  changing_ = false;
  endResetModel();
}

void SectionTableModel::refresh() {
  if (changing_) return;
  // The sizes only: reading no cell here leaves the HID list's pending entries unmerged
  // until its page is shown.
  const int rows = std::max(isl_.grids.GetNumLinesInGrid(grid_), 0);
  const int columns = isl_.grids.columnCount(grid_);
  // A new column count or fewer rows cannot be told as appended rows, so the model is reset at
  // once.
  if (columns != columns_ || rows < rows_) {
    beginChange();
    endChange();
    return;
  }
  // Only the rows known before this call are repainted; the appended ones are new to the views.
  const int known = rows_;
  if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  }
  // The HID list inserts rows in the middle and the coast lines reader fills earlier rows.
  if (known > 0 && columns_ > 0)
    emit dataChanged(index(0, 0), index(known - 1, columns_ - 1), {Qt::DisplayRole});
  emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

StatusTableModel::StatusTableModel(IslandDocument& doc, QObject* parent)
    : QAbstractTableModel(parent), isl_(doc.island()) {
  // The progress report's argument is taken as the status row that changed.
  connect(&doc, &IslandDocument::progressMade, this, &StatusTableModel::rowChanged);
  auto all = [this] {
    // -1 repaints every data row, and 0 the title row in the header.
    rowChanged(-1);
    rowChanged(0);
  };
  connect(&doc, &IslandDocument::tablesReset, this, all);
  connect(&doc, &IslandDocument::loadFinished, this, all);
  connect(&doc, &IslandDocument::islandStarted, this, all);
}

int StatusTableModel::rowCount(const QModelIndex& parent) const {
  // kRows counts the title row, which becomes the header, so the model has one row fewer.
  return parent.isValid() ? 0 : isd::StatusTable::kRows - 1;
}

int StatusTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : isd::StatusTable::kColumns;
}

QVariant StatusTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const int row = index.row() + 1;
  const int col = index.column();
  if (role == Qt::DisplayRole) return displayString(isl_.zustand.cell(col, row));
  if (role == Qt::BackgroundRole) {
    if (col == 0) return QPalette().brush(QPalette::Button);  // the fixed title column
    // Only columns 3 and 4 are coloured; the other cells keep the view's default background.
    if (col != 3 && col != 4) return {};
    uint32_t argb = 0;
    // An index without a colour is drawn on the window background.
    if (!isd::StatusTable::colourOf(isl_.zustand.colourIndex(col, row), argb)) return {};
    return QBrush(QColor::fromRgba(argb));
  }
  // Example: a black fill has gray 0, below 110, so its text is white.
  if (role == Qt::ForegroundRole && (col == 3 || col == 4)) {
    uint32_t argb = 0;
    if (!isd::StatusTable::colourOf(isl_.zustand.colourIndex(col, row), argb)) return {};
    // Keep the percentage readable on the dark fills (teal, black).
    return QBrush(qGray(argb) < 110 ? Qt::white : Qt::black);
  }
  return {};
}

QVariant StatusTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount()) return {};
    return displayString(isl_.zustand.cell(section, 0));
  }
  if (section < 0 || section >= rowCount()) return {};
  return section + 1;
}

Qt::ItemFlags StatusTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void StatusTableModel::rowChanged(int r) {
  if (r == 0) {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    return;
  }
  // Example: r = 5 repaints model row 4 only; r = -1 repaints rows 0 to rowCount() - 1.
  const int first = r < 0 ? 0 : r - 1;
  const int last = r < 0 ? rowCount() - 1 : r - 1;
  // A row past the table's end is ignored.
  if (first < 0 || last >= rowCount()) return;
  emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}
