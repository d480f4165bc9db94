// The simulation clock: the view's window timers, the simulator switch and its speed.
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "model/data_model.h"
#include "symbols/dlg_delay.h"

namespace {
constexpr const char* kSpeedCaption = "Velocidad de Simulación";
}

int CKestruneView::OnCreate() {
  m_pWnd->SetTimer(TIMER_EVALUATE, static_cast<UINT>(m_nSimDelay) * 100);
  m_pWnd->SetTimer(TIMER_PULSE, PULSE_PERIOD_MS);
  return 0;
}

void CKestruneView::OnTimer(UINT nIDEvent) {
  // The circuit moves only while the simulator is on and the selection tool is active;
  // every other tool freezes it as it stands.
  if (m_bSimRunning && GetMode() == MODE_SELECT && (nIDEvent == TIMER_EVALUATE || nIDEvent == TIMER_PULSE)) {
    SimulationStep(nIDEvent);
  } else if (nIDEvent == TIMER_ANTS) {
    m_frame.Advance();
  }
  // Every timer message repaints: dragging and banding show only through these repaints.
  m_pWnd->Invalidate(false);
}

void CKestruneView::SimulationStep(UINT nIDEvent) {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  if (nIDEvent == TIMER_EVALUATE) {
    pModel->RunLogicStep();
    if (m_onLogicStep) m_onLogicStep(m_nSimDelay);
  } else {
    pModel->RunPulseTick();
  }
}

void CKestruneView::OnSimulator() { m_bSimRunning = m_bSimRunning ? FALSE : TRUE; }

void CKestruneView::OnSimulatorSpeed() {
  // A modal dialog takes the mouse: nothing may stay half-dragged behind it.
  LeaveCurrentOperation();
  if (m_pDialogs == nullptr) {
    Refuse(kNoDialogsHere);
    return;
  }
  CDlgDelay dlg;
  dlg.m_pCaption = kSpeedCaption;
  dlg.m_nInterval = static_cast<unsigned>(m_nSimDelay);
  if (dlg.DoModal(*m_pDialogs) != IDOK) return;
  if (dlg.m_nInterval < CDlgDelay::kMinInterval || dlg.m_nInterval > CDlgDelay::kMaxInterval) return;
  m_nSimDelay = static_cast<int>(dlg.m_nInterval);
  m_pWnd->KillTimer(TIMER_EVALUATE);
  m_pWnd->SetTimer(TIMER_EVALUATE, static_cast<UINT>(m_nSimDelay) * 100);
}
