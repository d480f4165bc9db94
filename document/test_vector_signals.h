// The signals of a circuit that a vectors file can name in its header.
//
// Inputs: every data bit (D1, D2...), pulse generator (P1...) and decoder source (DEC1...,
// four bits, bit 0 its top output), numbered in circuit order as the timing diagram numbers
// them. Outputs: every encoder (E4-1..., E8-1..., its inputs as a number) and every output
// contact of every symbol under the name `kestrune-cli simulate --vcd` gives it
// ("XOR_12_out0": kind, place in the symbol list, output). A saved name replaces a default.
#pragma once

#include <functional>
#include <optional>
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
  // A saved name for a symbol's signal (nOutput: the output, or -1 for an encoder), or none.
  using SavedNameFn = std::function<std::optional<std::string>(const CLogicSymbol& symbol, int nOutput)>;

  static CVectorSignals Of(CDataModel& circuit, const SavedNameFn& savedName = {});

  const std::vector<CVectorSignal>& Signals() const { return m_signals; }
  const CVectorSignal* Find(std::string_view name) const;
  // "inputs: D1 D2; outputs: E4-1 AND_2_out0 ..." for an unknown name's error.
  std::string NameList() const;

  // The name a symbol's output has in a waveform dump ("NOT_3_out0").
  static std::string OutputWireName(int nKind, size_t nSymbol, size_t nOutput);

 private:
  std::vector<CVectorSignal> m_signals;
};
