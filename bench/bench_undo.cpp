// Undo and redo through the editor: every symbol of the large generated drawing (10,000
// symbols in the drawing itself, 20,000 links) selected and deleted with the Delete key,
// then the deletion undone and redone from the Edit menu.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "model/data_model.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "tools/circuit_generators.h"

#include "bench_window.h"

namespace {

struct CDeletedDrawing {
  CKestruneDoc doc;
  CBenchWnd wnd;
  CKestruneView view{&doc, &wnd, nullptr};
  size_t nSymbols = 0;
  size_t nLinks = 0;
  CDeletedDrawing() {
    // Ten adders hold 340 symbols inside them, so that 10,000 lie in the drawing itself.
    doc.SetCircuit(MakeFileCircuit(10, 10340, 20680));
    nSymbols = doc.Circuit()->GetSymbols().size();
    nLinks = doc.Circuit()->GetLinks().size();
    SendViewCommand(view, ID_EDIT_SELECT_ALL);
    view.OnKeyDown(VK_DELETE, 1, 0);
  }
  bool IsWhole() const {
    return doc.Circuit()->GetSymbols().size() == nSymbols && doc.Circuit()->GetLinks().size() == nLinks;
  }
  bool IsEmpty() const { return doc.Circuit()->GetSymbols().empty() && doc.Circuit()->GetLinks().empty(); }
};

void BM_UndoDeleteAll(benchmark::State& state) {
  CDeletedDrawing d;
  for (auto _ : state) {
    SendViewCommand(d.view, ID_EDIT_UNDO);
    state.PauseTiming();
    if (!d.IsWhole() || d.wnd.m_nBeeps != 0) {
      state.SkipWithError("the deletion was not undone");
      break;
    }
    SendViewCommand(d.view, ID_EDIT_REDO);
    state.ResumeTiming();
  }
  state.counters["symbols"] = static_cast<double>(d.nSymbols);
  state.counters["links"] = static_cast<double>(d.nLinks);
}
BENCHMARK(BM_UndoDeleteAll)->Unit(benchmark::kMillisecond);

void BM_RedoDeleteAll(benchmark::State& state) {
  CDeletedDrawing d;
  for (auto _ : state) {
    state.PauseTiming();
    SendViewCommand(d.view, ID_EDIT_UNDO);
    state.ResumeTiming();
    SendViewCommand(d.view, ID_EDIT_REDO);
    state.PauseTiming();
    if (!d.IsEmpty() || d.wnd.m_nBeeps != 0) {
      state.SkipWithError("the deletion was not redone");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["symbols"] = static_cast<double>(d.nSymbols);
}
BENCHMARK(BM_RedoDeleteAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
