// One full paint of the 1920 x 1080 canvas (every symbol kind, 300 links) by the view's
// own paint routine into a Qt image, as the window repaints it on every timer tick.
#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdlib>
#include <memory>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "gui/qt_render.h"
#include "platform/qt/qt_canvas_picture.h"
#include "platform/qt/qt_dc.h"
#include "tools/circuit_generators.h"

namespace {

// A window of the canvas size that does nothing else: the paint only asks for its size
// and the cursor. It keeps its picture as the real window does, so that a scroll moves
// the picture and paints only what it uncovers.
class CCanvasWnd : public CWnd {
 public:
  CCanvasWnd() { m_picture.Resize(QSize(CANVAS_WIDTH, CANVAS_HEIGHT)); }
  // The paint the window would make now: whatever was marked since the last one.
  void Repaint(CWndEvents& events) { m_picture.Repaint(events, m_texts); }
  const QImage& Picture() const { return m_picture.Image(); }

  void SetTimer(UINT, UINT) override {}
  void KillTimer(UINT) override {}
  void Invalidate(bool) override { m_picture.MarkAll(); }
  void InvalidateRect(const RECT& rc) override { m_picture.Mark(rc); }
  void ScrollWindow(int dx, int dy) override { m_picture.Scroll(dx, dy); }
  RECT GetClientRect() override { return RECT{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT}; }
  void SetCursor(int) override {}
  POINT GetCursorPos() override { return POINT{-1, -1}; }
  void SetCursorPos(POINT) override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void MessageBeep() override {}
  std::unique_ptr<CDC> GetDC() override { return CQtDC::CreateMeasuringDC(); }

 private:
  CQtCanvasPicture m_picture;
  CQtTextCache m_texts;  // kept with the picture, as the window keeps it
};

void BM_PaintCanvas(benchmark::State& state) {
  EnsureGuiApplication();
  CKestruneDoc doc;
  doc.SetCircuit(std::shared_ptr<CDataModel>(MakeCanvasCircuit()));
  CCanvasWnd wnd;
  CKestruneView view(&doc, &wnd, nullptr);
  view.OnUpdate();
  QImage canvas(CANVAS_WIDTH, CANVAS_HEIGHT, QImage::Format_RGB32);
  CQtTextCache texts;  // kept with the canvas, as the window keeps it
  canvas.fill(Qt::white);
  {
    CQtDC dc(&canvas, &texts);
    view.OnDraw(&dc);  // pictures and fonts are loaded once, as on the first paint of a window
  }
  for (auto _ : state) {
    CQtDC dc(&canvas, &texts);
    view.OnDraw(&dc);
  }
  // The share of the canvas that is not white shows that the paint drew what it should.
  size_t nInk = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* pLine = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) nInk += (pLine[x] & 0xFFFFFF) != 0xFFFFFF;
  }
  state.counters["ink%"] = 100.0 * static_cast<double>(nInk) / (CANVAS_WIDTH * CANVAS_HEIGHT);
  // KESTRUNE_BENCH_CANVAS=file.png keeps the picture for a look.
  if (const char* pszPath = std::getenv("KESTRUNE_BENCH_CANVAS")) canvas.save(QString::fromLocal8Bit(pszPath), "PNG");
  state.counters["symbols"] = static_cast<double>(doc.Circuit()->GetSymbols().size());
  state.counters["links"] = static_cast<double>(doc.Circuit()->GetLinks().size());
}
BENCHMARK(BM_PaintCanvas)->Unit(benchmark::kMillisecond);

// The generated 10,000-symbol drawing (20,000 links) in a 1920 x 1080 window.
struct CLargeDrawing {
  CKestruneDoc doc;
  CCanvasWnd wnd;
  CKestruneView view{&doc, &wnd, nullptr};

  CLargeDrawing() {
    EnsureGuiApplication();
    doc.SetCircuit(std::shared_ptr<CDataModel>(MakeFileCircuit()));
    view.OnUpdate();
  }
  // The whole window painted again.
  void Paint() {
    wnd.Invalidate(false);
    wnd.Repaint(view);
  }
  // Scrolled so that the window shows the middle of the drawing.
  void ScrollToTheMiddle() {
    const RECT rc = view.Features().Zoom().GetCanvasRect();
    view.Features().Zoom().ScrollTo(
        POINT{(rc.left + rc.right - CANVAS_WIDTH) / 2, (rc.top + rc.bottom - CANVAS_HEIGHT) / 2});
  }
  void Count(benchmark::State& state) {
    state.counters["zoom%"] = view.GetViewport().GetZoom();
    state.counters["symbols"] = static_cast<double>(doc.Circuit()->GetSymbols().size());
  }
};

// 100 %, scrolled into the middle of the drawing: only what meets the window is painted.
void BM_PaintLargeDrawingMiddle(benchmark::State& state) {
  CLargeDrawing drawing;
  drawing.ScrollToTheMiddle();
  drawing.Paint();
  for (auto _ : state) drawing.Paint();
  drawing.Count(state);
  if (const char* pszPath = std::getenv("KESTRUNE_BENCH_MIDDLE"))
    drawing.wnd.Picture().save(QString::fromLocal8Bit(pszPath), "PNG");
}
BENCHMARK(BM_PaintLargeDrawingMiddle)->Unit(benchmark::kMillisecond);

// The whole drawing fitted in the window ("Ver todo el dibujo").
void BM_PaintLargeDrawingFitted(benchmark::State& state) {
  CLargeDrawing drawing;
  drawing.view.Features().Zoom().OnZoomFit();
  drawing.Paint();
  for (auto _ : state) drawing.Paint();
  drawing.Count(state);
  if (const char* pszPath = std::getenv("KESTRUNE_BENCH_FITTED"))
    drawing.wnd.Picture().save(QString::fromLocal8Bit(pszPath), "PNG");
}
BENCHMARK(BM_PaintLargeDrawingFitted)->Unit(benchmark::kMillisecond);

// One notch of the wheel (down, then up, in turn) and the repaint that shows it: the
// window moves its picture and paints the strip uncovered.
void BM_ScrollOneStepLargeDrawing(benchmark::State& state) {
  CLargeDrawing drawing;
  drawing.ScrollToTheMiddle();
  drawing.Paint();
  int nNotch = -WHEEL_DELTA;
  for (auto _ : state) {
    drawing.view.OnMouseWheel(0, nNotch, POINT{CANVAS_WIDTH / 2, CANVAS_HEIGHT / 2});
    drawing.wnd.Repaint(drawing.view);
    nNotch = -nNotch;
  }
  drawing.Count(state);
}
BENCHMARK(BM_ScrollOneStepLargeDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
