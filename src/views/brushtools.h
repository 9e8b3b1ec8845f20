// The raster brushes: with the height map chosen and the brush switched on in "Dateneingabe",
// a drag paints heights toward its "Height" (Shift+drag smooths); with a path-blocker layer it
// paints the chosen value. The dabs of one drag are one stroke of the document and one undo
// step; the window redraws what each dab touched as the document announces it.
#pragma once

#include <QPointF>
#include <QString>
#include <functional>

#include "island/brushes.h"
#include "views/zoomtool.h"

class BrushSettings;

// The dabs of a drag from the last dab `from` toward `to` (tiles), `spacing` tiles apart:
// calls `dab` at each and returns the centre of the last one (`from` when the mouse has not
// gone that far yet).
QPointF dabsAlong(QPointF from, QPointF to, double spacing,
                  const std::function<void(QPointF)>& dab);

// A stroke of dabs along the drag, a quarter of the brush apart (at least half a tile), so
// that a fast drag leaves no gaps. What a dab does is the brush's own.
class BrushStrokeTool : public ZoomTool {
 public:
  BrushStrokeTool(ZoomToolContext& context, const BrushSettings& brush)
      : ZoomTool(context), brush_(brush) {}

  // The brush is on, the structure is the brush's and the area can be painted in.
  bool takes(Qt::KeyboardModifiers) const override;
  void press(QPoint px, Qt::KeyboardModifiers modifiers) override;
  void drag(QPoint px) override;
  void release(QPoint px) override;

 protected:
  // Whether the brush paints structure k.
  virtual bool paints(int k) const = 0;
  // The stroke's name in the undo history, for a press with these modifiers; the stroke
  // starts then.
  virtual QString startStroke(Qt::KeyboardModifiers modifiers) = 0;
  virtual void dab(const isd::BrushDab& dab) = 0;

  const BrushSettings& brush_;

 private:
  void dabAt(QPointF tiles);
  QPointF lastDab_;  // tiles
};

// Heights toward "Height", or with Shift toward the mean of each cell's neighbours.
class HeightBrushTool : public BrushStrokeTool {
 public:
  using BrushStrokeTool::BrushStrokeTool;

 protected:
  bool paints(int k) const override;
  QString startStroke(Qt::KeyboardModifiers modifiers) override;
  void dab(const isd::BrushDab& dab) override;

 private:
  bool smooth_ = false;
};

// The path-blocker value into the chosen layer, A or B.
class PathBlockerBrushTool : public BrushStrokeTool {
 public:
  using BrushStrokeTool::BrushStrokeTool;

 protected:
  bool paints(int k) const override;
  QString startStroke(Qt::KeyboardModifiers modifiers) override;
  void dab(const isd::BrushDab& dab) override;
};
