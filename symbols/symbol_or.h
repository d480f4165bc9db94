#pragma once

#include "model/batch_step_builder.h"
#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// High when any input is high.
class CSymbol_OR : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_OR)
 public:
  CSymbol_OR() = default;             // serial construction: contacts come from the archive
  explicit CSymbol_OR(PrototypeTag);  // the floating prototype of the placement tool
  CSymbol_OR(const CSymbol_OR& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_OR>(*this); }
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override {
    builder.Gate(BatchGate::Or, *this);
    return true;
  }
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void GetBodyRect(RECT& rc) const override;
};
