// The timing diagram's costs: a logic step of the full canvas with and without 100
// recorded rows (the recording may add at most a tenth), measured apart and in pairs, and
// one paint of a full-width panel of 100 rows by 1,000 steps.
#include <benchmark/benchmark.h>

#include <QImage>

#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "document/kestrune_doc.h"
#include "editor/timing_diagram.h"
#include "editor/timing_panel.h"
#include "gui/qt_render.h"
#include "model/simulation_clock.h"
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
    for (size_t o = 0; o < pSymbol->Outputs().size() && static_cast<int>(recorder.Rows().size()) < nRows; ++o)
      recorder.AddProbe(*pSymbol, static_cast<int>(o));
}

// The same probes put on with the probe tool's operation, kept in the circuit.
void ProbeOutputs(const CDataModel& circuit, CTimingDiagram& diagram, int nRows) {
  diagram.SyncWithCircuit();
  for (const auto& pSymbol : circuit.GetSymbols())
    for (size_t o = 0; o < pSymbol->Outputs().size() && static_cast<int>(diagram.Recorder().Rows().size()) < nRows; ++o)
      diagram.ToggleProbe(*pSymbol, static_cast<int>(o));
}

// The full canvas in a document, with its timing diagram and the clock that steps it. With
// rows asked for, probes make them up and the ring is full: the steady state of a long run,
// where recording allocates nothing. The clock outlives the diagram, which stops listening
// to it when it goes.
struct CRecordedCanvas {
  explicit CRecordedCanvas(int nRows) {
    m_doc.SetCircuit(std::shared_ptr<CDataModel>(MakeCanvasCircuit()));
    m_diagram.OnDocumentChanged();
    if (nRows == 0) return;
    ProbeOutputs(Circuit(), m_diagram, nRows);
    for (size_t i = 0; i < m_diagram.Recorder().Capacity(); ++i) m_diagram.RecordStep(1);
  }
  CDataModel& Circuit() { return *m_doc.Circuit(); }

  CKestruneDoc m_doc;
  CSimulationClock m_clock;
  CTimingDiagram m_diagram{m_doc};
};

// Steps of the simulation clock, as the window's step timer takes them. Arg 0: nobody
// listens; arg 100: the document's timing diagram listens and records 100 rows.
void BM_StepRecorded(benchmark::State& state) {
  CRecordedCanvas canvas(static_cast<int>(state.range(0)));
  CTimingDiagram& diagram = canvas.m_diagram;
  if (state.range(0) > 0) diagram.ListenTo(&canvas.m_clock);
  for (auto _ : state) {
    canvas.m_clock.Step(canvas.Circuit());
    benchmark::ClobberMemory();
  }
  state.counters["rows"] = static_cast<double>(diagram.Recorder().Rows().size());
  int nBuses = 0;
  for (const auto& pRow : diagram.Recorder().Rows()) nBuses += pRow->IsBus();
  state.counters["buses"] = nBuses;
  state.counters["recorded"] = static_cast<double>(diagram.Recorder().StepCount());
}
BENCHMARK(BM_StepRecorded)->Arg(0)->Arg(kRows);

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The cost of the same 100 rows measured in pairs: a block of steps with the diagram
// listening and one without, one right after the other on the same circuit, in turn
// first. A busy moment of a shared machine then slows both blocks of a pair, where the
// two runs of BM_StepRecorded can fall on different moments; the figure is the median of
// the pairs' ratios, in per cent over plain stepping.
void BM_RecordingOverhead(benchmark::State& state) {
  CRecordedCanvas canvas(kRows);
  CDataModel& circuit = canvas.Circuit();
  CTimingDiagram& diagram = canvas.m_diagram;
  CSimulationClock& clock = canvas.m_clock;
  constexpr int kWarmSteps = 50, kBlockSteps = 500;
  std::vector<double> ratios;
  for (auto _ : state) {
    double seconds[2] = {};
    for (int nBlock = 0; nBlock < 2; ++nBlock) {
      const bool bRecording = (nBlock == 0) == (ratios.size() % 2 == 0);
      diagram.ListenTo(bRecording ? &clock : nullptr);
      for (int i = 0; i < kWarmSteps; ++i) clock.Step(circuit);
      const double fStart = ThreadSeconds();
      for (int i = 0; i < kBlockSteps; ++i) clock.Step(circuit);
      seconds[bRecording] = ThreadSeconds() - fStart;
    }
    ratios.push_back(seconds[1] / seconds[0]);
  }
  diagram.ListenTo(nullptr);
  if (ratios.empty()) return;
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
  state.counters["overhead_pct"] = (ratios[ratios.size() / 2] - 1) * 100;
  state.counters["pairs"] = static_cast<double>(ratios.size());
}
BENCHMARK(BM_RecordingOverhead)->Unit(benchmark::kMillisecond);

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
  CQtTextCache texts;  // kept with the picture, as the panel's window keeps it
  {
    CQtDC dc(&image, &texts);
    panel.Paint(&dc, rc);  // fonts are set up once, as on a window's first paint
  }
  for (auto _ : state) {
    CQtDC dc(&image, &texts);
    panel.Paint(&dc, rc);
  }
}
BENCHMARK(BM_PaintTimingPanel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
