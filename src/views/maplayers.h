// The map's layer switches and colours and the palette's filters: set by the palette (and by
// the structure choice), drawn by the map window, and read by the zoom window, which draws the
// edited structure in its layer's colour and by the same filters.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <optional>

#include "render/layerdrawing.h"

class MapLayers : public QObject {
  Q_OBJECT
 public:
  explicit MapLayers(QObject* parent = nullptr) : QObject(parent) {}

  const mapdraw::LayerSettings& settings() const { return settings_; }
  // The map's redraw sets the path colours' alpha; everything else changes through the
  // functions below.
  mapdraw::LayerSettings& settings() { return settings_; }
  const mapdraw::DrawFilters& filters() const { return filters_; }

  bool item(int layer) const;
  uint32_t colour(int layer) const;

  // A switch toggles its layer (it does not read the box); the map redraws.
  void toggle(int layer);
  // Sets a layer's switch without a redraw (tests and the structure choice).
  void setItem(int layer, bool on);
  // The structure choice: only the layer of structure k (1..20) stays on. The palette ticks
  // its boxes to match; the caller redraws. The user's own switches are kept aside.
  void showOnlyStructure(int k);
  // The structure choice ended: the user's own switches come back (the palette ticks its
  // boxes, the map redraws).
  void restoreUserSwitches();
  // A layer's switch as the user set it: while a structure is chosen, the one kept aside.
  // This is what outlives the run.
  bool userItem(int layer) const;
  // The filters as the palette's boxes show them; `redraw` when the filtered layer is on.
  void setFilters(const mapdraw::DrawFilters& filters, bool redraw);
  // Stores an RGB colour for a layer with the height layer's opacity as its alpha; the map
  // shows it at its next redraw.
  void setDrawColor(int layer, uint32_t rgb);
  // The map window's height-layer opacity, which new colours take as their alpha.
  void setHeightOpacity(int opacity) { heightOpacity_ = opacity; }

 signals:
  // A switch or filter the map draws by changed: the map redraws.
  void changed();
  // Only structure k's layer is on now.
  void switchesReset(int k);
  // The user's own switches are back.
  void switchesRestored();

 private:
  mapdraw::LayerSettings settings_;
  // The user's switches while a structure is chosen.
  std::optional<std::array<bool, mapdraw::kLayerEntries>> userItems_;
  mapdraw::DrawFilters filters_;
  int heightOpacity_ = 128;
};
