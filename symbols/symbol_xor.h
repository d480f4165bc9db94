#pragma once

#include "model/batch_step_builder.h"
#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// Exclusive or of its two inputs, bit by bit on the stored integers.
class CSymbol_XOR : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_XOR)
 public:
  CSymbol_XOR() = default;             // serial construction: contacts come from the archive
  explicit CSymbol_XOR(PrototypeTag);  // the floating prototype of the placement tool
  CSymbol_XOR(const CSymbol_XOR& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_XOR>(*this); }
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override {
    builder.Gate(BatchGate::Xor2, *this);
    return true;
  }
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void GetBodyRect(RECT& rc) const override;
};
