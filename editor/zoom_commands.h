// The canvas beyond the window: the View menu's zoom commands, the scroll bars, the wheel,
// the middle button's pan, and the scrolling that follows something carried to an edge of
// the window. The zoom commands reach it on the frame's command route; the view hands it
// the window's scroll, size, wheel, middle-button and auto-scroll messages. The viewport
// it moves is the view's.
#pragma once

#include "editor/canvas_extent.h"
#include "platform/command.h"
#include "platform/geometry.h"
#include "platform/window.h"

class CKestruneDoc;
class CKestruneView;
class CViewport;

// While something is carried near an edge of the window, the view scrolls toward it
// (TIMER_AUTOSCROLL), the faster the closer the cursor is to the edge.
constexpr UINT AUTOSCROLL_PERIOD_MS = 50;
constexpr int AUTOSCROLL_EDGE = 28;      // window pixels from an edge where carrying scrolls
constexpr int AUTOSCROLL_MIN_STEP = 4;   // window pixels a tick scrolls at the zone's inner end
constexpr int AUTOSCROLL_MAX_STEP = 40;  // and on the edge or beyond it (the mouse held)
// The window pixels a tick scrolls with the cursor nDistance pixels inside an edge (0 on
// its last pixel, negative beyond it).
constexpr int AutoScrollStep(int nDistance) {
  if (nDistance >= AUTOSCROLL_EDGE) return 0;
  if (nDistance <= 0) return AUTOSCROLL_MAX_STEP;
  return AUTOSCROLL_MIN_STEP +
         (AUTOSCROLL_MAX_STEP - AUTOSCROLL_MIN_STEP) * (AUTOSCROLL_EDGE - nDistance) / AUTOSCROLL_EDGE;
}

class CZoomCommands : public CCmdTarget {
 public:
  CZoomCommands(CKestruneView& view, CViewport& viewport, CWnd* pWnd, CKestruneDoc* pDoc);
  ~CZoomCommands() override;
  CZoomCommands(const CZoomCommands&) = delete;
  CZoomCommands& operator=(const CZoomCommands&) = delete;

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  void OnZoomIn();      // the next zoom step, about the window's centre
  void OnZoomOut();     // the step before
  void OnZoomActual();  // 100 %, about the window's centre
  void OnZoomFit();     // the whole drawing and a grid cell around it, up to 200 %
  // The zoom nZoom with the drawing point under the window point ptFixed kept there.
  void ZoomAbout(int nZoom, POINT ptFixed);
  // Scrolls to a position of the scaled drawing (window pixels), kept within the canvas.
  void ScrollTo(POINT ptScroll);
  // Scrolls by window pixels; bGrow lets the canvas grow to the right and down (a drag
  // carried beyond the drawing), otherwise the scroll stays within the canvas.
  void ScrollBy(int dx, int dy, bool bGrow = false);
  // Where a file opens: at 100 %, scrolled so that its top-left symbol shows.
  void ShowDrawingStart();

  // The canvas in drawing units: the drawing with its margin, at least the window's area
  // from the origin, and whatever the window shows now.
  RECT GetCanvasRect() const;
  // The same in window pixels, which the scroll bars and scrolling use: the window's own
  // area is counted in pixels, so that a canvas no larger than the window never scrolls.
  RECT GetScreenCanvasRect() const;
  // The drawing area the window shows.
  RECT GetShownRect() const;
  // The grid whose points symbols snap to and whose dots show: from the origin over the canvas.
  RECT GridRect() const;
  // The scroll bars follow the canvas and the scroll position.
  void SyncScrollBars();

  // The window's messages, from the view.
  void OnScroll(int nBar, int nPos);
  void OnSize();
  void OnMouseWheel(UINT nFlags, int nDelta, POINT point);
  void OnMouseHWheel(int nDelta);
  // The middle button drags the canvas while it is down.
  void StartPan(POINT point);
  void EndPan() { m_bPanning = false; }
  bool IsPanning() const { return m_bPanning; }
  // A mouse move while panning scrolls the canvas with it; false when not panning.
  bool PanTo(POINT point);
  void UpdateAutoScroll(POINT ptWindow);
  void OnAutoScrollTimer();
  // Something follows the mouse (a dragged symbol or selection, a paste, a band, a
  // prototype, a link end): near an edge the view scrolls toward it.
  bool CarriesSomething() const;

 private:
  // The window pixels auto-scroll moves each way in a tick for the cursor at ptWindow
  // (negative: left or up; none outside the zones).
  POINT AutoScrollStepAt(POINT ptWindow) const;
  // The drawing's extent, with the macro frame in macro mode.
  RECT DrawingAndFrameExtent() const;

  CKestruneView& m_view;
  CViewport& m_viewport;
  CWnd* m_pWnd;
  CKestruneDoc* m_pDoc;
  mutable CDrawingExtentWatch m_extent;  // the circuit's drawing extent, told of its changes
  bool m_bPanning = false;
  POINT m_ptPanLast{};
  bool m_bAutoScrolling = false;
  bool m_bDrawingStartShown = false;  // the opened drawing's start, shown at m_ptDrawingStart
  POINT m_ptDrawingStart{};
  int m_nWheelZoom = 0;  // Ctrl+wheel turns not yet making a whole zoom step
  SCROLLINFO m_bars[2];  // what the scroll bars were last given
  bool m_bBarsGiven = false;
};
