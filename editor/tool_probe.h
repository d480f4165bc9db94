// The probe tool (palette "Sonda"): a click on a symbol's output contact puts a probe on
// it, which makes the contact a row of the timing diagram ("S1", "S2"...) and shows a flag
// with the row's name beside the contact; a click on a probed output takes the probe off.
// Probing changes nothing in the circuit or its file.
//
// Mode: MODE_PROBE (the simulator waits meanwhile, as with every tool but the selection).
#pragma once

#include "editor/view_tool.h"

class CDataModel;
class CLogicSymbol;
class CTimingDiagram;
class CToolHost;

// An output is within reach of a probe click when it is strictly closer than this many
// window pixels (as the link tool picks its start).
constexpr unsigned PROBE_RADIUS = 6;

// The output contact under a drawing point: its symbol and the contact's index among the
// symbol's outputs. None: pSymbol is null.
struct ProbedOutput {
  const CLogicSymbol* pSymbol = nullptr;
  int nOutput = -1;
};
ProbedOutput FindProbeOutput(const CDataModel& circuit, const CToolHost& host, POINT point);

class CProbeTool : public CViewTool {
 public:
  CProbeTool(CToolHost& host, CTimingDiagram& diagram) : m_host(host), m_diagram(diagram) {}

  int GetMode() const override { return MODE_PROBE; }
  void OnLButtonDown(UINT nFlags, POINT point) override;
  bool OnSetCursor() override;

 private:
  CToolHost& m_host;
  CTimingDiagram& m_diagram;
};
