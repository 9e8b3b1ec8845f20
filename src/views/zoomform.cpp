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

#include "document/document.h"
#include "document/session.h"
#include "island/brushes.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/reference.h"
#include "island/savefile.h"
#include "island/structures.h"
#include "island/zoommerge.h"
#include "views/brushsettings.h"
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

TZoomForm::TZoomForm(IslandDocument& doc, EditingSession& session, MapLayers& layers,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      doc_(doc),
      session_(session),
      layers_(layers),
      brush_(std::make_unique<BrushSettings>()) {
  setWindowTitle(QStringLiteral("Who's Zoomin' Who?"));
  setFocusPolicy(Qt::ClickFocus);
  buildControls();
  Image->addLayer(QSize(kSide, kSide), QRectF(0, 0, kSide, kSide), 0xFFFFFFFF);
  Image->setMasterAlpha(0, OpacitySpin->value());
  Scale = 1.0f;
  followDocument();
}

TZoomForm::~TZoomForm() = default;

void TZoomForm::followDocument() {
  connect(&session_, &EditingSession::zoomRequested, this, [this](const QRectF& R, float scale) {
    guarded([&] { ZoomMap(R, scale); });
    ZommVisible(true);
  });
  connect(&doc_, &IslandDocument::structureChosen, this, &TZoomForm::structureChosen);
  // A loaded island leaves edit mode; a new island enters it with nothing chosen.
  connect(&doc_, &IslandDocument::islandLoaded, this, [this] { ZommVisible(false); });
  connect(&doc_, &IslandDocument::islandStarted, this, [this] {
    if (isVisible()) DrawStructure();
  });
  // Every edit and every undo: the selection stays on its row while the row is there, and the
  // data frame (what a zoom-area file saves) covers the rows as they now stand.
  connect(&doc_, &IslandDocument::islandEdited, this, [this] {
    if (Selected > island().grids.GetNumLinesInGrid(isd::TempGrid)) Selected = -1;
    if (doc_.editStructure() > 0) GetZommDataFrame();
    if (isVisible()) DrawStructure();
  });
  connect(&doc_, &IslandDocument::islandAboutToBeReplaced, this, [this] {
    Selected = GridLine = -1;
    gesture_ = {};
  });
  connect(&doc_, &IslandDocument::strokeDabbed, this, &TZoomForm::redrawDab);
}

void TZoomForm::structureChosen(int k) {
  const isd::Layer layer = isd::structureInfo(k).layer;
  if (layer != isd::NoLayer) SetDrawColor(layers_.colour(layer));
  Selected = -1;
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
  connect(Image, &LayeredImage::mousePressed, this, [this](QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);  // the Delete key reaches the window
    const QPoint p = e->position().toPoint();
    const Qt::KeyboardModifiers m = e->modifiers();
    guarded([this, p, m] { ImageMousePress(p.x(), p.y(), m); });
  });
  connect(Image, &LayeredImage::mouseMoved, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const bool held = e->buttons() & Qt::LeftButton;
    guarded([this, p, held] {
      ImageMouseMove(p.x(), p.y());
      if (held) ImageMouseDrag(p.x(), p.y());
    });
  });
  connect(Image, &LayeredImage::mouseReleased, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && gesture_.kind != Gesture::None)
      guarded([this, p] { ImageMouseRelease(p.x(), p.y()); });
    else
      guarded([this, p] {
        ImageMouseUp(p.x(), p.y());
        if (doc_.editStructure() > isd::NoStructure) selectRow(GridLine);
      });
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
    if (island().grids.GetNumLinesInGrid(isd::TempGrid) > 0)
      guarded([this] { ClearElements(false); });
  });
  area->addAction(QString::fromUtf8("Alle Elemente auf der Insel löschen"), this, [this] {
    if (island().grids.GetNumLinesInGrid(isd::TempGrid) > 0)
      guarded([this] { ClearElements(true); });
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
  const QImage& mapPicture = session_.mapPicture();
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

mapdraw::LayerCanvas TZoomForm::canvas() {
  // The zoom window's lines leave their end pixel to the mark or line that follows.
  return mapdraw::LayerCanvas(layer(), pen_, mapdraw::LineEnds::StartOnly);
}

void TZoomForm::lineTo(int x, int y) {
  canvas().lineTo(QPoint(x, y), DrawColor);
}

void TZoomForm::markAt(int X, int Y) {
  canvas().fillRect(X - DeltaIn, Y - DeltaIn, X + DeltaIn, Y + DeltaIn, DrawColor);
}

void TZoomForm::DrawMark(float XS, float YS, DrMode Mode) {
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
  switch (Mode) {
    case DrMode::Move:
      pen_ = QPoint(X, Y);
      break;
    case DrMode::Mark:
      markAt(X, Y);
      break;
    case DrMode::MoveAndMark:
      pen_ = QPoint(X, Y);
      markAt(X, Y);
      break;
    case DrMode::LineAndMark:
      lineTo(X, Y);
      markAt(X, Y);
      break;
    case DrMode::LineToFirst:
      lineTo(truncToInt(ShiftIn + double(XFst)), truncToInt(ShiftIn + double(YFst)));
      break;
    case DrMode::Line:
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
      case isd::FogbanksStructure:
        drawFogbanks();
        break;
      case isd::RiversStructure:
        drawRivers();
        break;
      case isd::AIPointsStructure:
        drawAIPoints();
        break;
      case isd::HeightMapStructure:
        drawHeightMap();
        break;
      case isd::PathBlockerAStructure:
      case isd::PathBlockerBStructure:
        drawPathBlocker();
        break;
      default:
        drawGeneric();
        break;
    }
    drawSelection();
  }
  Image->update();
}

void TZoomForm::drawGeneric() {
  const auto& g = island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) {
    if (g.GetFromGrid(isd::TempGrid, 1, row).empty()) continue;
    if (GetFloatCoords(row)) DrawMark(XFloat, YFloat, DrMode::Mark);
  }
}

void TZoomForm::drawAIPoints() {
  const mapdraw::DrawFilters& f = filters();
  const auto& g = island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) {
    auto type = isd::parseInt32(g.GetFromGrid(isd::TempGrid, 0, row));
    if (!type) continue;  // a malformed type cell: the row is skipped
    if (f.aiTypeShown(*type) && GetFloatCoords(row)) DrawMark(XFloat, YFloat, DrMode::Mark);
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
        DrawMark(XFloat, YFloat, DrMode::Mark);
      FstSet = true;
    } else if (kind == "BuildBlock" && f.riverBuild) {
      if (!GetFloatCoords(row)) continue;
      if (Step != 1) {
        const bool wasFirst = FstSet;
        DrawMark(XFloat, YFloat, DrMode::MoveAndMark);
        if (wasFirst && !FstSet) Step = 1;
      } else {
        DrawMark(XFloat, YFloat, DrMode::LineAndMark);
      }
    } else if (kind == "PathBlock" && f.riverPath) {
      if (Step == 1) {
        // The build-block line ends here: close it back to its first point, as the map does,
        // and let the next build-block line start afresh.
        Step = 0;
        lineTo(truncToInt(ShiftIn + double(XFst)), truncToInt(ShiftIn + double(YFst)));
        FstSet = true;
      }
      if (GetFloatCoords(row)) DrawMark(XFloat, YFloat, DrMode::Mark);
    }
  }
}

namespace {

// The raster cells the area shows (columns Left .. Right - 1, rows Bottom .. Top - 1), cut to
// `part` when given.
isd::RasterRect shownCells(const isd::TileRect& area, const isd::RasterRect* part) {
  int iFrom = std::max(area.Left, 0), iTo = std::min(area.Right - 1, isd::MaxIslandSize);
  int jFrom = std::max(area.Bottom, 0), jTo = std::min(area.Top - 1, isd::MaxIslandSize);
  if (part) {
    iFrom = std::max(iFrom, part->x);
    iTo = std::min(iTo, part->x + part->width - 1);
    jFrom = std::max(jFrom, part->y);
    jTo = std::min(jTo, part->y + part->height - 1);
  }
  return {iFrom, jFrom, std::max(iTo - iFrom + 1, 0), std::max(jTo - jFrom + 1, 0)};
}

}  // namespace

QRect TZoomForm::pixelsOfCells(const isd::RasterRect& cells) const {
  const int size = kSide / std::max(CoordRect.Right - CoordRect.Left, 1) + 1;
  const int X = truncToInt((cells.x - CoordRect.Left) / double(Scale));
  const int Y = truncToInt(kSide - (cells.y + cells.height - 1 - CoordRect.Bottom) / double(Scale));
  const int R = truncToInt((cells.x + cells.width - 1 - CoordRect.Left) / double(Scale)) + size;
  const int B = truncToInt(kSide - (cells.y - CoordRect.Bottom) / double(Scale)) + size;
  return QRect(QPoint(X, Y), QPoint(R - 1, B - 1));
}

void TZoomForm::drawHeightMap(const isd::RasterRect* part) {
  const int width = CoordRect.Right - CoordRect.Left;
  if (width <= 0) return;
  const int size = kSide / width + 1;
  const auto& H = session_.scaledHeights();
  const isd::RasterRect cells = shownCells(CoordRect, part);
  mapdraw::LayerCanvas c = canvas();
  for (int I = cells.x; I < cells.x + cells.width; ++I) {
    for (int J = cells.y; J < cells.y + cells.height; ++J) {
      const int v = H[static_cast<size_t>(J)][static_cast<size_t>(I)];
      const int X = truncToInt((I - CoordRect.Left) / double(Scale));
      const int Y = truncToInt(kSide - (J - CoordRect.Bottom) / double(Scale));
      c.fillRect(X, Y, X + size, Y + size, qRgb(v, v, v));
    }
  }
}

// The cells of the chosen path-blocker layer that hold 1 to 3, in the map's path-blocker
// colours; cells holding 0 leave the picture free.
void TZoomForm::drawPathBlocker(const isd::RasterRect* part) {
  const int width = CoordRect.Right - CoordRect.Left;
  if (width <= 0) return;
  const int size = kSide / width + 1;
  const bool a = doc_.editStructure() == isd::PathBlockerAStructure;
  const auto& raster = a ? island().TheTiles.PBlockA : island().TheTiles.PBlockB;
  const auto& colours = layers_.settings().PathColors;
  const isd::RasterRect cells = shownCells(CoordRect, part);
  mapdraw::LayerCanvas c = canvas();
  if (part) {
    const QRect px = pixelsOfCells(cells);
    c.fillRect(px.left(), px.top(), px.right() + 1, px.bottom() + 1, 0xFFFFFFFF);
  }
  for (int I = cells.x; I < cells.x + cells.width; ++I) {
    for (int J = cells.y; J < cells.y + cells.height; ++J) {
      const uint8_t v = raster[static_cast<size_t>(I)][static_cast<size_t>(J)];
      if (v == 0 || v >= colours.size()) continue;
      const int X = truncToInt((I - CoordRect.Left) / double(Scale));
      const int Y = truncToInt(kSide - (J - CoordRect.Bottom) / double(Scale));
      c.fillRect(X, Y, X + size, Y + size, colours[v] | 0xFF000000);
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
  if (doc_.editStructure() > isd::NoStructure) session_.clickEditorRow(GridLine, SX, SY);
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
  QFile file(QFile::decodeName(path.c_str()));
  if (!file.open(QIODevice::ReadOnly)) {
    reportError(QStringLiteral("Fehler: Datei kann nicht gelesen werden: ") + file.fileName());
    return false;
  }
  // The cells keep the island's bytes: the lines are split without any decoding.
  const std::vector<std::string> lines = isd::zoomAreaFileLines(file.readAll().toStdString());
  const isd::ZoomFileCheck check = isd::GoodFile(lines, doc_.editStructure());
  if (!check.accepted()) {
    reportError(QString::fromStdString(check.message));
    return false;
  }
  return MergeZoomArea(lines, file.fileName());
}
