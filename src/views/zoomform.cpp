#include "views/zoomform.h"

#include "views/layerdrawing.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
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

#include "app/document.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/reference.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"

using isd::truncToInt;

namespace {

constexpr int kToolbarHeight = 26;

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

TZoomForm::TZoomForm(IslandDocument& doc, MapLayers& layers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      doc_(doc),
      layers_(layers) {
  setWindowTitle(QStringLiteral("Who's Zoomin' Who?"));
  buildControls();
  Image->addLayer(QSize(kSide, kSide), QRectF(0, 0, kSide, kSide), 0xFFFFFFFF);
  Image->setMasterAlpha(0, OpacitySpin->value());
  Scale = 1.0f;
  followDocument();
}

void TZoomForm::followDocument() {
  connect(&doc_, &IslandDocument::zoomRequested, this, [this](const QRectF& R, float scale) {
    guarded([&] { ZoomMap(R, scale); });
    ZommVisible(true);
  });
  connect(&doc_, &IslandDocument::structureChosen, this, &TZoomForm::structureChosen);
  // A loaded island leaves edit mode; a new island enters it with nothing chosen.
  connect(&doc_, &IslandDocument::islandLoaded, this, [this] { ZommVisible(false); });
  connect(&doc_, &IslandDocument::islandStarted, this, [this] {
    if (isVisible()) DrawStructure();
  });
}

void TZoomForm::structureChosen(int k) {
  const isd::Layer layer = isd::structureInfo(k).layer;
  if (layer != isd::NoLayer) SetDrawColor(layers_.colour(layer));
  if (k == isd::NoStructure)
    ZommVisible(false);
  else if (isVisible())
    DrawStructure();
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
  connect(Image, &LayeredImage::mouseMoved, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    guarded([this, p] { ImageMouseMove(p.x(), p.y()); });
  });
  connect(Image, &LayeredImage::mouseReleased, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    guarded([this, p] { ImageMouseUp(p.x(), p.y()); });
  });
}

void TZoomForm::buildMenu(QMenuBar* menu) {
  QMenu* file = menu->addMenu(QString::fromUtf8("Laden/Speichern"));
  file->addAction(QString::fromUtf8("Elemente im Ausschnitt in eine Datei abspeichern"), this,
                  [this] { guarded([this] { SaveMenuItemClick(); }); });
  file->addAction(QString::fromUtf8("Elemente aus einer Datei hinzufügen"), this,
                  [this] { guarded([this] { LoadMenuItemClick(); }); });
  file->addSeparator();
  file->addAction(QString::fromUtf8("Fenster schliesswen"));  // has no action
  QMenu* area = menu->addMenu(QString::fromUtf8("Zoomarea"));
  area->addAction(QString::fromUtf8("Alle Elemente in Zoomarea löschen"), this, [this] {
    if (island().grids.GetNumLinesInGrid(isd::TempGrid) > 0) ClearElements(false);
  });
  area->addAction(QString::fromUtf8("Alle Elemente auf der Insel löschen"), this, [this] {
    if (island().grids.GetNumLinesInGrid(isd::TempGrid) > 0) ClearElements(true);
  });
}

// ---- messages and guards --------------------------------------------------------------------

void TZoomForm::reportError(const QString& text) {
  if (messageSink_) {
    messageSink_(text);
    return;
  }
  QMessageBox::warning(this, windowTitle(), text);
}

void TZoomForm::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
  }
}

const mapdraw::DrawFilters& TZoomForm::filters() const {
  return layers_.filters();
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
  const QImage& bg = Image->background();
  if (bg.isNull())
    Image->setLayerRect(0, QRectF(0, 0, kSide, kSide));
  else
    Image->setLayerRect(0, QRectF(0, 0, bg.width(), bg.height()));
}

// ---- the calls of the map window ------------------------------------------------------------

void TZoomForm::ZoomMap(const QRectF& R, float BMapScale) {
  const isd::IslandDataRec& isl = island().TheIsland;
  if (isl.IWidth <= 0) return;  // no island: nothing to zoom into
  const double left = R.left(), top = R.top(), right = R.right(), bottom = R.bottom();
  CoordRect = {truncToInt(left), truncToInt(isl.IHeight - top), truncToInt(right),
               truncToInt(isl.IHeight - bottom)};
  Scale = static_cast<float>((right - left) / kSide);
  if (Scale < 0.01f) return;  // a side below 5.12 tiles keeps the previous picture
  ShiftIn = truncToInt(0.5 / Scale);
  DeltaIn = truncToInt(0.35 / Scale);
  // Before any minimap is loaded the map has no scale; it then assumes a 384-pixel picture.
  MapScale = BMapScale > 0 ? BMapScale : 1.0f;
  D = static_cast<float>(384.0 / MapScale / isl.IWidth);
  DrawRect = {static_cast<float>(D * left), static_cast<float>(D * top),
              static_cast<float>(D * right), static_cast<float>(D * bottom)};
  ShiftView(0, 0);
}

void TZoomForm::ZommVisible(bool Vis) {
  setVisible(Vis);
}

void TZoomForm::SetDrawColor(uint32_t C) {
  DrawColor = C;
}

void TZoomForm::ShiftView(int DX, int DY) {
  const int side = static_cast<int>(isd::roundHalfEven(DrawRect.Right - DrawRect.Left));
  CoordRect.Left += DX;
  CoordRect.Right += DX;
  CoordRect.Top -= DY;
  CoordRect.Bottom -= DY;
  GetZommDataFrame();
  DrawRect.Left += DX * D;
  DrawRect.Right += DX * D;
  DrawRect.Top += DY * D;
  DrawRect.Bottom += DY * D;
  if (!refreshPicture(side)) return;
  DrawStructure();
}

// Crops the area from the map's picture into a side by side picture, stores it as
// "Zoomed.bmp" in the working folder and shows the stored file as the background.
bool TZoomForm::refreshPicture(int side) {
  if (side < 1) return true;  // no area yet: the background stays
  QImage crop(side, side, QImage::Format_RGB32);
  crop.fill(0xFF000000);
  const QImage& mapPicture = doc_.mapPicture();
  if (!mapPicture.isNull()) {
    const QRectF source(QPointF(truncToInt(DrawRect.Left), truncToInt(DrawRect.Top)),
                        QPointF(truncToInt(DrawRect.Right), truncToInt(DrawRect.Bottom)));
    QPainter p(&crop);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, side, side), mapPicture, source);
  }
  const QString path = QDir::current().filePath(QStringLiteral("Zoomed.bmp"));
  if (!crop.save(path, "BMP")) {
    reportError(QStringLiteral("Zoomed.bmp kann nicht geschrieben werden: ") + path);
    return false;
  }
  QImage stored;
  if (!stored.load(path, "BMP")) {
    reportError(QStringLiteral("Zoomed.bmp kann nicht gelesen werden: ") + path);
    return false;
  }
  Image->setBackground(stored);
  placeLayer();
  return true;
}

// ---- the shift buttons ---------------------------------------------------------------------
// A full step that would cross the island edge moves the area up to the edge instead.

void TZoomForm::ToLeftButtonClick() {
  const int J = JumpSpin->value();
  if (CoordRect.Left - J >= 0)
    ShiftView(-J, 0);
  else if (CoordRect.Left > 0)
    ShiftView(-CoordRect.Left, 0);
}

void TZoomForm::ToRightButtonClick() {
  const int J = JumpSpin->value();
  const int room = island().TheIsland.IWidth - CoordRect.Right;
  if (room - J >= 0)
    ShiftView(J, 0);
  else if (room > 0)
    ShiftView(room, 0);
}

void TZoomForm::UpButtonClick() {
  const int J = JumpSpin->value();
  const int room = island().TheIsland.IHeight - CoordRect.Top;
  if (CoordRect.Top + J <= island().TheIsland.IHeight)
    ShiftView(0, -J);
  else if (room > 0)
    ShiftView(0, -room);
}

void TZoomForm::DownButtonClick() {
  const int J = JumpSpin->value();
  if (CoordRect.Bottom - J >= 0)
    ShiftView(0, J);
  else if (CoordRect.Bottom > 0)
    ShiftView(0, CoordRect.Bottom);
}

// ---- positions -----------------------------------------------------------------------------

void TZoomForm::GetZommDataFrame() {
  ZoomRect = isd::zoomDataFrame(island().grids, CoordRect);
}

bool TZoomForm::GetFloatCoords(int Row) {
  XFloat = YFloat = 0;
  auto p = isd::editorListPosition(island().grids, Row);
  if (!p) return false;
  XFloat = p->x;
  YFloat = p->y;
  return true;
}

int TZoomForm::FindInGrid(float XS, float YS) {
  const int n = island().grids.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) {
    if (!GetFloatCoords(row)) continue;
    if (std::fabs(XS - XFloat) < 0.5f && std::fabs(YS - YFloat) < 0.5f) return row;
  }
  return -1;
}

// ---- pixels --------------------------------------------------------------------------------

void TZoomForm::fillRect(int x1, int y1, int x2, int y2, QRgb color) {
  mapdraw::fillRectClipped(layer(), x1, y1, x2, y2, color);
}

// A one-pixel line from the pen position to (x, y), the end pixel excluded; the pen moves
// to (x, y). The segment is clipped first, so far-away ends cost nothing.
void TZoomForm::lineTo(int x, int y) {
  QImage& img = layer();
  const QPoint from = pen_;
  pen_ = QPoint(x, y);
  const double x0 = from.x(), y0 = from.y();
  const double dx = double(x) - x0, dy = double(y) - y0;
  double t0 = 0, t1 = 1;
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  const double lo = -1, hiX = img.width(), hiY = img.height();
  if (!clip(-dx, x0 - lo) || !clip(dx, hiX - x0) || !clip(-dy, y0 - lo) || !clip(dy, hiY - y0))
    return;
  int ax = static_cast<int>(std::lround(x0 + t0 * dx)),
      ay = static_cast<int>(std::lround(y0 + t0 * dy));
  const int bx = static_cast<int>(std::lround(x0 + t1 * dx)),
            by = static_cast<int>(std::lround(y0 + t1 * dy));
  const bool includeEnd = t1 < 1;
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  const int adx = std::abs(bx - ax), ady = -std::abs(by - ay);
  int err = adx + ady;
  const QRgb color = DrawColor;
  for (;;) {
    const bool atEnd = ax == bx && ay == by;
    if (atEnd && !includeEnd) break;
    if (ax >= 0 && ay >= 0 && ax < img.width() && ay < img.height())
      reinterpret_cast<QRgb*>(img.scanLine(ay))[ax] = color;
    if (atEnd) break;
    const int e2 = 2 * err;
    if (e2 >= ady) {
      err += ady;
      ax += sx;
    }
    if (e2 <= adx) {
      err += adx;
      ay += sy;
    }
  }
}

void TZoomForm::markAt(int X, int Y) {
  fillRect(X - DeltaIn, Y - DeltaIn, X + DeltaIn, Y + DeltaIn, DrawColor);
}

void TZoomForm::DrawMark(float XS, float YS, int DrMode) {
  if (XS < CoordRect.Left || XS > CoordRect.Right || YS > CoordRect.Top || YS < CoordRect.Bottom)
    return;
  const float xs = static_cast<float>((double(XS) - CoordRect.Left) / Scale);
  const float ys = static_cast<float>(kSide - (double(YS) - CoordRect.Bottom) / Scale);
  const int X = truncToInt(xs) + ShiftIn;
  const int Y = truncToInt(ys) + ShiftIn;
  if (FstSet) {
    XFst = xs;
    YFst = ys;
    FstSet = false;
  }
  switch (DrMode) {
    case 0:
      pen_ = QPoint(X, Y);
      break;
    case 1:
      markAt(X, Y);
      break;
    case 2:
      pen_ = QPoint(X, Y);
      markAt(X, Y);
      break;
    case 3:
      lineTo(X, Y);
      markAt(X, Y);
      break;
    case 4:
      lineTo(truncToInt(ShiftIn + double(XFst)), truncToInt(ShiftIn + double(YFst)));
      break;
    default:
      lineTo(X, Y);
      break;
  }
}

// ---- the redraw ----------------------------------------------------------------------------

void TZoomForm::DrawStructure() {
  layer().fill(0xFFFFFFFF);
  if (Scale >= 0.01f) {
    FstSet = true;
    XFst = YFst = 0;
    switch (doc_.editStructure()) {
      case 7:
        drawFogbanks();
        break;
      case 9:
        drawRivers();
        break;
      case 10:
        drawAIPoints();
        break;
      case 20:
        drawHeightMap();
        break;
      default:
        drawGeneric();
        break;
    }
  }
  Image->update();
}

void TZoomForm::drawGeneric() {
  const auto& g = island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) {
    if (g.GetFromGrid(isd::TempGrid, 1, row).empty()) continue;
    if (GetFloatCoords(row)) DrawMark(XFloat, YFloat, 1);
  }
}

void TZoomForm::drawAIPoints() {
  const mapdraw::DrawFilters& f = filters();
  const auto& g = island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) {
    auto type = isd::parseInt32(g.GetFromGrid(isd::TempGrid, 0, row));
    if (!type) continue;  // a malformed type cell: the row is skipped
    if (f.aiTypeShown(*type) && GetFloatCoords(row)) DrawMark(XFloat, YFloat, 1);
  }
}

void TZoomForm::drawFogbanks() {
  const auto& g = island().grids;
  const char sep = island().decimalSeparator();
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) {
    if (!GetFloatCoords(row)) continue;
    auto right = isd::parseFraction(g.GetFromGrid(isd::TempGrid, 3, row), sep);
    auto bottom = isd::parseFraction(g.GetFromGrid(isd::TempGrid, 4, row), sep);
    if (!right || !bottom) continue;
    const int L = truncToInt(std::max((double(XFloat) - CoordRect.Left) / Scale, 0.0));
    const int T = truncToInt(std::max(kSide - (double(YFloat) - CoordRect.Bottom) / Scale, 0.0));
    const int R = truncToInt(std::min((*right - CoordRect.Left) / Scale, double(kSide - 1)));
    const int B =
        truncToInt(std::min(kSide - (*bottom - CoordRect.Bottom) / Scale, double(kSide - 1)));
    pen_ = QPoint(L, T);
    lineTo(L, B);
    lineTo(R, B);
    lineTo(R, T);
    lineTo(L, T);
  }
}

void TZoomForm::drawRivers() {
  const mapdraw::DrawFilters& f = filters();
  const auto& g = island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  int Step = 0;
  for (int row = 1; row <= n; ++row) {
    std::string_view kind = g.GetFromGrid(isd::TempGrid, 0, row);
    if (kind.empty()) {
      if (f.riverPoints && !g.GetFromGrid(isd::TempGrid, 1, row).empty() && GetFloatCoords(row))
        DrawMark(XFloat, YFloat, 1);
      FstSet = true;
    } else if (kind == "BuildBlock" && f.riverBuild) {
      if (!GetFloatCoords(row)) continue;
      if (Step != 1) {
        const bool wasFirst = FstSet;
        DrawMark(XFloat, YFloat, 2);
        if (wasFirst && !FstSet) Step = 1;
      } else {
        DrawMark(XFloat, YFloat, 3);
      }
    } else if (kind == "PathBlock" && f.riverPath) {
      if (Step == 1) {
        // The build-block line ends here: close it back to its first point, as the map does,
        // and let the next build-block line start afresh.
        Step = 0;
        lineTo(truncToInt(ShiftIn + double(XFst)), truncToInt(ShiftIn + double(YFst)));
        FstSet = true;
      }
      if (GetFloatCoords(row)) DrawMark(XFloat, YFloat, 1);
    }
  }
}

void TZoomForm::drawHeightMap() {
  const int width = CoordRect.Right - CoordRect.Left;
  if (width <= 0) return;
  const int size = kSide / width + 1;
  const auto& H = doc_.scaledHeights();
  const int iFrom = std::max(CoordRect.Left, 0),
            iTo = std::min(CoordRect.Right - 1, isd::MaxIslandSize);
  const int jFrom = std::max(CoordRect.Bottom, 0),
            jTo = std::min(CoordRect.Top - 1, isd::MaxIslandSize);
  for (int I = iFrom; I <= iTo; ++I) {
    for (int J = jFrom; J <= jTo; ++J) {
      const int v = H[static_cast<size_t>(J)][static_cast<size_t>(I)];
      const int X = truncToInt((I - CoordRect.Left) / double(Scale));
      const int Y = truncToInt(kSide - (J - CoordRect.Bottom) / double(Scale));
      fillRect(X, Y, X + size, Y + size, qRgb(v, v, v));
    }
  }
}

// ---- the mouse -----------------------------------------------------------------------------

void TZoomForm::ImageMouseMove(int X, int Y) {
  const double SX = X * double(Scale) + CoordRect.Left;
  const double SY = (kSide - Y) * double(Scale) + CoordRect.Bottom;
  const int64_t row = isd::roundHalfEven(SY), col = isd::roundHalfEven(SX);
  // Outside the raster (the area can reach past the island's edges) the panel stays empty.
  if (row >= 0 && row <= isd::MaxIslandSize && col >= 0 && col <= isd::MaxIslandSize)
    TestPanel->setText(QString::number(
        island().TheTiles.Heights[static_cast<size_t>(row)][static_cast<size_t>(col)]));
  else
    TestPanel->clear();
  const char sep = island().decimalSeparator();
  xPanel->setText(QString::fromStdString(isd::formatFixed(SX, 2, sep)));
  yPanel->setText(QString::fromStdString(isd::formatFixed(SY, 2, sep)));
}

void TZoomForm::ImageMouseUp(int X, int Y) {
  const float SX = static_cast<float>(X * double(Scale) + CoordRect.Left);
  const float SY = static_cast<float>((kSide - Y) * double(Scale) + CoordRect.Bottom);
  GridLine = FindInGrid(SX, SY);
  if (doc_.editStructure() > isd::NoStructure) doc_.clickEditorRow(GridLine, SX, SY);
}

// ---- the other controls --------------------------------------------------------------------

void TZoomForm::OpacitySpinClick() {
  Image->setMasterAlpha(0, OpacitySpin->value());
}

void TZoomForm::HideButtonClick() {
  hide();
}

// ---- the zoom-area file --------------------------------------------------------------------

void TZoomForm::SaveMenuItemClick() {
  if (doc_.editStructure() <= 0) return;
  const QString name = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                    QStringLiteral("Textfile *.txt (*.txt)"));
  if (name.isEmpty()) return;
  SaveZoomArea(name);
}

void TZoomForm::SaveZoomArea(const QString& fileName) {
  if (doc_.editStructure() <= 0) return;
  const std::string path = isd::zoomAreaFileName(QFile::encodeName(fileName).toStdString());
  const std::string text =
      isd::zoomAreaFileText(island().grids, doc_.editStructure(), CoordRect, ZoomRect);
  try {
    isd::saveFileAtomically(path, text);
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
  }
}

void TZoomForm::LoadMenuItemClick() {
  if (doc_.editStructure() <= 0) return;
  const QString name = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                    QStringLiteral("Textfile *.txt (*.txt)"));
  if (name.isEmpty()) return;
  LoadZoomArea(name);
}

bool TZoomForm::LoadZoomArea(const QString& S) {
  if (doc_.editStructure() <= 0) return false;
  const std::string path = isd::zoomAreaFileName(QFile::encodeName(S).toStdString());
  auto lines = isd::readTextLines(path);
  if (!lines) {
    reportError(QStringLiteral("Fehler: Datei kann nicht gelesen werden: ") +
                QFile::decodeName(path.c_str()));
    return false;
  }
  const isd::ZoomFileCheck check = isd::GoodFile(*lines, doc_.editStructure());
  if (!check.accepted()) reportError(QString::fromStdString(check.message));
  // An accepted file adds no element to any table.
  return check.accepted();
}

void TZoomForm::ClearElements(bool) {
  // Counts the editor list's rows and removes nothing: no table changes.
  (void)island().grids.GetNumLinesInGrid(isd::TempGrid);
}
