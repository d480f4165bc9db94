/*
 * Builds, stores and evaluates the AND gate; Evaluate looks for a low input and passes the result
 * to the first output.
 */
#include "symbols/symbol_and.h"

#include "symbols/gate_geometry.h"

IMPLEMENT_SERIAL(CSymbol_AND, CLogicSymbol, 0)

CSymbol_AND::CSymbol_AND(PrototypeTag) {
  StartPrototype(KIND_AND, kGateBounds);
  FinishGatePrototype(*this, 2);
}

void CSymbol_AND::Serialize(CArchive& ar) { SerializeCommonPart(*this, ar, KIND_AND); }

void CSymbol_AND::Evaluate() {
  // Without inputs the loop never runs and the output goes high.
  int32_t r = 1;
  for (const auto& pInput : m_inputs) {
    if (pInput->m_nValue == 0) {
      r = 0;
      break;
    }
  }
  SetFirstOutput(*this, r);
}

void CSymbol_AND::GetBodyRect(RECT& rc) const { GetGateBodyRect(*this, rc, 0, 8); }
