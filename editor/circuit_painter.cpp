#include "editor/circuit_painter.h"

#include <algorithm>

#include "document/kestrune_doc.h"
#include "editor/canvas_extent.h"
#include "model/data_model.h"
#include "model/grid.h"
#include "model/logic_symbol.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_common.h"

namespace {

RECT Normalized(RECT rc) {
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  return rc;
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What is drawn beyond a symbol's extent (a name under a macro, a display's digits) stays
// within this reach.
constexpr int kCullingReach = 64;

// Below this zoom two grey pixels of a grid dot would meet on one screen pixel.
constexpr int kSmallGridDotZoom = 50;

}  // namespace

CCircuitPainter::CCircuitPainter(CDC* pDC, const CViewport& viewport, const RECT& rcWindow)
    : m_pDC(pDC), m_bCulling(true), m_rcShown(viewport.ToDrawing(rcWindow)), m_rcReach(m_rcShown) {
  InflateRect(&m_rcReach, kCullingReach, kCullingReach);
  if (!viewport.IsActualSize()) m_pDC->SetViewScale(viewport.GetScroll(), viewport.GetZoom());
  if (viewport.GetZoom() <= kSmallGridDotZoom) m_nGridDotSize = 1;
}

bool CCircuitPainter::MeetsShownArea(const RECT& rc) const { return !m_bCulling || Overlap(rc, m_rcReach); }

bool CCircuitPainter::ShowsSymbol(const CLogicSymbol& symbol) const {
  if (!m_bCulling) return true;
  // A symbol's extent holds its bounds: when they meet the shown area, so does the extent,
  // which is then not worked out (a zoomed-out canvas shows thousands of symbols).
  const RECT rcBounds = Normalized(symbol.Bounds());
  if (!IsRectEmpty(rcBounds) && Overlap(rcBounds, m_rcReach)) return true;
  return Overlap(SymbolExtent(symbol), m_rcReach);
}

RECT SymbolPaintArea(const CLogicSymbol& symbol) {
  RECT rc = SymbolExtent(symbol);
  InflateRect(&rc, kCullingReach, kCullingReach);
  return rc;
}

void CCircuitPainter::PaintBackground(const RECT& rcClient, const RECT& rcGrid) {
  m_pDC->FillWhite(rcClient);
  if (m_bCulling)
    DrawGridDots(m_pDC, rcGrid, m_rcShown, m_nGridDotSize);
  else
    DrawGridDots(m_pDC, rcGrid);
}

void CCircuitPainter::PaintMacroDecorations(CMacroSymbol* pMacroSymbol, const RECT& rcFrame) {
  if (pMacroSymbol != nullptr) pMacroSymbol->Draw(m_pDC);
  m_pDC->SelectPen(CPen{PS_SOLID, 2, MACRO_FRAME_COLOR});
  m_pDC->SelectBrush(CBrush{true});
  m_pDC->Rectangle(rcFrame);
  PaintMacroLabel(rcFrame);
}

// The digit face's five letters are 52 pixels wide; another face is measured, so that
// the label stays centred on the frame.
void CCircuitPainter::PaintMacroLabel(const RECT& rcFrame) {
  const LOGFONT lf = MakeMacroLabelFont(*m_pDC);
  m_pDC->SelectFont(lf);
  m_pDC->SetBkMode(TRANSPARENT);
  int nHalfWidth = 26;
  if (lf.lfFaceName != MakeDigitFont(0, 0).lfFaceName) {
    RECT rcText{0, 0, 0, 0};
    m_pDC->DrawText("MACRO", rcText, DT_LEFT | DT_CALCRECT);
    nHalfWidth = (rcText.right - rcText.left) / 2;
  }
  m_pDC->TextOut((rcFrame.left + rcFrame.right) / 2 - nHalfWidth, rcFrame.top + 10, "MACRO");
}

void CCircuitPainter::PaintCircuit(const CDataModel* pCircuit) {
  m_pDC->SelectPen(CPen{});  // the stock black pen
  m_linkRoutes.clear();
  if (pCircuit == nullptr) return;
  for (const auto& pSymbol : pCircuit->GetSymbols())
    if (pSymbol->Kind() != KIND_TEXT && ShowsSymbol(*pSymbol)) pSymbol->Draw(m_pDC);
  {
    CDCBatch links(m_pDC);
    if (m_bCulling) m_linkRoutes.reserve(pCircuit->GetLinks().size());
    for (const auto& pLink : pCircuit->GetLinks()) {
      const RECT rcRoute = PaintLink(pLink->m_pTarget->m_nValue, pLink->m_bSelected, pLink->m_pSource->m_ptPos,
                                     pLink->m_pTarget->m_ptPos);
      if (m_bCulling) m_linkRoutes.push_back(rcRoute);
    }
  }
  for (const auto& pSymbol : pCircuit->GetSymbols())
    if (pSymbol->Kind() == KIND_TEXT) pSymbol->Draw(m_pDC);
}

void CCircuitPainter::PaintSymbol(CLogicSymbol& symbol) { symbol.Draw(m_pDC); }

RECT CCircuitPainter::PaintLink(int nValue, BOOL bSelected, POINT from, POINT to) {
  if (!m_bCulling) {
    DrawLink(m_pDC, m_lanes, nValue, bSelected, from, to);
    return RECT{};
  }
  POINT route[6];
  RouteLink(m_lanes, from, to, route);
  // The route's corners, and the pen's reach of a pixel beyond them.
  RECT rcRoute{route[0].x, route[0].y, route[0].x, route[0].y};
  for (const POINT& pt : route) {
    rcRoute.left = std::min(rcRoute.left, pt.x);
    rcRoute.top = std::min(rcRoute.top, pt.y);
    rcRoute.right = std::max(rcRoute.right, pt.x);
    rcRoute.bottom = std::max(rcRoute.bottom, pt.y);
  }
  rcRoute = RECT{rcRoute.left - 1, rcRoute.top - 1, rcRoute.right + 2, rcRoute.bottom + 2};
  if (MeetsShownArea(rcRoute)) DrawRoutedLink(m_pDC, nValue, bSelected, route);
  return rcRoute;
}

void CCircuitPainter::PaintBand(const RECT& rcBand) {
  m_pDC->SelectPen(CPen{PS_DOT, 0, RGB(0, 0, 0)});
  m_pDC->SelectBrush(CBrush{true});
  m_pDC->Rectangle(Normalized(rcBand));
}

void CCircuitPainter::PaintSelectionFrame(const RECT& rc, int p) {
  CDCStateGuard restore(m_pDC);  // pen, colours, modes and the clip all go back afterwards
  m_pDC->SelectPen(CPen{PS_DOT, 0, RGB(0, 0, 0)});
  m_pDC->SetBkColor(RGB(255, 255, 255));
  m_pDC->SetBkMode(OPAQUE);
  m_pDC->SetROP2(R2_COPYPEN);
  m_pDC->IntersectClipRect(RECT{rc.left, rc.top, rc.right + 1, rc.bottom + 1});
  // Each side starts up to 20 pixels before its corner, outside the clip, so that one
  // step of the phase moves the dots one pixel clockwise; 18 phases make one cycle.
  m_pDC->MoveTo(POINT{rc.left + p - 20, rc.top});
  m_pDC->LineTo(POINT{rc.right, rc.top});
  m_pDC->MoveTo(POINT{rc.right, rc.top + p - 20});
  m_pDC->LineTo(POINT{rc.right, rc.bottom});
  m_pDC->MoveTo(POINT{rc.right - p + 20, rc.bottom});
  m_pDC->LineTo(POINT{rc.left, rc.bottom});
  m_pDC->MoveTo(POINT{rc.left, rc.bottom - p + 20});
  m_pDC->LineTo(POINT{rc.left, rc.top});
}

void PaintDocumentArea(CDC* pDC, const CKestruneDoc& doc, const RECT& rcArea) {
  const RECT rcWindow{0, 0, rcArea.Width(), rcArea.Height()};
  CCircuitPainter painter(pDC, CViewport(POINT{rcArea.left, rcArea.top}, ZOOM_ACTUAL), rcWindow);
  painter.PaintBackground(painter.Shown(), RECT{0, 0, rcArea.right, rcArea.bottom});
  if (doc.IsMacroMode()) painter.PaintMacroDecorations(doc.MacroSymbol(), doc.MacroFrame());
  painter.PaintCircuit(doc.Circuit().get());
}

void PaintDocumentCanvas(CDC* pDC, const CKestruneDoc& doc, const RECT& rcClient) {
  CCircuitPainter painter(pDC);
  painter.PaintBackground(rcClient, rcClient);
  if (doc.IsMacroMode()) painter.PaintMacroDecorations(doc.MacroSymbol(), doc.MacroFrame());
  painter.PaintCircuit(doc.Circuit().get());
}
