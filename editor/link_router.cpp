#include "editor/link_router.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "model/grid.h"

namespace {

// Links run along the placement grid's lines.
constexpr int64_t kColumnOrigin = GRID_ORIGIN_X;
constexpr int64_t kColumnStep = GRID_STEP_X;
constexpr int64_t kRowOrigin = GRID_ORIGIN_Y;
constexpr int64_t kRowStep = GRID_STEP_Y;

// Number of column lines 0..31 at or left of x: 0 to 32.
int StartColumn(int32_t x) {
  if (x < kColumnOrigin) return 0;
  return static_cast<int>(std::min<int64_t>(32, (x - kColumnOrigin) / kColumnStep + 1));
}

// Last column line 1..32 strictly left of x. A target at x <= 91 has none; its
// nearest channel is then column line 0.
int EndColumn(int32_t x) {
  const int64_t nSpan = static_cast<int64_t>(x) - kColumnOrigin;
  if (nSpan <= kColumnStep) return 0;
  return static_cast<int>(std::min<int64_t>(32, (nSpan - 1) / kColumnStep));
}

// Row band k (0..38) with 51k < y < 51k + 51; -1 on a band border or outside the bands.
int RowBand(int32_t y) {
  if (y <= 0 || y % kRowStep == 0) return -1;
  const int64_t k = y / kRowStep;
  return k > 38 ? -1 : static_cast<int>(k);
}

// Takes the next lane of a channel and gives its coordinate.
template <size_t N>
int32_t TakeLane(std::array<int, N>& counters, int nIndex, int64_t nOrigin, int64_t nStep) {
  nIndex = std::clamp(nIndex, 0, static_cast<int>(N) - 1);
  int& nTaken = counters[static_cast<size_t>(nIndex)];
  const int64_t v = nOrigin + nStep * nIndex + LinkLaneOffset(nTaken);
  ++nTaken;
  return static_cast<int32_t>(v);
}

}  // namespace

int CLinkLanes::TotalColumnsTaken() const { return std::accumulate(m_nColumns.begin(), m_nColumns.end(), 0); }

int CLinkLanes::TotalRowsTaken() const { return std::accumulate(m_nRows.begin(), m_nRows.end(), 0); }

int CLinkLanes::TakeColumnLane(int nColumn) { return TakeLane(m_nColumns, nColumn, kColumnOrigin, kColumnStep); }

int CLinkLanes::TakeRowLane(int nRow) { return TakeLane(m_nRows, nRow, kRowOrigin, kRowStep); }

int LinkLaneOffset(int c) {
  if (c <= 0) return 0;
  return (c % 2 != 0) ? -6 * ((c + 1) / 2) : 6 * (c / 2);
}

void RouteLink(CLinkLanes& lanes, POINT from, POINT to, POINT out[6]) {
  int i = StartColumn(from.x);
  if (i % 2 != 0) ++i;
  const int32_t xA = lanes.TakeColumnLane(i);

  int j = EndColumn(to.x);
  if (j % 2 != 0) --j;
  const int32_t xB = lanes.TakeColumnLane(j);

  if (i == j) {
    out[0] = from;
    out[1] = POINT{xA, from.y};
    out[2] = out[3] = out[4] = POINT{xA, to.y};
    out[5] = to;
    return;
  }

  // A run between different columns crosses in the row channel above the upper end.
  int r = std::min(RowBand(from.y), RowBand(to.y));
  if (r == -1 || r % 2 != 0) ++r;
  const int32_t yR = lanes.TakeRowLane(r);
  out[0] = from;
  out[1] = POINT{xA, from.y};
  out[2] = POINT{xA, yR};
  out[3] = POINT{xB, yR};
  out[4] = POINT{xB, to.y};
  out[5] = to;
}

void DrawLink(CDC* pDC, CLinkLanes& lanes, int nValue, BOOL bSelected, POINT from, POINT to) {
  POINT route[6];
  RouteLink(lanes, from, to, route);
  DrawRoutedLink(pDC, nValue, bSelected, route);
}

void DrawRoutedLink(CDC* pDC, int nValue, BOOL bSelected, const POINT route[6]) {
  COLORREF crPen = RGB(0, 0, 255);
  if (bSelected)
    crPen = RGB(0, 0, 0);
  else if (nValue != 0)
    crPen = RGB(255, 0, 0);
  const CPen previous = pDC->SelectPen(CPen{PS_SOLID, 2, crPen});
  pDC->Polyline(route, 6);
  pDC->SelectPen(previous);
}
