/*
 * Keeps the view state that the document's windows share: a scaled height map, rebuilt from the
 * island whenever rasters change or a stroke dabs, a crosshair at a map point with the table row
 * it was located from, texture display settings and a zoom area. The row number follows row
 * inserts and removals, and after an edit of its table the row's position is read again. Replacing
 * the island clears all three. Most other methods only pass a window's request on as a signal.
 */
#include "document/session.h"

#include "document/document.h"
#include "island/editorlist.h"
#include "render/layerdrawing.h"

EditingSession::EditingSession(IslandDocument& doc, QObject* parent)
    : QObject(parent), doc_(doc), scaledHeights_(std::make_unique<ScaledHeights>()) {
  connect(&doc_, &IslandDocument::islandAboutToBeReplaced, this, [this] {
    scaledHeights_->fill({});
    // elementHidden goes out only if a crosshair was shown.
    if (crosshair_) hideElement();
    setZoomArea(std::nullopt);
  });
  followLocatedRow();
  connect(&doc_, &IslandDocument::rastersChanged, this, &EditingSession::scaleHeights);
  connect(&doc_, &IslandDocument::strokeDabbed, this, &EditingSession::scaleHeights);
}

EditingSession::~EditingSession() = default;

void EditingSession::scaleHeights() {
  mapdraw::CalcHeightMap(doc_.island(), *scaledHeights_);
}

void EditingSession::showElement(int64_t x, int64_t y) {
  located_.reset();
  crosshair_ = isd::MapPoint{x, y};
  emit elementShown(x, y);
}

void EditingSession::hideElement() {
  located_.reset();
  crosshair_.reset();
  emit elementHidden();
}

void EditingSession::locateRow(int grid, int row) {
  const std::optional<isd::MapPoint> p = isd::locateTableRow(doc_.island(), grid, row);
  if (!p) return;
  showElement(p->x, p->y);
  located_ = LocatedRow{grid, row};
}

void EditingSession::followLocatedRow() {
  connect(&doc_, &IslandDocument::rowsInserted, this, [this](int grid, int first, int count) {
    // Rows inserted at or above the located row push it down. Example: located row 5, two rows at
    // 3: row 7.
    if (located_ && located_->grid == grid && first <= located_->row) located_->row += count;
  });
  connect(&doc_, &IslandDocument::rowsRemoved, this, [this](int grid, int first, int count) {
    if (!located_ || located_->grid != grid || first > located_->row) return;
    // Example with located row 5: removing two rows from 4 takes row 5 itself; removing two from 2
    // moves it to 3.
    if (first + count > located_->row)
      hideElement();  // the row itself went
    else
      located_->row -= count;
  });
  connect(&doc_, &IslandDocument::islandEdited, this, [this](const QList<int>& tables) {
    if (!located_ || !tables.contains(located_->grid)) return;
    // A copy, because showElement clears located_.
    const LocatedRow row = *located_;
    std::optional<isd::MapPoint> p;
    try {
      p = isd::locateTableRow(doc_.island(), row.grid, row.row);
    } catch (const std::exception&) {
      // A position that cannot be read any more: nothing to mark.
    }
    if (!p) {
      hideElement();
      return;
    }
    // An unchanged position sends no new signal.
    if (crosshair_ && crosshair_->x == p->x && crosshair_->y == p->y) return;
    showElement(p->x, p->y);
    located_ = row;
  });
}

void EditingSession::setShowTextureAlphas(bool on) {
  // The setters emit only on a real change.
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

void EditingSession::setZoomArea(const std::optional<isd::TileRect>& area) {
  if (area == zoomArea_) return;
  zoomArea_ = area;
  emit zoomAreaChanged();
}

void EditingSession::zoomInto(const QRectF& square, float mapScale) {
  emit zoomRequested(square, mapScale);
}

void EditingSession::clickEditorRow(int row, float x, float y) {
  emit editorRowClicked(row, x, y);
}
