// Qt models over the core's tables: a section table (or the editor list), editable through the
// document's edits, and the read-only status table with its coloured assessment cells. Each
// follows the document's signals itself.
#pragma once

#include <QAbstractTableModel>

#include "island/tables.h"

namespace isd {
struct Island;
}  // namespace isd

class IslandDocument;

// Table n of the island: row 0 of the core table is the horizontal header, data row r is the
// model's row r-1. The core table grows while a load runs; the model catches up with it at
// each progress report and when the load ends. A cell that can be edited is editable: setData
// runs the document's edit, whose signals tell the model what changed.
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

  // Announces rows the core appended (or, for shrinking or re-shaped tables, a reset) and
  // repaints the rows already known.
  void refresh();

 private:
  void followDocument();
  // An edit's steps, in table rows (from 1).
  void beginRemove(int first, int count);
  void endRemove(int count);
  void beginInsert(int first, int count);
  void endInsert(int count);
  void cellsChanged(int first, int last);
  // Before the core table is emptied or re-shaped, and after it: a model reset to the table's
  // new shape.
  void beginChange();
  void endChange();
  isd::GridCells cells() const;

  IslandDocument& doc_;
  const isd::Island& isl_;
  int grid_;
  int rows_ = 0;
  int columns_ = 0;
  bool changing_ = false;
};

// The status table "Zustand": 26 rows, 6 columns, titles in row 0 (the header) and column 0.
class StatusTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Follows the document's progress reports and resets.
  explicit StatusTableModel(IslandDocument& doc, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Row r (1..26) of the status table changed; 0 for the title row, -1 for all.
  void rowChanged(int r);

 private:
  const isd::Island& isl_;
};
