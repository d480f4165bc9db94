#pragma once

#include <memory>
#include <vector>

#include "model/logic_link.h"
#include "model/logic_symbol.h"

using SymbolList = std::vector<std::unique_ptr<CLogicSymbol>>;
using LinkList = std::vector<std::unique_ptr<CLogicLink>>;

// One circuit: its symbols and links in insertion order (also the order of
// evaluation, propagation and drawing).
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

  // Editor operations on the circuit (placement, wiring, selection, text labels)
  // are declared below by the units that implement them.
};
