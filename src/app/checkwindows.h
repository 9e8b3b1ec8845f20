// The island check and the island diff in the editor: the window "Problems" (View > Problems,
// Ctrl+Shift+P) with the counts in the status bar, and the window "Compare" that File >
// "Compare with..." (another island file) and File > "Changes since last save" (the island's
// file on disk) fill. A Save that the user turns into "Show problems" shows the Problems window.
#pragma once

#include <QObject>
#include <QString>

#include "app/dialogs.h"

class CompareWindow;
class EditingSession;
class IslandDocument;
class IslandProblems;
class MainMenu;
class ProblemsWindow;
class QAction;
class QLabel;
class QStatusBar;
class TForm1;

class CheckWindows : public QObject {
  Q_OBJECT
 public:
  // Adds the menu items to `menu` and the counts to `statusBar`; the windows are made hidden.
  CheckWindows(IslandDocument& doc, EditingSession& session, TForm1& form, MainMenu& menu,
               QStatusBar* statusBar, MainDialogs dialogs);

  ProblemsWindow& problemsWindow() const { return *problemsWindow_; }
  CompareWindow& compareWindow() const { return *compareWindow_; }
  QLabel* countsLabel() const { return counts_; }

  void showProblems();
  // "Compare with...": asks for an island file, then compares it with the open island.
  void compareWithFile();
  // "Changes since last save": the island's file on disk compared with the open island.
  void compareWithSaved();
  // Compares the island file `path` with the open island off the GUI thread (the windows
  // wait, with a busy cursor, so that nothing edits the island meanwhile) and shows the result.
  void compare(const QString& title, const QString& path);

  void updateEnabled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateCounts();

  IslandDocument& doc_;
  EditingSession& session_;
  TForm1& form_;
  MainDialogs dialogs_;
  IslandProblems& problems_;
  ProblemsWindow* problemsWindow_ = nullptr;
  CompareWindow* compareWindow_ = nullptr;
  QAction* showProblems_ = nullptr;
  QAction* compareWith_ = nullptr;
  QAction* changesSinceSave_ = nullptr;
  QLabel* counts_ = nullptr;
  bool comparing_ = false;
  QString lastTitle_, lastPath_;  // the comparison "Compare again" repeats
};
