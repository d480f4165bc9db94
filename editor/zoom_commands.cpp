#include "editor/zoom_commands.h"

#include <algorithm>
#include <cstdint>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/tool_state.h"
#include "model/data_model.h"
#include "model/timer_ids.h"
#include "resources/ids.h"

namespace {

// One notch of the wheel scrolls one grid row (Shift: one grid column).
constexpr int kWheelStepY = GRID_STEP_Y;
constexpr int kWheelStepX = GRID_STEP_X;
// The canvas grows by carrying no further than this from the origin, in drawing units.
constexpr int32_t kMaxDrawingReach = int32_t{1} << 28;

POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

RECT Normalized(RECT rc) {
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  return rc;
}

// The canvas of a drawing of that extent in window pixels, reaching at least as far right
// and down as the window shows from the origin. That part is added in window pixels: in
// drawing units the window's width rounds up past its edge and gives a scroll bar of a
// pixel or two at a zoom other than 100 %.
RECT CanvasOnScreen(const RECT& rcExtent, const CViewport& viewport, const RECT& rcClient) {
  RECT rc = viewport.ToScreen(CanvasRect(rcExtent, SIZE{1, 1}));
  const POINT ptOrigin = viewport.ToScreen(POINT{});
  rc.right = ClampCoordinate(std::max(int64_t{rc.right}, int64_t{ptOrigin.x} + rcClient.Width()));
  rc.bottom = ClampCoordinate(std::max(int64_t{rc.bottom}, int64_t{ptOrigin.y} + rcClient.Height()));
  return rc;
}

// The viewport's scroll brought within the canvas of a drawing of that extent (what the
// window showed before does not count), in window pixels.
POINT ScrollWithinDrawing(const RECT& rcExtent, const CViewport& viewport, const RECT& rcClient) {
  const RECT rcCanvas = CanvasOnScreen(rcExtent, CViewport(POINT{}, viewport.GetZoom()), rcClient);
  const auto within = [](int v, int nLow, int nHigh, int nSize) { return std::max(nLow, std::min(v, nHigh - nSize)); };
  const POINT pt = viewport.GetScroll();
  return POINT{within(pt.x, rcCanvas.left, rcCanvas.right, rcClient.Width()),
               within(pt.y, rcCanvas.top, rcCanvas.bottom, rcClient.Height())};
}

}  // namespace

CZoomCommands::CZoomCommands(CKestruneView& view, CViewport& viewport, CWnd* pWnd, CKestruneDoc* pDoc)
    : m_view(view), m_viewport(viewport), m_pWnd(pWnd), m_pDoc(pDoc) {
  if (m_pDoc != nullptr) m_pDoc->AddCircuitListener(&m_extent);
}

CZoomCommands::~CZoomCommands() {
  if (m_pDoc != nullptr) m_pDoc->RemoveCircuitListener(&m_extent);
}

// ---------------------------------------------------------------------------
// Commands

bool CZoomCommands::OnCommand(UINT nID) {
  switch (nID) {
    case ID_VIEW_ZOOM_IN: OnZoomIn(); break;
    case ID_VIEW_ZOOM_OUT: OnZoomOut(); break;
    case ID_VIEW_ZOOM_ACTUAL: OnZoomActual(); break;
    case ID_VIEW_ZOOM_FIT: OnZoomFit(); break;
    default: return false;
  }
  m_view.SettleAfterCommand();
  return true;
}

bool CZoomCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  switch (pCmdUI->m_nID) {
    case ID_VIEW_ZOOM_IN: pCmdUI->Enable(m_viewport.GetZoom() < ZOOM_MAX); return true;
    case ID_VIEW_ZOOM_OUT: pCmdUI->Enable(m_viewport.GetZoom() > ZOOM_MIN_STEP); return true;
    case ID_VIEW_ZOOM_ACTUAL:
    case ID_VIEW_ZOOM_FIT: pCmdUI->Enable(true); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// The canvas

RECT CZoomCommands::GetShownRect() const { return m_viewport.ToDrawing(m_pWnd->GetClientRect()); }

RECT CZoomCommands::DrawingAndFrameExtent() const {
  RECT rcExtent = m_extent.Of(m_view.GetModel());
  if (m_pDoc != nullptr && m_pDoc->IsMacroMode()) UnionRect(&rcExtent, rcExtent, Normalized(m_pDoc->MacroFrame()));
  return rcExtent;
}

RECT CZoomCommands::GetCanvasRect() const {
  const RECT rcClient = m_pWnd->GetClientRect();
  const SIZE sizeShown{m_viewport.ToDrawingLength(rcClient.Width()), m_viewport.ToDrawingLength(rcClient.Height())};
  RECT rcCanvas = CanvasRect(DrawingAndFrameExtent(), sizeShown);
  // It reaches as far right and down as the window shows (something carried there grew
  // it), but never left of or above its start: nothing can lie there.
  const RECT rcShown = GetShownRect();
  rcCanvas.right = std::max(rcCanvas.right, rcShown.right);
  rcCanvas.bottom = std::max(rcCanvas.bottom, rcShown.bottom);
  return rcCanvas;
}

RECT CZoomCommands::GetScreenCanvasRect() const {
  const RECT rcClient = m_pWnd->GetClientRect();
  RECT rc = CanvasOnScreen(DrawingAndFrameExtent(), m_viewport, rcClient);
  // As far right and down as the window shows, as GetCanvasRect.
  rc.right = std::max(rc.right, rcClient.right);
  rc.bottom = std::max(rc.bottom, rcClient.bottom);
  return rc;
}

RECT CZoomCommands::GridRect() const {
  const RECT rcCanvas = GetCanvasRect();
  return RECT{0, 0, std::max(0, rcCanvas.right), std::max(0, rcCanvas.bottom)};
}

void CZoomCommands::SyncScrollBars() {
  const RECT rcClient = m_pWnd->GetClientRect();
  const RECT rcCanvas = GetScreenCanvasRect();
  const POINT ptScroll = m_viewport.GetScroll();
  // The canvas in scroll positions: its left edge shows at position left + scroll.
  const int nLeft = rcCanvas.left + ptScroll.x, nTop = rcCanvas.top + ptScroll.y;
  const int nRight = rcCanvas.right + ptScroll.x, nBottom = rcCanvas.bottom + ptScroll.y;
  const SCROLLINFO bars[2] = {
      {nLeft, std::max(nLeft, nRight - rcClient.Width()), rcClient.Width(), ptScroll.x},
      {nTop, std::max(nTop, nBottom - rcClient.Height()), rcClient.Height(), ptScroll.y},
  };
  for (int nBar : {SB_HORZ, SB_VERT}) {
    if (m_bBarsGiven && m_bars[nBar] == bars[nBar]) continue;
    m_bars[nBar] = bars[nBar];
    m_pWnd->SetScrollInfo(nBar, bars[nBar]);
  }
  m_bBarsGiven = true;
}

// ---------------------------------------------------------------------------
// Scrolling

void CZoomCommands::ScrollTo(POINT ptScroll) {
  const POINT ptNow = m_viewport.GetScroll();
  ScrollBy(ptScroll.x - ptNow.x, ptScroll.y - ptNow.y);
}

void CZoomCommands::ScrollBy(int dx, int dy, bool bGrow) {
  const RECT rcClient = m_pWnd->GetClientRect();
  const POINT ptNow = m_viewport.GetScroll();
  const RECT rcCanvas = GetScreenCanvasRect();
  int64_t nMaxX = int64_t{ptNow.x} + rcCanvas.right - rcClient.Width();
  int64_t nMaxY = int64_t{ptNow.y} + rcCanvas.bottom - rcClient.Height();
  if (bGrow) {
    // Carried beyond the drawing: the canvas grows toward it, up to a reach that keeps
    // every coordinate in range at any zoom.
    const POINT ptReach = m_viewport.ToScreen(POINT{kMaxDrawingReach, kMaxDrawingReach});
    nMaxX = std::max<int64_t>(nMaxX, int64_t{ptReach.x} + ptNow.x - rcClient.Width());
    nMaxY = std::max<int64_t>(nMaxY, int64_t{ptReach.y} + ptNow.y - rcClient.Height());
  }
  const int64_t nMinX = int64_t{ptNow.x} + rcCanvas.left, nMinY = int64_t{ptNow.y} + rcCanvas.top;
  const POINT ptNew{ClampCoordinate(std::clamp<int64_t>(int64_t{ptNow.x} + dx, nMinX, std::max(nMinX, nMaxX))),
                    ClampCoordinate(std::clamp<int64_t>(int64_t{ptNow.y} + dy, nMinY, std::max(nMinY, nMaxY)))};
  if (ptNew == ptNow) return;
  m_viewport.SetScroll(ptNew);
  // What follows the mouse stays under it: the drawing moved beneath the cursor.
  const bool bCarries = CarriesSomething();
  if (bCarries) {
    CViewTool& tool = m_view.GetTool();
    tool.OnMouseMove(tool.HoldsMouse() ? MK_LBUTTON : 0, m_viewport.ToDrawing(m_pWnd->GetCursorPos()));
  }
  SyncScrollBars();
  // Without anything under the mouse the picture only moves, every pixel of it.
  if (bCarries)
    m_pWnd->Invalidate(false);
  else
    m_pWnd->ScrollWindow(ptNow.x - ptNew.x, ptNow.y - ptNew.y);
}

void CZoomCommands::OnScroll(int nBar, int nPos) {
  POINT pt = m_viewport.GetScroll();
  (nBar == SB_HORZ ? pt.x : pt.y) = nPos;
  ScrollTo(pt);
}

void CZoomCommands::OnSize() {
  // A file opened before the window took its size shows its start again at the size the
  // window has now, unless the view was scrolled or zoomed since.
  if (m_bDrawingStartShown && m_viewport.GetZoom() == ZOOM_ACTUAL && m_viewport.GetScroll() == m_ptDrawingStart)
    ShowDrawingStart();
  SyncScrollBars();
  m_pWnd->Invalidate(false);
}

void CZoomCommands::OnMouseWheel(UINT nFlags, int nDelta, POINT point) {
  if ((nFlags & MK_CONTROL) != 0) {
    // Whole notches zoom; a smooth wheel's small turns add up to one.
    m_nWheelZoom += nDelta;
    int nZoom = m_viewport.GetZoom();
    for (; m_nWheelZoom >= WHEEL_DELTA; m_nWheelZoom -= WHEEL_DELTA) nZoom = NextZoomIn(nZoom);
    for (; m_nWheelZoom <= -WHEEL_DELTA; m_nWheelZoom += WHEEL_DELTA) nZoom = NextZoomOut(nZoom);
    ZoomAbout(nZoom, point);
  } else if ((nFlags & MK_SHIFT) != 0) {
    ScrollBy(-nDelta * kWheelStepX / WHEEL_DELTA, 0);
  } else {
    ScrollBy(0, -nDelta * kWheelStepY / WHEEL_DELTA);
  }
}

void CZoomCommands::OnMouseHWheel(int nDelta) { ScrollBy(nDelta * kWheelStepX / WHEEL_DELTA, 0); }

void CZoomCommands::StartPan(POINT point) {
  m_bPanning = true;
  m_ptPanLast = point;
  m_pWnd->SetCursor(IDC_ARROW_CURSOR);
}

bool CZoomCommands::PanTo(POINT point) {
  if (!m_bPanning) return false;
  ScrollBy(m_ptPanLast.x - point.x, m_ptPanLast.y - point.y);
  m_ptPanLast = point;
  return true;
}

// ---------------------------------------------------------------------------
// Zoom

void CZoomCommands::ZoomAbout(int nZoom, POINT ptFixed) {
  if (CViewport::ClampZoom(nZoom) == m_viewport.GetZoom()) return;
  m_viewport.ZoomAbout(nZoom, ptFixed);
  // The view stays on the drawing's canvas: no blank band before its start or past its end.
  m_viewport.SetScroll(ScrollWithinDrawing(DrawingAndFrameExtent(), m_viewport, m_pWnd->GetClientRect()));
  ScrollBy(0, 0);
  SyncScrollBars();
  m_pWnd->Invalidate(false);
}

void CZoomCommands::OnZoomIn() { ZoomAbout(NextZoomIn(m_viewport.GetZoom()), Centre(m_pWnd->GetClientRect())); }

void CZoomCommands::OnZoomOut() { ZoomAbout(NextZoomOut(m_viewport.GetZoom()), Centre(m_pWnd->GetClientRect())); }

void CZoomCommands::OnZoomActual() { ZoomAbout(ZOOM_ACTUAL, Centre(m_pWnd->GetClientRect())); }

void CZoomCommands::OnZoomFit() {
  const RECT rcExtent = m_extent.Of(m_view.GetModel());
  const RECT rcClient = m_pWnd->GetClientRect();
  if (IsRectEmpty(rcExtent)) {
    m_viewport = CViewport();
  } else {
    // The drawing with a grid cell around it (none left of or above the canvas's start),
    // centred at the largest zoom that shows all of it; a small one is enlarged up to
    // ZOOM_FIT_MAX. Centring never scrolls beyond the drawing's canvas, so that no blank
    // band and no scroll bar come with it.
    const RECT rcStart = CanvasRect(rcExtent, SIZE{1, 1});
    const RECT rcFit{std::max(rcStart.left, ClampCoordinate(int64_t{rcExtent.left} - GRID_STEP_X)),
                     std::max(rcStart.top, ClampCoordinate(int64_t{rcExtent.top} - GRID_STEP_Y)),
                     ClampCoordinate(int64_t{rcExtent.right} + GRID_STEP_X),
                     ClampCoordinate(int64_t{rcExtent.bottom} + GRID_STEP_Y)};
    const int nZoom =
        FitZoom(SIZE{rcFit.Width(), rcFit.Height()}, SIZE{rcClient.Width(), rcClient.Height()}, ZOOM_FIT_MAX);
    const CViewport scaled(POINT{}, nZoom);
    const POINT ptCentre = scaled.ToScreen(Centre(rcFit));
    m_viewport = CViewport(POINT{ptCentre.x - rcClient.Width() / 2, ptCentre.y - rcClient.Height() / 2}, nZoom);
    m_viewport.SetScroll(ScrollWithinDrawing(rcExtent, m_viewport, rcClient));
  }
  m_nWheelZoom = 0;
  ScrollBy(0, 0);
  SyncScrollBars();
  m_pWnd->Invalidate(false);
}

void CZoomCommands::ShowDrawingStart() {
  m_viewport = CViewport();
  m_nWheelZoom = 0;
  const RECT rcExtent = m_extent.Of(m_view.GetModel());
  if (!IsRectEmpty(rcExtent)) {
    // A drawing that starts within the window shows from the origin, as it always did;
    // one that starts elsewhere shows from its top-left symbol.
    const RECT rcClient = m_pWnd->GetClientRect();
    const auto start = [](int32_t v, int nSize, int nMargin) {
      return v >= 0 && v < nSize ? 0 : ClampCoordinate(int64_t{v} - nMargin);
    };
    ScrollTo(POINT{start(rcExtent.left, rcClient.Width(), GRID_STEP_X),
                   start(rcExtent.top, rcClient.Height(), GRID_STEP_Y)});
  }
  m_bDrawingStartShown = true;
  m_ptDrawingStart = m_viewport.GetScroll();
  SyncScrollBars();
}

// ---------------------------------------------------------------------------
// Scrolling toward something carried to an edge

bool CZoomCommands::CarriesSomething() const {
  const CViewTool& tool = m_view.GetTool();
  const int nMode = tool.GetMode();
  return tool.HoldsMouse() || IsPasting(tool) || (nMode == MODE_PLACE && m_view.CarriedSymbol() != nullptr) ||
         nMode == MODE_LINK_TO;
}

POINT CZoomCommands::AutoScrollStepAt(POINT pt) const {
  const RECT rcClient = m_pWnd->GetClientRect();
  // Without the mouse capture the window hears of the cursor only while it is inside.
  if (!m_view.GetTool().HoldsMouse() && !PtInRect(rcClient, pt)) return POINT{};
  const auto step = [](int v, int nLow, int nHigh) {
    const int nBack = AutoScrollStep(v - nLow), nOn = AutoScrollStep(nHigh - 1 - v);
    // A window narrower than both zones scrolls toward the nearer edge.
    return nOn > nBack ? nOn : -nBack;
  };
  return POINT{step(pt.x, rcClient.left, rcClient.right), step(pt.y, rcClient.top, rcClient.bottom)};
}

void CZoomCommands::UpdateAutoScroll(POINT ptWindow) {
  const bool bWant = CarriesSomething() && AutoScrollStepAt(ptWindow) != POINT{};
  if (bWant == m_bAutoScrolling) return;
  m_bAutoScrolling = bWant;
  if (bWant)
    m_pWnd->SetTimer(TIMER_AUTOSCROLL, AUTOSCROLL_PERIOD_MS);
  else
    m_pWnd->KillTimer(TIMER_AUTOSCROLL);
}

void CZoomCommands::OnAutoScrollTimer() {
  const POINT ptCursor = m_pWnd->GetCursorPos();
  UpdateAutoScroll(ptCursor);
  if (!m_bAutoScrolling) return;
  const POINT d = AutoScrollStepAt(ptCursor);
  ScrollBy(d.x, d.y, true);
}
