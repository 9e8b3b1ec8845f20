/*
 * Resamples a picture with a tabulated Mitchell–Netravali kernel and composes ARGB layers over the
 * result. For each destination pixel along one axis, contributions() lists the source pixels and
 * normalised weights that build it. resampleMitchell() applies these weights in two passes: across
 * into a float buffer, then down into a premultiplied image. composeLayers() paints white, then
 * the scaled picture, then each visible layer, with layer rectangles mapped by the
 * output-to-picture size ratio. composedPicture() runs the resampling and composing into a new
 * image and converts it to Format_ARGB32.
 */
#include "render/composition.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace render {

namespace {

// Mitchell-Netravali with B = C = 1/3; support 2.
double mitchell(double x) {
  constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
  // The kernel is symmetric, so only the distance matters; at 0 it gives (6 - 2/3) / 6 = 8/9.
  x = std::fabs(x);
  if (x < 1.0)
    return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6.0;
  if (x < 2.0)
    return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x +
            (8 * B + 24 * C)) /
           6.0;
  // At x = 2 the outer piece already evaluates to 0, so the kernel is continuous at the edge of
  // its support.
  return 0.0;
}

constexpr int kTableSize = 16;  // kernel entries per source pixel of distance
constexpr double kSupport = 2.0;

// The kernel sampled at 0, 1/16, ... 2; a weight takes the nearest entry.
const std::array<double, 2 * kTableSize + 1>& kernelTable() {
  static const auto table = [] {
    std::array<double, 2 * kTableSize + 1> t{};
    for (int i = 0; i <= 2 * kTableSize; ++i)
      t[static_cast<size_t>(i)] = mitchell(double(i) / kTableSize);
    return t;
  }();
  return table;
}

double tableWeight(double distance) {
  // The distance is rounded to the nearest sixteenth; for example 0.53 gives 8.48, which rounds to
  // 8, the entry for 0.5. Distances from about 2.03 upward give an index past 32 and a weight of
  // 0.
  const long idx = std::lround(std::fabs(distance) * kTableSize);
  return idx > 2 * kTableSize ? 0.0 : kernelTable()[static_cast<size_t>(idx)];
}

// The source pixels and normalised weights that make one destination pixel along one axis.
struct Contribution {
  // Source index of weights[0]; it may be negative or past the end, and the reads clamp it.
  int first = 0;
  std::vector<float> weights;
};

std::vector<Contribution> contributions(int srcLen, int dstLen) {
  std::vector<Contribution> out(static_cast<size_t>(dstLen));
  // For example, shrinking 100 pixels to 50 gives a scale of 0.5.
  const double scale = double(dstLen) / srcLen;
  // When shrinking, the kernel widens so that every source pixel contributes.
  const double filterScale = std::min(1.0, scale);
  // Radius in source pixels; at a scale of 0.5 it grows to 4.
  const double radius = kSupport / filterScale;
  for (int d = 0; d < dstLen; ++d) {
    // Maps the centre of destination pixel d back into source coordinates; with a scale of 0.5, d
    // = 0 gives 0.5 / 0.5 - 0.5 = 0.5.
    const double center = (d + 0.5) / scale - 0.5;
    // With a centre of 0.5 and a radius of 4, lo = -4 and hi = 5, so 10 weights. The indices
    // outside the source repeat its edge pixels.
    const int lo = static_cast<int>(std::floor(center - radius));
    const int hi = static_cast<int>(std::ceil(center + radius));
    Contribution& c = out[static_cast<size_t>(d)];
    c.first = lo;
    double sum = 0;
    for (int s = lo; s <= hi; ++s) {
      // The distance is multiplied by filterScale, which stretches the kernel when shrinking; s =
      // -4 gives -4.5 * 0.5 = -2.25, weight 0.
      const double w = tableWeight((s - center) * filterScale);
      c.weights.push_back(static_cast<float>(w));
      sum += w;
    }
    // Normalising makes the weights sum to 1, so a flat colour stays the same after filtering.
    if (sum != 0)
      for (float& w : c.weights) w = static_cast<float>(w / sum);
  }
  return out;
}

int clampIndex(int i, int len) {
  // Repeats the edge pixel for indices outside 0..len-1; len must be at least 1.
  return std::clamp(i, 0, len - 1);
}

uint32_t toByte(float v) {
  // Adding 0.5 after the clamp rounds to nearest; 254.6 becomes 255.
  return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

QImage resampleMitchell(const QImage& picture, QSize size) {
  // A null picture or an empty size gives a null image.
  if (picture.isNull() || size.isEmpty()) return QImage();
  const QImage src = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int sw = src.width(), sh = src.height(), dw = size.width(), dh = size.height();
  const auto across = contributions(sw, dw);
  const auto down = contributions(sh, dh);

  // Horizontal pass into a float buffer of dw by sh, four channels (b, g, r, a in memory order).
  std::vector<float> mid(static_cast<size_t>(dw) * sh * 4);
  for (int y = 0; y < sh; ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(src.constScanLine(y));
    float* row = mid.data() + static_cast<size_t>(y) * dw * 4;
    for (int x = 0; x < dw; ++x) {
      const Contribution& c = across[static_cast<size_t>(x)];
      float acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < c.weights.size(); ++k) {
        // Pixels are 0xAARRGGBB values, so the low byte (channel 0) is blue.
        const uint32_t p = line[clampIndex(c.first + static_cast<int>(k), sw)];
        const float w = c.weights[k];
        acc[0] += w * float(p & 0xFF);
        acc[1] += w * float(p >> 8 & 0xFF);
        acc[2] += w * float(p >> 16 & 0xFF);
        acc[3] += w * float(p >> 24);
      }
      // Stores this pixel's four channels in order; the values are not clamped here.
      std::copy(acc, acc + 4, row + static_cast<size_t>(x) * 4);
    }
  }

  // Vertical pass: whole rows at a time, so the inner loop runs over contiguous floats.
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  // One destination row of accumulated channels, reused for each output row.
  std::vector<float> acc(static_cast<size_t>(dw) * 4);
  for (int y = 0; y < dh; ++y) {
    const Contribution& c = down[static_cast<size_t>(y)];
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (size_t k = 0; k < c.weights.size(); ++k) {
      const int sy = clampIndex(c.first + static_cast<int>(k), sh);
      const float* row = mid.data() + static_cast<size_t>(sy) * dw * 4;
      const float w = c.weights[k];
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += w * row[i];
    }
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < dw; ++x) {
      const float* p = acc.data() + static_cast<size_t>(x) * 4;
      // The kernel's negative lobes can overshoot; a premultiplied colour never exceeds alpha.
      const uint32_t a = toByte(p[3]);
      const uint32_t b = std::min(toByte(p[0]), a), g = std::min(toByte(p[1]), a),
                     r = std::min(toByte(p[2]), a);
      // Packs the channels back into 0xAARRGGBB.
      line[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return out;
}

void composeLayers(QPainter& p, QSize size, const QImage& scaledPicture, QSize pictureSize,
                   const std::vector<PictureLayer>& layers) {
  p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  if (!scaledPicture.isNull()) p.drawImage(0, 0, scaledPicture);
  // Layer rectangles are in picture pixels. A 384-pixel picture shown at 768 gives sx = 2, so a
  // rect (10,10,5,5) covers (20,20,10,10). An empty pictureSize keeps a 1:1 mapping.
  const double sx = pictureSize.isEmpty() ? 1.0 : double(size.width()) / pictureSize.width();
  const double sy = pictureSize.isEmpty() ? 1.0 : double(size.height()) / pictureSize.height();
  for (const PictureLayer& l : layers) {
    if (!l.visible) continue;
    QRectF target(l.rect.left() * sx, l.rect.top() * sy, l.rect.width() * sx, l.rect.height() * sy);
    // Maps masterAlpha 0..255 onto opacity 0..1; 128 gives about 0.502.
    p.setOpacity(l.masterAlpha / 255.0);
    p.drawImage(target, l.bitmap);
  }
  // Resets the opacity so that later painting on the same painter is not faded.
  p.setOpacity(1.0);
}

QImage composedPicture(QSize size, const QImage& picture, QSize pictureSize,
                       const std::vector<PictureLayer>& layers) {
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  // No painter is opened on an empty image.
  if (size.isEmpty()) return out.convertToFormat(QImage::Format_ARGB32);
  QPainter p(&out);
  // If the picture is null, resampleMitchell returns a null image and composeLayers skips it.
  composeLayers(p, size, resampleMitchell(picture, size), pictureSize, layers);
  // The painter is ended before the image is converted, so all painting is complete.
  p.end();
  return out.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace render
