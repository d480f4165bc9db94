// The viewport: how the drawing meets the window. The drawing is scaled by the zoom (in
// percent) and the window shows it from the scroll position on, so that the drawing point
// d lies at the window pixel d · zoom / 100 − scroll. The scroll position counts window
// pixels of the scaled drawing: at 100 % and scroll (0, 0) drawing and window coincide.
//
// Pick distances are window pixels: a tool that reaches 6 pixels on screen at 100 %
// reaches the same 6 pixels at any zoom, and never fewer drawing units than at 100 %.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

// The zoom steps of the View menu's Zoom In and Zoom Out, in percent.
constexpr int ZOOM_STEPS[] = {25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
constexpr int ZOOM_ACTUAL = 100;
constexpr int ZOOM_MIN_STEP = 25;
constexpr int ZOOM_MAX = 400;
// The whole drawing fitted in the window may need less than the smallest step; it never
// shows smaller than this.
constexpr int ZOOM_FIT_MIN = 5;

// The next step above (below) a zoom; the largest (smallest) step stays. A fitted zoom
// between two steps goes to the nearer step in that direction; one below the smallest
// step zooms in to the smallest and does not zoom out further.
int NextZoomIn(int nZoom);
int NextZoomOut(int nZoom);
// The largest zoom, not above nMaxZoom, at which a drawing of the given size fits in a
// window of the given size (never below ZOOM_FIT_MIN).
int FitZoom(SIZE drawing, SIZE window, int nMaxZoom = ZOOM_ACTUAL);
// "Ver todo el dibujo" may enlarge a small drawing up to this.
constexpr int ZOOM_FIT_MAX = 200;

class CViewport {
 public:
  CViewport() = default;
  CViewport(POINT ptScroll, int nZoom) : m_ptScroll(ptScroll), m_nZoom(ClampZoom(nZoom)) {}

  POINT GetScroll() const { return m_ptScroll; }
  int GetZoom() const { return m_nZoom; }
  bool IsActualSize() const { return m_nZoom == ZOOM_ACTUAL && m_ptScroll == POINT{}; }
  void SetScroll(POINT ptScroll) { m_ptScroll = ptScroll; }
  // A new zoom with the drawing point under the window pixel ptFixed kept under it.
  void ZoomAbout(int nZoom, POINT ptFixed);

  // A drawing point's window pixel, and the drawing point under a window pixel.
  POINT ToScreen(POINT ptDrawing) const;
  POINT ToDrawing(POINT ptScreen) const;
  // Rectangles: the window pixels a drawing rectangle covers, and the drawing rectangle
  // that a window rectangle shows (every drawing point any of its pixels shows).
  RECT ToScreen(const RECT& rcDrawing) const;
  RECT ToDrawing(const RECT& rcScreen) const;
  // A length of the window in drawing units, rounded up.
  int ToDrawingLength(int nPixels) const;
  // A pick radius of nPixels window pixels in drawing units: never less than nPixels.
  int ScreenDistance(int nPixels) const;

  static int ClampZoom(int nZoom);

 private:
  POINT m_ptScroll{};
  int m_nZoom = ZOOM_ACTUAL;
};

// int64 coordinates squeezed back into the coordinate range.
int32_t ClampCoordinate(int64_t v);
