#include "editor/shown_values.h"

#include "model/data_model.h"
#include "symbols/symbol_pulse.h"

bool CShownValues::Take(const CDataModel& circuit) {
  m_scratch.clear();
  for (const auto& pSymbol : circuit.GetSymbols()) {
    for (const auto& pContact : pSymbol->Inputs()) m_scratch.push_back(pContact->m_nValue);
    for (const auto& pContact : pSymbol->Outputs()) m_scratch.push_back(pContact->m_nValue);
    // A pulse generator draws its level apart from its output, which takes it a step later.
    if (pSymbol->Kind() != KIND_PULSE) continue;
    if (const auto* pPulse = dynamic_cast<const CSymbol_PULSE*>(pSymbol.get())) m_scratch.push_back(pPulse->m_nState);
  }
  const bool bChanged = !m_bKnown || m_scratch != m_values;
  m_values.swap(m_scratch);
  m_bKnown = true;
  return bChanged;
}
