// What a circuit keeps about one signal of one of its symbols: its name, whether it is a
// probe the user put on an output, its place among the timing diagram's rows and whether
// that row is hidden. The symbol carries its marks, so they go wherever the symbol goes:
// into a file, a copy, the undo history, a macro.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CSignalMark {
  // The output index of a symbol's own signal that is no output of it: an encoder's
  // inputs read as one number.
  static constexpr int32_t kWholeSymbol = -1;

  int32_t m_nOutput = 0;  // the output's index, or kWholeSymbol
  bool m_bProbe = false;  // a probe on the output; else the symbol's own signal
  bool m_bHidden = false;
  int32_t m_nRow = -1;    // its place among the circuit's rows; -1: the usual order
  std::string m_strName;  // empty: the default name

  bool SameSignal(const CSignalMark& other) const { return m_nOutput == other.m_nOutput && m_bProbe == other.m_bProbe; }
  bool operator==(const CSignalMark&) const = default;
};

using SignalMarkList = std::vector<CSignalMark>;
