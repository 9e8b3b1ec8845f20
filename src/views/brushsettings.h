// The raster brush of the zoom window as the data-entry window sets it: on or off, its size
// (diameter in tiles), the height it paints toward and the path-blocker value it paints.
#pragma once

#include <QObject>
#include <algorithm>

class BrushSettings : public QObject {
  Q_OBJECT
 public:
  explicit BrushSettings(QObject* parent = nullptr) : QObject(parent) {}

  bool active() const { return active_; }
  int size() const { return size_; }
  int height() const { return height_; }
  int pathValue() const { return pathValue_; }

  void setActive(bool on) { update(active_, on); }
  void setSize(int tiles) { update(size_, std::clamp(tiles, 0, 32)); }
  void setHeight(int height) { update(height_, std::clamp(height, -32768, 32767)); }
  void setPathValue(int value) { update(pathValue_, std::clamp(value, 0, 3)); }

 signals:
  void changed();

 private:
  template <typename T>
  void update(T& field, T value) {
    if (field == value) return;
    field = value;
    emit changed();
  }

  bool active_ = false;
  int size_ = 16;     // the data-entry window's "Size" starts at 16
  int height_ = 716;  // and its "Height" at 716
  int pathValue_ = 1;
};
