// Keeping windows on the screen: the largest square drawing a window can show there, and a
// window moved back inside the screen after it has grown.
#pragma once

class QWidget;

// The side of the largest square drawing (under a bar of `bar` pixels) whose window, with the
// window manager's frame, fits the available area of the screen the window is on.
int squareThatFits(const QWidget& window, int bar);

// Moves a top-level window so that its frame lies inside the available area of its screen, as
// far as its size allows (its top-left corner stays on the screen).
void keepOnScreen(QWidget& window);
