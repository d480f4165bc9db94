#include "platform/qt/qt_device_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Coordinates far outside any device are held within a range where the arithmetic that
// follows cannot overflow.
constexpr int kReach = 1 << 29;

// The nearest pixel edge.
[[maybe_unused]] int NearestEdge(double v) {
  v = std::clamp(v + 0.5, double{-kReach}, double{kReach});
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
  // At actual size, scrolled by whole pixels (the canvas at 100 %), edges only shift.
  mapping.m_bShiftOnly = t.m11() == 1.0 && t.m22() == 1.0 && std::fabs(t.dx()) < kReach && std::fabs(t.dy()) < kReach &&
                         t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
  mapping.m_nShiftX = static_cast<int64_t>(t.dx());
  mapping.m_nShiftY = static_cast<int64_t>(t.dy());
  return mapping;
}

QRect CDeviceMapping::MapScaled(const RECT& rc) const {
  const double l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
  const double t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
#if defined(__SSE2__)
  // Both axes at once (a zoomed-out canvas maps a hundred thousand bands a paint), each
  // value worked out exactly as NearestEdge does.
  const __m128d scale = _mm_set_pd(m_sy, m_sx), shift = _mm_set_pd(m_dy, m_dx);
  const auto nearestEdges = [&](double x, double y) {
    __m128d v = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_set_pd(y, x), scale), shift), _mm_set1_pd(0.5));
    v = _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(-kReach)), _mm_set1_pd(kReach));
    const __m128i n = _mm_cvttpd_epi32(v);
    // Truncated up (below zero): one less. The comparison's two 64-bit answers are
    // brought next to each other, as the two results are.
    const __m128i up =
        _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(n), v)), _MM_SHUFFLE(3, 3, 2, 0));
    return _mm_add_epi32(n, up);
  };
  const __m128i topLeft = nearestEdges(l, t), bottomRight = nearestEdges(r, b);
  const int nLeft = _mm_cvtsi128_si32(topLeft), nTop = _mm_cvtsi128_si32(_mm_shuffle_epi32(topLeft, 1));
  const int nRight = std::max(nLeft + 1, _mm_cvtsi128_si32(bottomRight));
  const int nBottom = std::max(nTop + 1, _mm_cvtsi128_si32(_mm_shuffle_epi32(bottomRight, 1)));
#else
  const int nLeft = NearestEdge(l * m_sx + m_dx), nTop = NearestEdge(t * m_sy + m_dy);
  const int nRight = std::max(nLeft + 1, NearestEdge(r * m_sx + m_dx));
  const int nBottom = std::max(nTop + 1, NearestEdge(b * m_sy + m_dy));
#endif
  return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

void CDeviceMapping::MapAll(const RECT* prc, int nCount, QRect* pOut) const {
  if (m_bShiftOnly) {
    for (int i = 0; i < nCount; ++i) pOut[i] = Map(prc[i]);
    return;
  }
  for (int i = 0; i < nCount; ++i) pOut[i] = MapScaled(prc[i]);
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
  // Clipped by hand: a canvas fills tens of thousands of small bands a paint.
  const int nLeft = std::max(r.left(), m_rcImage.left()), nRight = std::min(r.right(), m_rcImage.right());
  const int nTop = std::max(r.top(), m_rcImage.top()), nBottom = std::min(r.bottom(), m_rcImage.bottom());
  if (nLeft > nRight || nTop > nBottom) return;
  rgb |= 0xFF000000u;
  QRgb* pLine = m_pBits + nTop * m_nStride;
  for (int y = nTop; y <= nBottom; ++y, pLine += m_nStride) std::fill(pLine + nLeft, pLine + nRight + 1, rgb);
}

void CDirectRaster::FillInOrder(const std::vector<CBand>& bands, std::vector<uint64_t>& covered) const {
  // Which pixels a later rectangle has taken, twice: one bit per pixel along the rows and
  // along the columns, so that a wide band is tested 64 pixels at a time across and a tall
  // one 64 pixels at a time down. Each pixel is written, and marked in the other table,
  // at most once. Each table keeps the words of one 64-pixel stretch of consecutive rows
  // (columns) side by side, so that the pixels a band writes are marked in the other
  // table in consecutive words, not a table row apart each.
  //
  // Over a crowded picture most bands lie wholly under later ones. Each row (column) also
  // has a bit per word that is known to be taken throughout, so that such a band is
  // passed over a row (column) at a time. A word's bit is set when a test finds it full;
  // one that fills up by the other table's marks is only tested again.
  const int nWidth = m_rcImage.width(), nHeight = m_rcImage.height();
  if (nWidth <= 0 || nHeight <= 0) return;
  const qsizetype nRowWords = (nWidth + 63) / 64, nColumnWords = (nHeight + 63) / 64;
  const qsizetype nRowFullWords = (nRowWords + 63) / 64, nColumnFullWords = (nColumnWords + 63) / 64;
  covered.assign(static_cast<size_t>(nRowWords * nHeight + nColumnWords * nWidth + nRowFullWords * nHeight +
                                     nColumnFullWords * nWidth),
                 0);
  // Row y's bits for the columns of word w at pRows[w * nHeight + y]; column x's bits for
  // the rows of word w at pColumns[w * nWidth + x]. Whether row y's word w is full: bit
  // w % 64 of pRowsFull[y * nRowFullWords + w / 64]; column x's, of pColumnsFull likewise.
  uint64_t* const pRows = covered.data();
  uint64_t* const pColumns = pRows + nRowWords * nHeight;
  uint64_t* const pRowsFull = pColumns + nColumnWords * nWidth;
  uint64_t* const pColumnsFull = pRowsFull + nRowFullWords * nHeight;
  // The pixels past the image's last column (row) count as taken, so that a word holding
  // the image's last pixels can be full.
  if (nWidth % 64 != 0) std::fill_n(pRows + (nRowWords - 1) * nHeight, nHeight, ~uint64_t{0} << (nWidth % 64));
  if (nHeight % 64 != 0) std::fill_n(pColumns + (nColumnWords - 1) * nWidth, nWidth, ~uint64_t{0} << (nHeight % 64));
  // The bits of [nFirst, nLast] within word w.
  const auto wordMask = [](int w, int nFirst, int nLast) {
    const int f = std::max(nFirst - w * 64, 0), l = std::min(nLast - w * 64, 63);
    return (~uint64_t{0} >> (63 - l)) & (~uint64_t{0} << f);
  };
  // Whether the words nFirst to nLast are all full, by their bits at pFull.
  const auto allFull = [&](const uint64_t* pFull, int nFirst, int nLast) {
    for (int k = nFirst / 64; k <= nLast / 64; ++k) {
      const uint64_t mask = wordMask(k, nFirst, nLast);
      if ((pFull[k] & mask) != mask) return false;
    }
    return true;
  };
  // A band is laid down a line at a time: a wide one row by row, a tall one column by
  // column. The two ways are the same with rows and columns swapped: a line's own table
  // (word w of line l at own[w * nLines + l]) and the full bits of its words, the other
  // table that its pixels are marked in (pixel i of line l at other[(l / 64) * nCrossing +
  // i]), and how far apart lines and a line's pixels lie in the image. A row's pixels lie
  // side by side (kSideBySide), which lets a whole word of them be filled at once.
  struct CLines {
    uint64_t* pOwn;
    uint64_t* pOther;
    uint64_t* pFull;
    qsizetype nFullWords, nLines, nCrossing, nLineStep;
  };
  const CLines rows{pRows, pColumns, pRowsFull, nRowFullWords, nHeight, nWidth, m_nStride};
  const CLines columns{pColumns, pRows, pColumnsFull, nColumnFullWords, nWidth, nHeight, 1};
  constexpr std::integral_constant<qsizetype, 1> kSideBySide;
  const auto fillLines = [&](const CLines& lines, auto nPixelStep, int nLineFirst, int nLineLast, int nFirst, int nLast,
                             QRgb rgb) {
    for (int l = nLineFirst; l <= nLineLast; ++l) {
      uint64_t* const pFull = lines.pFull + l * lines.nFullWords;
      if (allFull(pFull, nFirst / 64, nLast / 64)) continue;
      QRgb* const pLine = m_pBits + l * lines.nLineStep;
      uint64_t* const pMarks = lines.pOther + qsizetype{l / 64} * lines.nCrossing;
      const uint64_t bit = uint64_t{1} << (l % 64);
      for (int w = nFirst / 64; w <= nLast / 64; ++w) {
        uint64_t& word = lines.pOwn[w * lines.nLines + l];
        uint64_t free = wordMask(w, nFirst, nLast) & ~word;
        word |= free;
        if (word == ~uint64_t{0}) pFull[w / 64] |= uint64_t{1} << (w % 64);
        if (free == ~uint64_t{0}) {  // the first band over these 64 pixels: all at once
          if constexpr (std::is_same_v<decltype(nPixelStep), decltype(kSideBySide)>) {
            std::fill_n(pLine + w * 64, 64, rgb);
          } else {
            for (int i = w * 64; i < w * 64 + 64; ++i) pLine[i * nPixelStep] = rgb;
          }
          for (int i = w * 64; i < w * 64 + 64; ++i) pMarks[i] |= bit;
          continue;
        }
        for (; free != 0; free &= free - 1) {
          const int i = w * 64 + std::countr_zero(free);
          pLine[i * nPixelStep] = rgb;
          pMarks[i] |= bit;
        }
      }
    }
  };
  for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
    const int nLeft = std::max(it->r.left(), 0), nRight = std::min(it->r.right(), nWidth - 1);
    const int nTop = std::max(it->r.top(), 0), nBottom = std::min(it->r.bottom(), nHeight - 1);
    if (nLeft > nRight || nTop > nBottom) continue;
    const QRgb rgb = it->rgb | 0xFF000000u;
    if (nRight - nLeft >= nBottom - nTop)
      fillLines(rows, kSideBySide, nTop, nBottom, nLeft, nRight, rgb);
    else
      fillLines(columns, m_nStride, nLeft, nRight, nTop, nBottom, rgb);
  }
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
