// The number shown by the encoders and the decoder: two digits at least, in the
// seven-segment font, with its top-left corner at an offset from the centre.
#pragma once

#include <string>

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

inline std::string FormatDisplayNumber(int32_t nNumber) {
  std::string text = std::to_string(nNumber);
  if (nNumber >= 0 && nNumber < 10) text.insert(0, "0");
  return text;
}

inline void DrawDisplayNumber(CDC* pDC, const CLogicSymbol& symbol, int32_t nNumber, int dx, int dy) {
  CDCStateGuard guard(pDC);
  pDC->SelectFont(MakeDigitFont(40, 20));
  pDC->SetBkMode(TRANSPARENT);
  pDC->TextOut(symbol.Pos().x + dx, symbol.Pos().y + dy, FormatDisplayNumber(nNumber));
}

// Reads the inputs as a binary number, the first (top) input being bit 0. Contacts past
// the 32nd (only in a damaged file) have no bit to stand for and are ignored.
inline int32_t ReadInputsAsNumber(const CLogicSymbol& symbol) {
  uint32_t nSum = 0;
  for (size_t i = 0; i < symbol.Inputs().size() && i < 32; ++i)
    if (symbol.Inputs()[i]->m_nValue != 0) nSum |= (1u << i);
  return static_cast<int32_t>(nSum);
}
