// The zoom window's ways of working with the mouse, one tool class each (selecting and moving,
// adding, the brushes), and what they share: the document they edit, the session they tell of
// clicked rows, the viewport they convert the mouse through and the selection. The window
// picks a tool at each press and hands it the gesture up to the release; keys go to the tool a
// plain press would pick.
#pragma once

#include <QPoint>
#include <Qt>
#include <functional>
#include <utility>

#include "island/positions.h"

class EditingSession;
class IslandDocument;
class QKeyEvent;
class ZoomViewport;

namespace isd {
struct Island;
}

// The element the user works on: the editor-list row selected (highlighted, and shown in
// "Dateneingabe"), and the row the last click found there (-1 for none).
class ZoomSelection {
 public:
  // `changed` runs when the selected row changes (the window redraws its highlight).
  explicit ZoomSelection(std::function<void()> changed) : changed_(std::move(changed)) {}

  int row() const { return row_; }
  int clicked() const { return clicked_; }
  void select(int row) {
    if (row == row_) return;
    row_ = row;
    changed_();
  }
  void setClicked(int row) { clicked_ = row; }
  // Forgets both rows, and redraws even when nothing was selected (after a command that may
  // have removed what the picture shows).
  void clear() {
    row_ = clicked_ = -1;
    changed_();
  }
  // Forgets both rows without a redraw (the island is being replaced).
  void forget() { row_ = clicked_ = -1; }
  // Selects nothing, without a redraw (the caller redraws).
  void unselect() { row_ = -1; }

 private:
  std::function<void()> changed_;
  int row_ = -1;
  int clicked_ = -1;
};

// What every tool works with.
class ZoomToolContext {
 public:
  ZoomToolContext(IslandDocument& doc, EditingSession& session, const ZoomViewport& viewport,
                  ZoomSelection& selection)
      : doc(doc), session(session), viewport(viewport), selection(selection) {}

  const isd::Island& island() const;
  // The section table of the chosen structure when its elements are rows of one; -1 else (no
  // structure, or a raster).
  int elementTable() const;
  // The first editor-list row less than half a tile from p on both axes; -1 for none.
  int rowNear(isd::TilePoint p) const;
  // The row a press or click at pixel px hits: the first whose drawn mark (at least 5 pixels,
  // and a pixel around it) is under px, or whose point is within half a tile of the tile there.
  int rowAt(QPoint px) const;
  // A click at pixel px: the row under it becomes the clicked row, and while a structure is
  // chosen "Dateneingabe" shows it (through the session). Returns the row.
  int click(QPoint px);
  // Selects the row and tells "Dateneingabe" of it, with the tile position of the mouse.
  void selectAndShow(int row, QPoint px);

  IslandDocument& doc;
  EditingSession& session;
  const ZoomViewport& viewport;
  ZoomSelection& selection;
};

// One way of working with the left mouse button. Positions are zoom pixels.
class ZoomTool {
 public:
  explicit ZoomTool(ZoomToolContext& context) : ctx_(context) {}
  virtual ~ZoomTool() = default;
  ZoomTool(const ZoomTool&) = delete;
  ZoomTool& operator=(const ZoomTool&) = delete;

  // Whether a press with these modifiers is this tool's, for the structure and brush as they
  // are now.
  virtual bool takes(Qt::KeyboardModifiers modifiers) const = 0;
  virtual void press(QPoint px, Qt::KeyboardModifiers modifiers) = 0;
  // The mouse moved with the button held.
  virtual void drag(QPoint) {}
  virtual void release(QPoint) {}
  // A key while this tool would take a plain press; false when the tool has no use for it.
  virtual bool key(QKeyEvent*) { return false; }

 protected:
  ZoomToolContext& ctx_;
};
