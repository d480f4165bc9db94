/*
 * Fills the class registry from the symbol kind table plus three classes that are not symbols, and
 * uses the same table to make prototypes.
 */
#include "symbols/symbol_classes.h"

#include "model/data_model.h"
#include "model/logic_contact.h"
#include "model/logic_link.h"
#include "symbols/symbol_kinds.h"

void RegisterKestruneClasses(CClassRegistry& registry) {
  for (const CSymbolKindInfo& kind : KestruneSymbolKinds().Kinds()) registry.Register(kind.pClass);
  registry.Register(RUNTIME_CLASS(CLogicContact));
  registry.Register(RUNTIME_CLASS(CLogicLink));
  registry.Register(RUNTIME_CLASS(CDataModel));
}

const CClassRegistry& KestruneClassRegistry() {
  // The lambda fills a local registry first, because the static one is const and cannot be added
  // to afterwards.
  static const CClassRegistry registry = [] {
    CClassRegistry r;
    RegisterKestruneClasses(r);
    return r;
  }();
  return registry;
}

std::unique_ptr<CLogicSymbol> CreateSymbolPrototype(int nKind) {
  const CSymbolKindInfo* pKind = KestruneSymbolKinds().Find(nKind);
  return pKind != nullptr && pKind->pfnCreatePrototype != nullptr ? pKind->pfnCreatePrototype() : nullptr;
}
