// The zoom window's picture of the chosen structure: over the viewport's area, into the
// window's layer image, the elements as the map draws them (point marks, AI points by the type
// filters, fog banks as outlines, rivers with their build-block lines) or the rasters cell by
// cell (the scaled heights in grey, the path blockers in the map's colours), and the selected
// element highlighted. It reads the document, the session's scaled heights and the map's
// colours and filters, and knows nothing of the mouse.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <cstdint>

#include "island/edits.h"
#include "island/positions.h"
#include "render/layerdrawing.h"

class EditingSession;
class IslandDocument;
class MapLayers;
class ZoomViewport;

// How drawMark draws a point.
enum class DrMode {
  Move,         // moves the pen there
  Mark,         // a mark only
  MoveAndMark,  // moves the pen and marks
  LineAndMark,  // a line to it, then a mark
  LineToFirst,  // a line back to the first point of the line
  Line,         // a line to it
};

class ZoomDrawing {
 public:
  ZoomDrawing(const IslandDocument& doc, const EditingSession& session, const MapLayers& layers,
              const ZoomViewport& viewport);

  // The colour of the elements (the structure's layer colour).
  void setColour(uint32_t argb) { colour_ = argb; }
  uint32_t colour() const { return colour_; }

  // The whole picture anew: a white layer, and over a usable viewport the chosen structure
  // and the highlight of the element of editor-list row `selected` (-1 for none). The next
  // point drawn starts a line.
  void drawAll(QImage& layer, int selected);
  // The cells of a raster rectangle drawn again (what a brush's dab touched); false when the
  // picture has to be drawn anew instead, because the heights' greys are scaled differently
  // now. For nature and grass objects (the nature brush), the marks on those tiles.
  bool drawCells(QImage& layer, const isd::RasterRect& cells);
  // One point given in tiles; points outside the area draw nothing.
  void drawMark(QImage& layer, isd::TilePoint p, DrMode mode);
  // Where the last line or move ended, in pixels.
  QPoint pen() const { return pen_; }

 private:
  // The zoom window's lines leave their end pixel to the mark or line that follows.
  mapdraw::LayerCanvas canvas(QImage& layer) {
    return mapdraw::LayerCanvas(layer, pen_, mapdraw::LineEnds::StartOnly);
  }
  void drawMark(mapdraw::LayerCanvas& c, isd::TilePoint p, DrMode mode);
  void markAt(mapdraw::LayerCanvas& c, QPoint centre);
  void lineToFirst(mapdraw::LayerCanvas& c);

  void drawGeneric(mapdraw::LayerCanvas& c);
  void drawEdges(mapdraw::LayerCanvas& c);
  void drawAIPoints(mapdraw::LayerCanvas& c);
  void drawFogbanks(mapdraw::LayerCanvas& c);
  void drawRivers(mapdraw::LayerCanvas& c);
  void drawHeightMap(mapdraw::LayerCanvas& c, const isd::RasterRect* part = nullptr);
  void drawPathBlocker(mapdraw::LayerCanvas& c, const isd::RasterRect* part = nullptr);
  void drawSelection(mapdraw::LayerCanvas& c, int selected);
  void drawMarksOn(mapdraw::LayerCanvas& c, const isd::RasterRect& tiles);

  const IslandDocument& doc_;
  const EditingSession& session_;
  const MapLayers& layers_;
  const ZoomViewport& vp_;
  uint32_t colour_ = 0xFF000000;
  QPoint pen_;
  // The first point of the line being drawn (pixels before the marks' shift), and whether the
  // next point drawn is it.
  QPointF first_;
  bool firstPending_ = false;
  // The lowest and highest height the height picture's greys were scaled between.
  int drawnMin_ = 0, drawnMax_ = 0;
};
