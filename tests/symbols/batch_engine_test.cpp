// The batch engine against the editor's own step: random circuits of every kind (gates
// with any number of inputs, contactors, sources, displays, labels, macros nested three
// deep, feedback loops and oscillators) run side by side, and every contact of every
// copy must agree at every step, in every one of the 64 lanes.
#include <gtest/gtest.h>

#include <random>

#include "model/batch_engine.h"
#include "model/batch_program.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_pulse.h"

namespace {

// Every contact of a circuit in a fixed order, those inside macros included: two copies
// of one circuit list corresponding contacts at the same places.
void CollectContacts(const CDataModel& circuit, std::vector<CLogicContact*>& contacts) {
  for (const auto& pSymbol : circuit.GetSymbols()) {
    for (const auto& p : pSymbol->Inputs()) contacts.push_back(p.get());
    for (const auto& p : pSymbol->Outputs()) contacts.push_back(p.get());
    if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get()); pMacro && pMacro->m_pInnerModel)
      CollectContacts(*pMacro->m_pInnerModel, contacts);
  }
}

std::vector<CLogicContact*> ContactsOf(const CDataModel& circuit) {
  std::vector<CLogicContact*> contacts;
  CollectContacts(circuit, contacts);
  return contacts;
}

class CRandomCircuits {
 public:
  explicit CRandomCircuits(unsigned nSeed) : m_rng(nSeed) {}

  // nDepth: how many macro levels may still sit inside.
  std::shared_ptr<CDataModel> Make(int nDepth, bool bWithPins) {
    auto pCircuit = std::make_shared<CDataModel>();
    const int nSymbols = Uniform(3, 14);
    if (bWithPins)  // contactors left free at one end become the macro's pins
      for (int i = 0; i < 4; ++i) pCircuit->AddSymbol(CreateSymbolPrototype(KIND_CNCT));
    for (int i = 0; i < nSymbols; ++i) pCircuit->AddSymbol(MakeSymbol(nDepth));
    Wire(*pCircuit, bWithPins ? 4 : 0);
    return pCircuit;
  }

  // A random 0 or 1 on every contact, as a saved circuit may hold.
  void RandomiseValues(const CDataModel& circuit) {
    for (CLogicContact* pContact : ContactsOf(circuit)) pContact->m_nValue = Uniform(0, 1);
  }

  int Uniform(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(m_rng); }

 private:
  std::unique_ptr<CLogicSymbol> MakeSymbol(int nDepth) {
    static const int kinds[] = {KIND_NOT,      KIND_AND,  KIND_XOR,   KIND_OR,       KIND_NAND,
                                KIND_NOR,      KIND_DATA, KIND_PULSE, KIND_ENCODER4, KIND_DECODER4,
                                KIND_ENCODER8, KIND_CNCT, KIND_TEXT,  KIND_MACRO};
    const int nKind = kinds[Uniform(0, static_cast<int>(std::size(kinds)) - 1)];
    if (nKind == KIND_TEXT) return std::make_unique<CLogicText>("etiqueta");
    if (nKind == KIND_MACRO) {
      if (nDepth == 0) return CreateSymbolPrototype(KIND_XOR);
      std::shared_ptr<CDataModel> pInner = Make(nDepth - 1, true);
      std::vector<CLogicSymbol*> owners;
      std::vector<CLogicContact*> inputs, outputs;
      pInner->CollectFreeConnectorInputs(owners, inputs);
      pInner->CollectFreeConnectorOutputs(owners, outputs);
      if (inputs.size() > 8) inputs.resize(8);
      if (outputs.size() > 8) outputs.resize(8);
      auto pMacro = std::make_unique<CMacroSymbol>(inputs, outputs, RECT{0, 0, 100, 100});
      pMacro->m_pInnerModel = pInner;
      return pMacro;
    }
    std::unique_ptr<CLogicSymbol> pSymbol = CreateSymbolPrototype(nKind);
    pSymbol->SetFloating(FALSE);
    if (nKind == KIND_DATA) static_cast<CSymbol_DATA&>(*pSymbol).m_nBit = Uniform(0, 1);
    if (nKind == KIND_PULSE) static_cast<CSymbol_PULSE&>(*pSymbol).m_nState = Uniform(0, 1);
    if (nKind == KIND_DECODER4) static_cast<CSymbolDECODER4&>(*pSymbol).m_nNumber = Uniform(0, 17);
    if (nKind >= KIND_NOT && nKind <= KIND_NOR && Uniform(0, 5) == 0) {
      // A gate as a damaged file may hold it: inputs added or gone.
      if (Uniform(0, 1) == 0)
        pSymbol->AddInputs(Uniform(1, 3));
      else
        pSymbol->DropInputs(pSymbol->Inputs().size());
    }
    return pSymbol;
  }

  // Links from random outputs (loops and oscillators come by themselves) to most inputs,
  // a few inputs fed twice; the first nPins contactors keep their inputs free and every
  // other contactor's output drives nothing, so that macros get pins both ways.
  void Wire(CDataModel& circuit, size_t nPins) {
    std::vector<CLogicContact*> outputs, inputs;
    const SymbolList& symbols = circuit.GetSymbols();
    for (size_t s = 0; s < symbols.size(); ++s) {
      const bool bPin = s < nPins;
      if (!bPin || s % 2 == 1)
        for (const auto& p : symbols[s]->Inputs()) inputs.push_back(p.get());
      if (!bPin || s % 2 == 0)
        for (const auto& p : symbols[s]->Outputs()) outputs.push_back(p.get());
    }
    if (outputs.empty()) return;
    for (CLogicContact* pInput : inputs) {
      const int nLinks = Uniform(0, 9) == 0 ? 0 : (Uniform(0, 9) == 0 ? 2 : 1);
      for (int k = 0; k < nLinks; ++k)
        circuit.AddLink(outputs[static_cast<size_t>(Uniform(0, static_cast<int>(outputs.size()) - 1))], pInput);
    }
  }

  std::mt19937 m_rng;
};

void SetSources(const CDataModel& circuit, CRandomCircuits& random) {
  for (const auto& pSymbol : circuit.GetSymbols()) {
    if (auto* pData = dynamic_cast<CSymbol_DATA*>(pSymbol.get())) pData->m_nBit = random.Uniform(0, 1);
    if (auto* pPulse = dynamic_cast<CSymbol_PULSE*>(pSymbol.get())) pPulse->m_nState = random.Uniform(0, 1);
    if (auto* pDecoder = dynamic_cast<CSymbolDECODER4*>(pSymbol.get())) pDecoder->m_nNumber = random.Uniform(0, 15);
  }
}

// The lanes of each source bit, from the 64 copies' sources.
void LoadSources(CBatchEngine& engine, const std::vector<std::unique_ptr<CDataModel>>& copies) {
  const CBatchProgram& program = engine.Program();
  size_t nBit = 0;
  for (size_t s = 0; s < program.Sources().size(); ++s) {
    const SBatchSource& source = program.Sources()[s];
    // The sources are the top-level symbols that describe themselves as such, in order.
    size_t nIndex = 0;
    const SymbolList& original = copies[0]->GetSymbols();
    while (original[nIndex].get() != source.pSymbol) ++nIndex;
    for (int k = 0; k < source.nWidth; ++k, ++nBit) {
      uint64_t nLanes = 0;
      for (size_t lane = 0; lane < copies.size(); ++lane) {
        const CLogicSymbol* pSymbol = copies[lane]->GetSymbols()[nIndex].get();
        uint32_t nValue = 0;
        if (auto* pData = dynamic_cast<const CSymbol_DATA*>(pSymbol)) nValue = pData->m_nBit != 0;
        if (auto* pPulse = dynamic_cast<const CSymbol_PULSE*>(pSymbol)) nValue = pPulse->m_nState != 0;
        if (auto* pDecoder = dynamic_cast<const CSymbolDECODER4*>(pSymbol))  // above 15: all low
          nValue = pDecoder->m_nNumber > 15 ? 0 : static_cast<uint32_t>(pDecoder->m_nNumber);
        if ((nValue >> k) & 1u) nLanes |= uint64_t{1} << lane;
      }
      engine.SetSourceBit(nBit, nLanes);
    }
  }
}

TEST(BatchEngineTest, EveryContactOfEveryLaneAgreesWithTheEditorsStepOnRandomCircuits) {
  constexpr int kCircuits = 60;
  constexpr int kSteps = 24;
  for (int nSeed = 1; nSeed <= kCircuits; ++nSeed) {
    SCOPED_TRACE("seed " + std::to_string(nSeed));
    CRandomCircuits random(static_cast<unsigned>(nSeed));
    std::shared_ptr<CDataModel> pOriginal = random.Make(3, false);
    random.RandomiseValues(*pOriginal);
    const std::vector<CLogicContact*> originalContacts = ContactsOf(*pOriginal);

    // 64 copies with the original's contact values and their own sources: lane l runs copy l.
    std::vector<std::unique_ptr<CDataModel>> copies;
    std::vector<std::vector<CLogicContact*>> contacts;
    for (int lane = 0; lane < 64; ++lane) {
      copies.push_back(std::make_unique<CDataModel>(*pOriginal));
      contacts.push_back(ContactsOf(*copies.back()));
      ASSERT_EQ(contacts.back().size(), originalContacts.size());
      for (size_t k = 0; k < originalContacts.size(); ++k) contacts.back()[k]->m_nValue = originalContacts[k]->m_nValue;
      if (lane > 0) SetSources(*copies.back(), random);
    }

    std::string strProblem;
    std::unique_ptr<CBatchProgram> pProgram = CBatchProgram::Compile(*copies[0], strProblem);
    ASSERT_TRUE(pProgram) << strProblem;
    CBatchEngine engine(*pProgram);
    engine.LoadCircuitState();
    LoadSources(engine, copies);
    std::vector<uint32_t> slots;
    for (CLogicContact* pContact : contacts[0]) slots.push_back(pProgram->SlotOf(pContact));

    for (int nStep = 1; nStep <= kSteps; ++nStep) {
      uint64_t nEditorChanged = 0;
      std::vector<std::vector<int32_t>> before(64);
      for (size_t lane = 0; lane < 64; ++lane) {
        for (CLogicContact* p : contacts[lane]) before[lane].push_back(p->m_nValue);
        copies[lane]->RunLogicStep();
        for (size_t k = 0; k < contacts[lane].size(); ++k)
          if (contacts[lane][k]->m_nValue != before[lane][k]) nEditorChanged |= uint64_t{1} << lane;
      }
      const uint64_t nEngineChanged = engine.Step();
      ASSERT_EQ(nEngineChanged, nEditorChanged) << "step " << nStep;
      for (size_t k = 0; k < slots.size(); ++k) {
        ASSERT_NE(slots[k], UINT32_MAX);
        uint64_t nExpected = 0;
        for (size_t lane = 0; lane < 64; ++lane)
          if (contacts[lane][k]->m_nValue != 0) nExpected |= uint64_t{1} << lane;
        ASSERT_EQ(engine.Lanes(slots[k]), nExpected) << "step " << nStep << ", contact " << k;
      }
    }
  }
}

}  // namespace
