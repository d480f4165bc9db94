/*
 * Turns a circuit document into a PNG or SVG file. The public renderers wrap the circuit painter
 * in a callback and hand it to WritePicture, which checks the size, makes sure a Qt application
 * exists and passes the callback to the writer for the format. Exporting picks the format from the
 * path, then measures either a copy of the selection or the whole drawing. Failures come back as
 * false, with the reason in pError when the caller gave one.
 */
#include "gui/qt_render.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "document/class_registry.h"
#include "document/kestrune_doc.h"
#include "editor/canvas_extent.h"
#include "editor/circuit_painter.h"
#include "editor/link_router.h"
#include "model/data_model.h"
#include "platform/qt/qt_dc.h"

// Does nothing when the program already has a Qt application. Otherwise it makes one that lives
// until exit; QGuiApplication keeps references to argc and argv, so these are static too.
void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // The offscreen platform lets pictures be made without a display; a platform the user has set is
  // kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "kestrune-cli";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

namespace {

// A picture larger than this a side would not fit in memory as an image.
constexpr int64_t kMaxPngSide = 16384;
// An SVG picture's size is only limited by what its coordinates can hold.
constexpr int64_t kMaxSvgSide = 1 << 24;
// A screen pixel is 1/96 inch: the SVG's pixels are the canvas's.
constexpr int kScreenDpi = 96;

using PaintFn = std::function<void(CDC*)>;

bool Fail(std::string* pError, const std::string& reason) {
  if (pError != nullptr) *pError = reason;
  return false;
}

bool WritePng(const QImage& image, const std::string& outPath, std::string* pError) {
  // The format is named explicitly, so the path's extension does not decide what is written.
  QImageWriter writer(QString::fromStdString(outPath), "png");
  if (writer.write(image)) return true;
  return Fail(pError, writer.errorString().toStdString());
}

bool WritePngPicture(SIZE size, const PaintFn& paint, const std::string& outPath, std::string* pError) {
  QImage image(size.cx, size.cy, QImage::Format_RGB32);
  if (image.isNull()) return Fail(pError, "cannot make a picture of that size");
  // A new QImage has uninitialised pixels, so the background must be filled before painting.
  image.fill(Qt::white);
  {
    // The block ends the dc's life before the image is written.
    CQtDC dc(&image);
    paint(&dc);
  }
  return WritePng(image, outPath, pError);
}

// Written to a temporary file that takes the name only when it is complete, so that a
// failed write leaves no half picture (and an older file of that name as it was).
bool WriteSvgPicture(SIZE size, const PaintFn& paint, const std::string& outPath, std::string* pError) {
  QSaveFile file(QString::fromStdString(outPath));
  if (!file.open(QIODevice::WriteOnly)) return Fail(pError, file.errorString().toStdString());
  QSvgGenerator generator;
  generator.setOutputDevice(&file);
  generator.setSize(QSize(size.cx, size.cy));
  generator.setViewBox(QRect(0, 0, size.cx, size.cy));
  generator.setResolution(kScreenDpi);
  generator.setTitle(QStringLiteral("Kestrune"));
  {
    // QSvgGenerator finishes its output when painting ends, so the dc must be gone before the file
    // is committed.
    CQtDC dc(&generator);
    dc.GetPainter()->fillRect(QRect(0, 0, size.cx, size.cy), Qt::white);
    paint(&dc);
  }
  // Commit also fails when an earlier write to the file went wrong, which makes this the check for
  // errors during painting.
  if (!file.commit()) return Fail(pError, file.errorString().toStdString());
  return true;
}

// The limits are tested before anything is allocated or opened. A width of 20000 is refused for
// PNG (limit 16384) but accepted for SVG (limit 16777216).
bool WritePicture(SIZE size, EPictureFormat format, const PaintFn& paint, const std::string& outPath,
                  std::string* pError) {
  if (size.cx <= 0 || size.cy <= 0) return Fail(pError, "the picture size must be positive");
  const int64_t nMaxSide = format == EPictureFormat::Svg ? kMaxSvgSide : kMaxPngSide;
  if (size.cx > nMaxSide || size.cy > nMaxSide)
    return Fail(pError, "the picture would be larger than " + std::to_string(nMaxSide) + " pixels a side");
  EnsureGuiApplication();
  return format == EPictureFormat::Svg ? WriteSvgPicture(size, paint, outPath, pError)
                                       : WritePngPicture(size, paint, outPath, pError);
}

// The subtraction is done in 64 bits: from -2000000000 to 2000000000 is 4000000000, which is
// clamped to 2147483647 and then refused by WritePicture. A reversed area gives 0, refused as
// well.
SIZE AreaSize(const RECT& rcArea) {
  const int64_t nWidth = int64_t{rcArea.right} - rcArea.left, nHeight = int64_t{rcArea.bottom} - rcArea.top;
  // Sides beyond what an int holds are refused as too large all the same.
  return SIZE{static_cast<int32_t>(std::clamp<int64_t>(nWidth, 0, INT32_MAX)),
              static_cast<int32_t>(std::clamp<int64_t>(nHeight, 0, INT32_MAX))};
}

// The selected symbols and the links between them, as the clipboard copies them, without
// changing which links the drawing shows selected.
std::shared_ptr<CDataModel> CopySelection(CDataModel& circuit) {
  // Only links that were unselected are remembered, so links the user had selected stay selected
  // after the copy.
  std::vector<CLogicLink*> marked;
  for (auto& pLink : circuit.GetLinks())
    if (!pLink->m_bSelected && pLink->m_pSource->m_bSelected && pLink->m_pTarget->m_bSelected) {
      pLink->m_bSelected = TRUE;
      marked.push_back(pLink.get());
    }
  std::shared_ptr<CDataModel> pCopy = circuit.DuplicateSelection(KestruneClasses());
  for (CLogicLink* pLink : marked) pLink->m_bSelected = FALSE;
  pCopy->SelectAll(FALSE);  // the picture shows the links in their values' colours
  return pCopy;
}

}  // namespace

// Returns an empty rectangle when there is nothing to show, which ExportDrawingPicture reports as
// an empty drawing.
RECT WholeDrawingArea(const CKestruneDoc& doc) {
  RECT rcExtent = DrawingExtent(doc.Circuit().get());
  if (doc.IsMacroMode()) {
    RECT rcFrame = doc.MacroFrame();
    // The frame's corners may come in either order, and UnionRect ignores an empty or reversed
    // rectangle. A frame from 300 to 100 becomes 100 to 300.
    if (rcFrame.left > rcFrame.right) std::swap(rcFrame.left, rcFrame.right);
    if (rcFrame.top > rcFrame.bottom) std::swap(rcFrame.top, rcFrame.bottom);
    UnionRect(&rcExtent, rcExtent, rcFrame);
  }
  if (IsRectEmpty(rcExtent)) return RECT{};
  return CanvasRect(rcExtent, SIZE{1, 1}, PICTURE_MARGIN);
}

RECT SelectionPictureArea(const CDataModel& selection) {
  RECT rcArea = DrawingExtent(&selection);
  if (IsRectEmpty(rcArea)) return RECT{};
  // The links' routes, laid in the order the painter lays them, may leave the symbols'
  // extent.
  CLinkLanes lanes;
  for (const auto& pLink : selection.GetLinks()) {
    POINT route[6];
    RouteLink(lanes, pLink->m_pSource->m_ptPos, pLink->m_pTarget->m_ptPos, route);
    // A bare point would be an empty rectangle and add nothing to the union, so each becomes a 3
    // by 3 square: (50, 80) gives 49 to 52 by 79 to 82.
    for (const POINT& pt : route) UnionRect(&rcArea, rcArea, RECT{pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2});
  }
  // The sum is 64-bit because d is, so a margin added near the int limits stops there instead of
  // wrapping.
  const auto Widen = [](int32_t n, int64_t d) {
    return static_cast<int32_t>(std::clamp<int64_t>(n + d, INT32_MIN, INT32_MAX));
  };
  return RECT{Widen(rcArea.left, -PICTURE_MARGIN.cx), Widen(rcArea.top, -PICTURE_MARGIN.cy),
              Widen(rcArea.right, PICTURE_MARGIN.cx), Widen(rcArea.bottom, PICTURE_MARGIN.cy)};
}

// Only the last four characters count, in any case: "a.SVG" is SVG, while "a.svgz" and paths
// without an extension are PNG. Shorter paths return early because the substring's start would
// underflow.
EPictureFormat PictureFormatOf(const std::string& path) {
  if (path.size() < 4) return EPictureFormat::Png;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg" ? EPictureFormat::Svg : EPictureFormat::Png;
}

bool RenderCircuitArea(CKestruneDoc& doc, const RECT& rcArea, EPictureFormat format, const std::string& outPath,
                       std::string* pError) {
  if (IsRectEmpty(rcArea)) return Fail(pError, "the picture size must be positive");
  return WritePicture(
      AreaSize(rcArea), format, [&](CDC* pDC) { PaintDocumentArea(pDC, doc, rcArea); }, outPath, pError);
}

// Paints the canvas from its origin at the size given, whereas RenderCircuitArea takes its size
// from the area it shows.
bool RenderCircuit(CKestruneDoc& doc, SIZE size, EPictureFormat format, const std::string& outPath,
                   std::string* pError) {
  return WritePicture(
      size, format,
      [&](CDC* pDC) {
        PaintDocumentCanvas(pDC, doc, RECT{0, 0, size.cx, size.cy});
      },
      outPath, pError);
}

bool RenderCircuitAreaToPng(CKestruneDoc& doc, const RECT& rcArea, const std::string& outPath, std::string* pError) {
  return RenderCircuitArea(doc, rcArea, EPictureFormat::Png, outPath, pError);
}

bool RenderCircuitToPng(CKestruneDoc& doc, SIZE size, const std::string& outPath, std::string* pError) {
  return RenderCircuit(doc, size, EPictureFormat::Png, outPath, pError);
}

bool ExportDrawingPicture(CKestruneDoc& doc, const std::string& outPath, std::string* pError) {
  const EPictureFormat format = PictureFormatOf(outPath);
  CDataModel* pCircuit = doc.Circuit().get();
  if (pCircuit != nullptr && pCircuit->CountSelected() > 0) {
    // The copied selection gets a document of its own, so the painter sees only those symbols and
    // links. It lives until the render call returns.
    CKestruneDoc selection;
    selection.SetCircuit(CopySelection(*pCircuit));
    const RECT rcArea = SelectionPictureArea(*selection.Circuit());
    if (IsRectEmpty(rcArea)) return Fail(pError, "nothing to export");
    return RenderCircuitArea(selection, rcArea, format, outPath, pError);
  }
  const RECT rcArea = WholeDrawingArea(doc);
  if (IsRectEmpty(rcArea)) return Fail(pError, "the drawing is empty");
  return RenderCircuitArea(doc, rcArea, format, outPath, pError);
}
