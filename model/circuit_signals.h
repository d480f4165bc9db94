// The signals of a circuit, by the names its users and its file give them: every data
// bit, pulse generator, decoder and encoder (the symbol's own signal, the timing
// diagram's default row) and every probe, in the order of the timing diagram's rows.
// Analysis, test vectors and the command-line tools name a circuit's inputs and outputs
// by these; the timing diagram shows exactly these rows.
//
// A name is saved with the circuit when the user gave it (model/signal_mark.h); a signal
// without one takes its default: the kind's prefix and its number among the symbols of
// that prefix in circuit order (D1, P1, DEC1, E4-1, E8-1), or for a probe "S" and its
// number among the probes (S1, S2...). A default that a saved name already holds moves
// on to the next free number.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/signal_mark.h"

class CDataModel;
class CLogicContact;
class CLogicSymbol;

struct CCircuitSignal {
  const CLogicSymbol* pSymbol = nullptr;
  size_t nSymbol = 0;  // its symbol's index in the circuit's symbol list
  // The output's index: a data bit, pulse generator or decoder is its output 0, a probe
  // the output probed; an encoder is the symbol itself (CSignalMark::kWholeSymbol).
  int nOutput = 0;
  bool bProbe = false;
  std::string strName;  // the saved name, or the default
  bool bNamed = false;  // the name is saved with the circuit
  bool bHidden = false;
  // What it reads, bit 0 first: one contact is a wire, several a bus.
  std::vector<const CLogicContact*> contacts;
};

// The circuit's signals in the rows' order: those given a place first, by place, then
// the symbols' own signals in circuit order, then the probes in circuit order.
std::vector<CCircuitSignal> CircuitSignals(const CDataModel& circuit);

// The symbol's own signal: its default name's prefix, its output (0, or kWholeSymbol) and
// the contacts it reads. False for a kind without one.
bool SymbolOwnSignal(const CLogicSymbol& symbol, std::string& strPrefix, int& nOutput,
                     std::vector<const CLogicContact*>& contacts);

// The name the command line's waveforms give an output that carries no signal name: its
// kind's short name, its symbol's place in the circuit's symbol list (from 0) and the
// output's index, e.g. "XOR_12_out0". Vectors files and truth tables name outputs so too.
std::string OutputWireName(const CLogicSymbol& symbol, size_t nSymbol, size_t nOutput);

// ---- Names ----
constexpr size_t kMaxSignalNameLength = 31;
// 1 to 31 letters, digits, "_", "." or "-".
bool IsValidSignalName(const std::string& strName);
// A valid name made of strName: every other character becomes "_", cut to 31; empty
// when strName is.
std::string MakeValidSignalName(const std::string& strName);
// strName when it is free, else the first free one with its trailing number raised (or
// "2" added when it ends in none), cut so that it stays a valid name.
std::string NextFreeSignalName(const std::string& strName, const std::set<std::string>& taken);
// The saved names of the circuit's signals; pExcept's are left out.
std::set<std::string> SavedSignalNames(const CDataModel& circuit, const CLogicSymbol* pExcept = nullptr);
// Every saved name of the symbol that taken already holds (or another of its own) takes
// the next free one; the names given are added to taken. A symbol joining a circuit
// (pasted, copied) keeps its circuit's names unique this way.
void GiveFreeSignalNames(CLogicSymbol& symbol, std::set<std::string>& taken);
// The name a signal of the symbol has now (saved, or default), when it has one.
std::optional<std::string> SignalNameOf(const CDataModel& circuit, const CLogicSymbol& symbol, int nOutput,
                                        bool bProbe);
