#pragma once

#include "model/logic_symbol.h"
#include "symbols/symbol_common.h"

// A clock: its output flips every m_nInterval pulse ticks (tenths of a second).
class CSymbol_PULSE : public CLogicSymbol {
  DECLARE_SERIAL(CSymbol_PULSE)
 public:
  int32_t m_nState = 0;     // the level driven, 0 or 1
  int32_t m_nInterval = 1;  // ticks between two flips: half the period
  int32_t m_nTicks = 0;     // ticks since the last flip; not stored

  CSymbol_PULSE() = default;
  explicit CSymbol_PULSE(PrototypeTag);
  CSymbol_PULSE(const CSymbol_PULSE& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CSymbol_PULSE>(*this); }
  void Draw(CDC* pDC) override;
  void Evaluate() override { SetFirstOutput(*this, m_nState); }
  bool DescribeStep(CBatchStepBuilder& builder) const override;
  const CSymbolKindInfo* KindInfo() const override { return KindInfoOf(*this); }
  void Tick() override;
  BOOL Activate(CDialogHost& host) override;
  bool ActivateEdits() const override { return true; }
  void GetBodyRect(RECT& rc) const override { GetSourceBodyRect(*this, rc); }
  int32_t ShownState() const override { return m_nState; }
  void DescribeFields(CSymbolFieldSink& sink) const override {
    sink.Field("m_nState", m_nState);
    sink.Field("m_nInterval", m_nInterval);
  }
};
