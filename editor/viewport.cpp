/*
 * Converts between drawing units and window pixels and works out zoom levels. Products are formed
 * in 64 bits, divided with explicit floor or ceiling rounding, then clamped back to 32-bit
 * coordinates. The divisions by the zoom rely on it staying positive, which ClampZoom ensures on
 * construction and in ZoomAbout.
 */
#include "editor/viewport.h"

#include <algorithm>
#include <climits>

namespace {

// C++ division truncates toward zero, so a negative inexact quotient is lowered by one: -1 / 100
// gives -1, not 0. Rounding thus stays uniform across the origin.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

}  // namespace

int32_t ClampCoordinate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

int NextZoomIn(int nZoom) {
  for (int nStep : ZOOM_STEPS)
    if (nStep > nZoom) return nStep;
  return ZOOM_MAX;
}

int NextZoomOut(int nZoom) {
  if (nZoom <= ZOOM_MIN_STEP) return nZoom;
  int nOut = ZOOM_MIN_STEP;
  // Relies on ascending steps: the last one below nZoom wins, so 110 gives 100.
  for (int nStep : ZOOM_STEPS)
    if (nStep < nZoom) nOut = nStep;
  return nOut;
}

int FitZoom(SIZE drawing, SIZE window, int nMaxZoom) {
  if (drawing.cx <= 0 || drawing.cy <= 0 || window.cx <= 0 || window.cy <= 0) return ZOOM_ACTUAL;
  const int64_t nAcross = int64_t{window.cx} * 100 / drawing.cx;
  const int64_t nDown = int64_t{window.cy} * 100 / drawing.cy;
  // The tighter axis decides: 1000 x 500 in 800 x 600 gives min(80, 120) = 80. The inner max keeps
  // the clamp's bounds ordered.
  return static_cast<int>(
      std::clamp<int64_t>(std::min(nAcross, nDown), ZOOM_FIT_MIN, std::max(nMaxZoom, ZOOM_FIT_MIN)));
}

int CViewport::ClampZoom(int nZoom) { return std::clamp(nZoom, ZOOM_FIT_MIN, ZOOM_MAX); }

void CViewport::ZoomAbout(int nZoom, POINT ptFixed) {
  nZoom = ClampZoom(nZoom);
  if (nZoom == m_nZoom) return;
  // The scaled position of the fixed drawing point, from the origin of the scaled drawing.
  const int64_t x = int64_t{ptFixed.x} + m_ptScroll.x;
  const int64_t y = int64_t{ptFixed.y} + m_ptScroll.y;
  m_ptScroll = POINT{ClampCoordinate(FloorDiv(x * nZoom, m_nZoom) - ptFixed.x),
                     ClampCoordinate(FloorDiv(y * nZoom, m_nZoom) - ptFixed.y)};
  // Set last, because the scroll formula divides by the old zoom.
  m_nZoom = nZoom;
}

POINT CViewport::ToScreen(POINT pt) const {
  return POINT{ClampCoordinate(FloorDiv(int64_t{pt.x} * m_nZoom, 100) - m_ptScroll.x),
               ClampCoordinate(FloorDiv(int64_t{pt.y} * m_nZoom, 100) - m_ptScroll.y)};
}

POINT CViewport::ToDrawing(POINT pt) const {
  return POINT{ClampCoordinate(FloorDiv((int64_t{pt.x} + m_ptScroll.x) * 100, m_nZoom)),
               ClampCoordinate(FloorDiv((int64_t{pt.y} + m_ptScroll.y) * 100, m_nZoom))};
}

RECT CViewport::ToScreen(const RECT& rc) const {
  const POINT tl = ToScreen(POINT{rc.left, rc.top});
  const POINT br = ToScreen(POINT{rc.right, rc.bottom});
  return RECT{tl.x, tl.y, br.x, br.y};
}

RECT CViewport::ToDrawing(const RECT& rc) const {
  const POINT tl = ToDrawing(POINT{rc.left, rc.top});
  // The right and bottom edges lie outside: the last pixel's drawing points are shown.
  return RECT{tl.x, tl.y, ClampCoordinate(CeilDiv((int64_t{rc.right} + m_ptScroll.x) * 100, m_nZoom)),
              ClampCoordinate(CeilDiv((int64_t{rc.bottom} + m_ptScroll.y) * 100, m_nZoom))};
}

int CViewport::ToDrawingLength(int nPixels) const { return ClampCoordinate(CeilDiv(int64_t{nPixels} * 100, m_nZoom)); }

// Six pixels give 12 units at 50 %, but stay 6 at 400 %, where the length alone would be 2.
int CViewport::ScreenDistance(int nPixels) const { return std::max(nPixels, ToDrawingLength(nPixels)); }
