// Small symbols and circuits for the model tests: one storable test symbol class
// that can take any kind and contact count, and a class registry that knows it.
#pragma once

#include <memory>
#include <vector>

#include "model/data_model.h"
#include "model/symbol_kind_registry.h"
#include "platform/archive.h"

// The kinds' pictures and default timing rows as the symbols declare them, for the model's
// own tests (the model cannot see the symbols' table): a test symbol shows its kind's
// picture, a macro keeps its own, and the sources and displays have their default rows.
const CSymbolKindRegistry& TestKinds();

// Output := NOT first input (a source when it has no inputs: output := m_nBit). Its kind's
// row is TestKinds()'s.
// Body: bounds inflated by (0, -8) like a two-input gate; the whole bounds for kind 14.
class CTestSymbol : public CLogicSymbol {
  DECLARE_SERIAL(CTestSymbol)
 public:
  CTestSymbol() = default;
  CTestSymbol(int nKind, int x, int y, int nInputs, int nOutputs);
  CTestSymbol(const CTestSymbol&) = default;
  // A test builds the common part as it likes.
  using CLogicSymbol::m_bFloating;
  using CLogicSymbol::m_bMarked;
  using CLogicSymbol::m_bSelected;
  using CLogicSymbol::m_nBitmapId;
  using CLogicSymbol::m_nKind;
  using CLogicSymbol::m_outputs;
  using CLogicSymbol::m_rcBounds;

  int m_nBit = 0;
  int m_nTicks = 0;
  bool m_bBuffer = false;  // output := first input instead of its inverse

  const CSymbolKindInfo* KindInfo() const override { return TestKinds().Find(m_nKind); }
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CTestSymbol>(*this); }
  void Evaluate() override;
  void Tick() override { ++m_nTicks; }
  void GetBodyRect(RECT& rc) const override;
};

const CClassRegistry& TestRegistry();

// Appends a link from pSource to pTarget as the wiring tool makes it.
CLogicLink* Join(CDataModel& model, CLogicContact* pSource, CLogicContact* pTarget);

// Adds a symbol to the circuit and returns it.
CTestSymbol* AddSymbol(CDataModel& model, int nKind, int x, int y, int nInputs, int nOutputs);

// Round trip of a circuit body through an archive.
std::vector<uint8_t> StoreModel(const CDataModel& model);
// The body of the selected symbols and the selected links between them.
std::vector<uint8_t> StoreSelectionOf(const CDataModel& model);
std::unique_ptr<CDataModel> LoadModel(const std::vector<uint8_t>& bytes);
