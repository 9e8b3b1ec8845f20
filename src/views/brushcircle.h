// The outline of a brush under the mouse, drawn over a picture widget (the zoom window's image)
// without touching its layers: a transparent child that lets the mouse through and hides when
// the mouse leaves the picture. Only the pixels around the old and the new circle repaint.
#pragma once

#include <QPointF>
#include <QRect>
#include <QWidget>

class BrushCircle : public QWidget {
  Q_OBJECT
 public:
  // Covers `picture` and follows its size.
  explicit BrushCircle(QWidget* picture);

  // The circle around `centre` (picture pixels) with a radius of `radius` pixels.
  void showAt(QPointF centre, double radius);
  void hideCircle();
  bool shown() const { return shown_; }
  QPointF centre() const { return centre_; }
  double radius() const { return radius_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The pixels the circle's outline covers.
  QRect bounds() const;

  QPointF centre_;
  double radius_ = 0;
  bool shown_ = false;
};
