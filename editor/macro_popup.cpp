#include "editor/macro_popup.h"

#include <algorithm>
#include <cstdint>

#include "document/kestrune_doc.h"
#include "editor/circuit_painter.h"
#include "editor/kestrune_view.h"
#include "editor/macro_pin_names.h"
#include "model/data_model.h"
#include "symbols/macro_symbol.h"

namespace {

// Frames come from files: their extent is computed wide and kept within a window size.
int32_t WindowExtent(int32_t nLow, int32_t nHigh) {
  const int64_t n = static_cast<int64_t>(nHigh) - nLow + MACRO_POPUP_BORDER;
  return static_cast<int32_t>(std::clamp<int64_t>(n, MACRO_POPUP_BORDER, MACRO_POPUP_MAX_EXTENT));
}

}  // namespace

CMacroPopup::CMacroPopup(CKestruneView* pView, CMacroSymbol* pMacro, CWnd* pWnd)
    : m_pView(pView), m_pMacro(pMacro), m_pWnd(pWnd), m_pMacroSymbol(pMacro) {
  if (CKestruneDoc* pDoc = Document()) pDoc->AddCircuitListener(this);
}

CMacroPopup::~CMacroPopup() {
  if (CKestruneDoc* pDoc = Document()) pDoc->RemoveCircuitListener(this);
}

CKestruneDoc* CMacroPopup::Document() const { return m_pView != nullptr ? m_pView->GetDocument() : nullptr; }

void CMacroPopup::OnSymbolRemoving(CLogicSymbol& symbol, size_t /*nIndex*/) {
  if (&symbol == m_pMacroSymbol) LoseMacro();
}

void CMacroPopup::OnCircuitReplacing(CDataModel& /*circuit*/) { LoseMacro(); }

void CMacroPopup::LoseMacro() {
  m_pMacro = nullptr;
  m_pMacroSymbol = nullptr;
  Close();
}

bool CMacroPopup::Shows(const CLogicSymbol& symbol) const { return !m_bClosed && &symbol == m_pMacroSymbol; }

RECT CMacroPopup::WindowRect(const CMacroSymbol& macro) {
  const RECT& rc = macro.m_rcFrame;
  return RECT{MACRO_POPUP_LEFT, MACRO_POPUP_TOP, MACRO_POPUP_LEFT + WindowExtent(rc.left, rc.right),
              MACRO_POPUP_TOP + WindowExtent(rc.top, rc.bottom)};
}

RECT CMacroPopup::WindowRectBeside(const CMacroSymbol& macro, const RECT& rcSymbol, const RECT& rcScreen) {
  const RECT rcSize = WindowRect(macro);
  const int nWidth = rcSize.right - rcSize.left;
  const int nHeight = rcSize.bottom - rcSize.top;
  // The right side, unless it is too narrow and the left one has more room.
  const int nRoomRight = rcScreen.right - (rcSymbol.right + MACRO_POPUP_GAP);
  const int nRoomLeft = (rcSymbol.left - MACRO_POPUP_GAP) - rcScreen.left;
  const bool bRight = nRoomRight >= nWidth || nRoomRight >= nRoomLeft;
  int x = bRight ? rcSymbol.right + MACRO_POPUP_GAP : rcSymbol.left - MACRO_POPUP_GAP - nWidth;
  int y = rcSymbol.top;
  x = std::max(std::min(x, rcScreen.right - nWidth), rcScreen.left);
  y = std::max(std::min(y, rcScreen.bottom - nHeight), rcScreen.top);
  return RECT{x, y, x + nWidth, y + nHeight};
}

RECT CMacroPopup::ShownArea(const CMacroSymbol& macro) {
  RECT rc = macro.m_rcFrame;
  InflateRect(&rc, MACRO_POPUP_MARGIN, MACRO_POPUP_MARGIN);
  return rc;
}

CMacroSymbol* CMacroPopup::ShownMacro() const { return m_bClosed ? nullptr : m_pMacro; }

void CMacroPopup::Close() {
  if (m_bClosed) return;
  m_bClosed = true;
  m_pWnd->KillTimer(TIMER_POPUP_REFRESH);
  m_pWnd->ReleaseCapture();
  if (m_onClose) m_onClose();
}

int CMacroPopup::OnCreate() {
  if (ShownMacro() == nullptr) return -1;
  m_pWnd->SetCapture();
  m_pWnd->SetTimer(TIMER_POPUP_REFRESH, POPUP_REFRESH_MS);
  return 0;
}

void CMacroPopup::OnTimer(UINT nIDEvent) {
  if (nIDEvent != TIMER_POPUP_REFRESH) return;
  if (ShownMacro() == nullptr) {
    Close();
    return;
  }
  m_pWnd->Invalidate(false);
}

void CMacroPopup::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (nChar == VK_ESCAPE) Close();
}

void CMacroPopup::OnKillFocus() { Close(); }

// The mouse is held only so that clicks elsewhere do nothing while the viewer shows.
void CMacroPopup::OnLButtonDown(UINT /*nFlags*/, POINT /*point*/) {}

void CMacroPopup::OnDraw(CDC* pDC) {
  const RECT rcClient = m_pWnd->GetClientRect();
  CMacroSymbol* pMacro = ShownMacro();
  // The window keeps the last picture between paints: start from the background.
  pDC->SetMapMode(MM_TEXT);
  pDC->SetWindowOrg(POINT{});
  pDC->SetViewportOrg(POINT{});
  pDC->SelectPen(CPen{PS_NULL, 0, MACRO_POPUP_BACKGROUND});
  pDC->SelectBrush(CBrush{false, MACRO_POPUP_BACKGROUND});
  pDC->Rectangle(RECT{rcClient.left, rcClient.top, rcClient.right + 1, rcClient.bottom + 1});
  if (pMacro == nullptr || pMacro->m_pInnerModel == nullptr) return;

  const RECT rcShown = ShownArea(*pMacro);
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetViewportOrg(POINT{0, 0});
  pDC->SetViewportExt(SIZE{rcClient.Width(), rcClient.Height()});
  pDC->SetWindowOrg(POINT{rcShown.left, rcShown.top});
  pDC->SetWindowExt(SIZE{rcShown.Width(), rcShown.Height()});

  CCircuitPainter painter(pDC);
  painter.PaintMacroLabel(rcShown);
  pDC->SelectBrush(CBrush{true});
  // The inner circuit at its natural size, shifted so that the shown area's top-left
  // corner is the client area's: one unit per pixel from here on, the origins kept.
  pDC->SetMapMode(MM_TEXT);
  painter.PaintCircuit(pMacro->m_pInnerModel.get());
  PaintMacroPinNames(pDC, *pMacro);
}
