/*
 * Turns the simulator commands into calls on one clock and on the view's current circuit. The view
 * settles after each handled id, even when the handler returned early. The clock's running flag
 * decides the rest: a single step is taken only while it is off, and a new delay is passed on with
 * the window only while it is on.
 */
#include "editor/simulator_commands.h"

#include "document/simulation_reset.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "resources/ids.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"
#include "symbols/dlg_delay.h"

CSimulatorCommands::CSimulatorCommands(CKestruneView& view, CWnd* pWnd, CDialogHost* pDialogs)
    : m_view(view), m_pWnd(pWnd), m_pDialogs(pDialogs) {}

bool CSimulatorCommands::OnCommand(UINT nID) {
  switch (nID) {
    case ID_SIMULATOR: OnSimulator(); break;
    case ID_SIMULATOR_SPEED: OnSimulatorSpeed(); break;
    case ID_SIMULATOR_STEP: OnStep(); break;
    case ID_SIMULATOR_RESET: OnReset(); break;
    default: return false;
  }
  m_view.SettleAfterCommand();
  return true;
}

bool CSimulatorCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  switch (pCmdUI->m_nID) {
    case ID_SIMULATOR: pCmdUI->SetCheck(m_clock.IsRunning()); return true;
    case ID_SIMULATOR_SPEED: pCmdUI->Enable(true); return true;
    case ID_SIMULATOR_STEP: pCmdUI->Enable(!m_clock.IsRunning() && m_view.GetModel() != nullptr); return true;
    case ID_SIMULATOR_RESET: pCmdUI->Enable(m_view.GetModel() != nullptr); return true;
    default: return false;
  }
}

void CSimulatorCommands::OnSimulator() {
  m_clock.SetRunning(!m_clock.IsRunning());
  if (m_pWnd == nullptr) return;
  if (m_clock.IsRunning()) {
    // Paints while stopped record no values, so those held may be stale: forgetting them makes the
    // next Take report everything as changed.
    m_shownValues.Forget();
    m_clock.StartTimers(*m_pWnd);
  } else {
    m_clock.StopTimers(*m_pWnd);
  }
}

void CSimulatorCommands::OnSimulatorSpeed() {
  // A modal dialog takes the mouse: nothing may stay half-dragged behind it.
  m_view.GetTool().Cancel();
  if (m_pDialogs == nullptr) {
    m_view.Refuse(kNoDialogsHere);
    return;
  }
  CDlgDelay dlg;
  dlg.m_pCaption = LoadResourceString(IDS_SPEED_CAPTION);
  dlg.m_nInterval = static_cast<unsigned>(m_clock.GetDelay());
  if (dlg.DoModal(*m_pDialogs) != IDOK) return;
  // Checked even after IDOK and before the cast to int; a value out of range leaves the delay as
  // it was.
  if (dlg.m_nInterval < CDlgDelay::kMinInterval || dlg.m_nInterval > CDlgDelay::kMaxInterval) return;
  // Stopped, the step timer waits for the simulator to start with the new interval.
  m_clock.SetDelay(static_cast<int>(dlg.m_nInterval), m_clock.IsRunning() ? m_pWnd : nullptr);
}

// The step goes through the clock, so that the timing diagram records it as any other.
void CSimulatorCommands::OnStep() {
  CDataModel* pCircuit = m_view.GetModel();
  if (m_clock.IsRunning() || pCircuit == nullptr) return;
  m_clock.Step(*pCircuit);
}

void CSimulatorCommands::OnReset() {
  CDataModel* pCircuit = m_view.GetModel();
  if (pCircuit == nullptr) return;
  ResetSimulation(*pCircuit);
  // The clock's own count runs on and only the base moves: reset at 120, StepsSinceReset gives 0,
  // then 5 when the clock reads 125.
  m_nStepsAtReset = m_clock.GetStepCount();
}
