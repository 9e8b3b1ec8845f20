// Read-only Qt models over the core's tables: a section table (or the editor list) and the
// status table with its coloured assessment cells.
#pragma once

#include <QAbstractTableModel>

namespace isd {
struct Island;
class StringTable;
}  // namespace isd

// Table n of the island: row 0 of the core table is the horizontal header, data row r is the
// model's row r-1. The core table grows while a load runs; refresh() brings the model's
// idea of its size up to date with the proper signals.
class SectionTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  SectionTableModel(isd::Island& isl, int grid, QObject* parent = nullptr);

  int grid() const { return grid_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Call before the core table is emptied or re-shaped ...
  void beginChange();
  // ... and after it: a model reset to the table's new shape.
  void endChange();
  // Announces rows the core appended (or, for shrinking or re-shaped tables, a reset) and
  // repaints the rows already known.
  void refresh();

 private:
  const isd::StringTable& table() const;

  isd::Island& isl_;
  int grid_;
  int rows_ = 0;
  int columns_ = 0;
  bool changing_ = false;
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
