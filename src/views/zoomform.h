// The zoom window "Who's Zoomin' Who?": a square of the island enlarged to 512 by 512 pixels,
// the minimap's crop as background and the edited structure's elements over it.
//
// Editing in the window, while a structure is chosen (each gesture one undo step of the
// document): a click selects the element under the mouse (highlighted, and shown in
// "Dateneingabe"); dragging a point moves that point, Shift+drag the whole element; Delete
// removes the selected element; Ctrl+click adds a point after the selected one of a line or
// polygon, or else a new element of the structure at that place. With the height map or a
// path-blocker layer chosen and the data-entry window's brush switched on, a drag paints:
// heights toward "Height" (Shift+drag smooths), or the chosen path-blocker value.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "island/edits.h"
#include "island/zoomarea.h"
#include "views/layerdrawing.h"

class BrushSettings;
class EditingSession;
class IslandDocument;
class QKeyEvent;
class LayeredImage;
class MapLayers;
class QLabel;
class QMenuBar;
class QMouseEvent;
class QPushButton;
class QSpinBox;

// How DrawMark draws a point.
enum class DrMode {
  Move,         // moves the pen there
  Mark,         // a mark only
  MoveAndMark,  // moves the pen and marks
  LineAndMark,  // a line to it, then a mark
  LineToFirst,  // a line back to the first point of the line
  Line,         // a line to it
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

  // Follows the document (the zoom square dragged on the map, the structure choice, a new
  // island) and draws by the map's layer colours and the palette's filters.
  TZoomForm(IslandDocument& doc, EditingSession& session, MapLayers& layers,
            QWidget* parent = nullptr);
  ~TZoomForm() override;

  // A zoom drag on the map: R is the square in map tiles (y south); the background is cut
  // from the map window's picture (the document's).
  void ZoomMap(const QRectF& R, float BMapScale);
  void ZommVisible(bool Vis);
  void SetDrawColor(uint32_t C);
  void DrawStructure();

  // How errors and the load check's messages reach the user (a message box by default).
  void SetMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }
  // How a yes/no question reaches the user (a question box by default).
  void SetQuestionSink(std::function<bool(const QString&)> sink) {
    questionSink_ = std::move(sink);
  }

  // Moves the area by whole tiles, DX east and DY south, and refreshes the picture.
  void ShiftView(int DX, int DY);
  // Reads the position of editor-list row Row into XFloat, YFloat (tiles); false when the
  // cells are not numbers (the row has no position then).
  bool GetFloatCoords(int Row);
  // Draws one point given in tiles; points outside the area draw nothing.
  void DrawMark(float XS, float YS, DrMode Mode);
  // The first editor-list row within half a tile of (XS, YS), -1 for none.
  int FindInGrid(float XS, float YS);
  void GetZommDataFrame();

  // The menu commands without their dialogs.
  void SaveZoomArea(const QString& fileName);
  bool LoadZoomArea(const QString& S);
  void ClearElements(bool ClearAll);
  // Adds the elements of an accepted zoom-area file at the area's left and top.
  bool MergeZoomArea(const std::vector<std::string>& lines, const QString& fileName);

  // The shift buttons.
  void ToLeftButtonClick();
  void ToRightButtonClick();
  void UpButtonClick();
  void DownButtonClick();

  // The mouse over the image, in zoom pixels.
  void ImageMouseMove(int X, int Y);
  void ImageMouseUp(int X, int Y);

  // The editing gestures, in zoom pixels: the left button pressed (with the modifiers held
  // then), the mouse moved with it held, and released.
  void ImageMousePress(int X, int Y, Qt::KeyboardModifiers modifiers);
  void ImageMouseDrag(int X, int Y);
  void ImageMouseRelease(int X, int Y);
  // Removes the selected element (the Delete key).
  void DeleteSelectedElement();
  // The selected editor-list row (the row of the table), -1 for none.
  int selectedRow() const { return Selected; }
  // The brush the data-entry window sets.
  BrushSettings& brush() { return *brush_; }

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
  void followDocument();
  // The structure choice: its layer's colour, hidden for "None", else redrawn when visible.
  void structureChosen(int k);
  const mapdraw::DrawFilters& filters() const;
  const isd::Island& island() const;

  // Pixel drawing on the layer, through the map's canvas.
  QImage& layer();
  mapdraw::LayerCanvas canvas();
  void lineTo(int x, int y);
  void markAt(int X, int Y);

  void drawGeneric();
  void drawAIPoints();
  void drawFogbanks();
  void drawRivers();
  void drawHeightMap(const isd::RasterRect* part = nullptr);
  void drawPathBlocker(const isd::RasterRect* part = nullptr);
  void drawSelection();
  // The pixels of a rectangle of raster cells, for a partial redraw.
  QRect pixelsOfCells(const isd::RasterRect& cells) const;

  // ---- editing (zoomediting.cpp)
  bool pickStructure(int& table) const;
  QPointF tileAt(int X, int Y) const;
  void startMove(int X, int Y);
  void moveTo(int X, int Y);
  void addAt(double SX, double SY);
  void selectRow(int row);
  void keyPressEvent(QKeyEvent* event) override;
  bool ask(const QString& question);

  // ---- brushes (zoombrush.cpp)
  bool brushApplies() const;
  void startStroke(int X, int Y);
  void strokeTo(int X, int Y);
  void dabAt(double SX, double SY);
  void redrawDab(const isd::RasterRect& touched);
  void endStroke();

  void SaveMenuItemClick();
  void LoadMenuItemClick();
  void OpacitySpinClick();
  void HideButtonClick();

  IslandDocument& doc_;
  EditingSession& session_;
  MapLayers& layers_;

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
  std::function<void(const QString&)> messageSink_;
  std::function<bool(const QString&)> questionSink_;

  // The element selected by the last click (its editor-list row), -1 for none.
  int Selected = -1;
  // The gesture of the left button, from its press to its release.
  struct Gesture {
    enum Kind { None, Click, MovePoint, MoveElement, Paint, Smooth } kind = None;
    QPoint press;        // zoom pixels
    QPointF pressTiles;  // tiles
    Qt::KeyboardModifiers modifiers;
    int row = -1;          // the grabbed row
    isd::MapPoint start;   // its position at the press, file units
    qint64 mergeKey = -1;  // the undo step that the moves of this drag merge into
    bool dragging = false;
    QPointF lastDab;  // tiles
  } gesture_;
  qint64 gestureCount_ = 0;
  std::unique_ptr<BrushSettings> brush_;
  int strokeMin_ = 0, strokeMax_ = 0;  // the lowest and highest height the picture is scaled to
};
