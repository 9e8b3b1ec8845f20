// The window "Compare": the differences between an island file and the open island, as
// isd::diffIslands gives them: the format and header values, per table the elements added,
// removed and changed (each changed cell with its column title, old -> new), the rasters as the
// count of changed cells and their rectangle, and the texture records. A double click (or
// Enter) on an element or a cell that the open island holds locates it there: the main window
// shows the table's page and row and the map its crosshair. The window says so when the island
// has been edited since, and "Compare again" asks for a fresh comparison.
#pragma once

#include <QString>
#include <QWidget>

#include "document/comparison.h"

class EditingSession;
class IslandDocument;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CompareWindow : public QWidget {
  Q_OBJECT
 public:
  // The item data roles: the table and the row of the open island an item locates.
  static constexpr int kTableRole = Qt::UserRole;
  static constexpr int kRowRole = Qt::UserRole + 1;
  // More elements of one table than this are summed up in one line.
  static constexpr int kShownPerTable = 2000;

  CompareWindow(IslandDocument& doc, EditingSession& session, QWidget* parent = nullptr);

  // Shows a comparison; `title` says what was compared ("Changes since last save").
  void showComparison(const QString& title, const IslandComparison& comparison);

  QTreeWidget* tree() const { return tree_; }
  // Locates what `item` names in the open island; false when it names nothing there.
  bool locate(const QTreeWidgetItem* item);

 signals:
  // "Compare again" was pressed: the same comparison is wanted once more.
  void compareAgainRequested();

 private:
  void addTable(const isd::TableDiff& table);

  IslandDocument& doc_;
  EditingSession& session_;
  QLabel* heading_ = nullptr;
  QLabel* stale_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QPushButton* again_ = nullptr;
};
