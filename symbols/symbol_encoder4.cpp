/*
 * Implements a four-input display: Evaluate packs the input levels into m_nNumber, which Draw
 * shows and Serialize keeps.
 */
#include "symbols/symbol_encoder4.h"

#include "model/batch_step_builder.h"

#include "symbols/number_display.h"

IMPLEMENT_SERIAL(CSymbolENCODER4, CLogicSymbol, 0)

CSymbolENCODER4::CSymbolENCODER4(PrototypeTag) {
  m_nKind = KIND_ENCODER4;
  UpdateBitmapId();
  SetRect(&m_rcBounds, -30, -25, 30, 25);
  CLogicSymbol::Offset(kPrototypeOffset, kPrototypeOffset);
  AddInputs(4);
}

void CSymbolENCODER4::Serialize(CArchive& ar) {
  SerializeCommonPart(*this, ar, KIND_ENCODER4);
  // The number follows the common part in both directions; changing that order would misread
  // existing files.
  if (ar.IsStoring())
    ar << m_nNumber;
  else
    ar >> m_nNumber;
}

// With the first and third inputs high the number is 1 + 4 = 5, shown as 05.
void CSymbolENCODER4::Evaluate() { m_nNumber = ReadInputsAsNumber(*this); }

void CSymbolENCODER4::Draw(CDC* pDC) {
  DrawImage(pDC);
  DrawDisplayNumber(pDC, *this, m_nNumber, -16, -18);
  for (auto& pInput : m_inputs) DrawContactDot(pDC, *pInput);
}

// The number shown changes no contact: nothing for the engine to run.
bool CSymbolENCODER4::DescribeStep(CBatchStepBuilder& builder) const {
  (void)builder;
  return true;
}
