// The simulator's switch and its speed, as a command target of their own, with the clock
// that steps the circuit. The view hands the clock its window's timer messages.
#pragma once

#include "model/simulation_clock.h"
#include "platform/command.h"
#include "platform/geometry.h"

class CDialogHost;
class CKestruneView;
class CWnd;

class CSimulatorCommands : public CCmdTarget {
 public:
  CSimulatorCommands(CKestruneView& view, CWnd* pWnd, CDialogHost* pDialogs);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  void OnSimulator();       // switch on or off
  void OnSimulatorSpeed();  // the interval dialog
  bool IsRunning() const { return m_clock.IsRunning(); }
  int GetDelay() const { return m_clock.GetDelay(); }  // tenths of a second per logic step
  // The clock that steps the circuit; a recorder of the values listens to its steps.
  CSimulationClock& GetClock() { return m_clock; }

 private:
  CKestruneView& m_view;
  CWnd* m_pWnd;
  CDialogHost* m_pDialogs;
  CSimulationClock m_clock;
};
