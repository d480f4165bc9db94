#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/model/model_fixtures.h"

// Counts every allocation of this test program while g_bCountAllocations is set.
namespace {
std::atomic<bool> g_bCountAllocations{false};
std::atomic<int> g_nAllocations{0};
}  // namespace

// GCC pairs the inlined malloc below with the delete's free and warns of a mismatch
// that is not there: both sides of this replacement use malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (g_bCountAllocations) ++g_nAllocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// The library's nothrow forms (a sort's temporary buffer) must come from the same heap as
// the plain ones they are freed with.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (g_bCountAllocations) ++g_nAllocations;
  return std::malloc(n == 0 ? 1 : n);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// A source (its bit) followed by a chain of N inverters.
struct Chain {
  CDataModel model;
  CTestSymbol* pSource;
  std::vector<CTestSymbol*> gates;

  Chain(int n, bool bReversedList) {
    std::vector<std::unique_ptr<CTestSymbol>> symbols;
    symbols.push_back(std::make_unique<CTestSymbol>(KIND_DATA, 91, 76, 0, 1));
    for (int i = 0; i < n; ++i) symbols.push_back(std::make_unique<CTestSymbol>(KIND_NOT, 213 + 122 * i, 76, 1, 1));
    pSource = symbols[0].get();
    for (int i = 1; i <= n; ++i) gates.push_back(symbols[i].get());
    if (bReversedList) std::reverse(symbols.begin(), symbols.end());
    for (auto& p : symbols) model.AddSymbol(std::move(p));
    CLogicContact* pFrom = pSource->Outputs()[0].get();
    for (CTestSymbol* pGate : gates) {
      Join(model, pFrom, pGate->Inputs()[0].get());
      pFrom = pGate->Outputs()[0].get();
    }
  }
  void Settle() {
    for (size_t i = 0; i <= gates.size() + 1; ++i) model.RunLogicStep();
  }
  // Gate k (from 0) settles to the source inverted k+1 times.
  int Expected(size_t k) const { return (k % 2 == 0) ? 1 - pSource->m_nBit : pSource->m_nBit; }
};

TEST(Simulation, ASignalCrossesOneSymbolPerStepAndAChainOfNSettlesAfterN) {
  for (bool bReversed : {false, true}) {
    const int n = 6;
    Chain chain(n, bReversed);
    chain.Settle();
    chain.pSource->m_nBit = 1;
    // Step 1 carries the new bit onto the first gate's input; after step 1 + k the
    // first k gates show it and the rest still show the old values.
    for (int nStep = 1; nStep <= n + 1; ++nStep) {
      chain.model.RunLogicStep();
      for (int k = 0; k < n; ++k) {
        const int nExpected = k < nStep - 1 ? chain.Expected(k) : 1 - chain.Expected(k);
        EXPECT_EQ(chain.gates[k]->Outputs()[0]->m_nValue, nExpected)
            << "step " << nStep << " gate " << k << (bReversed ? " reversed" : "");
      }
    }
  }
}

TEST(Simulation, ADataBitReachesANotGateOutputOnTheSecondStep) {
  Chain chain(1, false);
  chain.Settle();
  ASSERT_EQ(chain.gates[0]->Outputs()[0]->m_nValue, 1);
  chain.pSource->m_nBit = 1;
  chain.model.RunLogicStep();
  EXPECT_EQ(chain.gates[0]->Outputs()[0]->m_nValue, 1);
  chain.model.RunLogicStep();
  EXPECT_EQ(chain.gates[0]->Outputs()[0]->m_nValue, 0);
}

TEST(Simulation, AfterAStepEveryLinkTargetEqualsItsSource) {
  Chain chain(4, false);
  chain.pSource->m_nBit = 1;
  chain.model.RunLogicStep();
  for (const auto& pLink : chain.model.GetLinks()) EXPECT_EQ(pLink->m_pTarget->m_nValue, pLink->m_pSource->m_nValue);
}

TEST(Simulation, AnInputFedByTwoLinksTakesTheLaterLink) {
  CDataModel model;
  CTestSymbol* pHigh = AddSymbol(model, KIND_DATA, 91, 76, 0, 1);
  CTestSymbol* pLow = AddSymbol(model, KIND_DATA, 91, 178, 0, 1);
  CTestSymbol* pGate = AddSymbol(model, KIND_NOT, 213, 76, 1, 1);
  pHigh->m_nBit = 1;
  Join(model, pHigh->Outputs()[0].get(), pGate->Inputs()[0].get());
  Join(model, pLow->Outputs()[0].get(), pGate->Inputs()[0].get());
  model.RunLogicStep();
  EXPECT_EQ(pGate->Inputs()[0]->m_nValue, 0);
}

TEST(Simulation, OneLogicStepAndOnePulseTickAllocateNothing) {
  Chain chain(200, false);
  chain.pSource->m_nBit = 1;
  g_nAllocations = 0;
  g_bCountAllocations = true;
  chain.model.RunLogicStep();
  chain.model.RunPulseTick();
  g_bCountAllocations = false;
  EXPECT_EQ(g_nAllocations.load(), 0);
  // The counter itself works.
  g_bCountAllocations = true;
  auto p = std::make_unique<int>(1);
  g_bCountAllocations = false;
  EXPECT_EQ(g_nAllocations.load(), 1);
}

TEST(Simulation, APulseTickTicksEverySymbolOnceAndEvaluatesNothing) {
  Chain chain(3, false);
  chain.pSource->m_nBit = 1;
  chain.model.RunPulseTick();
  chain.model.RunPulseTick();
  EXPECT_EQ(chain.pSource->m_nTicks, 2);
  for (CTestSymbol* pGate : chain.gates) EXPECT_EQ(pGate->m_nTicks, 2);
  EXPECT_EQ(chain.pSource->Outputs()[0]->m_nValue, 0);
}

}  // namespace
