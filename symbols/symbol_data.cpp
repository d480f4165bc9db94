#include "symbols/symbol_data.h"

#include "model/batch_step_builder.h"

#include <string>

IMPLEMENT_SERIAL(CSymbol_DATA, CLogicSymbol, 0)

CSymbol_DATA::CSymbol_DATA(PrototypeTag) {
  m_nKind = KIND_DATA;
  UpdateBitmapId();
  SetRect(&m_rcBounds, -30, -25, 30, 25);
  CLogicSymbol::Offset(kPrototypeOffset, kPrototypeOffset);
  AddOutputs(1);
}

void CSymbol_DATA::Serialize(CArchive& ar) {
  SerializeCommonPart(*this, ar, KIND_DATA);
  if (ar.IsStoring())
    ar << m_nBit;
  else
    ar >> m_nBit;
}

void CSymbol_DATA::Draw(CDC* pDC) {
  DrawImage(pDC);
  {
    CDCStateGuard guard(pDC);
    pDC->SelectFont(MakeDigitFont(30, 16));
    pDC->SetBkMode(TRANSPARENT);
    // "1" is narrower than "0" in the digit font; the shift keeps both centred.
    const int x = m_ptPos.x + (m_nBit != 0 ? -11 : -6);
    pDC->TextOut(x, m_ptPos.y - 14, std::to_string(m_nBit));
  }
  for (auto& pOutput : m_outputs) DrawContactDot(pDC, *pOutput);
}

// The right click flips the bit; any value read from a file other than 0 flips to 0.
BOOL CSymbol_DATA::Activate(CDialogHost&) {
  m_nBit = (m_nBit == 0) ? 1 : 0;
  return TRUE;
}

// Any stored value other than 0 drives high.
bool CSymbol_DATA::DescribeStep(CBatchStepBuilder& builder) const {
  std::vector<const CLogicContact*> outputs;
  if (!m_outputs.empty()) outputs.push_back(m_outputs.front().get());
  builder.Source(*this, outputs, m_nBit != 0 ? 1u : 0u, 1);
  return true;
}
