// The layered picture: Mitchell resampling of the background and the composition of layers.
#include "views/layeredimage.h"

#include <gtest/gtest.h>

#include "map_test_support.h"

namespace {

TEST(LayeredImage, MitchellResamplingKeepsAUniformPictureUniform) {
  for (QSize size : {QSize(1200, 1200), QSize(100, 100), QSize(384, 200)}) {
    QImage picture(384, 384, QImage::Format_ARGB32);
    picture.fill(0xFF3060A0);
    const QImage out = render::resampleMitchell(picture, size);
    ASSERT_EQ(out.size(), size);
    for (QPoint p : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1),
                     QPoint(size.width() / 2, size.height() / 3)})
      EXPECT_EQ(out.pixel(p), 0xFF3060A0u) << size.width() << " at " << p.x() << "," << p.y();
  }
}

TEST(LayeredImage, MitchellResamplingBlendsAnEdgeSmoothly) {
  // Left half black, right half white, enlarged four times: the edge becomes a ramp that
  // rises from black to white (the kernel's small lobes may overshoot by a little).
  QImage picture(8, 1, QImage::Format_ARGB32);
  for (int x = 0; x < 8; ++x) picture.setPixel(x, 0, x < 4 ? 0xFF000000 : 0xFFFFFFFF);
  const QImage out = render::resampleMitchell(picture, QSize(32, 4));
  EXPECT_EQ(qRed(out.pixel(0, 0)), 0);
  EXPECT_EQ(qRed(out.pixel(31, 0)), 255);
  const int middle = qRed(out.pixel(15, 0)), after = qRed(out.pixel(16, 0));
  EXPECT_GT(middle, 10);
  EXPECT_LT(middle, 245);
  EXPECT_GE(after, middle);
  EXPECT_GT(qRed(out.pixel(18, 0)), qRed(out.pixel(13, 0)));
}

TEST(LayeredImage, TransparentPixelsDoNotBleedColour) {
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(0x00FF0000);  // fully transparent red
  picture.setPixel(1, 1, 0xFF00FF00);
  const QImage out = render::resampleMitchell(picture, QSize(16, 16));
  const QRgb p = out.pixel(6, 6);
  EXPECT_EQ(qRed(p), 0);
  EXPECT_GT(qGreen(p), 0);
  EXPECT_GT(qAlpha(p), 0);
}

TEST(LayeredImage, LayersBlendWithTheirMasterAlphaOverThePicture) {
  LayeredImage image;
  QImage picture(384, 384, QImage::Format_ARGB32);
  picture.fill(0xFF000000);
  image.setBackground(picture);
  const int a = image.addLayer(QSize(100, 100), QRectF(0, 0, 384, 384), 0xFFFFFFFF);
  image.setMasterAlpha(a, 128);
  const QImage half = image.composed(QSize(200, 200));
  EXPECT_NEAR(qRed(half.pixel(100, 100)), 128, 1);
  image.setLayerVisible(a, false);
  EXPECT_EQ(image.composed(QSize(200, 200)).pixel(100, 100), 0xFF000000u);
}

TEST(LayeredImage, LayerRectanglesFollowThePictureScale) {
  // A 512-pixel picture: a layer over (0, 0)-(384, 384) covers three quarters of the view.
  LayeredImage image;
  QImage picture(512, 512, QImage::Format_ARGB32);
  picture.fill(0xFF000000);
  image.setBackground(picture);
  image.addLayer(QSize(10, 10), QRectF(0, 0, 384, 384), 0xFFFFFFFF);
  const QImage out = image.composed(QSize(400, 400));
  EXPECT_EQ(out.pixel(290, 290), 0xFFFFFFFFu);
  EXPECT_EQ(out.pixel(310, 310), 0xFF000000u);

  // Without a picture the nominal size takes its place.
  LayeredImage empty;
  empty.setNominalPictureSize(QSize(384, 384));
  empty.addLayer(QSize(10, 10), QRectF(0, 0, 192, 192), 0xFF000000);
  const QImage view = empty.composed(QSize(768, 768));
  EXPECT_EQ(view.pixel(380, 380), 0xFF000000u);
  EXPECT_EQ(view.pixel(390, 390), 0xFFFFFFFFu);
}

}  // namespace
