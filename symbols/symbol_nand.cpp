/*
 * Builds, stores and evaluates the NAND gate; Evaluate computes the AND of the inputs and inverts
 * it for the output.
 */
#include "symbols/symbol_nand.h"

#include "symbols/gate_geometry.h"

IMPLEMENT_SERIAL(CSymbol_NAND, CLogicSymbol, 0)

CSymbol_NAND::CSymbol_NAND(PrototypeTag) {
  StartPrototype(KIND_NAND, kGateBounds);
  FinishGatePrototype(*this, 2);
}

void CSymbol_NAND::Serialize(CArchive& ar) { SerializeCommonPart(*this, ar, KIND_NAND); }

void CSymbol_NAND::Evaluate() {
  int32_t r = 1;
  // Once r is 0 it stays 0, whatever inputs follow.
  for (const auto& pInput : m_inputs) r = (pInput->m_nValue != 0 && r == 1) ? 1 : 0;
  SetFirstOutput(*this, r == 0 ? 1 : 0);
}

void CSymbol_NAND::GetBodyRect(RECT& rc) const { GetGateBodyRect(*this, rc, 0, 8); }
