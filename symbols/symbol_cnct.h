#pragma once

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// A junction dot: its input and output sit on the centre and every step passes the
// input on. Free contactors become the pins of a macro; while the macro frame is shown
// they are moved to its edges, and the contactor remembers where it came from.
class CSymbol_CNCT : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_CNCT)
 public:
  POINT m_ptSaved{};  // anchor before the last MoveTo

  CSymbol_CNCT() = default;
  explicit CSymbol_CNCT(PrototypeTag);
  CSymbol_CNCT(const CSymbol_CNCT& other) : CLogicSymbol(other) {}  // the remembered place stays behind

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_CNCT>(*this); }
  void PlaceAt(int x, int y) override { MoveTo(x, y); }
  void MoveTo(int x, int y) override;
  void RestorePosition() override { MoveTo(m_ptSaved.x, m_ptSaved.y); }
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override;
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void AddInputs(int n) override;
  void AddOutputs(int n) override;
  void GetBodyRect(RECT& rc) const override;
  void DescribeFields(CSymbolFieldSink& sink) const override { sink.Field("m_ptSaved", m_ptSaved); }
};
