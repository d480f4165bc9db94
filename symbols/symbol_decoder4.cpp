/*
 * Implements a source that splits an entered number into output bits. Activate takes the number
 * from a dialog, Evaluate writes its bits to the contacts, and DescribeStep gives the batch
 * builder the same levels.
 */
#include "symbols/symbol_decoder4.h"

#include "model/batch_step_builder.h"

#include "symbols/dlg_value.h"
#include "symbols/number_display.h"

IMPLEMENT_SERIAL(CSymbolDECODER4, CLogicSymbol, 0)

CSymbolDECODER4::CSymbolDECODER4(PrototypeTag) {
  m_nKind = KIND_DECODER4;
  UpdateBitmapId();
  SetRect(&m_rcBounds, -30, -25, 30, 25);
  CLogicSymbol::Offset(kPrototypeOffset, kPrototypeOffset);
  AddOutputs(4);
}

void CSymbolDECODER4::Serialize(CArchive& ar) {
  SerializeCommonPart(*this, ar, KIND_DECODER4);
  if (ar.IsStoring())
    ar << m_nNumber;
  else
    ar >> m_nNumber;
}

// A number beyond four bits (only from a file; negative ones included) drives all low.
void CSymbolDECODER4::Evaluate() {
  // Cleared first, so that both the early return and the break below leave the remaining outputs
  // low.
  for (auto& pOutput : m_outputs) pOutput->m_nValue = 0;
  // Unsigned, so one comparison also rejects negatives: -1 becomes 4294967295.
  uint32_t nRemaining = static_cast<uint32_t>(m_nNumber);
  if (nRemaining > CDlgValue::kMaxValue) return;
  for (auto& pOutput : m_outputs) {
    if (nRemaining == 0) break;
    // Lowest bit first: 6 gives 0, 1, 1, and the loop then stops with the fourth output still low.
    pOutput->m_nValue = static_cast<int32_t>(nRemaining % 2);
    nRemaining /= 2;
  }
}

BOOL CSymbolDECODER4::Activate(CDialogHost& host) {
  CDlgValue dlg;
  dlg.m_nValue = static_cast<unsigned>(m_nNumber);
  // On cancel the number stays as it was.
  if (dlg.DoModal(host) != IDOK) return FALSE;
  m_nNumber = static_cast<int32_t>(dlg.m_nValue);
  return TRUE;
}

void CSymbolDECODER4::Draw(CDC* pDC) {
  DrawImage(pDC);
  DrawDisplayNumber(pDC, *this, m_nNumber, -24, -18);
  for (auto& pOutput : m_outputs) DrawContactDot(pDC, *pOutput);
}

// Every output is driven: the number's bits, and low past the fourth or above 15.
bool CSymbolDECODER4::DescribeStep(CBatchStepBuilder& builder) const {
  std::vector<const CLogicContact*> outputs;
  for (const auto& pOutput : m_outputs) outputs.push_back(pOutput.get());
  const uint32_t nNumber = static_cast<uint32_t>(m_nNumber);
  builder.Source(*this, outputs, nNumber > CDlgValue::kMaxValue ? 0u : nNumber, 4);
  return true;
}
