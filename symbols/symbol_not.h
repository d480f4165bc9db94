#pragma once

#include "model/batch_step_builder.h"
#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// Inverts its input; a NOT read with no input at all would drive high.
class CSymbol_NOT : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_NOT)
 public:
  CSymbol_NOT() = default;             // serial construction: contacts come from the archive
  explicit CSymbol_NOT(PrototypeTag);  // the floating prototype of the placement tool
  CSymbol_NOT(const CSymbol_NOT& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_NOT>(*this); }
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override {
    builder.Gate(BatchGate::NotLast, *this);
    return true;
  }
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void GetBodyRect(RECT& rc) const override;
};
