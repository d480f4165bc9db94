#include "model/data_model.h"

#include <unordered_map>
#include <unordered_set>

IMPLEMENT_SERIAL(CDataModel, CObject, 0)

namespace {

template <class Pred>
int32_t CountIf(const auto& list, Pred pred) {
  int32_t n = 0;
  for (const auto& p : list)
    if (pred(*p)) ++n;
  return n;
}

void LowerLinkCount(CLogicContact* pContact) {
  if (pContact != nullptr && pContact->m_nLinks > 0) --pContact->m_nLinks;
}

}  // namespace

CDataModel::CDataModel(const CDataModel& other) : CObject() {
  // The clones have the same contacts in the same lists and order, so corresponding
  // contacts are found by walking source and clone in step.
  std::unordered_map<const CLogicContact*, CLogicContact*> copyOf;
  m_symbols.reserve(other.m_symbols.size());
  for (const auto& pSource : other.m_symbols) {
    std::unique_ptr<CLogicSymbol> pClone(pSource->Clone());
    const size_t nInputs = std::min(pSource->m_inputs.size(), pClone->m_inputs.size());
    for (size_t i = 0; i < nInputs; ++i) copyOf[pSource->m_inputs[i].get()] = pClone->m_inputs[i].get();
    const size_t nOutputs = std::min(pSource->m_outputs.size(), pClone->m_outputs.size());
    for (size_t i = 0; i < nOutputs; ++i) copyOf[pSource->m_outputs[i].get()] = pClone->m_outputs[i].get();
    m_symbols.push_back(std::move(pClone));
  }
  m_links.reserve(other.m_links.size());
  for (const auto& pSourceLink : other.m_links) {
    auto itSource = copyOf.find(pSourceLink->m_pSource);
    auto itTarget = copyOf.find(pSourceLink->m_pTarget);
    if (itSource == copyOf.end() || itTarget == copyOf.end()) continue;
    auto pLink = std::make_unique<CLogicLink>();
    pLink->m_pSource = itSource->second;
    pLink->m_pTarget = itTarget->second;
    pLink->m_pSource->CountNewLink();
    pLink->m_pTarget->CountNewLink();
    m_links.push_back(std::move(pLink));
  }
}

// Every link ends at contacts of this circuit, so links and symbols go together;
// the links first, because they point into the symbols.
CDataModel::~CDataModel() {
  m_links.clear();
  m_symbols.clear();
}

void CDataModel::DeleteLinksOf(CLogicContact* pContact) {
  if (pContact == nullptr) return;
  size_t nKept = 0;
  for (size_t i = 0; i < m_links.size(); ++i) {
    CLogicLink* pLink = m_links[i].get();
    if (pLink->m_pSource == pContact || pLink->m_pTarget == pContact) {
      LowerLinkCount(pLink->m_pSource);
      LowerLinkCount(pLink->m_pTarget);
      m_links[i].reset();
    } else {
      if (nKept != i) m_links[nKept] = std::move(m_links[i]);
      ++nKept;
    }
  }
  m_links.resize(nKept);
}

BOOL CDataModel::DeleteSymbol(CLogicSymbol* pSymbol) {
  auto it = std::find_if(m_symbols.begin(), m_symbols.end(),
                         [&](const std::unique_ptr<CLogicSymbol>& p) { return p.get() == pSymbol; });
  if (it == m_symbols.end()) return FALSE;
  for (auto& pContact : pSymbol->m_inputs) DeleteLinksOf(pContact.get());
  for (auto& pContact : pSymbol->m_outputs) DeleteLinksOf(pContact.get());
  m_symbols.erase(it);
  return TRUE;
}

// Every link ends at some symbol's contact, so removing all symbols removes all links.
void CDataModel::DeleteAllSymbols() {
  m_links.clear();
  m_symbols.clear();
}

void CDataModel::CollectFreeConnectorInputs(std::vector<CLogicSymbol*>& owners, std::vector<CLogicContact*>& contacts) {
  for (auto& pSymbol : m_symbols) {
    if (pSymbol->m_nKind != KIND_CNCT) continue;
    for (auto& pContact : pSymbol->m_inputs) {
      if (pContact->m_nType != CONTACT_INPUT || pContact->m_nLinks != 0) continue;
      contacts.push_back(pContact.get());
      owners.push_back(pSymbol.get());
    }
  }
}

void CDataModel::CollectFreeConnectorOutputs(std::vector<CLogicSymbol*>& owners,
                                             std::vector<CLogicContact*>& contacts) {
  for (auto& pSymbol : m_symbols) {
    if (pSymbol->m_nKind != KIND_CNCT) continue;
    for (auto& pContact : pSymbol->m_outputs) {
      if (pContact->m_nType != CONTACT_OUTPUT || pContact->m_nLinks != 0) continue;
      contacts.push_back(pContact.get());
      owners.push_back(pSymbol.get());
    }
  }
}

void CDataModel::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const bool bAll = m_bSelectionOnly == FALSE;
    ar << CountIf(m_symbols, [&](const CLogicSymbol& s) { return bAll || s.m_bSelected; });
    for (const auto& pSymbol : m_symbols)
      if (bAll || pSymbol->m_bSelected) ar.WriteObject(pSymbol.get());
    ar << CountIf(m_links, [&](const CLogicLink& l) { return bAll || l.m_bSelected; });
    for (const auto& pLink : m_links)
      if (bAll || pLink->m_bSelected) ar.WriteObject(pLink.get());
    return;
  }

  const size_t nFirstLink = m_links.size();
  try {
    int32_t nSymbols = 0;
    ar >> nSymbols;
    for (int32_t i = 0; i < nSymbols; ++i)
      m_symbols.push_back(ar.ReadOwnedObject<CLogicSymbol>(RUNTIME_CLASS(CLogicSymbol)));
    int32_t nLinks = 0;
    ar >> nLinks;
    for (int32_t i = 0; i < nLinks; ++i) m_links.push_back(ar.ReadOwnedObject<CLogicLink>(RUNTIME_CLASS(CLogicLink)));
  } catch (...) {
    // What was read stays, but never a link into an object the archive will free.
    DropForeignLinks(nFirstLink);
    throw;
  }
  DropForeignLinks(nFirstLink);
}

// A stream may name, as a link end, a contact written in full inside the link (its
// symbol was not stored), a contact of another circuit, or nothing at all. Such a
// link could never be deleted with its symbol and would outlive the contact.
void CDataModel::DropForeignLinks(size_t nFirst) {
  if (nFirst >= m_links.size()) return;
  std::unordered_set<const CLogicContact*> owned;
  for (const auto& pSymbol : m_symbols) {
    for (const auto& pContact : pSymbol->m_inputs) owned.insert(pContact.get());
    for (const auto& pContact : pSymbol->m_outputs) owned.insert(pContact.get());
  }
  size_t nKept = nFirst;
  for (size_t i = nFirst; i < m_links.size(); ++i) {
    CLogicLink* pLink = m_links[i].get();
    const bool bSourceOwned = owned.count(pLink->m_pSource) != 0;
    const bool bTargetOwned = owned.count(pLink->m_pTarget) != 0;
    if (bSourceOwned && bTargetOwned) {
      if (nKept != i) m_links[nKept] = std::move(m_links[i]);
      ++nKept;
      continue;
    }
    // The stored count of a surviving end included this link.
    if (bSourceOwned) LowerLinkCount(pLink->m_pSource);
    if (bTargetOwned) LowerLinkCount(pLink->m_pTarget);
    m_links[i].reset();
  }
  m_links.resize(nKept);
}
