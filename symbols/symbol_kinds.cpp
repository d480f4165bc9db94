/*
 * Ties each symbol kind to its class, names, picture, palette tool and prototype function in one
 * table. KindRows lists the rows, and the registry is built from them on first use. The class
 * registry then takes the classes to register from it, CreateSymbolPrototype finds the function to
 * call, and a symbol's KindInfo looks up its own row by kind number. A kind without a row would
 * therefore be neither registered for reading nor offered as a prototype.
 */
#include "symbols/symbol_kinds.h"

#include "model/timing_recorder.h"
#include "resources/ids.h"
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

namespace {

// Gives every class a creation function of the same signature, so that one table column can hold
// them all; a constructor's own address cannot be taken. TSymbol must derive from CLogicSymbol and
// accept a PrototypeTag. Each call makes a new symbol, owned by the caller.
template <class TSymbol>
std::unique_ptr<CLogicSymbol> MakePrototype() {
  // The tag matters: without it make_unique would pick the serial constructor, which leaves the
  // symbol without contacts.
  return std::make_unique<TSymbol>(kPrototype);
}

// Width for the encoder and decoder rows, tied to the recorder's own limit so that a change there
// carries over. The single-bit sources use 1, and kinds without a row name use 0.
constexpr int kBusRow = CTimingRecorder::kMaxBusWidth;

// The order is the order files have always listed the classes in.
std::vector<CSymbolKindInfo> KindRows() {
  // clang-format off
  return {
    // kind         class                           short name   picture        own    palette tool        cursor  row      width   side              prototype
    {KIND_NOT,      RUNTIME_CLASS(CSymbol_NOT),     "NOT",       IDB_NOT,       false, ID_TOOL_NOT,        0,      nullptr, 0,      ROW_SIDE_NONE,    &MakePrototype<CSymbol_NOT>},
    {KIND_AND,      RUNTIME_CLASS(CSymbol_AND),     "AND",       IDB_AND,       false, ID_TOOL_AND,        0,      nullptr, 0,      ROW_SIDE_NONE,    &MakePrototype<CSymbol_AND>},
    {KIND_XOR,      RUNTIME_CLASS(CSymbol_XOR),     "XOR",       IDB_XOR,       false, ID_TOOL_XOR,        0,      nullptr, 0,      ROW_SIDE_NONE,    &MakePrototype<CSymbol_XOR>},
    {KIND_OR,       RUNTIME_CLASS(CSymbol_OR),      "OR",        IDB_OR,        false, ID_TOOL_OR,         0,      nullptr, 0,      ROW_SIDE_NONE,    &MakePrototype<CSymbol_OR>},
    {KIND_NAND,     RUNTIME_CLASS(CSymbol_NAND),    "NAND",      IDB_NAND,      false, ID_TOOL_NAND,       0,      nullptr, 0,      ROW_SIDE_NONE,    &MakePrototype<CSymbol_NAND>},
    {KIND_NOR,      RUNTIME_CLASS(CSymbol_NOR),     "NOR",       IDB_NOR,       false, ID_TOOL_NOR,        0,      nullptr, 0,      ROW_SIDE_NONE,    &MakePrototype<CSymbol_NOR>},
    {KIND_DATA,     RUNTIME_CLASS(CSymbol_DATA),    "DATA",      IDB_DATA,      false, ID_TOOL_DATA,       0,      "D",     1,       ROW_SIDE_OUTPUTS, &MakePrototype<CSymbol_DATA>},
    {KIND_PULSE,    RUNTIME_CLASS(CSymbol_PULSE),   "PULSE",     IDB_PULSE,     false, ID_TOOL_PULSE,      0,      "P",     1,       ROW_SIDE_OUTPUTS, &MakePrototype<CSymbol_PULSE>},
    {KIND_ENCODER4, RUNTIME_CLASS(CSymbolENCODER4), "ENCODER4",  IDB_ENCODER4,  false, ID_TOOL_ENCODER4,   0,      "E4-",   kBusRow, ROW_SIDE_INPUTS,  &MakePrototype<CSymbolENCODER4>},
    {KIND_DECODER4, RUNTIME_CLASS(CSymbolDECODER4), "DECODER4",  IDB_DECODER4,  false, ID_TOOL_DECODER4,   0,      "DEC",   kBusRow, ROW_SIDE_OUTPUTS, &MakePrototype<CSymbolDECODER4>},
    {KIND_ENCODER8, RUNTIME_CLASS(CSymbolENCODER8), "ENCODER8",  IDB_ENCODER8,  false, ID_TOOL_ENCODER8,   0,      "E8-",   kBusRow, ROW_SIDE_INPUTS,  &MakePrototype<CSymbolENCODER8>},
    // A macro shows the picture it was made with; it comes from a file, not a prototype.
    {KIND_MACRO,    RUNTIME_CLASS(CMacroSymbol),    "MACRO",     IDB_MACRO,     true,  ID_TOOL_MACRO,      0,      nullptr, 0,      ROW_SIDE_NONE,    nullptr},
    {KIND_CNCT,     RUNTIME_CLASS(CSymbol_CNCT),    "CNCT",      IDB_CONTACTOR, false, ID_TOOL_CONTACTOR,  0,      nullptr, 0,      ROW_SIDE_NONE,    &MakePrototype<CSymbol_CNCT>},
    // A label is text only; its tool asks for the text first.
    {KIND_TEXT,     RUNTIME_CLASS(CLogicText),      "TEXT",      0,             false, ID_TOOL_TEXT,       0,      nullptr, 0,      ROW_SIDE_NONE,    nullptr},
  };
  // clang-format on
}

}  // namespace

const CSymbolKindRegistry& KestruneSymbolKinds() {
  // Built on the first call, not at program start, so a caller cannot meet it before it is
  // constructed, even during the start-up of another source file.
  static const CSymbolKindRegistry registry(KindRows());
  return registry;
}
