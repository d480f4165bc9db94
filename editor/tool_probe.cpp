// Putting probes on outputs and taking them off.
#include "editor/tool_probe.h"

#include "editor/contact_pick.h"
#include "editor/refusal_messages.h"
#include "editor/timing_diagram.h"
#include "editor/tool_host.h"
#include "model/data_model.h"
#include "resources/ids.h"

// The pick yields only a contact, so its owner and index are found by comparing addresses across
// every symbol's outputs.
ProbedOutput FindProbeOutput(const CDataModel& circuit, const CToolHost& host, POINT point) {
  const CLogicContact* pContact = PickOutputContact(circuit, host, PROBE_RADIUS, point);
  if (pContact == nullptr) return {};
  for (const auto& pSymbol : circuit.GetSymbols())
    for (size_t i = 0; i < pSymbol->Outputs().size(); ++i)
      if (pSymbol->Outputs()[i].get() == pContact) return ProbedOutput{pSymbol.get(), static_cast<int>(i)};
  return {};
}

void CProbeTool::OnLButtonDown(UINT /*nFlags*/, POINT point) {
  const CDataModel* pModel = m_host.GetModel();
  // Without a circuit the default result has a null symbol, so a missing circuit and a click that
  // hits no output end in the same refusal.
  const ProbedOutput output = pModel != nullptr ? FindProbeOutput(*pModel, m_host, point) : ProbedOutput{};
  if (output.pSymbol == nullptr) {
    m_host.Refuse(kNoOutputToProbe);
    return;
  }
  // A non-null symbol comes with a valid output index, so nOutput is never -1 here.
  m_diagram.ToggleProbe(*output.pSymbol, output.nOutput);
  m_host.Invalidate(false);  // the flag comes or goes
}

bool CProbeTool::OnSetCursor() {
  m_host.ShowCursor(IDC_CURSOR_PROBE);
  return true;
}
