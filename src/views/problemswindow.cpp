/*
 * Shows the island check's findings in a read-only six-column table with a summary line above it.
 * ProblemsModel reads IslandProblems directly and resets itself whenever IslandProblems announces
 * a change, so it keeps no copy of its own. ProblemsWindow shows the counts from
 * IslandProblems::summary in a label above a QTableView of that model. Activating a row asks the
 * model for the finding's table and row and sends the editing session there.
 */
#include "views/problemswindow.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "document/problems.h"
#include "document/session.h"
#include "document/text.h"
#include "island/editrules.h"
#include "island/tables.h"

namespace {

// Tables 0 to kLastGrid use their grid's page caption; every other number, such as the island
// part, reads as "Island".
QString partCaption(int table) {
  if (table >= 0 && table <= isd::kLastGrid)
    return QString::fromLatin1(isd::gridInfo(table).pageCaption);
  return QCoreApplication::translate("ProblemsModel", "Island");
}

QString columnName(int table, int column) {
  // A negative column means the finding names no cell, so the cell stays empty.
  if (column < 0) return QString();
  const std::string title =
      table >= 0 && table <= isd::kLastGrid ? isd::columnTitle(table, column) : std::string();
  // A column without a title shows its number instead: column 7 with an empty title shows "7".
  return title.empty() ? QString::number(column) : displayString(title);
}

}  // namespace

ProblemsModel::ProblemsModel(const IslandProblems& problems, QObject* parent)
    : QAbstractTableModel(parent), problems_(problems) {
  connect(&problems_, &IslandProblems::changed, this, [this] {
    // A full reset and no row-wise inserts, because the findings list is replaced as a whole and
    // rows have no identity across checks.
    beginResetModel();
    endResetModel();
  });
}

int ProblemsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(problems_.findings().size());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const {
  // Rejects an index past the current findings, which an index kept from before a reset can point
  // to.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const isd::Finding& f = problems_.findings()[static_cast<size_t>(index.row())];
  const bool error = f.severity == isd::Severity::Error;
  if (role == Qt::ForegroundRole && index.column() == Severity)
    return QBrush(error ? QColor(190, 0, 0) : QColor(150, 100, 0));
  // The message is also the tooltip, so a message cut off in its one-line row can still be read
  // whole.
  if (role == Qt::ToolTipRole && index.column() == Message) return displayString(f.message);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Severity:
      return error ? tr("error") : tr("warning");
    case Table:
      return partCaption(f.table);
    case Row:
      // Row 0 stands for "no row", so the cell is left blank rather than showing 0.
      return f.row > 0 ? QVariant(f.row) : QVariant();
    case CellColumn:
      return columnName(f.table, f.column);
    case Code:
      return QString::fromStdString(f.code);
    case Message:
      return displayString(f.message);
    default:
      return {};
  }
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // QT_TR_NOOP only marks the titles for translation; tr translates them at each call. Their order
  // must match the Column enum.
  static const char* const titles[ColumnCount] = {QT_TR_NOOP("Severity"), QT_TR_NOOP("Table"),
                                                  QT_TR_NOOP("Row"),      QT_TR_NOOP("Column"),
                                                  QT_TR_NOOP("Code"),     QT_TR_NOOP("Message")};
  return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}

std::pair<int, int> ProblemsModel::place(int row) const {
  // An out-of-range row gives the island part with row 0, which locate turns down.
  if (row < 0 || row >= rowCount()) return {isd::kIslandPart, 0};
  const isd::Finding& f = problems_.findings()[static_cast<size_t>(row)];
  return {f.table, f.row};
}

ProblemsWindow::ProblemsWindow(IslandProblems& problems, EditingSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), problems_(problems), session_(session) {
  setObjectName("ProblemsWindow");
  setWindowTitle(tr("Problems"));
  summary_ = new QLabel(this);
  summary_->setObjectName("ProblemsSummary");
  model_ = new ProblemsModel(problems_, this);
  list_ = new QTableView(this);
  list_->setObjectName("ProblemsList");
  list_->setModel(model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setWordWrap(false);
  list_->verticalHeader()->hide();
  // Every row one line high, so that a list of many thousand findings costs nothing to show.
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The rows get a fixed height of one text line plus 6 pixels.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
  list_->horizontalHeader()->setStretchLastSection(true);
  // Only the first five columns get widths; the Message column stretches to fill the rest.
  const int widths[] = {60, 110, 60, 110, 130};
  for (int c = 0; c < static_cast<int>(std::size(widths)); ++c) list_->setColumnWidth(c, widths[c]);
  connect(list_, &QTableView::activated, this,
          [this](const QModelIndex& index) { locate(index.row()); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(summary_);
  layout->addWidget(list_);
  resize(720, 320);
  connect(&problems_, &IslandProblems::changed, this, &ProblemsWindow::refresh);
  // Fills the summary at once rather than waiting for the first change.
  refresh();
}

void ProblemsWindow::refresh() {
  const QString counts = problems_.summary();
  // An empty summary is taken to mean no island is loaded.
  summary_->setText(counts.isEmpty() ? tr("No island") : counts);
}

bool ProblemsWindow::locate(int row) {
  const auto [table, tableRow] = model_->place(row);
  // A negative table (the island part) or a row of 0 or less has no row to go to.
  if (table < 0 || tableRow <= 0) return false;
  session_.goToRow(table, tableRow);
  return true;
}
