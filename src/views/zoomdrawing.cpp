#include "views/zoomdrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "document/document.h"
#include "document/session.h"
#include "island/elements.h"
#include "island/island.h"
#include "island/numbers.h"
#include "island/structures.h"
#include "views/maplayers.h"
#include "views/zoomviewport.h"

using isd::truncToInt;

namespace {

// The highlight of the selected element: a frame around each of its points and a filled
// square on the selected point, in a colour that shows on the layer and the minimap.
constexpr uint32_t kHighlight = 0xFF00C8FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

ZoomDrawing::ZoomDrawing(const IslandDocument& doc, const EditingSession& session,
                         const MapLayers& layers, const ZoomViewport& viewport)
    : doc_(doc), session_(session), layers_(layers), vp_(viewport) {}

// ---- the whole picture and its parts ---------------------------------------------------------

void ZoomDrawing::drawAll(QImage& layer, int selected) {
  layer.fill(kWhite);
  drawnMin_ = doc_.island().TheIsland.MinHeight;
  drawnMax_ = doc_.island().TheIsland.MaxHeight;
  if (!vp_.usable()) return;
  firstPending_ = true;
  first_ = QPointF();
  mapdraw::LayerCanvas c = canvas(layer);
  switch (doc_.editStructure()) {
    case isd::FogbanksStructure:
      drawFogbanks(c);
      break;
    case isd::RiversStructure:
      drawRivers(c);
      break;
    case isd::AIPointsStructure:
      drawAIPoints(c);
      break;
    case isd::HeightMapStructure:
      drawHeightMap(c);
      break;
    case isd::PathBlockerAStructure:
    case isd::PathBlockerBStructure:
      drawPathBlocker(c);
      break;
    default:
      drawGeneric(c);
      break;
  }
  drawSelection(c, selected);
}

bool ZoomDrawing::drawCells(QImage& layer, const isd::RasterRect& cells) {
  mapdraw::LayerCanvas c = canvas(layer);
  const int k = doc_.editStructure();
  if (k == isd::NatureObjectsStructure || k == isd::GrassObjectsStructure) {
    drawMarksOn(c, cells);
    return true;
  }
  if (doc_.editStructure() != isd::HeightMapStructure) {
    drawPathBlocker(c, &cells);
    return true;
  }
  // The greys are scaled between the lowest and highest height: when either moved, every
  // cell's grey changes.
  const isd::IslandDataRec& d = doc_.island().TheIsland;
  if (d.MinHeight != drawnMin_ || d.MaxHeight != drawnMax_) return false;
  drawHeightMap(c, &cells);
  return true;
}

// ---- points and lines ------------------------------------------------------------------------

void ZoomDrawing::drawMark(QImage& layer, isd::TilePoint p, DrMode mode) {
  mapdraw::LayerCanvas c = canvas(layer);
  drawMark(c, p, mode);
}

void ZoomDrawing::drawMark(mapdraw::LayerCanvas& c, isd::TilePoint p, DrMode mode) {
  if (!vp_.contains(p)) return;
  const QPoint at = vp_.markCentre(p);
  if (firstPending_) {
    first_ = vp_.pointPixels(p);
    firstPending_ = false;
  }
  switch (mode) {
    case DrMode::Move:
      c.moveTo(at);
      break;
    case DrMode::Mark:
      markAt(c, at);
      break;
    case DrMode::MoveAndMark:
      c.moveTo(at);
      markAt(c, at);
      break;
    case DrMode::LineAndMark:
      c.lineTo(at, colour_);
      markAt(c, at);
      break;
    case DrMode::LineToFirst:
      lineToFirst(c);
      break;
    case DrMode::Line:
      c.lineTo(at, colour_);
      break;
  }
}

void ZoomDrawing::markAt(mapdraw::LayerCanvas& c, QPoint centre) {
  const QRect m = vp_.markRect(centre);
  c.fillRect(m.left(), m.top(), m.right() + 1, m.bottom() + 1, colour_);
}

void ZoomDrawing::lineToFirst(mapdraw::LayerCanvas& c) {
  const int s = vp_.shiftIn();
  c.lineTo(QPoint(truncToInt(s + first_.x()), truncToInt(s + first_.y())), colour_);
}

// ---- the structures --------------------------------------------------------------------------

void ZoomDrawing::drawGeneric(mapdraw::LayerCanvas& c) {
  const auto& g = doc_.island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  drawEdges(c);
  for (int row = 1; row <= n; ++row) {
    if (g.GetFromGrid(isd::TempGrid, 1, row).empty()) continue;
    if (const auto p = isd::editorListPosition(g, row)) drawMark(c, *p, DrMode::Mark);
  }
}

namespace {

// The part of the segment a..b inside r (Liang-Barsky), nullopt when none: lines to points far
// outside the area are drawn only where they cross it.
std::optional<std::pair<QPointF, QPointF>> clipped(QPointF a, QPointF b, const QRectF& r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  return std::pair{QPointF(a.x() + t0 * dx, a.y() + t0 * dy),
                   QPointF(a.x() + t1 * dx, a.y() + t1 * dy)};
}

}  // namespace

// The edges of the polygons and lines of the chosen structure, between the centres of their
// points' marks: a polygon closed back to its first corner, a line open.
void ZoomDrawing::drawEdges(mapdraw::LayerCanvas& c) {
  const int k = doc_.editStructure();
  if (!isd::isTableStructure(k)) return;
  const int table = isd::structureInfo(k).table;
  if (!isd::isPointListTable(table)) return;
  const bool closed =
      table == isd::BuildBlockGrid || table == isd::DesertGrid || table == isd::LakeGrid;
  const auto& g = doc_.island().grids;
  const int n = std::min(g.GetNumLinesInGrid(isd::TempGrid), g.GetNumLinesInGrid(table));
  const QRectF bounds(-2, -2, ZoomViewport::kSide + 4, ZoomViewport::kSide + 4);
  auto centre = [&](isd::TilePoint p) { return QPointF(vp_.markCentre(p)); };
  auto pixel = [](QPointF p) {
    return QPoint(static_cast<int>(isd::roundHalfEven(p.x())),
                  static_cast<int>(isd::roundHalfEven(p.y())));
  };
  auto edge = [&](QPointF a, QPointF b) {
    const auto part = clipped(a, b, bounds);
    if (!part) return;
    c.moveTo(pixel(part->first));
    c.lineTo(pixel(part->second), colour_);
  };
  std::optional<QPointF> first, previous;
  int points = 0;
  auto closeElement = [&] {
    if (closed && first && previous && points > 2) edge(*previous, *first);
    first.reset();
    previous.reset();
    points = 0;
  };
  for (int row = 1; row <= n; ++row) {
    if (isd::startsElement(isd::rowKind(g, table, row))) closeElement();
    if (g.GetFromGrid(isd::TempGrid, 1, row).empty()) continue;
    const auto p = isd::editorListPosition(g, row);
    if (!p) continue;
    const QPointF at = centre(*p);
    if (previous) edge(*previous, at);
    if (!first) first = at;
    previous = at;
    ++points;
  }
  closeElement();
}

void ZoomDrawing::drawAIPoints(mapdraw::LayerCanvas& c) {
  const mapdraw::DrawFilters& f = layers_.filters();
  const auto& g = doc_.island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) {
    auto type = isd::parseInt32(g.GetFromGrid(isd::TempGrid, 0, row));
    if (!type) continue;  // a malformed type cell: the row is skipped
    if (!f.aiTypeShown(*type)) continue;
    if (const auto p = isd::editorListPosition(g, row)) drawMark(c, *p, DrMode::Mark);
  }
}

void ZoomDrawing::drawFogbanks(mapdraw::LayerCanvas& c) {
  const auto& g = doc_.island().grids;
  const char sep = doc_.island().decimalSeparator();
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  const double last = ZoomViewport::kSide - 1;
  for (int row = 1; row <= n; ++row) {
    const auto p = isd::editorListPosition(g, row);
    if (!p) continue;
    auto right = isd::parseFraction(g.GetFromGrid(isd::TempGrid, 3, row), sep);
    auto bottom = isd::parseFraction(g.GetFromGrid(isd::TempGrid, 4, row), sep);
    if (!right || !bottom) continue;
    // The outline is held to the layer's edges.
    const int L = truncToInt(std::max(vp_.pixelX(p->x), 0.0));
    const int T = truncToInt(std::max(vp_.pixelY(p->y), 0.0));
    const int R = truncToInt(std::min(vp_.pixelX(*right), last));
    const int B = truncToInt(std::min(vp_.pixelY(*bottom), last));
    c.moveTo(QPoint(L, T));
    c.lineTo(QPoint(L, B), colour_);
    c.lineTo(QPoint(R, B), colour_);
    c.lineTo(QPoint(R, T), colour_);
    c.lineTo(QPoint(L, T), colour_);
  }
}

void ZoomDrawing::drawRivers(mapdraw::LayerCanvas& c) {
  const mapdraw::DrawFilters& f = layers_.filters();
  const auto& g = doc_.island().grids;
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  bool buildLine = false;  // a build-block line is being drawn
  for (int row = 1; row <= n; ++row) {
    std::string_view kind = g.GetFromGrid(isd::TempGrid, 0, row);
    if (kind.empty()) {
      if (f.riverPoints && !g.GetFromGrid(isd::TempGrid, 1, row).empty())
        if (const auto p = isd::editorListPosition(g, row)) drawMark(c, *p, DrMode::Mark);
      firstPending_ = true;
    } else if (kind == "BuildBlock" && f.riverBuild) {
      const auto p = isd::editorListPosition(g, row);
      if (!p) continue;
      if (!buildLine) {
        const bool wasFirst = firstPending_;
        drawMark(c, *p, DrMode::MoveAndMark);
        if (wasFirst && !firstPending_) buildLine = true;
      } else {
        drawMark(c, *p, DrMode::LineAndMark);
      }
    } else if (kind == "PathBlock" && f.riverPath) {
      if (buildLine) {
        // The build-block line ends here: close it back to its first point, as the map does,
        // and let the next build-block line start afresh.
        buildLine = false;
        lineToFirst(c);
        firstPending_ = true;
      }
      if (const auto p = isd::editorListPosition(g, row)) drawMark(c, *p, DrMode::Mark);
    }
  }
}

void ZoomDrawing::drawHeightMap(mapdraw::LayerCanvas& c, const isd::RasterRect* part) {
  if (vp_.width() <= 0) return;
  const int side = vp_.cellSide();
  const auto& H = session_.scaledHeights();
  const isd::RasterRect cells = vp_.shownCells(part);
  for (int I = cells.x; I < cells.x + cells.width; ++I) {
    const int X = vp_.cellLeft(I);
    for (int J = cells.y; J < cells.y + cells.height; ++J) {
      const int v = H[static_cast<size_t>(J)][static_cast<size_t>(I)];
      const int Y = vp_.cellTop(J);
      c.fillRect(X, Y, X + side, Y + side, qRgb(v, v, v));
    }
  }
}

// The cells of the chosen path-blocker layer that hold 1 to 3, in the map's path-blocker
// colours; cells holding 0 leave the picture free.
void ZoomDrawing::drawPathBlocker(mapdraw::LayerCanvas& c, const isd::RasterRect* part) {
  if (vp_.width() <= 0) return;
  const int side = vp_.cellSide();
  const bool a = doc_.editStructure() == isd::PathBlockerAStructure;
  const auto& tiles = doc_.island().TheTiles;
  const auto& raster = a ? tiles.PBlockA : tiles.PBlockB;
  const auto& colours = layers_.settings().PathColors;
  const isd::RasterRect cells = vp_.shownCells(part);
  if (part) {
    const QRect px = vp_.cellsPixels(cells);
    c.fillRect(px.left(), px.top(), px.right() + 1, px.bottom() + 1, kWhite);
  }
  for (int I = cells.x; I < cells.x + cells.width; ++I) {
    const int X = vp_.cellLeft(I);
    for (int J = cells.y; J < cells.y + cells.height; ++J) {
      const uint8_t v = raster[static_cast<size_t>(I)][static_cast<size_t>(J)];
      if (v == 0 || v >= colours.size()) continue;
      const int Y = vp_.cellTop(J);
      c.fillRect(X, Y, X + side, Y + side, colours[v] | 0xFF000000);
    }
  }
}

// The pixels of the tiles (their positions from x to x + width and y to y + height, edges
// included, with the marks standing on them) cleared, and every mark that reaches into them
// drawn again: the picture is then the one drawAll draws, without drawing every mark. While a
// nature stroke runs, its index names the rows near the tiles; otherwise every row is read.
void ZoomDrawing::drawMarksOn(mapdraw::LayerCanvas& c, const isd::RasterRect& tiles) {
  if (!vp_.usable()) return;
  const int d = vp_.deltaIn();
  const QPoint topLeft =
      vp_.markCentre({static_cast<float>(tiles.x), static_cast<float>(tiles.y + tiles.height)});
  const QPoint bottomRight =
      vp_.markCentre({static_cast<float>(tiles.x + tiles.width), static_cast<float>(tiles.y)});
  const int L = std::max(topLeft.x() - d, 0), T = std::max(topLeft.y() - d, 0);
  const int R = std::min(bottomRight.x() + d + 1, ZoomViewport::kSide);
  const int B = std::min(bottomRight.y() + d + 1, ZoomViewport::kSide);
  if (L >= R || T >= B) return;
  c.fillRect(L, T, R, B, kWhite);
  const auto& g = doc_.island().grids;
  auto redraw = [&](int row) {
    if (g.GetFromGrid(isd::TempGrid, 1, row).empty()) return;
    const auto p = isd::editorListPosition(g, row);
    if (!p || !vp_.contains(*p)) return;
    const QPoint m = vp_.markCentre(*p);
    // A mark covers the pixels m - d .. m + d - 1.
    if (m.x() + d <= L || m.x() - d >= R || m.y() + d <= T || m.y() - d >= B) return;
    markAt(c, m);
  };
  // The tiles whose marks can reach the pixels: a mark and its shift farther out.
  const double reach = (2 * d + vp_.shiftIn() + 2) * double(vp_.scale());
  if (const auto rows = doc_.natureRowsIn(vp_.tileX(L) - reach, vp_.tileY(B) - reach,
                                          vp_.tileX(R) + reach, vp_.tileY(T) + reach)) {
    for (int row : *rows) redraw(row);
    return;
  }
  const int n = g.GetNumLinesInGrid(isd::TempGrid);
  for (int row = 1; row <= n; ++row) redraw(row);
}

// ---- the selection ---------------------------------------------------------------------------

void ZoomDrawing::drawSelection(mapdraw::LayerCanvas& c, int selected) {
  const int k = doc_.editStructure();
  if (selected < 1 || !isd::isTableStructure(k)) return;
  const int table = isd::structureInfo(k).table;
  if (table < 0) return;
  const auto& g = doc_.island().grids;
  if (selected > g.GetNumLinesInGrid(isd::TempGrid)) return;
  const int n = isd::elementOfRow(g, table, selected);
  const isd::RowRange rows =
      n > 0 ? isd::elementRows(g, table, n) : isd::RowRange{selected, selected};
  const int half = vp_.deltaIn() + 2;
  for (int row = rows.first; row <= rows.last; ++row) {
    const auto p = isd::editorListPosition(g, row);
    if (!p || !vp_.contains(*p)) continue;
    const QPoint at = vp_.highlightCentre(*p);
    const int X = at.x(), Y = at.y();
    if (row == selected) c.fillRect(X - half, Y - half, X + half + 1, Y + half + 1, kHighlight);
    // A two-pixel frame around every point of the element.
    for (int d = 0; d < 2; ++d) {
      const int l = X - half - 1 - d, t = Y - half - 1 - d, r = X + half + 1 + d,
                b = Y + half + 1 + d;
      c.fillRect(l, t, r + 1, t + 1, kHighlight);
      c.fillRect(l, b, r + 1, b + 1, kHighlight);
      c.fillRect(l, t, l + 1, b + 1, kHighlight);
      c.fillRect(r, t, r + 1, b + 1, kHighlight);
    }
  }
}
