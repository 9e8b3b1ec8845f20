// What the zoom window shows and how its pixels and the island's tiles convert: the area in
// island tiles (y north), the tiles per pixel, and the shift and half size of the point marks.
// The picture is kSide pixels square with y south; pixel x = (tile x - Left) / scale and
// pixel y = kSide - (tile y - Bottom) / scale. The drawing, the hit tests and every tool of
// the window convert through this one class.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cstdint>

#include "island/edits.h"
#include "island/positions.h"
#include "island/zoomarea.h"

class ZoomViewport {
 public:
  static constexpr int kSide = 512;  // the picture, in zoom pixels

  ZoomViewport() = default;
  // The area with its scale (tiles per pixel), the marks sized as zoomTo sizes them.
  ZoomViewport(const isd::TileRect& area, float scale);

  // The area of a square of map tiles (y south) on an island `islandHeight` tiles high: its
  // corners truncated to whole tiles, the scale from its width. A square below 5.12 tiles
  // (scale below 0.01) is not usable: it keeps the marks' sizes as they were.
  void zoomTo(const QRectF& square, int32_t islandHeight);
  // Moves the area by whole tiles, dx east and dy south.
  void shift(int dx, int dy);

  const isd::TileRect& area() const { return area_; }
  float scale() const { return scale_; }
  // The pixels a point mark is moved by (to the middle of its tile) and its half size.
  int shiftIn() const { return shiftIn_; }
  int deltaIn() const { return deltaIn_; }
  // Whether anything is drawn and edited at this scale.
  bool usable() const { return scale_ >= 0.01f; }
  int width() const { return area_.Right - area_.Left; }

  // ---- tiles to pixels
  double pixelX(double x) const { return (x - area_.Left) / double(scale_); }
  double pixelY(double y) const { return kSide - (y - area_.Bottom) / double(scale_); }
  // Whether point p lies in the area, edges included.
  bool contains(isd::TilePoint p) const {
    return !(p.x < area_.Left || p.x > area_.Right || p.y > area_.Top || p.y < area_.Bottom);
  }
  // A point's pixel position as the marks and the lines between them take it: in single
  // precision, before the marks' shift.
  QPointF pointPixels(isd::TilePoint p) const;
  // The centre of a point's mark: its pixel position truncated and shifted by shiftIn.
  QPoint markCentre(isd::TilePoint p) const;
  // The pixels of a point's mark around its centre: the square from centre - deltaIn to
  // centre + deltaIn (right and bottom edges exclusive), at least kMinMark pixels wide so that
  // every mark can be seen and hit.
  static constexpr int kMinMark = 5;
  QRect markRect(QPoint centre) const;
  // Whether pixel px hits the mark of point p: on the mark or a pixel beside it.
  bool hitsMark(QPoint px, isd::TilePoint p) const;
  // The centre of a point's highlight: the exact pixel position truncated and shifted. (It
  // can lie a pixel beside markCentre where single precision rounds up to a whole pixel.)
  QPoint highlightCentre(isd::TilePoint p) const;
  // The side of a raster cell's square, a pixel more than the cells' spacing so that
  // neighbouring squares overlap without gaps; the top-left pixel of cell (i, j) (j north),
  // from the left pixel of column i and the top pixel of row j.
  int cellSide() const { return kSide / std::max(width(), 1) + 1; }
  int cellLeft(int i) const { return isd::truncToInt(pixelX(i)); }
  int cellTop(int j) const { return isd::truncToInt(pixelY(j)); }
  QPoint cellCorner(int i, int j) const { return {cellLeft(i), cellTop(j)}; }
  // The raster cells the area shows (columns Left .. Right - 1, rows Bottom .. Top - 1, held
  // to the raster), cut to `part` when given.
  isd::RasterRect shownCells(const isd::RasterRect* part = nullptr) const;
  // The pixels the squares of a rectangle of cells cover.
  QRect cellsPixels(const isd::RasterRect& cells) const;

  // ---- pixels to tiles
  double tileX(int px) const { return px * double(scale_) + area_.Left; }
  double tileY(int py) const { return (kSide - py) * double(scale_) + area_.Bottom; }
  QPointF tileAt(QPoint px) const { return {tileX(px.x()), tileY(px.y())}; }
  // The same in single precision, as clicks find their rows.
  isd::TilePoint tilePointAt(QPoint px) const;

 private:
  isd::TileRect area_;
  float scale_ = 1.0f;
  int shiftIn_ = 0;
  int deltaIn_ = 0;
};
