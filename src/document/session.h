// What the user is looking at while working on the document's island, shared by the windows:
// the crosshair on an element, the zoom square, the texture viewer's choice, the position the
// texture viewer points at, the editor-list row clicked in the zoom window, and the map's
// picture with the heights scaled for display. The document holds the island and its edits;
// the session holds none of them and changes none. Windows that show or set this state follow
// the session's signals; none calls another.
#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "island/positions.h"
#include "island/records.h"
#include "island/zoomarea.h"

class IslandDocument;

class EditingSession : public QObject {
  Q_OBJECT
 public:
  // The heights of the island scaled to 0..255 for display (map and zoom window).
  using ScaledHeights = isd::Raster<uint8_t>;

  // Follows the document: a replaced island takes the crosshair away and empties the scaled
  // heights; changed rasters (an edit, an undo, a brush's dab) are scaled anew before the
  // windows hear of the change, as the session is made before them.
  explicit EditingSession(IslandDocument& doc, QObject* parent = nullptr);
  ~EditingSession() override;

  IslandDocument& document() const { return doc_; }

  // --- The crosshair on an element (a position in file units)
  void showElement(int64_t x, int64_t y);
  void hideElement();
  // The crosshair on row `row` of table `grid` (rows from 1): it follows the row through
  // edits, undo and redo (rows inserted or removed before it, its element moved) and goes
  // when the row does. Throws what the position's reading throws.
  void locateRow(int grid, int row);
  std::optional<isd::MapPoint> crosshair() const { return crosshair_; }

  // --- What the map and the zoom window draw besides the tables
  const ScaledHeights& scaledHeights() const { return *scaledHeights_; }
  // Scales the heights to 0..255 between the island's lowest and highest height; with both
  // equal the scaled heights stay as they are.
  void scaleHeights();
  // The map window's background picture, from which the zoom window and the texture viewer
  // cut their parts. Empty before any picture was loaded.
  const QImage& mapPicture() const { return mapPicture_; }
  void setMapPicture(const QImage& picture) { mapPicture_ = picture; }

  // --- The texture viewer
  bool showTextureAlphas() const { return showTextureAlphas_; }
  void setShowTextureAlphas(bool on);
  int textureOpacity() const { return textureOpacity_; }
  void setTextureOpacity(int opacity);
  // Shows texture number n over the whole island.
  void showTexture(int n);
  // The field under island tile (x, y) (y north), as the map's mouse moves.
  void pointAtTextureField(int x, int y);
  // All textures of the pointed field, with its part of the map picture (minimap pixels).
  void chooseTextureField(int x, int y, int size);
  // A position the texture viewer's mouse is over, for the map window's position panels.
  void showMapPosition(const QString& x, const QString& y);

  // --- Going to an element (a find result, a problem, a difference): the main window shows row
  // `row` of table `table` (-1 the editor list) and locates it on the map, as a click on the
  // row does.
  void goToRow(int table, int row);

  // --- The zoom window's area (tiles, y north) while the window shows it, for the map's frame.
  void setZoomArea(const std::optional<isd::TileRect>& area);
  const std::optional<isd::TileRect>& zoomArea() const { return zoomArea_; }

  // --- The zoom window and the data-entry window
  // Opens the zoom window on a square of map tiles (y south) dragged on a map of that scale.
  void zoomInto(const QRectF& square, float mapScale);
  // The editor-list row clicked in the zoom window (-1 for none) at tile position (x, y).
  void clickEditorRow(int row, float x, float y);

 signals:
  void elementShown(qint64 x, qint64 y);
  void elementHidden();

  void showTextureAlphasChanged(bool on);
  void textureOpacityChanged(int opacity);
  void textureChosen(int n);
  void textureFieldPointed(int x, int y);
  void textureFieldChosen(int x, int y, int size);
  void mapPositionShown(const QString& x, const QString& y);

  void rowRequested(int table, int row);
  void zoomAreaChanged();
  void zoomRequested(const QRectF& square, float mapScale);
  void editorRowClicked(int row, float x, float y);

 private:
  IslandDocument& doc_;
  std::optional<isd::MapPoint> crosshair_;
  // The row the crosshair follows, if it was located from one.
  struct LocatedRow {
    int grid;
    int row;
  };
  std::optional<LocatedRow> located_;
  std::optional<isd::TileRect> zoomArea_;
  void followLocatedRow();
  std::unique_ptr<ScaledHeights> scaledHeights_;
  QImage mapPicture_;
  bool showTextureAlphas_ = true;
  int textureOpacity_ = 192;
};
