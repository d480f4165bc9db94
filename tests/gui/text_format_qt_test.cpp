// The text-format bar on Qt: the face box and its faces, the colour dialog, the main
// window's wiring, and labels measured and drawn by the Qt device context.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "app/kestrune_app.h"
#include "gui/qt_application.h"
#include "gui/qt_font_toolbar.h"
#include "gui/qt_main_window.h"
#include "platform/qt/qt_color_dialog_host.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_dialog_host.h"
#include "resources/ids.h"
#include "symbols/logic_text.h"
#include "tests/app/app_fakes.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/gui/qt_window_fixture.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// Checks the bar in three settings: alone on a scene's view, inside a started main window, and one
// level down, where labels are measured and drawn into an image. The bar's tests act through Qt
// signals, key clicks or Dispatch and then read the result from the label or the view's text
// format. A modal dialog blocks its caller, so AnswerColorDialog has to be called before the step
// that opens one. The drawing tests place a label, call CalcTextRect, then Draw, and compare
// pixels with the rectangle that came out. Several tests look up DejaVu Sans Mono or Liberation
// Serif by name and fail where that font is not installed.
QStringList Entries(const QComboBox* pBox) {
  QStringList entries;
  for (int i = 0; i < pBox->count(); ++i) entries << pBox->itemText(i);
  return entries;
}

// CViewScene supplies the view and the model, so no main window is needed. As a base class it
// outlives the members, so the view is still there while the bar, whose callback points at it, is
// destroyed.
class FaceBoxTest : public ::testing::Test, public CViewScene {
 protected:
  void SetUp() override {
    // Widgets may only be created once a QApplication exists, so this comes before the bar.
    EnsureQtApp();
    m_pBar = std::make_unique<CQtFontToolBar>(nullptr);
    m_pBar->SetActiveView([this] { return &m_view; });
    m_pBox = m_pBar->CreateFaceBox();
  }
  std::unique_ptr<CQtFontToolBar> m_pBar;
  // Not owned here: the box is a Qt child of the bar and goes with it.
  QComboBox* m_pBox = nullptr;
};

TEST_F(FaceBoxTest, ListsTheInstalledScalableFacesSortedInAFixedWidthBox) {
  EXPECT_EQ(m_pBar->CreateFaceBox(), m_pBox) << "created once";
  EXPECT_EQ(m_pBox->parent(), m_pBar.get());
  EXPECT_EQ(m_pBox->width(), 200);
  EXPECT_EQ(m_pBox->property("controlId").toInt(), IDC_FACE_BOX);
  EXPECT_TRUE(m_pBox->isEditable());
  EXPECT_GE(QFontInfo(m_pBox->font()).pixelSize(), 12) << "a legible size";
  EXPECT_EQ(m_pBox->font().weight(), QFont::Normal);

  // Each family once, by its plain name (the database adds " [foundry]" when two
  // foundries ship one family).
  QStringList expected;
  // The database is asked under the full name, foundry included; only the name kept for the
  // comparison is shortened.
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isPrivateFamily(family))
      expected << CQtFontToolBar::PlainFamilyName(family);
  // "C059 [urw]" and "C059 [UKWN]" both shorten to "C059"; without this step the size comparison
  // below would count that family twice.
  expected.removeDuplicates();
  ASSERT_FALSE(expected.isEmpty()) << "the test machine has scalable fonts";
  const QStringList entries = Entries(m_pBox);
  EXPECT_EQ(entries.size(), expected.size());
  for (const QString& family : expected) EXPECT_TRUE(entries.contains(family)) << family.toStdString();
  // The order ignores case, so two names that differ only in case may stand either way round.
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  }));
  EXPECT_EQ(entries.size(), QSet<QString>(entries.begin(), entries.end()).size()) << "no family twice";
  for (const QString& entry : entries) EXPECT_FALSE(entry.contains(QLatin1Char('['))) << entry.toStdString();
}

TEST(FaceBoxNames, PlainFamilyNameDropsTheFoundry) {
  // Only a bracket at the end counts as a foundry; one in the middle, as in "Noto [x] Sans",
  // belongs to the name and stays.
  const std::pair<const char*, const char*> kCases[] = {{"C059 [urw]", "C059"},
                                                        {"C059 [UKWN]", "C059"},
                                                        {"DejaVu Sans", "DejaVu Sans"},
                                                        {"Noto [x] Sans", "Noto [x] Sans"}};
  for (const auto& [pszFamily, pszPlain] : kCases)
    EXPECT_EQ(CQtFontToolBar::PlainFamilyName(QString::fromUtf8(pszFamily)), QString::fromUtf8(pszPlain)) << pszFamily;
}

// Once a face is chosen (from the list, or Enter), or Escape is pressed, the keyboard
// goes back to the drawing, so that Delete and the shortcuts work again.
TEST_F(FaceBoxTest, ChoosingAFaceOrEscapeGivesTheKeyboardBackToTheCanvas) {
  QWidget window;
  auto* pCanvas = new QWidget(&window);
  pCanvas->setFocusPolicy(Qt::StrongFocus);
  // The window is now the bar's Qt parent and would delete it, after which m_pBar would delete it
  // again. The guard below is declared after the window, so it is destroyed first, even when an
  // ASSERT leaves the test early.
  m_pBar->setParent(&window);
  // The fixture owns the bar: it leaves the window before the window goes.
  const std::unique_ptr<QWidget, std::function<void(QWidget*)>> giveBack(
      &window, [this](QWidget*) { m_pBar->setParent(nullptr); });
  m_pBar->SetFocusReturn(pCanvas);
  window.show();
  window.activateWindow();
  // A widget reports focus only while its window is active, so the focus checks mean nothing
  // before this wait succeeds.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const int nIndex = m_pBox->findText(QStringLiteral("DejaVu Sans Mono"));
  ASSERT_GE(nIndex, 0);
  // The key actions look up the focus widget when they run, after the loop has focused the box,
  // not when this table is built.
  const std::function<void()> kActions[] = {
      [&] { emit m_pBox->activated(nIndex); },
      [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
      [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
  };
  for (const auto& action : kActions) {
    // The action before left the focus on the canvas; without this the next check would pass even
    // if its action did nothing.
    m_pBox->setFocus();
    // In an editable combo box the focus may be reported by the box or by its inner line edit;
    // either will do.
    ASSERT_TRUE(m_pBox->hasFocus() || m_pBox->lineEdit()->hasFocus());
    action();
    EXPECT_TRUE(pCanvas->hasFocus());
  }
}

TEST_F(FaceBoxTest, ChoosingAnEntryAppliesItsFaceButShowingAFaceDoesNot) {
  auto pLabel = std::make_unique<CLogicText>("texto");
  pLabel->SetSelected(TRUE);
  // The model takes ownership on the next line; this plain pointer is kept to look at the label
  // afterwards.
  CLogicText* p = pLabel.get();
  Model().AddSymbol(std::move(pLabel));

  const int nIndex = m_pBox->findText(QStringLiteral("DejaVu Sans Mono"));
  ASSERT_GE(nIndex, 0);
  m_pBar->ShowFace("DejaVu Sans Mono");
  EXPECT_EQ(m_pBox->currentIndex(), nIndex);
  EXPECT_EQ(p->m_strFaceName, "Arial") << "the view showing a face is no choice";

  // Qt sends activated for a user's choice and not when code changes the index, so the test has to
  // emit it itself.
  emit m_pBox->activated(nIndex);  // the user picks it in the list
  EXPECT_EQ(p->m_strFaceName, "DejaVu Sans Mono");
  // With a label selected, the choice goes to the label and the view's own face stays. In the
  // window test further down, which adds no label, the same signal changes the view's face.
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFaceName(), "Arial");

  m_pBar->ShowFace("");
  EXPECT_EQ(m_pBox->currentIndex(), -1);
  EXPECT_EQ(m_pBox->currentText(), QString()) << "mixed faces empty the box";
  m_pBar->ShowFace("Arial");  // not installed here: its name shows
  EXPECT_EQ(m_pBox->lineEdit()->text(), QStringLiteral("Arial"));
}

// ---------------------------------------------------------------------------
// The colour dialog

// Answers the next modal colour dialog once it is shown, then reports what it saw.
void AnswerColorDialog(std::function<void(QColorDialog*)> answer) {
  // The zero timer fires only once an event loop runs, which is the dialog's own loop inside the
  // blocking call. The answer is captured by value because this function has returned by then.
  QTimer::singleShot(0, [answer] {
    auto* pDialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (pDialog == nullptr) {
      ADD_FAILURE() << "no colour dialog is open";
      // Some other modal widget would keep the caller blocked for good; closing it lets the test
      // go on and report the failure.
      if (QWidget* pModal = QApplication::activeModalWidget()) pModal->close();
      return;
    }
    answer(pDialog);
  });
}

TEST(QtColorDialogHost, StartsFromTheGivenColourAndReturnsTheChosenOne) {
  EnsureQtApp();
  CQtColorDialogHost host;
  CColorDialog dlg(RGB(10, 20, 30), CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);
  QColor shown;
  // Starts as true so that the check below fails if the answer never ran.
  bool bNative = true;
  AnswerColorDialog([&](QColorDialog* pDialog) {
    shown = pDialog->currentColor();
    bNative = !pDialog->testOption(QColorDialog::DontUseNativeDialog);
    pDialog->setCurrentColor(QColor(255, 0, 0));
    pDialog->accept();
  });
  EXPECT_EQ(dlg.DoModal(host), IDOK);
  EXPECT_EQ(shown, QColor(10, 20, 30));
  EXPECT_FALSE(bNative) << "Qt's own dialog always shows the custom colours";
  EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0));

  AnswerColorDialog([](QColorDialog* pDialog) {
    // A colour other than the current red is set before rejecting, so a host that copied the
    // colour on cancel would be caught.
    pDialog->setCurrentColor(QColor(0, 255, 0));
    pDialog->reject();
  });
  EXPECT_EQ(dlg.DoModal(host), IDCANCEL);
  EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0)) << "cancelling changes nothing";
}

// ---------------------------------------------------------------------------
// The main window

using TextFormatWindowTest = QtWindowTest;

TEST_F(TextFormatWindowTest, FaceBoxAndColourButtonsReachTheView) {
  ASSERT_NE(m_pWindow->FontToolBar(), nullptr);
  EXPECT_EQ(m_pWindow->ToolBars().at(2), m_pWindow->FontToolBar());
  EXPECT_EQ(m_pWindow->FaceBox(), m_pWindow->FontToolBar()->FaceBox());
  EXPECT_EQ(m_pWindow->FaceBox()->currentText(), QStringLiteral("Arial")) << "the view's face after the update";

  const int nIndex = m_pWindow->FaceBox()->findText(QStringLiteral("Liberation Serif"));
  ASSERT_GE(nIndex, 0);
  emit m_pWindow->FaceBox()->activated(nIndex);
  EXPECT_EQ(m_pWindow->GetView().Features().TextFormat().GetTextFaceName(), "Liberation Serif");

  AnswerColorDialog([](QColorDialog* pDialog) {
    pDialog->setCurrentColor(QColor(0, 0, 255));
    pDialog->accept();
  });
  m_pWindow->Dispatch(ID_TEXT_COLOR);
  // Pure blue also shows up a mix-up of the two colour layouts: with red and blue swapped it would
  // read RGB(255, 0, 0).
  EXPECT_EQ(m_pWindow->GetView().Features().TextFormat().GetTextColor(), RGB(0, 0, 255));

  m_pWindow->Dispatch(ID_TEXT_BOLD);
  // The actions' checked states are read only after this refresh, which follows the bold command.
  m_pWindow->UpdateToolBars();
  for (QAction* pAction : m_pWindow->FontToolBar()->actions()) {
    const UINT nID = pAction->property("kestruneCommand").toUInt();
    // A missing property converts to 0, so entries of the bar that carry no command are passed
    // over.
    if (nID == 0) continue;
    EXPECT_TRUE(pAction->isEnabled()) << nID;
    // Bold was switched on above; transparent is checked without any command from this test, so it
    // is on from the start.
    EXPECT_EQ(pAction->isChecked(), nID == ID_TEXT_BOLD || nID == ID_TEXT_TRANSPARENT) << nID;
  }
}

// ---------------------------------------------------------------------------
// Labels on the Qt device context

RECT MeasuredOnQt(CLogicText label) {
  std::unique_ptr<CQtDC> pDC = CQtDC::CreateMeasuringDC();
  // The label was passed by value, so the rectangle is stored in the copy and the caller's label
  // can serve as the base for further variants.
  label.CalcTextRect(pDC.get());
  return label.m_rcText;
}

TEST(QtTextLabel, EveryFontChangeMeasuresAgain) {
  EnsureQtApp();
  CLogicText base("Etiqueta de prueba\r\nsegunda línea");
  base.m_nPointSize = 18;
  const RECT rcBase = MeasuredOnQt(base);
  EXPECT_EQ(rcBase.left, base.Pos().x - 2);
  EXPECT_EQ(rcBase.top, base.Pos().y - 2);
  // 18 points at 96 dots per inch are 18 * 96 / 72 = 24 pixels; two lines and a margin of 2 above
  // and below make at least 52.
  EXPECT_GE(rcBase.Height(), 2 * 24 + 4) << "two lines of a 24-pixel font and the margins";

  CLogicText larger = base;
  larger.m_nPointSize = 24;
  EXPECT_GT(MeasuredOnQt(larger).Width(), rcBase.Width());
  EXPECT_GT(MeasuredOnQt(larger).Height(), rcBase.Height());
  CLogicText bold = base;
  bold.m_nWeight = 700;
  EXPECT_GT(MeasuredOnQt(bold).Width(), rcBase.Width());
  CLogicText mono = base;
  mono.m_strFaceName = "DejaVu Sans Mono";
  // Only a difference is asked for, since which face runs wider depends on the text and the fonts.
  EXPECT_NE(MeasuredOnQt(mono).Width(), rcBase.Width());
  CLogicText turned = base;
  turned.m_nAngle = 90;
  EXPECT_EQ(MeasuredOnQt(turned), rcBase) << "a turned label is measured level";
}

// The inked box of a label drawn in black on white, and the pixels it leaves.
struct InkBox {
  // The start values let the first black pixel set all four sides. With no ink, right stays -1,
  // which callers test before using the box. Both ends are inclusive: columns 10 to 19 give a
  // width of 10.
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// Only exact black counts, so the grey edge pixels of smoothed letters are left out and the box
// can be slightly tighter than the visible text.
InkBox BlackInk(const QImage& image) {
  InkBox box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 0)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

TEST(QtTextLabel, ATurnedLabelRunsUpwardsAcrossTheCentreOfItsLevelRectangle) {
  EnsureQtApp();
  for (int nAngle : {0, 90}) {
    SCOPED_TRACE(nAngle);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    CQtDC dc(&image);
    CLogicText label("HHHHHHHHHH");
    label.m_nPointSize = 18;
    label.m_nAngle = nAngle;
    // Without a background fill, the letters are what the ink box measures.
    label.m_bTransparent = TRUE;
    label.MoveTo(120, 190);
    label.CalcTextRect(&dc);
    label.Draw(&dc);
    const InkBox ink = BlackInk(image);
    ASSERT_GE(ink.right, 0) << "something was drawn";
    const RECT& rc = label.m_rcText;
    const int nCentreX = (rc.left + rc.right) / 2, nCentreY = (rc.top + rc.bottom) / 2;
    // The tolerance takes up the margins and the unused space above and below capital letters,
    // which put the ink a little off the rectangle's centre.
    EXPECT_NEAR((ink.left + ink.right) / 2, nCentreX, 8);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, nCentreY, 8);
    if (nAngle == 0) {
      EXPECT_GT(ink.Width(), 3 * ink.Height());
      EXPECT_GE(ink.left, rc.left);
      // The rectangle's right side is exclusive while the ink's is inclusive, hence less-than
      // here. The upright case has no such bounds, since its line is longer than the level
      // rectangle is high.
      EXPECT_LT(ink.right, rc.right);
    } else {
      EXPECT_GT(ink.Height(), 3 * ink.Width()) << "the line stands upright";
    }
  }
}

TEST(QtTextLabel, AnOpaqueFramedLabelFillsAndOutlinesItsRectangle) {
  EnsureQtApp();
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  CQtDC dc(&image);
  CLogicText label("Hola\r\nmundo");
  // The text is turned, yet the fill and the frame are expected on the level rectangle.
  label.m_nAngle = 90;
  label.m_bTransparent = FALSE;
  label.m_crBack = RGB(255, 255, 0);
  label.m_bFrame = TRUE;
  label.m_crFrame = RGB(255, 0, 0);
  label.MoveTo(100, 80);
  label.CalcTextRect(&dc);
  label.Draw(&dc);
  const RECT& rc = label.m_rcText;
  EXPECT_EQ(image.pixel(rc.left, rc.top), qRgb(255, 0, 0));
  // Right and bottom are exclusive, so the last framed pixel lies one before them and the pixel at
  // (right, bottom) must still be white.
  EXPECT_EQ(image.pixel(rc.right - 1, rc.bottom - 1), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(rc.left + 1, rc.top + 1), qRgb(255, 255, 0)) << "the margin is filled";
  EXPECT_EQ(image.pixel(rc.right, rc.bottom), qRgb(255, 255, 255)) << "nothing past the rectangle";
}

}  // namespace
