// The offscreen canvas renderer: the view's own paint into a PNG picture.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

#include "document/kestrune_doc.h"
#include "gui/qt_render.h"
#include "resources/ids.h"
#include "resources/picture_table.h"
#include "symbols/macro_symbol.h"
#include "tests/document/circuit_samples.h"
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
  CSymbol_NOT* pNot = samples::Place<CSymbol_NOT>(*m_doc.m_pDataModel, 91, 76);
  pNot->m_outputs[0]->m_nValue = 1;
  const POINT ptOut = pNot->m_outputs[0]->m_ptPos;
  QImage image = Render(SIZE{400, 300});
  EXPECT_EQ(image.pixel(ptOut.x, ptOut.y), qRgb(255, 0, 0));
  EXPECT_TRUE(IsWhite(image, 200, 250));

  m_doc.m_bMacroMode = TRUE;
  m_doc.m_rcMacroFrame = RECT{180, 200, 380, 290};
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
