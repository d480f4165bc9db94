#include "editor/print_pages.h"

#include <algorithm>
#include <cmath>

namespace {

int64_t CeilDiv(int64_t n, int64_t d) { return (n + d - 1) / d; }

}  // namespace

CPrintPages::CPrintPages(const RECT& rcArea, SIZE sizePage, double dActualScale, EPrintScale scale)
    : m_rcArea(rcArea), m_sizePage(sizePage) {
  const double dActual = dActualScale > 0 && std::isfinite(dActualScale) ? dActualScale : 1.0;
  m_dDeviceScale = dActual;
  if (IsRectEmpty(rcArea) || sizePage.cx <= 0 || sizePage.cy <= 0) {
    // One page either way: blank, or the drawing as it is on a page that has no room.
    m_rcArea = IsRectEmpty(rcArea) ? RECT{} : rcArea;
    m_scale = IsRectEmpty(rcArea) ? scale : EPrintScale::FitToPage;
    return;
  }
  const int64_t nWidth = int64_t{rcArea.right} - rcArea.left;
  const int64_t nHeight = int64_t{rcArea.bottom} - rcArea.top;
  if (scale == EPrintScale::ActualSize) {
    // Whole drawing units on each page, so that no unit is cut between two pages.
    m_nTileWidth = std::max<int64_t>(1, static_cast<int64_t>(std::floor(sizePage.cx / dActual)));
    m_nTileHeight = std::max<int64_t>(1, static_cast<int64_t>(std::floor(sizePage.cy / dActual)));
    const int64_t nColumns = CeilDiv(nWidth, m_nTileWidth);
    const int64_t nRows = CeilDiv(nHeight, m_nTileHeight);
    if (nColumns * nRows <= MAX_PRINTED_PAGES) {
      m_scale = EPrintScale::ActualSize;
      m_nColumns = static_cast<int>(nColumns);
      m_nRows = static_cast<int>(nRows);
      return;
    }
  }
  // Shrunk to fit, never enlarged past the actual size: a small drawing keeps the size of
  // its lines and letters as on the screen.
  m_dDeviceScale =
      std::min({dActual, sizePage.cx / static_cast<double>(nWidth), sizePage.cy / static_cast<double>(nHeight)});
}

RECT CPrintPages::PageArea(int nPage) const {
  if (nPage < 0 || nPage >= Count()) return RECT{};
  if (m_scale == EPrintScale::FitToPage) return m_rcArea;
  const int64_t nLeft = m_rcArea.left + (nPage % m_nColumns) * m_nTileWidth;
  const int64_t nTop = m_rcArea.top + (nPage / m_nColumns) * m_nTileHeight;
  return RECT{static_cast<int32_t>(nLeft), static_cast<int32_t>(nTop),
              static_cast<int32_t>(std::min<int64_t>(nLeft + m_nTileWidth, m_rcArea.right)),
              static_cast<int32_t>(std::min<int64_t>(nTop + m_nTileHeight, m_rcArea.bottom))};
}

POINT CPrintPages::PageOrigin(int nPage) const {
  if (nPage < 0 || nPage >= Count() || m_scale == EPrintScale::ActualSize || IsRectEmpty(m_rcArea)) return POINT{};
  const double dWidth = (int64_t{m_rcArea.right} - m_rcArea.left) * m_dDeviceScale;
  return POINT{static_cast<int32_t>(std::max(0.0, std::floor((m_sizePage.cx - dWidth) / 2))), 0};
}
