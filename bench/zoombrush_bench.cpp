// The zoom window's brushes on a 256 by 256 island zoomed as a whole: one stroke of 100 dabs,
// each followed by the window's redraw (the touched cells on the layer, then the picture
// painted), as a drag delivers them. The figure that matters is the time per dab; a stroke
// should stay interactive, well under 16 ms a dab. Run with QT_QPA_PLATFORM=offscreen.
//
// The nature brush on the large island (about 100,000 objects): a stroke of 101 dabs of
// diameter 16 at density 20, dragged over a zoomed square whose objects were cleared first so
// that every dab plants its share, each dab followed by the window's redraw. "ms_per_dab" times
// the dabs of the drag alone; "press_ms" the press (the stroke indexes the nature table) and
// "release_ms" the release (the stroke becomes an undo step, the window draws itself whole).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QRectF>
#include <QTemporaryDir>
#include <chrono>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "island/newisland.h"
#include "island/structures.h"
#include "large_island.h"
#include "views/brushsettings.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"
#include "views/naturebrushsettings.h"
#include "views/zoomform.h"

namespace {

constexpr int kDabs = 100;
constexpr int kSize = 16;  // the brush's diameter in tiles: dabs 4 tiles apart

// A serpentine of kDabs points in zoom pixels (2 pixels a tile), 4 tiles apart, so that each
// step of the drag is exactly one dab.
std::vector<QPoint> strokePath() {
  std::vector<QPoint> path;
  int x = 40, y = 100;
  int dx = 8;
  path.emplace_back(x, y);
  while (static_cast<int>(path.size()) < kDabs) {
    if (x + dx < 40 || x + dx > 470) {
      y += 8;
      dx = -dx;
    } else {
      x += dx;
    }
    path.emplace_back(x, y);
  }
  return path;
}

void strokeBenchmark(benchmark::State& state, int structure) {
  IslandDocument doc;
  EditingSession session{doc};
  doc.startFromPicture("no picture", 256, isd::kClimeOrient, 2);
  session.scaleHeights();
  MapLayers layers;
  TZoomForm zoom(doc, session, layers);
  doc.chooseStructure(structure);
  zoom.ZoomMap(QRectF(0, 0, 256, 256), 1.0f);
  zoom.show();
  // The window is exposed once its events ran: from then on repaint() paints at once.
  QApplication::processEvents();
  zoom.brush().setActive(true);
  zoom.brush().setSize(kSize);
  zoom.brush().setHeight(2000);
  zoom.brush().setPathValue(3);
  const std::vector<QPoint> path = strokePath();
  for (auto _ : state) {
    zoom.ImageMousePress(path[0].x(), path[0].y(), {});
    zoom.image()->repaint();
    for (size_t k = 1; k < path.size(); ++k) {
      zoom.ImageMouseDrag(path[k].x(), path[k].y());
      zoom.image()->repaint();
    }
    zoom.ImageMouseRelease(path.back().x(), path.back().y());
    state.PauseTiming();
    doc.undoStack().undo();  // the next stroke paints the same cells again
    state.ResumeTiming();
  }
  state.counters["ms_per_dab"] = benchmark::Counter(
      static_cast<double>(kDabs) * 1e-3,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HeightStroke100Dabs(benchmark::State& state) {
  strokeBenchmark(state, isd::HeightMapStructure);
}
void BM_PathBlockerStroke100Dabs(benchmark::State& state) {
  strokeBenchmark(state, isd::PathBlockerAStructure);
}

BENCHMARK(BM_HeightStroke100Dabs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PathBlockerStroke100Dabs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The large island opened in a document from a file, as the editor opens it.
struct LargeDocument {
  QTemporaryDir dir;
  IslandDocument doc;
  EditingSession session{doc};
  LargeDocument() {
    doc.loadSupportFiles({ISD_DATA_DIR});
    const QString path = dir.filePath("large.isd");
    QFile f(path);
    const std::string& bytes = isdbench::large().bytes;
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) != qint64(bytes.size()))
      throw std::runtime_error("cannot write the large island");
    f.close();
    if (!doc.open(path)) throw std::runtime_error("cannot open the large island");
    session.scaleHeights();
  }
};

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// range(0): the side of the zoomed square in tiles (64: 8 pixels a tile; 256: the whole island).
void BM_NatureStrokeLargeIsland(benchmark::State& state) {
  const double side = static_cast<double>(state.range(0));
  static LargeDocument large;
  IslandDocument& doc = large.doc;
  while (doc.undoStack().canUndo()) doc.undoStack().undo();
  MapLayers layers;
  TZoomForm zoom(doc, large.session, layers);
  doc.chooseStructure(isd::NatureObjectsStructure);
  zoom.ZoomMap(side < 256 ? QRectF(96, 96, side, side) : QRectF(0, 0, 256, 256), 1.0f);
  zoom.show();
  QApplication::processEvents();
  NatureBrushSettings& brush = zoom.natureBrush();
  brush.setGUIDs({{2000001, 3}, {2000002, 2}, {2000003, 1}});
  brush.setDiameter(kSize);
  brush.setDensity(20);
  brush.setSpacing(0.5);
  brush.setAvoidBlockers(true);
  brush.setActive(true);

  // A serpentine in tiles over the 64-tile square x 96 to 160, y 96 to 160 (north): rows of 16
  // dabs 4 tiles apart, 8 tiles between the rows (two dabs down), 101 dabs in all; every step
  // of the drag one dab.
  const isd::TileRect area{96, 160, 160, 96};
  const double step = 4;
  std::vector<QPointF> tiles;
  for (int row = 0; row < 6; ++row) {
    const double y = area.Top - step * (1 + 2 * row);
    for (int i = 0; i < 16; ++i) {
      const double x = area.Left + step * (row % 2 ? 15.5 - i : 0.5 + i);
      if (row > 0 && i == 0) tiles.emplace_back(x, y + step);
      tiles.emplace_back(x, y);
    }
  }
  std::vector<QPoint> path;
  for (const QPointF& t : tiles)
    path.emplace_back(qRound(zoom.viewport().pixelX(t.x())), qRound(zoom.viewport().pixelY(t.y())));

  // The square's objects cleared, so that every dab plants its full share (the large island is
  // denser than 20 per 100 tiles): an erase stroke that stays.
  isd::NatureBrushSettings all = brush.dabSettings(isd::NatureGrid, true);
  doc.beginNatureStroke("Clear", all, 1, true);
  for (double y = area.Bottom; y <= area.Top; y += 8)
    for (double x = area.Left; x <= area.Right; x += 8) doc.strokeNature({x, y, 12});
  doc.endStroke();

  double press = 0, release = 0;
  int64_t planted = 0;
  const int before = doc.island().grids.GetNumLinesInGrid(isd::NatureGrid);
  for (auto _ : state) {
    auto start = Clock::now();
    zoom.ImageMousePress(path[0].x(), path[0].y(), {});
    zoom.image()->repaint();
    press += secondsSince(start);
    start = Clock::now();
    for (size_t k = 1; k < path.size(); ++k) {
      zoom.ImageMouseDrag(path[k].x(), path[k].y());
      zoom.image()->repaint();
    }
    state.SetIterationTime(secondsSince(start));
    start = Clock::now();
    zoom.ImageMouseRelease(path.back().x(), path.back().y());
    zoom.image()->repaint();
    release += secondsSince(start);
    planted += doc.island().grids.GetNumLinesInGrid(isd::NatureGrid) - before;
    doc.undoStack().undo();  // the next stroke plants on the cleared square again
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_per_dab"] = benchmark::Counter(
      static_cast<double>(path.size() - 1) * 1e-3,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["press_ms"] = press * 1e3 / n;
  state.counters["release_ms"] = release * 1e3 / n;
  state.counters["planted_per_dab"] = static_cast<double>(planted) / n / double(path.size());
  state.counters["objects"] = before;
  doc.undoStack().undo();  // the clearing
}

BENCHMARK(BM_NatureStrokeLargeIsland)
    ->Arg(64)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
