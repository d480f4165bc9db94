#include "model/grid.h"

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

void DrawGridDots(CDC* pDC, RECT rect) {
  const int64_t nCols = (static_cast<int64_t>(rect.right) - rect.left) / GRID_STEP_X;
  const int64_t nRows = (static_cast<int64_t>(rect.bottom) - rect.top) / GRID_STEP_Y;
  // Dots beyond the coordinate range could not be drawn anyway.
  const int64_t nLastX = INT32_MAX - 1;
  const int64_t nLastY = INT32_MAX - 1;
  for (int64_t i = 1; i < nCols && GRID_ORIGIN_X + GRID_STEP_X * i <= nLastX; i += 2) {
    const int x = static_cast<int>(GRID_ORIGIN_X + GRID_STEP_X * i);
    for (int64_t j = 1; j < nRows && GRID_ORIGIN_Y + GRID_STEP_Y * j <= nLastY; j += 2) {
      const int y = static_cast<int>(GRID_ORIGIN_Y + GRID_STEP_Y * j);
      pDC->SetPixel(x, y, GRID_DOT_COLOR);
      pDC->SetPixel(x + 1, y, GRID_DOT_COLOR);
      pDC->SetPixel(x, y + 1, GRID_DOT_COLOR);
      pDC->SetPixel(x + 1, y + 1, GRID_DOT_COLOR);
    }
  }
}

BOOL SnapToGrid(POINT* point, RECT rect) {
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
  if (static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) >= GRID_SNAP_DISTANCE) return FALSE;
  point->x = static_cast<int32_t>(x);
  point->y = static_cast<int32_t>(y);
  return TRUE;
}
