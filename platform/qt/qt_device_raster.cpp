#include "platform/qt/qt_device_raster.h"

#include <algorithm>
#include <cstdint>

namespace {

// The nearest pixel edge; coordinates far outside any device are held within a range
// where the arithmetic that follows cannot overflow.
int NearestEdge(double v) {
  constexpr double kReach = 1 << 29;
  v = std::clamp(v + 0.5, -kReach, kReach);
  const int n = static_cast<int>(v);
  return n > v ? n - 1 : n;
}

}  // namespace

std::optional<CDeviceMapping> CDeviceMapping::Of(const QTransform& t) {
  if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) return std::nullopt;
  CDeviceMapping mapping;
  mapping.m_sx = t.m11();
  mapping.m_sy = t.m22();
  mapping.m_dx = t.dx();
  mapping.m_dy = t.dy();
  return mapping;
}

QRect CDeviceMapping::Map(const RECT& rc) const {
  const double l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
  const double t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  const int nLeft = NearestEdge(l * m_sx + m_dx), nTop = NearestEdge(t * m_sy + m_dy);
  const int nRight = std::max(nLeft + 1, NearestEdge(r * m_sx + m_dx));
  const int nBottom = std::max(nTop + 1, NearestEdge(b * m_sy + m_dy));
  return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

std::optional<CDirectRaster> CDirectRaster::Of(QImage& image) {
  const QImage::Format format = image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return std::nullopt;
  // A shared image would be copied by the first write, away from the painter's pixels.
  if (image.devicePixelRatio() != 1.0 || image.isNull() || !image.isDetached()) return std::nullopt;
  CDirectRaster raster;
  raster.m_pBits = reinterpret_cast<QRgb*>(image.bits());
  raster.m_nStride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  raster.m_rcImage = image.rect();
  return raster;
}

void CDirectRaster::Fill(const QRect& r, QRgb rgb) const {
  const QRect clipped = r & m_rcImage;
  if (clipped.isEmpty()) return;
  rgb |= 0xFF000000u;
  QRgb* pLine = m_pBits + clipped.top() * m_nStride;
  for (int y = clipped.top(); y <= clipped.bottom(); ++y, pLine += m_nStride)
    std::fill(pLine + clipped.left(), pLine + clipped.right() + 1, rgb);
}

void CDirectRaster::Blit(const QImage& picture, QPoint pt) const {
  const QRect clipped = QRect(pt, picture.size()) & m_rcImage;
  if (clipped.isEmpty()) return;
  QRgb* pLine = m_pBits + clipped.top() * m_nStride;
  for (int y = clipped.top(); y <= clipped.bottom(); ++y, pLine += m_nStride) {
    const QRgb* pSource = reinterpret_cast<const QRgb*>(picture.constScanLine(y - pt.y())) - pt.x();
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      if (qAlpha(pSource[x]) != 0) pLine[x] = pSource[x];
  }
}
