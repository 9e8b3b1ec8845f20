// The zoom window's brushes on a 256 by 256 island zoomed as a whole: one stroke of 100 dabs,
// each followed by the window's redraw (the touched cells on the layer, then the picture
// painted), as a drag delivers them. The figure that matters is the time per dab; a stroke
// should stay interactive, well under 16 ms a dab. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRectF>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "island/island.h"
#include "island/newisland.h"
#include "island/structures.h"
#include "views/brushsettings.h"
#include "views/layeredimage.h"
#include "views/maplayers.h"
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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
