// A full-screen canvas paint through the Qt device context: white fill, grid dots, 150
// symbol pictures (some as silhouettes), 300 six-point links and a few labels. The aim
// is well under 5 ms per paint on a 1920 x 1080 canvas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <vector>

#include "platform/qt/qt_dc.h"
#include "resources/ids.h"

namespace {

// Draws back to front, so pictures cover the grid dots and links cross the pictures. Either count
// may be 0, which skips that layer; fill, dots and labels are always drawn.
void PaintCanvas(CDC& dc, int nSymbols, int nLinks) {
  const RECT rcClient{0, 0, 1920, 1080};
  dc.FillWhite(rcClient);
  // Odd i and j give 15 x 10 dots of 2 x 2 pixels; the first, at (91, 76), is also the centre of
  // symbol 0.
  for (int i = 1; i < 1920 / 61; i += 2)
    for (int j = 1; j < 1080 / 51; j += 2)
      for (int d = 0; d < 4; ++d) dc.SetPixel(30 + 61 * i + d % 2, 25 + 51 * j + d / 2, RGB(128, 128, 128));
  static const int kPictures[] = {static_cast<int>(IDB_AND), static_cast<int>(IDB_OR), static_cast<int>(IDB_NOT),
                                  static_cast<int>(IDB_DATA), static_cast<int>(IDB_ENCODER8)};
  dc.SelectPen(CPen{PS_SOLID, 0, RGB(0, 0, 0)});
  for (int n = 0; n < nSymbols; ++n) {
    // Symbol 16 lands at (213, 178); from n = 150 the rows wrap and pictures overlap.
    const int x = 91 + 122 * (n % 15), y = 76 + 102 * (n / 15 % 10);
    const CBitmap bmp = dc.LoadBitmap(kPictures[n % 5]);
    const RECT rc{x - 30, y - 25, x + 30, y + 25};
    if (n % 10 == 0)
      dc.DrawSilhouette(bmp, rc);
    else
      dc.DrawTransparent(bmp, rc);
    dc.SelectBrush(CBrush{false, n % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255)});
    dc.Ellipse(RECT{x + 23, y - 4, x + 32, y + 5});
  }
  for (int n = 0; n < nLinks; ++n) {
    // Stopping at 14 columns and 9 rows keeps each link's end, one column right and one row down,
    // on the symbol grid. Link 126 returns to the first start, but with lane 6 instead of 0.
    const int x0 = 118 + 122 * (n % 14), y0 = 76 + 102 * (n / 14 % 9);
    const int lane = (n % 5) * 6;
    const POINT pts[6] = {{x0, y0},
                          {x0 + 34 + lane, y0},
                          {x0 + 34 + lane, y0 + 51 + lane},
                          {x0 + 88 - lane, y0 + 51 + lane},
                          {x0 + 88 - lane, y0 + 102},
                          {x0 + 95, y0 + 102}};
    dc.SelectPen(CPen{PS_SOLID, 2, n % 3 ? RGB(255, 0, 0) : RGB(0, 0, 255)});
    dc.Polyline(pts, 6);
  }
  LOGFONT lf;
  lf.lfHeight = 40;
  lf.lfWidth = 20;
  lf.lfFaceName = "Digital-7 Mono";
  dc.SelectFont(lf);
  dc.SetBkMode(TRANSPARENT);
  for (int n = 0; n < 20; ++n) dc.TextOut(100 + 80 * n, 900, "09");
}

void BM_CanvasPaint(benchmark::State& state) {
  // Needs no clearing here, as each paint starts by filling it white.
  QImage canvas(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    CQtDC dc(&canvas);
    PaintCanvas(dc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
// Pairs are symbols, then links; {0, 0} gives the base cost to subtract from the others.
BENCHMARK(BM_CanvasPaint)
    ->Args({150, 300})
    ->Args({0, 0})
    ->Args({150, 0})
    ->Args({0, 300})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede the application object, which picks its platform when constructed; a non-empty
  // setting is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
