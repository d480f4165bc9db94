// The device context's own pixel work when zoomed or crowded: bands laid down each pixel
// once.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/qt/qt_device_raster.h"

namespace {

// Bands over one another, filled each pixel once, come out as filled one after another
// in order: long and short, across and down, over the 64-pixel words of the tables and
// past the image's edges.
TEST(DirectRasterTest, BandsFilledEachPixelOnceLookFilledInOrder) {
  std::vector<CDirectRaster::CBand> bands;
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(0, 160, 0)};
  uint32_t seed = 7;
  const auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int i = 0; i < 600; ++i) {
    const int x = next(240) - 20, y = next(190) - 20;
    const bool bAcross = i % 3 != 0;
    const int w = bAcross ? 1 + next(i % 5 == 0 ? 260 : 70) : 1 + next(3);
    const int h = bAcross ? 1 + next(3) : 1 + next(i % 5 == 0 ? 200 : 70);
    bands.push_back(CDirectRaster::CBand{QRect(x, y, w, h), colours[next(4)]});
  }
  bands.push_back(CDirectRaster::CBand{QRect(-50, 60, 400, 1), colours[0]});   // across the whole image
  bands.push_back(CDirectRaster::CBand{QRect(127, -10, 2, 300), colours[1]});  // down it, on a word's edge
  bands.push_back(CDirectRaster::CBand{QRect(300, 20, 5, 5), colours[2]});     // beside it
  QImage inOrder(201, 150, QImage::Format_RGB32), eachOnce(201, 150, QImage::Format_RGB32);
  for (QImage* pImage : {&inOrder, &eachOnce}) pImage->fill(qRgb(255, 255, 0));
  const std::optional<CDirectRaster> plain = CDirectRaster::Of(inOrder);
  const std::optional<CDirectRaster> once = CDirectRaster::Of(eachOnce);
  ASSERT_TRUE(plain && once);
  for (const CDirectRaster::CBand& band : bands) plain->Fill(band.r, band.rgb);
  std::vector<uint64_t> covered(3, ~uint64_t{0});  // left over from another fill
  once->FillInOrder(bands, covered);
  int nDiffer = 0, nYellow = 0;
  for (int y = 0; y < inOrder.height(); ++y) {
    for (int x = 0; x < inOrder.width(); ++x) {
      nDiffer += inOrder.pixel(x, y) != eachOnce.pixel(x, y);
      nYellow += inOrder.pixel(x, y) == qRgb(255, 255, 0);
    }
  }
  EXPECT_EQ(nDiffer, 0);
  EXPECT_GT(nYellow, 0) << "some of the image is left as it was";
  EXPECT_LT(nYellow, inOrder.width() * inOrder.height() / 2);
}

}  // namespace
