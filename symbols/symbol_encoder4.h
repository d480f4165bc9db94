#pragma once

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// Shows its four inputs as a number, 00 to 15; the number is stored with the circuit.
class CSymbolENCODER4 : public CLogicSymbol {
  DECLARE_SERIAL(CSymbolENCODER4)
 public:
  int32_t m_nNumber = 0;  // the inputs as last evaluated

  CSymbolENCODER4() = default;
  explicit CSymbolENCODER4(PrototypeTag);
  CSymbolENCODER4(const CSymbolENCODER4& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbolENCODER4>(*this); }
  void Draw(CDC* pDC) override;
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override;
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void GetBodyRect(RECT& rc) const override { rc = m_rcBounds; }
  int32_t ShownState() const override { return m_nNumber; }
  void DescribeFields(CSymbolFieldSink& sink) const override { sink.Field("m_nNumber", m_nNumber); }
};
