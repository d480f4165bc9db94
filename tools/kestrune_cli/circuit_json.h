// A circuit as JSON, field by field under the members' own names: what `kestrune-cli
// dump` prints, and what other tools can reuse to show a circuit read from a file.
#pragma once

#include <nlohmann/json.hpp>

#include "document/circuit_file.h"

class CDataModel;
class CLogicSymbol;
class CLogicContact;
class CMacroSymbol;

using CircuitJson = nlohmann::ordered_json;

CircuitJson ContactToJson(const CLogicContact& contact);
// "class", the common fields, the contacts, then the class's own persisted fields.
CircuitJson SymbolToJson(const CLogicSymbol& symbol);
// {"symbols": [...], "links": [...]}; a link end is [symbolIndex, "in" | "out", contactIndex]
// into this circuit's lists, or null when no symbol of the circuit holds the contact.
CircuitJson CircuitToJson(const CDataModel& circuit);
// The whole dump of a file read: "file", "version", "symbols", "links" and, for a macro
// file, "macro".
CircuitJson FileContentsToJson(const CCircuitFileContents& contents, bool bMacroFile);
