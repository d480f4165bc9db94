/*
 * Advances a circuit by pulse ticks and logic steps, from a window's timer messages through
 * OnTimer or in a loop through Run. Both ways end in Tick and Step, which move the circuit before
 * they count, so a listener finds its step already included in GetStepCount.
 */
#include "model/simulation_clock.h"

#include <algorithm>

#include "model/data_model.h"
#include "platform/window.h"

void CSimulationClock::SetDelay(int nDelay, CWnd* pWnd) {
  m_nDelay = std::max(1, nDelay);
  if (pWnd == nullptr) return;
  pWnd->KillTimer(TIMER_EVALUATE);
  pWnd->SetTimer(TIMER_EVALUATE, StepPeriodMs());
}

void CSimulationClock::StartTimers(CWnd& wnd) const {
  wnd.SetTimer(TIMER_EVALUATE, StepPeriodMs());
  wnd.SetTimer(TIMER_PULSE, PULSE_PERIOD_MS);
}

void CSimulationClock::StopTimers(CWnd& wnd) const {
  wnd.KillTimer(TIMER_EVALUATE);
  wnd.KillTimer(TIMER_PULSE);
}

bool CSimulationClock::OnTimer(UINT nIDEvent, CDataModel* pCircuit, bool bMayMove) {
  if (nIDEvent != TIMER_EVALUATE && nIDEvent != TIMER_PULSE) return false;
  // Still true while frozen: the message was the clock's own, whether or not the circuit moved.
  if (!m_bRunning || !bMayMove || pCircuit == nullptr) return true;
  if (nIDEvent == TIMER_EVALUATE)
    Step(*pCircuit);
  else
    Tick(*pCircuit);
  return true;
}

void CSimulationClock::Run(CDataModel& circuit, uint64_t nSteps) {
  for (uint64_t nDone = 0; nDone < nSteps;) {
    Tick(circuit);
    // The tick precedes the step it completes. From a fresh clock with a delay of 3, two steps
    // take six ticks.
    if (++m_nTicksSinceStep >= static_cast<uint64_t>(m_nDelay)) {
      m_nTicksSinceStep = 0;
      Step(circuit);
      ++nDone;
    }
  }
}

void CSimulationClock::Tick(CDataModel& circuit) {
  circuit.RunPulseTick();
  ++m_nTicks;
}

void CSimulationClock::Step(CDataModel& circuit) {
  circuit.RunLogicStep();
  ++m_nSteps;
  ++m_nNotifying;
  // Indexed: a listener added while others are told is told from the next step on.
  const size_t nCount = m_listeners.size();
  for (size_t i = 0; i < nCount; ++i)
    if (m_listeners[i] != nullptr) m_listeners[i]->OnLogicStep(circuit, *this);
  // A listener may itself call Step, so only the outermost notification closes the gaps; doing it
  // earlier would shift entries under a loop still running.
  if (--m_nNotifying == 0) std::erase(m_listeners, nullptr);
}

void CSimulationClock::AddStepListener(CSimulationStepListener* pListener) {
  // A second registration is ignored, so a listener is told once per step.
  if (pListener == nullptr || std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end()) return;
  m_listeners.push_back(pListener);
}

void CSimulationClock::RemoveStepListener(CSimulationStepListener* pListener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), pListener);
  if (it == m_listeners.end()) return;
  if (m_nNotifying > 0)
    *it = nullptr;
  else
    m_listeners.erase(it);
}
