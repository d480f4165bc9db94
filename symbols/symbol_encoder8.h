#pragma once

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// Shows its eight inputs as a number, 00 to 255. The number is not stored: after
// reading it shows 00 until the first simulation step.
class CSymbolENCODER8 : public CLogicSymbol {
  DECLARE_SERIAL(CSymbolENCODER8)
 public:
  int32_t m_nNumber = 0;  // the inputs as last evaluated

  CSymbolENCODER8() = default;
  explicit CSymbolENCODER8(PrototypeTag);
  CSymbolENCODER8(const CSymbolENCODER8& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbolENCODER8>(*this); }
  void Draw(CDC* pDC) override;
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override;
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void GetBodyRect(RECT& rc) const override { rc = m_rcBounds; }
  int32_t ShownState() const override { return m_nNumber; }
  void DescribeFields(CSymbolFieldSink& sink) const override { sink.Field("m_nNumber", m_nNumber); }
};
