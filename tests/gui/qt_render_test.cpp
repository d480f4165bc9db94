// The offscreen canvas renderer: the view's own paint into a PNG or SVG picture, of the
// canvas, the whole drawing or the selection.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <filesystem>
#include <string>

#include "document/kestrune_doc.h"
#include "editor/canvas_extent.h"
#include "gui/qt_render.h"
#include "resources/ids.h"
#include "resources/picture_table.h"
#include "symbols/macro_symbol.h"
#include "tests/document/circuit_samples.h"
#include "tests/document/macro_around_drawing.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

namespace fs = std::filesystem;

class QtRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    m_path = (fs::path(::testing::TempDir()) /
              (std::string("render_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                 .string();
    m_doc.SetCircuit(std::make_shared<CDataModel>());
  }
  void TearDown() override { fs::remove(m_path); }

  QImage Render(SIZE size) {
    std::string error;
    EXPECT_TRUE(RenderCircuitToPng(m_doc, size, m_path, &error)) << error;
    return QImage(QString::fromStdString(m_path));
  }

  std::string m_path;
  CKestruneDoc m_doc;
};

bool IsWhite(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

TEST_F(QtRenderTest, EmptyCircuitIsAWhiteCanvasWithGridDots) {
  const QImage image = Render(SIZE{320, 200});
  ASSERT_EQ(image.size(), QSize(320, 200));
  EXPECT_TRUE(IsWhite(image, 0, 0));
  EXPECT_TRUE(IsWhite(image, 150, 120));
  EXPECT_FALSE(IsWhite(image, 91, 76));  // the grid point of the first placing column and row
}

// A high output is drawn red, and only a macro file's canvas has the red macro frame.
TEST_F(QtRenderTest, SymbolsValuesAndTheMacroFrameAppearAsTheEditorPaintsThem) {
  CSymbol_NOT* pNot = samples::Place<CSymbol_NOT>(*m_doc.Circuit(), 91, 76);
  pNot->Outputs()[0]->m_nValue = 1;
  const POINT ptOut = pNot->Outputs()[0]->m_ptPos;
  QImage image = Render(SIZE{400, 300});
  EXPECT_EQ(image.pixel(ptOut.x, ptOut.y), qRgb(255, 0, 0));
  EXPECT_TRUE(IsWhite(image, 200, 250));

  m_doc.TakeMacro(MacroAroundDrawing(m_doc, RECT{180, 200, 380, 290}));
  image = Render(SIZE{400, 300});
  EXPECT_EQ(image.pixel(250, 200), qRgb(255, 0, 0));
}

TEST_F(QtRenderTest, UnwritablePathAndEmptySizeAreReported) {
  std::string error;
  EXPECT_FALSE(RenderCircuitToPng(m_doc, SIZE{100, 100}, "/nonexistent-dir/x.png", &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(RenderCircuitToPng(m_doc, SIZE{0, 100}, m_path, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(m_path));
}

// A PNG of the whole drawing and an SVG of it: the same canvas at 100 %, the SVG drawn
// as vectors by the same painter, so that rendered back it shows the same colours at the
// same places.
TEST_F(QtRenderTest, ExportWritesTheWholeDrawingAsPngOrSvg) {
  CSymbol_NOT* pNot = samples::Place<CSymbol_NOT>(*m_doc.Circuit(), 91 + 61 * 6, 76 + 51 * 3);
  pNot->Outputs()[0]->m_nValue = 1;
  const POINT ptOut = pNot->Outputs()[0]->m_ptPos;
  const RECT rcArea = WholeDrawingArea(m_doc);
  const std::string png = m_path, svg = m_path + ".SVG";
  std::string error;
  ASSERT_TRUE(ExportDrawingPicture(m_doc, png, &error)) << error;
  ASSERT_TRUE(ExportDrawingPicture(m_doc, svg, &error)) << error;
  const QImage picture(QString::fromStdString(png));
  ASSERT_EQ(picture.size(), QSize(rcArea.Width(), rcArea.Height()));
  EXPECT_EQ(picture.pixel(ptOut.x - rcArea.left, ptOut.y - rcArea.top), qRgb(255, 0, 0));

  QSvgRenderer renderer(QString::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, rcArea.Width(), rcArea.Height()));
  QImage drawn(picture.size(), QImage::Format_RGB32);
  drawn.fill(Qt::black);
  {
    QPainter painter(&drawn);
    renderer.render(&painter);
  }
  EXPECT_EQ(drawn.pixel(ptOut.x - rcArea.left, ptOut.y - rcArea.top), qRgb(255, 0, 0));
  EXPECT_EQ(drawn.pixel(rcArea.Width() - 3, rcArea.Height() - 3), qRgb(255, 255, 255));
  fs::remove(svg);
}

// With symbols selected only they and the links between them are exported, framed with
// the same margin on every side; the link to a symbol left out is not, and the drawing's
// selection is as it was.
TEST_F(QtRenderTest, ExportOfTheSelectionFramesTheSelectedSymbolsAndTheirLinks) {
  CDataModel& circuit = *m_doc.Circuit();
  CSymbol_NOT* pFirst = samples::Place<CSymbol_NOT>(circuit, 91 + 61 * 10, 76 + 51 * 8);
  CSymbol_NOT* pSecond = samples::Place<CSymbol_NOT>(circuit, 91 + 61 * 13, 76 + 51 * 8);
  CSymbol_NOT* pLeftOut = samples::Place<CSymbol_NOT>(circuit, 91, 76);
  circuit.AddLink(pFirst->Outputs()[0].get(), pSecond->Inputs()[0].get());
  circuit.AddLink(pLeftOut->Outputs()[0].get(), pFirst->Inputs()[0].get());
  pFirst->SetSelected(TRUE);
  pSecond->SetSelected(TRUE);

  std::string error;
  ASSERT_TRUE(ExportDrawingPicture(m_doc, m_path, &error)) << error;
  const QImage picture(QString::fromStdString(m_path));
  const RECT rcSymbols = DrawingExtent(m_doc.Circuit().get());
  ASSERT_FALSE(picture.isNull());
  // Much smaller than the whole drawing, which reaches back to the left-out NOT.
  EXPECT_LT(picture.width(), WholeDrawingArea(m_doc).Width() / 2);
  // The margin is the same on the left and on the right: the first and last columns
  // that are not white lie as far from the picture's edges.
  auto inkColumn = [&](int from, int step) {
    for (int x = from; x >= 0 && x < picture.width(); x += step)
      for (int y = 0; y < picture.height(); ++y)
        if (picture.pixel(x, y) != qRgb(255, 255, 255) && picture.pixel(x, y) != qRgb(128, 128, 128)) return x;
    return -1;
  };
  const int nLeft = inkColumn(0, 1), nRight = picture.width() - 1 - inkColumn(picture.width() - 1, -1);
  EXPECT_NEAR(nLeft, nRight, 3) << rcSymbols.left;
  EXPECT_GE(nLeft, 100);
  for (const auto& pLink : circuit.GetLinks()) EXPECT_FALSE(pLink->m_bSelected);
  EXPECT_EQ(circuit.CountSelected(), 2);
}

TEST_F(QtRenderTest, ExportOfAnEmptyDrawingOrToAnUnwritablePlaceIsReported) {
  std::string error;
  EXPECT_FALSE(ExportDrawingPicture(m_doc, m_path, &error));
  EXPECT_FALSE(error.empty());
  samples::Place<CSymbol_NOT>(*m_doc.Circuit(), 91, 76);
  for (const char* pszPath : {"/nonexistent-dir/x.png", "/nonexistent-dir/x.svg"}) {
    error.clear();
    EXPECT_FALSE(ExportDrawingPicture(m_doc, pszPath, &error));
    EXPECT_FALSE(error.empty()) << pszPath;
  }
  EXPECT_EQ(PictureFormatOf("a.Svg"), EPictureFormat::Svg);
  EXPECT_EQ(PictureFormatOf("a.svg.png"), EPictureFormat::Png);
  EXPECT_EQ(PictureFormatOf("svg"), EPictureFormat::Png);
}

}  // namespace

namespace {

// Only the inverting gates carry the bubble before their output: an XOR with one would
// read as XNOR. The point lies on the top of NAND's and NOR's bubble, on the background
// beside the output pin of OR and XOR.
TEST(GatePictureTest, OnlyInvertingGatesShowTheBubble) {
  EnsureQtApp();
  const struct {
    UINT nId;
    bool bBubble;
  } kCases[] = {{IDB_NAND, true}, {IDB_NOR, true}, {IDB_OR, false}, {IDB_XOR, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.nId);
    const QImage picture(QString::fromStdString(GetPictureResourcePath(PICTURE_BITMAP, c.nId)));
    ASSERT_FALSE(picture.isNull());
    const QRgb crKey = picture.pixel(0, 0);
    EXPECT_EQ(picture.pixel(43, 21) != crKey, c.bBubble);
  }
}

}  // namespace
