/*
 * Shows a fixed-size window on one square area of the island: the map's picture cropped to that
 * area as the background, and a translucent layer drawn by ZoomDrawing with the chosen structure
 * and its selection. The viewport holds the area in tiles, while DrawRect holds the same area in
 * the map picture's pixels; ShiftView moves both together, then re-crops the background and
 * redraws the layer. Mouse presses go to the first tool in tools_ that takes the held modifiers,
 * which stays active until the release. The tools share one context, selection and viewport.
 * Document and session signals reframe, reselect or redraw, and almost every handler runs inside
 * guarded, so an exception becomes a message rather than escaping into Qt.
 */
#include "views/zoomform.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/structures.h"
#include "views/addtool.h"
#include "views/brushcircle.h"
#include "views/brushsettings.h"
#include "views/brushtools.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"
#include "views/naturebrushsettings.h"
#include "views/naturebrushtool.h"
#include "views/selectmovetool.h"

using isd::truncToInt;

namespace {

// Height of the row of panels and buttons; the window's fixed height is kSide plus this plus the
// menu bar's height.
constexpr int kToolbarHeight = 26;

// A sunken, centred, read-only text field 22 pixels high, used for the coordinate and height
// readouts.
QLabel* panel(QWidget* parent, int width) {
  auto* l = new QLabel(parent);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setFixedSize(width, 22);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

QPushButton* button(QWidget* parent, const char* caption, int width) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setFixedSize(width, 22);
  return b;
}

}  // namespace

// tools_ lists the tools in the order toolFor asks them, so the nature brush gets the first chance
// at a press and select_ the last. The select tool also serves as the fallback when no tool takes
// the press.
TZoomForm::TZoomForm(IslandDocument& doc, EditingSession& session, MapLayers& layers,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      doc_(doc),
      session_(session),
      layers_(layers),
      drawing_(doc, session, layers, viewport_),
      selection_([this] { redrawIfVisible(); }),
      context_(doc, session, viewport_, selection_),
      brush_(std::make_unique<BrushSettings>()),
      natureBrush_(std::make_unique<NatureBrushSettings>()),
      natureTool_(std::make_unique<NatureBrushTool>(context_, *natureBrush_)),
      heightBrush_(std::make_unique<HeightBrushTool>(context_, *brush_)),
      pathBrush_(std::make_unique<PathBlockerBrushTool>(context_, *brush_)),
      add_(std::make_unique<AddTool>(context_)),
      select_(std::make_unique<SelectMoveTool>(context_)),
      tools_{natureTool_.get(), heightBrush_.get(), pathBrush_.get(), add_.get(), select_.get()} {
  setWindowTitle(QStringLiteral("Who's Zoomin' Who?"));
  setFocusPolicy(Qt::ClickFocus);
  buildControls();
  // Layer 0 is the info layer, a white kSide-square image whose opacity comes from the spin box
  // (64 at the start).
  Image->addLayer(QSize(kSide, kSide), QRectF(0, 0, kSide, kSide), 0xFFFFFFFF);
  Image->setMasterAlpha(0, OpacitySpin->value());
  followDocument();
  followNatureBrush();
}

TZoomForm::~TZoomForm() = default;

void TZoomForm::followDocument() {
  connect(&session_, &EditingSession::zoomRequested, this, [this](const QRectF& R, float scale) {
    // ZoomMap runs guarded, but the window is shown afterwards even when ZoomMap failed.
    guarded([&] { ZoomMap(R, scale); });
    ZommVisible(true);
  });
  // Go to a tile: an open window centres its area of the same size on it, inside the island.
  connect(&session_, &EditingSession::tileRequested, this, [this](double x, double y) {
    const isd::IslandDataRec& isl = island().TheIsland;
    const double side = viewport_.width();
    if (!isVisible() || side <= 0 || isl.IWidth <= 0) return;
    // Centres the square on the tile and keeps it inside the island along one axis; when the
    // square is at least as wide as the island it is not clamped and may reach past both edges.
    // For example, with side 32 and width 100, x = 10 gives a start of -6, which is clamped to 0,
    // and x = 90 gives 74, which is clamped to 68.
    auto place = [side](double centre, int32_t extent) {
      const double start = centre - side / 2;
      return side >= extent ? start : std::clamp(start, 0.0, extent - side);
    };
    // The rectangle's vertical coordinate runs down from the north edge, so the tile's y is
    // flipped as IHeight - y.
    const QRectF square(place(x, isl.IWidth), place(isl.IHeight - y, isl.IHeight), side, side);
    guarded([&] { ZoomMap(square, MapScale); });
  });
  connect(&doc_, &IslandDocument::structureChosen, this, &TZoomForm::structureChosen);
  // A loaded island leaves edit mode; a new island enters it with nothing chosen.
  connect(&doc_, &IslandDocument::islandLoaded, this, [this] { ZommVisible(false); });
  connect(&doc_, &IslandDocument::islandStarted, this, [this] { redrawIfVisible(); });
  // Every edit and every undo: the selection stays on its row while the row is there, and the
  // data frame (what a zoom-area file saves) covers the rows as they now stand.
  connect(&doc_, &IslandDocument::islandEdited, this, [this] {
    // An undo or a deletion can remove the selected row, so a selection past the last editor-list
    // row is dropped.
    if (selection_.row() > island().grids.GetNumLinesInGrid(isd::TempGrid)) selection_.unselect();
    if (doc_.editStructure() > 0) GetZommDataFrame();
    redrawIfVisible();
  });
  connect(&doc_, &IslandDocument::islandAboutToBeReplaced, this, [this] {
    // The old selection and the tool holding a press belong to the island that is going away. With
    // active_ cleared, a release that follows takes the click path in the mouseReleased handler.
    selection_.forget();
    active_ = nullptr;
  });
  connect(&doc_, &IslandDocument::strokeDabbed, this, &TZoomForm::redrawDab);
}

void TZoomForm::structureChosen(int k) {
  // A structure without a layer keeps the previous drawing colour.
  const isd::Layer layer = isd::structureInfo(k).layer;
  if (layer != isd::NoLayer) SetDrawColor(layers_.colour(layer));
  selection_.unselect();
  if (k == isd::NoStructure)
    ZommVisible(false);
  else
    redrawIfVisible();
}

void TZoomForm::redrawIfVisible() {
  if (isVisible()) DrawStructure();
}

const isd::Island& TZoomForm::island() const {
  return doc_.island();
}

void TZoomForm::buildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  buildMenu(MainMenu1);
  outer->setMenuBar(MainMenu1);

  auto* bar = new QWidget(this);
  bar->setFixedSize(kSide, kToolbarHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  xPanel = panel(bar, 56);
  yPanel = panel(bar, 56);
  Label43 = new QLabel(QStringLiteral("Opacity"), bar);
  OpacitySpin = new QSpinBox(bar);
  OpacitySpin->setRange(0, 255);
  OpacitySpin->setSingleStep(16);
  OpacitySpin->setValue(64);
  OpacitySpin->setToolTip(QStringLiteral("Transparency of infolayer.  0=Transparent, 255=opaque"));
  TestPanel = panel(bar, 56);
  HideButton = button(bar, "Hide", 40);
  ToLeftButton = button(bar, "L", 22);
  UpButton = button(bar, "U", 22);
  DownButton = button(bar, "D", 22);
  ToRightButton = button(bar, "R", 22);
  JumpSpin = new QSpinBox(bar);
  JumpSpin->setRange(1, 32);
  JumpSpin->setValue(4);
  for (QWidget* w :
       std::initializer_list<QWidget*>{xPanel, yPanel, Label43, OpacitySpin, TestPanel, HideButton,
                                       ToLeftButton, UpButton, DownButton, ToRightButton, JumpSpin})
    row->addWidget(w);
  row->addStretch(1);
  outer->addWidget(bar);

  Image = new LayeredImage(this);
  Image->setFixedSize(kSide, kSide);
  outer->addWidget(Image);
  // The window cannot be resized: the image keeps kSide pixels on each side, below the menu bar
  // and the toolbar.
  setFixedSize(kSide, kSide + kToolbarHeight + MainMenu1->sizeHint().height());

  // Object names as the controls are called, so the window can be inspected.
  xPanel->setObjectName("xPanel");
  yPanel->setObjectName("yPanel");
  Label43->setObjectName("Label43");
  OpacitySpin->setObjectName("OpacitySpin");
  TestPanel->setObjectName("TestPanel");
  HideButton->setObjectName("HideButton");
  ToLeftButton->setObjectName("ToLeftButton");
  UpButton->setObjectName("UpButton");
  DownButton->setObjectName("DownButton");
  ToRightButton->setObjectName("ToRightButton");
  JumpSpin->setObjectName("JumpSpin");
  Image->setObjectName("Image");
  MainMenu1->setObjectName("MainMenu1");
  setControlTips();

  connect(OpacitySpin, &QSpinBox::valueChanged, this, [this] { OpacitySpinClick(); });
  connect(JumpSpin, &QSpinBox::valueChanged, this, [this] { OpacitySpinClick(); });
  connect(HideButton, &QPushButton::clicked, this, [this] { HideButtonClick(); });
  connect(ToLeftButton, &QPushButton::clicked, this,
          [this] { guarded([this] { ToLeftButtonClick(); }); });
  connect(ToRightButton, &QPushButton::clicked, this,
          [this] { guarded([this] { ToRightButtonClick(); }); });
  connect(UpButton, &QPushButton::clicked, this, [this] { guarded([this] { UpButtonClick(); }); });
  connect(DownButton, &QPushButton::clicked, this,
          [this] { guarded([this] { DownButtonClick(); }); });
  // Only the left button starts a tool; other buttons reach only the release handler.
  connect(Image, &LayeredImage::mousePressed, this, [this](QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);  // the Delete key reaches the window
    const QPoint p = e->position().toPoint();
    const Qt::KeyboardModifiers m = e->modifiers();
    guarded([this, p, m] { ImageMousePress(p.x(), p.y(), m); });
  });
  connect(Image, &LayeredImage::mouseMoved, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // The readouts follow every move, but the active tool drags only while the left button is
    // held.
    const bool held = e->buttons() & Qt::LeftButton;
    guarded([this, p, held] {
      ImageMouseMove(p.x(), p.y());
      if (held) ImageMouseDrag(p.x(), p.y());
    });
  });
  connect(Image, &LayeredImage::mouseReleased, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // A left release with a press recorded ends that tool's gesture. Any other release (another
    // button, or a press lost when the island was replaced) counts as a click, and the row it hit
    // becomes the selection when a structure is chosen.
    if (e->button() == Qt::LeftButton && active_)
      guarded([this, p] { ImageMouseRelease(p.x(), p.y()); });
    else
      guarded([this, p] {
        ImageMouseUp(p.x(), p.y());
        if (doc_.editStructure() > isd::NoStructure) selection_.select(selection_.clicked());
      });
  });
}

void TZoomForm::buildMenu(QMenuBar* menu) {
  // The captions are the window's own in every language; the object names tell the items apart.
  QMenu* file = menu->addMenu(QString::fromUtf8("Laden/Speichern"));
  QAction* save =
      file->addAction(QString::fromUtf8("Elemente im Ausschnitt in eine Datei abspeichern"), this,
                      [this] { guarded([this] { SaveMenuItemClick(); }); });
  save->setObjectName("SaveZoomAreaAction");
  QAction* load = file->addAction(QString::fromUtf8("Elemente aus einer Datei hinzufügen"), this,
                                  [this] { guarded([this] { LoadMenuItemClick(); }); });
  load->setObjectName("LoadZoomAreaAction");
  file->addSeparator();
  // The caption stays as the window has always had it.
  QAction* close =
      file->addAction(QString::fromUtf8("Fenster schliesswen"), this, [this] { hide(); });
  close->setObjectName("CloseZoomAction");
  QMenu* area = menu->addMenu(QString::fromUtf8("Zoomarea"));
  // Builds one handler per menu item. Both handlers do nothing while the editor list is empty.
  auto clearing = [this](bool all) {
    return [this, all] {
      if (island().grids.GetNumLinesInGrid(isd::TempGrid) > 0)
        guarded([this, all] { ClearElements(all); });
    };
  };
  area->addAction(QString::fromUtf8("Alle Elemente in Zoomarea löschen"), this, clearing(false))
      ->setObjectName("ClearZoomAreaAction");
  area->addAction(QString::fromUtf8("Alle Elemente auf der Insel löschen"), this, clearing(true))
      ->setObjectName("ClearIslandAction");
}

// Controls without words of their own say what they do.
void TZoomForm::setControlTips() {
  xPanel->setToolTip(tr("x (east) of the position under the mouse, in tiles"));
  yPanel->setToolTip(tr("y (north) of the position under the mouse, in tiles"));
  TestPanel->setToolTip(tr("Height of the tile under the mouse"));
  HideButton->setToolTip(tr("Hides the zoom window (View > Zoom window shows it again)"));
  ToLeftButton->setToolTip(tr("Moves the area west by the step"));
  UpButton->setToolTip(tr("Moves the area north by the step"));
  DownButton->setToolTip(tr("Moves the area south by the step"));
  ToRightButton->setToolTip(tr("Moves the area east by the step"));
  JumpSpin->setToolTip(tr("Step of the buttons L, U, D and R, in tiles"));
}

// ---- messages and guards --------------------------------------------------------------------

void TZoomForm::reportError(const QString& text) {
  // When a sink is set, it receives the text in place of the warning box.
  if (messageSink_) {
    messageSink_(text);
    return;
  }
  QMessageBox::warning(this, windowTitle(), text);
}

// Only std::exception is caught and reported; any other exception type goes on to the caller.
void TZoomForm::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
  }
}

const QImage& TZoomForm::layerImage() const {
  return Image->layer(0);
}
const QImage& TZoomForm::backgroundImage() const {
  return Image->background();
}
QImage& TZoomForm::layer() {
  return Image->layer(0);
}

// The layer covers the whole 512-pixel image whatever the size of the background picture.
void TZoomForm::placeLayer() {
  // The layer rectangle is given in the background's pixels, so the layer is stretched over
  // whatever size the cropped picture has; kSide is used only while there is no background.
  const QImage& bg = Image->background();
  if (bg.isNull())
    Image->setLayerRect(0, QRectF(0, 0, kSide, kSide));
  else
    Image->setLayerRect(0, QRectF(0, 0, bg.width(), bg.height()));
}

// ---- the calls of the map window ------------------------------------------------------------

void TZoomForm::ZoomMap(const QRectF& R, float BMapScale) {
  const isd::IslandDataRec& isl = island().TheIsland;
  // A width of zero or less means no island is loaded.
  if (isl.IWidth <= 0) return;  // no island: nothing to zoom into
  viewport_.zoomTo(R, isl.IHeight);
  if (!viewport_.usable()) return;  // a side below 5.12 tiles keeps the previous picture
  // Before any minimap is loaded the map has no scale; it then assumes a 384-pixel picture.
  MapScale = BMapScale > 0 ? BMapScale : 1.0f;
  // D is the number of map-picture pixels per tile: the map picture is 384 pixels wide at scale 1.
  // For example, with MapScale 1 and IWidth 192, D = 2, so a tile rectangle starting at x = 10
  // starts at pixel 20.
  D = static_cast<float>(384.0 / MapScale / isl.IWidth);
  DrawRect = {static_cast<float>(D * R.left()), static_cast<float>(D * R.top()),
              static_cast<float>(D * R.right()), static_cast<float>(D * R.bottom())};
  // A shift of zero recomputes the data frame, the background and the layer for the new area.
  ShiftView(0, 0);
}

// Showing and hiding run showEvent and hideEvent, which give the map the area or take it away.
void TZoomForm::ZommVisible(bool Vis) {
  setVisible(Vis);
}

// The map frames the area while the window shows it.
void TZoomForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The map is not framed while the area is still too small to use.
  if (viewport_.usable()) session_.setZoomArea(viewport_.area());
}

void TZoomForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  session_.setZoomArea(std::nullopt);
}

void TZoomForm::SetDrawColor(uint32_t C) {
  drawing_.setColour(C);
}

void TZoomForm::ShiftView(int DX, int DY) {
  // The side is taken before the shift. A shift moves both edges by the same amount, so the crop
  // keeps that many pixels on each side.
  const int side = static_cast<int>(isd::roundHalfEven(DrawRect.Right - DrawRect.Left));
  viewport_.shift(DX, DY);
  if (isVisible()) session_.setZoomArea(viewport_.area());
  GetZommDataFrame();
  // DX and DY are in tiles; multiplying by D turns them into map-picture pixels.
  DrawRect.Left += DX * D;
  DrawRect.Right += DX * D;
  DrawRect.Top += DY * D;
  DrawRect.Bottom += DY * D;
  // When Zoomed.bmp cannot be written or read, the error has been reported and the layer is not
  // redrawn.
  if (!refreshPicture(side)) return;
  DrawStructure();
}

// Crops the area from the map's picture into a side by side picture, stores it as
// "Zoomed.bmp" in the working folder and shows the stored file as the background.
bool TZoomForm::refreshPicture(int side) {
  // With a side below one pixel, true is returned so that the caller still redraws the layer over
  // the old background.
  if (side < 1) return true;  // no area yet: the background stays
  QImage crop(side, side, QImage::Format_RGB32);
  // Black stays as the background when the session has no map picture yet.
  crop.fill(0xFF000000);
  const QImage& mapPicture = session_.mapPicture();
  if (!mapPicture.isNull()) {
    // The source corners are truncated to whole pixels, and the crop is smoothly scaled into the
    // side-by-side image.
    const QRectF source(QPointF(truncToInt(DrawRect.Left), truncToInt(DrawRect.Top)),
                        QPointF(truncToInt(DrawRect.Right), truncToInt(DrawRect.Bottom)));
    QPainter p(&crop);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, side, side), mapPicture, source);
  }
  // The file goes to the process's current directory, and the picture shown is the one read back
  // from that file, not the crop held in memory.
  const QString path = QDir::current().filePath(QStringLiteral("Zoomed.bmp"));
  if (!crop.save(path, "BMP")) {
    reportError(tr("Zoomed.bmp cannot be written: %1").arg(path));
    return false;
  }
  QImage stored;
  if (!stored.load(path, "BMP")) {
    reportError(tr("Zoomed.bmp cannot be read: %1").arg(path));
    return false;
  }
  Image->setBackground(stored);
  placeLayer();
  return true;
}

// ---- the shift buttons ---------------------------------------------------------------------
// A full step that would cross the island edge moves the area up to the edge instead.

void TZoomForm::ToLeftButtonClick() {
  // The step ranges from 1 to 32 tiles. For example, with Left 3 and J 4, a full step would pass
  // 0, so the area moves 3 tiles; with Left 0, nothing happens.
  const int J = JumpSpin->value();
  const isd::TileRect& area = viewport_.area();
  if (area.Left - J >= 0)
    ShiftView(-J, 0);
  else if (area.Left > 0)
    ShiftView(-area.Left, 0);
}

void TZoomForm::ToRightButtonClick() {
  const int J = JumpSpin->value();
  // room is the number of tiles left between the area's east edge and the island's width.
  const int room = island().TheIsland.IWidth - viewport_.area().Right;
  if (room - J >= 0)
    ShiftView(J, 0);
  else if (room > 0)
    ShiftView(room, 0);
}

void TZoomForm::UpButtonClick() {
  const int J = JumpSpin->value();
  const int top = viewport_.area().Top;
  const int room = island().TheIsland.IHeight - top;
  // North is a negative DY here. For example, with IHeight 100, Top 98 and J 4, 102 is past the
  // edge, so the area moves by the room of 2.
  if (top + J <= island().TheIsland.IHeight)
    ShiftView(0, -J);
  else if (room > 0)
    ShiftView(0, -room);
}

void TZoomForm::DownButtonClick() {
  const int J = JumpSpin->value();
  const int bottom = viewport_.area().Bottom;
  // The south edge may move down only as far as 0; with Bottom 0, the button does nothing.
  if (bottom - J >= 0)
    ShiftView(0, J);
  else if (bottom > 0)
    ShiftView(0, bottom);
}

// ---- positions -----------------------------------------------------------------------------

void TZoomForm::GetZommDataFrame() {
  // ZoomRect is recomputed after every shift and edit, so that a saved zoom-area file covers the
  // rows as they stand for the current area.
  ZoomRect = isd::zoomDataFrame(island().grids, viewport_.area());
}

std::optional<isd::TilePoint> TZoomForm::GetFloatCoords(int Row) const {
  return isd::editorListPosition(island().grids, Row);
}

int TZoomForm::FindInGrid(float XS, float YS) const {
  // The row lookup belongs to the shared context, so the window and the tools find the same row
  // for a position.
  return context_.rowNear({XS, YS});
}

// ---- the picture ---------------------------------------------------------------------------

void TZoomForm::DrawMark(float XS, float YS, DrMode Mode) {
  drawing_.drawMark(layer(), {XS, YS}, Mode);
}

void TZoomForm::DrawStructure() {
  // The whole layer is redrawn with the selected row highlighted, then the image is repainted.
  drawing_.drawAll(layer(), selection_.row());
  Image->update();
}

// What a dab of the stroke changed: those cells drawn again (the session has scaled the
// heights anew before), or the whole picture when the heights' greys changed.
void TZoomForm::redrawDab(const isd::RasterRect& touched) {
  // drawCells returns false when the heights' grey scale changed; DrawStructure then repaints by
  // itself, so the update below is skipped.
  if (!drawing_.drawCells(layer(), touched)) {
    DrawStructure();
    return;
  }
  Image->update();
}

// ---- the mouse -----------------------------------------------------------------------------

void TZoomForm::followNatureBrush() {
  // The circle is a child of Image, which owns it. This second mouseMoved connection runs along
  // with the one made in buildControls.
  circle_ = new BrushCircle(Image);
  connect(Image, &LayeredImage::mouseMoved, this,
          [this](QMouseEvent* e) { moveBrushCircle(e->position().toPoint()); });
  // Switched off, resized or another structure: the circle follows at the next move.
  connect(natureBrush_.get(), &NatureBrushSettings::changed, this, [this] {
    // Only a circle already on screen is re-evaluated, at its last centre, with the new settings.
    if (circle_->shown()) moveBrushCircle(circle_->centre().toPoint());
  });
  connect(&doc_, &IslandDocument::structureChosen, this, [this] { circle_->hideCircle(); });
}

void TZoomForm::moveBrushCircle(QPoint px) {
  // The circle is shown exactly when the nature tool would take an unmodified press, so it shows
  // where a plain click would paint.
  if (natureTool_->takes(Qt::NoModifier))
    circle_->showAt(QPointF(px), natureTool_->radiusPixels());
  else
    circle_->hideCircle();
}

void TZoomForm::ImageMouseMove(int X, int Y) {
  const QPointF t = viewport_.tileAt(QPoint(X, Y));
  const double SX = t.x(), SY = t.y();
  // The row comes from y and the column from x, each rounded half to even before the bounds check.
  const int64_t row = isd::roundHalfEven(SY), col = isd::roundHalfEven(SX);
  // Outside the raster (the area can reach past the island's edges) the panel stays empty.
  if (row >= 0 && row <= isd::MaxIslandSize && col >= 0 && col <= isd::MaxIslandSize)
    TestPanel->setText(QString::number(
        island().TheTiles.Heights[static_cast<size_t>(row)][static_cast<size_t>(col)]));
  else
    TestPanel->clear();
  // The coordinates are shown with two decimals and the island's own decimal separator.
  const char sep = island().decimalSeparator();
  xPanel->setText(QString::fromStdString(isd::formatFixed(SX, 2, sep)));
  yPanel->setText(QString::fromStdString(isd::formatFixed(SY, 2, sep)));
}

void TZoomForm::ImageMouseUp(int X, int Y) {
  context_.click(QPoint(X, Y));
}

ZoomTool& TZoomForm::toolFor(Qt::KeyboardModifiers modifiers) {
  // The first tool whose takes() accepts the modifiers wins, so the order of tools_ decides
  // between tools that overlap.
  for (ZoomTool* tool : tools_)
    if (tool->takes(modifiers)) return *tool;
  return *select_;
}

void TZoomForm::ImageMousePress(int X, int Y, Qt::KeyboardModifiers modifiers) {
  // active_ keeps this tool until the release, so the drags of the gesture reach the same tool
  // even if the modifiers change in between.
  active_ = &toolFor(modifiers);
  active_->press(QPoint(X, Y), modifiers);
}

void TZoomForm::ImageMouseDrag(int X, int Y) {
  if (active_) active_->drag(QPoint(X, Y));
}

// Without a press before it, a release is a click of the select tool.
void TZoomForm::ImageMouseRelease(int X, int Y) {
  // active_ is cleared before the release runs, so a release that throws leaves no tool holding
  // the mouse.
  ZoomTool* tool = std::exchange(active_, nullptr);
  (tool ? *tool : *select_).release(QPoint(X, Y));
}

void TZoomForm::DeleteSelectedElement() {
  select_->deleteSelected();
}

void TZoomForm::DeleteSelectedPoint() {
  select_->deleteSelectedPoint();
}

void TZoomForm::keyPressEvent(QKeyEvent* event) {
  bool taken = false;
  // A key goes to the tool a plain click would use. If the handler throws, the error is reported,
  // taken stays false and the key goes on to QWidget.
  guarded([&] { taken = toolFor(Qt::NoModifier).key(event); });
  if (taken) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- the other controls --------------------------------------------------------------------

void TZoomForm::OpacitySpinClick() {
  // The value ranges from 0 (transparent) to 255 (opaque) and applies to the whole of layer 0.
  Image->setMasterAlpha(0, OpacitySpin->value());
}

void TZoomForm::HideButtonClick() {
  // Hiding runs hideEvent, which takes the area off the map.
  hide();
}
