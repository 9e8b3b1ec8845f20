// The zoom window "Who's Zoomin' Who?": a square of the island enlarged to 512 by 512 pixels,
// the minimap's crop as background and the edited structure's elements over it.
//
// Editing in the window, while a structure is chosen (each gesture one undo step of the
// document): a click selects the element under the mouse (highlighted, and shown in
// "Dateneingabe"); dragging a point moves that point, Shift+drag the whole element; Delete
// removes the selected point of a line or polygon (else the element), Shift+Delete the
// selected element; Ctrl+click adds a point after the selected one of a line or
// polygon, or else a new element of the structure at that place. With the height map or a
// path-blocker layer chosen and the data-entry window's brush switched on, a drag paints:
// heights toward "Height" (Shift+drag smooths), or the chosen path-blocker value.
//
// The window lays out its controls, keeps the area it shows (a ZoomViewport) and routes the
// mouse: each way of working is a tool (views/zoomtool.h), picked at the press and handed the
// gesture up to the release; the picture is a ZoomDrawing's. The handlers below are the
// window's commands and thin callers of these.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "island/edits.h"
#include "island/positions.h"
#include "island/zoomarea.h"
#include "views/zoomdrawing.h"
#include "views/zoomtool.h"
#include "views/zoomviewport.h"

class AddTool;
class BrushCircle;
class BrushSettings;
class EditingSession;
class HeightBrushTool;
class IslandDocument;
class QKeyEvent;
class LayeredImage;
class MapLayers;
class NatureBrushSettings;
class NatureBrushTool;
class PathBlockerBrushTool;
class QLabel;
class QMenuBar;
class QMouseEvent;
class QPushButton;
class QSpinBox;
class SelectMoveTool;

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
  static constexpr int kSide = ZoomViewport::kSide;  // the image area, in zoom pixels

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
  // The position of editor-list row Row in tiles; nullopt when the cells are not numbers (the
  // row has no position then).
  std::optional<isd::TilePoint> GetFloatCoords(int Row) const;
  // Draws one point given in tiles; points outside the area draw nothing.
  void DrawMark(float XS, float YS, DrMode Mode);
  // The first editor-list row within half a tile of (XS, YS), -1 for none.
  int FindInGrid(float XS, float YS) const;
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
  // then; the tool is picked here), the mouse moved with it held, and released.
  void ImageMousePress(int X, int Y, Qt::KeyboardModifiers modifiers);
  void ImageMouseDrag(int X, int Y);
  void ImageMouseRelease(int X, int Y);
  // Removes the selected element (Shift+Delete).
  void DeleteSelectedElement();
  // Removes the selected point of a line or polygon, else the selected element (Delete).
  void DeleteSelectedPoint();
  // The selected editor-list row (the row of the table), -1 for none.
  int selectedRow() const { return selection_.row(); }
  // The brush the data-entry window sets.
  BrushSettings& brush() { return *brush_; }
  // The nature brush its panel in the data-entry window sets, and its circle under the mouse.
  NatureBrushSettings& natureBrush() { return *natureBrush_; }
  const BrushCircle& brushCircle() const { return *circle_; }

  const ZoomViewport& viewport() const { return viewport_; }
  const isd::TileRect& coordRect() const { return viewport_.area(); }
  const isd::TileRect& dataFrame() const { return ZoomRect; }
  const FloatRect& drawRect() const { return DrawRect; }
  int gridLine() const { return selection_.clicked(); }
  QPoint penPosition() const { return drawing_.pen(); }
  const QImage& layerImage() const;
  const QImage& backgroundImage() const;
  LayeredImage* image() const { return Image; }

 private:
  void buildControls();
  void buildMenu(QMenuBar* menu);
  void setControlTips();
  void placeLayer();
  void reportError(const QString& text);
  // Runs a handler so that no exception leaves it: a failure is shown as a message.
  void guarded(const std::function<void()>& handler);
  bool refreshPicture(int side);
  void followDocument();
  // The structure choice: its layer's colour, hidden for "None", else redrawn when visible.
  void structureChosen(int k);
  const isd::Island& island() const;
  QImage& layer();
  // What a dab of a brush stroke touched, drawn again.
  void redrawDab(const isd::RasterRect& touched);
  void redrawIfVisible();
  // The nature brush's circle at the mouse while a press would paint with it.
  void followNatureBrush();
  void moveBrushCircle(QPoint px);

  // The tool that takes a press with these modifiers now.
  ZoomTool& toolFor(Qt::KeyboardModifiers modifiers);
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool ask(const QString& question);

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

  ZoomViewport viewport_;  // island tiles, y north
  FloatRect DrawRect;      // the area on the map's picture: minimap pixels, y south
  float MapScale = 0.0f;
  float D = 0.0f;          // minimap pixels per tile
  isd::TileRect ZoomRect;  // the data frame of the last zoom, shift or edit
  ZoomDrawing drawing_;
  ZoomSelection selection_;
  ZoomToolContext context_;
  std::unique_ptr<BrushSettings> brush_;
  std::unique_ptr<NatureBrushSettings> natureBrush_;
  BrushCircle* circle_ = nullptr;

  // The tools, in the order they are asked whether a press is theirs.
  std::unique_ptr<NatureBrushTool> natureTool_;
  std::unique_ptr<HeightBrushTool> heightBrush_;
  std::unique_ptr<PathBlockerBrushTool> pathBrush_;
  std::unique_ptr<AddTool> add_;
  std::unique_ptr<SelectMoveTool> select_;
  std::array<ZoomTool*, 5> tools_{};
  // The tool of the gesture from the press to the release; none between gestures.
  ZoomTool* active_ = nullptr;

  std::function<void(const QString&)> messageSink_;
  std::function<bool(const QString&)> questionSink_;
};
