// Logic steps per second on the three scale circuits: the full canvas, 100 placed 4-bit
// adder macros, and adder macros nested four deep. "work/s" counts symbol evaluations plus
// link propagations (inside macros too); "allocs/step" must stay 0.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/counting_allocator.h"
#include "symbols/macro_symbol.h"
#include "tools/circuit_generators.h"

namespace {

void RunSteps(benchmark::State& state, CDataModel& circuit) {
  const uint64_t nWorkPerStep = CountStepWork(circuit);
  circuit.RunLogicStep();  // the first step settles nothing the later ones would not
  const size_t nAllocationsBefore = g_heap.nAllocations;
  for (auto _ : state) {
    circuit.RunLogicStep();
    benchmark::ClobberMemory();
  }
  const size_t nAllocations = g_heap.nAllocations - nAllocationsBefore;
  const double nSteps = static_cast<double>(state.iterations());
  state.counters["work/s"] =
      benchmark::Counter(static_cast<double>(nWorkPerStep) * nSteps, benchmark::Counter::kIsRate);
  state.counters["work/step"] = static_cast<double>(nWorkPerStep);
  state.counters["allocs/step"] = static_cast<double>(nAllocations) / nSteps;
}

void BM_StepCanvas(benchmark::State& state) {
  const std::unique_ptr<CDataModel> pCircuit = MakeCanvasCircuit();
  RunSteps(state, *pCircuit);
}
BENCHMARK(BM_StepCanvas);

void BM_StepAdderMacros(benchmark::State& state) {
  const std::unique_ptr<CMacroSymbol> pAdder = MakeRippleAdderMacro();
  CAdderChain chain = MakeAdderChain(static_cast<int>(state.range(0)), *pAdder);
  chain.SetOperands(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, true);
  RunSteps(state, *chain.m_pCircuit);
}
BENCHMARK(BM_StepAdderMacros)->Arg(100);

void BM_StepNestedMacros(benchmark::State& state) {
  const std::unique_ptr<CMacroSymbol> pAdder = MakeNestedAdderMacro(static_cast<int>(state.range(0)));
  CAdderChain chain = MakeAdderChain(static_cast<int>(state.range(1)), *pAdder);
  chain.SetOperands(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, true);
  RunSteps(state, *chain.m_pCircuit);
}
BENCHMARK(BM_StepNestedMacros)->Args({4, 16})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
