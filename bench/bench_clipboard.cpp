// Copy and paste through the editor: 1,000 symbols of the drawing (a smaller file circuit:
// gates, encoders and ten adder macros with their insides) selected, copied as document
// bytes, pasted as a carried group, moved clear of the drawing and dropped.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/tool_state.h"
#include "model/data_model.h"
#include "platform/clipboard.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "tools/circuit_generators.h"

#include "bench_window.h"

namespace {

// The bytes are kept; the picture is only painted when some program asks for it, so the
// copy does not paint it.
class CBenchClipboard : public CClipboardService {
 public:
  void SetCircuit(std::vector<uint8_t> bytes, SIZE, PaintFn fnPaint) override {
    m_bytes = std::move(bytes);
    m_fnPaint = std::move(fnPaint);
  }
  bool HasCircuit() override { return m_bytes.has_value(); }
  std::optional<std::vector<uint8_t>> GetCircuit() override { return m_bytes; }
  std::optional<std::vector<uint8_t>> m_bytes;
  PaintFn m_fnPaint;
};

void BM_CopyPaste(benchmark::State& state) {
  CKestruneDoc doc;
  // Ten adders hold 340 symbols inside them, so that 1,000 lie in the drawing itself.
  doc.SetCircuit(MakeFileCircuit(10, 1340, 2680));
  CBenchWnd wnd;
  CBenchClipboard clipboard;
  CKestruneView view(&doc, &wnd, nullptr);
  view.Features().Clipboard().SetClipboard(&clipboard);
  RECT rcExtent{};
  doc.Circuit()->GetExtent(rcExtent);
  // Whole grid periods to the right of the drawing: every pasted symbol keeps its grid point.
  const int nShift = (rcExtent.right - rcExtent.left) / 122 * 122 + 244;
  const size_t nSymbols = doc.Circuit()->GetSymbols().size();

  for (auto _ : state) {
    SendViewCommand(view, ID_EDIT_SELECT_ALL);
    SendViewCommand(view, ID_EDIT_COPY);
    SendViewCommand(view, ID_EDIT_PASTE);
    const POINT ptHeld = GetDragStart(view.GetTool());  // the pointer is outside: the group waits where it was copied
    view.OnMouseMove(0, POINT{ptHeld.x + nShift, ptHeld.y});
    view.OnLButtonDown(MK_LBUTTON, POINT{ptHeld.x + nShift, ptHeld.y});
    view.OnLButtonUp(0, POINT{ptHeld.x + nShift, ptHeld.y});
    state.PauseTiming();
    if (IsPasting(view.GetTool()) || doc.Circuit()->GetSymbols().size() != 2 * nSymbols || wnd.m_nBeeps != 0) {
      state.SkipWithError("the paste was not dropped");
      break;
    }
    view.OnKeyDown(VK_DELETE, 1, 0);  // the pasted copies go again
    state.ResumeTiming();
  }
  state.counters["symbols"] = static_cast<double>(nSymbols);
}
BENCHMARK(BM_CopyPaste)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
