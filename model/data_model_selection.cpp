/*
 * Keeps the selection and acts on it. The selection has no list of its own: it is the flags on the
 * symbols and links, and a second set of flags, the marks, holds one saved selection. Moves and
 * deletions go through MoveSymbol, RemoveLinksAt and RemoveSymbolsAt instead of touching the lists
 * here.
 */
#include <unordered_set>

#include "model/data_model.h"

BOOL CDataModel::SelectionCollides() const {
  for (const auto& pSelected : m_symbols) {
    if (!pSelected->IsSelected() || pSelected->Kind() == KIND_TEXT) continue;
    const RECT body = pSelected->GetBody();
    for (const auto& pOther : m_symbols) {
      // Selected symbols are not compared with each other, only with those that stay unselected.
      if (pOther->IsSelected() || pOther->Kind() == KIND_TEXT) continue;
      if (RectsTouch(body, pOther->GetBody())) return TRUE;
    }
  }
  return FALSE;
}

// Only bodies strictly inside the band count: a shared edge leaves the symbol out.
BOOL CDataModel::SelectInRect(RECT rc) {
  BOOL bAny = FALSE;
  for (auto& pSymbol : m_symbols) {
    const RECT body = pSymbol->GetBody();
    if (body.left > rc.left && body.right < rc.right && body.top > rc.top && body.bottom < rc.bottom) {
      pSymbol->SetSelected(TRUE);
      bAny = TRUE;
    }
  }
  // Links are judged after the symbols, by the flags of their two end contacts. Nothing is
  // deselected here, so the band adds to an existing selection.
  for (auto& pLink : m_links) {
    if (pLink->m_pSource->m_bSelected && pLink->m_pTarget->m_bSelected) {
      pLink->m_bSelected = TRUE;
      bAny = TRUE;
    }
  }
  return bAny;
}

void CDataModel::SelectAll(BOOL bSelected) {
  for (auto& pSymbol : m_symbols) pSymbol->SetSelected(bSelected);
  for (auto& pLink : m_links) pLink->m_bSelected = bSelected;
}

void CDataModel::MoveSelection(int dx, int dy) {
  for (auto& pSymbol : m_symbols)
    if (pSymbol->IsSelected()) MoveSymbol(pSymbol.get(), dx, dy);
}

// Removes every link at a deleted symbol's contacts, also those that lead to symbols
// that stay, lowering the counts at their other ends.
void CDataModel::DeleteSelection() {
  std::vector<size_t> symbols;
  for (size_t i = 0; i < m_symbols.size(); ++i)
    if (m_symbols[i]->IsSelected()) symbols.push_back(i);
  DeleteSymbolsAt(symbols);
}

void CDataModel::DeleteSymbolsAt(const std::vector<size_t>& indices) {
  std::unordered_set<const CLogicContact*> doomed;
  std::vector<size_t> symbols;
  for (size_t i : indices) {
    // Keeps the accepted indices strictly ascending: with 8 symbols, {2, 5, 5, 3, 9} becomes {2,
    // 5}.
    if (i >= m_symbols.size() || (!symbols.empty() && i <= symbols.back())) continue;
    symbols.push_back(i);
    for (const auto& pContact : m_symbols[i]->Inputs()) doomed.insert(pContact.get());
    for (const auto& pContact : m_symbols[i]->Outputs()) doomed.insert(pContact.get());
  }
  if (symbols.empty()) return;
  // One pass over the links lists each doomed link once, even when both its ends belong to deleted
  // symbols.
  std::vector<size_t> links;
  for (size_t i = 0; i < m_links.size(); ++i)
    if (doomed.count(m_links[i]->m_pSource) != 0 || doomed.count(m_links[i]->m_pTarget) != 0) links.push_back(i);
  // Links go first, because they point at contacts that the symbols own.
  RemoveLinksAt(links);
  RemoveSymbolsAt(symbols);
}

void CDataModel::SaveSelection() {
  // Unselected items lose their mark too, so each save replaces the previous one entirely.
  for (auto& pSymbol : m_symbols) pSymbol->SetMarked(pSymbol->IsSelected());
  for (auto& pLink : m_links) pLink->m_bMarked = pLink->m_bSelected;
}

void CDataModel::RestoreSelection() {
  SelectAll(FALSE);
  for (auto& pSymbol : m_symbols)
    if (pSymbol->IsMarked()) pSymbol->SetSelected(TRUE);
  for (auto& pLink : m_links)
    if (pLink->m_bMarked) pLink->m_bSelected = TRUE;
}

int CDataModel::CountSelected() const {
  int n = 0;
  for (const auto& pSymbol : m_symbols)
    if (pSymbol->IsSelected()) ++n;
  return n;
}

CLogicSymbol* CDataModel::GetFirstSelected() const {
  for (const auto& pSymbol : m_symbols)
    if (pSymbol->IsSelected()) return pSymbol.get();
  return nullptr;
}

RECT& CDataModel::GetSelectionBounds(RECT& out) const {
  // UnionRect ignores an empty rectangle, so the first selected body becomes the result unchanged;
  // with no selection the result stays empty.
  SetRectEmpty(&out);
  for (const auto& pSymbol : m_symbols)
    if (pSymbol->IsSelected()) UnionRect(&out, out, pSymbol->GetBody());
  return out;
}

BOOL CDataModel::GetExtent(RECT& out) const {
  SetRectEmpty(&out);
  if (m_symbols.empty()) return FALSE;
  for (const auto& pSymbol : m_symbols) UnionRect(&out, out, pSymbol->GetBody());
  return TRUE;
}
