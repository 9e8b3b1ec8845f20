// The texture viewer: the alpha maps of the terrain textures as grey pictures, either all
// textures of one 16 by 16 tile field or one texture over the whole island.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace isd {
class InputBuffer;
struct Island;
}  // namespace isd

class EditingSession;
class IslandDocument;
class LayeredImage;
class QLabel;

// The samples of one alpha map (17 by 17, south row first) whose blob's length field lies at
// TexturePtr in the loaded file: at most 289, and never more than the blob's length or the
// bytes the file really has.
std::vector<uint8_t> AlphaMapSamples(const isd::InputBuffer& in, int32_t TexturePtr);

class TTextureForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSide = 425;  // the image area, as drawn
  // Shows the image area at side x side pixels (at most kSide), for a small screen.
  void setViewSide(int side);
  static constexpr int kTile = 85;  // one texture of a field: 17 samples of 5 pixels
  static constexpr int kSamples = 289;

  // Follows the document: its pictures, the texture switch and opacity, the chosen texture
  // and the fields the map points at.
  TTextureForm(IslandDocument& doc, EditingSession& session, QWidget* parent = nullptr);

  void LoadMinimap(const QString& S);
  void SetOpacity(uint8_t B);
  void DrawSingleTexture(int N);
  void SetTextures(int X, int Y);
  // Cuts the field from the map window's picture (the document's) at X, Y, W minimap pixels.
  void DrawTextures(int X, int Y, int W);
  void ImageMouseMove(int X, int Y);

  // How errors reach the user (a message box by default).
  void SetMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }

  QString fieldPanelText() const;
  QString texPanelText() const;
  const QImage& layerImage() const;
  int texAnz() const { return TexAnz; }
  LayeredImage* image() const { return Image; }

 private:
  QWidget* bar_ = nullptr;
  void placeLayer();
  void reportError(const QString& text);
  void drawFieldTextures(int X, int Y, int W);
  void followDocument();
  const isd::Island& island() const;

  IslandDocument& doc_;
  EditingSession& session_;
  QLabel* TexLabel = nullptr;
  QLabel* FieldPanel = nullptr;
  QLabel* TexPanel = nullptr;
  LayeredImage* Image = nullptr;

  int32_t ISize = 0;
  int32_t IOrig = 0;
  int32_t TexAnz = 0;
  // The field last drawn (x, y, width in minimap pixels; width 0 for none), drawn again when
  // an edit changes the texture records.
  int fieldX_ = 0, fieldY_ = 0, fieldW_ = 0;

  std::function<void(const QString&)> messageSink_;
};
