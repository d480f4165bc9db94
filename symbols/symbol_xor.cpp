/*
 * Builds the gate's prototype and hands storage, evaluation and outline to shared helpers; inputs
 * 6 and 3 put 5 on the first output.
 */
#include "symbols/symbol_xor.h"

#include "symbols/gate_geometry.h"

IMPLEMENT_SERIAL(CSymbol_XOR, CLogicSymbol, 0)

CSymbol_XOR::CSymbol_XOR(PrototypeTag) {
  StartPrototype(KIND_XOR, kGateBounds);
  FinishGatePrototype(*this, 2);
}

void CSymbol_XOR::Serialize(CArchive& ar) { SerializeCommonPart(*this, ar, KIND_XOR); }

void CSymbol_XOR::Evaluate() { SetFirstOutput(*this, InputValue(*this, 0) ^ InputValue(*this, 1)); }

void CSymbol_XOR::GetBodyRect(RECT& rc) const { GetGateBodyRect(*this, rc, 0, 8); }
