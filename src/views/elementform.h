// The data-entry window "Dateneingabe".
#pragma once

#include <QWidget>

#include "views/windows.h"

class TElementForm : public QWidget {
  Q_OBJECT
 public:
  explicit TElementForm(Windows& windows, QWidget* parent = nullptr);

  void SetVarList();
  void SetLists(int K);

 private:
  Windows& windows_;
};
