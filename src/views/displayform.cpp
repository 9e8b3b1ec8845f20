/*
 * Runs the map window: a toolbar of position panels and size and opacity spins above a
 * LayeredImage, which holds a background picture, an info layer and a height layer. Document and
 * session signals drive it. Loading or starting an island sets the size spin and the background, a
 * minimap picture or one drawn from the heights, and then ResizeDisplay sizes the window and
 * layers. DrawGrids redraws both layers through mapdraw with the current scale, crosshair and zoom
 * area. DontReact holds back redraws and mouse handling during loads and structure switches. Mouse
 * positions are turned into tiles through Scaler and BMapScale to fill the panels, choose texture
 * fields and build a right-drag zoom square for the session.
 */
#include "views/displayform.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolBar>
#include <cmath>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "render/heightpicture.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"
#include "views/screenfit.h"

namespace {

// The window's starting side, also the smallest display size and the size of the picture drawn
// from the heights.
constexpr int kInitialSize = 384;
constexpr double kPictureReference = 384.0;  // layers lie over (0, 0)-(384, 384) of the picture
// The fill value for layers when they are added and resized.
constexpr uint32_t kClearLayer = 0xFFFFFFFF;

QLabel* makePanel(QWidget* parent, const char* name, int width) {
  auto* panel = new QLabel(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setFixedWidth(width);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

QSpinBox* makeSpin(QWidget* parent, const char* name, int min, int max, int step, int value,
                   const char* hint) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(min, max);
  spin->setSingleStep(step);
  spin->setValue(value);
  spin->setToolTip(QString::fromLatin1(hint));
  return spin;
}

// Under the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

TDisplayForm::TDisplayForm(IslandDocument& doc, EditingSession& session, MapLayers& layers,
                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      doc_(doc),
      session_(session),
      layers_(layers) {
  setObjectName("DisplayForm");
  // Shown when an island opens, beside the main window, which keeps the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The toolbar is built first because the lines below read OpacitySpin and HeightSpin.
  buildToolBar();

  Image = new LayeredImage(this);
  Image->setObjectName("Image");
  Image->setGeometry(0, kToolBarHeight, kInitialSize, kInitialSize);
  Image->setNominalPictureSize(QSize(kInitialSize, kInitialSize));
  const QRectF over(0, 0, kPictureReference, kPictureReference);
  Image->addLayer(QSize(kInitialSize, kInitialSize), over, kClearLayer);  // ALayer
  Image->addLayer(QSize(kInitialSize, kInitialSize), over, kClearLayer);  // HLayer
  Image->setMasterAlpha(kInfoLayer, OpacitySpin->value());
  Image->setMasterAlpha(kHeightLayer, HeightSpin->value());
  // The height layer starts hidden; DrawGrids shows it when layers_ asks, and a right press shows
  // it for the zoom frame.
  Image->setLayerVisible(kHeightLayer, false);
  connect(Image, &LayeredImage::mousePressed, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    ImageMouseDown(e->button(), p.x(), p.y());
  });
  connect(Image, &LayeredImage::mouseMoved, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    ImageMouseMove(p.x(), p.y());
  });
  connect(Image, &LayeredImage::mouseReleased, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    ImageMouseUp(e->button(), p.x(), p.y());
  });

  Rect = QRect(0, 0, kInitialSize, kInitialSize);
  setFixedSize(kInitialSize, kInitialSize + kToolBarHeight);
  layers_.setHeightOpacity(HeightSpin->value());
  // The signals are connected only now, once every widget they use exists.
  followDocument();
}

void TDisplayForm::followDocument() {
  connect(&doc_, &IslandDocument::loadStarted, this, [this] {
    SetDontReact(true);
    // Both flags are reset so that loadFinished can tell whether this load read an island and
    // whether it tried a background.
    islandRead_ = backgroundTried_ = false;
  });
  connect(&doc_, &IslandDocument::loadFinished, this, [this] {
    SetDontReact(false);
    // An island read without a minimap beside it still gets a map.
    if (islandRead_ && !backgroundTried_) useHeightBackground();
    // Cleared so that a later load that reads no island draws no background.
    islandRead_ = false;
  });
  connect(&doc_, &IslandDocument::islandLoaded, this, [this] {
    islandRead_ = true;
    // A loaded island is shown outside edit mode, with the display size set for its width.
    SetSpin();
    SetEditMode(false);
  });
  connect(&doc_, &IslandDocument::picturesFound, this,
          [this](const QString& minimap) { LoadMinimap(minimap); });
  // A new island: edit mode, the display size for its width, its picture as the background.
  connect(&doc_, &IslandDocument::islandStarted, this, [this](const QString& picture) {
    SetEditMode(true);
    SetSpin();
    LoadMinimap(picture);
  });
  connect(&doc_, &IslandDocument::structureChosen, this, &TDisplayForm::structureChosen);
  connect(&session_, &EditingSession::elementShown, this,
          [this](qint64 x, qint64 y) { ShowElement(x, y); });
  // A display-size change hides the crosshair itself, without a redraw of its own.
  connect(&session_, &EditingSession::elementHidden, this, [this] {
    if (XHairOn) HideElements();
  });
  connect(&session_, &EditingSession::mapPositionShown, this, &TDisplayForm::setPositionPanels);
  connect(&session_, &EditingSession::zoomAreaChanged, this, &TDisplayForm::DrawGrids);
  // Going to a found row or a tile: the map comes to the front, so that its crosshair shows
  // (without taking the keyboard from the window that asked).
  auto toFront = [this] {
    if (isVisible()) raise();
  };
  connect(&session_, &EditingSession::rowRequested, this, toFront);
  connect(&session_, &EditingSession::tileRequested, this, toFront);
  // Every edit and every undo shows on the map; a background drawn from the heights follows them.
  connect(&doc_, &IslandDocument::rastersChanged, this, [this] {
    // Only a background drawn from the heights follows raster edits; a loaded minimap picture
    // stays as it is.
    if (!backgroundFromHeights_) return;
    Image->setBackground(render::heightPicture(island(), kInitialSize));
    session_.setMapPicture(Image->background());
  });
  connect(&doc_, &IslandDocument::islandEdited, this, &TDisplayForm::DrawGrids);
  // Saved under another name, the island is named so in the title.
  connect(&doc_, &IslandDocument::fileNameChanged, this,
          [this] { setWindowTitle(titleFor(background_)); });
  connect(&layers_, &MapLayers::changed, this, &TDisplayForm::DrawGrids);
}

const isd::Island& TDisplayForm::island() const {
  return doc_.island();
}

void TDisplayForm::structureChosen(int k) {
  // Choosing no structure leaves edit mode and brings back the layer switches as the user had
  // them.
  if (k == isd::NoStructure) {
    SetEditMode(false);
    layers_.restoreUserSwitches();
    return;
  }
  // MapLayers::changed triggers DrawGrids; with DontReact set, the layer changes below draw
  // nothing, and the single DrawGrids afterwards draws once.
  SetDontReact(true);
  SetEditMode(true);
  layers_.showOnlyStructure(k);
  SetDontReact(false);
  DrawGrids();
}

void TDisplayForm::buildToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setGeometry(0, 0, kInitialSize, kToolBarHeight);
  xPanel = makePanel(ToolBar1, "xPanel", 52);
  yPanel = makePanel(ToolBar1, "yPanel", 52);
  hPanel = makePanel(ToolBar1, "hPanel", 52);
  hPanel->setToolTip("unscaled height of tile");
  xPanel->setToolTip(tr("x (east) of the position under the mouse, in tiles"));
  yPanel->setToolTip(tr("y (north) of the position under the mouse, in tiles"));
  SizeSpin = makeSpin(ToolBar1, "SizeSpin", 384, 1200, 100, kInitialSize, "Display size in pixel");
  // The size spin stays disabled until SetSpin runs for an island.
  SizeSpin->setEnabled(false);
  Label43 = new QLabel("Opacity", ToolBar1);
  Label43->setObjectName("Label43");
  OpacitySpin = makeSpin(ToolBar1, "OpacitySpin", 0, 255, 4, 128,
                         "Transparency of infolayer.  0=Transparent, 255=opaque");
  OpacitySpin->setProperty("Tag", 0);
  HeightSpin = makeSpin(ToolBar1, "HeightSpin", 0, 255, 4, 128,
                        "Transpareny of Heightmap layer.  0=transparent 255=opaque");
  HeightSpin->setProperty("Tag", 1);
  for (QWidget* w : std::initializer_list<QWidget*>{xPanel, yPanel, hPanel, SizeSpin, Label43,
                                                    OpacitySpin, HeightSpin})
    ToolBar1->addWidget(w);
  // Where the toolbar is too narrow for it, the toolbar's extension menu holds it.
  saveMapPictureAction_ = ToolBar1->addAction(tr("Save map as picture..."));
  saveMapPictureAction_->setObjectName("SaveMapPictureAction");
  saveMapPictureAction_->setToolTip(tr("Save what the map shows as a PNG picture"));
  saveMapPictureAction_->setEnabled(false);
  connect(saveMapPictureAction_, &QAction::triggered, this, [this] { SaveMapPictureClick(); });

  // The valueChanged that SetSpin causes is dropped by SizeSpinChange, which returns while
  // DontReact is set.
  connect(SizeSpin, &QSpinBox::valueChanged, this, [this] { SizeSpinChange(); });
  connect(OpacitySpin, &QSpinBox::valueChanged, this, [this](int v) { HeightSpinClick(0, v); });
  connect(HeightSpin, &QSpinBox::valueChanged, this, [this](int v) {
    HeightSpinClick(1, v);
    layers_.setHeightOpacity(v);  // new layer colours take it as their alpha
  });
}

void TDisplayForm::closeEvent(QCloseEvent* event) {
  // Closing is refused; the window's flags offer only minimizing, so it lives as long as its
  // owner.
  event->ignore();
}

int TDisplayForm::screenFitSide() const {
  return squareThatFits(*this, kToolBarHeight);
}

int TDisplayForm::displaySize() const {
  return SizeSpin->value();
}

const QImage& TDisplayForm::minimapPicture() const {
  return Image->background();
}

void TDisplayForm::setPositionPanels(const QString& x, const QString& y) {
  xPanel->setText(x);
  yPanel->setText(y);
}

// ---------------------------------------------------------------------------------------------
// What the document's signals run

void TDisplayForm::SetDontReact(bool OK) {
  DontReact = OK;
}

void TDisplayForm::SetSpin() {
  // The spin's valueChanged is ignored while this runs. When it returns, DontReact is false
  // whatever it was before.
  DontReact = true;
  const int32_t width = island().TheIsland.IWidth;
  // A header without a width gives no multiple to step by; the size stays as it is.
  if (width > 0) {
    SizeSpin->setSingleStep(width);
    // The display size is a whole multiple of the width, near 600: width 256 gives round(2.34) = 2
    // and so 512; width 128 gives 5 and so 640; width 700 gives 1 and so 700.
    const double multiple = std::nearbyint(600.0 / width);
    // The maximum is 1200, or less when the screen holds less, but never below the spin's minimum
    // of 384.
    SizeSpin->setMaximum(std::max(SizeSpin->minimum(), std::min(1200, screenFitSide())));
    const double largest = std::max(384, std::min(largestSide_, SizeSpin->maximum()));
    // The multiple is clamped between 384 and the largest side allowed, which largestSide_ can
    // lower further.
    SizeSpin->setValue(static_cast<int>(std::clamp(width * multiple, 384.0, largest)));
  }
  SizeSpin->setEnabled(true);
  DontReact = false;
}

void TDisplayForm::SetEditMode(bool B) {
  InEditMode = B;
}

void TDisplayForm::LoadMinimap(const QString& S) {
  // Marks the background as tried, so loadFinished draws no second one from the heights.
  backgroundTried_ = true;
  background_ = S;
  setWindowTitle(titleFor(S));
  QImage picture;
  // A file that fails to load, or yields no width, falls back to the picture drawn from the
  // heights.
  if (!picture.load(S) || picture.width() <= 0) {
    useHeightBackground();
    return;
  }
  backgroundFromHeights_ = false;
  useBackground(picture);
}

void TDisplayForm::useHeightBackground() {
  backgroundTried_ = true;
  backgroundFromHeights_ = true;
  background_ = tr("background drawn from the heights");
  setWindowTitle(titleFor(background_));
  doc_.log().add("No readable minimap picture: the background is drawn from the heights");
  useBackground(render::heightPicture(island(), kInitialSize));
}

void TDisplayForm::useBackground(const QImage& picture) {
  Image->setBackground(picture);
  session_.setMapPicture(Image->background());
  // IOrig is the background's width in pixels; BMapScale relates the 384-pixel reference to it: a
  // 768-pixel minimap gives 0.5, a 384-pixel one gives 1.
  IOrig = picture.width();
  BMapScale = static_cast<float>(384.0 / IOrig);
  doc_.log().add(QString("Bitmap dim  %1").arg(IOrig));
  session_.scaleHeights();
  // Saving the map needs a background, so the action is enabled only once one is set.
  saveMapPictureAction_->setEnabled(true);
  ResizeDisplay();
  // Shown once its size is known: resized right after showing, before the window manager has
  // framed it, the window would lose the place it was given.
  show();
}

QString TDisplayForm::titleFor(const QString& background) const {
  // With a file name the title is "island.isd - background"; a new island from a template picture
  // is "Neue Insel - background".
  if (!doc_.fileName().isEmpty()) return QFileInfo(doc_.fileName()).fileName() + " - " + background;
  if (!doc_.templatePicture().isEmpty()) return "Neue Insel - " + background;
  return background;
}

// ---------------------------------------------------------------------------------------------
// The map as a picture

QImage TDisplayForm::mapPicture(int side) const {
  // A non-positive side or a missing background gives a null image, which saveMapPicture reports
  // as a warning.
  if (side <= 0 || !Image->hasBackground()) return QImage();
  return Image->composed(QSize(side, side));
}

bool TDisplayForm::saveMapPicture(const QString& path, int side) {
  const QImage picture = mapPicture(side);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The PNG is encoded in memory first, so a picture that cannot be drawn or encoded writes no
  // file.
  if (picture.isNull() || !picture.save(&buffer, "PNG")) {
    QMessageBox::warning(this, tr("Save map as picture"),
                         tr("The map cannot be drawn at this size."));
    return false;
  }
  try {
    // Any exception from the file write becomes a warning, and false is returned.
    isd::saveFileAtomically(QFile::encodeName(path).toStdString(),
                            std::string_view(png.constData(), static_cast<size_t>(png.size())));
  } catch (const std::exception& e) {
    QMessageBox::warning(this, tr("Save map as picture"), QString::fromLocal8Bit(e.what()));
    return false;
  }
  // The folder is kept so that the next save suggests it.
  pictureFolder_ = QFileInfo(path).absolutePath();
  doc_.log().add(QString("Map picture %1 x %1 saved as %2").arg(side).arg(path));
  emit mapPictureSaved(path);
  return true;
}

void TDisplayForm::SaveMapPictureClick() {
  if (!Image->hasBackground()) return;
  const QString island =
      doc_.fileName().isEmpty() ? QString("map") : QFileInfo(doc_.fileName()).completeBaseName();
  const QString folder = pictureFolder_.isEmpty() ? QDir::currentPath() : pictureFolder_;
  const QString suggested = QDir(folder).filePath(island + "_map.png");
  // A set pictureChooser_ takes the place of the dialogs; either is offered the background width
  // as the size.
  const std::optional<PictureChoice> choice =
      pictureChooser_ ? pictureChooser_(suggested, IOrig) : askForPicture(suggested, IOrig);
  // A cancelled choice, an empty path or a non-positive side saves nothing.
  if (!choice || choice->path.isEmpty() || choice->side <= 0) return;
  saveMapPicture(choice->path, choice->side);
}

std::optional<TDisplayForm::PictureChoice> TDisplayForm::askForPicture(const QString& suggestedPath,
                                                                       int side) {
  bool ok = false;
  // Sides from 16 to 8192 pixels in steps of 16.
  const int chosen = QInputDialog::getInt(this, tr("Save map as picture"),
                                          tr("Size of the picture in pixels (width and height):"),
                                          side, 16, 8192, 16, &ok);
  if (!ok) return std::nullopt;
  const QString path = QFileDialog::getSaveFileName(this, tr("Save map as picture"), suggestedPath,
                                                    tr("PNG picture *.png (*.png)"));
  if (path.isEmpty()) return std::nullopt;
  return PictureChoice{path, chosen};
}

void TDisplayForm::ResizeDisplay() {
  if (DontReact) return;
  const int W = displaySize();
  Rect = QRect(0, 0, W, W);
  setFixedSize(W, W + kToolBarHeight);
  ToolBar1->setGeometry(0, 0, W, kToolBarHeight);
  Image->setGeometry(0, kToolBarHeight, W, W);
  // Both layers are refilled at the new side before DrawGrids draws into them.
  Image->resizeLayer(kInfoLayer, QSize(W, W), kClearLayer);
  Image->resizeLayer(kHeightLayer, QSize(W, W), kClearLayer);
  keepOnScreen(*this);
  doc_.log().add(QString("Layer size  %1").arg(W));
  DrawGrids();
  Image->update();
}

void TDisplayForm::SizeSpinChange() {
  if (DontReact) return;
  // The crosshair's pixel position was computed with the old Scaler, so it is hidden and the
  // session is told before the resize.
  if (XHairOn) {
    XHairOn = false;
    session_.hideElement();
  }
  ResizeDisplay();
}

void TDisplayForm::HeightSpinClick(int Tag, int value) {
  // Tag 0 sets the info layer's alpha; any other tag sets the height layer's.
  Image->setMasterAlpha(Tag != 0 ? kHeightLayer : kInfoLayer, value);
}

void TDisplayForm::ShowElement(int64_t X, int64_t Y) {
  const int32_t width = island().TheIsland.IWidth;
  // File units become tiles and then pixels. Pixel y runs down from the north edge, so the tile y
  // is taken from the width: with width 256 and Scaler 2, tile (10, 246) becomes pixel (20, 20).
  XHairX = mapdraw::roundToPixel(isd::tilesFromFileUnits(X) * Scaler);
  XHairY = mapdraw::roundToPixel((width - isd::tilesFromFileUnits(Y)) * Scaler);
  XHairOn = true;
  DrawGrids();
}

void TDisplayForm::HideElements() {
  XHairOn = false;
  DrawGrids();
}

// ---------------------------------------------------------------------------------------------
// Redraw

void TDisplayForm::DrawGrids() {
  const isd::Island& isl = island();
  // An island without a width draws nothing, which also keeps the division below from dividing by
  // zero.
  if (DontReact || isl.TheIsland.IWidth == 0) return;
  Image->setLayerVisible(kHeightLayer, layers_.item(isd::HeightMapLayer));
  QImage& info = Image->layer(kInfoLayer);
  // Pixels per tile on the info layer, corrected by BMapScale: a 768-pixel layer over width 256
  // with BMapScale 1 gives 3.
  Scaler = static_cast<float>(info.width()) / isl.TheIsland.IWidth / BMapScale;
  mapdraw::DrawPass pass(isl, layers_.settings(), session_.scaledHeights());
  pass.filters = layers_.filters();
  pass.editMode = InEditMode;
  pass.Scaler = Scaler;
  pass.displaySize = displaySize();
  pass.opacity = OpacitySpin->value();
  pass.crosshair = XHairOn;
  pass.crosshairAt = QPoint(XHairX, XHairY);
  // The zoom area is converted into pixels in the same way as the crosshair.
  pass.zoomArea = zoomAreaPixels();
  // The drawing skips what it cannot read and throws nothing.
  mapdraw::drawLayers(pass, info, infoPen_, Image->layer(kHeightLayer));
  Image->update();
}

QRect TDisplayForm::zoomAreaPixels() const {
  const std::optional<isd::TileRect>& area = session_.zoomArea();
  const int32_t width = island().TheIsland.IWidth;
  // No zoom area, or no width, gives an empty rectangle.
  if (!area || width <= 0) return {};
  // As the crosshair places a position: x east, y counted from the north edge.
  return QRect(QPoint(mapdraw::roundToPixel(area->Left * double(Scaler)),
                      mapdraw::roundToPixel((width - area->Top) * double(Scaler))),
               QPoint(mapdraw::roundToPixel(area->Right * double(Scaler)),
                      mapdraw::roundToPixel((width - area->Bottom) * double(Scaler))));
}

void TDisplayForm::ClearHeightMap() {
  mapdraw::ClearHeightMap(Image->layer(kHeightLayer), layers_.item(isd::HeightMapLayer),
                          OpacitySpin->value(), HeightSpin->value());
}

void TDisplayForm::DrawZoomFrame() {
  const int32_t width = island().TheIsland.IWidth;
  mapdraw::DrawZoomFrame(Image->layer(kHeightLayer), heightPen_, ZoomRect.toRectF(), displaySize(),
                         BMapScale, width);
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool TDisplayForm::mapScaled() const {
  // The mouse handlers divide by Scaler and BMapScale; a zero or non-finite Scaler, or a zero
  // BMapScale, leaves them out.
  return Scaler != 0 && std::isfinite(Scaler) && BMapScale != 0;
}

void TDisplayForm::ImageMouseDown(Qt::MouseButton Button, int X, int Y) {
  // Only a right press starts a zoom square, and not while one is already being drawn.
  if (DontReact || Zooming || Button != Qt::RightButton || !mapScaled()) return;
  if (!Image->layerVisible(kHeightLayer)) Image->setLayerVisible(kHeightLayer, true);
  // Pixels become tiles by dividing by Scaler and then by BMapScale.
  ZoomRect.Left = X / Scaler / BMapScale;
  ZoomRect.Top = Y / Scaler / BMapScale;
  Zooming = true;
  MoveZoom = false;
}

void TDisplayForm::ImageMouseMove(int X, int Y) {
  if (DontReact || !mapScaled()) return;
  const isd::Island& isl = island();
  const double SX = X / Scaler / BMapScale;
  const double SY = Y / Scaler / BMapScale;
  const int32_t height = isl.TheIsland.IHeight;
  const char separator = isl.decimalSeparator();
  xPanel->setText(QString::fromStdString(isd::formatFixed(SX, 2, separator)));
  // The y panel counts from the other edge: IHeight minus the pixel-derived row.
  yPanel->setText(QString::fromStdString(isd::formatFixed(height - SY, 2, separator)));

  // The height raster holds 0..255 each way; outside it the panel shows nothing.
  const double row = std::nearbyint(height - SY), col = std::nearbyint(SX);
  if (row >= 0 && row < isd::RasterSide && col >= 0 && col < isd::RasterSide)
    hPanel->setText(QString::number(isl.TheTiles.Heights[size_t(row)][size_t(col)]));
  else
    hPanel->clear();

  // The texture field under the mouse is given by rounded tile x and a y counted from IHeight,
  // less one.
  if (session_.showTextureAlphas())
    session_.pointAtTextureField(roundHalfEven(SX), height - roundHalfEven(SY) - 1);

  if (Zooming) {
    const int32_t width = isl.TheIsland.IWidth;
    // The square's side is the horizontal distance dragged, to either side; Right always lies that
    // far right of Left.
    const double D = std::fabs(ZoomRect.Left - SX);
    ZoomRect.Right = ZoomRect.Left + D;
    // A square past the east edge is moved back: width 256, Left 200 and SX 100 give D 100, so
    // Right becomes 256 and Left 156.
    if (ZoomRect.Right >= width) {
      ZoomRect.Right = width;
      ZoomRect.Left = width - D;
    }
    ZoomRect.Bottom = ZoomRect.Top + D;
    // The frame is drawn on the height layer, so that layer is cleared first and is the one a
    // right press makes visible.
    ClearHeightMap();
    DrawZoomFrame();
    MoveZoom = true;
    Image->update();
  }
}

TDisplayForm::TextureField TDisplayForm::textureFieldAt(double PX, double PY, double SW) {
  TextureField f;
  // A field width that is not positive, or not finite, returns the default field.
  if (!(SW > 0) || !std::isfinite(SW)) return f;
  auto index = [SW](double P) {
    // The start is ceil(P / SW) - 1; the two loops then correct floating-point error so that n is
    // the smallest value whose (n + 1) * SW reaches P. With SW 4: P 8 gives 1 and x 4, P 8.5 gives
    // 2 and x 8, P 0 gives 0.
    double n = std::max(0.0, std::ceil(P / SW) - 1);
    while (n > 0 && n * SW >= P) --n;  // smallest n: its predecessor must fall short
    while ((n + 1) * SW < P) ++n;      // and (n + 1) * SW must reach P
    return n;
  };
  f.x = mapdraw::roundToPixel(index(PX) * SW);
  f.y = mapdraw::roundToPixel(index(PY) * SW);
  // The size is SW truncated and capped at 1e9 so that it fits an int.
  f.size = static_cast<int>(std::min(std::trunc(SW), 1e9));
  return f;
}

void TDisplayForm::ImageMouseUp(Qt::MouseButton, int X, int Y) {
  if (DontReact) return;
  const int W = displaySize();
  const int32_t textureWidth = island().TheIsland.FstTexture.Width;
  // Without a texture block there are no fields to show.
  if (session_.showTextureAlphas() && doc_.editStructure() == isd::NoStructure &&
      textureWidth > 0 && W > 0) {
    // Window pixels become background pixels: IOrig 768, W 384 and X 100 give 200. The field width
    // is the background width over the texture width.
    const double PX = double(IOrig) * X / W, PY = double(IOrig) * Y / W;
    const TextureField f = textureFieldAt(PX, PY, double(IOrig) / textureWidth);
    session_.chooseTextureField(f.x, f.y, f.size);
  }
  // Only a press followed by a move hands the square to the session.
  if (Zooming && MoveZoom) {
    session_.zoomInto(ZoomRect.toRectF(), BMapScale);
    Zooming = false;
    MoveZoom = false;
    DrawGrids();
  }
}
