#pragma once

#include "model/batch_step_builder.h"
#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// High only when every input is high (any nonzero value counts as high).
class CSymbol_AND : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_AND)
 public:
  CSymbol_AND() = default;             // serial construction: contacts come from the archive
  explicit CSymbol_AND(PrototypeTag);  // the floating prototype of the placement tool
  CSymbol_AND(const CSymbol_AND& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_AND>(*this); }
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override {
    builder.Gate(BatchGate::And, *this);
    return true;
  }
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void GetBodyRect(RECT& rc) const override;
};
