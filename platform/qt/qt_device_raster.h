// What the device context draws itself, in device pixels, when the canvas is zoomed or
// crowded: the mapping of a drawing rectangle to the device pixels it covers, and fills
// and blits written straight into a 32-bit image, without a QPainter call per piece.
#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>

#include <algorithm>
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

  QRect Map(const RECT& rc) const {
    if (!m_bShiftOnly) return MapScaled(rc);
    // At actual size the edges only move (a canvas maps every link's bands this way).
    const int nLeft = Shifted(std::min(rc.left, rc.right), m_nShiftX);
    const int nTop = Shifted(std::min(rc.top, rc.bottom), m_nShiftY);
    const int nRight = std::max(nLeft + 1, Shifted(std::max(rc.left, rc.right), m_nShiftX));
    const int nBottom = std::max(nTop + 1, Shifted(std::max(rc.top, rc.bottom), m_nShiftY));
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
  }
  // Maps prc[0] to prc[nCount - 1] into pOut, as Map does each: a canvas maps a link's
  // runs together, and the mappings of one batch do not wait on one another.
  void MapAll(const RECT* prc, int nCount, QRect* pOut) const;
  // Scaled down along either axis.
  bool ShrinksAnyAxis() const { return m_sx < 1.0 || m_sy < 1.0; }
  double SmallerScale() const { return m_sx < m_sy ? m_sx : m_sy; }

 private:
  // Coordinates far outside any device are held within a range where the arithmetic that
  // follows cannot overflow.
  static constexpr int64_t kReach = 1 << 29;
  static int Shifted(int32_t v, int64_t nShift) {
    return static_cast<int>(std::clamp<int64_t>(v + nShift, -kReach, kReach));
  }
  QRect MapScaled(const RECT& rc) const;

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

  // The image's pixel count, and how many of them r covers.
  int64_t Area() const { return int64_t{m_rcImage.width()} * m_rcImage.height(); }
  int64_t AreaOf(const QRect& r) const {
    const int64_t w = int64_t{std::min(r.right(), m_rcImage.right())} - std::max(r.left(), m_rcImage.left()) + 1;
    const int64_t h = int64_t{std::min(r.bottom(), m_rcImage.bottom())} - std::max(r.top(), m_rcImage.top()) + 1;
    return w > 0 && h > 0 ? w * h : 0;
  }
  bool Meets(const QRect& r) const {
    return r.right() >= m_rcImage.left() && r.left() <= m_rcImage.right() && r.bottom() >= m_rcImage.top() &&
           r.top() <= m_rcImage.bottom();
  }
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
