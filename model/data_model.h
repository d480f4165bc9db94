#pragma once

#include <memory>
#include <vector>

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
class CDataModel : public CObject {
  DECLARE_SERIAL(CDataModel)
 public:
  SymbolList m_symbols;
  LinkList m_links;
  BOOL m_bSelectionOnly = FALSE;

  CDataModel() = default;
  CDataModel(const CDataModel& other);  // deep copy with links re-joined
  CDataModel& operator=(const CDataModel&) = delete;
  ~CDataModel() override;

  void Serialize(CArchive& ar) override;

  BOOL DeleteSymbol(CLogicSymbol* pSymbol);
  void DeleteLinksOf(CLogicContact* pContact);
  void DeleteAllSymbols();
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
  std::unique_ptr<CDataModel> DuplicateSelection(const CClassRegistry& registry);
  // Appends the copy's symbols and links, which become the selection; the previous
  // selection is marked (SaveSelection) so that RestoreSelection brings it back.
  void MergeDuplicate(std::unique_ptr<CDataModel> pCopy);

 private:
  // Drops the links from index nFirst on whose ends are not contacts of this circuit.
  void DropForeignLinks(size_t nFirst);
};

// Rectangles touch when they overlap or share an edge.
inline bool RectsTouch(const RECT& a, const RECT& b) {
  return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}
