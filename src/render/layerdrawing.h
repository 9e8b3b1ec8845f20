// The drawing of the island map's two layers: section-table layers, the path-blocker and height
// rasters, the crosshair and the zoom frame. Plain code over QImage (Format_ARGB32), so it runs
// without a window (the map window, the zoom window and the command-line tool draw with it)
// and tests can draw into an image and look at its pixels.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <array>
#include <cstdint>

#include "island/records.h"
#include "island/structures.h"

namespace isd {
struct Island;
class StringTable;
}  // namespace isd

namespace mapdraw {

// The switches and colours are indexed by map layer (isd::Layer: 0..16 the section tables,
// 17/18 the path blockers, 19 the height map); one more entry has no layer.
constexpr int kLayerEntries = isd::kLayerCount + 1;
constexpr uint32_t XHairColor = 0xFFFFFFFF;
// The crosshair's edge: a dark line on each side of its white lines, so that it shows on a
// light map too (the info layer itself is white wherever nothing is drawn).
constexpr uint32_t XHairEdgeColor = 0xFF000000;
// The crosshair's lines stop this many pixels before its centre.
constexpr int kCrosshairGap = 4;
// The frame of the zoom window's area on the map.
constexpr uint32_t ZoomAreaColor = 0xFFFFD700;

// How the cells of a table give a position.
enum class CoordFormat {
  IntegerTiles,  // integer text in tiles
  FileUnits,     // integer text in file units (1/4096 tile)
  FloatTiles,    // fraction text in tiles
};

// What a table layer draws of its points.
enum class Shape {
  Marks,           // every point a mark
  OpenLines,       // marks joined element by element
  ClosedPolygons,  // the same, each element closed back to its first point
};

// Which end pixels a one-pixel line sets: the map sets both, the zoom window leaves the end
// pixel to the mark or line that follows.
enum class LineEnds { Both, StartOnly };

// The layer switches and colours shared by the map window, the palette and the zoom window.
struct LayerSettings {
  LayerSettings();
  std::array<bool, kLayerEntries> DrawItems{};
  std::array<uint32_t, kLayerEntries> DrawColors{};
  std::array<uint32_t, 4> PathColors{};  // path-blocker values 0..3
};

// The initial ARGB colour of every layer.
uint32_t initialDrawColor(int layer);

// The palette's filter boxes, read at every redraw.
struct DrawFilters {
  bool aiType1 = true, aiType2 = true, aiType3 = true, aiType5 = true;
  bool riverPoints = true;  // "Riv": rows with an empty column 0
  bool riverBuild = true;   // "Bu": "BuildBlock" rows
  bool riverPath = false;   // "Pa": "PathBlock" rows
  // Types 1, 2, 3 and 5 follow their boxes; 4 and every other type are never shown.
  bool aiTypeShown(int32_t type) const;
};

// Fills (l, t) .. (r, b) of an ARGB32 image, right and bottom edges exclusive, clipped to the
// image; an empty or reversed rectangle fills nothing.
void fillRectClipped(QImage& image, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t argb);

// Pixel primitives with a pen position. Fills and lines replace pixels (alpha included) and
// are clipped to the image.
class LayerCanvas {
 public:
  LayerCanvas(QImage& image, QPoint& pen, LineEnds ends = LineEnds::Both);

  int width() const { return w_; }
  int height() const { return h_; }
  void fill(uint32_t argb);
  // Fills (l, t) .. (r, b), right and bottom edges exclusive.
  void fillRect(int64_t l, int64_t t, int64_t r, int64_t b, uint32_t argb);
  // A filled 3 by 3 square whose top-left pixel is p.
  void mark(QPoint p, uint32_t argb) { fillRect(p.x(), p.y(), p.x() + 3, p.y() + 3, argb); }
  void moveTo(QPoint p) { pen_ = p; }
  // A one-pixel line from the pen to p (its end pixel as the canvas's LineEnds say); the pen
  // moves to p.
  void lineTo(QPoint p, uint32_t argb);
  QPoint pen() const { return pen_; }

 private:
  void plot(int x, int y, uint32_t argb) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(w_) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(h_))
      reinterpret_cast<uint32_t*>(bits_ + static_cast<ptrdiff_t>(y) * stride_)[x] = argb;
  }
  void bresenham(int x0, int y0, int x1, int y1, uint32_t argb, bool lastPixel);

  QImage& image_;
  QPoint& pen_;
  LineEnds ends_;
  uchar* bits_;
  qsizetype stride_;
  int w_, h_;
};

// The heights scaled to 0..255 for display, [y][x].
using ScaledHeights = isd::Raster<uint8_t>;

// CalcHeightMap: scales the island's heights to 0..255 between its lowest and highest height
// (MinHeight, MaxHeight). With both equal the scaled heights stay as they are.
void CalcHeightMap(const isd::Island& isl, ScaledHeights& scaled);

// Everything one redraw pass needs besides the two bitmaps.
struct DrawPass {
  using ScaledHeights = mapdraw::ScaledHeights;
  DrawPass(const isd::Island& isl, LayerSettings& layers, const ScaledHeights& heights)
      : island(isl), settings(layers), scaledHeights(heights) {}
  const isd::Island& island;
  LayerSettings& settings;  // the pass sets the alpha of PathColors
  // The heights scaled to 0..255 for display, [y][x].
  const ScaledHeights& scaledHeights;
  DrawFilters filters;
  bool editMode = false;  // table layers read the editor list (table -1)
  double Scaler = 0;      // layer pixels per tile
  int displaySize = 0;    // W
  int opacity = 128;      // the info layer's opacity spin
  bool crosshair = false;
  QPoint crosshairAt;  // layer pixels
  // The zoom window's area, framed on the map (layer pixels); empty when it is closed.
  QRect zoomArea;
};

// Rounds to the nearest integer, halves to even, limited to a range that no drawing overflows.
int roundToPixel(double v);

// The current point of a table row in layer pixels. False when a cell is empty or not a number
// of the format (the row is skipped).
bool GetCoords(const isd::GridCells& table, int row, CoordFormat format, int xIndex, int yIndex,
               int islandWidth, double Scaler, char decimalSeparator, QPointF& point);

// Steps 3, 6 to 9 of the redraw: clears the info layer and draws every switched-on layer and
// the crosshair. `pen` is the info layer's pen position, kept between passes.
void drawLayers(const DrawPass& pass, QImage& info, QPoint& pen, QImage& height);

// The single drawers, usable on their own (the full pass calls them in layer order).
void DrawInfo(const DrawPass& pass, LayerCanvas& canvas, int GridCol, int GridN, int XIndex,
              int YIndex, Shape Mode, CoordFormat CMode);
void DrawFogbanks(const DrawPass& pass, LayerCanvas& canvas, int GridN);
void DrawAIPoints(const DrawPass& pass, LayerCanvas& canvas, int Grid);
void DrawRiver(const DrawPass& pass, LayerCanvas& canvas, int GridN, int XPos, int YPos);
void DrawPathBlocker(const DrawPass& pass, LayerCanvas& canvas, bool rasterA);
void DrawHeightMap(const DrawPass& pass, LayerCanvas& info, LayerCanvas& height);
void DrawCrosshair(const DrawPass& pass, LayerCanvas& canvas);
// The zoom window's area: a light frame between two dark ones, so that it shows on any ground.
void DrawZoomArea(const DrawPass& pass, LayerCanvas& canvas);

// The height layer between redraws: white at the info opacity when the height-map switch is
// off, grey v with alpha v (v the height opacity) when it is on.
void ClearHeightMap(QImage& height, bool heightMapOn, int opacity, int heightOpacity);

// The black outline of the zoom square (map tiles) on the height layer.
void DrawZoomFrame(QImage& height, QPoint& pen, const QRectF& zoomRect, int displaySize,
                   double BMapScale, int islandWidth);

}  // namespace mapdraw
