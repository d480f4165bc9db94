/*
 * Answers geometric questions about the circuit without changing it: whether a body would touch a
 * symbol, which contact lies near a point, and which symbol a point hits. Each search walks the
 * symbols in list order and stops at the first match, so when several qualify the earliest in the
 * list wins, not the nearest.
 */
#include <cmath>

#include "model/data_model.h"

namespace {

// Within the radius means strictly closer than it, measured exactly.
bool IsWithin(const CLogicContact& contact, unsigned nRadius, int x, int y) {
  // Widening before the subtraction keeps the squares out of int overflow. A contact offset by (3,
  // 4) is at distance 5, so radius 5 rejects it and radius 6 accepts it.
  const double dx = static_cast<double>(contact.m_ptPos.x) - x;
  const double dy = static_cast<double>(contact.m_ptPos.y) - y;
  return std::sqrt(dx * dx + dy * dy) < static_cast<double>(nRadius);
}

}  // namespace

BOOL CDataModel::OverlapsSymbol(const CLogicSymbol* pExcluded, RECT body) const {
  if (pExcluded != nullptr && pExcluded->Kind() == KIND_TEXT) return FALSE;
  for (const auto& pSymbol : m_symbols) {
    if (pSymbol.get() == pExcluded || pSymbol->Kind() == KIND_TEXT) continue;
    if (RectsTouch(body, pSymbol->GetBody())) return TRUE;
  }
  return FALSE;
}

CLogicContact* CDataModel::FindOutputContact(unsigned nRadius, int x, int y) const {
  for (const auto& pSymbol : m_symbols)
    for (const auto& pContact : pSymbol->Outputs())
      if (IsWithin(*pContact, nRadius, x, y)) return pContact.get();
  return nullptr;
}

CLogicContact* CDataModel::FindInputContact(unsigned nRadius, BOOL bFreeOnly, int x, int y) const {
  for (const auto& pSymbol : m_symbols)
    for (const auto& pContact : pSymbol->Inputs()) {
      if (bFreeOnly && pContact->m_nLinks != 0) continue;
      if (IsWithin(*pContact, nRadius, x, y)) return pContact.get();
    }
  return nullptr;
}

CLogicSymbol* CDataModel::HitTestSymbol(int x, int y) const {
  for (const auto& pSymbol : m_symbols)
    if (pSymbol->HitTest(POINT{x, y})) return pSymbol.get();
  return nullptr;
}
