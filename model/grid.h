#pragma once

#include "platform/dc.h"
#include "platform/geometry.h"

// The placement grid: lines at x = 30 + 61·i and y = 25 + 51·j; symbols sit on the
// points where i and j are both odd, links run along the even lines.
constexpr int GRID_ORIGIN_X = 30;
constexpr int GRID_ORIGIN_Y = 25;
constexpr int GRID_STEP_X = 61;
constexpr int GRID_STEP_Y = 51;
constexpr int GRID_SNAP_DISTANCE = 10;
constexpr COLORREF GRID_DOT_COLOR = RGB(128, 128, 128);

// Two-by-two grey dots on the used grid points that fit in rect's extent; the grid
// itself always starts at (30, 25).
void DrawGridDots(CDC* pDC, RECT rect);
// The dots DrawGridDots(rcGrid) paints that meet rcShown, in the same order; at small
// zooms one pixel each (nDotSize 1) instead of two by two.
void DrawGridDots(CDC* pDC, RECT rcGrid, RECT rcShown, int nDotSize);

// Moves the point onto the used grid point (within rect's extent) less than 10 pixels
// away and returns TRUE; otherwise leaves it and returns FALSE.
BOOL SnapToGrid(POINT* point, RECT rect);
// The same with another reach than 10 pixels (a zoomed-out canvas reaches further).
BOOL SnapToGrid(POINT* point, RECT rect, int nDistance);
