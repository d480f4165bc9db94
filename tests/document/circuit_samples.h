// Circuits built in code for the file tests (document and command-line program): one
// NOT gate, one symbol of every kind with links and values, and a small macro.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/data_model.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_and.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_cnct.h"
#include "symbols/symbol_common.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_encoder4.h"
#include "symbols/symbol_encoder8.h"
#include "symbols/symbol_nand.h"
#include "symbols/symbol_nor.h"
#include "symbols/symbol_not.h"
#include "symbols/symbol_or.h"
#include "symbols/symbol_pulse.h"
#include "symbols/symbol_xor.h"
#include "tests/symbols/symbol_test_util.h"

namespace samples {

// Placing prototypes and wiring them, as the symbol tests do.
using ::Connect;
using ::Place;

inline std::unique_ptr<CDataModel> NotGateCircuit() {
  auto circuit = std::make_unique<CDataModel>();
  Place<CSymbol_NOT>(*circuit, 91, 76);
  return circuit;
}

// An inverter between two contactors: input pin -> NOT -> output pin.
inline std::unique_ptr<CMacroSymbol> InverterMacro(const std::string& name = "INV") {
  auto inner = std::make_shared<CDataModel>();
  auto* pIn = Place<CSymbol_CNCT>(*inner, 91, 76);
  auto* pNot = Place<CSymbol_NOT>(*inner, 213, 76);
  auto* pOut = Place<CSymbol_CNCT>(*inner, 335, 76);
  Connect(*inner, pIn->Outputs()[0].get(), pNot->Inputs()[0].get());
  Connect(*inner, pNot->Outputs()[0].get(), pOut->Inputs()[0].get());
  std::vector<CLogicSymbol*> owners;
  std::vector<CLogicContact*> inputs, outputs;
  inner->CollectFreeConnectorInputs(owners, inputs);
  owners.clear();
  inner->CollectFreeConnectorOutputs(owners, outputs);
  auto macro = std::make_unique<CMacroSymbol>(inputs, outputs, RECT{30, 25, 396, 127});
  macro->m_strName = name;
  macro->m_strDescription = "inversor de señal";
  macro->m_pInnerModel = inner;
  return macro;
}

// One symbol of every kind, wired, with values and own fields that are not the defaults.
// The NOT gate's output feeds two links.
inline std::unique_ptr<CDataModel> EveryKindCircuit() {
  auto circuit = std::make_unique<CDataModel>();
  auto& c = *circuit;
  auto* pData = Place<CSymbol_DATA>(c, 91, 76);
  pData->m_nBit = 1;
  pData->Outputs()[0]->m_nValue = 1;
  auto* pNot = Place<CSymbol_NOT>(c, 213, 76);
  auto* pAnd = Place<CSymbol_AND>(c, 335, 76);
  Place<CSymbol_XOR>(c, 457, 76);
  Place<CSymbol_OR>(c, 579, 76);
  Place<CSymbol_NAND>(c, 701, 76);
  Place<CSymbol_NOR>(c, 823, 76);
  auto* pPulse = Place<CSymbol_PULSE>(c, 91, 178);
  pPulse->m_nState = 1;
  pPulse->m_nInterval = 7;
  auto* pEnc4 = Place<CSymbolENCODER4>(c, 213, 178);
  pEnc4->m_nNumber = 5;
  auto* pDec = Place<CSymbolDECODER4>(c, 335, 178);
  pDec->m_nNumber = 9;
  auto* pEnc8 = Place<CSymbolENCODER8>(c, 457, 178);
  pEnc8->m_nNumber = 200;
  auto* pCnct = Place<CSymbol_CNCT>(c, 579, 178);
  pCnct->m_ptSaved = POINT{3, 4};
  auto pText = std::make_unique<CLogicText>("Señal €\r\nsegunda línea");
  pText->SetFloating(FALSE);
  pText->m_strFaceName = "Courier New";
  pText->m_nPointSize = 14;
  pText->m_nWeight = 700;
  pText->m_nAngle = 90;
  pText->m_bFrame = TRUE;
  pText->m_crText = RGB(1, 2, 3);
  pText->m_rcText = RECT{100, 100, 180, 140};
  c.AddSymbol(std::move(pText));
  auto macro = InverterMacro();
  macro->MoveTo(701, 178);
  CMacroSymbol* pMacro = macro.get();
  c.AddSymbol(std::move(macro));

  Connect(c, pData->Outputs()[0].get(), pNot->Inputs()[0].get());
  Connect(c, pNot->Outputs()[0].get(), pAnd->Inputs()[0].get());
  Connect(c, pNot->Outputs()[0].get(), pAnd->Inputs()[1].get());
  Connect(c, pAnd->Outputs()[0].get(), pMacro->Inputs()[0].get());
  Connect(c, pMacro->Outputs()[0].get(), pCnct->Inputs()[0].get());
  return circuit;
}

// A gated D latch of four NANDs: D1 the data, D2 the enable, Q on "NAND_4_out0".
inline std::unique_ptr<CDataModel> GatedLatch() {
  auto circuit = std::make_unique<CDataModel>();
  auto& c = *circuit;
  auto* pD = Place<CSymbol_DATA>(c, 91, 76);
  auto* pE = Place<CSymbol_DATA>(c, 91, 178);
  auto* pSet = Place<CSymbol_NAND>(c, 213, 76);
  auto* pReset = Place<CSymbol_NAND>(c, 213, 178);
  auto* pQ = Place<CSymbol_NAND>(c, 335, 76);
  auto* pQBar = Place<CSymbol_NAND>(c, 335, 178);
  Connect(c, pD->Outputs()[0].get(), pSet->Inputs()[0].get());
  Connect(c, pE->Outputs()[0].get(), pSet->Inputs()[1].get());
  Connect(c, pSet->Outputs()[0].get(), pReset->Inputs()[0].get());
  Connect(c, pE->Outputs()[0].get(), pReset->Inputs()[1].get());
  Connect(c, pSet->Outputs()[0].get(), pQ->Inputs()[0].get());
  Connect(c, pQBar->Outputs()[0].get(), pQ->Inputs()[1].get());
  Connect(c, pReset->Outputs()[0].get(), pQBar->Inputs()[0].get());
  Connect(c, pQ->Outputs()[0].get(), pQBar->Inputs()[1].get());
  return circuit;
}

}  // namespace samples
