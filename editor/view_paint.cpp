// The canvas: the picture rebuilt from the circuit and the editor state, the whole window
// or a part of it, through one circuit painter.
#include "document/kestrune_doc.h"
#include "editor/circuit_painter.h"
#include "editor/kestrune_view.h"
#include "editor/probe_flags.h"
#include "editor/timing_diagram.h"

void CKestruneView::OnDraw(CDC* pDC) { OnDrawArea(pDC, m_pWnd->GetClientRect()); }

// The area is painted as the window shows it, through a viewport scrolled on to the area's
// corner: every pixel comes out as a paint of the whole window gives it.
bool CKestruneView::OnDrawArea(CDC* pDC, const RECT& rcArea) {
  if (m_pDoc == nullptr) return true;
  CViewport area = m_viewport;
  area.SetScroll(POINT{m_viewport.GetScroll().x + rcArea.left, m_viewport.GetScroll().y + rcArea.top});
  CCircuitPainter painter(pDC, area, RECT{0, 0, rcArea.right - rcArea.left, rcArea.bottom - rcArea.top});
  painter.PaintBackground(painter.Shown(), m_features.Zoom().GridRect());
  if (m_pDoc->IsMacroMode()) painter.PaintMacroDecorations(m_pDoc->MacroSymbol(), m_pDoc->MacroFrame());
  painter.PaintCircuit(GetModel());
  if (const CDataModel* pModel = GetModel()) m_features.Simulator().NoteShownValues(*pModel, painter.TakeLinkRoutes());
  // The probes' flags stand on the circuit, under what the tools carry and draw.
  if (const CTimingDiagram* pTiming = m_features.Probes().GetTimingDiagram()) PaintProbeFlags(pDC, pTiming->Recorder());
  if (m_pCarried) painter.PaintSymbol(*m_pCarried);
  PaintModeOverlay(painter);
  return true;
}

// What the tool shows (the link in progress, the band) takes the place of the frame.
void CKestruneView::PaintModeOverlay(CCircuitPainter& painter) {
  const POINT ptCursor = GetCursorPoint();
  if (!m_pTool->PaintOverlay(painter, ptCursor) && m_frame.IsShown())
    painter.PaintSelectionFrame(m_frame.GetRect(), m_frame.GetPhase());
}
