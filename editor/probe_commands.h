// The probe tool's command, as a command target of its own beside the timing diagram whose
// probes it sets: the palette's "Sonda" makes the probe tool the active one. Without a
// diagram the command is off.
#pragma once

#include "platform/command.h"
#include "platform/geometry.h"

class CKestruneView;
class CTimingDiagram;
class CWnd;

class CProbeCommands : public CCmdTarget {
 public:
  CProbeCommands(CKestruneView& view, CWnd* pWnd);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // The timing diagram whose probes the probe tool sets and the canvas flags (not owned).
  void SetTimingDiagram(CTimingDiagram* pTiming) { m_pTiming = pTiming; }
  CTimingDiagram* GetTimingDiagram() const { return m_pTiming; }

  void OnToolProbe();

 private:
  CKestruneView& m_view;
  CWnd* m_pWnd;
  CTimingDiagram* m_pTiming = nullptr;
};
