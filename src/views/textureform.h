// The texture viewer: the alpha maps of the terrain textures as grey pictures, either all
// textures of one 16 by 16 tile field or one texture over the whole island.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "views/windows.h"

namespace isd {
class InputBuffer;
}

class LayeredImage;
class QLabel;

// The samples of one alpha map (17 by 17, south row first) whose blob's length field lies at
// TexturePtr in the loaded file: at most 289, and never more than the blob's length or the
// bytes the file really has.
std::vector<uint8_t> AlphaMapSamples(const isd::InputBuffer& in, int32_t TexturePtr);

class TTextureForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSide = 425;  // the image area
  static constexpr int kTile = 85;   // one texture of a field: 17 samples of 5 pixels
  static constexpr int kSamples = 289;

  explicit TTextureForm(Windows& windows, QWidget* parent = nullptr);

  void LoadMinimap(const QString& S);
  void SetOpacity(uint8_t B);
  void DrawSingleTexture(int N);
  void SetTextures(int X, int Y);
  void DrawTextures(int X, int Y, int W);
  // The same, handing over the map window's current background picture.
  void DrawTextures(int X, int Y, int W, const QImage& mapPicture);
  void ImageMouseMove(int X, int Y);

  // The map window's background picture, from which DrawTextures cuts the field.
  void SetMapPicture(const QImage& picture) { mapPicture_ = picture; }
  // Receives the texts for the map window's xPanel and yPanel while the mouse moves here.
  void SetMapPanelsSink(std::function<void(const QString&, const QString&)> sink) {
    mapPanels_ = std::move(sink);
  }
  // How errors reach the user (a message box by default).
  void SetMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }

  QString fieldPanelText() const;
  QString texPanelText() const;
  const QImage& layerImage() const;
  int texAnz() const { return TexAnz; }
  LayeredImage* image() const { return Image; }

 private:
  void placeLayer();
  void reportError(const QString& text);
  void drawFieldTextures(int X, int Y, int W);
  isd::Island& island() const { return *windows_.island; }

  Windows& windows_;
  QLabel* TexLabel = nullptr;
  QLabel* FieldPanel = nullptr;
  QLabel* TexPanel = nullptr;
  LayeredImage* Image = nullptr;

  int32_t ISize = 0;
  int32_t IOrig = 0;
  int32_t TexAnz = 0;

  QImage mapPicture_;
  std::function<void(const QString&, const QString&)> mapPanels_;
  std::function<void(const QString&)> messageSink_;
};
