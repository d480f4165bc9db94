#include "document/class_registry.h"

#include "symbols/symbol_classes.h"

// The symbol layer keeps the one list of classes (its macro copies read with it too);
// the document and the programs reach it under this name.
const CClassRegistry& KestruneClasses() { return KestruneClassRegistry(); }
