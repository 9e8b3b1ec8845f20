// Selecting and moving with the mouse: a click selects the element under it (highlighted, and
// shown in "Dateneingabe"); dragging a point moves that point, Shift+drag its whole element;
// the Delete key removes the selected point of a line or polygon (else the selected element),
// Shift+Delete the selected element. The moves of one drag are one undo step.
#pragma once

#include <QPointF>

#include "island/positions.h"
#include "views/zoomtool.h"

class SelectMoveTool : public ZoomTool {
 public:
  using ZoomTool::ZoomTool;

  // Every press that no other tool takes.
  bool takes(Qt::KeyboardModifiers) const override { return true; }
  void press(QPoint px, Qt::KeyboardModifiers modifiers) override;
  void drag(QPoint px) override;
  void release(QPoint px) override;
  bool key(QKeyEvent* event) override;

  // Removes the selected element as one undo step.
  void deleteSelected();
  // Removes the selected point of a line or polygon alone (the element when the selected row is
  // no point of one), as one undo step.
  void deleteSelectedPoint();

 private:
  void moveTo(QPoint px);

  enum class Grip { None, Point, Element };
  Grip grip_ = Grip::None;
  QPoint press_;
  QPointF pressTiles_;
  int row_ = -1;          // the grabbed row
  isd::MapPoint start_;   // its position at the press, file units
  qint64 mergeKey_ = -1;  // the undo step the moves of this drag merge into
  bool dragging_ = false;
  qint64 drags_ = 0;
};
