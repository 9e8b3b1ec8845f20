/*
 * Draws a brush outline in a transparent child widget over a picture. The constructor sizes the
 * child to the picture and watches the picture's events. showAt and hideCircle store the circle
 * and repaint only its bounds, and paintEvent strokes it twice.
 */
#include "views/brushcircle.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

BrushCircle::BrushCircle(QWidget* picture) : QWidget(picture) {
  setObjectName("BrushCircle");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(picture->rect());
  picture->installEventFilter(this);
  QWidget::show();
}

QRect BrushCircle::bounds() const {
  // For example, radius 10.2 gives r = 14, a 29 by 29 square around the rounded centre.
  const int r = static_cast<int>(std::ceil(radius_)) + 3;  // the pen's width, and its shadow
  const QPoint c = centre_.toPoint();
  return QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1);
}

void BrushCircle::showAt(QPointF centre, double radius) {
  if (shown_ && centre == centre_ && radius == radius_) return;
  // The old bounds are repainted before the circle moves, so the previous outline is erased.
  if (shown_) update(bounds());
  centre_ = centre;
  radius_ = radius;
  shown_ = true;
  update(bounds());
}

void BrushCircle::hideCircle() {
  if (!shown_) return;
  shown_ = false;
  update(bounds());
}

void BrushCircle::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  // A dark line inside a light one, so that the circle shows on sea, sand and forest alike.
  p.setPen(QPen(QColor(255, 255, 255, 200), 3));
  p.drawEllipse(centre_, radius_, radius_);
  p.setPen(QPen(QColor(0, 0, 0, 220), 1));
  p.drawEllipse(centre_, radius_, radius_);
}

bool BrushCircle::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent()) {
    // Resizing keeps the picture covered, and the mouse leaving the picture hides the circle.
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    if (event->type() == QEvent::Leave) hideCircle();
  }
  return QWidget::eventFilter(watched, event);
}
