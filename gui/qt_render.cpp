#include "gui/qt_render.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>
#include <memory>

#include "document/kestrune_doc.h"
#include "editor/canvas_extent.h"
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

namespace {

bool WritePng(const QImage& image, const std::string& outPath, std::string* pError) {
  QImageWriter writer(QString::fromStdString(outPath), "png");
  if (writer.write(image)) return true;
  if (pError != nullptr) *pError = writer.errorString().toStdString();
  return false;
}

}  // namespace

RECT WholeDrawingArea(const CKestruneDoc& doc) {
  RECT rcExtent = DrawingExtent(doc.m_pDataModel.get());
  if (doc.m_bMacroMode) {
    RECT rcFrame = doc.m_rcMacroFrame;
    if (rcFrame.left > rcFrame.right) std::swap(rcFrame.left, rcFrame.right);
    if (rcFrame.top > rcFrame.bottom) std::swap(rcFrame.top, rcFrame.bottom);
    UnionRect(&rcExtent, rcExtent, rcFrame);
  }
  if (IsRectEmpty(rcExtent)) return RECT{};
  return CanvasRect(rcExtent, SIZE{1, 1});
}

bool RenderCircuitAreaToPng(CKestruneDoc& doc, const RECT& rcArea, const std::string& outPath, std::string* pError) {
  auto fail = [pError](const std::string& reason) {
    if (pError != nullptr) *pError = reason;
    return false;
  };
  if (IsRectEmpty(rcArea)) return fail("the picture size must be positive");
  EnsureGuiApplication();
  QImage image(rcArea.Width(), rcArea.Height(), QImage::Format_RGB32);
  if (image.isNull()) return fail("cannot make a picture of that size");
  image.fill(Qt::white);
  {
    CQtDC dc(&image);
    PaintDocumentArea(&dc, doc, rcArea);
  }
  return WritePng(image, outPath, pError);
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
  return WritePng(image, outPath, pError);
}
