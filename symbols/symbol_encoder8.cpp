/*
 * Implements an eight-input display: Evaluate packs the input levels into m_nNumber, and Draw
 * shows the result of the last evaluation.
 */
#include "symbols/symbol_encoder8.h"

#include "model/batch_step_builder.h"

#include "symbols/number_display.h"

IMPLEMENT_SERIAL(CSymbolENCODER8, CLogicSymbol, 0)

CSymbolENCODER8::CSymbolENCODER8(PrototypeTag) {
  m_nKind = KIND_ENCODER8;
  UpdateBitmapId();
  SetRect(&m_rcBounds, -45, -45, 45, 45);
  CLogicSymbol::Offset(kPrototypeOffset, kPrototypeOffset);
  AddWideInputs(8);
}

// Writing m_nNumber here as well would change the layout and break the reading of existing files.
void CSymbolENCODER8::Serialize(CArchive& ar) { SerializeCommonPart(*this, ar, KIND_ENCODER8); }

// With only the first and last of eight inputs high, the number is 1 + 128 = 129.
void CSymbolENCODER8::Evaluate() { m_nNumber = ReadInputsAsNumber(*this); }

void CSymbolENCODER8::Draw(CDC* pDC) {
  DrawImage(pDC);
  DrawDisplayNumber(pDC, *this, m_nNumber, -26, -18);
  for (auto& pInput : m_inputs) DrawContactDot(pDC, *pInput);
}

// The number shown changes no contact: nothing for the engine to run.
bool CSymbolENCODER8::DescribeStep(CBatchStepBuilder& builder) const {
  (void)builder;
  return true;
}
