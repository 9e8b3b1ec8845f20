// Adding with Ctrl+click: a point after the selected one of a line or polygon, or else a new
// element of the chosen structure at that place, its parameters from the editor help's
// "<defaults>". Each addition is one undo step; what was added becomes the selection.
#pragma once

#include "views/zoomtool.h"

class AddTool : public ZoomTool {
 public:
  using ZoomTool::ZoomTool;

  bool takes(Qt::KeyboardModifiers modifiers) const override {
    return modifiers & Qt::ControlModifier;
  }
  // The addition waits for the release, at the place the button comes up.
  void press(QPoint, Qt::KeyboardModifiers) override {}
  void release(QPoint px) override;

 private:
  void addPoint(int table, int after, QPoint px);
  void addElement(int table, QPoint px);
};
