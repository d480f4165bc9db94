// The truth table of a circuit, computed on the batch engine 64 rows at a time.
//
// Each row starts from the circuit's state as it stands with the row's inputs set and runs
// logic steps until a step changes nothing; a row still changing after the engine's bound
// oscillates, and each output that still moves then reads E. Every row is also run from
// the all-low state: where the two runs end differently the circuit holds state.
//
//   CCircuitAnalysis analysis(circuit);  // reads the circuit now, never again
//   if (!analysis.IsReady()) report(analysis.Problem());
//   std::unique_ptr<CTruthTable> pTable = analysis.ComputeTable(
//       [](uint64_t nDone, uint64_t nRows) { show(nDone, nRows); return !cancelled; });
//
// ComputeTable may run on any thread while the circuit is edited: it uses only what the
// constructor took from the circuit.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/batch_program.h"
#include "model/truth_table_signals.h"

class CDataModel;

enum TruthCell : int { CELL_LOW = 0, CELL_HIGH = 1, CELL_OSCILLATING = 2 };

class CTruthTable {
 public:
  CTruthTable(std::vector<std::string> inputNames, std::vector<std::string> outputNames);

  const std::vector<std::string>& InputNames() const { return m_inputNames; }
  const std::vector<std::string>& OutputNames() const { return m_outputNames; }
  size_t InputCount() const { return m_inputNames.size(); }
  size_t OutputCount() const { return m_outputNames.size(); }
  uint64_t RowCount() const { return uint64_t{1} << m_inputNames.size(); }

  // Rows count up: the first input is the row number's most significant bit.
  bool InputBit(uint64_t nRow, size_t nInput) const { return ((nRow >> (InputCount() - 1 - nInput)) & 1u) != 0; }
  TruthCell Cell(uint64_t nRow, size_t nOutput) const;
  // '0', '1' or 'E'.
  char CellChar(uint64_t nRow, size_t nOutput) const { return "01E"[Cell(nRow, nOutput)]; }
  // The row still changed after the bound (some output may have kept still).
  bool Oscillates(uint64_t nRow) const { return Bit(m_oscillatingRows, nRow); }
  // The row ends differently from the all-low state than from the circuit's state.
  bool HoldsState(uint64_t nRow) const { return Bit(m_stateRows, nRow); }
  uint64_t OscillatingRowCount() const;
  uint64_t StateRowCount() const;

  // Filled 64 rows at a time: word k holds rows 64k to 64k + 63, row 64k + l in bit l.
  struct CWords {
    std::vector<uint64_t> m_high;         // per output, then per word
    std::vector<uint64_t> m_oscillating;  // per output, then per word
  };
  size_t WordCount() const { return m_nWords; }
  void SetWord(size_t nWord, size_t nOutput, uint64_t nHigh, uint64_t nOscillating);
  void SetRowFlags(size_t nWord, uint64_t nOscillatingRows, uint64_t nStateRows);

 private:
  static bool Bit(const std::vector<uint64_t>& words, uint64_t n) { return ((words[n / 64] >> (n % 64)) & 1u) != 0; }
  uint64_t ValidMask(size_t nWord) const;

  std::vector<std::string> m_inputNames;
  std::vector<std::string> m_outputNames;
  size_t m_nWords = 0;
  CWords m_words;
  std::vector<uint64_t> m_oscillatingRows;
  std::vector<uint64_t> m_stateRows;
};

// Called between batches with the rows done so far; returning false cancels.
using TruthTableProgress = std::function<bool(uint64_t nRowsDone, uint64_t nRows)>;

class CCircuitAnalysis {
 public:
  static constexpr size_t kMaxInputBits = 24;

  // Compiles the circuit and finds its signals (probes as given; see FindAnalysisSignals).
  explicit CCircuitAnalysis(const CDataModel& circuit, const std::vector<CAnalysisProbe>& probes = {});

  // False when the table cannot be made: more than kMaxInputBits input bits, or a symbol
  // the engine cannot run. Problem() then says which, in a sentence.
  bool IsReady() const { return m_bReady; }
  const std::string& Problem() const { return m_strProblem; }
  bool TooManyInputs() const { return m_bTooManyInputs; }

  const CAnalysisSignals& Signals() const { return m_signals; }
  const CBatchProgram* Program() const { return m_pProgram.get(); }
  std::vector<std::string> InputNames() const;
  std::vector<std::string> OutputNames() const;

  // The whole table, over nThreads threads (0: every core). Null when it is not ready, or
  // when progress returned false or *pCancel became true. progress runs on the calling
  // thread only.
  std::unique_ptr<CTruthTable> ComputeTable(const TruthTableProgress& progress = {},
                                            const std::atomic<bool>* pCancel = nullptr, unsigned nThreads = 0) const;

 private:
  std::unique_ptr<CBatchProgram> m_pProgram;
  CAnalysisSignals m_signals;
  std::vector<uint32_t> m_outputSlots;
  bool m_bReady = false;
  bool m_bTooManyInputs = false;
  std::string m_strProblem;
};
