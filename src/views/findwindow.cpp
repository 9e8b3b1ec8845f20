/*
 * Searches every table of the island for the field's text with isd::findInTables and lists the
 * hits; result_, searched_, stale_ and shown_ are the state its methods share. Typing restarts a
 * single-shot timer whose timeout runs search, which records the text in searched_, replaces
 * result_, clears stale_ and has fill rebuild the list and summary, keeping shown_ in range.
 * Enter, activation and stepping all end in showResult, which selects the item, records shown_ and
 * asks the session to go to the row. Edits and table resets only mark the results stale; they are
 * searched again when the window is visible, or before they are used.
 */
#include "views/findwindow.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/document.h"
#include "document/session.h"
#include "document/text.h"
#include "island/tables.h"
#include "views/screenfit.h"

namespace {

// The pause after a key before the search runs.
constexpr int kTypingPause = 250;

// Column indices of the result list; fill sizes every column before TextColumn, so TextColumn must
// stay last, where the header stretches it.
enum ListColumn { TableColumn, RowColumn, MatchColumn, TextColumn };

}  // namespace

FindWindow::FindWindow(IslandDocument& doc, EditingSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), doc_(doc), session_(session) {
  setWindowTitle(tr("Find"));
  setObjectName("FindWindow");
  auto* layout = new QVBoxLayout(this);
  field_ = new QLineEdit(this);
  field_->setObjectName("FindField");
  field_->setPlaceholderText(tr("HID, ID, GUID number or name, name or any text"));
  field_->setToolTip(
      tr("What to find in every table: a whole number finds that HID, ID or GUID; any text finds "
         "GUID names, names and cells that contain it (A and a alike). Enter shows the first "
         "result, F3 and Shift+F3 step through them."));
  field_->setClearButtonEnabled(true);
  summary_ = new QLabel(this);
  summary_->setObjectName("FindSummary");
  list_ = new QTreeWidget(this);
  list_->setObjectName("FindResults");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setHeaderLabels({tr("Table"), tr("Row"), tr("Found in"), tr("Text")});
  list_->header()->setStretchLastSection(true);
  list_->setToolTip(tr("Enter or a double click shows the row and locates it"));
  layout->addWidget(field_);
  layout->addWidget(summary_);
  layout->addWidget(list_, 1);
  resize(520, 360);

  typing_ = new QTimer(this);
  typing_->setSingleShot(true);
  typing_->setInterval(kTypingPause);
  connect(typing_, &QTimer::timeout, this, &FindWindow::search);
  // Only user typing emits textEdited; each key restarts the 250 ms pause, so the search runs once
  // typing stops.
  connect(field_, &QLineEdit::textEdited, typing_, qOverload<>(&QTimer::start));
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    // A search runs only when the results are stale or belong to other text; then the current
    // item, or the first when none is current, is shown.
    if (stale_ || field_->text() != searched_) search();
    if (!result_.hits.empty()) showResult(std::max(currentResult(), 0));
  });
  connect(list_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { showResult(list_->indexOfTopLevelItem(item)); });
  // The filter catches Enter on the list (see eventFilter).
  list_->installEventFilter(this);

  // Any change of the island may move or change the rows found.
  connect(&doc_, &IslandDocument::islandEdited, this, &FindWindow::markStale);
  connect(&doc_, &IslandDocument::tablesReset, this, &FindWindow::markStale);
}

void FindWindow::open() {
  placeBeforeShowing(*this);
  show();
  raise();
  activateWindow();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
  // Results made stale while the window was hidden are searched now, unless the field is empty.
  if (stale_ && !field_->text().isEmpty()) search();
}

void FindWindow::markStale() {
  stale_ = true;
  // What is on the screen follows the island at once; hidden results wait for their use.
  if (isVisible() && !field_->text().isEmpty()) typing_->start();
}

void FindWindow::search() {
  // Stopped so that a search forced by Enter or a step is not repeated when the pause ends.
  typing_->stop();
  // The same text searched again (after an edit) keeps the place among its results.
  if (field_->text() != searched_) shown_ = -1;
  searched_ = field_->text();
  // The byte array must outlive the call, because the string_view points into its data.
  const QByteArray query = searched_.toUtf8();
  result_ = isd::findInTables(doc_.island().grids, std::string_view(query.data(), query.size()));
  stale_ = false;
  fill();
}

void FindWindow::fill() {
  list_->clear();
  QList<QTreeWidgetItem*> items;
  // The items are built first and added in one call.
  items.reserve(static_cast<qsizetype>(result_.hits.size()));
  for (const isd::FindHit& hit : result_.hits) {
    auto* item = new QTreeWidgetItem;
    item->setText(TableColumn, tableCaption(hit.table));
    item->setText(RowColumn, QString::number(hit.row));
    item->setData(RowColumn, Qt::TextAlignmentRole, int(Qt::AlignRight | Qt::AlignVCenter));
    item->setText(MatchColumn, describe(hit));
    item->setText(TextColumn, displayString(hit.text));
    items.push_back(item);
  }
  list_->addTopLevelItems(items);
  for (int c = TableColumn; c < TextColumn; ++c) list_->resizeColumnToContents(c);
  const auto n = static_cast<qsizetype>(result_.hits.size());
  // Blank text clears the summary whatever was found.
  if (searched_.trimmed().isEmpty())
    summary_->clear();
  else if (n == 0)
    summary_->setText(tr("Nothing found."));
  else if (result_.truncated)
    summary_->setText(tr("More rows match; the first %n are shown.", nullptr, static_cast<int>(n)));
  else
    summary_->setText(n == 1 ? tr("1 row found.")
                             : tr("%n rows found.", nullptr, static_cast<int>(n)));
  // A new search can find fewer rows: with shown_ 7 and 5 hits it becomes 4; with no hits it
  // becomes -1.
  if (shown_ >= n) shown_ = n - 1;
  if (n > 0) list_->setCurrentItem(list_->topLevelItem(std::max(shown_, 0)));
}

int FindWindow::currentResult() const {
  QTreeWidgetItem* item = list_->currentItem();
  return item ? list_->indexOfTopLevelItem(item) : -1;
}

void FindWindow::showResult(int i) {
  // Out-of-range indices are ignored, including -1 from currentResult when no item is current.
  if (i < 0 || i >= static_cast<int>(result_.hits.size())) return;
  list_->setCurrentItem(list_->topLevelItem(i));
  shown_ = i;
  const isd::FindHit& hit = result_.hits[static_cast<size_t>(i)];
  session_.goToRow(hit.table, hit.row);
}

void FindWindow::step(int by) {
  if (stale_ || field_->text() != searched_) search();
  const int n = static_cast<int>(result_.hits.size());
  if (n == 0) return;
  // Before any result was shown the first step goes to the first (or the last) one.
  showResult(shown_ < 0 ? (by > 0 ? 0 : n - 1) : (shown_ + by + n) % n);
}

void FindWindow::showNext() {
  step(1);
}

void FindWindow::showPrevious() {
  step(-1);
}

bool FindWindow::eventFilter(QObject* watched, QEvent* event) {
  // Enter on the list shows the current result (QTreeWidget activates only on some styles).
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      showResult(currentResult());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString FindWindow::tableCaption(int table) {
  const isd::GridInfo& info = isd::gridInfo(table);
  // Three tables share the page "HID": the label beside each tells them apart.
  if (QString::fromLatin1(info.pageCaption) == QLatin1String("HID") && *info.label)
    return QString::fromUtf8(info.label);
  return QString::fromUtf8(info.pageCaption);
}

QString FindWindow::describe(const isd::FindHit& hit) {
  const isd::GridInfo& info = isd::gridInfo(hit.table);
  // The header's title when the column is in range, else the column number; an empty title also
  // falls back to the number.
  const QString column = hit.column >= 0 && hit.column < static_cast<int>(info.headers.size())
                             ? QString::fromUtf8(info.headers[static_cast<size_t>(hit.column)])
                             : QString::number(hit.column);
  switch (hit.match) {
    case isd::FindMatch::Cell:
      return tr("cell \"%1\"").arg(column.isEmpty() ? QString::number(hit.column) : column);
    case isd::FindMatch::Name:
      // A name found through the HID it belongs to stands in the object's HID column.
      if (hit.table != isd::NamesGrid && hit.table != isd::ConstructGrid)
        return tr("name of this object");
      return QStringLiteral("Name");
    default:
      // Any other kind of match is named by isd::findMatchName.
      return QString::fromLatin1(isd::findMatchName(hit.match));
  }
}
