/*
 * Shows the alpha maps of the terrain textures as grey squares on one layer laid over the minimap
 * picture, in a fixed-size window whose bar holds a field number and a texture text. The
 * constructor builds the bar and the image, then subscribes once to the document and the session:
 * picture loads, tile pointing, field choice, texture choice, opacity, visibility and texture-grid
 * edits each call one of the public methods. Every alpha map is read from the loaded file through
 * AlphaMapSamples, which keeps reads inside the buffer. Mouse moves report the island position to
 * the session and put the grey under the cursor into the field panel. Errors go to the message
 * sink when one is set, else to a message box.
 */
#include "views/textureform.h"

#include "render/layerdrawing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/zoomarea.h"
#include "views/layeredimage.h"

namespace {

constexpr int kToolbarHeight = 26;

// Entry i is opaque grey i.
const std::array<QRgb, 256>& Grayscale() {
  // Built on the first call only; a function-local static is initialised once.
  static const std::array<QRgb, 256> table = [] {
    std::array<QRgb, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = qRgba(i, i, i, 255);
    return t;
  }();
  return table;
}

}  // namespace

std::vector<uint8_t> AlphaMapSamples(const isd::InputBuffer& in, int32_t TexturePtr) {
  std::vector<uint8_t> samples;
  // A negative pointer, or one without room for a 4-byte length field, gives no samples.
  if (TexturePtr < 0 || !in.contains(TexturePtr, 4)) return samples;
  const int64_t length = in.GetNumberFromBuffer(TexturePtr, 4);
  const int64_t first = int64_t(TexturePtr) + 4;
  // A blob shorter than an alpha map gives fewer samples; its length field never takes the
  // reading beyond the end of the file.
  const int64_t count = std::min<int64_t>({TTextureForm::kSamples, std::max<int64_t>(length, 0),
                                           std::max<int64_t>(in.IISize - first, 0)});
  samples.reserve(static_cast<size_t>(count));
  for (int64_t s = 0; s < count; ++s) samples.push_back(in.byteAt(static_cast<int32_t>(first + s)));
  return samples;
}

TTextureForm::TTextureForm(IslandDocument& doc, EditingSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      doc_(doc),
      session_(session) {
  setWindowTitle(QStringLiteral("List of Textures"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* bar = new QWidget(this);
  bar_ = bar;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  TexLabel = new QLabel(QStringLiteral("Chunk"), bar);
  FieldPanel = new QLabel(bar);
  FieldPanel->setFixedSize(50, 22);
  TexPanel = new QLabel(bar);
  TexPanel->setMinimumHeight(22);
  for (QLabel* p : {FieldPanel, TexPanel}) p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  row->addWidget(TexLabel);
  row->addWidget(FieldPanel);
  row->addWidget(TexPanel, 1);
  outer->addWidget(bar);
  Image = new LayeredImage(this);
  // The drawings are made at kSide pixels; the window may show them smaller.
  Image->setNominalPictureSize(QSize(kSide, kSide));
  outer->addWidget(Image);
  setViewSide(kSide);
  // Shown when an island opens, beside the main window, which keeps the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  TexLabel->setObjectName("TexLabel");
  FieldPanel->setObjectName("FieldPanel");
  TexPanel->setObjectName("TexPanel");
  Image->setObjectName("Image");

  // One white layer the size of the drawing, at alpha 224 until the session sets an opacity.
  Image->addLayer(QSize(kSide, kSide), QRectF(0, 0, kSide, kSide), 0xFFFFFFFF);
  Image->setMasterAlpha(0, 224);
  connect(Image, &LayeredImage::mouseMoved, this, [this](QMouseEvent* e) {
    // In the drawing's own pixels, whatever the size it is shown at.
    const QPoint p = (e->position() * kSide / Image->width()).toPoint();
    // A throw must not leave a Qt slot, so it is turned into a message.
    try {
      ImageMouseMove(p.x(), p.y());
    } catch (const std::exception& ex) {
      reportError(QString::fromUtf8(ex.what()));
    }
  });
  // Connected only here; a second call would make every slot run twice.
  followDocument();
}

void TTextureForm::setViewSide(int side) {
  // A request of 1000 gives 425 and one of 30 gives 64; the window is the side plus the bar's
  // height tall.
  side = std::clamp(side, 64, kSide);
  bar_->setFixedSize(side, kToolbarHeight);
  Image->setFixedSize(side, side);
  setFixedSize(side, side + kToolbarHeight);
}

void TTextureForm::followDocument() {
  connect(&doc_, &IslandDocument::picturesFound, this,
          [this](const QString&, const QString& textures) { LoadMinimap(textures); });
  connect(&doc_, &IslandDocument::islandStarted, this, &QWidget::hide);
  connect(&session_, &EditingSession::showTextureAlphasChanged, this, &QWidget::setVisible);
  connect(&session_, &EditingSession::textureOpacityChanged, this,
          [this](int opacity) { SetOpacity(static_cast<uint8_t>(opacity)); });
  connect(&session_, &EditingSession::textureChosen, this, &TTextureForm::DrawSingleTexture);
  connect(&session_, &EditingSession::textureFieldPointed, this, &TTextureForm::SetTextures);
  connect(&session_, &EditingSession::textureFieldChosen, this,
          [this](int x, int y, int size) { DrawTextures(x, y, size); });
  // Redrawn only when a field has been drawn, the window shows, and the edit touched the texture
  // grid.
  connect(&doc_, &IslandDocument::islandEdited, this, [this](const QList<int>& tables) {
    if (fieldW_ > 0 && isVisible() && tables.contains(isd::TextureGrid))
      DrawTextures(fieldX_, fieldY_, fieldW_);
  });
  // Forgets the field, so the next edit does not draw old coordinates over a new island.
  connect(&doc_, &IslandDocument::islandAboutToBeReplaced, this, [this] { fieldW_ = 0; });
}

const isd::Island& TTextureForm::island() const {
  return doc_.island();
}

void TTextureForm::reportError(const QString& text) {
  // A set sink replaces the message box.
  if (messageSink_) {
    messageSink_(text);
    return;
  }
  QMessageBox::warning(this, windowTitle(), text);
}

QString TTextureForm::fieldPanelText() const {
  return FieldPanel->text();
}
QString TTextureForm::texPanelText() const {
  return TexPanel->text();
}
const QImage& TTextureForm::layerImage() const {
  return Image->layer(0);
}

// The layer covers the whole image area whatever the size of the background picture.
void TTextureForm::placeLayer() {
  const QImage& bg = Image->background();
  // Layer rectangle in the background's own pixels, so the layer stretches over the whole picture.
  Image->setLayerRect(
      0, bg.isNull() ? QRectF(0, 0, kSide, kSide) : QRectF(0, 0, bg.width(), bg.height()));
}

void TTextureForm::LoadMinimap(const QString& S) {
  show();
  // Counted before the picture loads, so a failed load still updates the field count; IOrig
  // changes only on success.
  ISize = island().TheIsland.IWidth;
  // Fields along one side: a width of 256 gives 16.
  TexAnz = ISize / 16;
  QImage picture;
  if (!picture.load(S)) return;  // a missing or unreadable picture keeps the previous one
  Image->setBackground(picture);
  IOrig = picture.width();
  placeLayer();
}

void TTextureForm::SetOpacity(uint8_t B) {
  Image->setMasterAlpha(0, B);
  Image->update();
}

void TTextureForm::SetTextures(int X, int Y) {
  const auto& isl = island().TheIsland;
  // Guards the divisions below against an empty island.
  if (isl.IWidth <= 0 || isl.IHeight <= 0) return;
  // With 16 fields, a 256 by 256 island and X=100, Y=40: I = trunc(6.25) = 6, J = trunc(2.5) = 2,
  // so F = 16 * 2 + 6 = 38, read from grid row 39.
  const int I = isd::truncToInt(double(TexAnz) * X / isl.IWidth);
  const int J = isd::truncToInt(double(TexAnz) * Y / isl.IHeight);
  const int F = TexAnz * J + I;
  FieldPanel->setText(QString::number(F));
  TexPanel->setText(displayString(island().grids.GetFromGrid(isd::TextureGrid, 4, F + 1)));
}

void TTextureForm::DrawTextures(int X, int Y, int W) {
  fieldX_ = X;
  fieldY_ = Y;
  fieldW_ = W;
  try {
    drawFieldTextures(X, Y, W);
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
  }
  Image->update();
}

void TTextureForm::drawFieldTextures(int X, int Y, int W) {
  setWindowTitle(QStringLiteral("List of textures"));
  // One kTile square of the map picture at X, Y, W, smoothly scaled; left transparent when there
  // is no picture or W is 0.
  QImage field(kTile, kTile, QImage::Format_ARGB32);
  field.fill(0);
  const QImage& mapPicture = session_.mapPicture();
  if (!mapPicture.isNull() && W > 0) {
    QPainter p(&field);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, kTile, kTile), mapPicture, QRectF(X, Y, W, W));
  }
  // The field shown is whatever number the panel holds (a field, or a grey value read under
  // the mouse).
  const auto K = isd::parseInt32(FieldPanel->text().toStdString());
  // The layer is left as it was when the panel text is no number.
  if (!K) {
    reportError(tr("\"%1\" is not a valid integer value").arg(FieldPanel->text()));
    return;
  }
  QImage& layer = Image->layer(0);
  layer.fill(0xFFFFFFFF);
  // A negative number reads no texture and ends with "No Textures" on a white layer.
  const std::string S(*K >= 0 ? island().grids.GetFromGrid(isd::TextureGrid, 4, *K + 1)
                              : std::string_view());
  if (S.empty()) {
    TexPanel->setText(QStringLiteral("No Textures"));
    return;
  }
  TexPanel->setText(displayString(S));
  const auto& elements = island().TheIsland.FstTexture.elements;
  // A number past the element list keeps the text but draws no alpha maps.
  if (static_cast<size_t>(*K) >= elements.size()) return;
  const isd::TextureElement& E = elements[static_cast<size_t>(*K)];
  {
    QPainter p(&layer);
    // Source mode copies the field's alpha too, so transparent parts replace the white; 5 by 5
    // tiles of 85 pixels fill the 425-pixel layer.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int t = 0; t < 25; ++t) p.drawImage(kTile * (t % 5), kTile * (t / 5), field);
  }
  const auto& grey = Grayscale();
  for (size_t L = 0; L < E.textures.size(); ++L) {
    // Texture L takes tile column L % 5 and row L / 5, drawn upward from the tile's bottom edge.
    // For L=7 and sample 18: XA=170, YA=170, and the square spans x 175..180, y 160..165.
    const int XA = kTile * static_cast<int>(L % 5);
    const int YA = kTile * static_cast<int>(L / 5 + 1);  // the bottom of tile L
    const std::vector<uint8_t> samples = AlphaMapSamples(island().in, E.textures[L].TexturePtr);
    for (size_t s = 0; s < samples.size(); ++s) {
      const int x = 5 * static_cast<int>(s % 17) + XA;
      const int y = YA - 5 * static_cast<int>(s / 17);
      mapdraw::fillRectClipped(layer, x, y - 5, x + 5, y, grey[samples[s]]);
    }
  }
}

void TTextureForm::DrawSingleTexture(int N) {
  setWindowTitle(QStringLiteral("Alphamap for texture ") + QString::number(N));
  TexPanel->setText(QString::fromStdString(island().GetGUIDString(N, false)));
  QImage& layer = Image->layer(0);
  layer.fill(0xFFFFFFFF);
  const auto& isl = island().TheIsland;
  if (isl.IWidth > 0 && isl.IHeight > 0) {
    // One pixel per sample; elements whose textures lack N stay transparent, and the white layer
    // shows through them.
    QImage picture(isl.IWidth, isl.IHeight, QImage::Format_ARGB32);
    picture.fill(0);
    const auto& grey = Grayscale();
    // Elements are laid out row by row from the south edge, 16 pixels apart. Their 17-sample maps
    // overlap the next element by one row and column, and the later element wins.
    int XA = 0, YA = isl.IHeight;
    for (const isd::TextureElement& e : isl.FstTexture.elements) {
      auto tex = std::find_if(e.textures.begin(), e.textures.end(),
                              [N](const isd::TextureData& d) { return d.TextureIndex == N; });
      if (tex != e.textures.end()) {
        const std::vector<uint8_t> samples = AlphaMapSamples(island().in, tex->TexturePtr);
        for (size_t s = 0; s < samples.size(); ++s) {
          const int x = XA + static_cast<int>(s % 17), y = YA - static_cast<int>(s / 17);
          // Samples that fall outside the picture are skipped.
          if (picture.valid(x, y)) picture.setPixel(x, y, grey[samples[s]]);
        }
      }
      XA += 16;
      if (XA >= isl.IWidth) {
        XA = 0;
        YA -= 16;
      }
    }
    QPainter p(&layer);
    // Scaled from island size to the drawing size.
    p.drawImage(QRect(0, 0, kSide, kSide), picture);
  }
  Image->update();
}

void TTextureForm::ImageMouseMove(int X, int Y) {
  const auto& isl = island().TheIsland;
  // Drawing pixels to island units: on a 256-wide island, X=212 gives 256 * 212 / 425 = 127.70.
  const double SX = double(isl.IWidth) * X / kSide;
  const double SY = double(isl.IHeight) * Y / kSide;
  const char sep = island().decimalSeparator();
  session_.showMapPosition(QString::fromStdString(isd::formatFixed(SX, 2, sep)),
                           QString::fromStdString(isd::formatFixed(isl.IHeight - SY, 2, sep)));
  const QImage& layer = Image->layer(0);
  // The layer is grey, so its red channel is the grey value, 0 to 255.
  if (layer.valid(X, Y)) FieldPanel->setText(QString::number(qRed(layer.pixel(X, Y))));
}
