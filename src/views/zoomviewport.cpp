/*
 * Converts between island tiles (y north) and zoom pixels for the square the window shows. zoomTo
 * sets the area from a square dragged on the map and the scale in tiles per pixel, and shift moves
 * the area. The mark helpers place each point's square in the middle of its tile. shiftIn_ and
 * deltaIn_ come from the scale and are set only when the viewport is usable.
 */
#include "views/zoomviewport.h"

#include "island/records.h"

using isd::truncToInt;

namespace {

// The marks of points sit in the middle of their tile and are 0.7 tiles wide.
int shiftInOf(float scale) {
  // With scale in tiles per pixel, 0.5/scale is half a tile in pixels: a 32-tile square over 512
  // pixels gives scale 0.0625, an offset of 8 and a half-width (0.35/scale = 5.6) of 5.
  return truncToInt(0.5 / scale);
}
int deltaInOf(float scale) {
  return truncToInt(0.35 / scale);
}

}  // namespace

ZoomViewport::ZoomViewport(const isd::TileRect& area, float scale) : area_(area), scale_(scale) {
  if (!usable()) return;
  shiftIn_ = shiftInOf(scale_);
  deltaIn_ = deltaInOf(scale_);
}

void ZoomViewport::zoomTo(const QRectF& square, int32_t islandHeight) {
  const double left = square.left(), top = square.top(), right = square.right(),
               bottom = square.bottom();
  // The map square has y south; subtracting from the island height turns it to y north, so Top
  // exceeds Bottom. For a height of 100, a square with top 10 and bottom 42 gives Top 90 and
  // Bottom 58.
  area_ = {truncToInt(left), truncToInt(islandHeight - top), truncToInt(right),
           truncToInt(islandHeight - bottom)};
  // The square's width in tiles spread over kSide pixels.
  scale_ = static_cast<float>((right - left) / kSide);
  if (!usable()) return;
  shiftIn_ = shiftInOf(scale_);
  deltaIn_ = deltaInOf(scale_);
}

void ZoomViewport::shift(int dx, int dy) {
  area_.Left += dx;
  area_.Right += dx;
  // DY counts south while the area's y runs north, so Top and Bottom decrease.
  area_.Top -= dy;
  area_.Bottom -= dy;
}

QPointF ZoomViewport::pointPixels(isd::TilePoint p) const {
  return {static_cast<float>(pixelX(p.x)), static_cast<float>(pixelY(p.y))};
}

QPoint ZoomViewport::markCentre(isd::TilePoint p) const {
  const QPointF xy = pointPixels(p);
  return {truncToInt(xy.x()) + shiftIn_, truncToInt(xy.y()) + shiftIn_};
}

QRect ZoomViewport::markRect(QPoint centre) const {
  const int d = deltaIn_;
  // The mark is 2*deltaIn_ wide when that reaches kMinMark; smaller marks keep the minimum size
  // around the same centre.
  if (2 * d >= kMinMark) return QRect(QPoint(centre.x() - d, centre.y() - d), QSize(2 * d, 2 * d));
  const int h = kMinMark / 2;
  return QRect(QPoint(centre.x() - h, centre.y() - h), QSize(kMinMark, kMinMark));
}

bool ZoomViewport::hitsMark(QPoint px, isd::TilePoint p) const {
  if (!contains(p)) return false;  // not drawn
  // Widening the mark by one pixel on each side gives a press a pixel of slack.
  return markRect(markCentre(p)).adjusted(-1, -1, 1, 1).contains(px);
}

QPoint ZoomViewport::highlightCentre(isd::TilePoint p) const {
  return {truncToInt(pixelX(p.x)) + shiftIn_, truncToInt(pixelY(p.y)) + shiftIn_};
}

isd::RasterRect ZoomViewport::shownCells(const isd::RasterRect* part) const {
  // Clamped to the island, from 0 to MaxIslandSize; Right and Top are exclusive, hence the -1. An
  // area that misses the island or the part yields zero width or height.
  int iFrom = std::max(area_.Left, 0), iTo = std::min(area_.Right - 1, isd::MaxIslandSize);
  int jFrom = std::max(area_.Bottom, 0), jTo = std::min(area_.Top - 1, isd::MaxIslandSize);
  if (part) {
    iFrom = std::max(iFrom, part->x);
    iTo = std::min(iTo, part->x + part->width - 1);
    jFrom = std::max(jFrom, part->y);
    jTo = std::min(jTo, part->y + part->height - 1);
  }
  return {iFrom, jFrom, std::max(iTo - iFrom + 1, 0), std::max(jTo - jFrom + 1, 0)};
}

QRect ZoomViewport::cellsPixels(const isd::RasterRect& cells) const {
  const int side = cellSide();
  // The picture's top shows the highest row, so the top-left corner comes from the last row of
  // cells and the bottom-right from the first, widened by one cell side.
  const QPoint topLeft = cellCorner(cells.x, cells.y + cells.height - 1);
  const QPoint bottomRight = cellCorner(cells.x + cells.width - 1, cells.y);
  return QRect(topLeft, bottomRight + QPoint(side - 1, side - 1));
}

isd::TilePoint ZoomViewport::tilePointAt(QPoint px) const {
  return {static_cast<float>(tileX(px.x())), static_cast<float>(tileY(px.y()))};
}
