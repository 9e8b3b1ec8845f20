/*
 * Sizes and positions top-level windows within the available area of their screen, using the
 * window manager's frame, or an assumed frame before one exists.
 */
#include "views/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

// A window frame before the window manager has drawn one.
const QMargins kAssumedFrame(8, 30, 8, 8);

QRect availableArea(const QWidget& window) {
  // Falls back to the primary screen; with no screen at all the empty rectangle makes callers
  // place no limit.
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

QMargins windowFrame(const QWidget& window) {
  const QRect outer = window.frameGeometry(), inner = window.geometry();
  // Before the window is shown, its frame and client geometry coincide, so the assumed frame is
  // used.
  if (!window.isVisible() || outer == inner) return kAssumedFrame;
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

int squareThatFits(const QWidget& window, int bar) {
  const QRect area = availableArea(window);
  if (area.isEmpty()) return 1 << 20;
  const QMargins f = windowFrame(window);
  // With an area of 1920×1040, the assumed frame and a 40-pixel bar, the result is min(1904,
  // 1040−38−40) = 962.
  return std::min(area.width() - f.left() - f.right(), area.height() - f.top() - f.bottom() - bar);
}

void keepOnScreen(QWidget& window) {
  const QRect area = availableArea(window);
  if (area.isEmpty() || !window.isWindow()) return;
  const QMargins f = windowFrame(window);
  const QRect frame = QRect(window.pos(), window.size().grownBy(f));
  // The right-edge clamp comes first, so a frame wider than the area still ends at the area's left
  // edge.
  const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
  const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
  if (QPoint(x, y) != frame.topLeft()) window.move(x, y);
}

void placeBeforeShowing(QWidget& window) {
  static const char* const kPlaced = "placedOverOwner";
  // The property marks the window as centred once; later shows only pull it back onto the screen.
  if (!window.property(kPlaced).toBool() && window.parentWidget()) {
    const QWidget* owner = window.parentWidget()->window();
    window.move(owner->frameGeometry().center() - window.rect().center());
    window.setProperty(kPlaced, true);
  }
  keepOnScreen(window);
}
