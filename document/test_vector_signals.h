// The signals of a circuit that a vectors file can name in its header.
//
// Inputs: every data bit (D1, D2...), pulse generator (P1...) and decoder source (DEC1...,
// four bits, bit 0 its top output), by the names the circuit gives them (model/circuit_signals.h).
// Outputs: every encoder (E4-1..., E8-1..., its inputs as a number), every probe (S1... or
// its saved name) and every output contact of every symbol under the name
// `kestrune-cli simulate --vcd` gives it ("XOR_12_out0": kind, place in the symbol list, output).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CDataModel;
class CLogicContact;
class CLogicSymbol;

struct CVectorSignal {
  std::string m_strName;
  bool m_bInput = false;
  CLogicSymbol* m_pSymbol = nullptr;
  std::vector<CLogicContact*> m_contacts;  // bit 0 first
  int Width() const { return static_cast<int>(m_contacts.size()); }
};

class CVectorSignals {
 public:
  static CVectorSignals Of(CDataModel& circuit);

  const std::vector<CVectorSignal>& Signals() const { return m_signals; }
  const CVectorSignal* Find(std::string_view name) const;
  // "inputs: D1 D2; outputs: E4-1 AND_2_out0 ..." for an unknown name's error.
  std::string NameList() const;

 private:
  std::vector<CVectorSignal> m_signals;
};
