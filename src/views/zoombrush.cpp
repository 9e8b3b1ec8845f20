// The raster brushes of the zoom window: with the height map chosen a drag paints heights
// toward the data-entry window's "Height" (Shift+drag smooths), with a path-blocker layer it
// paints the chosen value. The dabs of one drag are one stroke and one undo step; the window
// redraws the cells each dab touched.
#include <algorithm>
#include <cmath>

#include "document/document.h"
#include "document/session.h"
#include "island/brushes.h"
#include "island/island.h"
#include "island/structures.h"
#include "views/brushsettings.h"
#include "views/layeredimage.h"
#include "views/zoomform.h"

namespace {

bool isRasterStructure(int k) {
  return k == isd::PathBlockerAStructure || k == isd::PathBlockerBStructure ||
         k == isd::HeightMapStructure;
}

}  // namespace

bool TZoomForm::brushApplies() const {
  return brush_->active() && isRasterStructure(doc_.editStructure()) && Scale >= 0.01f &&
         island().TheIsland.IWidth > 0;
}

void TZoomForm::startStroke(int X, int Y) {
  const bool heights = doc_.editStructure() == isd::HeightMapStructure;
  const bool smooth = heights && (gesture_.modifiers & Qt::ShiftModifier);
  gesture_.kind = smooth ? Gesture::Smooth : Gesture::Paint;
  doc_.beginStroke(smooth ? "Smooth heights" : heights ? "Paint heights" : "Paint path blockers");
  strokeMin_ = island().TheIsland.MinHeight;
  strokeMax_ = island().TheIsland.MaxHeight;
  const QPointF t = tileAt(X, Y);
  dabAt(t.x(), t.y());
  gesture_.lastDab = t;
}

// Dabs along the way from the last dab, a quarter of the brush apart (at least half a tile),
// so that a fast drag leaves no gaps.
void TZoomForm::strokeTo(int X, int Y) {
  if (!doc_.stroking()) return;
  const QPointF to = tileAt(X, Y);
  const QPointF from = gesture_.lastDab;
  const double spacing = std::max(0.5, brush_->size() / 4.0);
  const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
  const int steps = static_cast<int>(std::floor(length / spacing));
  if (steps < 1) return;
  for (int s = 1; s <= steps; ++s) {
    const double f = s * spacing / length;
    dabAt(from.x() + f * (to.x() - from.x()), from.y() + f * (to.y() - from.y()));
  }
  gesture_.lastDab = QPointF(from.x() + steps * spacing / length * (to.x() - from.x()),
                             from.y() + steps * spacing / length * (to.y() - from.y()));
}

void TZoomForm::dabAt(double SX, double SY) {
  const isd::Island& isl = island();
  const isd::BrushDab dab{SX, SY, brush_->size()};
  switch (doc_.editStructure()) {
    case isd::HeightMapStructure:
      doc_.strokeRaster(gesture_.kind == Gesture::Smooth
                            ? isd::smoothDab(isl, dab)
                            : isd::heightDab(isl, dab, static_cast<int16_t>(brush_->height())));
      break;
    case isd::PathBlockerAStructure:
      doc_.strokeRaster(isd::pathBlockerDab(isl, isd::RasterLayer::PathBlockerA, dab,
                                            static_cast<uint8_t>(brush_->pathValue())));
      break;
    case isd::PathBlockerBStructure:
      doc_.strokeRaster(isd::pathBlockerDab(isl, isd::RasterLayer::PathBlockerB, dab,
                                            static_cast<uint8_t>(brush_->pathValue())));
      break;
    default:
      break;
  }
}

// What a dab of the stroke changed: those cells drawn again (the session has scaled the
// heights anew before).
void TZoomForm::redrawDab(const isd::RasterRect& touched) {
  if (doc_.editStructure() == isd::HeightMapStructure) {
    // The picture's greys are scaled between the lowest and highest height: when the dab
    // moved either, every cell's grey changes.
    const isd::IslandDataRec& d = island().TheIsland;
    if (d.MinHeight != strokeMin_ || d.MaxHeight != strokeMax_) {
      strokeMin_ = d.MinHeight;
      strokeMax_ = d.MaxHeight;
      DrawStructure();
      return;
    }
    drawHeightMap(&touched);
  } else {
    drawPathBlocker(&touched);
  }
  Image->update();
}

// The stroke's change, applied while painting, becomes one undo step of the document, which
// then tells the map, the summary and the other windows.
void TZoomForm::endStroke() {
  doc_.endStroke();
}
