// How deep macros nest: the measure, the deepest macro that may be copied and stored,
// and the refusal to store or read one level more.
#include <gtest/gtest.h>

#include <memory>

#include "symbols/macro_symbol.h"
#include "symbols/symbol_and.h"
#include "tests/symbols/nested_macros.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

constexpr int kMax = CMacroSymbol::kMaxMacroNesting;

// The macros met going down from this one, into a macro of each inner circuit.
int CountLevels(const CMacroSymbol& macro) {
  int n = 1;
  const CMacroSymbol* p = &macro;
  while (p->m_pInnerModel) {
    const CMacroSymbol* pInner = nullptr;
    for (const auto& pSymbol : p->m_pInnerModel->GetSymbols())
      if (auto* pm = dynamic_cast<const CMacroSymbol*>(pSymbol.get())) pInner = pm;
    if (pInner == nullptr) break;
    p = pInner;
    ++n;
  }
  return n;
}

}  // namespace

TEST(MacroNesting, DepthCountsTheDeepestChainOfMacros) {
  CDataModel empty;
  EXPECT_EQ(MacroNestingDepth(empty), 0);

  CDataModel gatesOnly;
  Place<CSymbol_AND>(gatesOnly, 91, 76);
  EXPECT_EQ(MacroNestingDepth(gatesOnly), 0);

  // A shallow macro before a deeper one: the deeper decides, wherever it stands.
  CDataModel mixed;
  Place<CSymbol_AND>(mixed, 91, 76);
  mixed.AddSymbol(nesting::NestedInverterMacro(1));
  mixed.AddSymbol(nesting::NestedInverterMacro(3));
  mixed.AddSymbol(nesting::NestedInverterMacro(2));
  EXPECT_EQ(MacroNestingDepth(mixed), 3);

  CMacroSymbol withoutCircuit;
  EXPECT_EQ(MacroNestingDepth(withoutCircuit), 1);
  EXPECT_EQ(MacroNestingDepth(*nesting::NestedInverterMacro(kMax)), kMax);
}

// Anything deeper than the limit measures as one level beyond it, without walking further.
TEST(MacroNesting, DepthBeyondTheLimitIsOneMoreThanTheLimit) {
  for (int nDepth : {kMax + 1, kMax + 2, 40}) {
    SCOPED_TRACE(nDepth);
    std::unique_ptr<CMacroSymbol> pMacro = nesting::NestedInverterMacroInMemory(nDepth);
    EXPECT_EQ(MacroNestingDepth(*pMacro), kMax + 1);
    CDataModel circuit;
    circuit.AddSymbol(std::move(pMacro));
    EXPECT_EQ(MacroNestingDepth(circuit), kMax + 1);
  }
}

TEST(MacroNesting, DeepestAllowedMacroIsDuplicatedClonedAndStored) {
  std::unique_ptr<CMacroSymbol> pDeepest = nesting::NestedInverterMacro(kMax);
  ASSERT_EQ(CountLevels(*pDeepest), kMax);

  std::unique_ptr<CMacroSymbol> pDuplicate = CMacroSymbol::DuplicateMacro(*pDeepest);
  EXPECT_EQ(CountLevels(*pDuplicate), kMax);
  EXPECT_EQ(pDuplicate->m_interfaceLinks.size(), 2u);

  std::unique_ptr<CLogicSymbol> pClone(pDeepest->Clone());
  EXPECT_EQ(CountLevels(dynamic_cast<CMacroSymbol&>(*pClone)), kMax);

  std::unique_ptr<CMacroSymbol> pRead = RoundTrip(*pDeepest);
  EXPECT_EQ(CountLevels(*pRead), kMax);
  EXPECT_EQ(pRead->m_strName, "INV" + std::to_string(kMax));
}

// Should a macro one level too deep exist in memory, storing or duplicating it fails
// instead of giving bytes that no reader takes.
TEST(MacroNesting, MacroTooDeepIsNeitherStoredNorDuplicated) {
  std::unique_ptr<CMacroSymbol> pTooDeep = nesting::NestedInverterMacroInMemory(kMax + 1);
  try {
    StoreObject(*pTooDeep);
    ADD_FAILURE() << "a macro nested too deep was stored";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
  }
  EXPECT_THROW(CMacroSymbol::DuplicateMacro(*pTooDeep), CArchiveException);
}
