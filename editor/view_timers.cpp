// The view's timers: the simulation clock's, run from the view's window, and the crawl
// of the selection frame; the simulator switch and its speed.
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "symbols/dlg_delay.h"

namespace {
constexpr const char* kSpeedCaption = "Velocidad de Simulación";
}

int CKestruneView::OnCreate() {
  m_clock.StartTimers(*m_pWnd);
  return 0;
}

void CKestruneView::OnTimer(UINT nIDEvent) {
  // The circuit moves only while the selection tool is active; every other tool freezes
  // it as it stands.
  if (!m_clock.OnTimer(nIDEvent, GetModel(), GetMode() == MODE_SELECT)) {
    if (nIDEvent == TIMER_ANTS) m_frame.Advance();
    if (nIDEvent == TIMER_AUTOSCROLL) OnAutoScrollTimer();
  }
  // Every timer message repaints: dragging and banding show only through these repaints.
  m_pWnd->Invalidate(false);
}

void CKestruneView::OnSimulator() { m_clock.SetRunning(!m_clock.IsRunning()); }

void CKestruneView::OnSimulatorSpeed() {
  // A modal dialog takes the mouse: nothing may stay half-dragged behind it.
  LeaveCurrentOperation();
  if (m_pDialogs == nullptr) {
    Refuse(kNoDialogsHere);
    return;
  }
  CDlgDelay dlg;
  dlg.m_pCaption = kSpeedCaption;
  dlg.m_nInterval = static_cast<unsigned>(m_clock.GetDelay());
  if (dlg.DoModal(*m_pDialogs) != IDOK) return;
  if (dlg.m_nInterval < CDlgDelay::kMinInterval || dlg.m_nInterval > CDlgDelay::kMaxInterval) return;
  m_clock.SetDelay(static_cast<int>(dlg.m_nInterval), m_pWnd);
}
