// The texture viewer.
#pragma once

#include <QWidget>
#include <cstdint>

#include "views/windows.h"

class TTextureForm : public QWidget {
  Q_OBJECT
 public:
  explicit TTextureForm(Windows& windows, QWidget* parent = nullptr);

  void LoadMinimap(const QString& S);
  void SetOpacity(uint8_t B);
  void DrawSingleTexture(int N);
  void SetTextures(int X, int Y);
  void DrawTextures(int X, int Y, int W);

 private:
  Windows& windows_;
};
