// A macro around a document's drawing, as making one leaves it, for tests that start in
// macro mode: the document takes it with TakeMacro.
#pragma once

#include <memory>
#include <vector>

#include "document/kestrune_doc.h"
#include "symbols/macro_symbol.h"

// Framed by rcFrame, its pins joined to the given contactor contacts, its inside the
// document's circuit.
inline std::unique_ptr<CMacroSymbol> MacroAroundDrawing(const CKestruneDoc& doc, const RECT& rcFrame,
                                                        const std::vector<CLogicContact*>& inputs = {},
                                                        const std::vector<CLogicContact*>& outputs = {}) {
  auto pMacro = std::make_unique<CMacroSymbol>(inputs, outputs, rcFrame);
  pMacro->m_pInnerModel = doc.Circuit();
  return pMacro;
}
