// The timing diagram's costs: a logic step of the full canvas with and without 100
// recorded rows (the recording may add at most a tenth), and one paint of a full-width
// panel of 100 rows by 1,000 steps.
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

#include "editor/timing_panel.h"
#include "gui/qt_render.h"
#include "model/timing_recorder.h"
#include "platform/qt/qt_dc.h"
#include "tools/circuit_generators.h"

namespace {

constexpr int kRows = 100;
constexpr int kPanelSteps = 1000;
constexpr int kPanelStepWidth = 2;

// The circuit's default rows, then probes on its output contacts up to nRows rows in all,
// as a user would put them.
void ProbeOutputs(const CDataModel& circuit, CTimingRecorder& recorder, int nRows) {
  recorder.SyncWithCircuit(circuit);
  for (const auto& pSymbol : circuit.GetSymbols())
    for (size_t o = 0; o < pSymbol->m_outputs.size() && static_cast<int>(recorder.Rows().size()) < nRows; ++o)
      recorder.AddProbe(*pSymbol, static_cast<int>(o));
}

// Arg 0: the step alone; arg 100: the step, then the history takes it as the view does.
void BM_StepRecorded(benchmark::State& state) {
  const std::unique_ptr<CDataModel> pCircuit = MakeCanvasCircuit();
  CTimingRecorder recorder;
  const bool bRecord = state.range(0) > 0;
  if (bRecord) ProbeOutputs(*pCircuit, recorder, static_cast<int>(state.range(0)));
  int64_t nTime = 0;
  // A full ring first: the steady state of a long run, where recording allocates nothing.
  for (size_t i = 0; bRecord && i < recorder.Capacity(); ++i) recorder.RecordStep(++nTime);
  for (auto _ : state) {
    pCircuit->RunLogicStep();
    if (bRecord) {
      recorder.SyncWithCircuit(*pCircuit);
      recorder.RecordStep(++nTime);
    }
    benchmark::ClobberMemory();
  }
  state.counters["rows"] = static_cast<double>(recorder.Rows().size());
}
BENCHMARK(BM_StepRecorded)->Arg(0)->Arg(kRows);

void BM_PaintTimingPanel(benchmark::State& state) {
  EnsureGuiApplication();
  const std::unique_ptr<CDataModel> pCircuit = MakeCanvasCircuit();
  CTimingRecorder recorder;
  ProbeOutputs(*pCircuit, recorder, kRows);
  // Pulse-like rows of every period from 1 to 10 steps: many edges to draw.
  for (int s = 0; s < kPanelSteps; ++s) {
    for (size_t r = 0; r < recorder.Rows().size(); ++r)
      const_cast<CLogicContact*>(recorder.Row(r)->m_contacts[0])->m_nValue = (s / static_cast<int>(r % 10 + 1)) & 1;
    recorder.RecordStep(s + 1);
  }
  CTimingPanel panel(recorder);
  panel.m_nStepWidth = kPanelStepWidth;
  const RECT rc{0, 0, CTimingPanel::kNameWidth + kPanelSteps * kPanelStepWidth,
                CTimingPanel::kRulerHeight + kRows * CTimingPanel::kRowHeight};
  QImage image(rc.right, rc.bottom, QImage::Format_RGB32);
  {
    CQtDC dc(&image);
    panel.Paint(&dc, rc);  // fonts are set up once, as on a window's first paint
  }
  for (auto _ : state) {
    CQtDC dc(&image);
    panel.Paint(&dc, rc);
  }
}
BENCHMARK(BM_PaintTimingPanel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
