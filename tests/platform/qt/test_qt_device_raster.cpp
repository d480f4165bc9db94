// The device context's own pixel work when zoomed or crowded: where a drawing rectangle
// lands in device pixels, and bands laid down each pixel once.
#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/qt/qt_device_raster.h"

namespace {

// The nearest device pixel edge of logical v, worked out the plain way.
int64_t Edge(int64_t v, double scale, double shift) {
  const double d = std::clamp(static_cast<double>(v) * scale + shift + 0.5, -double{1 << 29}, double{1 << 29});
  return static_cast<int64_t>(std::floor(d));
}

// Rectangles given either way round, on both sides of the origin, tiny and far out, map
// to the pixels between their nearest edges, at least one each way.
TEST(DeviceMappingTest, RectanglesLandOnTheirNearestPixelEdges) {
  struct Scale {
    double s, dx, dy;
  };
  const Scale scales[] = {{0.11, 0, 0}, {0.25, -37, 12}, {0.5, 3, -1999},  {1.0 / 3, -0.5, 0.25},
                          {1.5, 11, 7}, {3.0, -4000, 0}, {1.0, 0.5, -0.5}, {0.01, 1e6, -3e9}};
  const int32_t values[] = {INT32_MIN, -70001, -4000, -61, -3, -1, 0, 1, 2, 5, 9, 50, 61, 333, 4001, 70000, INT32_MAX};
  for (const Scale& sc : scales) {
    SCOPED_TRACE(testing::Message() << "scale " << sc.s << " moved " << sc.dx << ", " << sc.dy);
    const std::optional<CDeviceMapping> mapping = CDeviceMapping::Of(QTransform(sc.s, 0, 0, sc.s, sc.dx, sc.dy));
    ASSERT_TRUE(mapping.has_value());
    for (size_t i = 0; i < std::size(values); ++i) {
      const int32_t a = values[i], b = values[(i * 7 + 3) % std::size(values)];
      const int32_t c = values[(i * 5 + 1) % std::size(values)], d = values[(i * 3 + 2) % std::size(values)];
      const QRect r = mapping->Map(RECT{b, c, a, d});  // the left or top may be the larger
      const int64_t l = Edge(std::min(a, b), sc.s, sc.dx), t = Edge(std::min(c, d), sc.s, sc.dy);
      const int64_t rr = std::max(l + 1, Edge(std::max(a, b), sc.s, sc.dx));
      const int64_t bb = std::max(t + 1, Edge(std::max(c, d), sc.s, sc.dy));
      EXPECT_EQ(r, QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(rr - l), static_cast<int>(bb - t)))
          << a << " " << b << " " << c << " " << d;
    }
  }
}

// Bands over one another, filled each pixel once, come out as filled one after another
// in order: long and short, across and down, over the 64-pixel words of the tables and
// past the image's edges, on an image wider than 64 words too.
TEST(DirectRasterTest, BandsFilledEachPixelOnceLookFilledInOrder) {
  struct Case {
    int nWidth, nHeight, nBands;
  };
  for (const Case& c : {Case{201, 150, 600}, Case{4300, 70, 900}}) {
    SCOPED_TRACE(testing::Message() << c.nWidth << " x " << c.nHeight);
    std::vector<CDirectRaster::CBand> bands;
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(0, 160, 0)};
    uint32_t seed = 7;
    const auto next = [&](int n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    // Under the last band but past its 4096 pixels (64 words), this one shows.
    bands.push_back(CDirectRaster::CBand{QRect(-5, 30, c.nWidth + 10, 1), colours[3]});
    for (int i = 0; i < c.nBands; ++i) {
      const int x = next(c.nWidth + 40) - 20, y = next(c.nHeight + 40) - 20;
      const bool bAcross = i % 3 != 0;
      const int w = bAcross ? 1 + next(i % 5 == 0 ? c.nWidth * 13 / 10 : 70) : 1 + next(3);
      const int h = bAcross ? 1 + next(3) : 1 + next(i % 5 == 0 ? c.nHeight * 13 / 10 : 70);
      bands.push_back(CDirectRaster::CBand{QRect(x, y, w, h), colours[next(4)]});
    }
    bands.push_back(CDirectRaster::CBand{QRect(-50, 60, c.nWidth + 100, 1), colours[0]});   // across the whole image
    bands.push_back(CDirectRaster::CBand{QRect(127, -10, 2, c.nHeight + 20), colours[1]});  // down it, on a word's edge
    bands.push_back(CDirectRaster::CBand{QRect(c.nWidth + 5, 20, 5, 5), colours[2]});       // beside it
    bands.push_back(CDirectRaster::CBand{QRect(0, 30, 4096, 1), colours[0]});
    QImage inOrder(c.nWidth, c.nHeight, QImage::Format_RGB32), eachOnce(c.nWidth, c.nHeight, QImage::Format_RGB32);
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
}

}  // namespace
