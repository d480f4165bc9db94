// Saving and loading the file circuit: 10,000 symbols and 20,000 links, 3,800 of the
// symbols inside 100 adder macros (and a tenth of that size). Reports the file size and the heap the operation needed
// at its peak, per byte of file.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/counting_allocator.h"
#include "document/circuit_file.h"
#include "tools/circuit_generators.h"

namespace {

// The file circuit with n thousand symbols and 2n thousand links (n = 10 is the full
// size); the smaller one shows that the heap grows with the file, not faster.
CDataModel& FileCircuit(int64_t nThousands) {
  static std::map<int64_t, std::unique_ptr<CDataModel>> circuits;
  auto& pCircuit = circuits[nThousands];
  if (!pCircuit) {
    const size_t n = static_cast<size_t>(nThousands) * 1000;
    pCircuit = MakeFileCircuit(static_cast<int>(nThousands * 10), n, 2 * n);
  }
  return *pCircuit;
}

void ReportHeap(benchmark::State& state, size_t nFileBytes, size_t nPeakBytes) {
  state.counters["file_bytes"] = static_cast<double>(nFileBytes);
  state.counters["heap_peak/file_byte"] = static_cast<double>(nPeakBytes) / static_cast<double>(nFileBytes);
}

void BM_SaveFileCircuit(benchmark::State& state) {
  CDataModel& circuit = FileCircuit(state.range(0));
  size_t nFileBytes = 0;
  size_t nPeakBytes = 0;
  for (auto _ : state) {
    const size_t nBefore = g_heap.nLiveBytes;
    g_heap.ResetPeak();
    std::vector<uint8_t> bytes = WriteCircuitDocument(circuit);
    nPeakBytes = std::max(nPeakBytes, g_heap.nPeakBytes - nBefore);
    nFileBytes = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  ReportHeap(state, nFileBytes, nPeakBytes);
}
BENCHMARK(BM_SaveFileCircuit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_LoadFileCircuit(benchmark::State& state) {
  const std::vector<uint8_t> bytes = WriteCircuitDocument(FileCircuit(state.range(0)));
  size_t nPeakBytes = 0;
  for (auto _ : state) {
    const size_t nBefore = g_heap.nLiveBytes;
    g_heap.ResetPeak();
    CCircuitFileContents contents = ReadCircuitFile(bytes, false);
    nPeakBytes = std::max(nPeakBytes, g_heap.nPeakBytes - nBefore);
    benchmark::DoNotOptimize(contents.m_pCircuit.get());
    state.PauseTiming();
    contents = CCircuitFileContents();  // the release is not part of the load
    state.ResumeTiming();
  }
  const CCircuitCounts counts = CountCircuit(*ReadCircuitFile(bytes, false).m_pCircuit);
  state.counters["symbols"] = static_cast<double>(counts.nSymbols);
  state.counters["links"] = static_cast<double>(counts.nLinks);
  ReportHeap(state, bytes.size(), nPeakBytes);
}
BENCHMARK(BM_LoadFileCircuit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
