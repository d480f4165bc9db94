// Printing: the canvas painted on a page by the view's own routine, scaled to fit; the
// PDF output; the page layout kept between runs; the print commands enabled in the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "gui/qt_application.h"
#include "gui/qt_main_window.h"
#include "gui/qt_printing.h"
#include "platform/qt/qt_dialog_host.h"
#include "resources/ids.h"
#include "tests/app/app_fakes.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

const QRgb kOutside = qRgb(128, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kHigh = qRgb(255, 0, 0);

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    m_doc.SetCircuit(std::make_shared<CDataModel>());
    CSymbol_NOT* pNot = samples::Place<CSymbol_NOT>(*m_doc.m_pDataModel, 91, 76);
    pNot->m_outputs[0]->m_nValue = 1;
    m_ptOut = pNot->m_outputs[0]->m_ptPos;
  }

  CKestruneDoc m_doc;
  POINT m_ptOut{};
};

struct PageCase {
  const char* pszName;
  SIZE client;
  QRectF page;
  QPointF topLeft;      // where the canvas's corner lands
  QPointF bottomRight;  // where the opposite corner lands
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.pszName; }

class CanvasToPageTest : public ::testing::TestWithParam<PageCase> {};

// Uniform scale, as large as the page allows, centred across, at the top.
TEST_P(CanvasToPageTest, FitsTheCanvasInThePage) {
  const PageCase& c = GetParam();
  const QTransform t = CQtPrinting::CanvasToPage(c.client, c.page);
  EXPECT_EQ(t.map(QPointF(0, 0)), c.topLeft);
  EXPECT_EQ(t.map(QPointF(c.client.cx, c.client.cy)), c.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CanvasToPageTest,
    ::testing::Values(PageCase{"WidePageCentresAcross", {400, 300}, QRectF(0, 0, 1200, 600), {200, 0}, {1000, 600}},
                      PageCase{"TallPageLeavesRoomBelow", {400, 300}, QRectF(0, 0, 800, 2000), {0, 0}, {800, 600}},
                      PageCase{"SmallPageShrinks", {1600, 900}, QRectF(10, 20, 800, 800), {10, 20}, {810, 470}},
                      PageCase{"EmptyCanvasStaysAsItIs", {0, 300}, QRectF(0, 0, 800, 800), {0, 0}, {0, 300}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.pszName; });

// The page shows the whole canvas, twice as large here, inside the page and nowhere else;
// the values keep their colours.
TEST_F(PrintingTest, CanvasIsPaintedScaledIntoThePageOnly) {
  QImage page(1200, 600, QImage::Format_RGB32);
  page.fill(kOutside);
  {
    QPainter painter(&page);
    CQtPrinting::PaintCanvasOnPage(m_doc, SIZE{400, 300}, painter, QRectF(0, 0, 1200, 600));
  }
  EXPECT_EQ(page.pixel(199, 300), kOutside);
  EXPECT_EQ(page.pixel(1000, 300), kOutside);
  EXPECT_EQ(page.pixel(200, 0), kWhite);
  EXPECT_EQ(page.pixel(999, 599), kWhite);
  EXPECT_EQ(page.pixel(200 + 2 * m_ptOut.x, 2 * m_ptOut.y), kHigh);
  EXPECT_EQ(page.pixel(200 + 2 * m_ptOut.x + 1, 2 * m_ptOut.y + 1), kHigh);
}

TEST_F(PrintingTest, PrintingToAPdfFileWritesAPdfAndAFailedStartIsReported) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("circuito.pdf")));
  ASSERT_TRUE(CQtPrinting::PrintCanvas(m_doc, SIZE{1280, 800}, printer));
  QFile pdf(dir.filePath(QStringLiteral("circuito.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_GT(bytes.size(), 1000);

  printer.setOutputFileName(dir.filePath(QStringLiteral("no/existe/circuito.pdf")));
  EXPECT_FALSE(CQtPrinting::PrintCanvas(m_doc, SIZE{1280, 800}, printer));
}

TEST_F(PrintingTest, PageLayoutStartsLandscapeAndIsKeptBetweenRuns) {
  QStandardPaths::setTestModeEnabled(true);
  const QString org = QStringLiteral("KestruneTests"), app = QStringLiteral("PrintingTest");
  QSettings(org, app).clear();
  {
    CQtPrinting first(nullptr, nullptr, m_doc, org, app);
    EXPECT_EQ(first.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    first.Printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                              QMarginsF(12, 14, 16, 18), QPageLayout::Millimeter));
    first.SavePageLayout();
  }
  CQtPrinting next(nullptr, nullptr, m_doc, org, app);
  const QPageLayout layout = next.Printer().pageLayout();
  EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
  EXPECT_EQ(layout.pageSize().id(), QPageSize::A5);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  EXPECT_NEAR(margins.left(), 12, 0.1);
  EXPECT_NEAR(margins.bottom(), 18, 0.1);
  QSettings(org, app).clear();
}

// In the real window the three print commands are enabled in the File menu, and the
// standard toolbar's print button with them.
TEST(PrintCommandsTest, EnabledInTheMenuAndTheToolbar) {
  EnsureQtApp();
  CFakeShellServices shell;
  CFakeShellOpen shellOpen;
  CQtDialogHost dialogs;
  CQtFrameFactory frames(dialogs);
  CKestruneApp app(shell, shellOpen, dialogs, frames);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_NE(frames.GetPrinting(), nullptr);
  CQtMainWindow* pWindow = frames.GetMainWindow();
  QMenu* pFile = pWindow->menuBar()->actions()[0]->menu();
  pWindow->UpdateMenu(pFile);
  int nPrintItems = 0;
  for (QAction* pItem : pFile->actions()) {
    const UINT nID = pItem->property("kestruneCommand").toUInt();
    if (nID != ID_FILE_PRINT && nID != ID_FILE_PRINT_PREVIEW && nID != ID_FILE_PRINT_SETUP) continue;
    ++nPrintItems;
    EXPECT_TRUE(pItem->isEnabled()) << nID;
  }
  EXPECT_EQ(nPrintItems, 3);
  pWindow->UpdateToolBars();
  bool bButtonFound = false;
  for (QAction* pButton : pWindow->ToolBars().front()->actions()) {
    if (pButton->property("kestruneCommand").toUInt() != ID_FILE_PRINT) continue;
    bButtonFound = true;
    EXPECT_TRUE(pButton->isEnabled());
  }
  EXPECT_TRUE(bButtonFound);
}

}  // namespace
