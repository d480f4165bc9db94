/*
 * Walks a circuit and zeroes its contact values and the counters of its pulse generators and
 * encoders, descending into macros.
 */
#include "document/simulation_reset.h"

#include "model/data_model.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_encoder4.h"
#include "symbols/symbol_encoder8.h"
#include "symbols/symbol_pulse.h"

void ResetSimulation(CDataModel& circuit) {
  for (const auto& pSymbol : circuit.GetSymbols()) {
    for (const auto& pContact : pSymbol->Inputs()) pContact->m_nValue = 0;
    for (const auto& pContact : pSymbol->Outputs()) pContact->m_nValue = 0;
    // A symbol that matches no branch has only its contacts cleared, which is how data bits and
    // decoder numbers stay.
    if (auto* pPulse = dynamic_cast<CSymbol_PULSE*>(pSymbol.get())) {
      pPulse->m_nState = 0;
      pPulse->m_nTicks = 0;
    } else if (auto* pEncoder4 = dynamic_cast<CSymbolENCODER4*>(pSymbol.get())) {
      pEncoder4->m_nNumber = 0;
    } else if (auto* pEncoder8 = dynamic_cast<CSymbolENCODER8*>(pSymbol.get())) {
      pEncoder8->m_nNumber = 0;
    } else if (auto* pMacro = dynamic_cast<CMacroSymbol*>(pSymbol.get()); pMacro && pMacro->m_pInnerModel) {
      // The macro's own contacts were cleared above; the circuit inside it needs the same pass.
      ResetSimulation(*pMacro->m_pInnerModel);
    }
  }
}
