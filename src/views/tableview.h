// The view of a section table or the editor list: an edit asked for on a cell that cannot be
// edited (double click, F2 or typing) is answered with the reason.
#pragma once

#include <QTableView>

class SectionTableView : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};
