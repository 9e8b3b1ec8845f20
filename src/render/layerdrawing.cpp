/*
 * Draws an island's tables and rasters into ARGB32 bitmaps. LayerCanvas wraps a caller-owned image
 * and pen point and offers marks, clipped rectangle fills and Bresenham lines. Each lineTo starts
 * at the pen and leaves it at the line's end, and because the pen lives in the caller's QPoint it
 * persists across canvases and calls. drawLayers() first fills the info bitmap white. It then
 * draws each enabled table layer by its rule, followed by the path-blocker raster, the height map,
 * the zoom frame and the crosshair. Table drawers read rows 1..N of a grid and turn two cells per
 * row into a point via GetCoords, scaled by Scaler with y flipped against the island width.
 */
#include "render/layerdrawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "island/island.h"
#include "island/numbers.h"
#include "island/positions.h"
#include "island/structures.h"

namespace mapdraw {

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Bound for rounded pixel coordinates, so the casts to int cannot overflow; non-finite values map
// to the upper bound.
constexpr int64_t kPixelLimit = int64_t{1} << 28;

// Default colour of each layer, indexed by layer number.
constexpr std::array<uint32_t, kLayerEntries> kInitialColors = {
    0xFFFF00FF, 0xFFFF0000, 0xFF007F7F, 0xFF00007F, 0xFF00FFFF, 0xFF007F7F, 0xFFFFFFFF,
    0xFF007F7F, 0xFF0000FF, 0xFFFF0000, 0xFF7F7F00, 0xFF000000, 0xFF7F7F7F, 0xFF7F007F,
    0xFF007F00, 0xFF00FF00, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF, 0xFF7F7F7F, 0x00000000};

// Which routine draws a table layer.
enum class Drawer { Info, Fogbanks, River, AIPoints };

// How one table layer is drawn: drawer and shape. Where the positions stand and in which unit
// is the table's (isd::tablePosition); in the editor list every position is in columns 1 and 2.
struct TableLayerRule {
  Drawer drawer;
  Shape shape;
};

// In edit mode, every layer reads its points from these editor-list columns.
constexpr int kEditorListX = isd::EditorCol::X, kEditorListY = isd::EditorCol::Y;

using enum CoordFormat;
using enum Shape;

// Indexed by layer, which is the number of the table it draws.
constexpr std::array<TableLayerRule, isd::kLastTableLayer + 1> kTableLayers = {{
    {Drawer::Info, ClosedPolygons},  // build blocker
    {Drawer::Info, ClosedPolygons},  // desert
    {Drawer::Info, OpenLines},       // surf lines
    {Drawer::Info, OpenLines},       // coast building lines
    {Drawer::Info, ClosedPolygons},  // lakes
    {Drawer::Info, OpenLines},       // sandbanks
    {Drawer::Fogbanks, Marks},       // fog banks
    {Drawer::Info, Marks},           // native slots
    {Drawer::River, Marks},          // rivers
    {Drawer::AIPoints, Marks},       // AI points
    {Drawer::Info, Marks},           // constructions
    {Drawer::Info, Marks},           // streets
    {Drawer::Info, Marks},           // simple objects
    {Drawer::Info, Marks},           // handle objects
    {Drawer::Info, Marks},           // nature objects
    {Drawer::Info, Marks},           // grass objects
    {Drawer::Info, OpenLines},       // terrain splines
}};

// The drawing's name for the unit of a table's positions.
CoordFormat formatOf(isd::PositionUnit unit) {
  switch (unit) {
    case isd::PositionUnit::FileUnits:
      return FileUnits;
    case isd::PositionUnit::Tiles:
      return IntegerTiles;
    case isd::PositionUnit::FractionTiles:
      return FloatTiles;
  }
  // Reached only for a value outside the enumerators.
  return FileUnits;
}

isd::PositionUnit unitOf(CoordFormat format) {
  switch (format) {
    case FileUnits:
      return isd::PositionUnit::FileUnits;
    case IntegerTiles:
      return isd::PositionUnit::Tiles;
    case FloatTiles:
      return isd::PositionUnit::FractionTiles;
  }
  return isd::PositionUnit::FileUnits;
}

QPoint roundedPoint(QPointF p) {
  return QPoint(roundToPixel(p.x()), roundToPixel(p.y()));
}

int truncToPixel(double v) {
  if (!std::isfinite(v)) return static_cast<int>(kPixelLimit);
  // Truncates toward zero, so -1.7 gives -1, whereas roundToPixel gives -2.
  return static_cast<int>(std::clamp<double>(std::trunc(v), -kPixelLimit, kPixelLimit));
}

isd::GridCells sourceTable(const DrawPass& pass, int GridN) {
  return pass.island.grids.cells(GridN);
}

bool coordsOf(const DrawPass& pass, const isd::GridCells& t, int row, CoordFormat format,
              int xIndex, int yIndex, QPointF& p) {
  // The island width is passed so GetCoords can flip y, together with the drawing scale and the
  // island's decimal separator.
  return GetCoords(t, row, format, xIndex, yIndex, pass.island.TheIsland.IWidth, pass.Scaler,
                   pass.island.decimalSeparator(), p);
}

void drawTableLayer(const DrawPass& pass, LayerCanvas& canvas, int layer) {
  const TableLayerRule& rule = kTableLayers[static_cast<size_t>(layer)];
  // In edit mode, every layer draws from the temporary grid instead of its own table.
  const int grid = pass.editMode ? isd::TempGrid : isd::tableOfLayer(layer);
  switch (rule.drawer) {
    case Drawer::Info: {
      // Even in edit mode, the position unit stays the one of the layer's own table.
      const isd::PositionCells cells = isd::tablePosition(isd::tableOfLayer(layer));
      const int x = pass.editMode ? kEditorListX : cells.x;
      const int y = pass.editMode ? kEditorListY : cells.y;
      DrawInfo(pass, canvas, layer, grid, x, y, rule.shape, formatOf(cells.unit));
      break;
    }
    case Drawer::Fogbanks:
      DrawFogbanks(pass, canvas, grid);
      break;
    case Drawer::River:
      DrawRiver(pass, canvas, grid, isd::RiverCol::X, isd::RiverCol::Y);
      break;
    case Drawer::AIPoints:
      DrawAIPoints(pass, canvas, grid);
      break;
  }
}

// Both rasters hold 256 by 256 cells whatever the header claims.
int rasterExtent(int32_t islandSize) {
  return std::clamp(islandSize, 0, isd::RasterSide);
}

}  // namespace

void CalcHeightMap(const isd::Island& isl, ScaledHeights& scaled) {
  const int32_t Min = isl.TheIsland.MinHeight, Max = isl.TheIsland.MaxHeight;
  // The difference is taken in 64 bits so extreme heights cannot overflow. A flat island leaves
  // scaled untouched.
  if (int64_t{Max} - Min == 0) return;
  // Maps Min to 0 and Max to 255. With Min -100 and Max 300, R = 0.6375, so height 100 gives
  // 127.5, which nearbyint rounds to 128.
  const double R = 255.0 / (double(Max) - Min);
  // Both rasters are [row][column] with row = island y; they hold 256 by 256 whatever the
  // header claims.
  const int rows = rasterExtent(isl.TheIsland.IWidth);
  const int columns = rasterExtent(isl.TheIsland.IHeight);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const double v = (isl.TheTiles.Heights[size_t(i)][size_t(j)] - double(Min)) * R;
      scaled[size_t(i)][size_t(j)] =
          static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0));
    }
}

uint32_t initialDrawColor(int layer) {
  // Layers outside the table get 0, which is fully transparent.
  if (layer < 0 || layer >= kLayerEntries) return 0;
  return kInitialColors[static_cast<size_t>(layer)];
}

LayerSettings::LayerSettings() {
  DrawColors = kInitialColors;
  for (int i = 0; i < 4; ++i) {
    // Four opaque greys with levels 32, 96, 160 and 224, one per path-blocker value.
    const uint32_t level = static_cast<uint32_t>(i * 64 + 32);
    PathColors[static_cast<size_t>(i)] = 0xFF000000 | level << 16 | level << 8 | level;
  }
}

bool DrawFilters::aiTypeShown(int32_t type) const {
  // Only types 1, 2, 3 and 5 can be shown; any other type is hidden.
  switch (type) {
    case 1:
      return aiType1;
    case 2:
      return aiType2;
    case 3:
      return aiType3;
    case 5:
      return aiType5;
    default:
      return false;
  }
}

int roundToPixel(double v) {
  // NaN and infinities go to the far positive edge, where clipping drops them.
  if (!std::isfinite(v)) return static_cast<int>(kPixelLimit);
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::clamp<double>(std::nearbyint(v), -kPixelLimit, kPixelLimit));
}

// ---------------------------------------------------------------------------------------------
// LayerCanvas

LayerCanvas::LayerCanvas(QImage& image, QPoint& pen, LineEnds ends)
    : image_(image), pen_(pen), ends_(ends) {
  // image_ refers to the caller's image, so the converted copy replaces it for the caller too.
  if (image_.format() != QImage::Format_ARGB32 && !image_.isNull())
    image_ = image_.convertToFormat(QImage::Format_ARGB32);
  w_ = image_.width();
  h_ = image_.height();
  bits_ = image_.isNull() ? nullptr : image_.bits();  // detaches once, not per pixel
  stride_ = image_.bytesPerLine();
}

void LayerCanvas::fill(uint32_t argb) {
  if (!image_.isNull()) image_.fill(argb);
}

// Fills the half-open box [l, r) × [t, b), clipped to the image. The 64-bit bounds let callers
// pass X + Size without overflow.
void fillRectClipped(QImage& image, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t argb) {
  l = std::max<int64_t>(l, 0);
  t = std::max<int64_t>(t, 0);
  r = std::min<int64_t>(r, image.width());
  b = std::min<int64_t>(b, image.height());
  if (l >= r || t >= b) return;
  for (int64_t y = t; y < b; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(static_cast<int>(y)));
    std::fill(line + l, line + r, argb);
  }
}

void LayerCanvas::fillRect(int64_t l, int64_t t, int64_t r, int64_t b, uint32_t argb) {
  fillRectClipped(image_, l, t, r, b, argb);
}

// Integer Bresenham for all octants. For (0,0)–(3,1) it plots (0,0), (1,0), (2,1) and then (3,1)
// only when lastPixel is set. Leaving out the end pixel keeps joined segments from plotting their
// shared point twice.
void LayerCanvas::bresenham(int x0, int y0, int x1, int y1, uint32_t argb, bool lastPixel) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    const bool atEnd = x0 == x1 && y0 == y1;
    if (atEnd && !lastPixel) break;
    plot(x0, y0, argb);
    if (atEnd) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void LayerCanvas::lineTo(QPoint p, uint32_t argb) {
  const QPoint a = pen_;
  pen_ = p;
  // A line that reaches far beyond the bitmap is first cut to a box just around it, so that a
  // point far off the map costs nothing; lines inside the box are drawn exactly.
  const double lo = -2, hiX = w_ + 1, hiY = h_ + 1;
  auto inBox = [&](QPoint q) { return q.x() >= lo && q.x() <= hiX && q.y() >= lo && q.y() <= hiY; };
  const bool endPixel = ends_ == LineEnds::Both;
  if (inBox(a) && inBox(p)) {
    bresenham(a.x(), a.y(), p.x(), p.y(), argb, endPixel);
    return;
  }
  // Parametric clipping: t0..t1 is the part of the segment a + t·(p − a) that lies inside the box.
  const double x0 = a.x(), y0 = a.y(), dx = p.x() - x0, dy = p.y() - y0;
  double t0 = 0, t1 = 1;
  // pp is the direction along one axis and q the distance to one edge. With pp of 0 the segment is
  // parallel to that edge and lies inside it only if q ≥ 0.
  auto clip = [&](double pp, double q) {
    if (pp == 0) return q >= 0;
    const double r = q / pp;
    if (pp < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  // Returns when the segment misses the box entirely; the pen has already moved to p.
  if (!clip(-dx, x0 - lo) || !clip(dx, hiX - x0) || !clip(-dy, y0 - lo) || !clip(dy, hiY - y0))
    return;
  // A line cut short ends outside the bitmap: its last pixel is never seen.
  bresenham(roundToPixel(x0 + t0 * dx), roundToPixel(y0 + t0 * dy), roundToPixel(x0 + t1 * dx),
            roundToPixel(y0 + t1 * dy), argb, endPixel || t1 < 1);
}

// ---------------------------------------------------------------------------------------------
// Positions

bool GetCoords(const isd::GridCells& table, int row, CoordFormat format, int xIndex, int yIndex,
               int islandWidth, double Scaler, char decimalSeparator, QPointF& point) {
  isd::TilePosition p;
  // Parses the two cells in the given unit; an unreadable cell makes the row be skipped.
  if (!isd::mapDrawingPosition(table.cell(xIndex, row), table.cell(yIndex, row), unitOf(format),
                               decimalSeparator, p))
    return false;
  // Island y counts north from the south edge and is flipped against the island width. Width 128,
  // Scaler 3 and tile (10,20) give (30, 324).
  point = QPointF(p.x * Scaler, (islandWidth - p.y) * Scaler);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Table drawers

void DrawInfo(const DrawPass& pass, LayerCanvas& canvas, int GridCol, int GridN, int XIndex,
              int YIndex, Shape Mode, CoordFormat CMode) {
  const int N = pass.island.grids.GetNumLinesInGrid(GridN);
  if (N <= 0) return;
  const isd::GridCells t = sourceTable(pass, GridN);
  // GridCol is the layer number, which selects the colour.
  const uint32_t colour = pass.settings.DrawColors[static_cast<size_t>(GridCol)];
  // First point of the current element; a point whose coordinates sum to 0 counts as no element.
  QPoint F(0, 0);
  // The first drawn point of the layer always begins an element, so a table whose first row
  // continues an element does not draw from wherever the previous layer left the pen.
  bool anyPoint = false;
  QPointF s;
  for (int I = 1; I <= N; ++I) {
    // A non-empty first cell starts a new element; an empty one continues the current element.
    const bool Start = !t.cell(0, I).empty();
    // Unreadable rows are skipped without ending the current element.
    if (!coordsOf(pass, t, I, CMode, XIndex, YIndex, s)) continue;
    const QPoint P = roundedPoint(s);
    canvas.mark(P, colour);
    if (Mode == Marks) continue;
    if (Start || !anyPoint) {
      // When a new polygon starts, the previous one is first closed back to its first point.
      if (Mode == ClosedPolygons && F.x() + F.y() > 0) canvas.lineTo(F, colour);
      F = P;
      canvas.moveTo(P);
    } else {
      canvas.lineTo(P, colour);
    }
    anyPoint = true;
  }
  // Closes the last polygon of the table.
  if (Mode == ClosedPolygons && anyPoint) canvas.lineTo(F, colour);
}

void DrawFogbanks(const DrawPass& pass, LayerCanvas& canvas, int GridN) {
  const int N = pass.island.grids.GetNumLinesInGrid(GridN);
  const isd::GridCells t = sourceTable(pass, GridN);
  const uint32_t colour = pass.settings.DrawColors[isd::FogbanksLayer];
  const int width = pass.island.TheIsland.IWidth;
  QPointF s;
  for (int I = 1; I <= N; ++I) {
    // Columns 1 and 2 give the left-top corner; columns 3 and 4 give the right and bottom edges as
    // whole tiles.
    if (!coordsOf(pass, t, I, IntegerTiles, 1, 2, s)) continue;
    const auto right = isd::parseInt32(t.cell(3, I));
    const auto bottom = isd::parseInt32(t.cell(4, I));
    if (!right || !bottom) continue;
    const int L = roundToPixel(s.x()), T = roundToPixel(s.y());
    const int R = roundToPixel(*right * pass.Scaler);
    // The bottom edge is flipped and scaled the same way as GetCoords.
    const int B = roundToPixel((width - double(*bottom)) * pass.Scaler);
    // The corners take the layer colour; the outline is drawn in black over them.
    for (QPoint corner : {QPoint(L, T), QPoint(L, B), QPoint(R, T), QPoint(R, B)})
      canvas.mark(corner, colour);
    canvas.moveTo(QPoint(L, T));
    canvas.lineTo(QPoint(L, B), kBlack);
    canvas.lineTo(QPoint(R, B), kBlack);
    canvas.lineTo(QPoint(R, T), kBlack);
    canvas.lineTo(QPoint(L, T), kBlack);
  }
}

void DrawAIPoints(const DrawPass& pass, LayerCanvas& canvas, int Grid) {
  const int N = pass.island.grids.GetNumLinesInGrid(Grid);
  const isd::GridCells t = sourceTable(pass, Grid);
  const uint32_t colour = pass.settings.DrawColors[isd::AIPointsLayer];
  QPointF s;
  for (int I = 1; I <= N; ++I) {
    // Column 0 holds the AI type; rows whose type is unreadable or hidden are skipped.
    const auto type = isd::parseInt32(t.cell(0, I));
    if (!type || !pass.filters.aiTypeShown(*type)) continue;
    if (coordsOf(pass, t, I, IntegerTiles, 1, 2, s)) canvas.mark(roundedPoint(s), colour);
  }
}

void DrawRiver(const DrawPass& pass, LayerCanvas& canvas, int GridN, int XPos, int YPos) {
  const int N = pass.island.grids.GetNumLinesInGrid(GridN);
  const isd::GridCells t = sourceTable(pass, GridN);
  const uint32_t colour = pass.settings.DrawColors[isd::RiversLayer];
  // The value records what the previous row was: -1 means none yet, 1 a build-block row, 2 a
  // path-block row, and 0 a hidden path-block row. Rows with an empty kind are river points in
  // fractional tiles.
  int Step = -1;
  QPoint F(0, 0);  // first point of the build-block line; kept across the rivers of the table
  QPointF s;
  for (int I = 1; I <= N; ++I) {
    std::string_view kind = t.cell(0, I);
    if (kind.empty()) {
      if (pass.filters.riverPoints && coordsOf(pass, t, I, FloatTiles, XPos, YPos, s))
        canvas.mark(roundedPoint(s), colour);
    } else if (kind == "BuildBlock") {
      if (!pass.filters.riverBuild) continue;
      if (!coordsOf(pass, t, I, FileUnits, XPos, YPos, s)) continue;
      const QPoint P = roundedPoint(s);
      // A build-block row that follows any other kind of row starts a new line.
      if (Step != 1) {
        F = P;
        canvas.moveTo(P);
        Step = 1;
      } else {
        canvas.lineTo(P, colour);
      }
    } else if (kind == "PathBlock") {
      if (!pass.filters.riverPath) {
        // The reset makes the next build-block row start a fresh line.
        Step = 0;
        continue;
      }
      if (Step != 2) {
        Step = 2;
        if (F.x() + F.y() > 0) canvas.lineTo(F, colour);  // closes the build-block line
      }
      if (coordsOf(pass, t, I, FileUnits, XPos, YPos, s)) canvas.mark(roundedPoint(s), colour);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Rasters and crosshair

void DrawPathBlocker(const DrawPass& pass, LayerCanvas& canvas, bool rasterA) {
  const isd::IslandDataRec& isl = pass.island.TheIsland;
  if (isl.IWidth <= 0) return;
  // Side of one tile in pixels, by integer division: 768 / 128 = 6.
  const int Size = pass.displaySize / isl.IWidth;
  auto& colours = pass.settings.PathColors;
  // Sets the alpha byte of every path colour to pass.opacity, and writes it into the settings.
  for (uint32_t& c : colours) c = (c & 0x00FFFFFF) | static_cast<uint32_t>(pass.opacity) << 24;
  // drawLayers passes true when raster A is enabled, so A is shown whenever both are on.
  const auto& raster = rasterA ? pass.island.TheTiles.PBlockA : pass.island.TheTiles.PBlockB;
  const int width = rasterExtent(isl.IWidth), height = rasterExtent(isl.IHeight);
  // Here the first raster subscript is taken as x (I) and the second as y (J).
  for (int I = 0; I < width; ++I) {
    const int X = roundToPixel(I * pass.Scaler);
    for (int J = 0; J < height; ++J) {
      const uint8_t v = raster[static_cast<size_t>(I)][static_cast<size_t>(J)];
      // Only values 0 to 3 have a colour.
      if (v >= colours.size()) continue;  // not a path-blocker value: nothing to show
      const int Y = roundToPixel((isl.IHeight - J) * pass.Scaler);
      canvas.fillRect(X, Y, int64_t{X} + Size, int64_t{Y} + Size, colours[v]);
    }
  }
}

void DrawHeightMap(const DrawPass& pass, LayerCanvas& info, LayerCanvas& height) {
  const isd::IslandDataRec& isl = pass.island.TheIsland;
  info.fill(kBlack);
  if (isl.IWidth <= 0) return;
  // Side of one tile's square in pixels.
  const int Size = pass.displaySize / isl.IWidth;
  const auto& scaled = pass.scaledHeights;
  const int rows = rasterExtent(isl.IWidth), columns = rasterExtent(isl.IHeight);
  for (int I = 0; I < rows; ++I) {
    const int Y = roundToPixel((isl.IHeight - I) * pass.Scaler);
    for (int J = 0; J < columns; ++J) {
      const uint32_t v = scaled[static_cast<size_t>(I)][static_cast<size_t>(J)];
      const int X = roundToPixel(J * pass.Scaler);
      // Each scaled height becomes an opaque grey, with the same value in all three channels.
      height.fillRect(X, Y, int64_t{X} + Size, int64_t{Y} + Size,
                      0xFF000000 | v << 16 | v << 8 | v);
    }
  }
}

void DrawCrosshair(const DrawPass& pass, LayerCanvas& canvas) {
  const int W = pass.displaySize;
  const QPoint at = pass.crosshairAt;
  // The lines leave the pixels within kCrosshairGap of the centre free, so that the element
  // they mark shows between them.
  auto vertical = [&](int x, uint32_t colour) {
    canvas.moveTo(QPoint(x, 0));
    // With a centre y of 100 and a gap of 3, the upper part ends at 96 and the lower part starts
    // at 104.
    canvas.lineTo(QPoint(x, at.y() - kCrosshairGap - 1), colour);
    canvas.moveTo(QPoint(x, at.y() + kCrosshairGap + 1));
    canvas.lineTo(QPoint(x, W), colour);
  };
  auto horizontal = [&](int y, uint32_t colour) {
    canvas.moveTo(QPoint(0, y));
    canvas.lineTo(QPoint(at.x() - kCrosshairGap - 1, y), colour);
    canvas.moveTo(QPoint(at.x() + kCrosshairGap + 1, y));
    canvas.lineTo(QPoint(W, y), colour);
  };
  // The edge-coloured lines one pixel to either side are drawn first, then the centre lines over
  // them.
  for (int side : {-1, 1}) {
    vertical(at.x() + side, XHairEdgeColor);
    horizontal(at.y() + side, XHairEdgeColor);
  }
  vertical(at.x(), XHairColor);
  horizontal(at.y(), XHairColor);
}

void DrawZoomArea(const DrawPass& pass, LayerCanvas& canvas) {
  const QRect& a = pass.zoomArea;
  auto frame = [&](int grow, uint32_t colour) {
    const QRect r = a.adjusted(-grow, -grow, grow, grow);
    canvas.moveTo(r.topLeft());
    canvas.lineTo(r.topRight(), colour);
    canvas.lineTo(r.bottomRight(), colour);
    canvas.lineTo(r.bottomLeft(), colour);
    canvas.lineTo(r.topLeft(), colour);
  };
  // Edge-coloured frames one pixel outside and one inside, then the zoom-area frame between them.
  frame(1, XHairEdgeColor);
  frame(-1, XHairEdgeColor);
  frame(0, ZoomAreaColor);
}

void drawLayers(const DrawPass& pass, QImage& info, QPoint& pen, QImage& height) {
  // The canvas moves the caller's pen, so the pen stays where the last line ended for the next
  // call.
  LayerCanvas canvas(info, pen);
  canvas.fill(kWhite);
  const auto& items = pass.settings.DrawItems;
  // Table layers from BuildBlockerLayer to kLastTableLayer are drawn in order, each one only when
  // DrawItems enables it.
  for (int layer = isd::BuildBlockerLayer; layer <= isd::kLastTableLayer; ++layer)
    if (items[static_cast<size_t>(layer)]) drawTableLayer(pass, canvas, layer);
  if (items[isd::PathBlockerALayer] || items[isd::PathBlockerBLayer])
    DrawPathBlocker(pass, canvas, items[isd::PathBlockerALayer]);
  // The height map is drawn only for an island whose highest point is above 0.
  if (items[isd::HeightMapLayer] && pass.island.TheIsland.MaxHeight > 0) {
    QPoint heightPen;
    LayerCanvas heightCanvas(height, heightPen);
    DrawHeightMap(pass, canvas, heightCanvas);
  }
  if (!pass.zoomArea.isEmpty()) {
    // Drawn with a pen of its own: the info layer's pen stays where the drawings left it.
    QPoint framePen;
    LayerCanvas frameCanvas(info, framePen);
    DrawZoomArea(pass, frameCanvas);
  }
  // Drawn last, so it lies over every other drawing on the info bitmap.
  if (pass.crosshair) DrawCrosshair(pass, canvas);
}

void ClearHeightMap(QImage& height, bool heightMapOn, int opacity, int heightOpacity) {
  if (heightMapOn) {
    // With the height map on, the bitmap is filled with a grey whose alpha and colour channels all
    // equal heightOpacity.
    const uint32_t v = static_cast<uint32_t>(std::clamp(heightOpacity, 0, 255));
    height.fill(v << 24 | v << 16 | v << 8 | v);
  } else {
    const uint32_t a = static_cast<uint32_t>(std::clamp(opacity, 0, 255));
    // Otherwise, it is filled with white at the given opacity.
    height.fill(a << 24 | 0x00FFFFFF);
  }
}

void DrawZoomFrame(QImage& height, QPoint& pen, const QRectF& zoomRect, int displaySize,
                   double BMapScale, int islandWidth) {
  // Guards the divisions below against zero.
  if (BMapScale == 0 || islandWidth == 0) return;
  // Pixels per zoomRect unit; displaySize 768, BMapScale 2 and width 128 give 3.
  const double D = displaySize / BMapScale / islandWidth;
  // Truncation moves fractional edges toward zero.
  const int XL = truncToPixel(D * zoomRect.left()), XR = truncToPixel(D * zoomRect.right());
  const int YT = truncToPixel(D * zoomRect.top()), YB = truncToPixel(D * zoomRect.bottom());
  LayerCanvas canvas(height, pen);
  canvas.moveTo(QPoint(XL, YT));
  canvas.lineTo(QPoint(XR, YT), kBlack);
  canvas.lineTo(QPoint(XR, YB), kBlack);
  canvas.lineTo(QPoint(XL, YB), kBlack);
  canvas.lineTo(QPoint(XL, YT), kBlack);
}

}  // namespace mapdraw
