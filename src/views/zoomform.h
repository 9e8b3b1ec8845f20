// The zoom window "Who's Zoomin' Who?".
#pragma once

#include <QRectF>
#include <QWidget>
#include <cstdint>

#include "views/windows.h"

class TZoomForm : public QWidget {
  Q_OBJECT
 public:
  explicit TZoomForm(Windows& windows, QWidget* parent = nullptr);

  void ZoomMap(const QRectF& R, float BMapScale);
  void ZommVisible(bool Vis);
  void SetDrawColor(uint32_t C);
  void DrawStructure();

 private:
  Windows& windows_;
};
