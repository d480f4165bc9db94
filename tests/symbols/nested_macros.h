// Macros inside macros, for the tests of the nesting limit: each level holds the level
// below between an input and an output contactor; the innermost holds an inverter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/data_model.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_cnct.h"
#include "symbols/symbol_not.h"
#include "tests/symbols/symbol_test_util.h"

namespace nesting {

inline std::unique_ptr<CLogicSymbol> PlacedInverter() {
  CSymbol_NOT prototype(kPrototype);
  return std::make_unique<CSymbol_NOT>(prototype);
}

// The circuit's free contactors become the pins, as a macro made from a drawing.
inline std::unique_ptr<CMacroSymbol> WrapAsMacro(std::shared_ptr<CDataModel> pInner, const std::string& name) {
  std::vector<CLogicSymbol*> owners;
  std::vector<CLogicContact*> inputs, outputs;
  pInner->CollectFreeConnectorInputs(owners, inputs);
  pInner->CollectFreeConnectorOutputs(owners, outputs);
  auto pMacro = std::make_unique<CMacroSymbol>(inputs, outputs, RECT{30, 25, 396, 127});
  pMacro->m_strName = name;
  pMacro->m_pInnerModel = std::move(pInner);
  return pMacro;
}

// Input contactor -> the symbol -> output contactor, the symbol having one input and one output.
inline std::unique_ptr<CMacroSymbol> BetweenPins(std::unique_ptr<CLogicSymbol> pMiddle, const std::string& name) {
  auto pInner = std::make_shared<CDataModel>();
  auto* pIn = Place<CSymbol_CNCT>(*pInner, 91, 76);
  pMiddle->MoveTo(213, 76);
  CLogicSymbol* pMid = pMiddle.get();
  pInner->AddSymbol(std::move(pMiddle));
  auto* pOut = Place<CSymbol_CNCT>(*pInner, 335, 76);
  Connect(*pInner, pIn->Outputs()[0].get(), pMid->Inputs()[0].get());
  Connect(*pInner, pMid->Outputs()[0].get(), pOut->Inputs()[0].get());
  return WrapAsMacro(pInner, name);
}

// nDepth macros inside one another (1: the inverter macro alone). Each inner level is a
// placed copy of the one below, made by DuplicateMacro as the editor places macros, so
// building past the nesting limit fails there.
inline std::unique_ptr<CMacroSymbol> NestedInverterMacro(int nDepth) {
  std::unique_ptr<CMacroSymbol> pMacro = BetweenPins(PlacedInverter(), "INV1");
  for (int nLevel = 2; nLevel <= nDepth; ++nLevel)
    pMacro = BetweenPins(CMacroSymbol::DuplicateMacro(*pMacro), "INV" + std::to_string(nLevel));
  return pMacro;
}

// The same, put together in memory without going through the archive, so that it can go
// deeper than any file may: what a damaged program state would look like.
inline std::unique_ptr<CMacroSymbol> NestedInverterMacroInMemory(int nDepth) {
  std::unique_ptr<CMacroSymbol> pMacro = BetweenPins(PlacedInverter(), "INV1");
  for (int nLevel = 2; nLevel <= nDepth; ++nLevel)
    pMacro = BetweenPins(std::move(pMacro), "INV" + std::to_string(nLevel));
  return pMacro;
}

}  // namespace nesting
