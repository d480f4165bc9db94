// "Reiniciar" on a circuit of every kind: values low, pulse generators at their start,
// encoders at 0, the inside of a macro too; data bits and decoder numbers kept.
#include <gtest/gtest.h>

#include <functional>

#include "document/simulation_reset.h"
#include "tests/document/circuit_samples.h"

namespace {

// Runs the circuit until it holds values, notes what must survive, resets it, then checks contacts
// and fields separately.
TEST(SimulationReset, EveryValueGoesLowAndWhatTheUserSetStays) {
  auto circuit = samples::EveryKindCircuit();
  // Lets levels spread through the circuit first; on contacts still at 0 the low checks below
  // would prove nothing.
  for (int i = 0; i < 12; ++i) circuit->RunLogicStep();
  CSymbol_DATA* pData = nullptr;
  CSymbol_PULSE* pPulse = nullptr;
  CSymbolDECODER4* pDecoder = nullptr;
  CSymbolENCODER4* pEncoder = nullptr;
  CMacroSymbol* pMacro = nullptr;
  bool bAnyHigh = false;
  // A failed cast leaves its pointer alone, so each one ends on the last symbol of its kind.
  for (const auto& pSymbol : circuit->GetSymbols()) {
    if (auto* p = dynamic_cast<CSymbol_DATA*>(pSymbol.get())) pData = p;
    if (auto* p = dynamic_cast<CSymbol_PULSE*>(pSymbol.get())) pPulse = p;
    if (auto* p = dynamic_cast<CSymbolDECODER4*>(pSymbol.get())) pDecoder = p;
    if (auto* p = dynamic_cast<CSymbolENCODER4*>(pSymbol.get())) pEncoder = p;
    if (auto* p = dynamic_cast<CMacroSymbol*>(pSymbol.get())) pMacro = p;
    for (const auto& pContact : pSymbol->Outputs()) bAnyHigh = bAnyHigh || pContact->m_nValue != 0;
  }
  // Stops the test here if a kind is absent, before the pointers are dereferenced.
  ASSERT_TRUE(pData && pPulse && pDecoder && pEncoder && pMacro && pMacro->m_pInnerModel);
  ASSERT_TRUE(bAnyHigh);
  // Forced to a nonzero count, so the 0 expected later can only come from the reset.
  pPulse->m_nTicks = 3;
  const int32_t nBit = pData->m_nBit;
  const int32_t nNumber = pDecoder->m_nNumber;
  const int32_t nInterval = pPulse->m_nInterval;

  ResetSimulation(*circuit);

  // A std::function, because the lambda calls itself by name to descend into macros nested at any
  // depth.
  std::function<void(const CDataModel&)> expectLow = [&](const CDataModel& c) {
    for (const auto& pSymbol : c.GetSymbols()) {
      for (const auto& pContact : pSymbol->Inputs()) EXPECT_EQ(pContact->m_nValue, 0);
      for (const auto& pContact : pSymbol->Outputs()) EXPECT_EQ(pContact->m_nValue, 0);
      if (auto* p = dynamic_cast<const CMacroSymbol*>(pSymbol.get()); p && p->m_pInnerModel)
        expectLow(*p->m_pInnerModel);
    }
  };
  expectLow(*circuit);
  EXPECT_EQ(pPulse->m_nState, 0);
  EXPECT_EQ(pPulse->m_nTicks, 0);
  EXPECT_EQ(pPulse->m_nInterval, nInterval);
  EXPECT_EQ(pEncoder->m_nNumber, 0);
  EXPECT_EQ(pData->m_nBit, nBit);
  EXPECT_EQ(pDecoder->m_nNumber, nNumber);
  // The next step drives the kept values again.
  circuit->RunLogicStep();
  // With a bit of 1, the output reads 0 after the reset and 1 after this single step.
  EXPECT_EQ(pData->Outputs()[0]->m_nValue, nBit);
}

}  // namespace
