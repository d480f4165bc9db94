/*
 * Implements a contactor, which copies its input to its output and keeps the anchor it had before
 * the last move, in memory and in files.
 */
#include "symbols/symbol_cnct.h"

#include "model/batch_step_builder.h"

#include <memory>

IMPLEMENT_SERIAL(CSymbol_CNCT, CLogicSymbol, 0)

namespace {

void AddCentredContacts(CLogicSymbol& symbol, ContactList& list, int nType, int n) {
  for (int i = 0; i < n; ++i) {
    auto pContact = std::make_unique<CLogicContact>();
    pContact->m_nType = nType;
    pContact->m_ptPos = symbol.Pos();
    list.push_back(std::move(pContact));
  }
}

}  // namespace

CSymbol_CNCT::CSymbol_CNCT(PrototypeTag) {
  m_nKind = KIND_CNCT;
  UpdateBitmapId();
  SetRect(&m_rcBounds, -30, -25, 30, 25);
  CLogicSymbol::Offset(kPrototypeOffset, kPrototypeOffset);
  // Added after the offset, because new contacts take the anchor as it stands at that moment.
  AddInputs(1);
  AddOutputs(1);
}

void CSymbol_CNCT::Serialize(CArchive& ar) {
  SerializeCommonPart(*this, ar, KIND_CNCT);
  if (ar.IsStoring())
    ar.WritePoint(m_ptSaved);
  else
    ar.ReadPoint(m_ptSaved);
}

void CSymbol_CNCT::MoveTo(int x, int y) {
  const POINT ptOld = m_ptPos;
  // A restore is itself a move and saves the place it leaves: after moving from (10,10) to
  // (50,10), restoring returns to (10,10) and remembers (50,10), so a second restore goes back
  // there.
  m_ptSaved = ptOld;
  Offset(x - ptOld.x, y - ptOld.y);
}

// A contactor read without one of its contacts has nothing to pass on.
void CSymbol_CNCT::Evaluate() {
  if (m_inputs.empty()) return;
  SetFirstOutput(*this, m_inputs.front()->m_nValue);
}

void CSymbol_CNCT::AddInputs(int n) { AddCentredContacts(*this, m_inputs, CONTACT_INPUT, n); }

void CSymbol_CNCT::AddOutputs(int n) { AddCentredContacts(*this, m_outputs, CONTACT_OUTPUT, n); }

void CSymbol_CNCT::GetBodyRect(RECT& rc) const {
  rc = m_rcBounds;
  // The 60 by 50 bounds shrink to a 20 by 20 square around the centre.
  InflateRect(&rc, -20, -15);
}

bool CSymbol_CNCT::DescribeStep(CBatchStepBuilder& builder) const {
  builder.Gate(BatchGate::CopyFirst, *this);
  return true;
}
