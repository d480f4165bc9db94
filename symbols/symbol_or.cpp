/*
 * Builds, stores and evaluates the OR gate; Evaluate stops at the first high input, since later
 * ones cannot change the result.
 */
#include "symbols/symbol_or.h"

#include "symbols/gate_geometry.h"

IMPLEMENT_SERIAL(CSymbol_OR, CLogicSymbol, 0)

CSymbol_OR::CSymbol_OR(PrototypeTag) {
  StartPrototype(KIND_OR, kGateBounds);
  FinishGatePrototype(*this, 2);
}

void CSymbol_OR::Serialize(CArchive& ar) { SerializeCommonPart(*this, ar, KIND_OR); }

void CSymbol_OR::Evaluate() {
  // Stays 0 when there are no inputs.
  int32_t r = 0;
  for (const auto& pInput : m_inputs) {
    if (pInput->m_nValue != 0) {
      r = 1;
      break;
    }
  }
  SetFirstOutput(*this, r);
}

void CSymbol_OR::GetBodyRect(RECT& rc) const { GetGateBodyRect(*this, rc, 0, 8); }
