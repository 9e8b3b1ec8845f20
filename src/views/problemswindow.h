// The window "Problems": the findings of the island check as a list (severity, table, row,
// column, code, message), refreshed whenever the checked findings change (every edit, undo and
// redo, and an island opened or started). A double click (or Enter) on a finding locates it:
// the main window shows the table's page and row and the map its crosshair.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

class EditingSession;
class IslandProblems;
class QLabel;
class QTableView;

// The findings as a table, read from IslandProblems when they change.
class ProblemsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Severity, Table, Row, CellColumn, Code, Message, ColumnCount };

  explicit ProblemsModel(const IslandProblems& problems, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The table (0..20, or -2 for the header and rasters) and row (0 for none) of finding `row`.
  std::pair<int, int> place(int row) const;

 private:
  const IslandProblems& problems_;
};

class ProblemsWindow : public QWidget {
  Q_OBJECT
 public:
  ProblemsWindow(IslandProblems& problems, EditingSession& session, QWidget* parent = nullptr);

  QTableView* list() const { return list_; }
  // Sends the main window and the map to finding `row` of the list; false when the finding
  // has no row to go to (the header, the rasters, a whole table).
  bool locate(int row);

 private:
  void refresh();

  IslandProblems& problems_;
  EditingSession& session_;
  ProblemsModel* model_ = nullptr;
  QTableView* list_ = nullptr;
  QLabel* summary_ = nullptr;
};
