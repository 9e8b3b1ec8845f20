// The island map as a picture, drawn without a window: the background with the info layer and
// the height layer over it, as the map window shows them at a display size.
#pragma once

#include <QImage>
#include <QPoint>

#include "render/layerdrawing.h"

namespace isd {
struct Island;
}

namespace render {

// What the map shows besides the island: the switches and colours, the filters and the two
// layer opacities and the crosshair, by default as the map window starts (no layer on, both
// opacities 128, no crosshair).
struct MapView {
  mapdraw::LayerSettings layers;
  mapdraw::DrawFilters filters;
  int opacity = 128;        // the info layer's master alpha
  int heightOpacity = 128;  // the height layer's
  bool crosshair = false;
  QPoint crosshairAt;  // layer pixels
};

// The map at a display size of `side` pixels over `background` (the minimap, or the picture
// drawn from the heights). As in the map window, the layers are side by side pixels laid over
// the background's pixels (0, 0) to (384, 384), so a background of another width than 384
// carries the drawings on part of it or beyond it.
QImage mapPicture(const isd::Island& isl, const QImage& background, int side,
                  const MapView& view = {});

}  // namespace render
