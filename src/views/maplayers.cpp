/*
 * Keeps the map's layer switches and colours in settings_. While a structure is chosen, a copy of
 * the user's own switches is kept in userItems_. showOnlyStructure saves that copy and leaves only
 * the chosen structure's layer on. toggle writes to both, so the user's change survives the
 * choice, and restoreUserSwitches puts the copy back and drops it. Layer indexes outside
 * 0..kLayerEntries-1 read as off with colour 0, and writes to them are ignored.
 */
#include "views/maplayers.h"

#include "island/structures.h"

namespace {

bool isEntry(int layer) {
  return layer >= 0 && layer < mapdraw::kLayerEntries;
}

}  // namespace

bool MapLayers::item(int layer) const {
  return isEntry(layer) && settings_.DrawItems[static_cast<size_t>(layer)];
}

uint32_t MapLayers::colour(int layer) const {
  return isEntry(layer) ? settings_.DrawColors[static_cast<size_t>(layer)] : 0;
}

void MapLayers::toggle(int layer) {
  if (!isEntry(layer)) return;
  auto& on = settings_.DrawItems[static_cast<size_t>(layer)];
  on = !on;
  // A switch the user sets while a structure is chosen stays set after the choice.
  if (userItems_) (*userItems_)[static_cast<size_t>(layer)] = on;
  emit changed();
}

void MapLayers::setItem(int layer, bool on) {
  if (isEntry(layer)) settings_.DrawItems[static_cast<size_t>(layer)] = on;
}

bool MapLayers::userItem(int layer) const {
  if (!isEntry(layer)) return false;
  return userItems_ ? (*userItems_)[static_cast<size_t>(layer)] : item(layer);
}

void MapLayers::showOnlyStructure(int k) {
  // The copy is saved only on the first choice. Choosing a second structure must not overwrite the
  // user's switches with the first choice's single layer.
  if (!userItems_) userItems_ = settings_.DrawItems;
  // Each structure from BuildBlocker to HeightMap turns its own layer off, except structure k's.
  for (int s = isd::BuildBlockerStructure; s <= isd::HeightMapStructure; ++s)
    setItem(isd::structureInfo(s).layer, s == k);
  emit switchesReset(k);
}

void MapLayers::restoreUserSwitches() {
  // With no choice active this does nothing and emits nothing.
  if (!userItems_) return;
  settings_.DrawItems = *userItems_;
  userItems_.reset();
  emit switchesRestored();
  emit changed();
}

void MapLayers::setFilters(const mapdraw::DrawFilters& filters, bool redraw) {
  filters_ = filters;
  if (redraw) emit changed();
}

void MapLayers::setDrawColor(int layer, uint32_t rgb) {
  if (!isEntry(layer)) return;
  // The alpha comes from the height opacity, so any alpha in rgb is dropped: 0x12345678 at opacity
  // 128 becomes 0x80345678.
  settings_.DrawColors[static_cast<size_t>(layer)] =
      (rgb & 0x00FFFFFF) | static_cast<uint32_t>(heightOpacity_) << 24;
}
