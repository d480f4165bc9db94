// The six gates share one shape: a 60 x 50 picture centred on the anchor, inputs in the
// narrow column on the left, one output on the right.
#pragma once

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

inline void BuildGatePrototype(CLogicSymbol& gate, int nKind, int nInputs) {
  gate.m_nKind = nKind;
  gate.UpdateBitmapId();
  gate.m_ptPos = POINT{0, 0};
  SetRect(&gate.m_rcBounds, -30, -25, 30, 25);
  gate.CLogicSymbol::Offset(kPrototypeOffset, kPrototypeOffset);
  gate.AddInputs(nInputs);
  gate.AddOutputs(1);
}

// The occupied rectangle is the picture shrunk by (dx, dy): two gates may sit closer
// than their pictures as long as their bodies do not meet.
inline void GetGateBodyRect(const CLogicSymbol& gate, RECT& rc, int dx, int dy) {
  rc = gate.m_rcBounds;
  InflateRect(&rc, -dx, -dy);
}
