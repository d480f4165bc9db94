// The undo history of the document's circuit. It listens to the circuit and keeps every
// change as a record that can be played backwards and forwards: symbols added (and, once
// undone, kept for redo) or removed (kept), links by their two contacts and their place
// in the list, moves as offsets, property changes as the symbol's stored fields before
// and after. Nothing is a snapshot of the whole circuit, so undoing leaves every symbol
// that the step did not touch exactly as it is (simulation values included), and every
// symbol keeps its address across undo and redo.
//
// The editor groups the changes of one user edit into a step: BeginStep before the first
// change, EndStep after the last (a step without a net change is dropped), or DiscardStep
// when the edit was given up and everything was already put back (Escape, a refused
// drop). A change made while no step is open is a step of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/circuit_listener.h"

class CDataModel;
class CLogicContact;
class CLogicSymbol;

// What a step did, for the Edit menu's "Deshacer ..." and "Rehacer ...".
enum UndoAction : int {
  UNDO_CHANGE,       // a change made outside any edit step
  UNDO_PLACE,        // a symbol or a label placed
  UNDO_LINK,         // a link made
  UNDO_DELETE_LINK,  // a link deleted
  UNDO_DELETE,       // symbols deleted (delete tool, Delete key)
  UNDO_MOVE,         // a drag of a symbol or of the selection
  UNDO_COPY,         // a Ctrl copy of a symbol or of the selection
  UNDO_FORMAT,       // a text-format command on the selected labels
  UNDO_PROPERTIES,   // a pulse interval or a decoder value
  UNDO_PASTE,
  UNDO_CUT,
  UNDO_SIGNALS,  // a signal named, probed, hidden or moved among the timing diagram's rows
};

// The short name of an action in the language the program speaks ("mover", "borrar"...).
const char* UndoActionName(UndoAction nAction);

class CUndoHistory : public CCircuitListener {
 public:
  // At most this many steps are kept, and fewer when they outgrow the memory budget: the
  // oldest steps go first. The newest step is always kept.
  static constexpr size_t kMaxSteps = 1000;
  static constexpr size_t kDefaultBudgetBytes = size_t{64} << 20;

  explicit CUndoHistory(size_t nBudgetBytes = kDefaultBudgetBytes);
  ~CUndoHistory() override;
  CUndoHistory(const CUndoHistory&) = delete;
  CUndoHistory& operator=(const CUndoHistory&) = delete;

  // ---- Steps ----
  // Opens a step (an open one is closed first).
  void BeginStep(UndoAction nAction);
  // Closes the open step; it is kept when it changed something, and the redo list goes.
  void EndStep();
  // Forgets the open step without playing anything back: its changes were already undone.
  void DiscardStep();
  bool IsStepOpen() const { return m_pOpen != nullptr; }

  // ---- Playing back (on the circuit the changes were made to) ----
  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  UndoAction GetUndoAction() const;
  UndoAction GetRedoAction() const;
  // False when there was nothing to play, or when the circuit no longer matched the
  // records (the history is then cleared rather than trusted). An open step is closed first.
  bool Undo(CDataModel& circuit);
  bool Redo(CDataModel& circuit);
  // Forgets every step (New, Open, macro mode).
  void Clear();
  // Something the history cannot play back changed along with the open step (a macro's pin
  // that went with its contactor): once the step ends, nothing before it can be undone.
  void ForgetPastAfterThisStep() { m_bForgetPast = true; }

  // ---- The saved state ----
  // The circuit as it is now is the one on disk.
  void MarkSaved();
  // Something the history does not record changed what a save writes (a bit flipped by
  // the right button): no undo leads back to the saved state any more.
  void ForgetSavedState() { m_nSavedAt = kNever; }
  // The steps undone and redone so far lead exactly back to the saved state.
  bool IsAtSavedState() const { return m_nSavedAt == m_nDone; }

  size_t GetStepCount() const { return m_undo.size(); }
  size_t GetRedoCount() const { return m_redo.size(); }
  // What the undo steps hold, as counted against the budget.
  size_t GetUsedBytes() const { return m_nUsedBytes; }

  // What a symbol stores, as a file holds it (its contacts included).
  static std::vector<uint8_t> StoredFields(const CLogicSymbol& symbol);

  // ---- CCircuitListener ----
  void OnSymbolAdded(CLogicSymbol& symbol, size_t nIndex) override;
  void OnSymbolRemoved(std::unique_ptr<CLogicSymbol>& pSymbol, size_t nIndex) override;
  void OnLinkAdded(CLogicLink& link, size_t nIndex) override;
  void OnLinkRemoving(CLogicLink& link, size_t nIndex) override;
  void OnSymbolMoved(CLogicSymbol& symbol, int dx, int dy) override;
  void OnSymbolChanging(CLogicSymbol& symbol) override;
  void OnSymbolChanged(CLogicSymbol& symbol) override;
  void OnCircuitReplacing(CDataModel& circuit) override;

 private:
  enum RecordKind { SYMBOL_ADDED, SYMBOL_REMOVED, LINK_ADDED, LINK_REMOVED, SYMBOL_MOVED, SYMBOL_CHANGED };
  struct CRecord {
    explicit CRecord(RecordKind nRecordKind) : nKind(nRecordKind) {}
    RecordKind nKind;
    size_t nIndex = 0;
    CLogicSymbol* pSymbol = nullptr;      // the symbol, whether in the circuit or kept here
    std::unique_ptr<CLogicSymbol> pKept;  // owned while it is out of the circuit
    CLogicContact* pSource = nullptr;     // a link's ends
    CLogicContact* pTarget = nullptr;
    int dx = 0, dy = 0;
    std::vector<uint8_t> before, after;  // a property change: the stored fields
  };
  struct CStep {
    UndoAction nAction = UNDO_CHANGE;
    std::vector<CRecord> records;
    size_t nBytes = 0;
    // While open: the record of each symbol moved or changed in this step.
    std::unordered_map<const CLogicSymbol*, size_t> moved;
    std::unordered_map<const CLogicSymbol*, size_t> changed;
  };
  static constexpr size_t kNever = static_cast<size_t>(-1);

  CStep& OpenStep();  // the open step, or a step of its own for a change outside any
  void Record(CRecord record);
  void RecordLink(RecordKind nKind, const CLogicLink& link, size_t nIndex);
  void CloseImplicitStep();
  void ForgetPastIfAsked();
  enum Effect { INSERT_SYMBOL, REMOVE_SYMBOL, INSERT_LINK, REMOVE_LINK, MOVE_SYMBOL, CHANGE_SYMBOL };
  static Effect EffectOf(const CRecord& r, bool bForward);
  // Plays the step's records forwards (redo) or backwards (undo); false, part played, when
  // the circuit does not hold what they name.
  bool Play(CStep& step, CDataModel& circuit, bool bForward);
  bool TakeOutSymbols(CDataModel& circuit, const std::vector<CRecord*>& run);
  bool RemoveLinks(CDataModel& circuit, const std::vector<CRecord*>& run);
  static void ApplyState(CLogicSymbol& symbol, const std::vector<uint8_t>& state);
  void KeepWithinBudget();
  static size_t SymbolBytes(const CLogicSymbol& symbol);
  static size_t StepBytes(const CStep& step);

  size_t m_nBudgetBytes;
  std::deque<std::unique_ptr<CStep>> m_undo;   // oldest first
  std::vector<std::unique_ptr<CStep>> m_redo;  // the next redo last
  std::unique_ptr<CStep> m_pOpen;
  bool m_bImplicit = false;  // the open step was opened by a change outside any step
  bool m_bForgetPast = false;
  size_t m_nUsedBytes = 0;
  // Playing back: changes are not recorded, and the symbols that leave the circuit are
  // caught here until their records take them.
  bool m_bPlaying = false;
  std::unordered_map<const CLogicSymbol*, std::unique_ptr<CLogicSymbol>> m_caught;
  // Steps done since the history began (undo lowers it), and that count at the last save.
  size_t m_nDone = 0;
  size_t m_nSavedAt = 0;
};

// One edit as one step of a history (which may be null): opened here and closed when it
// goes. Made while a step is already open (a text-format command during a drag), it adds
// to that step and leaves its closing to the one who opened it.
class CUndoStep {
 public:
  CUndoStep(CUndoHistory* pHistory, UndoAction nAction);
  ~CUndoStep();
  CUndoStep(const CUndoStep&) = delete;
  CUndoStep& operator=(const CUndoStep&) = delete;

 private:
  CUndoHistory* m_pHistory = nullptr;  // null when it joined an open step
};
