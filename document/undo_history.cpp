#include "document/undo_history.h"

#include <algorithm>

#include "document/class_registry.h"
#include "model/circuit_addition.h"
#include "model/data_model.h"
#include "platform/archive.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"
#include "symbols/macro_symbol.h"

const char* UndoActionName(UndoAction nAction) {
  switch (nAction) {
    case UNDO_PLACE: return LoadResourceString(IDS_UNDO_PLACE);
    case UNDO_LINK: return LoadResourceString(IDS_UNDO_LINK);
    case UNDO_DELETE_LINK: return LoadResourceString(IDS_UNDO_DELETE_LINK);
    case UNDO_DELETE: return LoadResourceString(IDS_UNDO_DELETE);
    case UNDO_MOVE: return LoadResourceString(IDS_UNDO_MOVE);
    case UNDO_COPY: return LoadResourceString(IDS_UNDO_COPY);
    case UNDO_FORMAT: return LoadResourceString(IDS_UNDO_FORMAT);
    case UNDO_PROPERTIES: return LoadResourceString(IDS_UNDO_PROPERTIES);
    case UNDO_PASTE: return LoadResourceString(IDS_UNDO_PASTE);
    case UNDO_CUT: return LoadResourceString(IDS_UNDO_CUT);
    case UNDO_SIGNALS: return LoadResourceString(IDS_UNDO_SIGNALS);
    case UNDO_CHANGE: break;
  }
  return LoadResourceString(IDS_UNDO_CHANGE);
}

namespace {

const CLogicLink* LinkAt(const CDataModel& circuit, size_t nIndex, const CLogicContact* pSource,
                         const CLogicContact* pTarget) {
  const LinkList& links = circuit.GetLinks();
  if (nIndex >= links.size()) return nullptr;
  const CLogicLink* pLink = links[nIndex].get();
  return pLink->m_pSource == pSource && pLink->m_pTarget == pTarget ? pLink : nullptr;
}

bool SymbolAt(const CDataModel& circuit, size_t nIndex, const CLogicSymbol* pSymbol) {
  const SymbolList& symbols = circuit.GetSymbols();
  return nIndex < symbols.size() && symbols[nIndex].get() == pSymbol;
}

// Sets a flag for the length of a scope, also when the scope is left by an exception.
class CFlagScope {
 public:
  explicit CFlagScope(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
  ~CFlagScope() { m_bFlag = false; }
  CFlagScope(const CFlagScope&) = delete;
  CFlagScope& operator=(const CFlagScope&) = delete;

 private:
  bool& m_bFlag;
};

}  // namespace

std::vector<uint8_t> CUndoHistory::StoredFields(const CLogicSymbol& symbol) {
  CArchive ar(CArchive::store, KestruneClasses());
  const_cast<CLogicSymbol&>(symbol).Serialize(ar);  // storing leaves the symbol as it is
  // Its signals' names and probes, then those of the symbols inside it (a macro's).
  StoreOwnSignalMarks(ar, symbol);
  StoreCircuitAddition(ar);
  return ar.Buffer();
}

CUndoHistory::CUndoHistory(size_t nBudgetBytes) : m_nBudgetBytes(nBudgetBytes) {}

CUndoHistory::~CUndoHistory() = default;

// ---------------------------------------------------------------------------
// Steps

void CUndoHistory::BeginStep(UndoAction nAction) {
  if (m_pOpen != nullptr) EndStep();
  m_pOpen = std::make_unique<CStep>();
  m_pOpen->nAction = nAction;
  m_bImplicit = false;
}

void CUndoHistory::EndStep() {
  if (m_pOpen == nullptr) return;
  std::unique_ptr<CStep> pStep = std::move(m_pOpen);
  m_bImplicit = false;
  // Moves that came back to where they began, and changes that changed nothing, are no change.
  std::erase_if(pStep->records, [](const CRecord& r) {
    return (r.nKind == SYMBOL_MOVED && r.dx == 0 && r.dy == 0) || (r.nKind == SYMBOL_CHANGED && r.before == r.after);
  });
  if (!pStep->records.empty()) {
    pStep->moved.clear();
    pStep->changed.clear();
    pStep->nBytes = StepBytes(*pStep);
    if (m_nSavedAt != kNever && m_nSavedAt > m_nDone) m_nSavedAt = kNever;  // it was among the redo steps
    m_redo.clear();
    m_nUsedBytes += pStep->nBytes;
    m_undo.push_back(std::move(pStep));
    ++m_nDone;
    KeepWithinBudget();
  }
  ForgetPastIfAsked();
}

void CUndoHistory::DiscardStep() {
  m_pOpen.reset();
  m_bImplicit = false;
  ForgetPastIfAsked();
}

void CUndoHistory::ForgetPastIfAsked() {
  if (!m_bForgetPast) return;
  m_bForgetPast = false;
  Clear();
}

void CUndoHistory::Clear() {
  m_pOpen.reset();
  m_bImplicit = false;
  m_bForgetPast = false;
  m_redo.clear();
  m_undo.clear();
  m_nUsedBytes = 0;
  // The circuit as it now is stays the saved one only when it was.
  const bool bAtSaved = IsAtSavedState();
  m_nDone = 0;
  m_nSavedAt = bAtSaved ? 0 : kNever;
}

void CUndoHistory::MarkSaved() { m_nSavedAt = m_nDone; }

UndoAction CUndoHistory::GetUndoAction() const { return m_undo.empty() ? UNDO_CHANGE : m_undo.back()->nAction; }

UndoAction CUndoHistory::GetRedoAction() const { return m_redo.empty() ? UNDO_CHANGE : m_redo.back()->nAction; }

void CUndoHistory::KeepWithinBudget() {
  while (m_undo.size() > 1 && (m_undo.size() > kMaxSteps || m_nUsedBytes > m_nBudgetBytes)) {
    m_nUsedBytes -= m_undo.front()->nBytes;
    m_undo.pop_front();
  }
}

// An estimate of the heap a symbol holds: its object, its contacts, and a macro's inner circuit.
size_t CUndoHistory::SymbolBytes(const CLogicSymbol& symbol) {
  size_t n = 256 + (symbol.Inputs().size() + symbol.Outputs().size()) * (sizeof(CLogicContact) + 16);
  if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(&symbol); pMacro != nullptr && pMacro->m_pInnerModel) {
    for (const auto& pInner : pMacro->m_pInnerModel->GetSymbols()) n += SymbolBytes(*pInner);
    n += pMacro->m_pInnerModel->GetLinks().size() * (sizeof(CLogicLink) + 16);
  }
  return n;
}

// Added and removed symbols are counted whether they are in the circuit now or kept here:
// after an undo the step keeps the ones it added.
size_t CUndoHistory::StepBytes(const CStep& step) {
  size_t n = sizeof(CStep) + step.records.capacity() * sizeof(CRecord);
  for (const CRecord& r : step.records) {
    n += r.before.capacity() + r.after.capacity();
    if ((r.nKind == SYMBOL_ADDED || r.nKind == SYMBOL_REMOVED) && r.pSymbol != nullptr) n += SymbolBytes(*r.pSymbol);
  }
  return n;
}

// ---------------------------------------------------------------------------
// Recording

CUndoHistory::CStep& CUndoHistory::OpenStep() {
  if (m_pOpen == nullptr) {
    BeginStep(UNDO_CHANGE);
    m_bImplicit = true;
  }
  return *m_pOpen;
}

void CUndoHistory::Record(CRecord record) {
  CStep& step = OpenStep();
  // A symbol that leaves the circuit, or a new one (which may have the address of one
  // that went), starts a new run of moves and changes.
  if (record.nKind == SYMBOL_REMOVED || record.nKind == SYMBOL_ADDED) {
    step.moved.erase(record.pSymbol);
    step.changed.erase(record.pSymbol);
  }
  step.records.push_back(std::move(record));
}

void CUndoHistory::CloseImplicitStep() {
  if (m_bImplicit) EndStep();
}

void CUndoHistory::OnSymbolAdded(CLogicSymbol& symbol, size_t nIndex) {
  if (m_bPlaying) return;
  CRecord record(SYMBOL_ADDED);
  record.nIndex = nIndex;
  record.pSymbol = &symbol;
  Record(std::move(record));
  CloseImplicitStep();
}

void CUndoHistory::OnSymbolRemoved(std::unique_ptr<CLogicSymbol>& pSymbol, size_t nIndex) {
  if (m_bPlaying) {
    m_caught[pSymbol.get()] = std::move(pSymbol);
    return;
  }
  CRecord record(SYMBOL_REMOVED);
  record.nIndex = nIndex;
  record.pSymbol = pSymbol.get();
  record.pKept = std::move(pSymbol);
  Record(std::move(record));
  CloseImplicitStep();
}

void CUndoHistory::OnLinkAdded(CLogicLink& link, size_t nIndex) { RecordLink(LINK_ADDED, link, nIndex); }

void CUndoHistory::OnLinkRemoving(CLogicLink& link, size_t nIndex) { RecordLink(LINK_REMOVED, link, nIndex); }

// A link is kept by its two contacts, which outlive it in the circuit or in the history.
void CUndoHistory::RecordLink(RecordKind nKind, const CLogicLink& link, size_t nIndex) {
  if (m_bPlaying) return;
  CRecord record(nKind);
  record.nIndex = nIndex;
  record.pSource = link.m_pSource;
  record.pTarget = link.m_pTarget;
  Record(std::move(record));
  CloseImplicitStep();
}

// A drag moves its symbols at every mouse move: one record per symbol and step adds them up.
void CUndoHistory::OnSymbolMoved(CLogicSymbol& symbol, int dx, int dy) {
  if (m_bPlaying) return;
  CStep& step = OpenStep();
  if (auto it = step.moved.find(&symbol); it != step.moved.end()) {
    step.records[it->second].dx += dx;
    step.records[it->second].dy += dy;
  } else {
    CRecord record(SYMBOL_MOVED);
    record.pSymbol = &symbol;
    record.dx = dx;
    record.dy = dy;
    step.moved[&symbol] = step.records.size();
    step.records.push_back(std::move(record));
  }
  CloseImplicitStep();
}

// The state before is taken at the symbol's first change in the step, the state after at
// the end of every change.
void CUndoHistory::OnSymbolChanging(CLogicSymbol& symbol) {
  if (m_bPlaying) return;
  CStep& step = OpenStep();
  if (step.changed.count(&symbol) != 0) return;
  CRecord record(SYMBOL_CHANGED);
  record.pSymbol = &symbol;
  record.before = StoredFields(symbol);
  step.changed[&symbol] = step.records.size();
  step.records.push_back(std::move(record));
}

void CUndoHistory::OnSymbolChanged(CLogicSymbol& symbol) {
  if (m_bPlaying || m_pOpen == nullptr) return;
  auto it = m_pOpen->changed.find(&symbol);
  if (it == m_pOpen->changed.end()) return;
  m_pOpen->records[it->second].after = StoredFields(symbol);
  // Several symbols changed at once are told changing one after the other, and changed
  // only after the change: an implicit step closes with the last of them.
  const bool bAllTold = std::all_of(m_pOpen->changed.begin(), m_pOpen->changed.end(), [this](const auto& entry) {
    return !m_pOpen->records[entry.second].after.empty();
  });
  if (bAllTold) CloseImplicitStep();
}

void CUndoHistory::OnCircuitReplacing(CDataModel& /*circuit*/) {
  if (!m_bPlaying) Clear();
}

// ---------------------------------------------------------------------------
// Playing back

bool CUndoHistory::Undo(CDataModel& circuit) {
  EndStep();
  if (m_undo.empty()) return false;
  std::unique_ptr<CStep> pStep = std::move(m_undo.back());
  m_undo.pop_back();
  m_nUsedBytes -= pStep->nBytes;
  if (!Play(*pStep, circuit, false)) {
    Clear();
    return false;
  }
  m_redo.push_back(std::move(pStep));
  --m_nDone;
  ForgetPastIfAsked();
  return true;
}

bool CUndoHistory::Redo(CDataModel& circuit) {
  EndStep();
  if (m_redo.empty()) return false;
  std::unique_ptr<CStep> pStep = std::move(m_redo.back());
  m_redo.pop_back();
  if (!Play(*pStep, circuit, true)) {
    Clear();
    return false;
  }
  m_nUsedBytes += pStep->nBytes;
  m_undo.push_back(std::move(pStep));
  ++m_nDone;
  KeepWithinBudget();
  ForgetPastIfAsked();
  return true;
}

// What playing a record does to the circuit, forwards or backwards.
CUndoHistory::Effect CUndoHistory::EffectOf(const CRecord& r, bool bForward) {
  switch (r.nKind) {
    case SYMBOL_ADDED: return bForward ? INSERT_SYMBOL : REMOVE_SYMBOL;
    case SYMBOL_REMOVED: return bForward ? REMOVE_SYMBOL : INSERT_SYMBOL;
    case LINK_ADDED: return bForward ? INSERT_LINK : REMOVE_LINK;
    case LINK_REMOVED: return bForward ? REMOVE_LINK : INSERT_LINK;
    case SYMBOL_MOVED: return MOVE_SYMBOL;
    case SYMBOL_CHANGED: break;
  }
  return CHANGE_SYMBOL;
}

// Every record is checked against the circuit before it is played: a circuit changed
// behind the history's back must not make it delete or insert the wrong thing. Removals
// come in runs of falling indices (a deleted selection, an undone paste), which all name
// places in the list as it was before the run: each run goes in one pass.
bool CUndoHistory::Play(CStep& step, CDataModel& circuit, bool bForward) {
  CFlagScope playing(m_bPlaying);
  std::vector<CRecord*> order;
  order.reserve(step.records.size());
  for (CRecord& r : step.records) order.push_back(&r);
  if (!bForward) std::reverse(order.begin(), order.end());
  for (size_t i = 0; i < order.size();) {
    CRecord& r = *order[i];
    const Effect nEffect = EffectOf(r, bForward);
    if (nEffect == REMOVE_SYMBOL || nEffect == REMOVE_LINK) {
      size_t j = i + 1;
      while (j < order.size() && EffectOf(*order[j], bForward) == nEffect && order[j]->nIndex < order[j - 1]->nIndex)
        ++j;
      const std::vector<CRecord*> run(order.begin() + static_cast<std::ptrdiff_t>(i),
                                      order.begin() + static_cast<std::ptrdiff_t>(j));
      if (!(nEffect == REMOVE_SYMBOL ? TakeOutSymbols(circuit, run) : RemoveLinks(circuit, run))) return false;
      i = j;
      continue;
    }
    switch (nEffect) {
      case INSERT_SYMBOL:
        if (r.pKept == nullptr || r.nIndex > circuit.GetSymbols().size()) return false;
        circuit.InsertSymbol(r.nIndex, std::move(r.pKept));
        break;
      case INSERT_LINK:
        if (r.nIndex > circuit.GetLinks().size()) return false;
        circuit.InsertLink(r.nIndex, r.pSource, r.pTarget);
        break;
      case MOVE_SYMBOL:
        if (bForward)
          circuit.MoveSymbol(r.pSymbol, r.dx, r.dy);
        else
          circuit.MoveSymbol(r.pSymbol, -r.dx, -r.dy);
        break;
      case CHANGE_SYMBOL:
        circuit.ChangeSymbol(
            *r.pSymbol, [&r, bForward](CLogicSymbol& symbol) { ApplyState(symbol, bForward ? r.after : r.before); });
        break;
      case REMOVE_SYMBOL:
      case REMOVE_LINK: break;
    }
    ++i;
  }
  return true;
}

// The symbols of the run, at their falling indices, leave the circuit into the records.
// Their links are gone already: the records of a step keep them before their symbols.
bool CUndoHistory::TakeOutSymbols(CDataModel& circuit, const std::vector<CRecord*>& run) {
  std::vector<size_t> indices;
  indices.reserve(run.size());
  for (auto it = run.rbegin(); it != run.rend(); ++it) {
    const CRecord& r = **it;
    if (!SymbolAt(circuit, r.nIndex, r.pSymbol)) return false;
    for (const ContactList* pContacts : {&r.pSymbol->Inputs(), &r.pSymbol->Outputs()})
      for (const auto& pContact : *pContacts)
        if (pContact->m_nLinks != 0) return false;
    indices.push_back(r.nIndex);
  }
  circuit.DeleteSymbolsAt(indices);
  bool bAllCaught = true;
  for (CRecord* pRecord : run) {
    auto it = m_caught.find(pRecord->pSymbol);
    if (it == m_caught.end()) {
      bAllCaught = false;
      continue;
    }
    pRecord->pKept = std::move(it->second);
  }
  m_caught.clear();
  return bAllCaught;
}

bool CUndoHistory::RemoveLinks(CDataModel& circuit, const std::vector<CRecord*>& run) {
  std::vector<size_t> indices;
  indices.reserve(run.size());
  for (auto it = run.rbegin(); it != run.rend(); ++it) {
    const CRecord& r = **it;
    if (LinkAt(circuit, r.nIndex, r.pSource, r.pTarget) == nullptr) return false;
    indices.push_back(r.nIndex);
  }
  circuit.DeleteLinksAt(indices);
  return true;
}

// The stored fields are read back into the symbol itself; it keeps its own contacts,
// which links join and whose values belong to the simulation.
void CUndoHistory::ApplyState(CLogicSymbol& symbol, const std::vector<uint8_t>& state) {
  symbol.ReadKeepingContacts([&symbol, &state] {
    try {
      CArchive ar(CArchive::load, KestruneClasses(), state);
      symbol.Serialize(ar);
      LoadOwnSignalMarks(ar, symbol);
      LoadCircuitAddition(ar);
    } catch (const CArchiveException&) {
      // The bytes were written by this program a moment ago; should they not read back,
      // the symbol keeps what was read so far rather than losing its contacts.
    }
  });
}

// ---------------------------------------------------------------------------

CUndoStep::CUndoStep(CUndoHistory* pHistory, UndoAction nAction) {
  if (pHistory == nullptr || pHistory->IsStepOpen()) return;
  m_pHistory = pHistory;
  m_pHistory->BeginStep(nAction);
}

CUndoStep::~CUndoStep() {
  if (m_pHistory != nullptr) m_pHistory->EndStep();
}
