// The nature brush in the zoom window: with "NatureObjects" or "GrassObjects" chosen and the
// brush switched on in "Dateneingabe", a drag plants objects of the chosen GUIDs in the brush
// circle (Shift+drag, or a drag with the erase switch on, removes them; Shift with the switch
// on plants). The dabs of one drag are one stroke of the document and one undo step; each dab
// is drawn as the document announces it, and the other windows follow when the stroke ends.
#pragma once

#include <QPointF>

#include "views/zoomtool.h"

class NatureBrushSettings;

class NatureBrushTool : public ZoomTool {
 public:
  NatureBrushTool(ZoomToolContext& context, const NatureBrushSettings& brush)
      : ZoomTool(context), brush_(brush) {}

  // The brush is on, a nature or grass structure is chosen and the area can be painted in.
  bool takes(Qt::KeyboardModifiers) const override;
  void press(QPoint px, Qt::KeyboardModifiers modifiers) override;
  void drag(QPoint px) override;
  void release(QPoint px) override;

  // The brush circle's radius in zoom pixels.
  double radiusPixels() const;

 private:
  void dabAt(QPointF tiles);

  const NatureBrushSettings& brush_;
  QPointF lastDab_;  // tiles
};
