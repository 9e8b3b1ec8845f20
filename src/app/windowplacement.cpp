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
