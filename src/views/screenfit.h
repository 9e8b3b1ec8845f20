// Keeping windows on the screen: the largest square drawing a window can show there, and a
// window moved back inside the screen after it has grown.
#pragma once

#include <QMargins>

class QWidget;

// The frame the window manager draws around a top-level window, as the window shows it once it
// is on screen; before that, a usual frame.
QMargins windowFrame(const QWidget& window);

// The side of the largest square drawing (under a bar of `bar` pixels) whose window, with the
// window manager's frame, fits the available area of the screen the window is on.
int squareThatFits(const QWidget& window, int bar);

// Moves a top-level window so that its frame lies inside the available area of its screen, as
// far as its size allows (its top-left corner stays on the screen).
void keepOnScreen(QWidget& window);

// Before a tool window shows: the first time over the middle of the window it belongs to, every
// time whole on the screen (where the window manager would have put it partly off it).
void placeBeforeShowing(QWidget& window);
