/*
 * Builds the editor's Problems and Compare windows, three menu items and a status-bar label with
 * the problem counts, and keeps them in step with the document through signals. The Problems
 * window opens from its menu item, from a left click on the label, or from the commands'
 * problemsRequested signal. Both compare items end in compare(), which runs the comparison on a
 * worker thread while a modal progress dialog and a nested event loop wait. While that runs,
 * comparing_ keeps the compare items disabled. The last title and path are kept, so the Compare
 * window can ask for the same comparison again.
 */
#include "app/checkwindows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QStatusBar>
#include <QtConcurrent/QtConcurrentRun>

#include "app/filecommands.h"
#include "app/mainmenu.h"
#include "app/mainwindow.h"
#include "document/comparison.h"
#include "document/document.h"
#include "document/problems.h"
#include "document/session.h"
#include "views/comparewindow.h"
#include "views/problemswindow.h"

namespace {

const char* const kIslandFilter = "Tidemark Inseln *.isd (*.isd)";

void raise(QWidget* w) {
  w->show();
  w->raise();
  w->activateWindow();
}

}  // namespace

CheckWindows::CheckWindows(IslandDocument& doc, EditingSession& session, TForm1& form,
                           MainMenu& menu, QStatusBar* statusBar, MainDialogs dialogs)
    : QObject(&form),
      doc_(doc),
      session_(session),
      form_(form),
      dialogs_(std::move(dialogs)),
      problems_(form.commands().problems()) {
  problemsWindow_ = new ProblemsWindow(problems_, session_, &form_);
  compareWindow_ = new CompareWindow(doc_, session_, &form_);
  connect(compareWindow_, &CompareWindow::compareAgainRequested, this, [this] {
    // lastPath_ stays empty until the first comparison, so "compare again" does nothing before one
    // has run.
    if (!lastPath_.isEmpty()) compare(lastTitle_, lastPath_);
  });

  // The items belong to the menu bar, where MainMenu::action finds them by name.
  QObject* bar = menu.menuBar();
  showProblems_ = new QAction(tr("&Problems"), bar);
  showProblems_->setObjectName("actionShowProblems");
  showProblems_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  showProblems_->setShortcutContext(Qt::ApplicationShortcut);
  connect(showProblems_, &QAction::triggered, this, &CheckWindows::showProblems);
  // Before the separator above "Reset window layout".
  if (QMenu* view = menu.menuBar()->findChild<QMenu*>("ViewMenu")) {
    QAction* reset = menu.action("actionResetLayout");
    const auto items = view->actions();
    // insertAction puts the item before the one given, so items[at - 1] is the separator above
    // Reset; with items [A, sep, Reset], at is 2 and the item lands before sep. If Reset is
    // missing or first, nullptr appends the item at the end.
    const qsizetype at = reset ? items.indexOf(reset) : -1;
    view->insertAction(at > 0 ? items[at - 1] : nullptr, showProblems_);
  }

  compareWith_ = new QAction(tr("&Compare with..."), bar);
  compareWith_->setObjectName("actionCompareWith");
  connect(compareWith_, &QAction::triggered, this, &CheckWindows::compareWithFile);
  changesSinceSave_ = new QAction(tr("Changes since last sa&ve"), bar);
  changesSinceSave_->setObjectName("actionChangesSinceSave");
  connect(changesSinceSave_, &QAction::triggered, this, &CheckWindows::compareWithSaved);
  // After Save and Save As.
  menu.insertDocumentActions({compareWith_, changesSinceSave_}, {});

  counts_ = new QLabel(statusBar);
  counts_->setObjectName("ProblemCounts");
  counts_->setToolTip(tr("The island check; click to show the problems (Ctrl+Shift+P)"));
  counts_->installEventFilter(this);
  if (statusBar) statusBar->addPermanentWidget(counts_);
  connect(&problems_, &IslandProblems::changed, this, &CheckWindows::updateCounts);
  updateCounts();

  connect(&form_.commands(), &FileCommands::problemsRequested, this, &CheckWindows::showProblems);
  connect(&doc_, &IslandDocument::busyChanged, this, &CheckWindows::updateEnabled);
  connect(&doc_, &IslandDocument::loadFinished, this, &CheckWindows::updateEnabled);
  connect(&doc_, &IslandDocument::islandStarted, this, &CheckWindows::updateEnabled);
  connect(&doc_, &IslandDocument::fileNameChanged, this, &CheckWindows::updateEnabled);
  updateEnabled();
}

void CheckWindows::updateEnabled() {
  // A comparison running here counts as busy too, so neither compare item can start a second one.
  const bool idle = !doc_.busy() && !comparing_;
  showProblems_->setEnabled(doc_.hasIsland());
  compareWith_->setEnabled(idle && doc_.hasIsland());
  // This needs only a file on disk, not a loaded island; compare() itself still refuses without an
  // island.
  changesSinceSave_->setEnabled(idle && !doc_.fileName().isEmpty());
}

void CheckWindows::updateCounts() {
  const QString summary = problems_.summary();
  counts_->setText(summary);
  counts_->setVisible(!summary.isEmpty());
  // An empty style sheet restores the default colour once the errors are gone.
  counts_->setStyleSheet(problems_.errors() > 0 ? "color: #b00000;" : QString());
}

bool CheckWindows::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on the label opens the window; returning true keeps the label from
  // seeing that click.
  if (watched == counts_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    showProblems();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void CheckWindows::showProblems() {
  if (!doc_.hasIsland()) return;
  problems_.finishPendingCheck();
  raise(problemsWindow_);
}

void CheckWindows::compareWithFile() {
  // The public method repeats the menu item's guard, so a direct call obeys the same idle and
  // island rules.
  if (!compareWith_->isEnabled()) return;
  const QString path = dialogs_.openFile(&form_, form_.commands().LPath(), kIslandFilter);
  if (path.isEmpty()) return;
  compare(tr("Compare with %1").arg(QFileInfo(path).fileName()), path);
}

void CheckWindows::compareWithSaved() {
  if (!changesSinceSave_->isEnabled()) return;
  compare(tr("Changes since last save"), doc_.fileName());
}

void CheckWindows::compare(const QString& title, const QString& path) {
  // It is checked again here because compareAgainRequested reaches this method without passing
  // through the menu items.
  if (doc_.busy() || comparing_ || !doc_.hasIsland()) return;
  // Set before updateEnabled, so the compare items are greyed while the worker runs.
  comparing_ = true;
  updateEnabled();
  lastTitle_ = title;
  lastPath_ = path;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  // A modal dialog keeps the user from editing the island while the other thread reads it.
  QProgressDialog progress(
      tr("Comparing %1 with the open island...").arg(QDir::toNativeSeparators(path)), QString(), 0,
      0, &form_);
  // A range of 0 to 0 makes the dialog a busy indicator, and the null cancel text leaves it
  // without a cancel button.
  progress.setObjectName("CompareProgress");
  progress.setWindowTitle(tr("Compare"));
  progress.setWindowModality(Qt::ApplicationModal);
  // With a minimum duration of 0, the dialog appears at once instead of after Qt's usual delay.
  progress.setMinimumDuration(0);
  progress.show();
  QEventLoop loop;
  QFutureWatcher<IslandComparison> watcher;
  connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  const isd::Island& island = doc_.island();
  // The worker holds the island by reference; this is sound only because the method does not
  // return until the future has finished.
  watcher.setFuture(QtConcurrent::run([&island, path] { return ::compareWithFile(island, path); }));
  // The nested loop keeps the dialog painted until finished quits it, and it is skipped when the
  // worker is already done.
  if (!watcher.isFinished()) loop.exec();
  // This makes sure the result is ready before it is read, whichever way the wait above ended.
  watcher.waitForFinished();
  const IslandComparison result = watcher.result();
  progress.close();
  QApplication::restoreOverrideCursor();
  // Cleared before the result is shown, so a "compare again" from the window is not refused.
  comparing_ = false;
  updateEnabled();
  compareWindow_->showComparison(title, result);
  raise(compareWindow_);
}
