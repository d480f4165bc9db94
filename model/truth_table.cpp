/*
 * Runs every input combination of a circuit through the batch engine and packs the results into
 * bit words, one bit per row. The analysis compiles the circuit and finds its signals once;
 * computing the table then only reads them. Worker threads draw word numbers from a shared
 * counter, and each runs its 64 rows twice on an engine of its own, from the circuit's state and
 * from the low state. The first run gives the cells, and comparing both gives the rows that hold
 * state.
 */
#include "model/truth_table.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "model/batch_engine.h"
#include "model/data_model.h"

namespace {

// Lane l of a batch is row 64k + l: the row's six lowest bits follow the lane number.
constexpr uint64_t kLaneBitPatterns[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                          0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// One thread's engine, running 64 rows from either start.
class CBatchRunner {
 public:
  // The signals and slots are kept by reference and must outlive the runner.
  CBatchRunner(const CBatchProgram& program, const CAnalysisSignals& signals, const std::vector<uint32_t>& outputSlots)
      : m_engine(program),
        m_signals(signals),
        m_outputSlots(outputSlots),
        m_nBound(m_engine.StepBound()),
        m_last(outputSlots.size()),
        m_moved(outputSlots.size()) {}

  // Runs the rows of word nWord; high and oscillating receive a word per output. Returns
  // the lanes that oscillate.
  uint64_t Run(size_t nWord, uint64_t nValid, bool bFromLow, uint64_t* pHigh, uint64_t* pOscillating) {
    // The inputs go in last, so the row's levels stand whatever the loaded state gave the sources.
    m_engine.LoadCircuitState();
    if (bFromLow) m_engine.LoadLowState();
    SetInputs(nWord);
    const CBatchSettling settling = m_engine.Settle(nValid, m_nBound);
    const size_t nOutputs = m_outputSlots.size();
    // Levels are taken before the extra steps below, which would otherwise change what a settled
    // output shows.
    for (size_t o = 0; o < nOutputs; ++o) pHigh[o] = m_engine.Lanes(m_outputSlots[o]);
    std::fill(pOscillating, pOscillating + nOutputs, 0);
    if (settling.nOscillating == 0) return 0;
    // The outputs that still move within another bound's worth of steps oscillate; the
    // others show where they stand.
    std::copy(pHigh, pHigh + nOutputs, m_last.begin());
    std::fill(m_moved.begin(), m_moved.end(), 0);
    // Each step is compared with the one before, not with the start: an output going 0, 1, 0 ends
    // where it began but has still moved.
    for (int nStep = 0; nStep < m_nBound; ++nStep) {
      m_engine.Step();
      for (size_t o = 0; o < nOutputs; ++o) {
        const uint64_t nNow = m_engine.Lanes(m_outputSlots[o]);
        m_moved[o] |= nNow ^ m_last[o];
        m_last[o] = nNow;
      }
    }
    // Only lanes that failed to settle may be marked, whatever moved elsewhere in the word.
    for (size_t o = 0; o < nOutputs; ++o) pOscillating[o] = m_moved[o] & settling.nOscillating;
    return settling.nOscillating;
  }

 private:
  void SetInputs(size_t nWord) {
    const size_t n = m_signals.m_inputs.size();
    for (size_t i = 0; i < n; ++i) {
      // With 8 inputs, input 7 has place 0 and alternates from lane to lane, while input 0 has
      // place 7 and is constant within a word: bit 1 of nWord. Word 2 (rows 128 to 191) therefore
      // sets input 0 in all lanes.
      const size_t nPlace = n - 1 - i;  // the input's bit in the row number
      const uint64_t nLanes =
          nPlace < 6 ? kLaneBitPatterns[nPlace] : (((nWord >> (nPlace - 6)) & 1u) != 0 ? ~0ull : 0ull);
      m_engine.SetSourceBit(m_signals.m_inputs[i].m_nSourceBit, nLanes);
    }
  }

  // Declared before m_nBound, whose initialiser asks the engine for its bound.
  CBatchEngine m_engine;
  const CAnalysisSignals& m_signals;
  const std::vector<uint32_t>& m_outputSlots;
  int m_nBound;
  std::vector<uint64_t> m_last;
  std::vector<uint64_t> m_moved;
};

}  // namespace

// ---- CTruthTable ----

CTruthTable::CTruthTable(std::vector<std::string> inputNames, std::vector<std::string> outputNames)
    : m_inputNames(std::move(inputNames)), m_outputNames(std::move(outputNames)) {
  // Rounded up, so 3 inputs (8 rows) still get one word; no inputs at all make one row and one
  // word.
  m_nWords = static_cast<size_t>((RowCount() + 63) / 64);
  m_words.m_high.assign(m_nWords * m_outputNames.size(), 0);
  m_words.m_oscillating.assign(m_nWords * m_outputNames.size(), 0);
  m_oscillatingRows.assign(m_nWords, 0);
  m_stateRows.assign(m_nWords, 0);
}

TruthCell CTruthTable::Cell(uint64_t nRow, size_t nOutput) const {
  const size_t nWord = static_cast<size_t>(nRow / 64);
  const unsigned nLane = static_cast<unsigned>(nRow % 64);
  // An output's words lie together: with 4 words per output, row 70 of output 2 is bit 6 of word 2
  // * 4 + 1 = 9.
  const size_t nAt = nOutput * m_nWords + nWord;
  // Tested first because SetWord clears the high bit of an oscillating cell, which would otherwise
  // read as low.
  if (((m_words.m_oscillating[nAt] >> nLane) & 1u) != 0) return CELL_OSCILLATING;
  return ((m_words.m_high[nAt] >> nLane) & 1u) != 0 ? CELL_HIGH : CELL_LOW;
}

// Bits of the word that stand for real rows; nWord must be below WordCount(), or the subtraction
// wraps. With 8 rows the mask is 0xFF. A full word is handled apart because shifting a 64-bit
// value by 64 is undefined.
uint64_t CTruthTable::ValidMask(size_t nWord) const {
  const uint64_t nRows = RowCount();
  const uint64_t nFirst = static_cast<uint64_t>(nWord) * 64;
  return nRows - nFirst >= 64 ? ~0ull : (uint64_t{1} << (nRows - nFirst)) - 1;
}

// Keeps two rules: no cell is both high and oscillating, and bits past the last row stay zero.
void CTruthTable::SetWord(size_t nWord, size_t nOutput, uint64_t nHigh, uint64_t nOscillating) {
  const uint64_t nValid = ValidMask(nWord);
  m_words.m_high[nOutput * m_nWords + nWord] = nHigh & ~nOscillating & nValid;
  m_words.m_oscillating[nOutput * m_nWords + nWord] = nOscillating & nValid;
}

void CTruthTable::SetRowFlags(size_t nWord, uint64_t nOscillatingRows, uint64_t nStateRows) {
  const uint64_t nValid = ValidMask(nWord);
  m_oscillatingRows[nWord] = nOscillatingRows & nValid;
  m_stateRows[nWord] = nStateRows & nValid;
}

// A plain population count is exact because SetRowFlags has masked off the lanes without a row.
uint64_t CTruthTable::OscillatingRowCount() const {
  uint64_t n = 0;
  for (uint64_t w : m_oscillatingRows) n += static_cast<uint64_t>(std::popcount(w));
  return n;
}

uint64_t CTruthTable::StateRowCount() const {
  uint64_t n = 0;
  for (uint64_t w : m_stateRows) n += static_cast<uint64_t>(std::popcount(w));
  return n;
}

// ---- CCircuitAnalysis ----

CCircuitAnalysis::CCircuitAnalysis(const CDataModel& circuit, const std::vector<CAnalysisProbe>& probes) {
  std::string strProblem;
  m_pProgram = CBatchProgram::Compile(circuit, strProblem);
  if (!m_pProgram) {
    m_strProblem = "The circuit cannot be analysed: " + strProblem + ".";
    return;
  }
  m_signals = FindAnalysisSignals(circuit, *m_pProgram, probes);
  for (const CAnalysisOutput& output : m_signals.m_outputs)
    m_outputSlots.push_back(m_pProgram->SlotOf(output.m_pContact));
  const size_t nInputs = m_signals.m_inputs.size();
  // Checked after the signals are found, so they and the program can still be read when only the
  // table is refused.
  if (nInputs > kMaxInputBits) {
    m_bTooManyInputs = true;
    m_strProblem = "The circuit has " + std::to_string(nInputs) + " input bits; a truth table takes at most " +
                   std::to_string(kMaxInputBits) + ".";
    return;
  }
  m_bReady = true;
}

std::vector<std::string> CCircuitAnalysis::InputNames() const {
  std::vector<std::string> names;
  for (const CAnalysisInput& input : m_signals.m_inputs) names.push_back(input.m_strName);
  return names;
}

std::vector<std::string> CCircuitAnalysis::OutputNames() const {
  std::vector<std::string> names;
  for (const CAnalysisOutput& output : m_signals.m_outputs) names.push_back(output.m_strName);
  return names;
}

std::unique_ptr<CTruthTable> CCircuitAnalysis::ComputeTable(const TruthTableProgress& progress,
                                                            const std::atomic<bool>* pCancel, unsigned nThreads) const {
  if (!m_bReady) return nullptr;
  auto pTable = std::make_unique<CTruthTable>(InputNames(), OutputNames());
  const size_t nWords = pTable->WordCount();
  const size_t nOutputs = m_outputSlots.size();
  // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
  if (nThreads == 0) nThreads = std::max(1u, std::thread::hardware_concurrency());
  // More threads than words would have nothing to do: a table of up to 64 rows runs on the calling
  // thread alone.
  nThreads = static_cast<unsigned>(std::min<size_t>(nThreads, nWords));

  std::atomic<size_t> nextWord{0};
  std::atomic<size_t> wordsDone{0};
  std::atomic<bool> stop{false};
  auto cancelled = [&] { return stop.load(std::memory_order_relaxed) || (pCancel != nullptr && pCancel->load()); };

  // Each word of the table is written by the one thread that ran its rows.
  auto work = [&](bool bReporting) {
    CBatchRunner runner(*m_pProgram, m_signals, m_outputSlots);
    std::vector<uint64_t> highA(nOutputs), oscA(nOutputs), highB(nOutputs), oscB(nOutputs);
    for (;;) {
      // Cancelling is noticed only between words; a word already taken is run to its end.
      if (cancelled()) return;
      const size_t nWord = nextWord.fetch_add(1);
      if (nWord >= nWords) return;
      const uint64_t nLeft = pTable->RowCount() - static_cast<uint64_t>(nWord) * 64;
      const uint64_t nValid = nLeft >= 64 ? ~0ull : (uint64_t{1} << nLeft) - 1;
      const uint64_t nOscillating = runner.Run(nWord, nValid, false, highA.data(), oscA.data());
      // The row's oscillation flag comes from the first run alone; this run's outputs count only
      // towards the state flag.
      runner.Run(nWord, nValid, true, highB.data(), oscB.data());
      uint64_t nState = 0;
      for (size_t o = 0; o < nOutputs; ++o) {
        // A lane holds state if an output oscillates in just one run, or is steady in both at
        // different levels. High 1 against 0 sets the bit; where both runs oscillate, the levels
        // are ignored, since they depend on when they were read.
        nState |= (oscA[o] ^ oscB[o]) | ((highA[o] ^ highB[o]) & ~oscA[o] & ~oscB[o]);
        pTable->SetWord(nWord, o, highA[o], oscA[o]);
      }
      pTable->SetRowFlags(nWord, nOscillating, nState);
      const size_t nDone = wordsDone.fetch_add(1) + 1;
      if (bReporting && progress) {
        // The last word may be partial: 8 rows would otherwise be reported as 64.
        const uint64_t nRows = std::min<uint64_t>(pTable->RowCount(), static_cast<uint64_t>(nDone) * 64);
        if (!progress(nRows, pTable->RowCount())) stop = true;
      }
    }
  };

  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < nThreads; ++t) helpers.emplace_back(work, false);
  // The calling thread takes words like the helpers and is the only one to report.
  work(true);
  // The helpers use this function's locals by reference, so they must end before it returns.
  for (std::thread& helper : helpers) helper.join();
  // A cancel that arrives after the last word still discards the finished table.
  if (cancelled() || wordsDone.load() != nWords) return nullptr;
  // The calling thread can run out of words while helpers are still busy, so the full count is
  // reported here; the answer no longer matters.
  if (progress) progress(pTable->RowCount(), pTable->RowCount());
  return pTable;
}
