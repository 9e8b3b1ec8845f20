// The zoom window "Who's Zoomin' Who?": a square of the island enlarged to 512 by 512 pixels,
// the minimap's crop as background and the edited structure's elements over it.
#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "island/zoomarea.h"
#include "views/windows.h"

class LayeredImage;
class QLabel;
class QMenuBar;
class QMouseEvent;
class QPushButton;
class QSpinBox;

// The palette's AI-point and river filters, as the zoom window reads them at each redraw.
struct ZoomFilters {
  bool AIType1 = true;
  bool AIType2 = true;
  bool AIType3 = true;
  bool AIType5 = true;
  bool RiverType1 = true;   // "Riv"
  bool RiverType2 = true;   // "Bu"
  bool RiverType3 = false;  // "Pa"
};

// A rectangle of float coordinates (Left, Top, Right, Bottom).
struct FloatRect {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
};

class TZoomForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSide = 512;  // the image area, in zoom pixels

  explicit TZoomForm(Windows& windows, QWidget* parent = nullptr);

  // Called by the map window after a zoom drag: R is the square in map tiles (y south).
  void ZoomMap(const QRectF& R, float BMapScale);
  // The same, handing over the map window's current background picture.
  void ZoomMap(const QRectF& R, float BMapScale, const QImage& mapPicture);
  void ZommVisible(bool Vis);
  void SetDrawColor(uint32_t C);
  void DrawStructure();

  // The map window's background picture that zooms and shifts crop (the map window hands it
  // over whenever it loads a picture, or with ZoomMap).
  void SetMapPicture(const QImage& picture) { mapPicture_ = picture; }
  // Where the palette's filters come from; without a source the palette's initial ticks hold.
  void SetFilterSource(std::function<ZoomFilters()> source) { filterSource_ = std::move(source); }
  // How errors and the load check's messages reach the user (a message box by default).
  void SetMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }

  // Moves the area by whole tiles, DX east and DY south, and refreshes the picture.
  void ShiftView(int DX, int DY);
  // Reads the position of editor-list row Row into XFloat, YFloat (tiles); false when the
  // cells are not numbers (the row has no position then).
  bool GetFloatCoords(int Row);
  // Draws one point given in tiles: 0 move, 1 mark, 2 move and mark, 3 line and mark,
  // 4 line back to the first point, anything else line.
  void DrawMark(float XS, float YS, int DrMode);
  // The first editor-list row within half a tile of (XS, YS), -1 for none.
  int FindInGrid(float XS, float YS);
  void GetZommDataFrame();

  // The menu commands without their dialogs.
  void SaveZoomArea(const QString& fileName);
  bool LoadZoomArea(const QString& S);
  void ClearElements(bool ClearAll);

  // The shift buttons.
  void ToLeftButtonClick();
  void ToRightButtonClick();
  void UpButtonClick();
  void DownButtonClick();

  // The mouse over the image, in zoom pixels.
  void ImageMouseMove(int X, int Y);
  void ImageMouseUp(int X, int Y);

  const isd::TileRect& coordRect() const { return CoordRect; }
  const isd::TileRect& dataFrame() const { return ZoomRect; }
  const FloatRect& drawRect() const { return DrawRect; }
  float scale() const { return Scale; }
  int shiftIn() const { return ShiftIn; }
  int deltaIn() const { return DeltaIn; }
  float xFloat() const { return XFloat; }
  float yFloat() const { return YFloat; }
  int gridLine() const { return GridLine; }
  QPoint penPosition() const { return pen_; }
  const QImage& layerImage() const;
  const QImage& backgroundImage() const;
  LayeredImage* image() const { return Image; }

 private:
  void buildControls();
  void buildMenu(QMenuBar* menu);
  void placeLayer();
  void reportError(const QString& text);
  // Runs a handler so that no exception leaves it: a failure is shown as a message.
  void guarded(const std::function<void()>& handler);
  bool refreshPicture(int side);
  ZoomFilters filters() const;
  isd::Island& island() const { return *windows_.island; }

  // Pixel drawing on the layer.
  QImage& layer();
  void fillRect(int x1, int y1, int x2, int y2, QRgb color);
  void lineTo(int x, int y);
  void markAt(int X, int Y);

  void drawGeneric();
  void drawAIPoints();
  void drawFogbanks();
  void drawRivers();
  void drawHeightMap();

  void SaveMenuItemClick();
  void LoadMenuItemClick();
  void OpacitySpinClick();
  void HideButtonClick();

  Windows& windows_;

  QLabel* xPanel = nullptr;
  QLabel* yPanel = nullptr;
  QLabel* Label43 = nullptr;
  QSpinBox* OpacitySpin = nullptr;
  QLabel* TestPanel = nullptr;
  QPushButton* HideButton = nullptr;
  QPushButton* ToLeftButton = nullptr;
  QPushButton* UpButton = nullptr;
  QPushButton* DownButton = nullptr;
  QPushButton* ToRightButton = nullptr;
  QSpinBox* JumpSpin = nullptr;
  LayeredImage* Image = nullptr;
  QMenuBar* MainMenu1 = nullptr;

  uint32_t DrawColor = 0xFF000000;
  FloatRect DrawRect;       // minimap pixels, y south
  isd::TileRect CoordRect;  // island tiles, y north
  float Scale = 1.0f;
  float MapScale = 0.0f;
  float D = 0.0f;
  float XFst = 0.0f;
  float YFst = 0.0f;
  float XFloat = 0.0f;
  float YFloat = 0.0f;
  int ShiftIn = 0;
  int DeltaIn = 0;
  int GridLine = -1;
  bool FstSet = false;
  isd::TileRect ZoomRect;  // the data frame of the last zoom or shift

  QPoint pen_;
  QImage mapPicture_;
  std::function<ZoomFilters()> filterSource_;
  std::function<void(const QString&)> messageSink_;
};
