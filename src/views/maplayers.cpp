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
  emit changed();
}

void MapLayers::setItem(int layer, bool on) {
  if (isEntry(layer)) settings_.DrawItems[static_cast<size_t>(layer)] = on;
}

void MapLayers::showOnlyStructure(int k) {
  for (int s = isd::BuildBlockerStructure; s <= isd::HeightMapStructure; ++s)
    setItem(isd::structureInfo(s).layer, s == k);
  emit switchesReset(k);
}

void MapLayers::setFilters(const mapdraw::DrawFilters& filters, bool redraw) {
  filters_ = filters;
  if (redraw) emit changed();
}

void MapLayers::setDrawColor(int layer, uint32_t rgb) {
  if (!isEntry(layer)) return;
  settings_.DrawColors[static_cast<size_t>(layer)] =
      (rgb & 0x00FFFFFF) | static_cast<uint32_t>(heightOpacity_) << 24;
}
