// The island map window.
#pragma once

#include <QWidget>
#include <cstdint>

#include "views/windows.h"

class TDisplayForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDisplayForm(Windows& windows, QWidget* parent = nullptr);

  void SetDontReact(bool OK);
  bool dontReact() const { return DontReact; }
  void SetSpin();
  void SetEditMode(bool B);
  void LoadMinimap(const QString& S);
  void ShowElement(int64_t X, int64_t Y);
  void HideElements();
  void DrawGrids();
  void SetDrawColor(int I, uint32_t C);

 private:
  Windows& windows_;
  bool DontReact = false;
};
