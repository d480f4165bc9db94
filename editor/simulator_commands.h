// The simulator's switch, its speed, one step at a time and the way back to the start, as
// a command target of their own, with the clock that steps the circuit. The view hands the
// clock its window's timer messages.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "editor/shown_values.h"
#include "model/simulation_clock.h"
#include "platform/command.h"
#include "platform/geometry.h"

class CDataModel;
class CDialogHost;
class CKestruneView;
class CWnd;

class CSimulatorCommands : public CCmdTarget {
 public:
  CSimulatorCommands(CKestruneView& view, CWnd* pWnd, CDialogHost* pDialogs);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // Switch on or off; the step and pulse timers run only while it is on, so that a
  // window at rest costs nothing.
  void OnSimulator();
  void OnSimulatorSpeed();  // the interval dialog
  void OnStep();            // one logic step, while the simulator is stopped
  void OnReset();           // every value low, pulse generators at their start
  // Logic steps since the circuit was reset or the document was made or opened (the status
  // bar shows them).
  uint64_t StepsSinceReset() const { return m_clock.GetStepCount() - m_nStepsAtReset; }
  bool IsRunning() const { return m_clock.IsRunning(); }
  int GetDelay() const { return m_clock.GetDelay(); }  // tenths of a second per logic step
  // The clock that steps the circuit; a recorder of the values listens to its steps.
  CSimulationClock& GetClock() { return m_clock; }
  // What a step or tick changed of what the canvas shows of the circuit since the last
  // time this was asked (everything after the simulator is switched on or the document
  // changed).
  CShownChange TakeShownChange(const CDataModel& circuit) { return m_shownValues.Take(circuit); }
  // The canvas painted the circuit as it stands now, its links over the areas given.
  // Values set outside a step (a reset, a flipped data bit) show from then on, so a step
  // that brings the old ones back repaints.
  void NoteShownValues(const CDataModel& circuit, std::vector<RECT> linkRoutes) {
    if (!m_clock.IsRunning()) return;
    m_shownValues.Take(circuit);
    m_shownValues.NoteLinkRoutes(std::move(linkRoutes));
  }
  // The document was created or opened: the canvas shows another circuit, whose steps
  // count from 0.
  void OnDocumentChanged() {
    m_shownValues.Forget();
    m_nStepsAtReset = m_clock.GetStepCount();
  }

 private:
  CKestruneView& m_view;
  CWnd* m_pWnd;
  CDialogHost* m_pDialogs;
  CSimulationClock m_clock;
  CShownValues m_shownValues;  // what the canvas showed after the last step or tick
  uint64_t m_nStepsAtReset = 0;
};
