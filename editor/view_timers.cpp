// The view's timers: the simulation clock's, run from the view's window, the crawl of the
// selection frame and the scrolling toward something carried to an edge.
#include "editor/kestrune_view.h"
#include "model/timer_ids.h"

// A window at rest costs nothing: the clock's timers run only while the simulator is on.
int CKestruneView::OnCreate() {
  CSimulatorCommands& simulator = m_features.Simulator();
  if (simulator.IsRunning()) simulator.GetClock().StartTimers(*m_pWnd);
  return 0;
}

void CKestruneView::OnTimer(UINT nIDEvent) {
  // The circuit moves only while the selection tool is active; every other tool freezes
  // it as it stands. A step or tick repaints only the part of the canvas it changed.
  CSimulatorCommands& simulator = m_features.Simulator();
  if (simulator.GetClock().OnTimer(nIDEvent, GetModel(), m_pTool->GetMode() == MODE_SELECT)) {
    if (GetModel() == nullptr) return;
    const CShownChange change = simulator.TakeShownChange(*GetModel());
    if (change.bAll)
      m_pWnd->Invalidate(false);
    else if (!change.IsNothing())
      m_pWnd->InvalidateRect(m_viewport.ToScreen(change.rcArea));
    return;
  }
  if (nIDEvent == TIMER_ANTS) {
    m_frame.Advance();
    m_pWnd->Invalidate(false);
  }
  if (nIDEvent == TIMER_AUTOSCROLL) m_features.Zoom().OnAutoScrollTimer();  // a scroll repaints
}
