#include "views/layeredimage.h"

#include <QMouseEvent>
#include <QPainter>

LayeredImage::LayeredImage(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void LayeredImage::setBackground(const QImage& picture) {
  background_ = picture.convertToFormat(QImage::Format_ARGB32);
  update();
}

int LayeredImage::addLayer(QSize bitmapSize, QRectF rect, QRgb fill) {
  Layer l;
  l.bitmap = QImage(bitmapSize, QImage::Format_ARGB32);
  l.bitmap.fill(fill);
  l.rect = rect;
  layers_.push_back(std::move(l));
  update();
  return layerCount() - 1;
}

void LayeredImage::resizeLayer(int i, QSize bitmapSize, QRgb fill) {
  QImage& b = layer(i);
  b = QImage(bitmapSize, QImage::Format_ARGB32);
  b.fill(fill);
  update();
}

void LayeredImage::setLayerRect(int i, QRectF rect) {
  layers_[static_cast<size_t>(i)].rect = rect;
  update();
}

void LayeredImage::setMasterAlpha(int i, int alpha) {
  layers_[static_cast<size_t>(i)].masterAlpha = std::clamp(alpha, 0, 255);
  update();
}

void LayeredImage::setLayerVisible(int i, bool visible) {
  layers_[static_cast<size_t>(i)].visible = visible;
  update();
}

QImage LayeredImage::composed(QSize size) const {
  QImage out(size, QImage::Format_ARGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!background_.isNull()) p.drawImage(QRect(QPoint(0, 0), size), background_);
  const double sx = background_.isNull() ? 1.0 : double(size.width()) / background_.width();
  const double sy = background_.isNull() ? 1.0 : double(size.height()) / background_.height();
  for (const Layer& l : layers_) {
    if (!l.visible) continue;
    QRectF target(l.rect.left() * sx, l.rect.top() * sy, l.rect.width() * sx, l.rect.height() * sy);
    p.setOpacity(l.masterAlpha / 255.0);
    p.drawImage(target, l.bitmap);
  }
  return out;
}

void LayeredImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, composed(size()));
}

void LayeredImage::mousePressEvent(QMouseEvent* e) { emit mousePressed(e); }
void LayeredImage::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e); }
void LayeredImage::mouseReleaseEvent(QMouseEvent* e) { emit mouseReleased(e); }
