// The symbol kinds, declared once: the table every layer reads what it needs of a kind
// from (see model/symbol_kind_registry.h for what a row holds).
#pragma once

#include "model/symbol_kind_registry.h"

// The registry of the fourteen kinds, built once.
const CSymbolKindRegistry& KestruneSymbolKinds();
