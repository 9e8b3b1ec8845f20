// Where the editor's windows go on a first start, and whether a remembered place is still on a
// screen. Plain rectangle arithmetic, apart from any widget.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Places windows with the given frame sizes, in order, inside the screen area: each at the
// first place (top to bottom, then left to right) where it lies beside or below those placed
// before and overlaps none of them; a window that fits nowhere so goes where it covers the
// smallest share of the others, inside the screen as far as its size allows. Returns the frames' top-left
// corners.
std::vector<QPoint> arrangeWindows(const QRect& screen, const std::vector<QSize>& frames);

// Whether a window frame can be reached on one of the screens: its title bar (the top strip,
// where a user takes hold of it) overlaps a screen by a grip's worth at least.
bool onSomeScreen(const QRect& frame, const QList<QRect>& screens);
