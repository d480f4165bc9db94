/*
 * Builds, stores and evaluates the NOR gate; Evaluate starts from high and drops to low at the
 * first high input.
 */
#include "symbols/symbol_nor.h"

#include "symbols/gate_geometry.h"

IMPLEMENT_SERIAL(CSymbol_NOR, CLogicSymbol, 0)

CSymbol_NOR::CSymbol_NOR(PrototypeTag) {
  StartPrototype(KIND_NOR, kGateBounds);
  FinishGatePrototype(*this, 2);
}

void CSymbol_NOR::Serialize(CArchive& ar) { SerializeCommonPart(*this, ar, KIND_NOR); }

void CSymbol_NOR::Evaluate() {
  // Stays 1 when there are no inputs.
  int32_t r = 1;
  for (const auto& pInput : m_inputs) {
    if (pInput->m_nValue != 0) {
      r = 0;
      break;
    }
  }
  SetFirstOutput(*this, r);
}

void CSymbol_NOR::GetBodyRect(RECT& rc) const { GetGateBodyRect(*this, rc, 0, 8); }
