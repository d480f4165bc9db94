#pragma once

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// A number source: drives the number the user entered (0 to 15) onto its four outputs
// in binary, the first (top) output being bit 0.
class CSymbolDECODER4 : public CLogicSymbol {
  DECLARE_SERIAL(CSymbolDECODER4)
 public:
  int32_t m_nNumber = 0;

  CSymbolDECODER4() = default;
  explicit CSymbolDECODER4(PrototypeTag);
  CSymbolDECODER4(const CSymbolDECODER4& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbolDECODER4>(*this); }
  void Draw(CDC* pDC) override;
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override;
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  BOOL Activate(CDialogHost& host) override;
  bool ActivateEdits() const override { return true; }
  void GetBodyRect(RECT& rc) const override { rc = m_rcBounds; }
  int32_t ShownState() const override { return m_nNumber; }
  void DescribeFields(CSymbolFieldSink& sink) const override { sink.Field("m_nNumber", m_nNumber); }
};
