// Construction, document updates, the palette's command states, message dispatch to the
// active tool, and the small helpers every concern of the view shares.
#include <algorithm>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/tool_link.h"
#include "editor/tool_select.h"
#include "editor/tool_state.h"
#include "model/data_model.h"
#include "model/grid.h"
#include "platform/status_messages.h"
#include "resources/ids.h"
#include "symbols/macro_symbol.h"

CKestruneView::CKestruneView(CKestruneDoc* pDoc, CWnd* pWnd, CDialogHost* pDialogs)
    : m_pDoc(pDoc),
      m_pWnd(pWnd),
      m_pDialogs(pDialogs),
      m_pTool(std::make_unique<CSelectTool>(*this)),
      m_frame(pWnd),
      m_features(*this, m_viewport, pWnd, pDoc, pDialogs) {
  if (m_pDoc != nullptr) m_pDoc->AddCircuitListener(this);
}

CKestruneView::~CKestruneView() {
  if (m_pDoc != nullptr) m_pDoc->RemoveCircuitListener(this);
}

CDataModel* CKestruneView::GetModel() const { return m_pDoc != nullptr ? m_pDoc->Circuit().get() : nullptr; }

// ---------------------------------------------------------------------------
// Document updates

void CKestruneView::OnUpdate() {
  if (m_pDoc == nullptr) return;
  // The circuit may be a new one: nothing the mouse was doing in the old one carries over,
  // and nothing of it is touched (a fresh tool of the same kind takes over). The carried
  // prototype belongs to the view, not to the circuit, and stays.
  ForgetMouseOperation();
  m_frame.Hide();
  m_features.OnDocumentChanged();
  SyncCapture();
  m_features.Zoom().ShowDrawingStart();
  m_pWnd->Invalidate(false);
}

// ---------------------------------------------------------------------------
// Commands: the palette's tools. Every other command belongs to a feature's target.

bool CKestruneView::OnCommand(UINT nID) {
  if (!ChooseTool(nID)) return false;
  SettleAfterCommand();
  return true;
}

void CKestruneView::SettleAfterCommand() {
  SyncCapture();
  m_features.Zoom().SyncScrollBars();
  m_pWnd->Invalidate(false);
}

// ---------------------------------------------------------------------------
// Messages: the active tool takes the mouse, in drawing coordinates

// No timer repaints the canvas while nothing moves: a press, a release or a key shows
// its effect by repainting, and a move does while something follows the mouse.
void CKestruneView::OnLButtonDown(UINT nFlags, POINT point) {
  m_pTool->OnLButtonDown(nFlags, m_viewport.ToDrawing(point));
  SyncCapture();
  m_features.Zoom().UpdateAutoScroll(point);
  m_features.Zoom().SyncScrollBars();
  m_pWnd->Invalidate(false);
}

void CKestruneView::OnLButtonUp(UINT nFlags, POINT point) {
  m_pTool->OnLButtonUp(nFlags, m_viewport.ToDrawing(point));
  m_features.TextFormat().SyncFaceBox();
  SyncCapture();
  m_features.Zoom().UpdateAutoScroll(point);
  m_features.Zoom().SyncScrollBars();
  m_pWnd->Invalidate(false);
}

void CKestruneView::OnMouseMove(UINT nFlags, POINT point) {
  if (m_features.Zoom().PanTo(point)) return;
  m_pTool->OnMouseMove(nFlags, m_viewport.ToDrawing(point));
  m_features.Zoom().UpdateAutoScroll(point);
  if (m_features.Zoom().CarriesSomething()) m_pWnd->Invalidate(false);
}

void CKestruneView::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (m_pTool->OnKeyDown(nChar)) {
    // the tool's own key
  } else if (nChar == VK_DELETE) {
    OnDeleteSelection();
  } else if (nChar == VK_ESCAPE) {
    OnEscape();
  }
  SyncCapture();
  m_features.Zoom().SyncScrollBars();
  m_pWnd->Invalidate(false);
}

bool CKestruneView::OnSetCursor() { return m_pTool->OnSetCursor(); }

// The canvas beyond the window is the zoom's: the scroll bars, the wheel, the middle
// button's pan.
void CKestruneView::OnScroll(int nBar, int nPos) { m_features.Zoom().OnScroll(nBar, nPos); }

void CKestruneView::OnSize(int /*cx*/, int /*cy*/) { m_features.Zoom().OnSize(); }

void CKestruneView::OnMouseWheel(UINT nFlags, int nDelta, POINT point) {
  m_features.Zoom().OnMouseWheel(nFlags, nDelta, point);
}

void CKestruneView::OnMouseHWheel(UINT /*nFlags*/, int nDelta, POINT /*point*/) {
  m_features.Zoom().OnMouseHWheel(nDelta);
}

void CKestruneView::OnMButtonDown(UINT /*nFlags*/, POINT point) {
  m_features.Zoom().StartPan(point);
  SyncCapture();
}

void CKestruneView::OnMButtonUp(UINT /*nFlags*/, POINT /*point*/) {
  m_features.Zoom().EndPan();
  SyncCapture();
}

// ---------------------------------------------------------------------------
// The tools

void CKestruneView::UseTool(std::unique_ptr<CViewTool> pTool) { m_pTool = std::move(pTool); }

CSelectTool& CKestruneView::ReturnToSelectTool() {
  m_pTool->Cancel();
  DiscardCarried();
  m_nToolKind = 0;
  if (AsSelectTool(*m_pTool) == nullptr) UseTool(std::make_unique<CSelectTool>(*this));
  return *AsSelectTool(*m_pTool);
}

void CKestruneView::ForgetMouseOperation() {
  if (AsSelectTool(*m_pTool) != nullptr)
    UseTool(std::make_unique<CSelectTool>(*this));
  else if (AsLinkTool(*m_pTool) != nullptr)
    UseTool(std::make_unique<CLinkTool>(*this));
}

void CKestruneView::SyncCapture() {
  CUndoHistory* pHistory = GetUndoHistory();
  if (pHistory != nullptr && pHistory->IsStepOpen() && !IsDragging(*m_pTool)) pHistory->EndStep();
  const bool bWant = m_pTool->HoldsMouse() || m_features.Zoom().IsPanning();
  if (bWant == m_bHoldsCapture) return;
  m_bHoldsCapture = bWant;
  if (bWant)
    m_pWnd->SetCapture();
  else
    m_pWnd->ReleaseCapture();
}

BOOL CKestruneView::DeleteCircuitSymbol(CLogicSymbol* pSymbol) {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr || pSymbol == nullptr) return FALSE;
  // The document's macro and a viewer listen to the circuit and let go of it first.
  return pModel->DeleteSymbol(pSymbol);
}

void CKestruneView::DeleteCircuitSelection() {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  pModel->DeleteSelection();
}

CUndoHistory* CKestruneView::GetUndoHistory() const { return m_pDoc != nullptr ? &m_pDoc->GetUndoHistory() : nullptr; }

void CKestruneView::DiscardCarried() { m_pCarried.reset(); }

void CKestruneView::FrameSelection() {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  RECT rc{};
  pModel->GetSelectionBounds(rc);
  InflateRect(&rc, 4, 4);
  m_frame.SetRect(rc);
}

void CKestruneView::SetModified() { m_pDoc->SetModifiedFlag(true); }

// ---------------------------------------------------------------------------
// The window, for the tools: drawing coordinates

void CKestruneView::Beep() { m_pWnd->MessageBeep(); }

void CKestruneView::Refuse(const char* pszReason) {
  m_pWnd->MessageBeep();
  if (m_pStatus != nullptr) m_pStatus->ShowStatusMessage(pszReason);
}

void CKestruneView::Invalidate(bool bErase) { m_pWnd->Invalidate(bErase); }

void CKestruneView::ShowCursor(int nCursorId) { m_pWnd->SetCursor(nCursorId); }

POINT CKestruneView::GetCursorPoint() { return m_viewport.ToDrawing(m_pWnd->GetCursorPos()); }

void CKestruneView::MoveCursorTo(POINT point) { m_pWnd->SetCursorPos(m_viewport.ToScreen(point)); }

// Snapped over the canvas, within a reach as large on screen at every zoom.
POINT CKestruneView::Snap(POINT point) const {
  SnapToGrid(&point, m_features.Zoom().GridRect(), m_viewport.ScreenDistance(GRID_SNAP_DISTANCE));
  return point;
}

unsigned CKestruneView::PickRadius(unsigned nPixels) const {
  return static_cast<unsigned>(m_viewport.ScreenDistance(static_cast<int>(nPixels)));
}
