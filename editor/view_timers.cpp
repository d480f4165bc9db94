// The view's timers: the simulation clock's, run from the view's window, the crawl of the
// selection frame and the scrolling toward something carried to an edge.
#include "editor/kestrune_view.h"
#include "model/timer_ids.h"

int CKestruneView::OnCreate() {
  m_features.Simulator().GetClock().StartTimers(*m_pWnd);
  return 0;
}

void CKestruneView::OnTimer(UINT nIDEvent) {
  // The circuit moves only while the selection tool is active; every other tool freezes
  // it as it stands.
  if (!m_features.Simulator().GetClock().OnTimer(nIDEvent, GetModel(), m_pTool->GetMode() == MODE_SELECT)) {
    if (nIDEvent == TIMER_ANTS) m_frame.Advance();
    if (nIDEvent == TIMER_AUTOSCROLL) m_features.Zoom().OnAutoScrollTimer();
  }
  // Every timer message repaints: dragging and banding show only through these repaints.
  m_pWnd->Invalidate(false);
}
