/*
 * Declares a source whose single stored bit feeds the drawing, the simulation step and the file;
 * Activate changes the bit, and the output follows at the next evaluation.
 */
#pragma once

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// A hand-set bit: shows its value as a digit and drives it onto its one output.
class CSymbol_DATA : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_DATA)
 public:
  // Normally 0 or 1, but a file may bring in another value.
  int32_t m_nBit = 0;

  CSymbol_DATA() = default;
  explicit CSymbol_DATA(PrototypeTag);
  CSymbol_DATA(const CSymbol_DATA& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_DATA>(*this); }
  void Draw(CDC* pDC) override;
  // Passed on unreduced: a stored 5 reaches the output as 5, which the gates read as high.
  void Evaluate() override { SetFirstOutput(*this, m_nBit); }
  bool DescribeStep(CBatchStepBuilder& builder) const override;
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  BOOL Activate(CDialogHost& host) override;
  void GetBodyRect(RECT& rc) const override { GetSourceBodyRect(*this, rc); }
  int32_t ShownState() const override { return m_nBit; }
  void DescribeFields(CSymbolFieldSink& sink) const override { sink.Field("m_nBit", m_nBit); }
};
