// The simulation clock: the simulator switch, the step interval, the window timers that
// drive it and the rule that the circuit moves only while the simulator is on and the
// selection tool is active. The editor's view runs it from its window's timers; the
// command-line simulator runs it tick by tick without a window.
//
// Time goes in pulse ticks of 100 ms; a logic step comes every m_nDelay tenths of a
// second. Whoever wants to see every logic step (a recorder of the values) registers a
// step listener.
#pragma once

#include <cstdint>
#include <vector>

#include "model/timer_ids.h"
#include "platform/geometry.h"

class CDataModel;
class CSimulationClock;
class CWnd;

constexpr UINT PULSE_PERIOD_MS = 100;
constexpr UINT SIM_DELAY_UNIT_MS = 100;  // the step interval counts tenths of a second

// Told after every logic step, once every symbol has evaluated and every link has
// carried its value.
class CSimulationStepListener {
 public:
  virtual ~CSimulationStepListener() = default;
  virtual void OnLogicStep(CDataModel& circuit, const CSimulationClock& clock) = 0;
};

class CSimulationClock {
 public:
  bool IsRunning() const { return m_bRunning; }
  void SetRunning(bool bRunning) { m_bRunning = bRunning; }

  // The step interval in tenths of a second (1 or more).
  int GetDelay() const { return m_nDelay; }
  UINT StepPeriodMs() const { return static_cast<UINT>(m_nDelay) * SIM_DELAY_UNIT_MS; }
  // A new interval; with a window the step timer starts again with it, so the next step
  // comes one full new interval later. Values below 1 count as 1.
  void SetDelay(int nDelay, CWnd* pWnd);

  // Starts (stops) the step and pulse timers of the window that drives the clock.
  void StartTimers(CWnd& wnd) const;
  void StopTimers(CWnd& wnd) const;
  // A timer message of that window: false when the timer is not one of the clock's.
  // The circuit moves only while the clock runs and bMayMove holds (the selection tool
  // is active); otherwise it stays frozen as it stands.
  bool OnTimer(UINT nIDEvent, CDataModel* pCircuit, bool bMayMove);

  // Without a window, as the timers would fire with the simulator on and the selection
  // tool active: tick after tick, every symbol's Tick, and on every m_nDelay-th tick one
  // logic step; stops after nSteps logic steps.
  void Run(CDataModel& circuit, uint64_t nSteps);

  // One pulse tick / one logic step of the circuit, counted and (for a step) told.
  void Tick(CDataModel& circuit);
  void Step(CDataModel& circuit);

  // Logic steps and pulse ticks run since the clock was made.
  uint64_t GetStepCount() const { return m_nSteps; }
  uint64_t GetTickCount() const { return m_nTicks; }

  // Listeners are not owned and must stay registered no longer than they live; one may
  // remove itself (or another) while it is being told.
  void AddStepListener(CSimulationStepListener* pListener);
  void RemoveStepListener(CSimulationStepListener* pListener);

 private:
  bool m_bRunning = false;
  int m_nDelay = 1;
  uint64_t m_nSteps = 0;
  uint64_t m_nTicks = 0;
  uint64_t m_nTicksSinceStep = 0;  // for Run: ticks counted toward the next step
  std::vector<CSimulationStepListener*> m_listeners;
  int m_nNotifying = 0;  // removals during a notification leave a gap, closed afterwards
};
