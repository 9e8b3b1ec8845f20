/*
 * Builds a dialog with two spin boxes for a tile position and hands the chosen position to the
 * editing session. open() resets the boxes' ranges from the island's current width and height each
 * time the dialog is shown, so a resized island is honoured. accept() passes the values to the
 * session's goToTile, then closes the dialog.
 */
#include "views/gotodialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <algorithm>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"

namespace {

// Two decimals let a position fall between tile centres. The range is left at the spin box's
// default here because open() sets it from the island.
QDoubleSpinBox* tileField(QWidget* parent, const char* name, const QString& tip) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(name);
  field->setDecimals(2);
  field->setToolTip(tip);
  return field;
}

}  // namespace

GoToDialog::GoToDialog(IslandDocument& doc, EditingSession& session, QWidget* parent)
    : QDialog(parent), doc_(doc), session_(session) {
  setWindowTitle(tr("Go to"));
  setObjectName("GoToDialog");
  auto* form = new QFormLayout(this);
  form->addRow(new QLabel(tr("Tile position on the island:"), this));
  x_ = tileField(this, "GoToX", tr("x: tiles east of the west edge"));
  y_ = tileField(this, "GoToY", tr("y: tiles north of the south edge"));
  form->addRow(tr("&x"), x_);
  form->addRow(tr("&y"), y_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &GoToDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &GoToDialog::reject);
}

void GoToDialog::open() {
  const isd::IslandDataRec& isl = doc_.island().TheIsland;
  // std::max turns a negative size into 0, so the range is never inverted; an island 0 tiles wide
  // gives the range 0..0.
  x_->setRange(0, std::max(isl.IWidth, 0));
  y_->setRange(0, std::max(isl.IHeight, 0));
  // Focus and a full selection let typed digits replace the old x value at once.
  x_->setFocus(Qt::ShortcutFocusReason);
  x_->selectAll();
  QDialog::open();
}

void GoToDialog::accept() {
  // Without an island there is no map to go to.
  if (doc_.island().TheIsland.IWidth > 0) session_.goToTile(x_->value(), y_->value());
  QDialog::accept();
}
