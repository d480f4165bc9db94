// Circuits built in code at any size: the full canvas with every symbol kind, chains of
// 4-bit ripple-carry adder macros (plain or nested several macros deep), and the large
// file circuit. The benchmarks, the scale tests and the fuzzer's seed files use them, so
// that no large fixture has to be kept as a binary file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/data_model.h"

class CMacroSymbol;
class CSymbolDECODER4;
class CSymbolENCODER4;
class CSymbol_CNCT;
class CSymbol_DATA;

// The full 1920 x 1080 canvas: every used grid point (15 columns, 10 rows) holds a symbol,
// every kind is present (gates, data, pulse, encoders, decoder, contactor, half-adder macro,
// text labels) and every one of the 300 inputs is linked.
constexpr int CANVAS_WIDTH = 1920;
constexpr int CANVAS_HEIGHT = 1080;
std::unique_ptr<CDataModel> MakeCanvasCircuit();

// A symbol of the given kind (not a macro, not a label) placed on the grid point (x, y).
std::unique_ptr<CLogicSymbol> MakePlacedSymbol(int nKind, int x, int y);
// A macro made from a drawing the way the document makes one: its free contactor inputs
// and outputs become the pins, in list order.
std::unique_ptr<CMacroSymbol> MakeMacroFromCircuit(std::shared_ptr<CDataModel> pInner, const std::string& strName,
                                                   const std::string& strDescription);

// A half adder (XOR for the sum, AND for the carry) between contactor pins: inputs a, b;
// outputs sum, carry.
std::unique_ptr<CMacroSymbol> MakeHalfAdderMacro();

// Pins of the adder macros: inputs a0..a3, b0..b3, carry in; outputs s0..s3, carry out.
constexpr int ADDER_INPUTS = 9;
constexpr int ADDER_OUTPUTS = 5;
constexpr int ADDER_CARRY_IN = 8;
constexpr int ADDER_CARRY_OUT = 4;

// A 4-bit ripple-carry adder of XOR, AND and OR gates between contactor pins.
std::unique_ptr<CMacroSymbol> MakeRippleAdderMacro();
// The adder inside nDepth macros (1: the adder itself): each level holds contactor pins
// wired to a placed copy of the level below.
std::unique_ptr<CMacroSymbol> MakeNestedAdderMacro(int nDepth);

// Placed copies of an adder macro chained carry to carry: each adder reads its operands
// from two decoders and shows its sum on a 4-bit encoder; a data symbol gives the first
// carry in and a contactor receives the last carry out. Adder k holds bits 4k to 4k+3.
struct CAdderChain {
  std::unique_ptr<CDataModel> m_pCircuit;
  std::vector<CSymbolDECODER4*> m_operandsA;
  std::vector<CSymbolDECODER4*> m_operandsB;
  std::vector<CMacroSymbol*> m_adders;
  std::vector<CSymbolENCODER4*> m_sums;
  CSymbol_DATA* m_pCarryIn = nullptr;
  CSymbol_CNCT* m_pCarryOut = nullptr;

  // Sets the operands: adder k takes bits 4k to 4k+3 of each (0 beyond bit 63).
  void SetOperands(uint64_t a, uint64_t b, bool bCarryIn);
  // The sum the encoders show, with the final carry as the highest bit (15 adders at most).
  uint64_t ReadSum() const;
};
CAdderChain MakeAdderChain(int nAdders, const CMacroSymbol& adder);

// The file circuit: an adder chain of nAdders units, then a mesh of gates and 8-bit
// encoders wired to earlier outputs, sized so that the whole circuit (macro insides
// counted) holds exactly nSymbols symbols and nLinks links. The counts must leave room
// for the chain; the default is 10,000 symbols and 20,000 links.
std::unique_ptr<CDataModel> MakeFileCircuit(int nAdders = 100, size_t nSymbols = 10000, size_t nLinks = 20000);

struct CCircuitCounts {
  size_t nSymbols = 0;         // every symbol, those inside macros included
  size_t nLinks = 0;           // links of every circuit list, inside macros included
  size_t nInterfaceLinks = 0;  // the macros' own pin links
  size_t nMacros = 0;
};
CCircuitCounts CountCircuit(const CDataModel& circuit);

// Work of one logic step: symbol evaluations plus link propagations, those inside macros
// (five passes each) and the macros' pin copies included.
uint64_t CountStepWork(const CDataModel& circuit);

// A synchronous 4-bit counter built from two-input NAND gates only: a rising edge of the
// data symbol D1 (the clock) counts one up. Each bit is a master-slave flip-flop of two
// gated latches (four NANDs each) fed by Q XOR carry (four NANDs) and the carry chain
// (two NANDs a stage); one NAND inverts the clock for the masters. The encoder E4-1
// shows the count. The circuit is left settled with the clock low and the count at 0.
struct CNandCounter {
  std::unique_ptr<CDataModel> m_pCircuit;
  CSymbol_DATA* m_pClock = nullptr;
  CSymbolENCODER4* m_pCount = nullptr;
};
CNandCounter MakeNandCounter4();
// An nBits ripple-carry adder of plain gates, for the truth table: data bits A (highest
// bit first), then B (highest first), then the carry in; per bit two XOR, two AND and an
// OR. Its loose outputs, in circuit order, are the sum bits from bit 0 up and the carry
// out; so row (A << (nBits + 1)) | (B << 1) | carry reads A + B + carry.
std::unique_ptr<CDataModel> MakeRippleAdderCircuit(int nBits);

// nInputs data bits feeding nLayers layers of nWidth two-input gates (AND, OR, XOR, NAND,
// NOR in turn), each gate reading its own column and a random one of the layer before:
// every output but the last layer's drives a link. The same circuit for the same seed.
std::unique_ptr<CDataModel> MakeLayeredGateCircuit(int nInputs, int nLayers, int nWidth, uint32_t nSeed);
