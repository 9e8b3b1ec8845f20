#include "app/windowplacement.h"

#include <algorithm>
#include <limits>

namespace {

// The area in which two rectangles overlap (0 when they do not).
long long overlapArea(const QRect& a, const QRect& b) {
  const QRect i = a.intersected(b);
  return i.isEmpty() ? 0 : static_cast<long long>(i.width()) * i.height();
}

// Candidate corners: the screen's edges and the right and bottom edges of every window placed,
// and the far edges of the screen minus the window's size.
std::vector<QPoint> candidates(const QRect& screen, const std::vector<QRect>& placed,
                               const QSize& size) {
  std::vector<int> xs = {screen.left(), screen.right() + 1 - size.width()};
  std::vector<int> ys = {screen.top(), screen.bottom() + 1 - size.height()};
  for (const QRect& r : placed) {
    xs.push_back(r.right() + 1);
    ys.push_back(r.bottom() + 1);
  }
  std::vector<QPoint> points;
  for (int y : ys)
    for (int x : xs) {
      // A window larger than the screen keeps its top-left corner on it.
      const int cx = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
      const int cy = std::max(screen.top(), std::min(y, screen.bottom() + 1 - size.height()));
      points.emplace_back(cx, cy);
    }
  std::sort(points.begin(), points.end(), [](const QPoint& a, const QPoint& b) {
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

}  // namespace

std::vector<QPoint> arrangeWindows(const QRect& screen, const std::vector<QSize>& frames) {
  std::vector<QRect> placed;
  std::vector<QPoint> corners;
  for (const QSize& size : frames) {
    QPoint best = screen.topLeft();
    double bestCover = std::numeric_limits<double>::max();
    for (const QPoint& p : candidates(screen, placed, size)) {
      const QRect r(p, size);
      // The share of each window covered: a corner of a large window rather than much of a
      // small one.
      double cover = 0;
      for (const QRect& other : placed)
        cover += static_cast<double>(overlapArea(r, other)) /
                 std::max(1.0, static_cast<double>(other.width()) * other.height());
      if (cover < bestCover) {
        bestCover = cover;
        best = p;
      }
      if (cover == 0) break;  // the first free place, top to bottom
    }
    placed.emplace_back(best, size);
    corners.push_back(best);
  }
  return corners;
}

bool onSomeScreen(const QRect& frame, const QList<QRect>& screens) {
  constexpr int kGrip = 24;  // enough of the title bar to take hold of
  const QRect titleBar(frame.left(), frame.top(), frame.width(), kGrip);
  for (const QRect& screen : screens) {
    const QRect shared = screen.intersected(titleBar);
    if (shared.width() >= std::min(kGrip * 2, frame.width()) && shared.height() >= kGrip / 2)
      return true;
  }
  return false;
}

namespace {

QSize withFrame(const QSize& size, const QMargins& frame) {
  return size.grownBy(frame);
}

// A square drawing of `side` under a bar of `bar`, framed.
QSize squareWindow(int side, int bar, const QMargins& frame) {
  return withFrame(QSize(side, side + bar), frame);
}

}  // namespace

WindowPlan planWindows(const QRect& screen, const WindowPlanSizes& sizes) {
  const QMargins& frame = sizes.frame;
  const QSize palette = withFrame(sizes.palette, frame);
  const int frameW = frame.left() + frame.right();
  const int frameH = frame.top() + frame.bottom();
  // The right column: what the main window at its usual size leaves, but at least room for
  // the palette beside a small texture viewer.
  const QSize mainUsual = withFrame(sizes.main, frame);
  const int mainSmallestW = sizes.mainSmallest.width() + frameW;
  const int wanted = palette.width() + sizes.textureSmallest + frameW + 60;
  const int column = std::max(screen.width() - mainUsual.width(),
                              std::min(wanted, screen.width() - mainSmallestW));
  WindowPlan plan;
  plan.main = QRect(screen.topLeft(),
                    QSize(screen.width() - column, std::min(mainUsual.height(), screen.height())));
  const int left = plan.main.right() + 1;

  // The map as large as the column and the row below it allow, but never below its smallest.
  const int mapFit =
      std::min(column - frameW, screen.height() - sizes.mapBar - frameH - palette.height());
  plan.mapSide = std::max(sizes.mapSmallest, std::min(sizes.mapSide, mapFit));
  plan.map = QRect(QPoint(left, screen.top()), squareWindow(plan.mapSide, sizes.mapBar, frame));

  const int below = plan.map.bottom() + 1;
  plan.palette = QRect(QPoint(left, below), palette);
  plan.textureSide = std::min({sizes.textureSide, column - palette.width() - frameW,
                               screen.bottom() + 1 - below - sizes.textureBar - frameH});
  plan.textureSide = std::max(plan.textureSide, sizes.textureSmallest);
  plan.textures = QRect(QPoint(plan.palette.right() + 1, below),
                        squareWindow(plan.textureSide, sizes.textureBar, frame));

  plan.zoom = QRect(screen.topLeft(), withFrame(sizes.zoom, frame));
  plan.data = QRect(QPoint(plan.zoom.right() + 1, screen.top()), withFrame(sizes.data, frame));

  // Whatever did not find a free place on this screen goes where it covers least.
  std::vector<QRect*> frames = {&plan.main,     &plan.map,  &plan.palette,
                                &plan.textures, &plan.zoom, &plan.data};
  std::vector<QSize> order;
  for (QRect* r : frames) order.push_back(r->size());
  const std::vector<QPoint> fallback = arrangeWindows(screen, order);
  for (size_t i = 0; i < frames.size(); ++i)
    if (!screen.contains(*frames[i])) frames[i]->moveTopLeft(fallback[i]);
  return plan;
}
