#include "views/displayform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolBar>
#include <cmath>

#include "island/island.h"
#include "island/numbers.h"
#include "views/drawselection.h"
#include "views/layeredimage.h"
#include "views/textureform.h"
#include "views/zoomform.h"

namespace {

constexpr int kInitialSize = 384;
constexpr double kPictureReference = 384.0;  // layers lie over (0, 0)-(384, 384) of the picture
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

int roundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

TDisplayForm::TDisplayForm(Windows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      windows_(windows) {
  setObjectName("DisplayForm");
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
}

void TDisplayForm::buildToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setGeometry(0, 0, kInitialSize, kToolBarHeight);
  xPanel = makePanel(ToolBar1, "xPanel", 52);
  yPanel = makePanel(ToolBar1, "yPanel", 52);
  hPanel = makePanel(ToolBar1, "hPanel", 52);
  hPanel->setToolTip("unscaled height of tile");
  SizeSpin = makeSpin(ToolBar1, "SizeSpin", 384, 1200, 100, kInitialSize, "Display size in pixel");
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

  connect(SizeSpin, &QSpinBox::valueChanged, this, [this] { SizeSpinChange(); });
  connect(OpacitySpin, &QSpinBox::valueChanged, this, [this](int v) { HeightSpinClick(0, v); });
  connect(HeightSpin, &QSpinBox::valueChanged, this, [this](int v) { HeightSpinClick(1, v); });
}

void TDisplayForm::closeEvent(QCloseEvent* event) {
  event->ignore();
}

void TDisplayForm::log(const QString& line) {
  if (windows_.Form1) windows_.Form1->log(line);
}

void TDisplayForm::linkViews() {
  if (windows_.ZoomForm && windows_.ZoomForm != linkedZoom_) {
    linkedZoom_ = windows_.ZoomForm;
    linkedZoom_->SetFilterSource([this] {
      ZoomFilters z;
      if (!windows_.DrawSelection) return z;
      const mapdraw::DrawFilters f = windows_.DrawSelection->filters();
      z.AIType1 = f.aiType1;
      z.AIType2 = f.aiType2;
      z.AIType3 = f.aiType3;
      z.AIType5 = f.aiType5;
      z.RiverType1 = f.riverPoints;
      z.RiverType2 = f.riverBuild;
      z.RiverType3 = f.riverPath;
      return z;
    });
    linkedZoom_->SetMapPicture(Image->background());
  }
  if (windows_.TextureForm && windows_.TextureForm != linkedTexture_) {
    linkedTexture_ = windows_.TextureForm;
    linkedTexture_->SetMapPanelsSink(
        [this](const QString& x, const QString& y) { setPositionPanels(x, y); });
    linkedTexture_->SetMapPicture(Image->background());
  }
}

int TDisplayForm::displaySize() const {
  return SizeSpin->value();
}

bool TDisplayForm::drawItem(int i) const {
  return i >= 0 && i < mapdraw::kLayerEntries && settings_.DrawItems[static_cast<size_t>(i)];
}

void TDisplayForm::setDrawItem(int i, bool on) {
  if (i >= 0 && i < mapdraw::kLayerEntries) settings_.DrawItems[static_cast<size_t>(i)] = on;
}

uint32_t TDisplayForm::drawColor(int i) const {
  if (i < 0 || i >= mapdraw::kLayerEntries) return 0;
  return settings_.DrawColors[static_cast<size_t>(i)];
}

const QImage& TDisplayForm::minimapPicture() const {
  return Image->background();
}

void TDisplayForm::setPositionPanels(const QString& x, const QString& y) {
  xPanel->setText(x);
  yPanel->setText(y);
}

// ---------------------------------------------------------------------------------------------
// Calls of the main window

void TDisplayForm::SetDontReact(bool OK) {
  DontReact = OK;
}

void TDisplayForm::SetSpin() {
  DontReact = true;
  const int32_t width = windows_.island ? windows_.island->TheIsland.IWidth : 0;
  // A header without a width gives no multiple to step by; the size stays as it is.
  if (width > 0) {
    SizeSpin->setSingleStep(width);
    const double multiple = std::nearbyint(600.0 / width);
    SizeSpin->setValue(static_cast<int>(std::clamp(width * multiple, 384.0, 1200.0)));
  }
  SizeSpin->setEnabled(true);
  DontReact = false;
}

void TDisplayForm::SetEditMode(bool B) {
  InEditMode = B;
  const int k = windows_.island ? windows_.island->EditStructure : 0;
  linkViews();
  TZoomForm* zoom = windows_.ZoomForm;
  if (!zoom) return;
  if (k >= 1 && k <= 20) zoom->SetDrawColor(settings_.DrawColors[static_cast<size_t>(k - 1)]);
  if (!B)
    zoom->ZommVisible(false);
  else if (zoom->isVisible())
    zoom->DrawStructure();
}

void TDisplayForm::LoadMinimap(const QString& S) {
  setWindowTitle(S);
  show();
  try {
    QImage picture;
    if (!picture.load(S) || picture.width() <= 0) return;
    Image->setBackground(picture);
    linkViews();
    if (windows_.ZoomForm) windows_.ZoomForm->SetMapPicture(Image->background());
    if (windows_.TextureForm) windows_.TextureForm->SetMapPicture(Image->background());
    IOrig = picture.width();
    BMapScale = static_cast<float>(384.0 / IOrig);
    log(QString("Bitmap dim  %1").arg(IOrig));
    CalcHeightMap();
    ResizeDisplay();
  } catch (...) {
    // A picture that cannot be shown leaves the map as it was, without a message.
  }
}

void TDisplayForm::CalcHeightMap() {
  if (!windows_.island) return;
  isd::Island& isl = *windows_.island;
  const int32_t Min = isl.TheIsland.MinHeight, Max = isl.TheIsland.MaxHeight;
  if (Max - Min == 0) return;
  const double R = 255.0 / (double(Max) - Min);
  const int rows = std::clamp(isl.TheIsland.IWidth, 0, isd::RasterSide);
  const int columns = std::clamp(isl.TheIsland.IHeight, 0, isd::RasterSide);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const double v = (isl.TheTiles.Heights[size_t(i)][size_t(j)] - double(Min)) * R;
      isl.TheTiles.ScaledH[size_t(i)][size_t(j)] =
          static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0));
    }
}

void TDisplayForm::ResizeDisplay() {
  if (DontReact) return;
  const int W = displaySize();
  Rect = QRect(0, 0, W, W);
  setFixedSize(W, W + kToolBarHeight);
  ToolBar1->setGeometry(0, 0, W, kToolBarHeight);
  Image->setGeometry(0, kToolBarHeight, W, W);
  Image->resizeLayer(kInfoLayer, QSize(W, W), kClearLayer);
  Image->resizeLayer(kHeightLayer, QSize(W, W), kClearLayer);
  log(QString("Layer size  %1").arg(W));
  DrawGrids();
  Image->update();
}

void TDisplayForm::SizeSpinChange() {
  if (DontReact) return;
  if (XHairOn) {
    XHairOn = false;
    if (windows_.Form1) windows_.Form1->showCrosshairButton(false);
  }
  ResizeDisplay();
}

void TDisplayForm::HeightSpinClick(int Tag, int value) {
  Image->setMasterAlpha(Tag != 0 ? kHeightLayer : kInfoLayer, value);
}

void TDisplayForm::ShowElement(int64_t X, int64_t Y) {
  const int32_t width = windows_.island ? windows_.island->TheIsland.IWidth : 0;
  XHairX = mapdraw::roundToPixel(double(X) * Scaler / 4096.0);
  XHairY = mapdraw::roundToPixel((width - double(Y) / 4096.0) * Scaler);
  XHairOn = true;
  DrawGrids();
}

void TDisplayForm::HideElements() {
  XHairOn = false;
  DrawGrids();
}

void TDisplayForm::SetDrawColor(int I, uint32_t C) {
  if (I < 0 || I >= mapdraw::kLayerEntries) return;
  settings_.DrawColors[static_cast<size_t>(I)] =
      (C & 0x00FFFFFF) | static_cast<uint32_t>(HeightSpin->value()) << 24;
}

// ---------------------------------------------------------------------------------------------
// Redraw

void TDisplayForm::DrawGrids() {
  if (DontReact || !windows_.island || windows_.island->TheIsland.IWidth == 0) return;
  const isd::Island& isl = *windows_.island;
  try {
    Image->setLayerVisible(kHeightLayer, settings_.DrawItems[mapdraw::kHeightMap]);
    QImage& info = Image->layer(kInfoLayer);
    Scaler = static_cast<float>(info.width()) / isl.TheIsland.IWidth / BMapScale;
    mapdraw::DrawPass pass(isl, settings_);
    if (windows_.DrawSelection) pass.filters = windows_.DrawSelection->filters();
    pass.editMode = InEditMode;
    pass.Scaler = Scaler;
    pass.displaySize = displaySize();
    pass.opacity = OpacitySpin->value();
    pass.crosshair = XHairOn;
    pass.crosshairAt = QPoint(XHairX, XHairY);
    mapdraw::drawLayers(pass, info, infoPen_, Image->layer(kHeightLayer));
  } catch (...) {
    // The redraw never throws by design; whatever was drawn stays.
  }
  Image->update();
}

void TDisplayForm::ClearHeightMap() {
  mapdraw::ClearHeightMap(Image->layer(kHeightLayer), settings_.DrawItems[mapdraw::kHeightMap],
                          OpacitySpin->value(), HeightSpin->value());
}

void TDisplayForm::DrawZoomFrame() {
  const int32_t width = windows_.island ? windows_.island->TheIsland.IWidth : 0;
  mapdraw::DrawZoomFrame(Image->layer(kHeightLayer), heightPen_, ZoomRect.toRectF(), displaySize(),
                         BMapScale, width);
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool TDisplayForm::mapScaled() const {
  return windows_.island && Scaler != 0 && std::isfinite(Scaler) && BMapScale != 0;
}

void TDisplayForm::ImageMouseDown(Qt::MouseButton Button, int X, int Y) {
  if (DontReact || Zooming || Button != Qt::RightButton || !mapScaled()) return;
  if (!Image->layerVisible(kHeightLayer)) Image->setLayerVisible(kHeightLayer, true);
  ZoomRect.Left = X / Scaler / BMapScale;
  ZoomRect.Top = Y / Scaler / BMapScale;
  Zooming = true;
  MoveZoom = false;
}

void TDisplayForm::ImageMouseMove(int X, int Y) {
  if (DontReact || !mapScaled()) return;
  linkViews();
  const isd::Island& isl = *windows_.island;
  const double SX = X / Scaler / BMapScale;
  const double SY = Y / Scaler / BMapScale;
  const int32_t height = isl.TheIsland.IHeight;
  const char separator = isl.decimalSeparator();
  xPanel->setText(QString::fromStdString(isd::formatFixed(SX, 2, separator)));
  yPanel->setText(QString::fromStdString(isd::formatFixed(height - SY, 2, separator)));

  // The height raster holds 0..255 each way; outside it the panel shows nothing.
  const double row = std::nearbyint(height - SY), col = std::nearbyint(SX);
  if (row >= 0 && row < isd::RasterSide && col >= 0 && col < isd::RasterSide)
    hPanel->setText(QString::number(isl.TheTiles.Heights[size_t(row)][size_t(col)]));
  else
    hPanel->clear();

  if (windows_.Form1 && windows_.Form1->showTextureAlphas() && windows_.TextureForm)
    windows_.TextureForm->SetTextures(roundHalfEven(SX), height - roundHalfEven(SY) - 1);

  if (Zooming) {
    const int32_t width = isl.TheIsland.IWidth;
    const double D = std::fabs(ZoomRect.Left - SX);
    ZoomRect.Right = ZoomRect.Left + D;
    if (ZoomRect.Right >= width) {
      ZoomRect.Right = width;
      ZoomRect.Left = width - D;
    }
    ZoomRect.Bottom = ZoomRect.Top + D;
    ClearHeightMap();
    DrawZoomFrame();
    MoveZoom = true;
    Image->update();
  }
}

TDisplayForm::TextureField TDisplayForm::textureFieldAt(double PX, double PY, double SW) {
  TextureField f;
  if (!(SW > 0) || !std::isfinite(SW)) return f;
  auto index = [SW](double P) {
    double n = std::max(0.0, std::ceil(P / SW) - 1);
    while (n > 0 && n * SW >= P) --n;  // smallest n: its predecessor must fall short
    while ((n + 1) * SW < P) ++n;      // and (n + 1) * SW must reach P
    return n;
  };
  f.x = mapdraw::roundToPixel(index(PX) * SW);
  f.y = mapdraw::roundToPixel(index(PY) * SW);
  f.size = static_cast<int>(std::min(std::trunc(SW), 1e9));
  return f;
}

void TDisplayForm::ImageMouseUp(Qt::MouseButton, int X, int Y) {
  if (DontReact) return;
  linkViews();
  const int W = displaySize();
  const isd::Island* isl = windows_.island;
  const int32_t textureWidth = isl ? isl->TheIsland.FstTexture.Width : 0;
  const bool showTextures = windows_.Form1 && windows_.Form1->showTextureAlphas();
  // Without a texture block there are no fields to show.
  if (showTextures && isl && isl->EditStructure == 0 && textureWidth > 0 && W > 0 &&
      windows_.TextureForm) {
    const double PX = double(IOrig) * X / W, PY = double(IOrig) * Y / W;
    const TextureField f = textureFieldAt(PX, PY, double(IOrig) / textureWidth);
    windows_.TextureForm->DrawTextures(f.x, f.y, f.size, Image->background());
  }
  if (Zooming && MoveZoom) {
    if (windows_.ZoomForm)
      windows_.ZoomForm->ZoomMap(ZoomRect.toRectF(), BMapScale, Image->background());
    Zooming = false;
    MoveZoom = false;
    if (windows_.ZoomForm) windows_.ZoomForm->ZommVisible(true);
    DrawGrids();
  }
}
