// A picture with ARGB layers composed over it, as the map, zoom and texture windows show it and
// as the command-line tool saves it: the picture resampled to the output size with a Mitchell
// kernel, the layers laid over rectangles of the picture's own pixel coordinates, each scaled
// pixel for pixel (nearest neighbour, so one-pixel drawings stay sharp) and blended with its
// master alpha.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <vector>

class QPainter;

namespace render {

// Resamples picture to size with the Mitchell kernel (B = C = 1/3), its weights taken from a
// table of 16 entries per pixel (nearest entry). Works on premultiplied colours, so transparent
// pixels do not bleed; the result is Format_ARGB32_Premultiplied.
QImage resampleMitchell(const QImage& picture, QSize size);

struct PictureLayer {
  QImage bitmap;  // Format_ARGB32
  QRectF rect;    // in the picture's pixels
  int masterAlpha = 255;
  bool visible = true;
};

// Paints white, then the picture already resampled to `size` (may be null), then every visible
// layer. `pictureSize` is the size the layer rectangles refer to (the picture's own size).
void composeLayers(QPainter& painter, QSize size, const QImage& scaledPicture, QSize pictureSize,
                   const std::vector<PictureLayer>& layers);

// The same into a new Format_ARGB32 image of the given size, resampling the picture itself.
QImage composedPicture(QSize size, const QImage& picture, QSize pictureSize,
                       const std::vector<PictureLayer>& layers);

}  // namespace render
