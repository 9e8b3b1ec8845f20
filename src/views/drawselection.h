// The layer palette "Draw Elements".
#pragma once

#include <QWidget>

#include "views/windows.h"

class TDrawSelection : public QWidget {
  Q_OBJECT
 public:
  explicit TDrawSelection(Windows& windows, QWidget* parent = nullptr);

  void ShowIt(bool Vis);
  void ClearCheckBoxes(int Sel);
  // Ticks the box of layer k (1..20) without running its handler.
  void setLayerBoxChecked(int k, bool checked);

 private:
  Windows& windows_;
};
