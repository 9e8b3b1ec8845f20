#include "views/naturebrushtool.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>

#include "document/document.h"
#include "island/island.h"
#include "island/structures.h"
#include "views/brushtools.h"
#include "views/naturebrushsettings.h"
#include "views/zoomviewport.h"

namespace {

// The table the brush paints for structure k; -1 for a structure it does not paint.
int natureTable(int k) {
  if (k == isd::NatureObjectsStructure || k == isd::GrassObjectsStructure)
    return isd::structureInfo(k).table;
  return -1;
}

}  // namespace

bool NatureBrushTool::takes(Qt::KeyboardModifiers) const {
  return brush_.active() && natureTable(ctx_.doc.editStructure()) >= 0 && ctx_.viewport.usable() &&
         ctx_.island().TheIsland.IWidth > 0;
}

double NatureBrushTool::radiusPixels() const {
  return brush_.diameter() / 2.0 / std::max(double(ctx_.viewport.scale()), 1e-6);
}

void NatureBrushTool::press(QPoint px, Qt::KeyboardModifiers modifiers) {
  const int table = natureTable(ctx_.doc.editStructure());
  if (table < 0) return;
  const bool erase = brush_.erase() != bool(modifiers & Qt::ShiftModifier);
  // The rows move under the brush: what was selected is let go (the picture is drawn anew
  // when the stroke ends).
  ctx_.selection.unselect();
  // Every stroke draws its own random numbers; its change keeps what they made.
  const uint64_t seed = QRandomGenerator::global()->generate64();
  if (!ctx_.doc.beginNatureStroke(
          erase ? QCoreApplication::translate("NatureBrushTool", "Erase nature")
                : QCoreApplication::translate("NatureBrushTool", "Paint nature"),
          brush_.dabSettings(table, erase), seed, erase))
    return;
  const QPointF t = ctx_.viewport.tileAt(px);
  dabAt(t);
  lastDab_ = t;
}

void NatureBrushTool::drag(QPoint px) {
  if (!ctx_.doc.stroking()) return;
  // A quarter of the brush apart, as the raster brushes; the density counts the objects
  // already standing, so overlapping dabs plant no more than one.
  const double spacing = std::max(0.5, brush_.diameter() / 4.0);
  lastDab_ =
      dabsAlong(lastDab_, ctx_.viewport.tileAt(px), spacing, [this](QPointF at) { dabAt(at); });
}

void NatureBrushTool::release(QPoint) {
  ctx_.doc.endStroke();
}

void NatureBrushTool::dabAt(QPointF tiles) {
  ctx_.doc.strokeNature(isd::BrushDab{tiles.x(), tiles.y(), brush_.diameter()});
}
