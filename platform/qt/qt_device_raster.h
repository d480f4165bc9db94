// What the device context draws itself, in device pixels, when the canvas is zoomed or
// crowded: the mapping of a drawing rectangle to the device pixels it covers, and fills
// and blits written straight into a 32-bit image, without a QPainter call per piece.
#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"

// A transform that only moves and scales, applied to rectangles: each edge lands on the
// nearest device pixel edge, and a rectangle covers at least one pixel each way, so that
// what is drawn smaller than a pixel still shows.
class CDeviceMapping {
 public:
  // Empty when the transform turns, mirrors or shears.
  static std::optional<CDeviceMapping> Of(const QTransform& transform);

  QRect Map(const RECT& rc) const;
  // Scaled down along either axis.
  bool ShrinksAnyAxis() const { return m_sx < 1.0 || m_sy < 1.0; }
  double SmallerScale() const { return m_sx < m_sy ? m_sx : m_sy; }

 private:
  double m_sx = 1.0, m_sy = 1.0, m_dx = 0.0, m_dy = 0.0;
  bool m_bShiftOnly = false;  // whole pixels at actual size: integer arithmetic
  int64_t m_nShiftX = 0, m_nShiftY = 0;
};

// The pixels of a 32-bit image (RGB32 or ARGB32, premultiplied or not, one device pixel
// per image pixel), written directly: every write is clipped to the image.
class CDirectRaster {
 public:
  // Empty for any other image.
  static std::optional<CDirectRaster> Of(QImage& image);

  // The image's pixel count.
  int64_t Area() const { return int64_t{m_rcImage.width()} * m_rcImage.height(); }
  // Fills the rectangle with an opaque colour.
  void Fill(const QRect& r, QRgb rgb) const;
  // Fills the rectangles in order with their opaque colours, each pixel written once:
  // the rectangles are taken from the last, and a pixel that a later one covers is skipped.
  struct CBand {
    QRect r;
    QRgb rgb;
  };
  void FillInOrder(const std::vector<CBand>& bands, std::vector<uint64_t>& covered) const;
  // Lays a premultiplied picture whose pixels are opaque or fully transparent with its
  // top-left corner at pt: the opaque pixels replace the image's.
  void Blit(const QImage& picture, QPoint pt) const;

 private:
  QRgb* m_pBits = nullptr;
  qsizetype m_nStride = 0;  // in pixels
  QRect m_rcImage;
};
