// Printing: the whole drawing painted on the pages by the canvas's painter, fitted or at
// its actual size; the PDF output; the page layout and scale kept between runs; the print
// commands enabled in the window.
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
#include "gui/qt_render.h"
#include "platform/qt/qt_dialog_host.h"
#include "resources/ids.h"
#include "tests/app/app_fakes.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// Sentinel colours that tell the cases apart: a pixel still grey was never touched by the page
// painter, white is the drawing's own background, and red is an output whose value is 1.
const QRgb kOutside = qRgb(128, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kHigh = qRgb(255, 0, 0);

// Every test starts from a circuit with one NOT placed at (91, 76). Its output value is written
// straight into the pin, so no simulation step has to run before red appears on the page.
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    m_doc.SetCircuit(std::make_shared<CDataModel>());
    CSymbol_NOT* pNot = samples::Place<CSymbol_NOT>(*m_doc.Circuit(), 91, 76);
    pNot->Outputs()[0]->m_nValue = 1;
    m_ptOut = pNot->Outputs()[0]->m_ptPos;
  }

  CKestruneDoc m_doc;
  // Drawing coordinates, not page pixels: tests subtract the area's corner and multiply by 2
  // before looking a pixel up.
  POINT m_ptOut{};
};

// The printed pages of a page image: the printable area is the whole image.
QImage PrintedPage(CKestruneDoc& doc, const CPrintPages& pages, int nPage, SIZE sizePage) {
  QImage page(sizePage.cx, sizePage.cy, QImage::Format_RGB32);
  // The grey goes in before painting, so that whatever PaintPage leaves alone can be recognised
  // afterwards.
  page.fill(kOutside);
  QPainter painter(&page);
  CQtPrinting::PaintPage(doc, pages, nPage, painter, QRectF(0, 0, sizePage.cx, sizePage.cy));
  return page;
}

// Fitted: the whole drawing, twice as large here, centred across the page and nowhere
// else; the values keep their colours.
TEST_F(PrintingTest, FittedPageShowsTheWholeDrawingScaledAndCentred) {
  const RECT rcArea = WholeDrawingArea(m_doc);
  ASSERT_FALSE(IsRectEmpty(rcArea));
  // For a drawing of w by h the page is 4w by 2h. The height limits the fit to a factor of exactly
  // 2, so the picture is 2w wide and leaves a band of w on either side.
  const SIZE sizePage{4 * rcArea.Width(), 2 * rcArea.Height()};
  const CPrintPages pages(rcArea, sizePage, 2.0, EPrintScale::FitToPage);
  ASSERT_EQ(pages.Count(), 1);
  const QImage page = PrintedPage(m_doc, pages, 0, sizePage);
  const int nLeft = rcArea.Width();  // (4w - 2w) / 2
  // The columns just outside the picture must stay grey, while its two opposite corners below must
  // be white; together they pin the edges to the pixel.
  EXPECT_EQ(page.pixel(nLeft - 1, 10), kOutside);
  EXPECT_EQ(page.pixel(nLeft + 2 * rcArea.Width(), 10), kOutside);
  EXPECT_EQ(page.pixel(nLeft, 0), kWhite);
  EXPECT_EQ(page.pixel(nLeft + 2 * rcArea.Width() - 1, 2 * rcArea.Height() - 1), kWhite);
  const int x = nLeft + 2 * (m_ptOut.x - rcArea.left), y = 2 * (m_ptOut.y - rcArea.top);
  EXPECT_EQ(page.pixel(x, y), kHigh);
  // One drawing unit covers a block of 2 by 2 pixels, so the neighbour on the diagonal must be red
  // as well.
  EXPECT_EQ(page.pixel(x + 1, y + 1), kHigh);
}

// At the actual size a symbol beyond the first page's width is printed on the second
// page, at its place there, and not on the first.
TEST_F(PrintingTest, ActualSizePagesEachShowTheirOwnPart) {
  CSymbol_NOT* pFar = samples::Place<CSymbol_NOT>(*m_doc.Circuit(), 91 + 61 * 12, 76);
  pFar->Outputs()[0]->m_nValue = 1;
  const POINT ptFar = pFar->Outputs()[0]->m_ptPos;
  const RECT rcArea = WholeDrawingArea(m_doc);
  // The width holds 20 drawing units less than the distance to the far output (40 pixels at 2 per
  // unit), which pushes that output onto the second page. The height fits exactly, so there is
  // only one row of pages.
  const SIZE sizePage{2 * (ptFar.x - rcArea.left) - 40, 2 * rcArea.Height()};
  const CPrintPages pages(rcArea, sizePage, 2.0, EPrintScale::ActualSize);
  ASSERT_EQ(pages.Count(), 2);
  const QImage first = PrintedPage(m_doc, pages, 0, sizePage);
  const QImage second = PrintedPage(m_doc, pages, 1, sizePage);
  // Offsets on the second page count from its own left edge in the drawing, not from the drawing's
  // left edge.
  const int nSecondLeft = pages.PageArea(1).left;
  EXPECT_EQ(first.pixel(2 * (m_ptOut.x - rcArea.left), 2 * (m_ptOut.y - rcArea.top)), kHigh);
  EXPECT_EQ(second.pixel(2 * (ptFar.x - nSecondLeft), 2 * (ptFar.y - rcArea.top)), kHigh);
  EXPECT_EQ(second.pixel(0, 0), kWhite);
  EXPECT_EQ(second.pixel(2 * (rcArea.right - nSecondLeft), 0), kOutside);  // the drawing ends there
}

// The number of pages a PDF file holds.
int PdfPageCount(const QByteArray& bytes) {
  int nPages = 0;
  // The search text also matches the page tree's "/Type /Pages" entries. It is 11 characters long,
  // so the byte at n + 11 tells them apart: an "s" there is not counted.
  for (qsizetype n = bytes.indexOf("/Type /Page"); n >= 0; n = bytes.indexOf("/Type /Page", n + 1))
    nPages += bytes.mid(n + 11, 1) != "s";
  return nPages;
}

TEST_F(PrintingTest, PrintingToAPdfWritesEveryPageAndAFailedStartIsReported) {
  // This NOT lies at (2531, 796), far enough from the first to spread the drawing over several A5
  // pages at actual size.
  samples::Place<CSymbol_NOT>(*m_doc.Circuit(), 91 + 61 * 40, 76 + 24 * 30);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  // The expected counts come from the layout for this same printer, so they don't depend on its
  // resolution.
  const CPrintPages actual = CQtPrinting::LayOutPages(m_doc, printer, EPrintScale::ActualSize);
  ASSERT_GT(actual.Count(), 1);
  struct {
    EPrintScale scale;
    int nFrom, nTo;
    int nPages;
  } const cases[] = {{EPrintScale::FitToPage, 0, 0, 1},
                     {EPrintScale::ActualSize, 0, 0, actual.Count()},
                     {EPrintScale::ActualSize, 2, 3, 2},
                     {EPrintScale::ActualSize, 2, 999, actual.Count() - 1}};
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("circuito.pdf"));
    printer.setOutputFileName(path);
    ASSERT_TRUE(CQtPrinting::PrintDrawing(m_doc, printer, c.scale, c.nFrom, c.nTo));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(PdfPageCount(bytes), c.nPages) << static_cast<int>(c.scale) << " " << c.nFrom << "-" << c.nTo;
  }

  // The folder doesn't exist, so the output file can't be created and printing must return false.
  printer.setOutputFileName(dir.filePath(QStringLiteral("no/existe/circuito.pdf")));
  EXPECT_FALSE(CQtPrinting::PrintDrawing(m_doc, printer, EPrintScale::FitToPage));
}

TEST_F(PrintingTest, PageLayoutAndScaleAreKeptBetweenRuns) {
  QStandardPaths::setTestModeEnabled(true);
  const QString org = QStringLiteral("KestruneTests"), app = QStringLiteral("PrintingTest");
  // Values left by an interrupted run would hide the defaults checked first.
  QSettings(org, app).clear();
  {
    CQtPrinting first(nullptr, m_doc, org, app);
    EXPECT_EQ(first.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(first.GetScale(), EPrintScale::FitToPage);
    first.SetScale(EPrintScale::ActualSize);
    // Four different margins, so that a mix-up of sides would show in the left and bottom checks.
    first.Printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                              QMarginsF(12, 14, 16, 18), QPageLayout::Millimeter));
    first.SavePageLayout();
  }
  CQtPrinting next(nullptr, m_doc, org, app);
  EXPECT_EQ(next.GetScale(), EPrintScale::ActualSize);
  const QPageLayout layout = next.Printer().pageLayout();
  EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
  EXPECT_EQ(layout.pageSize().id(), QPageSize::A5);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  // The tolerance leaves room for rounding when margins are converted between units.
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
  // Item states are refreshed here, before they are read; the toolbars get the same treatment
  // further down.
  pWindow->UpdateMenu(pFile);
  int nPrintItems = 0;
  for (QAction* pItem : pFile->actions()) {
    // An action without this property, such as a separator, yields 0 and is skipped.
    const UINT nID = pItem->property("kestruneCommand").toUInt();
    if (nID != ID_FILE_PRINT && nID != ID_FILE_PRINT_PREVIEW && nID != ID_FILE_PRINT_SETUP) continue;
    ++nPrintItems;
    EXPECT_TRUE(pItem->isEnabled()) << nID;
  }
  // Without the count, the loop would also pass if the menu held none of the print items.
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
