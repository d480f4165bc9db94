#include "document/undo_history.h"

#include <algorithm>

#include "document/class_registry.h"
#include "model/data_model.h"
#include "platform/archive.h"
#include "symbols/macro_symbol.h"

const char* UndoActionName(UndoAction nAction) {
  switch (nAction) {
    case UNDO_PLACE: return "colocar";
    case UNDO_LINK: return "enlazar";
    case UNDO_DELETE_LINK: return "borrar enlace";
    case UNDO_DELETE: return "borrar";
    case UNDO_MOVE: return "mover";
    case UNDO_COPY: return "copiar";
    case UNDO_FORMAT: return "formato";
    case UNDO_PROPERTIES: return "propiedades";
    case UNDO_PASTE: return "pegar";
    case UNDO_CUT: return "cortar";
    case UNDO_CHANGE: break;
  }
  return "cambio";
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
  size_t n = 256 + (symbol.m_inputs.size() + symbol.m_outputs.size()) * (sizeof(CLogicContact) + 16);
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
    if (m_pCatch != nullptr) *m_pCatch = std::move(pSymbol);
    return;
  }
  CRecord record(SYMBOL_REMOVED);
  record.nIndex = nIndex;
  record.pSymbol = pSymbol.get();
  record.pKept = std::move(pSymbol);
  Record(std::move(record));
  CloseImplicitStep();
}

void CUndoHistory::OnLinkAdded(CLogicLink& link, size_t nIndex) {
  if (m_bPlaying) return;
  CRecord record(LINK_ADDED);
  record.nIndex = nIndex;
  record.pSource = link.m_pSource;
  record.pTarget = link.m_pTarget;
  Record(std::move(record));
  CloseImplicitStep();
}

void CUndoHistory::OnLinkRemoving(CLogicLink& link, size_t nIndex) {
  if (m_bPlaying) return;
  CRecord record(LINK_REMOVED);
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
  if (!PlayBackward(*pStep, circuit)) {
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
  if (!PlayForward(*pStep, circuit)) {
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

bool CUndoHistory::TakeOut(CDataModel& circuit, size_t nIndex, CLogicSymbol* pSymbol,
                           std::unique_ptr<CLogicSymbol>* ppKept) {
  if (!SymbolAt(circuit, nIndex, pSymbol)) return false;
  m_pCatch = ppKept;
  circuit.DeleteSymbol(pSymbol);
  m_pCatch = nullptr;
  return *ppKept != nullptr;
}

// Every record is checked against the circuit before it is played: a circuit changed
// behind the history's back must not make it delete or insert the wrong thing.
bool CUndoHistory::PlayBackward(CStep& step, CDataModel& circuit) {
  CFlagScope playing(m_bPlaying);
  for (auto it = step.records.rbegin(); it != step.records.rend(); ++it) {
    CRecord& r = *it;
    switch (r.nKind) {
      case SYMBOL_ADDED:
        if (!TakeOut(circuit, r.nIndex, r.pSymbol, &r.pKept)) return false;
        break;
      case SYMBOL_REMOVED:
        if (r.pKept == nullptr || r.nIndex > circuit.GetSymbols().size()) return false;
        circuit.InsertSymbol(r.nIndex, std::move(r.pKept));
        break;
      case LINK_ADDED: {
        const CLogicLink* pLink = LinkAt(circuit, r.nIndex, r.pSource, r.pTarget);
        if (pLink == nullptr) return false;
        circuit.RemoveLink(const_cast<CLogicLink*>(pLink));
        break;
      }
      case LINK_REMOVED:
        if (r.nIndex > circuit.GetLinks().size()) return false;
        circuit.InsertLink(r.nIndex, r.pSource, r.pTarget);
        break;
      case SYMBOL_MOVED: circuit.MoveSymbol(r.pSymbol, -r.dx, -r.dy); break;
      case SYMBOL_CHANGED:
        circuit.ChangeSymbol(*r.pSymbol, [&r](CLogicSymbol& symbol) { ApplyState(symbol, r.before); });
        break;
    }
  }
  return true;
}

bool CUndoHistory::PlayForward(CStep& step, CDataModel& circuit) {
  CFlagScope playing(m_bPlaying);
  for (CRecord& r : step.records) {
    switch (r.nKind) {
      case SYMBOL_ADDED:
        if (r.pKept == nullptr || r.nIndex > circuit.GetSymbols().size()) return false;
        circuit.InsertSymbol(r.nIndex, std::move(r.pKept));
        break;
      case SYMBOL_REMOVED:
        if (!TakeOut(circuit, r.nIndex, r.pSymbol, &r.pKept)) return false;
        break;
      case LINK_ADDED:
        if (r.nIndex > circuit.GetLinks().size()) return false;
        circuit.InsertLink(r.nIndex, r.pSource, r.pTarget);
        break;
      case LINK_REMOVED: {
        const CLogicLink* pLink = LinkAt(circuit, r.nIndex, r.pSource, r.pTarget);
        if (pLink == nullptr) return false;
        circuit.RemoveLink(const_cast<CLogicLink*>(pLink));
        break;
      }
      case SYMBOL_MOVED: circuit.MoveSymbol(r.pSymbol, r.dx, r.dy); break;
      case SYMBOL_CHANGED:
        circuit.ChangeSymbol(*r.pSymbol, [&r](CLogicSymbol& symbol) { ApplyState(symbol, r.after); });
        break;
    }
  }
  return true;
}

// The stored fields are read back into the symbol itself; it keeps its own contacts,
// which links join and whose values belong to the simulation.
void CUndoHistory::ApplyState(CLogicSymbol& symbol, const std::vector<uint8_t>& state) {
  ContactList inputs = std::move(symbol.m_inputs);
  ContactList outputs = std::move(symbol.m_outputs);
  symbol.m_inputs.clear();
  symbol.m_outputs.clear();
  try {
    CArchive ar(CArchive::load, KestruneClasses(), state);
    symbol.Serialize(ar);
  } catch (const CArchiveException&) {
    // The bytes were written by this program a moment ago; should they not read back,
    // the symbol keeps what was read so far rather than losing its contacts.
  }
  symbol.m_inputs = std::move(inputs);
  symbol.m_outputs = std::move(outputs);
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
