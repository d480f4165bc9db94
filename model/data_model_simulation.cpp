#include "model/data_model.h"

// Every symbol reads the values its inputs had when the step began: no link
// propagates before all symbols have evaluated. Runs on every timer tick, so it
// must not allocate.
void CDataModel::RunLogicStep() {
  for (const auto& pSymbol : m_symbols) pSymbol->Evaluate();
  for (const auto& pLink : m_links) pLink->Propagate();
}

void CDataModel::RunPulseTick() {
  for (const auto& pSymbol : m_symbols) pSymbol->Tick();
}
