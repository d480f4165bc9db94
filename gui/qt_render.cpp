#include "gui/qt_render.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>
#include <memory>

#include "document/kestrune_doc.h"
#include "editor/circuit_painter.h"
#include "platform/qt/qt_dc.h"

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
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
  image.fill(Qt::white);
  {
    CQtDC dc(&image);
    PaintDocumentCanvas(&dc, doc, RECT{0, 0, size.cx, size.cy});
  }
  QImageWriter writer(QString::fromStdString(outPath), "png");
  if (!writer.write(image)) return fail(writer.errorString().toStdString());
  return true;
}
