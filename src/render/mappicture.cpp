#include "render/mappicture.h"

#include <QPoint>
#include <algorithm>
#include <memory>
#include <vector>

#include "island/island.h"
#include "render/composition.h"
#include "render/heightpicture.h"

namespace render {

namespace {

constexpr uint32_t kClearLayer = 0xFFFFFFFF;  // both layers after a resize of the map

}  // namespace

QImage mapPicture(const isd::Island& isl, const QImage& background, int side, const MapView& view) {
  side = std::max(side, 1);
  const int width = isl.TheIsland.IWidth;
  // The map's own scale in its own number type, so that every drawing lands on the pixel
  // it has on the screen: BMapScale = 384 / IOrig, Scaler = layer width / IWidth / BMapScale.
  const int IOrig = background.isNull() ? kDefaultPictureSide : background.width();
  const float BMapScale = static_cast<float>(double(kDefaultPictureSide) / IOrig);

  std::vector<PictureLayer> layers(2);
  const QRectF over(0, 0, kDefaultPictureSide, kDefaultPictureSide);
  for (PictureLayer& l : layers) {
    l.bitmap = QImage(side, side, QImage::Format_ARGB32);
    l.bitmap.fill(kClearLayer);
    l.rect = over;
  }
  PictureLayer& info = layers[0];
  PictureLayer& height = layers[1];
  info.masterAlpha = std::clamp(view.opacity, 0, 255);
  height.masterAlpha = std::clamp(view.heightOpacity, 0, 255);
  height.visible = false;

  // The map draws nothing for an island without a width.
  if (width != 0) {
    auto scaled = std::make_unique<mapdraw::ScaledHeights>();  // 64 kB: not on the stack
    mapdraw::CalcHeightMap(isl, *scaled);
    mapdraw::LayerSettings settings = view.layers;  // the pass sets the path colours' alpha
    mapdraw::DrawPass pass(isl, settings, *scaled);
    pass.filters = view.filters;
    pass.Scaler = static_cast<float>(side) / width / BMapScale;
    pass.displaySize = side;
    pass.opacity = view.opacity;
    pass.crosshair = view.crosshair;
    pass.crosshairAt = view.crosshairAt;
    QPoint pen;
    mapdraw::drawLayers(pass, info.bitmap, pen, height.bitmap);
    height.visible = settings.DrawItems[isd::HeightMapLayer];
  }
  const QSize pictureSize = background.isNull() ? QSize(IOrig, IOrig) : background.size();
  return composedPicture(QSize(side, side), background, pictureSize, layers);
}

}  // namespace render
