#include "symbols/symbol_classes.h"

#include "model/data_model.h"
#include "model/logic_contact.h"
#include "model/logic_link.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_and.h"
#include "symbols/symbol_cnct.h"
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

void RegisterKestruneClasses(CClassRegistry& registry) {
  registry.Register(RUNTIME_CLASS(CSymbol_NOT));
  registry.Register(RUNTIME_CLASS(CSymbol_AND));
  registry.Register(RUNTIME_CLASS(CSymbol_XOR));
  registry.Register(RUNTIME_CLASS(CSymbol_OR));
  registry.Register(RUNTIME_CLASS(CSymbol_NAND));
  registry.Register(RUNTIME_CLASS(CSymbol_NOR));
  registry.Register(RUNTIME_CLASS(CSymbol_DATA));
  registry.Register(RUNTIME_CLASS(CSymbol_PULSE));
  registry.Register(RUNTIME_CLASS(CSymbolENCODER4));
  registry.Register(RUNTIME_CLASS(CSymbolDECODER4));
  registry.Register(RUNTIME_CLASS(CSymbolENCODER8));
  registry.Register(RUNTIME_CLASS(CMacroSymbol));
  registry.Register(RUNTIME_CLASS(CSymbol_CNCT));
  registry.Register(RUNTIME_CLASS(CLogicText));
  registry.Register(RUNTIME_CLASS(CLogicContact));
  registry.Register(RUNTIME_CLASS(CLogicLink));
  registry.Register(RUNTIME_CLASS(CDataModel));
}

const CClassRegistry& KestruneClassRegistry() {
  static const CClassRegistry registry = [] {
    CClassRegistry r;
    RegisterKestruneClasses(r);
    return r;
  }();
  return registry;
}

std::unique_ptr<CLogicSymbol> CreateSymbolPrototype(int nKind) {
  switch (nKind) {
    case KIND_NOT: return std::make_unique<CSymbol_NOT>(kPrototype);
    case KIND_AND: return std::make_unique<CSymbol_AND>(kPrototype);
    case KIND_XOR: return std::make_unique<CSymbol_XOR>(kPrototype);
    case KIND_OR: return std::make_unique<CSymbol_OR>(kPrototype);
    case KIND_NAND: return std::make_unique<CSymbol_NAND>(kPrototype);
    case KIND_NOR: return std::make_unique<CSymbol_NOR>(kPrototype);
    case KIND_DATA: return std::make_unique<CSymbol_DATA>(kPrototype);
    case KIND_PULSE: return std::make_unique<CSymbol_PULSE>(kPrototype);
    case KIND_ENCODER4: return std::make_unique<CSymbolENCODER4>(kPrototype);
    case KIND_DECODER4: return std::make_unique<CSymbolDECODER4>(kPrototype);
    case KIND_ENCODER8: return std::make_unique<CSymbolENCODER8>(kPrototype);
    case KIND_CNCT: return std::make_unique<CSymbol_CNCT>(kPrototype);
    default: return nullptr;
  }
}
