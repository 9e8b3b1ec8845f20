// The window "Find": a field for what to look for (an HID or ID, a GUID number or name, a name or
// any text of a cell) and the list of the rows found over every table (isd::findInTables).
// Enter in the list or a double click on a result shows it: the session sends the main window to
// the row, which shows its table, selects it and locates it on the map. Next and previous step
// through the results from any window (F3 and Shift+F3, the program's actions).
//
// The search runs as the text is typed (after a short pause) and when Enter is pressed in the
// field, which also shows the first result. An edit of the island makes the results stale: they
// are searched again before they are shown or stepped through.
#pragma once

#include <QString>
#include <QWidget>

#include "island/search.h"

class EditingSession;
class IslandDocument;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class FindWindow : public QWidget {
  Q_OBJECT
 public:
  FindWindow(IslandDocument& doc, EditingSession& session, QWidget* parent = nullptr);

  // Shows the window with the field ready for typing (Ctrl+F).
  void open();
  // Searches the field's text now.
  void search();
  // Shows the next (previous) result, from the first (last) after the end; searches first when
  // the results are stale. Nothing happens without a result.
  void showNext();
  void showPrevious();
  // Shows result i of the list.
  void showResult(int i);

  const isd::FindResult& result() const { return result_; }
  int currentResult() const;
  QLineEdit* field() const { return field_; }
  QTreeWidget* list() const { return list_; }

  // The table and column of a hit as the windows name them.
  static QString tableCaption(int table);
  static QString describe(const isd::FindHit& hit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill();
  void step(int by);
  void markStale();

  IslandDocument& doc_;
  EditingSession& session_;
  QLineEdit* field_ = nullptr;
  QLabel* summary_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QTimer* typing_ = nullptr;
  isd::FindResult result_;
  QString searched_;  // the text the results are of
  bool stale_ = true;
  int shown_ = -1;  // the result shown last, -1 for none of these results  // the island changed
                    // since, or nothing was searched yet
};
