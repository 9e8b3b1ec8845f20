#include "document/session.h"

#include "document/document.h"
#include "render/layerdrawing.h"

EditingSession::EditingSession(IslandDocument& doc, QObject* parent)
    : QObject(parent), doc_(doc), scaledHeights_(std::make_unique<ScaledHeights>()) {
  connect(&doc_, &IslandDocument::islandAboutToBeReplaced, this, [this] {
    scaledHeights_->fill({});
    crosshair_.reset();
  });
  connect(&doc_, &IslandDocument::rastersChanged, this, &EditingSession::scaleHeights);
  connect(&doc_, &IslandDocument::strokeDabbed, this, &EditingSession::scaleHeights);
}

EditingSession::~EditingSession() = default;

void EditingSession::scaleHeights() {
  mapdraw::CalcHeightMap(doc_.island(), *scaledHeights_);
}

void EditingSession::showElement(int64_t x, int64_t y) {
  crosshair_ = isd::MapPoint{x, y};
  emit elementShown(x, y);
}

void EditingSession::hideElement() {
  crosshair_.reset();
  emit elementHidden();
}

void EditingSession::setShowTextureAlphas(bool on) {
  if (on == showTextureAlphas_) return;
  showTextureAlphas_ = on;
  emit showTextureAlphasChanged(on);
}

void EditingSession::setTextureOpacity(int opacity) {
  if (opacity == textureOpacity_) return;
  textureOpacity_ = opacity;
  emit textureOpacityChanged(opacity);
}

void EditingSession::showTexture(int n) {
  emit textureChosen(n);
}

void EditingSession::pointAtTextureField(int x, int y) {
  emit textureFieldPointed(x, y);
}

void EditingSession::chooseTextureField(int x, int y, int size) {
  emit textureFieldChosen(x, y, size);
}

void EditingSession::showMapPosition(const QString& x, const QString& y) {
  emit mapPositionShown(x, y);
}

void EditingSession::goToRow(int table, int row) {
  emit rowRequested(table, row);
}

void EditingSession::goToTile(double x, double y) {
  showElement(isd::fileUnitsFromTiles(x), isd::fileUnitsFromTiles(y));
  emit tileRequested(x, y);
}

void EditingSession::zoomInto(const QRectF& square, float mapScale) {
  emit zoomRequested(square, mapScale);
}

void EditingSession::clickEditorRow(int row, float x, float y) {
  emit editorRowClicked(row, x, y);
}
