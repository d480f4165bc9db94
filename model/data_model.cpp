/*
 * Owns a circuit as two lists, symbols and links, where each link points at contacts inside the
 * symbols, and tells the registered listeners of edits. Single edits end in the insert and
 * remove-at functions, which keep the lists, the contacts' link counts and the listeners in step.
 * Links have to go before the symbols they point into. Whole circuits are copied, merged, taken
 * over or read separately, and reading ends by dropping links whose ends are not contacts of this
 * circuit.
 */
#include "model/data_model.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/circuit_signals.h"

IMPLEMENT_SERIAL(CDataModel, CObject, 0)

namespace {

template <class Pred>
int32_t CountIf(const auto& list, Pred pred) {
  int32_t n = 0;
  for (const auto& p : list)
    if (pred(*p)) ++n;
  return n;
}

// Stops at zero, so a count that was already too low, as one read from a stream may be, does not
// pass below it.
void LowerLinkCount(CLogicContact* pContact) {
  if (pContact != nullptr && pContact->m_nLinks > 0) --pContact->m_nLinks;
}

}  // namespace

// Clones the symbols first, then rebuilds each link between the matching clones. Listeners are not
// carried over; they stay with the source circuit.
CDataModel::CDataModel(const CDataModel& other) : CObject() {
  // The clones have the same contacts in the same lists and order, so corresponding
  // contacts are found by walking source and clone in step.
  std::unordered_map<const CLogicContact*, CLogicContact*> copyOf;
  m_symbols.reserve(other.m_symbols.size());
  for (const auto& pSource : other.m_symbols) {
    std::unique_ptr<CLogicSymbol> pClone = pSource->Clone();
    // Should a clone have fewer contacts than its source, the surplus ones get no entry in the
    // map.
    const size_t nInputs = std::min(pSource->Inputs().size(), pClone->Inputs().size());
    for (size_t i = 0; i < nInputs; ++i) copyOf[pSource->Inputs()[i].get()] = pClone->Inputs()[i].get();
    const size_t nOutputs = std::min(pSource->Outputs().size(), pClone->Outputs().size());
    for (size_t i = 0; i < nOutputs; ++i) copyOf[pSource->Outputs()[i].get()] = pClone->Outputs()[i].get();
    m_symbols.push_back(std::move(pClone));
  }
  m_links.reserve(other.m_links.size());
  for (const auto& pSourceLink : other.m_links) {
    auto itSource = copyOf.find(pSourceLink->m_pSource);
    auto itTarget = copyOf.find(pSourceLink->m_pTarget);
    // A link with an unmapped end is left out; copied as it is, it would point into the other
    // circuit.
    if (itSource == copyOf.end() || itTarget == copyOf.end()) continue;
    auto pLink = std::make_unique<CLogicLink>();
    pLink->m_pSource = itSource->second;
    pLink->m_pTarget = itTarget->second;
    CountLinkEnds(*pLink);
    m_links.push_back(std::move(pLink));
  }
}

// Every link ends at contacts of this circuit, so links and symbols go together;
// the links first, because they point into the symbols.
CDataModel::~CDataModel() {
  m_links.clear();
  m_symbols.clear();
}

// A listener added twice is still told once per change. The list holds plain pointers, so a
// listener must be removed before it is destroyed.
void CDataModel::AddListener(CCircuitListener* pListener) {
  if (pListener == nullptr || std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end()) return;
  m_listeners.push_back(pListener);
}

void CDataModel::RemoveListener(CCircuitListener* pListener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), pListener);
  if (it == m_listeners.end()) return;
  // A listener may be removed from inside a call to a listener. Erasing then would shift the
  // entries under the walk.
  if (m_nTelling > 0)
    *it = nullptr;  // the walk in progress skips it; the slot goes once it ends
  else
    m_listeners.erase(it);
}

void CDataModel::CountLinkEnds(CLogicLink& link) {
  if (link.m_pSource != nullptr) link.m_pSource->CountNewLink();
  if (link.m_pTarget != nullptr) link.m_pTarget->CountNewLink();
}

// Undoes CountLinkEnds. Call it once per link, while the contacts at both ends still exist.
void CDataModel::UncountLinkEnds(CLogicLink& link) {
  LowerLinkCount(link.m_pSource);
  LowerLinkCount(link.m_pTarget);
}

// ---------------------------------------------------------------------------
// Symbols

CLogicSymbol* CDataModel::AddSymbol(std::unique_ptr<CLogicSymbol> pSymbol) {
  return InsertSymbol(m_symbols.size(), std::move(pSymbol));
}

// Takes ownership; an index past the end appends. The returned pointer stays good while the
// circuit keeps the symbol, since later changes to the list move only the owning pointers.
CLogicSymbol* CDataModel::InsertSymbol(size_t nIndex, std::unique_ptr<CLogicSymbol> pSymbol) {
  if (pSymbol == nullptr) return nullptr;
  nIndex = std::min(nIndex, m_symbols.size());
  CLogicSymbol* p = pSymbol.get();
  // A copy of a named symbol keeps its circuit's names unique.
  if (!p->GetSignalMarks().empty()) {
    // Gathered before the symbol joins the list: afterwards its own names would count as taken and
    // be changed needlessly. The listeners below also see the final names.
    std::set<std::string> taken = SavedSignalNames(*this);
    GiveFreeSignalNames(*p, taken);
  }
  m_symbols.insert(m_symbols.begin() + static_cast<std::ptrdiff_t>(nIndex), std::move(pSymbol));
  TellListeners([&](CCircuitListener& l) { l.OnSymbolAdded(*p, nIndex); });
  return p;
}

BOOL CDataModel::DeleteSymbol(CLogicSymbol* pSymbol) {
  // The pointer is only compared here, so one that is not in this circuit ends in FALSE without
  // being followed.
  auto it = std::find_if(m_symbols.begin(), m_symbols.end(),
                         [&](const std::unique_ptr<CLogicSymbol>& p) { return p.get() == pSymbol; });
  if (it == m_symbols.end()) return FALSE;
  const size_t nIndex = static_cast<size_t>(it - m_symbols.begin());
  // The set finds links at any contact of the symbol in one pass, and a link between two of its
  // own contacts is listed only once.
  std::unordered_set<const CLogicContact*> contacts;
  for (const auto& pContact : pSymbol->Inputs()) contacts.insert(pContact.get());
  for (const auto& pContact : pSymbol->Outputs()) contacts.insert(pContact.get());
  std::vector<size_t> links;
  for (size_t i = 0; i < m_links.size(); ++i)
    if (contacts.count(m_links[i]->m_pSource) != 0 || contacts.count(m_links[i]->m_pTarget) != 0) links.push_back(i);
  // Links first, while the contacts they point at still exist. The loop above listed them in
  // rising order, as RemoveLinksAt needs.
  RemoveLinksAt(links);
  RemoveSymbolsAt({nIndex});
  return TRUE;
}

// Every link ends at some symbol's contact, so removing all symbols removes all links.
void CDataModel::DeleteAllSymbols() {
  // Told once, while the contents are still whole; no calls for single links or symbols follow.
  TellListeners([&](CCircuitListener& l) { l.OnCircuitReplacing(*this); });
  m_links.clear();
  m_symbols.clear();
}

void CDataModel::MoveSymbol(CLogicSymbol* pSymbol, int dx, int dy) {
  if (pSymbol == nullptr) return;
  pSymbol->MoveBy(dx, dy);
  TellListeners([&](CCircuitListener& l) { l.OnSymbolMoved(*pSymbol, dx, dy); });
}

void CDataModel::MoveSymbolTo(CLogicSymbol* pSymbol, int x, int y) {
  if (pSymbol == nullptr) return;
  const POINT ptBefore = pSymbol->Pos();
  pSymbol->MoveTo(x, y);
  // Measured from the positions before and after, so listeners get the distance really moved, even
  // if MoveTo settles somewhere other than x, y.
  const int dx = pSymbol->Pos().x - ptBefore.x;
  const int dy = pSymbol->Pos().y - ptBefore.y;
  TellListeners([&](CCircuitListener& l) { l.OnSymbolMoved(*pSymbol, dx, dy); });
}

void CDataModel::ChangeSymbol(CLogicSymbol& symbol, const std::function<void(CLogicSymbol&)>& change) {
  // Comes before the change so that a listener can still record the old state.
  TellListeners([&](CCircuitListener& l) { l.OnSymbolChanging(symbol); });
  change(symbol);
  TellListeners([&](CCircuitListener& l) { l.OnSymbolChanged(symbol); });
}

// One change that touches several symbols. Every symbol is announced before the change runs once,
// so a listener must cope with several OnSymbolChanging calls before the first OnSymbolChanged.
void CDataModel::ChangeSymbols(const std::vector<CLogicSymbol*>& symbols, const std::function<void()>& change) {
  for (CLogicSymbol* pSymbol : symbols) TellListeners([&](CCircuitListener& l) { l.OnSymbolChanging(*pSymbol); });
  change();
  for (CLogicSymbol* pSymbol : symbols) TellListeners([&](CCircuitListener& l) { l.OnSymbolChanged(*pSymbol); });
}

// The indices must be in range, rising and without repeats, and the symbols' links must already be
// gone.
void CDataModel::RemoveSymbolsAt(const std::vector<size_t>& indices) {
  if (indices.empty()) return;
  // All of these calls come before any symbol leaves, so each index still fits the list.
  for (auto it = indices.rbegin(); it != indices.rend(); ++it)
    TellListeners([&](CCircuitListener& l) { l.OnSymbolRemoving(*m_symbols[*it], *it); });
  std::vector<std::unique_ptr<CLogicSymbol>> removed;
  removed.reserve(indices.size());
  // Moving out leaves null slots, so the remaining indices hold until the erase closes all gaps at
  // once.
  for (size_t nIndex : indices) removed.push_back(std::move(m_symbols[nIndex]));
  std::erase(m_symbols, nullptr);
  // The indices told are those from before the removal. For 1 and 3 out of A B C D, 3 is told
  // first, then 1; putting back in reverse inserts B at 1 and then D at 3, which restores the
  // list.
  for (size_t i = removed.size(); i-- > 0;) {
    // A reference, so that a listener can move the symbol out. What is left in the vector is
    // destroyed when the function returns.
    std::unique_ptr<CLogicSymbol>& pSymbol = removed[i];
    TellListeners([&](CCircuitListener& l) { l.OnSymbolRemoved(pSymbol, indices[i]); });
  }
}

// ---------------------------------------------------------------------------
// Links

CLogicLink* CDataModel::AddLink(CLogicContact* pSource, CLogicContact* pTarget) {
  return InsertLink(m_links.size(), pSource, pTarget);
}

// Both contacts must belong to symbols of this circuit, because deleting a symbol finds its links
// through its contacts. A null end adds nothing.
CLogicLink* CDataModel::InsertLink(size_t nIndex, CLogicContact* pSource, CLogicContact* pTarget) {
  if (pSource == nullptr || pTarget == nullptr) return nullptr;
  nIndex = std::min(nIndex, m_links.size());
  auto pLink = std::make_unique<CLogicLink>();
  pLink->m_pSource = pSource;
  pLink->m_pTarget = pTarget;
  // Counted before the listeners are told, so they see the new link included.
  CountLinkEnds(*pLink);
  CLogicLink* p = pLink.get();
  m_links.insert(m_links.begin() + static_cast<std::ptrdiff_t>(nIndex), std::move(pLink));
  TellListeners([&](CCircuitListener& l) { l.OnLinkAdded(*p, nIndex); });
  return p;
}

void CDataModel::RemoveLink(CLogicLink* pLink) {
  auto it = std::find_if(m_links.begin(), m_links.end(),
                         [&](const std::unique_ptr<CLogicLink>& p) { return p.get() == pLink; });
  if (it != m_links.end()) RemoveLinksAt({static_cast<size_t>(it - m_links.begin())});
}

void CDataModel::DeleteLinksAt(const std::vector<size_t>& indices) {
  // Keeps only what RemoveLinksAt accepts, in range and strictly rising: with five links, 2, 2, 1,
  // 9 leaves just 2. The caller should therefore pass the indices sorted.
  std::vector<size_t> links;
  for (size_t i : indices)
    if (i < m_links.size() && (links.empty() || i > links.back())) links.push_back(i);
  RemoveLinksAt(links);
}

void CDataModel::DeleteLinksOf(CLogicContact* pContact) {
  if (pContact == nullptr) return;
  std::vector<size_t> indices;
  for (size_t i = 0; i < m_links.size(); ++i)
    if (m_links[i]->m_pSource == pContact || m_links[i]->m_pTarget == pContact) indices.push_back(i);
  RemoveLinksAt(indices);
}

// Rebuilds the counts from the links alone, whatever they were before. All are cleared first, as a
// contact can be the end of several links.
void CDataModel::RecountLinks() {
  for (auto& pSymbol : m_symbols) {
    for (auto& pContact : pSymbol->Inputs()) pContact->m_nLinks = 0;
    for (auto& pContact : pSymbol->Outputs()) pContact->m_nLinks = 0;
  }
  for (auto& pLink : m_links) CountLinkEnds(*pLink);
}

// The indices must be in range, rising and without repeats.
void CDataModel::RemoveLinksAt(const std::vector<size_t>& indices) {
  if (indices.empty()) return;
  // Walks from the highest index down. Links already handled leave null slots until the erase
  // below, so a listener called here must not expect every slot to hold a link.
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    CLogicLink& link = *m_links[*it];
    TellListeners([&](CCircuitListener& l) { l.OnLinkRemoving(link, *it); });
    // Follows the call, which promises the old counts, and precedes the reset, which destroys the
    // link that names the ends.
    UncountLinkEnds(link);
    m_links[*it].reset();
  }
  std::erase(m_links, nullptr);
}

// ---------------------------------------------------------------------------
// Whole circuits

void CDataModel::AppendCircuit(CDataModel& other) {
  // Appending a circuit to itself would first empty it, so that does nothing.
  if (&other == this) return;
  SymbolList symbols = std::move(other.m_symbols);
  LinkList links = std::move(other.m_links);
  // A moved-from vector is only promised to be valid, not empty; clearing makes sure of it.
  other.m_symbols.clear();
  other.m_links.clear();
  m_symbols.reserve(m_symbols.size() + symbols.size());
  // What joins keeps the circuit's names unique, and its rows follow those already here.
  std::set<std::string> taken = SavedSignalNames(*this);
  for (auto& pSymbol : symbols) {
    // Taken before the pointer is moved into the list, because the symbol is still needed for the
    // call afterwards.
    CLogicSymbol& symbol = *pSymbol;
    if (!symbol.GetSignalMarks().empty()) {
      GiveFreeSignalNames(symbol, taken);
      // Copied after the renaming, so that writing the marks back keeps the new names. A row of -1
      // places the signals after those that have a row here.
      SignalMarkList marks = symbol.GetSignalMarks();
      for (CSignalMark& mark : marks) mark.m_nRow = -1;
      symbol.SetSignalMarks(std::move(marks));
    }
    m_symbols.push_back(std::move(pSymbol));
    TellListeners([&](CCircuitListener& l) { l.OnSymbolAdded(symbol, m_symbols.size() - 1); });
  }
  m_links.reserve(m_links.size() + links.size());
  // Links follow once all symbols are in, so a listener finds both ends in the circuit. The counts
  // are left alone: the contacts came along with counts that already include these links.
  for (auto& pLink : links) {
    CLogicLink& link = *pLink;
    m_links.push_back(std::move(pLink));
    TellListeners([&](CCircuitListener& l) { l.OnLinkAdded(link, m_links.size() - 1); });
  }
}

// The old contents go with one OnCircuitReplacing call. The new ones arrive without OnSymbolAdded
// or OnLinkAdded, and the other circuit is left empty.
void CDataModel::TakeContents(CDataModel& other) {
  if (&other == this) return;
  DeleteAllSymbols();
  m_symbols = std::move(other.m_symbols);
  m_links = std::move(other.m_links);
  other.m_symbols.clear();
  other.m_links.clear();
}

// Appends to two parallel lists without clearing them: owners[i] is the symbol that contacts[i]
// belongs to. The link counts decide what is free, so they must be up to date.
void CDataModel::CollectFreeConnectorInputs(std::vector<CLogicSymbol*>& owners, std::vector<CLogicContact*>& contacts) {
  for (auto& pSymbol : m_symbols) {
    if (pSymbol->Kind() != KIND_CNCT) continue;
    for (auto& pContact : pSymbol->Inputs()) {
      if (pContact->m_nType != CONTACT_INPUT || pContact->m_nLinks != 0) continue;
      contacts.push_back(pContact.get());
      owners.push_back(pSymbol.get());
    }
  }
}

void CDataModel::CollectFreeConnectorOutputs(std::vector<CLogicSymbol*>& owners,
                                             std::vector<CLogicContact*>& contacts) {
  for (auto& pSymbol : m_symbols) {
    if (pSymbol->Kind() != KIND_CNCT) continue;
    for (auto& pContact : pSymbol->Outputs()) {
      if (pContact->m_nType != CONTACT_OUTPUT || pContact->m_nLinks != 0) continue;
      contacts.push_back(pContact.get());
      owners.push_back(pSymbol.get());
    }
  }
}

// Reading appends to what the circuit already holds. Symbols come before links, because a link's
// ends refer to contacts read with the symbols.
void CDataModel::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
    return;
  }
  if (!m_symbols.empty() || !m_links.empty()) TellListeners([&](CCircuitListener& l) { l.OnCircuitReplacing(*this); });
  // Marks where the links of this read begin, so that only those are checked afterwards.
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

void CDataModel::Store(CArchive& ar) const { StoreWhere(ar, false); }

void CDataModel::StoreSelection(CArchive& ar) const { StoreWhere(ar, true); }

// A link is stored only with both of its symbols, so every contact it names is a
// back-reference to one already written.
void CDataModel::StoreWhere(CArchive& ar, bool bSelectedOnly) const {
  const auto bStoredSymbol = [&](const CLogicSymbol& s) { return !bSelectedOnly || s.IsSelected(); };
  std::unordered_set<const CLogicContact*> stored;
  // The set is needed only for a selection; when the whole circuit is stored, every link goes with
  // it.
  if (bSelectedOnly) {
    for (const auto& pSymbol : m_symbols) {
      if (!pSymbol->IsSelected()) continue;
      for (const auto& pContact : pSymbol->Inputs()) stored.insert(pContact.get());
      for (const auto& pContact : pSymbol->Outputs()) stored.insert(pContact.get());
    }
  }
  const auto bStoredLink = [&](const CLogicLink& l) {
    // A selected link is still left out when the symbol at either end is not selected.
    return !bSelectedOnly || (l.m_bSelected && stored.count(l.m_pSource) != 0 && stored.count(l.m_pTarget) != 0);
  };
  // The reader takes exactly this many objects, so the count and the loop after it must use the
  // same test.
  ar << CountIf(m_symbols, bStoredSymbol);
  for (const auto& pSymbol : m_symbols)
    if (bStoredSymbol(*pSymbol)) ar.WriteObject(pSymbol.get());
  ar << CountIf(m_links, bStoredLink);
  for (const auto& pLink : m_links)
    if (bStoredLink(*pLink)) ar.WriteObject(pLink.get());
}

// A stream may name, as a link end, a contact written in full inside the link (its
// symbol was not stored), a contact of another circuit, or nothing at all. Such a
// link could never be deleted with its symbol and would outlive the contact.
void CDataModel::DropForeignLinks(size_t nFirst) {
  if (nFirst >= m_links.size()) return;
  // Covers all symbols, including those from before the read, so a new link to an older symbol is
  // kept.
  std::unordered_set<const CLogicContact*> owned;
  for (const auto& pSymbol : m_symbols) {
    for (const auto& pContact : pSymbol->Inputs()) owned.insert(pContact.get());
    for (const auto& pContact : pSymbol->Outputs()) owned.insert(pContact.get());
  }
  // The kept links close up in place. With nFirst 2 and links 2, 3, 4 of which 3 is foreign, link
  // 4 moves to slot 3 and the list is cut to 4 entries.
  size_t nKept = nFirst;
  for (size_t i = nFirst; i < m_links.size(); ++i) {
    CLogicLink* pLink = m_links[i].get();
    // The ends are only compared by address here. A foreign end may be null or belong elsewhere,
    // so only an owned one has its count lowered below.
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
