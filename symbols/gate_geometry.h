// The six gates share one shape: a 60 x 50 picture centred on the anchor, inputs in the
// narrow column on the left, one output on the right.
#pragma once

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

inline constexpr RECT kGateBounds{-30, -25, 30, 25};

// After the gate's StartPrototype(kind, kGateBounds): moved off-screen, its contacts added.
inline void FinishGatePrototype(CLogicSymbol& gate, int nInputs) {
  gate.CLogicSymbol::Offset(kPrototypeOffset, kPrototypeOffset);
  gate.AddInputs(nInputs);
  gate.AddOutputs(1);
}

// The occupied rectangle is the picture shrunk by (dx, dy): two gates may sit closer
// than their pictures as long as their bodies do not meet.
inline void GetGateBodyRect(const CLogicSymbol& gate, RECT& rc, int dx, int dy) {
  rc = gate.Bounds();
  InflateRect(&rc, -dx, -dy);
}
