// The canvas: the whole picture rebuilt from the circuit and the editor state on every
// paint, through one circuit painter.
#include "document/kestrune_doc.h"
#include "editor/circuit_painter.h"
#include "editor/kestrune_view.h"
#include "editor/probe_flags.h"
#include "editor/timing_diagram.h"

void CKestruneView::OnDraw(CDC* pDC) {
  if (m_pDoc == nullptr) return;

  // The window hands us its off-screen surface; start it white.
  const RECT rcClient = m_pWnd->GetClientRect();
  CCircuitPainter painter(pDC, m_viewport, rcClient);
  painter.PaintBackground(painter.Shown(), m_features.Zoom().GridRect());
  if (m_pDoc->IsMacroMode()) painter.PaintMacroDecorations(m_pDoc->MacroSymbol(), m_pDoc->MacroFrame());
  painter.PaintCircuit(GetModel());
  if (const CDataModel* pModel = GetModel()) m_features.Simulator().NoteShownValues(*pModel);
  // The probes' flags stand on the circuit, under what the tools carry and draw.
  if (const CTimingDiagram* pTiming = m_features.Probes().GetTimingDiagram()) PaintProbeFlags(pDC, pTiming->Recorder());
  if (m_pCarried) painter.PaintSymbol(*m_pCarried);
  PaintModeOverlay(painter);
}

// What the tool shows (the link in progress, the band) takes the place of the frame.
void CKestruneView::PaintModeOverlay(CCircuitPainter& painter) {
  const POINT ptCursor = GetCursorPoint();
  if (!m_pTool->PaintOverlay(painter, ptCursor) && m_frame.IsShown())
    painter.PaintSelectionFrame(m_frame.GetRect(), m_frame.GetPhase());
}
