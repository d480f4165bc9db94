// The signals a truth table shows: its inputs (the bits of the circuit's sources) and its
// outputs (the circuit's probes, or else its displays' inputs and its loose outputs),
// with the names the timing diagram and the command line use for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBatchProgram;
class CDataModel;
class CLogicContact;
class CLogicSymbol;

// One input bit: a data bit, a pulse generator (held at the row's level) or one bit of a
// decoder's number.
struct CAnalysisInput {
  std::string m_strName;    // "D1", "P1", "DEC1[3]"
  size_t m_nSourceBit = 0;  // in CBatchProgram::SourceSlots order
};

struct CAnalysisOutput {
  std::string m_strName;  // "S1", "E4-1[3]", "XOR_12_out0"
  const CLogicContact* m_pContact = nullptr;
};

// A probe on an output contact, with its name.
struct CAnalysisProbe {
  const CLogicSymbol* m_pSymbol = nullptr;
  size_t m_nOutput = 0;
  std::string m_strName;
};

struct CAnalysisSignals {
  std::vector<CAnalysisInput> m_inputs;  // the first is the most significant bit of the row
  std::vector<CAnalysisOutput> m_outputs;
};

// Inputs: every source of the program, in circuit order, a decoder's bits from 3 down to
// 0; named by the circuit's signals ("D1", "P1", "DEC1[3]", or the names saved with it).
// Outputs: the probes given, in their order; else the probes the circuit keeps, in its
// rows' order; without probes, in circuit order, every encoder's inputs
// from the highest bit down ("E4-1[3]", "E8-1[7]") and every output of a top-level symbol
// that drives no link and is not a source ("XOR_12_out0").
CAnalysisSignals FindAnalysisSignals(const CDataModel& circuit, const CBatchProgram& program,
                                     const std::vector<CAnalysisProbe>& probes = {});
