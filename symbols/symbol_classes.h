// The seventeen storable classes of a circuit, by the names files give them: the symbol
// kinds' classes (symbols/symbol_kinds.cpp), the contact, the link and the circuit. This is the
// one registry: files, the in-memory copies and the macro duplication all read with it.
#pragma once

#include <memory>

#include "model/logic_symbol.h"
#include "platform/object.h"

// Adds the seventeen classes to a registry.
void RegisterKestruneClasses(CClassRegistry& registry);
// A registry holding exactly those classes, built once.
const CClassRegistry& KestruneClassRegistry();

// The floating prototype of a placement tool, by kind: the gates, data symbol, pulse
// generator, encoders, decoder and contactor. Macros and labels are made otherwise
// (from a file, and from the text dialog); for them and unknown kinds it returns null.
std::unique_ptr<CLogicSymbol> CreateSymbolPrototype(int nKind);
