// Truth tables on the batch engine: the 8-bit ripple-carry adder (17 inputs, 131,072
// rows) and a 20-input circuit of 1,000 gates, timed by the wall clock since the table
// uses every core ("seconds"), and by the CPU time of all its threads shared out over the
// cores ("cpu_seconds_per_core": what it takes with the machine to itself, which a busy
// machine does not stretch); and one logic step on the 1,000-gate circuit, in the batch
// engine's 64 lanes beside the editor's own step ("lane-gates/s" against "gates/s").
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "model/batch_engine.h"
#include "model/truth_table.h"
#include "tools/circuit_generators.h"

namespace {

constexpr int kWideInputs = 20;
constexpr int kWideLayers = 20;
constexpr int kWideWidth = 50;  // 20 layers of 50 gates: 1,000 gates

std::unique_ptr<CDataModel> MakeWideCircuit() {
  return MakeLayeredGateCircuit(kWideInputs, kWideLayers, kWideWidth, 2024);
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RunTable(benchmark::State& state, const CDataModel& circuit) {
  const CCircuitAnalysis analysis(circuit);
  if (!analysis.IsReady()) {
    state.SkipWithError(analysis.Problem().c_str());
    return;
  }
  double nSeconds = 0, nCpuSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double fCpuStart = ProcessSeconds();
    std::unique_ptr<CTruthTable> pTable = analysis.ComputeTable();
    nCpuSeconds += ProcessSeconds() - fCpuStart;
    nSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(pTable.get());
  }
  const double nIterations = static_cast<double>(state.iterations());
  state.counters["seconds"] = nSeconds / nIterations;
  // The table runs on every core (ComputeTable's default).
  const double nCores = std::max(1u, std::thread::hardware_concurrency());
  state.counters["cpu_seconds_per_core"] = nCpuSeconds / nIterations / nCores;
  state.counters["rows"] = static_cast<double>(uint64_t{1} << analysis.Signals().m_inputs.size());
}

void BM_TableEightBitAdder(benchmark::State& state) {
  const std::unique_ptr<CDataModel> pAdder = MakeRippleAdderCircuit(8);
  RunTable(state, *pAdder);
}
BENCHMARK(BM_TableEightBitAdder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TableThousandGates(benchmark::State& state) {
  const std::unique_ptr<CDataModel> pCircuit = MakeWideCircuit();
  RunTable(state, *pCircuit);
}
BENCHMARK(BM_TableThousandGates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Gate evaluations: the circuit's 1,000 gates (its data bits not counted), once per step
// in the editor, 64 times per step in the engine.
constexpr double kGates = kWideLayers * kWideWidth;

void BM_EditorStepThousandGates(benchmark::State& state) {
  const std::unique_ptr<CDataModel> pCircuit = MakeWideCircuit();
  for (auto _ : state) {
    pCircuit->RunLogicStep();
    benchmark::ClobberMemory();
  }
  state.counters["gates/s"] =
      benchmark::Counter(kGates * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EditorStepThousandGates);

void BM_EngineStepThousandGates(benchmark::State& state) {
  const std::unique_ptr<CDataModel> pCircuit = MakeWideCircuit();
  std::string strProblem;
  const std::unique_ptr<CBatchProgram> pProgram = CBatchProgram::Compile(*pCircuit, strProblem);
  CBatchEngine engine(*pProgram);
  for (size_t i = 0; i < pProgram->SourceSlots().size(); ++i) engine.SetSourceBit(i, 0x0123456789ABCDEFull * (i + 1));
  for (auto _ : state) benchmark::DoNotOptimize(engine.Step());
  state.counters["gates/s"] =
      benchmark::Counter(64 * kGates * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineStepThousandGates);

}  // namespace

BENCHMARK_MAIN();
