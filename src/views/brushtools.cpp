/*
 * Implements the raster brush strokes. A press opens one document stroke, named by the subclass,
 * lays one dab at the tile under the mouse and keeps it as the last dab. Each drag lays further
 * dabs at a fixed spacing from that last dab toward the mouse, and release closes the stroke. Each
 * subclass decides which structure it paints and what a dab writes, which it passes on through
 * strokeRaster.
 */
#include "views/brushtools.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "document/document.h"
#include "island/island.h"
#include "island/structures.h"
#include "views/brushsettings.h"
#include "views/zoomviewport.h"

// ---- the stroke ------------------------------------------------------------------------------

bool BrushStrokeTool::takes(Qt::KeyboardModifiers) const {
  // The last test keeps the brush off while the island has no positive width, so a press never
  // starts a stroke on an empty map.
  return brush_.active() && paints(ctx_.doc.editStructure()) && ctx_.viewport.usable() &&
         ctx_.island().TheIsland.IWidth > 0;
}

void BrushStrokeTool::press(QPoint px, Qt::KeyboardModifiers modifiers) {
  // The stroke starts before the first dab so that this dab's raster change belongs to it and to
  // its undo step.
  ctx_.doc.beginStroke(startStroke(modifiers));
  const QPointF t = ctx_.viewport.tileAt(px);
  dabAt(t);
  // The press point itself is the last dab, so the first drag measures its spacing from there.
  lastDab_ = t;
}

QPointF dabsAlong(QPointF from, QPointF to, double spacing,
                  const std::function<void(QPointF)>& dab) {
  // The straight distance in tiles; dabs fall on this line at whole multiples of the spacing.
  const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
  const int steps = static_cast<int>(std::floor(length / spacing));
  // No dab fits yet, so `from` is returned unchanged and the distance keeps growing on the next
  // drag; this also returns before `length` could be zero in the division below.
  if (steps < 1) return from;
  for (int s = 1; s <= steps; ++s) {
    // Worked example: from (0, 0) to (3, 0) with spacing 1.25 gives length 3 and steps =
    // floor(2.4) = 2, so dabs fall at x 1.25 and 2.5.
    const double f = s * spacing / length;
    dab(QPointF(from.x() + f * (to.x() - from.x()), from.y() + f * (to.y() - from.y())));
  }
  // In that example (2.5, 0) is returned; the remaining 0.5 tile is carried into the next drag
  // instead of being lost.
  return QPointF(from.x() + steps * spacing / length * (to.x() - from.x()),
                 from.y() + steps * spacing / length * (to.y() - from.y()));
}

void BrushStrokeTool::drag(QPoint px) {
  // A drag with no stroke open in the document lays nothing.
  if (!ctx_.doc.stroking()) return;
  // Size 16 gives dabs 4 tiles apart; sizes 0 to 2 all give the floor of half a tile.
  const double spacing = std::max(0.5, brush_.size() / 4.0);
  lastDab_ =
      dabsAlong(lastDab_, ctx_.viewport.tileAt(px), spacing, [this](QPointF at) { dabAt(at); });
}

// The stroke's change, applied while painting, becomes one undo step of the document, which
// then tells the map, the summary and the other windows.
void BrushStrokeTool::release(QPoint) {
  ctx_.doc.endStroke();
}

void BrushStrokeTool::dabAt(QPointF tiles) {
  dab(isd::BrushDab{tiles.x(), tiles.y(), brush_.size()});
}

// ---- heights ---------------------------------------------------------------------------------

bool HeightBrushTool::paints(int k) const {
  return k == isd::HeightMapStructure;
}

QString HeightBrushTool::startStroke(Qt::KeyboardModifiers modifiers) {
  // Shift is read only at the press, so the whole stroke either smooths or paints, whatever keys
  // change later.
  smooth_ = modifiers & Qt::ShiftModifier;
  return smooth_ ? QCoreApplication::translate("HeightBrushTool", "Smooth heights")
                 : QCoreApplication::translate("HeightBrushTool", "Paint heights");
}

void HeightBrushTool::dab(const isd::BrushDab& dab) {
  // The edited structure is read again at each dab; once it is no longer the height map, dabs
  // write nothing.
  if (!paints(ctx_.doc.editStructure())) return;
  const isd::Island& isl = ctx_.island();
  // BrushSettings clamps the height to -32768..32767, so the cast to int16_t keeps the value.
  ctx_.doc.strokeRaster(smooth_ ? isd::smoothDab(isl, dab)
                                : isd::heightDab(isl, dab, static_cast<int16_t>(brush_.height())));
}

// ---- path blockers ---------------------------------------------------------------------------

bool PathBlockerBrushTool::paints(int k) const {
  return k == isd::PathBlockerAStructure || k == isd::PathBlockerBStructure;
}

QString PathBlockerBrushTool::startStroke(Qt::KeyboardModifiers) {
  return QCoreApplication::translate("PathBlockerBrushTool", "Paint path blockers");
}

void PathBlockerBrushTool::dab(const isd::BrushDab& dab) {
  const int k = ctx_.doc.editStructure();
  if (!paints(k)) return;
  // The layer follows the chosen structure at each dab: A for PathBlockerAStructure, B otherwise.
  const isd::RasterLayer layer = k == isd::PathBlockerAStructure ? isd::RasterLayer::PathBlockerA
                                                                 : isd::RasterLayer::PathBlockerB;
  // The path value is clamped to 0..3 by BrushSettings, so it fits uint8_t.
  ctx_.doc.strokeRaster(
      isd::pathBlockerDab(ctx_.island(), layer, dab, static_cast<uint8_t>(brush_.pathValue())));
}
