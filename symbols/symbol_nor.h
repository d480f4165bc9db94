#pragma once

#include "model/batch_step_builder.h"
#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// High only when every input is low.
class CSymbol_NOR : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_NOR)
 public:
  CSymbol_NOR() = default;             // serial construction: contacts come from the archive
  explicit CSymbol_NOR(PrototypeTag);  // the floating prototype of the placement tool
  CSymbol_NOR(const CSymbol_NOR& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_NOR>(*this); }
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override {
    builder.Gate(BatchGate::Nor, *this);
    return true;
  }
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void GetBodyRect(RECT& rc) const override;
};
