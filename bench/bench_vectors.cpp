// Test vectors end to end, from the file's text to the last row checked: the 8-bit adder's
// 65,536-row loop (two nested loops and bits()), and 100,000 clocked rows on a 4-bit
// counter of NAND gates. Both must take under a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document/test_vector_runner.h"
#include "symbols/macro_symbol.h"
#include "tools/circuit_generators.h"

namespace {

// The adder chain's names: A = DEC3:DEC1, B = DEC4:DEC2, carry in D1, sum E4-2:E4-1 and
// the carry out on the contactor (symbol 9).
std::string AdderVectors() {
  std::string header;
  for (const char* pszDecoder : {"DEC3", "DEC1", "DEC4", "DEC2"})
    for (int bit = 3; bit >= 0; --bit) header += std::string(pszDecoder) + "[" + std::to_string(bit) + "] ";
  return header +
         "D1 CNCT_9_out0 E4-2 E4-1\n"
         "loop(a, 256)\n"
         "  loop(b, 256)\n"
         "    bits(8, a) bits(8, b) 0 ((a + b) >> 8) ((a + b) >> 4 & 15) ((a + b) & 15)\n"
         "  end loop\n"
         "end loop\n";
}

// Parses, binds and runs the text on the circuit; the figure counts the rows checked.
void RunVectors(benchmark::State& state, const CDataModel& original, const std::string& text, uint64_t nExpectedRows) {
  uint64_t nRows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CDataModel circuit(original);  // every run starts from the same state
    CopyCircuitState(original, circuit);
    state.ResumeTiming();
    CVectorError error;
    const std::optional<CTestVectorFile> file = CTestVectorFile::Parse(text, error);
    std::optional<CVectorBinding> binding;
    if (file) binding = CVectorBinding::Bind(*file, CVectorSignals::Of(circuit), error);
    if (!binding) {
      state.SkipWithError(error.Describe().c_str());
      return;
    }
    const std::unique_ptr<CVectorMachine> pMachine = MakeVectorMachine(circuit, *binding);
    CTestVectorRunner runner(*file, *binding, *pMachine);
    const CVectorRunSummary summary = runner.Run({});
    if (summary.m_error || summary.m_nFailed != 0 || summary.m_nRows != nExpectedRows) {
      state.SkipWithError("the vectors did not all pass");
      return;
    }
    nRows += summary.m_nRows;
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(nRows), benchmark::Counter::kIsRate);
}

void BM_VectorsAdder8(benchmark::State& state) {
  const std::unique_ptr<CMacroSymbol> pAdder = MakeRippleAdderMacro();
  const CAdderChain chain = MakeAdderChain(2, *pAdder);
  RunVectors(state, *chain.m_pCircuit, AdderVectors(), 65536);
}
BENCHMARK(BM_VectorsAdder8)->Unit(benchmark::kMillisecond);

void BM_VectorsNandCounter(benchmark::State& state) {
  const CNandCounter counter = MakeNandCounter4();
  RunVectors(state, *counter.m_pCircuit,
             "D1 E4-1\n"
             "loop(i, 100000)\n"
             "  C ((i + 1) % 16)\n"
             "end loop\n",
             100000);
}
BENCHMARK(BM_VectorsNandCounter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
