/*
 * Builds, stores and evaluates the inverter, which is created with one input where the other gates
 * get two.
 */
#include "symbols/symbol_not.h"

#include "symbols/gate_geometry.h"

IMPLEMENT_SERIAL(CSymbol_NOT, CLogicSymbol, 0)

CSymbol_NOT::CSymbol_NOT(PrototypeTag) {
  StartPrototype(KIND_NOT, kGateBounds);
  FinishGatePrototype(*this, 1);
}

void CSymbol_NOT::Serialize(CArchive& ar) { SerializeCommonPart(*this, ar, KIND_NOT); }

void CSymbol_NOT::Evaluate() {
  int32_t r = 1;
  // Each pass overwrites r, so with several inputs the last decides.
  for (const auto& pInput : m_inputs) r = (pInput->m_nValue == 0) ? 1 : 0;
  SetFirstOutput(*this, r);
}

void CSymbol_NOT::GetBodyRect(RECT& rc) const { GetGateBodyRect(*this, rc, 2, 3); }
