// The large circuits built in code: the canvas is a valid drawing with every kind, the
// adder macros add (plain, chained and nested four deep), and the file circuit survives
// a save and a load with the same counts, bytes and simulation results.
#include <gtest/gtest.h>

#include <set>

#include "document/circuit_file.h"
#include "symbols/macro_symbol.h"
#include "tools/circuit_generators.h"

namespace {

// Flattens the state of a circuit into one list: for each symbol its inputs, its outputs and then,
// for a macro, the same for its inner circuit, to any depth. The order follows the symbol list, so
// two lists can be compared only if both circuits hold their symbols in the same order.
std::vector<int32_t> AllContactValues(const CDataModel& circuit) {
  std::vector<int32_t> values;
  for (const auto& pSymbol : circuit.GetSymbols()) {
    for (const auto& p : pSymbol->Inputs()) values.push_back(p->m_nValue);
    for (const auto& p : pSymbol->Outputs()) values.push_back(p->m_nValue);
    // A macro without an inner circuit contributes just its own contacts.
    if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get()); pMacro && pMacro->m_pInnerModel) {
      const std::vector<int32_t> inner = AllContactValues(*pMacro->m_pInnerModel);
      values.insert(values.end(), inner.begin(), inner.end());
    }
  }
  return values;
}

void RunSteps(CDataModel& circuit, int nSteps) {
  for (int i = 0; i < nSteps; ++i) circuit.RunLogicStep();
}

}  // namespace

TEST(CanvasCircuit, FillsTheCanvasWithEveryKindWiredAndNoBodiesTouching) {
  const std::unique_ptr<CDataModel> pCircuit = MakeCanvasCircuit();
  const CDataModel& c = *pCircuit;
  EXPECT_EQ(c.GetSymbols().size(), 150u);
  EXPECT_EQ(c.GetLinks().size(), 300u);

  std::set<int> kinds;
  for (const auto& pSymbol : c.GetSymbols()) {
    kinds.insert(pSymbol->Kind());
    // A label's extent is its text rectangle; every other symbol's is its picture.
    const RECT rc = pSymbol->Kind() == KIND_TEXT ? pSymbol->GetBody() : pSymbol->Bounds();
    // Right and bottom may equal the canvas size, since those edges lie just outside the
    // rectangle.
    EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right <= CANVAS_WIDTH && rc.bottom <= CANVAS_HEIGHT)
        << "kind " << pSymbol->Kind() << " at " << pSymbol->Pos().x << "," << pSymbol->Pos().y;
    // The symbol is passed along with its body so that it is left out of the comparison; otherwise
    // it would overlap itself.
    EXPECT_FALSE(c.OverlapsSymbol(pSymbol.get(), pSymbol->GetBody())) << "kind " << pSymbol->Kind();
    for (const auto& pIn : pSymbol->Inputs()) EXPECT_EQ(pIn->m_nLinks, 1) << "every input has exactly one link";
  }
  // Relies on the kinds from KIND_NOT to KIND_TEXT being consecutive numbers.
  for (int nKind = KIND_NOT; nKind <= KIND_TEXT; ++nKind) EXPECT_TRUE(kinds.count(nKind)) << "kind " << nKind;

  // The picture shows both colours: the first step left some links high and some low.
  size_t nHigh = 0;
  // A link counts as high when the contact it leads to is not zero; the comparison adds 1 or 0.
  for (const auto& pLink : c.GetLinks()) nHigh += pLink->m_pTarget->m_nValue != 0;
  EXPECT_GT(nHigh, 0u);
  EXPECT_LT(nHigh, c.GetLinks().size());
}

TEST(AdderMacros, HalfAdderCountsItsStepWork) {
  CDataModel c;
  // The macro built here is a temporary that ends with this statement; the circuit receives a
  // duplicate.
  c.AddSymbol(CMacroSymbol::DuplicateMacro(*MakeHalfAdderMacro()));
  // The macro, its 4 pin copies, and 5 passes over 6 symbols and 6 links.
  EXPECT_EQ(CountStepWork(c), 1u + 4u + 5u * 12u);
  const CCircuitCounts counts = CountCircuit(c);
  // The macro itself and the 6 symbols inside it make 7. The 4 links to its pins are counted apart
  // from the 6 inner links.
  EXPECT_EQ(counts.nSymbols, 7u);
  EXPECT_EQ(counts.nLinks, 6u);
  EXPECT_EQ(counts.nInterfaceLinks, 4u);
  EXPECT_EQ(counts.nMacros, 1u);
}

struct AdderCase {
  int nDepth;   // macros around each adder
  int nAdders;  // chained 4-bit adders
  // Operands may be wider than the chain; the test masks them to the bits the adders take.
  uint64_t a, b;
  bool bCarryIn;
};

// The test framework finds this by the argument's type, so it has to stay in the namespace of
// AdderCase. Operands print in hexadecimal, the counts after them in decimal.
void PrintTo(const AdderCase& c, std::ostream* os) {
  *os << std::hex << std::uppercase << c.a << " + " << c.b << (c.bCarryIn ? " + 1" : "") << std::dec << ", "
      << c.nAdders << " adders in " << c.nDepth << " macros";
}

class AdderChainAdds : public testing::TestWithParam<AdderCase> {};

// Steps the chain until it shows the expected sum (at most nMaxSteps); then it must hold.
::testing::AssertionResult SettlesOn(CAdderChain& chain, uint64_t nExpected, int nMaxSteps) {
  // A chain that already shows the expected sum takes no steps here and goes straight to the
  // holding check.
  int nSteps = 0;
  while (chain.ReadSum() != nExpected && nSteps < nMaxSteps) {
    chain.m_pCircuit->RunLogicStep();
    ++nSteps;
  }
  if (chain.ReadSum() != nExpected)
    return ::testing::AssertionFailure() << "shows " << chain.ReadSum() << " after " << nSteps << " steps";
  // While carries ripple through, the right sum could appear for a moment and vanish again. Three
  // further steps show whether the value stays.
  RunSteps(*chain.m_pCircuit, 3);
  if (chain.ReadSum() != nExpected) return ::testing::AssertionFailure() << "did not hold " << nExpected;
  return ::testing::AssertionSuccess();
}

TEST_P(AdderChainAdds, SettlesOnTheSum) {
  const AdderCase& t = GetParam();
  const std::unique_ptr<CMacroSymbol> pAdder = MakeNestedAdderMacro(t.nDepth);
  ASSERT_EQ(pAdder->Inputs().size(), static_cast<size_t>(ADDER_INPUTS));
  ASSERT_EQ(pAdder->Outputs().size(), static_cast<size_t>(ADDER_OUTPUTS));
  CAdderChain chain = MakeAdderChain(t.nAdders, *pAdder);
  // Four bits for each adder: 3 adders give 0xFFF. The shift limits this to 15 adders, since 16
  // would shift a 64-bit value by 64.
  const uint64_t nMask = (uint64_t{1} << (4 * t.nAdders)) - 1;
  // The allowance grows with the length of the chain and with the nesting: 3 adders at depth 1 get
  // 36 steps, 2 adders at depth 4 get 96.
  const int nMaxSteps = 12 * t.nAdders * t.nDepth;
  chain.SetOperands(t.a, t.b, t.bCarryIn);
  // The operands are masked but the sum is not, because the carry out counts as its top bit: 0xFFF
  // + 0x001 must show 0x1000.
  EXPECT_TRUE(SettlesOn(chain, (t.a & nMask) + (t.b & nMask) + (t.bCarryIn ? 1 : 0), nMaxSteps));

  // New operands on the running circuit settle too.
  chain.SetOperands(t.b ^ 0x5A5A, t.a, !t.bCarryIn);
  // The chain is not reset, so it starts from the previous sum. For 0xF + 0xF + 1 the second round
  // is 5 + 0xF without a carry, which makes 0x14, because 0xF ^ 0x5A5A keeps 5 in its low four
  // bits.
  EXPECT_TRUE(SettlesOn(chain, ((t.b ^ 0x5A5A) & nMask) + (t.a & nMask) + (t.bCarryIn ? 0 : 1), nMaxSteps));
}

// The cases run from all zeros through a full adder with carry in to 0xFFF + 0x001, where a carry
// passes through all three adders; the last two nest the macros deeper.
INSTANTIATE_TEST_SUITE_P(Generators, AdderChainAdds,
                         testing::Values(AdderCase{1, 1, 0x0, 0x0, false}, AdderCase{1, 1, 0xF, 0xF, true},
                                         AdderCase{1, 3, 0x9C4, 0x73F, false}, AdderCase{1, 3, 0xFFF, 0x001, false},
                                         AdderCase{2, 2, 0xA5, 0x5B, true}, AdderCase{4, 2, 0xFF, 0x01, false}),
                         [](const testing::TestParamInfo<AdderCase>& info) {
                           // Test names must be unique and made of letters, digits and
                           // underscores. The fourth case becomes Depth1_Adders3_FFFPlus1.
                           std::ostringstream name;
                           name << "Depth" << info.param.nDepth << "_Adders" << info.param.nAdders << "_" << std::hex
                                << std::uppercase << info.param.a << "Plus" << info.param.b
                                << (info.param.bCarryIn ? "_CarryIn" : "");
                           return name.str();
                         });

TEST(FileCircuit, MeetsTheRequestedCountsExactly) {
  const std::unique_ptr<CDataModel> pCircuit = MakeFileCircuit();
  const CCircuitCounts counts = CountCircuit(*pCircuit);
  EXPECT_EQ(counts.nSymbols, 10000u);
  EXPECT_EQ(counts.nLinks, 20000u);
  EXPECT_EQ(counts.nMacros, 100u);

  // Asks for 2 macros, 300 symbols and 400 links, fewer links for each symbol than the default
  // circuit has, so the counts must also be met when links are scarce.
  const CCircuitCounts fewLinks = CountCircuit(*MakeFileCircuit(2, 300, 400));
  EXPECT_EQ(fewLinks.nSymbols, 300u);
  EXPECT_EQ(fewLinks.nLinks, 400u);
}

TEST(FileCircuit, SavesLoadsAndSimulatesAsTheOriginal) {
  const std::unique_ptr<CDataModel> pOriginal = MakeFileCircuit(8, 1000, 2000);
  const std::vector<uint8_t> saved = WriteCircuitDocument(*pOriginal);
  CCircuitFileContents loaded = ReadCircuitFile(saved, false);
  ASSERT_EQ(loaded.m_nStatus, CCircuitFileContents::statusRead);
  // Refers to the circuit owned by loaded, which has to live as long as the copy is used.
  CDataModel& copy = *loaded.m_pCircuit;

  const CCircuitCounts counts = CountCircuit(copy);
  EXPECT_EQ(counts.nSymbols, 1000u);
  EXPECT_EQ(counts.nLinks, 2000u);
  // Each of the 8 adder macros links all its outer pins to the inside, and these links are not
  // part of the 2000.
  EXPECT_EQ(counts.nInterfaceLinks, 8u * (ADDER_INPUTS + ADDER_OUTPUTS));
  // Saving the loaded circuit must give the same bytes again, which catches anything lost or
  // reordered on the way.
  EXPECT_EQ(WriteCircuitDocument(copy), saved);

  // Both circuits take the same number of steps from what should be the same state, so any
  // difference below comes from the save or the load.
  RunSteps(*pOriginal, 40);
  RunSteps(copy, 40);
  EXPECT_EQ(AllContactValues(copy), AllContactValues(*pOriginal));
  // The saved form is compared once more after the run, which also covers stored state that does
  // not show in contact values.
  EXPECT_EQ(WriteCircuitDocument(copy), WriteCircuitDocument(*pOriginal));
}
