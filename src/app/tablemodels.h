// Qt models over the core's tables: a section table (or the editor list), editable through the
// document's edits, and the read-only status table with its coloured assessment cells; and the
// view of a section table, which says why a cell cannot be edited.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

namespace isd {
struct Island;
class StringTable;
}  // namespace isd

class IslandDocument;

// Table n of the island: row 0 of the core table is the horizontal header, data row r is the
// model's row r-1. The core table grows while a load runs; refresh() brings the model's
// idea of its size up to date with the proper signals. A cell that can be edited is editable:
// setData runs the document's edit, whose signals (passed on by the main window to the
// functions below) tell the model what changed.
class SectionTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  SectionTableModel(IslandDocument& doc, int grid, QObject* parent = nullptr);

  int grid() const { return grid_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // Why the cell cannot be edited (empty when it can), and the same said to the user.
  QString whyNotEditable(const QModelIndex& index) const;
  void refuseEdit(const QModelIndex& index) const;

  // An edit's steps, in table rows (from 1).
  void beginRemove(int first, int count);
  void endRemove(int count);
  void beginInsert(int first, int count);
  void endInsert(int count);
  void cellsChanged(int first, int last);

  // Call before the core table is emptied or re-shaped ...
  void beginChange();
  // ... and after it: a model reset to the table's new shape.
  void endChange();
  // Announces rows the core appended (or, for shrinking or re-shaped tables, a reset) and
  // repaints the rows already known.
  void refresh();

 private:
  const isd::StringTable& table() const;

  IslandDocument& doc_;
  isd::Island& isl_;
  int grid_;
  int rows_ = 0;
  int columns_ = 0;
  bool changing_ = false;
};

// The view of a section table or the editor list: an edit asked for on a cell that cannot be
// edited (double click, F2 or typing) is answered with the reason.
class SectionTableView : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};

// The status table "Zustand": 26 rows, 6 columns, titles in row 0 (the header) and column 0.
class StatusTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit StatusTableModel(isd::Island& isl, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Row r (1..26) of the status table changed; 0 for the title row, -1 for all.
  void rowChanged(int r);

 private:
  isd::Island& isl_;
};
