// Where the editor's windows go on a first start, and whether a remembered place is still on a
// screen. Plain rectangle arithmetic, apart from any widget.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Places windows with the given frame sizes, in order, inside the screen area: each at the
// first place (top to bottom, then left to right) where it lies beside or below those placed
// before and overlaps none of them; a window that fits nowhere so goes where it covers the
// smallest share of the others, inside the screen as far as its size allows. Returns the frames'
// top-left corners.
std::vector<QPoint> arrangeWindows(const QRect& screen, const std::vector<QSize>& frames);

// The windows' frames at a first start, for a screen and the windows' sizes (frames included).
// The main window takes the left, at its usual size where the screen has room and narrower
// where it has not; the map its right with its square drawing as large as fits (up to
// `mapSide`); the palette and the texture viewer side by side below the map, the texture
// viewer's square as large as fits there (up to `textureSide`). The zoom and data-entry
// windows, hidden at a start, go over the main window. A window that finds no free place goes
// where arrangeWindows would put it.
struct WindowPlanSizes {
  QMargins frame;         // the window manager's frame around each window
  QSize main;             // the main window's usual size
  QSize mainSmallest;     // and its smallest
  int mapSide = 640;      // the largest map drawing wanted
  int mapSmallest = 384;  // the smallest the map draws
  int mapBar = 26;        // the map's tool bar above the drawing
  QSize palette;
  int textureSide = 425;
  int textureSmallest = 160;
  int textureBar = 26;
  QSize zoom;
  QSize data;
};
struct WindowPlan {
  QRect main, map, palette, textures, zoom, data;  // frames
  int mapSide = 0;                                 // the map drawing's side in that place
  int textureSide = 0;                             // the texture viewer's square
};
WindowPlan planWindows(const QRect& screen, const WindowPlanSizes& sizes);

// Whether a window frame can be reached on one of the screens: its title bar (the top strip,
// where a user takes hold of it) overlaps a screen by a grip's worth at least.
bool onSomeScreen(const QRect& frame, const QList<QRect>& screens);
