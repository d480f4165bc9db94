// The canvas: the whole picture rebuilt from the circuit and the editor state on every
// paint, and the crawling selection frame.
#include <algorithm>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/link_router.h"
#include "model/data_model.h"
#include "model/grid.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_common.h"

namespace {

constexpr COLORREF kMacroFrameColor = RGB(255, 0, 0);

}  // namespace

void CKestruneView::OnDraw(CDC* pDC) {
  ResetLinkLanes();
  if (m_pDoc == nullptr) return;
  DropStaleReferences();

  // The window hands us its off-screen surface; start it white.
  const RECT rcClient = m_pWnd->GetClientRect();
  pDC->FillWhite(rcClient);
  DrawGridDots(pDC, rcClient);
  if (m_pDoc->m_bMacroMode) PaintMacroFrame(pDC);

  if (CDataModel* pModel = GetModel()) PaintCircuit(pDC, *pModel);
  if (m_pCarried) m_pCarried->Draw(pDC);
  PaintModeOverlay(pDC);
}

void CKestruneView::PaintCircuit(CDC* pDC, const CDataModel& circuit) {
  ResetLinkLanes();        // links share channels only within one paint
  pDC->SelectPen(CPen{});  // the stock black pen
  for (const auto& pSymbol : circuit.m_symbols)
    if (pSymbol->m_nKind != KIND_TEXT) pSymbol->Draw(pDC);
  for (const auto& pLink : circuit.m_links)
    DrawLink(pDC, pLink->m_pTarget->m_nValue, pLink->m_bSelected, pLink->m_pSource->m_ptPos, pLink->m_pTarget->m_ptPos);
  // Labels lie above symbols and links.
  for (const auto& pSymbol : circuit.m_symbols)
    if (pSymbol->m_nKind == KIND_TEXT) pSymbol->Draw(pDC);
}

void CKestruneView::PaintMacroFrame(CDC* pDC) {
  if (m_pDoc->m_pMacroSymbol) m_pDoc->m_pMacroSymbol->Draw(pDC);
  const RECT& rc = m_pDoc->m_rcMacroFrame;
  pDC->SelectPen(CPen{PS_SOLID, 2, kMacroFrameColor});
  pDC->SelectBrush(CBrush{true});
  pDC->Rectangle(rc);
  pDC->SelectFont(MakeMacroLabelFont(*pDC));
  pDC->SetBkMode(TRANSPARENT);
  pDC->TextOut((rc.left + rc.right) / 2 - 26, rc.top + 10, "MACRO");
}

// What the tool shows (the link in progress, the band) takes the place of the frame.
void CKestruneView::PaintModeOverlay(CDC* pDC) {
  const POINT ptCursor = GetCursorPoint();
  if (!m_pTool->PaintOverlay(pDC, ptCursor) && m_frame.IsShown()) DrawSelectionFrame(pDC);
}

void CKestruneView::DrawSelectionFrame(CDC* pDC) {
  const int p = m_frame.GetPhase();
  const RECT& rc = m_frame.GetRect();
  CDCStateGuard restore(pDC);  // pen, colours, modes and the clip all go back afterwards
  pDC->SelectPen(CPen{PS_DOT, 0, RGB(0, 0, 0)});
  pDC->SetBkColor(RGB(255, 255, 255));
  pDC->SetBkMode(OPAQUE);
  pDC->SetROP2(R2_COPYPEN);
  pDC->IntersectClipRect(RECT{rc.left, rc.top, rc.right + 1, rc.bottom + 1});
  // Each side starts up to 20 pixels before its corner, outside the clip, so that one
  // step of the phase moves the dots one pixel clockwise; 18 phases make one cycle.
  pDC->MoveTo(POINT{rc.left + p - 20, rc.top});
  pDC->LineTo(POINT{rc.right, rc.top});
  pDC->MoveTo(POINT{rc.right, rc.top + p - 20});
  pDC->LineTo(POINT{rc.right, rc.bottom});
  pDC->MoveTo(POINT{rc.right - p + 20, rc.bottom});
  pDC->LineTo(POINT{rc.left, rc.bottom});
  pDC->MoveTo(POINT{rc.left, rc.bottom - p + 20});
  pDC->LineTo(POINT{rc.left, rc.top});
}
