// The island map window: the minimap picture with the info layer (section tables, path
// blockers, crosshair) and the height layer (height map, zoom frame) over it, and a toolbar
// with the tile under the mouse and the display-size and opacity spins.
#pragma once

#include <QPoint>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "island/island.h"
#include "render/layerdrawing.h"

class EditingSession;
class IslandDocument;
class LayeredImage;
class MapLayers;
class QLabel;
class QAction;
class QSpinBox;
class QToolBar;

class TDisplayForm : public QWidget {
  Q_OBJECT
 public:
  // Follows the document (loads, pictures, the structure choice, the crosshair) and redraws
  // when the layer switches or filters change.
  TDisplayForm(IslandDocument& doc, EditingSession& session, MapLayers& layers,
               QWidget* parent = nullptr);

  // --- what the document's signals run
  void SetDontReact(bool OK);
  bool dontReact() const { return DontReact; }
  // Display size after a file was read: a multiple of the island width near 600 pixels, but
  // no larger than the place the window was given (setLargestSide) or the screen allows.
  void SetSpin();
  // The largest map drawing a loaded island gets by itself (the user may choose larger ones,
  // as far as the screen allows).
  void setLargestSide(int side) { largestSide_ = side; }
  void SetEditMode(bool B);
  // Loads the background picture, scales the heights, resizes and redraws. A picture that
  // cannot be read gives the background drawn from the heights instead.
  void LoadMinimap(const QString& S);
  // The background drawn from the island's heights, at the 384-pixel size the map assumes
  // without a picture; the log says so. A loaded island without a minimap beside it gets it.
  void useHeightBackground();
  bool backgroundFromHeights() const { return backgroundFromHeights_; }

  // "Save map as picture...": what the map shows (background and visible layers) as a PNG, at
  // a size the user picks, by default the background picture's own size.
  void SaveMapPictureClick();
  // What the map shows, composed at side by side pixels; null before any island is shown.
  QImage mapPicture(int side) const;
  // Writes mapPicture(side) as a PNG file; false (and a message) when that fails.
  bool saveMapPicture(const QString& path, int side);
  QAction* saveMapPictureAction() const { return saveMapPictureAction_; }
  // Where "Save map as picture..." writes and at what size; empty when the user cancels. The
  // standard one asks with a file dialog and a number dialog; tests replace it.
  struct PictureChoice {
    QString path;
    int side = 0;
  };
  using PictureChooser =
      std::function<std::optional<PictureChoice>(const QString& suggestedPath, int side)>;
  void setPictureChooser(PictureChooser chooser) { pictureChooser_ = std::move(chooser); }
  // The folder the picture dialog starts in (kept in the settings).
  const QString& pictureFolder() const { return pictureFolder_; }
  void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }
  // Crosshair on a position in file units.
  void ShowElement(int64_t X, int64_t Y);
  void HideElements();
  // The one complete redraw of both layers.
  void DrawGrids();

  // The background picture as loaded (empty before any minimap).
  const QImage& minimapPicture() const;
  LayeredImage* image() { return Image; }
  // The texture viewer shows the position under its own mouse in these panels.
  void setPositionPanels(const QString& x, const QString& y);

  // --- the image's mouse handlers; X and Y are pixels of the image area
  void ImageMouseDown(Qt::MouseButton Button, int X, int Y);
  void ImageMouseMove(int X, int Y);
  void ImageMouseUp(Qt::MouseButton Button, int X, int Y);

  // The zoom square in map tiles (y south).
  struct ZoomSquare {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    QRectF toRectF() const { return QRectF(QPointF(Left, Top), QPointF(Right, Bottom)); }
  };

  // --- read access to the window's state
  int displaySize() const;  // W, the value of the size spin
  // The largest drawing whose window fits the screen the window is on.
  int screenFitSide() const;
  // The zoom window's area in the info layer's pixels; empty while it is closed.
  QRect zoomAreaPixels() const;
  int32_t iOrig() const { return IOrig; }
  float scaler() const { return Scaler; }
  float bMapScale() const { return BMapScale; }
  bool inEditMode() const { return InEditMode; }
  bool xHairOn() const { return XHairOn; }
  QPoint xHair() const { return QPoint(XHairX, XHairY); }
  const ZoomSquare& zoomRect() const { return ZoomRect; }
  bool zooming() const { return Zooming; }
  bool moveZoom() const { return MoveZoom; }
  static constexpr int kInfoLayer = 0;    // ALayer
  static constexpr int kHeightLayer = 1;  // HLayer
  static constexpr int kToolBarHeight = 26;

  // The texture field under minimap pixel (PX, PY): the smallest indices n, m >= 0 with
  // (n + 1) * SW >= PX and (m + 1) * SW >= PY; origin rounded, size truncated.
  struct TextureField {
    int x = 0, y = 0, size = 0;
  };
  static TextureField textureFieldAt(double PX, double PY, double SW);

 signals:
  void mapPictureSaved(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;  // the user cannot close the map

 private:
  void buildToolBar();
  void followDocument();
  // The structure choice: edit mode, only the structure's layer on, a redraw.
  void structureChosen(int k);
  // The background picture in place: scale, heights, size and a redraw.
  void useBackground(const QImage& picture);
  // The window's title: the island (or "Neue Insel") and where its background comes from.
  QString titleFor(const QString& background) const;
  std::optional<PictureChoice> askForPicture(const QString& suggestedPath, int side);
  void ResizeDisplay();
  void SizeSpinChange();
  void HeightSpinClick(int Tag, int value);
  void ClearHeightMap();
  void DrawZoomFrame();
  // The mouse handlers need a drawn map: before the first redraw of an island the scale is 0.
  bool mapScaled() const;
  const isd::Island& island() const;

  IslandDocument& doc_;
  EditingSession& session_;
  MapLayers& layers_;

  // Controls, in declaration order.
  LayeredImage* Image = nullptr;
  QLabel* Label43 = nullptr;
  QSpinBox* HeightSpin = nullptr;
  QSpinBox* OpacitySpin = nullptr;
  QSpinBox* SizeSpin = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QLabel* xPanel = nullptr;
  QLabel* yPanel = nullptr;
  QLabel* hPanel = nullptr;
  QAction* saveMapPictureAction_ = nullptr;

  // Before any minimap the map assumes a 384-pixel picture.
  int32_t IOrig = 384;
  float Scaler = 0;
  float BMapScale = 1.0f;
  bool XHairOn = false;
  bool InEditMode = false;
  int32_t XHairX = 0, XHairY = 0;
  ZoomSquare ZoomRect;
  bool Zooming = false;
  bool MoveZoom = false;

  QRect Rect;  // the display rectangle (0, 0, W, W)
  bool DontReact = false;
  int largestSide_ = 1200;
  QPoint infoPen_;    // the info layer's pen, kept between redraws
  QPoint heightPen_;  // the height layer's pen

  // Whether the island being loaded has found its background yet; without one by the end of
  // the load the map draws it from the heights.
  bool islandRead_ = false;
  bool backgroundTried_ = false;
  bool backgroundFromHeights_ = false;
  QString background_;  // what the title says of the background
  PictureChooser pictureChooser_;
  QString pictureFolder_;
};
