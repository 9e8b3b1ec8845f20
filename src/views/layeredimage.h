// A picture stretched over the widget with ARGB layers composed over it, each with a master
// alpha and a visibility. The map window, the zoom window and the texture viewer use it.
// The picture is resampled to the widget size with a Mitchell kernel; layers are scaled
// pixel for pixel (nearest neighbour), so one-pixel drawings stay sharp (render/composition.h).
#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "render/composition.h"

class QMouseEvent;
class QPainter;

class LayeredImage : public QWidget {
  Q_OBJECT
 public:
  explicit LayeredImage(QWidget* parent = nullptr);

  // The background picture, shown stretched to the widget (Mitchell resampling).
  void setBackground(const QImage& picture);
  const QImage& background() const { return background_; }
  bool hasBackground() const { return !background_.isNull(); }

  // Adds a layer of the given bitmap size (Format_ARGB32, filled with fill) placed over rect,
  // given in the background picture's own pixel coordinates; returns its index.
  int addLayer(QSize bitmapSize, QRectF rect, QRgb fill = 0x00000000);
  int layerCount() const { return static_cast<int>(layers_.size()); }
  QImage& layer(int i) { return layers_[static_cast<size_t>(i)].bitmap; }
  const QImage& layer(int i) const { return layers_[static_cast<size_t>(i)].bitmap; }
  void resizeLayer(int i, QSize bitmapSize, QRgb fill = 0x00000000);
  // The picture size that layer rectangles refer to while there is no background picture
  // (without one, layer rectangles are widget pixels).
  void setNominalPictureSize(QSize size);
  void setLayerRect(int i, QRectF rect);
  void setMasterAlpha(int i, int alpha);  // 0..255
  int masterAlpha(int i) const { return layers_[static_cast<size_t>(i)].masterAlpha; }
  void setLayerVisible(int i, bool visible);
  bool layerVisible(int i) const { return layers_[static_cast<size_t>(i)].visible; }

  // Background and visible layers composed at the given size (what the widget paints).
  QImage composed(QSize size) const;

 signals:
  void mousePressed(QMouseEvent* event);
  void mouseMoved(QMouseEvent* event);
  void mouseReleased(QMouseEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QSize pictureSize() const;
  void composeInto(QPainter& painter, QSize size) const;

  QImage background_;
  QSize nominalPictureSize_;
  std::vector<render::PictureLayer> layers_;  // rectangles in background pixels
  // The background resampled to the last composed size; resampling runs once per size.
  mutable QImage scaledBackground_;
};
