/*
 * Holds a background picture and a vector of layers, and composes them into the widget. Each
 * setter changes state and calls update(), and paintEvent composes at the widget size through
 * composeInto, which composed() also uses to paint an off-screen image. The resampled background
 * is cached by size, so repeated paints at one size resample only once. Mouse events are only
 * passed on as signals to the views that own the widget.
 */
#include "views/layeredimage.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

LayeredImage::LayeredImage(QWidget* parent) : QWidget(parent) {
  // Mouse tracking makes mouseMoved fire without a button held, so hovering can be followed.
  setMouseTracking(true);
}

void LayeredImage::setBackground(const QImage& picture) {
  background_ = picture.convertToFormat(QImage::Format_ARGB32);
  // Emptying the cache forces the next compose to resample the new picture.
  scaledBackground_ = QImage();
  update();
}

int LayeredImage::addLayer(QSize bitmapSize, QRectF rect, QRgb fill) {
  render::PictureLayer l;
  l.bitmap = QImage(bitmapSize, QImage::Format_ARGB32);
  l.bitmap.fill(fill);
  l.rect = rect;
  layers_.push_back(std::move(l));
  update();
  // No member here removes layers, so the index returned stays valid.
  return layerCount() - 1;
}

void LayeredImage::resizeLayer(int i, QSize bitmapSize, QRgb fill) {
  QImage& b = layer(i);
  // Only the bitmap is replaced; the layer keeps its rectangle, so a new size is stretched over
  // the same area.
  b = QImage(bitmapSize, QImage::Format_ARGB32);
  b.fill(fill);
  update();
}

void LayeredImage::setNominalPictureSize(QSize size) {
  nominalPictureSize_ = size;
  update();
}

void LayeredImage::setLayerRect(int i, QRectF rect) {
  layers_[static_cast<size_t>(i)].rect = rect;
  update();
}

void LayeredImage::setMasterAlpha(int i, int alpha) {
  // Out-of-range values are clamped, for example 300 becomes 255 and -5 becomes 0.
  layers_[static_cast<size_t>(i)].masterAlpha = std::clamp(alpha, 0, 255);
  update();
}

void LayeredImage::setLayerVisible(int i, bool visible) {
  layers_[static_cast<size_t>(i)].visible = visible;
  update();
}

QSize LayeredImage::pictureSize() const {
  if (!background_.isNull()) return background_.size();
  return nominalPictureSize_;
}

QImage LayeredImage::composed(QSize size) const {
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  // An empty size returns without painting, since a painter cannot open on a null image.
  if (size.isEmpty()) return out.convertToFormat(QImage::Format_ARGB32);
  QPainter p(&out);
  composeInto(p, size);
  p.end();
  return out.convertToFormat(QImage::Format_ARGB32);
}

void LayeredImage::composeInto(QPainter& p, QSize size) const {
  // Resamples only when the size differs from the cached one. While there is no background, the
  // cache is not used.
  if (!background_.isNull() && scaledBackground_.size() != size)
    scaledBackground_ = render::resampleMitchell(background_, size);
  render::composeLayers(p, size, background_.isNull() ? QImage() : scaledBackground_, pictureSize(),
                        layers_);
}

void LayeredImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  composeInto(p, size());
}

void LayeredImage::mousePressEvent(QMouseEvent* e) {
  emit mousePressed(e);
}
void LayeredImage::mouseMoveEvent(QMouseEvent* e) {
  emit mouseMoved(e);
}
void LayeredImage::mouseReleaseEvent(QMouseEvent* e) {
  emit mouseReleased(e);
}
