#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/circuit_listener.h"
#include "model/logic_link.h"
#include "model/logic_symbol.h"

using SymbolList = std::vector<std::unique_ptr<CLogicSymbol>>;
using LinkList = std::vector<std::unique_ptr<CLogicLink>>;

// One circuit: its symbols and links in insertion order (also the order of
// evaluation, propagation and drawing).
//
// Every link joins two contacts owned by symbols of this circuit, and every
// contact's m_nLinks counts the links that end at it. Loading keeps the first rule
// even for damaged streams: a link whose end is missing or belongs elsewhere is dropped.
//
// The lists change only through the operations below, which keep those rules and tell
// every registered listener what changed (see CCircuitListener). Listeners must not
// change the circuit while they are being told.
class CDataModel : public CObject {
  DECLARE_SERIAL(CDataModel)
 public:
  CDataModel() = default;
  CDataModel(const CDataModel& other);  // deep copy with links re-joined; no listeners
  CDataModel& operator=(const CDataModel&) = delete;
  ~CDataModel() override;

  // Read-only views of the two lists, for walking them.
  const SymbolList& GetSymbols() const { return m_symbols; }
  const LinkList& GetLinks() const { return m_links; }

  // Listeners are not owned. Removing one is safe while the listeners are being told.
  void AddListener(CCircuitListener* pListener);
  void RemoveListener(CCircuitListener* pListener);

  // ---- Symbols ----
  // Appends the symbol at the tail; returns it.
  CLogicSymbol* AddSymbol(std::unique_ptr<CLogicSymbol> pSymbol);
  // Puts the symbol at nIndex (the tail when beyond it); returns it.
  CLogicSymbol* InsertSymbol(size_t nIndex, std::unique_ptr<CLogicSymbol> pSymbol);
  // Removes the symbol with every link that ends at its contacts; FALSE (and nothing
  // changes) when it is not a symbol of this circuit. The symbol is destroyed unless a
  // listener keeps it.
  BOOL DeleteSymbol(CLogicSymbol* pSymbol);
  // Removes the symbols at the given ascending indices with every link that ends at them,
  // told as DeleteSelection tells them; indices out of order or beyond the list are skipped.
  void DeleteSymbolsAt(const std::vector<size_t>& indices);
  // Empties the circuit at once (listeners are told that the whole contents go).
  void DeleteAllSymbols();
  // The symbol moves by (dx, dy) / its anchor goes to (x, y).
  void MoveSymbol(CLogicSymbol* pSymbol, int dx, int dy);
  void MoveSymbolTo(CLogicSymbol* pSymbol, int x, int y);
  // Runs change on the symbol, telling the listeners before and after: for every change of
  // what the symbol stores besides its place (a label's text and format, a pulse
  // generator's interval, a decoder's value).
  void ChangeSymbol(CLogicSymbol& symbol, const std::function<void(CLogicSymbol&)>& change);
  // The same for one change that touches several symbols at once (a text-format command
  // on the selected labels): each is told before, change runs once, each is told after.
  void ChangeSymbols(const std::vector<CLogicSymbol*>& symbols, const std::function<void()>& change);

  // ---- Links ----
  // A new link from an output to an input, counted at both ends; returns it.
  CLogicLink* AddLink(CLogicContact* pSource, CLogicContact* pTarget);
  CLogicLink* InsertLink(size_t nIndex, CLogicContact* pSource, CLogicContact* pTarget);
  void RemoveLink(CLogicLink* pLink);
  // Removes the links at the given ascending indices; out of order or beyond the list: skipped.
  void DeleteLinksAt(const std::vector<size_t>& indices);
  // Removes every link whose source or target is the contact.
  void DeleteLinksOf(CLogicContact* pContact);
  // Every contact's count becomes the number of this circuit's links that end at it: for
  // a circuit read from a copy or untrusted bytes, whose stored counts are not its own.
  void RecountLinks();

  // ---- Whole circuits ----
  // Appends other's symbols, then its links, each told as added; other is left empty.
  void AppendCircuit(CDataModel& other);
  // Replaces all contents by other's (told as one replacement); other is left empty.
  void TakeContents(CDataModel& other);

  // Loads a circuit body (appending; callers load into an empty circuit). Storing goes
  // to Store.
  void Serialize(CArchive& ar) override;
  // The whole circuit body.
  void Store(CArchive& ar) const;
  // The body of the selected symbols and of the selected links between them.
  void StoreSelection(CArchive& ar) const;

  void CollectFreeConnectorInputs(std::vector<CLogicSymbol*>& owners, std::vector<CLogicContact*>& contacts);
  void CollectFreeConnectorOutputs(std::vector<CLogicSymbol*>& owners, std::vector<CLogicContact*>& contacts);

  // Simulation: one logic step (every Evaluate in list order, then every Propagate)
  // and one pulse tick (every Tick). Neither allocates.
  void RunLogicStep();
  void RunPulseTick();

  // --- Placement and wiring (data_model_search.cpp) ---
  // TRUE when body touches (shared edges count) the body of a symbol that is neither
  // pExcluded nor a text label; always FALSE when pExcluded is a text label.
  BOOL OverlapsSymbol(const CLogicSymbol* pExcluded, RECT body) const;
  // First output (input) contact strictly closer than nRadius to (x, y), searching the
  // symbols in list order and each symbol's contacts in order; null when none.
  CLogicContact* FindOutputContact(unsigned nRadius, int x, int y) const;
  CLogicContact* FindInputContact(unsigned nRadius, BOOL bFreeOnly, int x, int y) const;
  // The first symbol whose HitTest accepts the point; null if none.
  CLogicSymbol* HitTestSymbol(int x, int y) const;

  // --- Selection (data_model_selection.cpp) ---
  BOOL SelectionCollides() const;
  BOOL SelectInRect(RECT rc);
  void SelectAll(BOOL bSelected);
  void MoveSelection(int dx, int dy);
  void DeleteSelection();
  void SaveSelection();
  void RestoreSelection();
  int CountSelected() const;
  CLogicSymbol* GetFirstSelected() const;
  RECT& GetSelectionBounds(RECT& out) const;
  BOOL GetExtent(RECT& out) const;

  // --- Copying the selection (data_model_duplicate.cpp) ---
  // A new circuit holding copies of the selected symbols and of the selected links
  // between them, made through an in-memory archive whose registry must know every
  // symbol class and CDataModel. Links whose other end is not copied are left out.
  std::unique_ptr<CDataModel> DuplicateSelection(const CClassRegistry& registry) const;
  // Appends the copy's symbols and links, which become the selection; the previous
  // selection is marked (SaveSelection) so that RestoreSelection brings it back.
  void MergeDuplicate(std::unique_ptr<CDataModel> pCopy);

 private:
  SymbolList m_symbols;
  LinkList m_links;
  std::vector<CCircuitListener*> m_listeners;
  int m_nTelling = 0;

  // Tells every listener; a listener removed meanwhile is skipped.
  template <class Tell>
  void TellListeners(Tell tell) {
    if (m_listeners.empty()) return;
    ++m_nTelling;
    for (size_t i = 0; i < m_listeners.size(); ++i)
      if (CCircuitListener* pListener = m_listeners[i]) tell(*pListener);
    if (--m_nTelling == 0) std::erase(m_listeners, nullptr);
  }
  // The one place where a link is counted at its two ends, and uncounted.
  static void CountLinkEnds(CLogicLink& link);
  static void UncountLinkEnds(CLogicLink& link);
  // Removes the links at the given ascending indices, told from the highest down.
  void RemoveLinksAt(const std::vector<size_t>& indices);
  // Removes the symbols at the given ascending indices (their links already gone).
  void RemoveSymbolsAt(const std::vector<size_t>& indices);
  void StoreWhere(CArchive& ar, bool bSelectedOnly) const;
  // Drops the links from index nFirst on whose ends are not contacts of this circuit.
  void DropForeignLinks(size_t nFirst);
};

// Rectangles touch when they overlap or share an edge.
inline bool RectsTouch(const RECT& a, const RECT& b) {
  return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}
