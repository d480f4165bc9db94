/*
 * Turns the list of kind rows into a table indexed by kind code, so a lookup by code takes one
 * array access, while a lookup by palette command scans the rows.
 */
#include "model/symbol_kind_registry.h"

#include <algorithm>

CSymbolKindRegistry::CSymbolKindRegistry(std::vector<CSymbolKindInfo> kinds) : m_kinds(std::move(kinds)) {
  for (size_t i = 0; i < m_kinds.size(); ++i) {
    const int nKind = m_kinds[i].nKind;
    if (nKind < 0) continue;
    // Codes in the gaps stay at -1: rows for kinds 1 and 3 give -1, 0, -1, 1. Of two rows with one
    // code, the later wins here.
    if (static_cast<size_t>(nKind) >= m_indexOfKind.size()) m_indexOfKind.resize(static_cast<size_t>(nKind) + 1, -1);
    m_indexOfKind[static_cast<size_t>(nKind)] = static_cast<int>(i);
  }
}

const CSymbolKindInfo* CSymbolKindRegistry::Find(int nKind) const {
  if (nKind < 0 || static_cast<size_t>(nKind) >= m_indexOfKind.size()) return nullptr;
  const int nIndex = m_indexOfKind[static_cast<size_t>(nKind)];
  return nIndex < 0 ? nullptr : &m_kinds[static_cast<size_t>(nIndex)];
}

const CSymbolKindInfo* CSymbolKindRegistry::FindPrototypeTool(UINT nCommand) const {
  // 0 marks a row without a tool, so it must not match one.
  if (nCommand == 0) return nullptr;
  const auto it = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const CSymbolKindInfo& kind) {
    return kind.nPaletteCommand == nCommand && kind.pfnCreatePrototype != nullptr;
  });
  return it == m_kinds.end() ? nullptr : &*it;
}

const char* CSymbolKindRegistry::ShortName(int nKind) const {
  const CSymbolKindInfo* pKind = Find(nKind);
  return pKind != nullptr ? pKind->lpszShortName : "SYMBOL";
}
