#include "platform/qt/qt_render.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>
#include <memory>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "platform/qt/qt_dc.h"
#include "platform/window.h"

namespace {

// The window a rendering view believes it lives in: a fixed client area, no timers, the
// cursor far outside so that no hover state shows.
class COffscreenWnd : public CWnd {
 public:
  // The rectangle starts at 0, 0, so its right and bottom equal the width and height asked for.
  explicit COffscreenWnd(SIZE size) : m_rcClient{0, 0, size.cx, size.cy} {}
  void SetTimer(UINT, UINT) override {}
  void KillTimer(UINT) override {}
  void Invalidate(bool) override {}
  RECT GetClientRect() override { return m_rcClient; }
  void SetCursor(int) override {}
  POINT GetCursorPos() override { return POINT{-10000, -10000}; }
  void SetCursorPos(POINT) override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void MessageBeep() override {}
  std::unique_ptr<CDC> GetDC() override { return CQtDC::CreateMeasuringDC(); }

 private:
  RECT m_rcClient;
};

}  // namespace

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // The variable must be set before the application object is built, as Qt picks its platform
  // plugin then. A value the user has set is kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // QGuiApplication keeps references to argc and argv, so they must live as long as it does; hence
  // the statics.
  static int argc = 1;
  static char name[] = "kestrune-cli";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

bool RenderCircuitToPng(CKestruneDoc& doc, SIZE size, const std::string& outPath, std::string* pError) {
  auto fail = [pError](const std::string& reason) {
    if (pError != nullptr) *pError = reason;
    return false;
  };
  if (size.cx <= 0 || size.cy <= 0) return fail("the picture size must be positive");
  EnsureGuiApplication();
  QImage image(size.cx, size.cy, QImage::Format_RGB32);
  if (image.isNull()) return fail("cannot make a picture of that size");
  // A new QImage has undefined contents, so whatever the view leaves unpainted depends on this
  // fill.
  image.fill(Qt::white);
  {
    // Leaving this block destroys the context, then the view, then the window, all before the
    // writer reads the image. The view points at the window, so the window must be declared first.
    COffscreenWnd wnd(size);
    CKestruneView view(&doc, &wnd, nullptr);
    view.OnUpdate();
    CQtDC dc(&image);
    view.OnDraw(&dc);
  }
  QImageWriter writer(QString::fromStdString(outPath), "png");
  if (!writer.write(image)) return fail(writer.errorString().toStdString());
  return true;
}
