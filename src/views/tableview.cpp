#include "views/tableview.h"

#include "document/tablemodels.h"

bool SectionTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (QTableView::edit(index, trigger, event)) return true;
  // Asked for by the user, and refused by the cell: say why.
  const bool asked = trigger == DoubleClicked || trigger == EditKeyPressed ||
                     (trigger == AnyKeyPressed && editTriggers().testFlag(AnyKeyPressed));
  if (asked && index.isValid())
    if (auto* m = qobject_cast<const SectionTableModel*>(index.model())) m->refuseEdit(index);
  return false;
}
