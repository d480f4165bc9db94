/*
 * Builds circuits in memory, from one placed symbol up to macros, adder chains, a counter and
 * seeded gate meshes, and counts what a circuit holds. Each builder appends symbols to a
 * CDataModel, which owns them, and links output contacts to input contacts through raw pointers.
 * Macros grow from the inside out: contactors with a free end in an inner circuit become the pins
 * in MakeMacroFromCircuit. The order of appending is part of the result, since pin numbers and
 * signal names follow it. An adder chain has to be run between SetOperands and ReadSum.
 */
#include "tools/circuit_generators.h"

#include <algorithm>
#include <stdexcept>

#include "model/grid.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_cnct.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_encoder4.h"
#include "symbols/symbol_pulse.h"

namespace {

// The same circuits on every run: a small linear congruential sequence.
class CPseudoRandom {
 public:
  explicit CPseudoRandom(uint32_t nSeed) : m_nState(nSeed) {}
  // 0 to n - 1 (n > 0).
  size_t Below(size_t n) {
    // Unsigned arithmetic wraps at 2^32, which serves as the modulus. The lowest 8 bits are
    // dropped because in such a sequence the low bits repeat after few steps. Each draw depends on
    // all the earlier ones, so one extra call changes the rest of a generated circuit.
    m_nState = m_nState * 1664525u + 1013904223u;
    return static_cast<size_t>((m_nState >> 8) % n);
  }

 private:
  uint32_t m_nState;
};

// Centre of the used grid point in column c and row r (both from 0): the odd lines.
POINT GridPoint(int c, int r) {
  return POINT{GRID_ORIGIN_X + GRID_STEP_X * (2 * c + 1), GRID_ORIGIN_Y + GRID_STEP_Y * (2 * r + 1)};
}

template <class T>
T* Append(CDataModel& circuit, std::unique_ptr<T> pSymbol) {
  // Taken before the move empties pSymbol. The object itself stays where it is, so the pointer
  // holds for as long as the circuit keeps the symbol.
  T* p = pSymbol.get();
  circuit.AddSymbol(std::move(pSymbol));
  return p;
}

CLogicSymbol* AppendKind(CDataModel& circuit, int nKind, POINT pt) {
  return Append(circuit, MakePlacedSymbol(nKind, pt.x, pt.y));
}

template <class T>
T* AppendKindAs(CDataModel& circuit, int nKind, POINT pt) {
  // The cast is unchecked: T has to be the class that nKind creates.
  return static_cast<T*>(AppendKind(circuit, nKind, pt));
}

CLogicContact* Out(CLogicSymbol* p, size_t i = 0) { return p->Outputs().at(i).get(); }
CLogicContact* In(CLogicSymbol* p, size_t i = 0) { return p->Inputs().at(i).get(); }

std::unique_ptr<CMacroSymbol> PlaceMacroCopy(const CMacroSymbol& source, POINT pt) {
  std::unique_ptr<CMacroSymbol> pCopy = CMacroSymbol::DuplicateMacro(source);
  pCopy->MoveTo(pt.x, pt.y);
  return pCopy;
}

// A label with its measured rectangle set as the text tool leaves it after a paint.
std::unique_ptr<CLogicText> MakeLabel(const std::string& text, POINT pt) {
  auto pText = std::make_unique<CLogicText>(text);
  pText->SetFloating(FALSE);
  pText->MoveTo(pt.x - 40, pt.y - 10);
  pText->m_rcText = RECT{pt.x - 42, pt.y - 12, pt.x + 48, pt.y + 12};
  return pText;
}

// The rows of the canvas, left to right; rows of both patterns alternate. Together they
// hold 300 inputs, every one of which is linked.
constexpr int kCanvasColumns = 15;
constexpr int kCanvasRows = 10;
// Both arrays need exactly kCanvasColumns entries, since missing ones would be filled with 0. This
// row has 28 inputs and the other 32, so five of each give the 300.
constexpr int kRowWithAllKinds[kCanvasColumns] = {KIND_AND,      KIND_OR,   KIND_XOR,   KIND_NAND,     KIND_NOR,
                                                  KIND_NOT,      KIND_DATA, KIND_PULSE, KIND_ENCODER4, KIND_DECODER4,
                                                  KIND_ENCODER8, KIND_CNCT, KIND_MACRO, KIND_TEXT,     KIND_AND};
constexpr int kRowOfGates[kCanvasColumns] = {KIND_AND,      KIND_OR,       KIND_XOR,  KIND_NAND,     KIND_NOR,
                                             KIND_ENCODER8, KIND_DATA,     KIND_OR,   KIND_ENCODER4, KIND_XOR,
                                             KIND_NAND,     KIND_DECODER4, KIND_CNCT, KIND_MACRO,    KIND_NOT};

}  // namespace

std::unique_ptr<CLogicSymbol> MakePlacedSymbol(int nKind, int x, int y) {
  std::unique_ptr<CLogicSymbol> pPrototype = CreateSymbolPrototype(nKind);
  if (!pPrototype) throw std::invalid_argument("no placement tool for this kind");
  std::unique_ptr<CLogicSymbol> pPlaced(pPrototype->Clone());
  pPlaced->PlaceAt(x, y);
  return pPlaced;
}

std::unique_ptr<CMacroSymbol> MakeMacroFromCircuit(std::shared_ptr<CDataModel> pInner, const std::string& strName,
                                                   const std::string& strDescription) {
  // The contact lists point into pInner, so the macro has to keep that circuit alive, which the
  // assignment to m_pInnerModel does. owners is only scratch space for the two calls.
  std::vector<CLogicSymbol*> owners;
  std::vector<CLogicContact*> inputs;
  std::vector<CLogicContact*> outputs;
  pInner->CollectFreeConnectorInputs(owners, inputs);
  owners.clear();
  pInner->CollectFreeConnectorOutputs(owners, outputs);
  RECT rcFrame{};
  pInner->GetExtent(rcFrame);
  InflateRect(&rcFrame, 20, 20);
  auto pMacro = std::make_unique<CMacroSymbol>(inputs, outputs, rcFrame);
  pMacro->m_strName = strName;
  pMacro->m_strDescription = strDescription;
  pMacro->m_pInnerModel = std::move(pInner);
  return pMacro;
}

std::unique_ptr<CMacroSymbol> MakeHalfAdderMacro() {
  auto pInner = std::make_shared<CDataModel>();
  CDataModel& c = *pInner;
  // The order of the contactors fixes the pins: pA and pB become inputs 0 and 1, the sum is output
  // 0 and the carry output 1.
  CLogicSymbol* pA = AppendKind(c, KIND_CNCT, GridPoint(0, 0));
  CLogicSymbol* pB = AppendKind(c, KIND_CNCT, GridPoint(0, 1));
  CLogicSymbol* pXor = AppendKind(c, KIND_XOR, GridPoint(1, 0));
  CLogicSymbol* pAnd = AppendKind(c, KIND_AND, GridPoint(1, 1));
  CLogicSymbol* pS = AppendKind(c, KIND_CNCT, GridPoint(2, 0));
  CLogicSymbol* pC = AppendKind(c, KIND_CNCT, GridPoint(2, 1));
  c.AddLink(Out(pA), In(pXor, 0));
  c.AddLink(Out(pB), In(pXor, 1));
  c.AddLink(Out(pA), In(pAnd, 0));
  c.AddLink(Out(pB), In(pAnd, 1));
  c.AddLink(Out(pXor), In(pS));
  c.AddLink(Out(pAnd), In(pC));
  return MakeMacroFromCircuit(pInner, "HALF", "semisumador");
}

std::unique_ptr<CDataModel> MakeCanvasCircuit() {
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  const std::unique_ptr<CMacroSymbol> pHalfAdder = MakeHalfAdderMacro();
  std::vector<std::vector<CLogicSymbol*>> rows(kCanvasRows);
  // Counts data bits and pulse generators together, so that their levels alternate over the whole
  // canvas: the first row gets 0 and 1, the second 0, the third 1 and 0.
  int nSource = 0;
  for (int r = 0; r < kCanvasRows; ++r) {
    const int* kinds = (r % 2 == 0) ? kRowWithAllKinds : kRowOfGates;
    for (int col = 0; col < kCanvasColumns; ++col) {
      const POINT pt = GridPoint(col, r);
      CLogicSymbol* pSymbol = nullptr;
      switch (kinds[col]) {
        case KIND_MACRO: pSymbol = Append(c, PlaceMacroCopy(*pHalfAdder, pt)); break;
        case KIND_TEXT: pSymbol = Append(c, MakeLabel("Fila " + std::to_string(r + 1), pt)); break;
        default: pSymbol = AppendKind(c, kinds[col], pt); break;
      }
      // The sources start with both levels present, so that the picture shows both colours.
      if (auto* pData = dynamic_cast<CSymbol_DATA*>(pSymbol)) pData->m_nBit = nSource++ % 2;
      if (auto* pPulse = dynamic_cast<CSymbol_PULSE*>(pSymbol)) {
        pPulse->m_nState = nSource++ % 2;
        pPulse->m_nInterval = 3 + r;
      }
      if (auto* pDecoder = dynamic_cast<CSymbolDECODER4*>(pSymbol)) pDecoder->m_nNumber = (5 * r + 3) % 16;
      rows[r].push_back(pSymbol);
    }
  }
  // Each input is fed from an output of its own row or the row above.
  CPseudoRandom random(1920);
  // Runs once all the rows are filled, because a row also feeds itself; the circuit may therefore
  // contain feedback, even from a symbol to its own input. The top row has none above it and draws
  // from its own outputs only.
  for (int r = 0; r < kCanvasRows; ++r) {
    std::vector<CLogicContact*> sources;
    for (int rr = std::max(0, r - 1); rr <= r; ++rr)
      for (CLogicSymbol* p : rows[rr])
        for (auto& pOut : p->Outputs()) sources.push_back(pOut.get());
    for (CLogicSymbol* p : rows[r])
      for (auto& pIn : p->Inputs()) c.AddLink(sources[random.Below(sources.size())], pIn.get());
  }
  // A first step gives every contact the value it carries, as on a running canvas.
  c.RunLogicStep();
  return pCircuit;
}

std::unique_ptr<CMacroSymbol> MakeRippleAdderMacro() {
  auto pInner = std::make_shared<CDataModel>();
  CDataModel& c = *pInner;
  CLogicSymbol* pins[ADDER_INPUTS];
  // These contactors become the macro's inputs in this order: the bits of A at 0 to 3, those of B
  // at 4 to 7 and the carry at ADDER_CARRY_IN. MakeAdderChain links by the same numbers.
  for (int i = 0; i < ADDER_INPUTS; ++i) pins[i] = AppendKind(c, KIND_CNCT, GridPoint(0, i));
  CLogicContact* pCarry = Out(pins[ADDER_CARRY_IN]);
  CLogicContact* sums[4];
  // One full adder per bit. pCarry is the carry into the current bit and moves on to the bit's OR
  // at the end. With A, B and carry all 1, pHalf is 0, pSum 1, pBoth 1, pPass 0 and pCarryOut 1,
  // which reads as 3.
  for (int bit = 0; bit < 4; ++bit) {
    CLogicContact* pA = Out(pins[bit]);
    CLogicContact* pB = Out(pins[4 + bit]);
    const int r = 2 * bit;
    CLogicSymbol* pHalf = AppendKind(c, KIND_XOR, GridPoint(1, r));
    CLogicSymbol* pSum = AppendKind(c, KIND_XOR, GridPoint(2, r));
    CLogicSymbol* pBoth = AppendKind(c, KIND_AND, GridPoint(1, r + 1));
    CLogicSymbol* pPass = AppendKind(c, KIND_AND, GridPoint(2, r + 1));
    CLogicSymbol* pCarryOut = AppendKind(c, KIND_OR, GridPoint(3, r + 1));
    c.AddLink(pA, In(pHalf, 0));
    c.AddLink(pB, In(pHalf, 1));
    c.AddLink(pA, In(pBoth, 0));
    c.AddLink(pB, In(pBoth, 1));
    c.AddLink(Out(pHalf), In(pSum, 0));
    c.AddLink(pCarry, In(pSum, 1));
    c.AddLink(Out(pHalf), In(pPass, 0));
    c.AddLink(pCarry, In(pPass, 1));
    c.AddLink(Out(pBoth), In(pCarryOut, 0));
    c.AddLink(Out(pPass), In(pCarryOut, 1));
    sums[bit] = Out(pSum);
    pCarry = Out(pCarryOut);
  }
  for (int bit = 0; bit < 4; ++bit) c.AddLink(sums[bit], In(AppendKind(c, KIND_CNCT, GridPoint(4, 2 * bit))));
  c.AddLink(pCarry, In(AppendKind(c, KIND_CNCT, GridPoint(4, 8))));
  return MakeMacroFromCircuit(pInner, "ADD4", "sumador de 4 bits");
}

std::unique_ptr<CMacroSymbol> MakeNestedAdderMacro(int nDepth) {
  // A depth of 1 or less returns this plain adder. Each further level wraps the macro so far in a
  // circuit of its own, so depth 3 gives ADD4N3 around ADD4N2 around ADD4.
  std::unique_ptr<CMacroSymbol> pMacro = MakeRippleAdderMacro();
  for (int nLevel = 2; nLevel <= nDepth; ++nLevel) {
    auto pInner = std::make_shared<CDataModel>();
    CDataModel& c = *pInner;
    std::vector<CLogicSymbol*> inputPins;
    // One contactor for each pin, in the same order, so that every level shows the pins of the
    // plain adder and MakeAdderChain accepts it in the same way.
    for (size_t i = 0; i < pMacro->Inputs().size(); ++i)
      inputPins.push_back(AppendKind(c, KIND_CNCT, GridPoint(0, static_cast<int>(i))));
    CMacroSymbol* pLower = Append(c, PlaceMacroCopy(*pMacro, GridPoint(1, 4)));
    for (size_t i = 0; i < inputPins.size(); ++i) c.AddLink(Out(inputPins[i]), In(pLower, i));
    for (size_t j = 0; j < pLower->Outputs().size(); ++j)
      c.AddLink(Out(pLower, j), In(AppendKind(c, KIND_CNCT, GridPoint(2, static_cast<int>(j)))));
    pMacro = MakeMacroFromCircuit(pInner, "ADD4N" + std::to_string(nLevel), "sumador anidado");
  }
  return pMacro;
}

namespace {

// The 4-bit digit k of a 64-bit number; digits beyond the number are 0.
int32_t Digit(uint64_t n, size_t k) { return k < 16 ? static_cast<int32_t>((n >> (4 * k)) & 0xF) : 0; }

}  // namespace

void CAdderChain::SetOperands(uint64_t a, uint64_t b, bool bCarryIn) {
  // Only the sources change here; the encoders keep their old sum until the circuit is run. With
  // two adders a = 200, hex C8, puts 8 in the first decoder and 12 in the second. Digits above the
  // last adder are dropped.
  for (size_t k = 0; k < m_adders.size(); ++k) {
    m_operandsA[k]->m_nNumber = Digit(a, k);
    m_operandsB[k]->m_nNumber = Digit(b, k);
  }
  m_pCarryIn->m_nBit = bCarryIn ? 1 : 0;
}

uint64_t CAdderChain::ReadSum() const {
  // 15 adders fill 60 bits and their carry takes bit 60. With 16 the carry would need bit 64, and
  // shifting a 64-bit value by 64 is undefined.
  if (m_sums.size() > 15) throw std::logic_error("the sum of more than 15 adders does not fit 64 bits");
  uint64_t nSum = 0;
  for (size_t k = 0; k < m_sums.size(); ++k) nSum |= static_cast<uint64_t>(m_sums[k]->m_nNumber & 0xF) << (4 * k);
  if (m_pCarryOut->Inputs()[0]->m_nValue != 0) nSum |= uint64_t{1} << (4 * m_sums.size());
  return nSum;
}

CAdderChain MakeAdderChain(int nAdders, const CMacroSymbol& adder) {
  if (adder.Inputs().size() != ADDER_INPUTS || adder.Outputs().size() != ADDER_OUTPUTS)
    throw std::invalid_argument("not an adder macro");
  CAdderChain chain;
  chain.m_pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *chain.m_pCircuit;
  constexpr int kUnitsPerRow = 8;
  chain.m_pCarryIn = AppendKindAs<CSymbol_DATA>(c, KIND_DATA, GridPoint(0, 0));
  CLogicContact* pCarry = Out(chain.m_pCarryIn);
  for (int k = 0; k < nAdders; ++k) {
    // A unit takes three columns and two rows, and the fourth column stays free. The tenth unit, k
    // = 9, starts in column 5 of row 2.
    const int col = 1 + 4 * (k % kUnitsPerRow);
    const int row = 2 * (k / kUnitsPerRow);
    // The order inside a unit numbers the signals: the first has DEC1 for A, DEC2 for B and E4-1
    // for the sum, the second DEC3, DEC4 and E4-2.
    auto* pA = AppendKindAs<CSymbolDECODER4>(c, KIND_DECODER4, GridPoint(col, row));
    auto* pB = AppendKindAs<CSymbolDECODER4>(c, KIND_DECODER4, GridPoint(col, row + 1));
    CMacroSymbol* pAdder = Append(c, PlaceMacroCopy(adder, GridPoint(col + 1, row)));
    auto* pSum = AppendKindAs<CSymbolENCODER4>(c, KIND_ENCODER4, GridPoint(col + 2, row));
    for (int bit = 0; bit < 4; ++bit) {
      c.AddLink(Out(pA, bit), In(pAdder, bit));
      c.AddLink(Out(pB, bit), In(pAdder, 4 + bit));
      c.AddLink(Out(pAdder, bit), In(pSum, bit));
    }
    c.AddLink(pCarry, In(pAdder, ADDER_CARRY_IN));
    pCarry = Out(pAdder, ADDER_CARRY_OUT);
    // These pointers refer to symbols owned by m_pCircuit. They survive a move of that unique_ptr,
    // but not the end of the circuit.
    chain.m_operandsA.push_back(pA);
    chain.m_operandsB.push_back(pB);
    chain.m_adders.push_back(pAdder);
    chain.m_sums.push_back(pSum);
  }
  chain.m_pCarryOut = AppendKindAs<CSymbol_CNCT>(c, KIND_CNCT, GridPoint(0, 1));
  c.AddLink(pCarry, In(chain.m_pCarryOut));
  return chain;
}

std::unique_ptr<CDataModel> MakeFileCircuit(int nAdders, size_t nSymbols, size_t nLinks) {
  const std::unique_ptr<CMacroSymbol> pAdder = MakeRippleAdderMacro();
  CAdderChain chain = MakeAdderChain(nAdders, *pAdder);
  // Each pair of digits adds up to 15, F + 0, E + 1 and so on, so the carry in has to travel
  // through every one of the first sixteen adders.
  chain.SetOperands(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, true);
  std::unique_ptr<CDataModel> pCircuit = std::move(chain.m_pCircuit);
  CDataModel& c = *pCircuit;

  const CCircuitCounts counts = CountCircuit(c);
  // The counts include the insides of the macros. This check comes before the subtractions because
  // unsigned differences would wrap.
  if (counts.nSymbols > nSymbols || counts.nLinks > nLinks) throw std::invalid_argument("no room for the adders");
  // The rest is a mesh of 8-bit encoders (8 links each), NOT gates (1), two-input gates (2)
  // and, when links are scarce, data symbols (0), in the numbers that meet both counts.
  const size_t nRestSymbols = nSymbols - counts.nSymbols;
  const size_t nRestLinks = nLinks - counts.nLinks;
  size_t nEncoders = 0, nNots = 0, nData = 0;
  // Starts from two-input gates alone, at 2 links each. An encoder in place of a gate adds 6 links
  // and a NOT takes 1 away, so the encoders are rounded up and the NOTs remove the surplus. For
  // 100 symbols and 210 links that is 2 encoders, 2 NOTs and 96 gates: 16 + 2 + 192 = 210.
  if (nRestLinks >= 2 * nRestSymbols) {
    nEncoders = (nRestLinks - 2 * nRestSymbols + 5) / 6;
    nNots = 6 * nEncoders - (nRestLinks - 2 * nRestSymbols);
  } else {
    // For 10 symbols and 13 links this gives 10 - 6 = 4 data symbols. The odd link needs a NOT,
    // which takes the place of one of them, so 3 data symbols, 1 NOT and 6 gates use 0 + 1 + 12 =
    // 13 links.
    nData = nRestSymbols - nRestLinks / 2;
    nNots = nRestLinks % 2;
    if (nNots > 0 && nData > 0) --nData;
  }
  if (nEncoders + nNots + nData > nRestSymbols) throw std::invalid_argument("counts out of reach");

  std::vector<CLogicContact*> sources;
  for (auto& pSymbol : c.GetSymbols())
    for (auto& pOut : pSymbol->Outputs()) sources.push_back(pOut.get());
  constexpr int kGateKinds[] = {KIND_AND, KIND_OR, KIND_XOR, KIND_NAND, KIND_NOR};
  constexpr int kMeshColumns = 100;
  // The chain takes two rows for each eight adders begun, and two more are left free. 16 adders
  // fill rows 0 to 3, so the mesh starts in row 6.
  const int nFirstRow = 2 * ((nAdders + 7) / 8) + 2;
  CPseudoRandom random(10000);
  const size_t nMesh = nRestSymbols;
  for (size_t n = 0; n < nMesh; ++n) {
    int nKind = kGateKinds[n % 5];
    if (n < nEncoders)
      nKind = KIND_ENCODER8;
    else if (n < nEncoders + nNots)
      nKind = KIND_NOT;
    else if (n < nEncoders + nNots + nData)
      nKind = KIND_DATA;
    const POINT pt = GridPoint(static_cast<int>(n % kMeshColumns), nFirstRow + static_cast<int>(n / kMeshColumns));
    CLogicSymbol* pSymbol = AppendKind(c, nKind, pt);
    // The inputs are linked before the symbol's own outputs join sources, so the mesh reads only
    // earlier symbols and adds no loop. sources is not empty even without adders, since the chain
    // has its carry-in bit.
    for (auto& pIn : pSymbol->Inputs()) c.AddLink(sources[random.Below(sources.size())], pIn.get());
    for (auto& pOut : pSymbol->Outputs()) sources.push_back(pOut.get());
  }
  return pCircuit;
}

CCircuitCounts CountCircuit(const CDataModel& circuit) {
  CCircuitCounts counts;
  counts.nSymbols = circuit.GetSymbols().size();
  counts.nLinks = circuit.GetLinks().size();
  for (const auto& pSymbol : circuit.GetSymbols()) {
    const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get());
    if (pMacro == nullptr) continue;
    ++counts.nMacros;
    counts.nInterfaceLinks += pMacro->m_interfaceLinks.size();
    if (!pMacro->m_pInnerModel) continue;
    const CCircuitCounts inner = CountCircuit(*pMacro->m_pInnerModel);
    counts.nSymbols += inner.nSymbols;
    counts.nLinks += inner.nLinks;
    counts.nInterfaceLinks += inner.nInterfaceLinks;
    counts.nMacros += inner.nMacros;
  }
  return counts;
}

uint64_t CountStepWork(const CDataModel& circuit) {
  uint64_t nWork = circuit.GetSymbols().size() + circuit.GetLinks().size();
  for (const auto& pSymbol : circuit.GetSymbols()) {
    const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get());
    if (pMacro == nullptr) continue;
    nWork += pMacro->m_interfaceLinks.size();
    // The factor applies again at each level, so a circuit two macros deep weighs kInnerPasses
    // squared. A macro without an inner model adds only its interface links.
    if (pMacro->m_pInnerModel) nWork += CMacroSymbol::kInnerPasses * CountStepWork(*pMacro->m_pInnerModel);
  }
  return nWork;
}

namespace {

CLogicSymbol* Nand(CDataModel& c, int col, int row, CLogicContact* pA, CLogicContact* pB) {
  CLogicSymbol* pGate = AppendKind(c, KIND_NAND, GridPoint(col, row));
  c.AddLink(pA, In(pGate, 0));
  c.AddLink(pB, In(pGate, 1));
  return pGate;
}

// A gated D latch: transparent while pEnable is high. Returns its Q gate; its gates stand
// in columns col and col + 1, rows row and row + 1. Its cross-coupled pair starts holding
// a 0: from all-low contacts the pair would swing for ever while the latch holds.
CLogicSymbol* GatedLatch(CDataModel& c, int col, int row, CLogicContact* pD, CLogicContact* pEnable) {
  // While pEnable is high, pSet is NOT D and pReset is D, so Q follows D. While it is low both are
  // 1 and the cross-coupled pair keeps its value.
  CLogicSymbol* pSet = Nand(c, col, row, pD, pEnable);
  CLogicSymbol* pReset = Nand(c, col, row + 1, Out(pSet), pEnable);
  CLogicSymbol* pQ = AppendKind(c, KIND_NAND, GridPoint(col + 1, row));
  CLogicSymbol* pQBar = AppendKind(c, KIND_NAND, GridPoint(col + 1, row + 1));
  c.AddLink(Out(pSet), In(pQ, 0));
  c.AddLink(Out(pQBar), In(pQ, 1));
  c.AddLink(Out(pReset), In(pQBar, 0));
  c.AddLink(Out(pQ), In(pQBar, 1));
  // With Q left low these levels agree with a latch that is closed. They are set on output
  // contacts only, so the links have to be propagated before the first step, as MakeNandCounter4
  // does.
  Out(pSet)->m_nValue = 1;
  Out(pReset)->m_nValue = 1;
  Out(pQBar)->m_nValue = 1;
  return pQ;
}

void SettleByEditorSteps(CDataModel& c) {
  for (int i = 0; i < 64; ++i) c.RunLogicStep();
}

}  // namespace

CNandCounter MakeNandCounter4() {
  CNandCounter counter;
  counter.m_pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *counter.m_pCircuit;
  counter.m_pClock = AppendKindAs<CSymbol_DATA>(c, KIND_DATA, GridPoint(0, 0));
  CLogicContact* pClock = Out(counter.m_pClock);
  CLogicSymbol* pClockBar = Nand(c, 1, 0, pClock, pClock);
  counter.m_pCount = AppendKindAs<CSymbolENCODER4>(c, KIND_ENCODER4, GridPoint(12, 0));
  // Each stage toggles when every lower bit is high: D = Q XOR carry, carry' = Q AND carry.
  // The first stage's carry is a constant high, the clock's NAND with its own inverse.
  CLogicContact* pCarry = Out(Nand(c, 1, 1, pClock, Out(pClockBar)));
  for (int bit = 0; bit < 4; ++bit) {
    const int row = 4 * bit + 2;
    // The slave's Q is made first so that the XOR can read it; its latch is wired after.
    CLogicSymbol* pXorA = AppendKind(c, KIND_NAND, GridPoint(2, row));
    CLogicSymbol* pXorB = AppendKind(c, KIND_NAND, GridPoint(3, row));
    CLogicSymbol* pXorC = AppendKind(c, KIND_NAND, GridPoint(3, row + 1));
    CLogicSymbol* pXorOut = Nand(c, 4, row, Out(pXorB), Out(pXorC));
    // The master follows its input while the clock is low and the slave while it is high, so Q
    // changes once for each rise. If both were open together, the new Q would run back through the
    // XOR and toggle again.
    CLogicSymbol* pMaster = GatedLatch(c, 5, row, Out(pXorOut), Out(pClockBar));
    CLogicSymbol* pSlave = GatedLatch(c, 7, row, Out(pMaster), pClock);
    CLogicContact* pQ = Out(pSlave);
    // With Q and carry both 1, pXorA is 0, pXorB and pXorC are 1 and pXorOut is 0, so the bit
    // flips. With carry 0, pXorA is 1, pXorB is 0 and pXorOut is 1, so Q is kept.
    c.AddLink(pQ, In(pXorA, 0));
    c.AddLink(pCarry, In(pXorA, 1));
    c.AddLink(pQ, In(pXorB, 0));
    c.AddLink(Out(pXorA), In(pXorB, 1));
    c.AddLink(Out(pXorA), In(pXorC, 0));
    c.AddLink(pCarry, In(pXorC, 1));
    c.AddLink(pQ, In(counter.m_pCount, static_cast<size_t>(bit)));
    // carry' = NOT(NAND(Q, carry)): the XOR's first gate already is that NAND.
    if (bit < 3) pCarry = Out(Nand(c, 9, row, Out(pXorA), Out(pXorA)));
  }
  // The latches' starting values reach the gates they feed; the rest settles from there.
  for (const auto& pLink : c.GetLinks()) pLink->Propagate();
  SettleByEditorSteps(c);
  return counter;
}

std::unique_ptr<CDataModel> MakeRippleAdderCircuit(int nBits) {
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  std::vector<CLogicSymbol*> a(static_cast<size_t>(nBits)), b(static_cast<size_t>(nBits));
  // Highest bit first, all of a, then all of b, then the carry. A truth table takes its inputs in
  // circuit order, so its row number reads as these three numbers side by side.
  for (int i = nBits - 1; i >= 0; --i)
    a[static_cast<size_t>(i)] = AppendKind(c, KIND_DATA, GridPoint(0, nBits - 1 - i));
  for (int i = nBits - 1; i >= 0; --i)
    b[static_cast<size_t>(i)] = AppendKind(c, KIND_DATA, GridPoint(1, nBits - 1 - i));
  CLogicContact* pCarry = Out(AppendKind(c, KIND_DATA, GridPoint(2, 0)));
  for (int i = 0; i < nBits; ++i) {
    const int nRow = 2 * i;
    // Five gates per bit, in this order, which the signal names depend on. No contactors are added
    // at the end: the sums and the last carry drive no link, and that is what makes them the
    // table's outputs.
    CLogicSymbol* pHalf = AppendKind(c, KIND_XOR, GridPoint(3, nRow));
    CLogicSymbol* pSum = AppendKind(c, KIND_XOR, GridPoint(4, nRow));
    CLogicSymbol* pBoth = AppendKind(c, KIND_AND, GridPoint(3, nRow + 1));
    CLogicSymbol* pPass = AppendKind(c, KIND_AND, GridPoint(4, nRow + 1));
    CLogicSymbol* pCarryOut = AppendKind(c, KIND_OR, GridPoint(5, nRow + 1));
    CLogicContact* pA = Out(a[static_cast<size_t>(i)]);
    CLogicContact* pB = Out(b[static_cast<size_t>(i)]);
    c.AddLink(pA, In(pHalf, 0));
    c.AddLink(pB, In(pHalf, 1));
    c.AddLink(Out(pHalf), In(pSum, 0));
    c.AddLink(pCarry, In(pSum, 1));
    c.AddLink(pA, In(pBoth, 0));
    c.AddLink(pB, In(pBoth, 1));
    c.AddLink(Out(pHalf), In(pPass, 0));
    c.AddLink(pCarry, In(pPass, 1));
    c.AddLink(Out(pBoth), In(pCarryOut, 0));
    c.AddLink(Out(pPass), In(pCarryOut, 1));
    pCarry = Out(pCarryOut);
  }
  return pCircuit;
}

std::unique_ptr<CDataModel> MakeLayeredGateCircuit(int nInputs, int nLayers, int nWidth, uint32_t nSeed) {
  static const int kinds[] = {KIND_AND, KIND_OR, KIND_XOR, KIND_NAND, KIND_NOR};
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  CPseudoRandom random(nSeed);
  std::vector<CLogicContact*> previous;
  for (int i = 0; i < nInputs; ++i) previous.push_back(Out(AppendKind(c, KIND_DATA, GridPoint(0, i))));
  size_t nKind = 0;
  for (int layer = 0; layer < nLayers; ++layer) {
    std::vector<CLogicContact*> current;
    for (int g = 0; g < nWidth; ++g) {
      CLogicSymbol* pGate = AppendKind(c, kinds[nKind++ % std::size(kinds)], GridPoint(1 + layer, g));
      // Choosing by position reads every output of the layer before when nWidth is at least that
      // layer's size. The second input is drawn and may hit the same contact. nInputs must be at
      // least 1, or the remainder divides by zero.
      c.AddLink(previous[static_cast<size_t>(g) % previous.size()], In(pGate, 0));
      c.AddLink(previous[random.Below(previous.size())], In(pGate, 1));
      current.push_back(Out(pGate));
    }
    // Replaced only when the layer is complete, so gates read the layer before and not their
    // neighbours, and the circuit has no feedback.
    previous = std::move(current);
  }
  return pCircuit;
}
