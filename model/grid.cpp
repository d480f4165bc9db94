#include "model/grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Index (odd, 1 .. nLines-1) of the used grid line nearest to v, or -1 when the nearest
// one lies outside the extent. Used lines are two steps apart, so any other one is at
// least a full step away and can never be the one within snapping distance.
int64_t NearestUsedLine(int64_t v, int64_t nOrigin, int64_t nStep, int64_t nLines) {
  const int64_t nFirst = nOrigin + nStep;  // line 1
  const int64_t k = FloorDiv(v - nFirst + nStep, 2 * nStep);
  const int64_t i = 2 * k + 1;
  return (k >= 0 && i <= nLines - 1) ? i : -1;
}

}  // namespace

void DrawGridDots(CDC* pDC, RECT rect) { DrawGridDots(pDC, rect, RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 2); }

void DrawGridDots(CDC* pDC, RECT rcGrid, RECT rcShown, int nDotSize) {
  const int64_t nCols = (static_cast<int64_t>(rcGrid.right) - rcGrid.left) / GRID_STEP_X;
  const int64_t nRows = (static_cast<int64_t>(rcGrid.bottom) - rcGrid.top) / GRID_STEP_Y;
  // Dots beyond the coordinate range could not be drawn anyway.
  const int64_t nLastX = std::min<int64_t>(INT32_MAX - 1, static_cast<int64_t>(rcShown.right) - 1);
  const int64_t nLastY = std::min<int64_t>(INT32_MAX - 1, static_cast<int64_t>(rcShown.bottom) - 1);
  // The first used line whose dot reaches into the shown area (a dot is 2 pixels wide).
  const auto firstUsed = [](int64_t nShown, int64_t nOrigin, int64_t nStep) {
    const int64_t i = std::max<int64_t>(1, FloorDiv(nShown - 1 - nOrigin + nStep - 1, nStep));
    return i % 2 != 0 ? i : i + 1;
  };
  const int64_t iFirst = firstUsed(rcShown.left, GRID_ORIGIN_X, GRID_STEP_X);
  const int64_t jFirst = firstUsed(rcShown.top, GRID_ORIGIN_Y, GRID_STEP_Y);
  for (int64_t i = iFirst; i < nCols && GRID_ORIGIN_X + GRID_STEP_X * i <= nLastX; i += 2) {
    const int x = static_cast<int>(GRID_ORIGIN_X + GRID_STEP_X * i);
    for (int64_t j = jFirst; j < nRows && GRID_ORIGIN_Y + GRID_STEP_Y * j <= nLastY; j += 2) {
      const int y = static_cast<int>(GRID_ORIGIN_Y + GRID_STEP_Y * j);
      pDC->SetPixel(x, y, GRID_DOT_COLOR);
      if (nDotSize < 2) continue;
      pDC->SetPixel(x + 1, y, GRID_DOT_COLOR);
      pDC->SetPixel(x, y + 1, GRID_DOT_COLOR);
      pDC->SetPixel(x + 1, y + 1, GRID_DOT_COLOR);
    }
  }
}

BOOL SnapToGrid(POINT* point, RECT rect) { return SnapToGrid(point, rect, GRID_SNAP_DISTANCE); }

BOOL SnapToGrid(POINT* point, RECT rect, int nDistance) {
  const int64_t nCols = (static_cast<int64_t>(rect.right) - rect.left) / GRID_STEP_X;
  const int64_t nRows = (static_cast<int64_t>(rect.bottom) - rect.top) / GRID_STEP_Y;
  const int64_t i = NearestUsedLine(point->x, GRID_ORIGIN_X, GRID_STEP_X, nCols);
  const int64_t j = NearestUsedLine(point->y, GRID_ORIGIN_Y, GRID_STEP_Y, nRows);
  if (i < 0 || j < 0) return FALSE;
  const int64_t x = GRID_ORIGIN_X + GRID_STEP_X * i;
  const int64_t y = GRID_ORIGIN_Y + GRID_STEP_Y * j;
  const double dx = static_cast<double>(point->x - x);
  const double dy = static_cast<double>(point->y - y);
  // The distance is truncated to whole pixels before the comparison.
  if (static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) >= nDistance) return FALSE;
  point->x = static_cast<int32_t>(x);
  point->y = static_cast<int32_t>(y);
  return TRUE;
}
