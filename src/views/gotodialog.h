// The dialog "Go to" (Ctrl+G): a tile position, x east and y north as the map's and the zoom
// window's position panels show them. OK centres the map's crosshair there and, when the zoom
// window is open, its area (through the session).
#pragma once

#include <QDialog>

class EditingSession;
class IslandDocument;
class QDoubleSpinBox;

class GoToDialog : public QDialog {
  Q_OBJECT
 public:
  GoToDialog(IslandDocument& doc, EditingSession& session, QWidget* parent = nullptr);

  // Shows the dialog with the island's extent as the fields' ranges.
  void open() override;
  QDoubleSpinBox* xField() const { return x_; }
  QDoubleSpinBox* yField() const { return y_; }

  void accept() override;

 private:
  IslandDocument& doc_;
  EditingSession& session_;
  QDoubleSpinBox* x_ = nullptr;
  QDoubleSpinBox* y_ = nullptr;
};
