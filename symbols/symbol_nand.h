#pragma once

#include "model/batch_step_builder.h"
#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// Low only when every input is high.
class CSymbol_NAND : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_NAND)
 public:
  CSymbol_NAND() = default;             // serial construction: contacts come from the archive
  explicit CSymbol_NAND(PrototypeTag);  // the floating prototype of the placement tool
  CSymbol_NAND(const CSymbol_NAND& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_NAND>(*this); }
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override {
    builder.Gate(BatchGate::Nand, *this);
    return true;
  }
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void GetBodyRect(RECT& rc) const override;
};
