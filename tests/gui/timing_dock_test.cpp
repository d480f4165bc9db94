// The timing diagram in the real main window: the dock below the canvas, its menu items,
// the steps it records while the simulator runs, and its place kept between runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <QWindow>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/timing_diagram.h"
#include "editor/timing_layout.h"
#include "editor/timing_panel.h"
#include "gui/qt_application.h"
#include "gui/qt_main_window.h"
#include "gui/qt_timing_panel.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_view_widget.h"
#include "resources/ids.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_pulse.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/gui/qt_window_fixture.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// The window is made by each test, after it has prepared the settings of the run before.
class TimingDockTest : public BasicQtWindowTest<CQtDialogHost> {
 protected:
  void SetUp() override {
    BasicQtWindowTest::SetUp();
    Settings().clear();  // the test program's own settings (see qt_test_main.cpp)
  }
  // The application's one settings place.
  static QSettings Settings() {
    return QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
  }
  CQtMainWindow& Start() { return *StartWindow(); }
  // nBits data bits down the canvas's first column, and the timing panel shown with their rows.
  CQtTimingWidget* ShowPanelOverDataBits(CQtMainWindow& window, int nBits) {
    CKestruneDoc& doc = *window.GetFrame().GetActiveDocument();
    for (int i = 0; i < nBits; ++i) {
      std::unique_ptr<CLogicSymbol> pData = CopySymbol(*CreateSymbolPrototype(KIND_DATA));
      pData->MoveTo(91, 76 + 102 * i);
      doc.Circuit()->AddSymbol(std::move(pData));
    }
    window.Dispatch(ID_VIEW_TIMING);
    window.show();
    return window.TimingDock()->Panel();
  }
  bool MenuChecked(CQtMainWindow& window, UINT nID) {
    for (QAction* pPopup : window.menuBar()->actions()) {
      window.UpdateMenu(pPopup->menu());
      for (QAction* pItem : pPopup->menu()->actions())
        if (pItem->property("kestruneCommand").toUInt() == nID) return pItem->isCheckable() && pItem->isChecked();
    }
    ADD_FAILURE() << "no menu item " << nID;
    return false;
  }
};

// Lets Qt lay the window out until cond holds, for at most a second.
template <typename Cond>
bool Eventually(Cond cond) {
  for (int i = 0; i < 100 && !cond(); ++i) QTest::qWait(10);
  return cond();
}

bool HasColour(const QImage& image, QRgb rgb) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF)) return true;
  return false;
}

TEST_F(TimingDockTest, ViewMenuShowsTheDockBelowTheCanvasThatDrawsTheRecordedSteps) {
  CQtMainWindow& window = Start();
  CQtTimingDock* pDock = window.TimingDock();
  ASSERT_NE(pDock, nullptr);
  EXPECT_TRUE(pDock->isHidden());
  EXPECT_FALSE(MenuChecked(window, ID_VIEW_TIMING));
  window.Dispatch(ID_VIEW_TIMING);
  EXPECT_FALSE(pDock->isHidden());
  EXPECT_EQ(window.dockWidgetArea(pDock), Qt::BottomDockWidgetArea);
  EXPECT_TRUE(MenuChecked(window, ID_VIEW_TIMING));
  EXPECT_TRUE(Settings().value(QStringLiteral("cronograma/panel_visible")).toBool());

  // A pulse generator with the simulator on: every step timer message adds a column.
  CKestruneDoc& doc = *window.GetFrame().GetActiveDocument();
  CSymbol_PULSE prototype(kPrototype);
  auto pPulse = std::make_unique<CSymbol_PULSE>(prototype);
  pPulse->MoveTo(91, 76);
  doc.Circuit()->AddSymbol(std::move(pPulse));
  window.Dispatch(ID_SIMULATOR);
  CKestruneView& view = window.GetView();
  for (int i = 0; i < 12; ++i) {
    view.OnTimer(TIMER_PULSE);
    view.OnTimer(TIMER_EVALUATE);
  }
  const CTimingRecorder& recorder = window.GetTimingDiagram().Recorder();
  EXPECT_EQ(recorder.StepCount(), 12);
  ASSERT_EQ(recorder.Rows().size(), 1u);
  EXPECT_EQ(recorder.Row(0)->m_strName, "P1");

  window.show();
  pDock->Panel()->resize(500, 120);
  const QImage shown = pDock->Panel()->grab().toImage();
  EXPECT_TRUE(HasColour(shown, qRgb(255, 0, 0)));
  EXPECT_TRUE(HasColour(shown, qRgb(0, 0, 255)));

  window.Dispatch(ID_TIMING_CLEAR);
  EXPECT_EQ(recorder.StepCount(), 0);
  window.Dispatch(ID_VIEW_TIMING);
  EXPECT_TRUE(pDock->isHidden());
  EXPECT_FALSE(Settings().value(QStringLiteral("cronograma/panel_visible")).toBool());
}

// Docked for the first time, the panel takes a quarter of the window instead of Qt's
// minimum (the ruler and three rows); the height the user leaves it at is kept.
TEST_F(TimingDockTest, TheDockedPanelOpensAtAQuarterOfTheWindowAndKeepsTheUsersHeight) {
  CQtMainWindow& window = Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.Dispatch(ID_VIEW_TIMING);
  CQtTimingDock* pDock = window.TimingDock();
  EXPECT_TRUE(Eventually([&] { return pDock->height() >= window.height() / 4 - 2; }))  // less the splitter's handle
      << pDock->height() << " of " << window.height();
  EXPECT_GT(pDock->height(), pDock->minimumSizeHint().height() + 2 * CTimingPanel::kRowHeight);
  EXPECT_LT(pDock->height(), window.height() / 2);

  window.resizeDocks({pDock}, {window.height() / 3}, Qt::Vertical);  // the user drags its edge
  EXPECT_TRUE(Eventually([&] { return pDock->height() > window.height() / 3 - 8; }));
  const int nLeft = pDock->height();
  window.Dispatch(ID_VIEW_TIMING);  // hidden from the menu: its height is kept
  EXPECT_TRUE(pDock->isHidden());
  EXPECT_EQ(Settings().value(QStringLiteral("cronograma/panel_alto")).toInt(), nLeft);
}

TEST_F(TimingDockTest, TheDockComesBackWhereTheLastRunLeftIt) {
  Settings().setValue(QStringLiteral("cronograma/panel_visible"), true);
  Settings().setValue(QStringLiteral("cronograma/panel_zona"), static_cast<int>(Qt::RightDockWidgetArea));
  Settings().setValue(QStringLiteral("cronograma/panel_alto"), 260);  // beside the canvas: its width
  CQtMainWindow& window = Start();
  EXPECT_FALSE(window.TimingDock()->isHidden());
  EXPECT_EQ(window.dockWidgetArea(window.TimingDock()), Qt::RightDockWidgetArea);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(Eventually([&] { return window.TimingDock()->width() == 260; })) << window.TimingDock()->width();
}

// A panel the last run left floating opens again floating and shown, once the main window
// shows, as a window of it. (That it then stands above the window is the window manager's
// doing: seen on a real desktop, not here.)
TEST_F(TimingDockTest, AFloatingDockComesBackAsAWindowOfTheMainWindow) {
  Settings().setValue(QStringLiteral("cronograma/panel_visible"), true);
  Settings().setValue(QStringLiteral("cronograma/panel_flotante"), true);
  CQtMainWindow& window = Start();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QDockWidget* pDock = window.TimingDock();
  ASSERT_TRUE(Eventually([&] { return pDock->isVisible(); }));
  EXPECT_TRUE(pDock->isFloating());
  ASSERT_NE(pDock->windowHandle(), nullptr);
  EXPECT_EQ(pDock->windowHandle()->transientParent(), window.windowHandle());
}

// The probe as a user meets it: the palette's last button, a click on a gate's output in
// the canvas, the flag it shows, and the probe back when the saved file opens again.
TEST_F(TimingDockTest, AProbeFromThePaletteIsFlaggedOnTheCanvasAndComesBackWithItsFile) {
  CQtMainWindow& window = Start();
  QToolBar* pPalette = window.ToolBars().at(1);
  QAction* pProbe = pPalette->actions().back();
  EXPECT_EQ(pProbe->property("kestruneCommand").toUInt(), ID_TOOL_PROBE);
  EXPECT_EQ(pProbe->toolTip(), QStringLiteral("Sonda"));
  EXPECT_EQ(pProbe->statusTip(), QStringLiteral("Pone o quita una sonda en la salida de un símbolo"));

  CKestruneDoc& doc = *window.GetFrame().GetActiveDocument();
  std::unique_ptr<CLogicSymbol> pNot = CopySymbol(*CreateSymbolPrototype(KIND_NOT));
  pNot->MoveTo(213, 76);
  const POINT ptOut = pNot->Outputs()[0]->m_ptPos;
  doc.Circuit()->AddSymbol(std::move(pNot));
  doc.SetModifiedFlag(true);

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(pPalette->widgetForAction(pProbe), Qt::LeftButton);
  EXPECT_EQ(window.GetView().GetTool().GetMode(), MODE_PROBE);
  QTest::mouseClick(window.GetViewWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(ptOut.x, ptOut.y));
  const CTimingRecorder& recorder = window.GetTimingDiagram().Recorder();
  ASSERT_EQ(recorder.Rows().size(), 1u);
  EXPECT_EQ(recorder.Row(0)->m_strName, "S1");
  const QImage canvas = window.GetViewWidget()->grab().toImage();
  EXPECT_TRUE(HasColour(canvas, qRgb(255, 230, 90))) << "the probe's flag";

  // Kept in the circuit's file, not in the settings.
  const std::string path = "/d/latch.ktc";
  ASSERT_TRUE(doc.DoSave(path));
  EXPECT_FALSE(Settings().contains(QString::fromStdString(TimingLayoutKey(path))));

  ASSERT_TRUE(m_app.OpenDocumentFile(path));
  CKestruneDoc& reopened = *window.GetFrame().GetActiveDocument();
  ASSERT_EQ(recorder.Rows().size(), 1u);
  EXPECT_EQ(recorder.Row(0)->m_strName, "S1");
  EXPECT_EQ(recorder.Row(0)->m_contacts[0], reopened.Circuit()->GetSymbols().at(0)->Outputs()[0].get());

  // Renamed while the circuit differs from its file: kept once a plain Save writes it.
  reopened.SetModifiedFlag(true);
  window.GetTimingDiagram().RenameRow(0, "salida");
  ASSERT_TRUE(reopened.DoFileSave());
  ASSERT_TRUE(m_app.OpenDocumentFile(path));
  ASSERT_EQ(recorder.Rows().size(), 1u);
  EXPECT_EQ(recorder.Row(0)->m_strName, "salida");
}

// The panel's rows as the mouse edits them: a name dragged onto another row's place, and a
// double click on a name to write another one.
TEST_F(TimingDockTest, RowsAreReorderedByDraggingTheirNamesAndRenamedByADoubleClick) {
  CQtMainWindow& window = Start();
  CQtTimingWidget* pPanel = ShowPanelOverDataBits(window, 2);
  pPanel->resize(500, 150);
  CTimingDiagram& diagram = window.GetTimingDiagram();
  diagram.SyncWithCircuit();
  const auto names = [&] {
    std::vector<std::string> v;
    for (const auto& pRow : diagram.Recorder().Rows()) v.push_back(pRow->m_strName);
    return v;
  };
  ASSERT_EQ(names(), (std::vector<std::string>{"D1", "D2"}));

  const auto rowY = [](int nRow) { return CTimingPanel::kRulerHeight + nRow * CTimingPanel::kRowHeight + 8; };
  QTest::mousePress(pPanel, Qt::LeftButton, Qt::NoModifier, QPoint(20, rowY(0)));
  QMouseEvent move(QEvent::MouseMove, QPointF(20, rowY(1)), pPanel->mapToGlobal(QPointF(20, rowY(1))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pPanel, &move);
  QTest::mouseRelease(pPanel, Qt::LeftButton, Qt::NoModifier, QPoint(20, rowY(1)));
  EXPECT_EQ(names(), (std::vector<std::string>{"D2", "D1"}));

  QTest::mouseDClick(pPanel, Qt::LeftButton, Qt::NoModifier, QPoint(20, rowY(1)));
  auto* pEditor = pPanel->findChild<QLineEdit*>(QStringLiteral("timingRowName"));
  ASSERT_NE(pEditor, nullptr);
  EXPECT_EQ(pEditor->text(), QStringLiteral("D1"));
  pEditor->setText(QStringLiteral("  reloj "));
  QTest::keyClick(pEditor, Qt::Key_Return);
  EXPECT_EQ(names(), (std::vector<std::string>{"D2", "reloj"}));
}

// More rows than the panel holds: a scroll bar appears at the right edge and moves the
// rows, the wheel over the names moves the bar, and a double click renames the row it hits.
TEST_F(TimingDockTest, ARowScrollBarAppearsWhenTheRowsOverflowAndMovesThem) {
  CQtMainWindow& window = Start();
  CQtTimingWidget* pPanel = ShowPanelOverDataBits(window, 8);
  QScrollBar* pBar = pPanel->RowScrollBar();
  CTimingDiagram& diagram = window.GetTimingDiagram();
  diagram.SyncWithCircuit();
  const int nTall = CTimingPanel::kRulerHeight + 9 * CTimingPanel::kRowHeight;
  pPanel->resize(500, nTall);
  pPanel->grab();  // paints the panel
  EXPECT_FALSE(pBar->isVisible()) << "all eight rows fit";

  pPanel->resize(500, CTimingPanel::kRulerHeight + 3 * CTimingPanel::kRowHeight + 10);
  pPanel->grab();  // paints the panel
  ASSERT_TRUE(pBar->isVisible());
  EXPECT_EQ(pBar->geometry().right(), pPanel->width() - 1);
  EXPECT_EQ(pBar->maximum(), 8 - 3);
  EXPECT_EQ(pBar->value(), 0);
  const auto nameOfSlot = [&](int nSlot) {
    return pPanel->Canvas().copy(0, CTimingPanel::kRulerHeight + nSlot * CTimingPanel::kRowHeight,
                                 CTimingPanel::kNameWidth - 1, CTimingPanel::kRowHeight - 1);
  };
  const QImage third = nameOfSlot(2);
  ASSERT_NE(nameOfSlot(0), third);

  pBar->setValue(2);
  pPanel->grab();  // paints the panel
  EXPECT_EQ(nameOfSlot(0), third) << "D3 is painted at the top";

  const QPointF ptName(20, CTimingPanel::kRulerHeight + 8);
  QWheelEvent wheel(ptName, pPanel->mapToGlobal(ptName), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(pPanel, &wheel);
  EXPECT_EQ(pBar->value(), 3);

  QTest::mouseDClick(pPanel, Qt::LeftButton, Qt::NoModifier, ptName.toPoint());
  auto* pEditor = pPanel->findChild<QLineEdit*>(QStringLiteral("timingRowName"));
  ASSERT_NE(pEditor, nullptr);
  EXPECT_EQ(pEditor->text(), QStringLiteral("D4"));
  EXPECT_EQ(pEditor->y(), CTimingPanel::kRulerHeight);
  pBar->setValue(2);
  EXPECT_EQ(pEditor->y(), CTimingPanel::kRulerHeight + CTimingPanel::kRowHeight) << "the editor stays on its row";
  pEditor->setText(QStringLiteral("cuarta"));
  QTest::keyClick(pEditor, Qt::Key_Return);
  EXPECT_EQ(diagram.Recorder().Row(3)->m_strName, "cuarta");

  pPanel->resize(500, nTall);
  pPanel->grab();  // paints the panel
  EXPECT_FALSE(pBar->isVisible());
}

// However a rename ends, the waves stay where the user left them, scrolled back and zoomed
// in or following the newest step: Enter and the focus going elsewhere give the row the
// typed name, Escape takes the editor away and leaves the name as it was.
TEST_F(TimingDockTest, ARenameLeavesTheWavesWhereTheyWereAndEscapeKeepsTheName) {
  CQtMainWindow& window = Start();
  CQtTimingWidget* pPanel = ShowPanelOverDataBits(window, 2);
  pPanel->resize(500, 150);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  CTimingDiagram& diagram = window.GetTimingDiagram();
  for (int i = 0; i < 300; ++i) diagram.RecordStep(1);
  CTimingPanel& panel = diagram.Panel();
  const RECT rc{0, 0, pPanel->width(), pPanel->height()};
  const QPointF ptWaves(300, CTimingPanel::kRulerHeight + 8);
  QWheelEvent zoomIn(ptWaves, pPanel->mapToGlobal(ptWaves), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
  QApplication::sendEvent(pPanel, &zoomIn);
  ASSERT_EQ(panel.m_nStepWidth, 16);
  const auto waves = [&] {
    const QImage image = pPanel->grab().toImage();
    return image.copy(CTimingPanel::kNameWidth, 0, image.width() - CTimingPanel::kNameWidth, image.height());
  };

  enum EEnd { END_ENTER, END_ESCAPE, END_FOCUS_ELSEWHERE };
  const struct {
    EEnd nEnd;
    bool bFollowing;
    const char* pszName;  // the second row's name afterwards
  } cases[] = {
      {END_ENTER, false, "uno"}, {END_ESCAPE, false, "uno"}, {END_FOCUS_ELSEWHERE, false, "dos"},
      {END_ESCAPE, true, "dos"}, {END_ENTER, true, "tres"},
  };
  for (const auto& c : cases) {
    static const char* const kEnds[] = {"Enter", "Escape", "focus elsewhere"};
    SCOPED_TRACE(testing::Message() << kEnds[c.nEnd] << (c.bFollowing ? ", following" : ", scrolled back"));
    panel.ScrollTo(rc, c.bFollowing ? 300 : 100);
    ASSERT_EQ(panel.m_bFollow, c.bFollowing);
    const int64_t nFirst = panel.FirstShownStep(rc);
    const QImage before = waves();

    QTest::mouseDClick(pPanel, Qt::LeftButton, Qt::NoModifier,
                       QPoint(20, CTimingPanel::kRulerHeight + CTimingPanel::kRowHeight + 8));
    auto* pEditor = pPanel->findChild<QLineEdit*>(QStringLiteral("timingRowName"));
    ASSERT_NE(pEditor, nullptr);
    ASSERT_TRUE(pEditor->hasFocus());
    QTest::keyClicks(pEditor, QString::fromUtf8(c.nEnd == END_ESCAPE ? "otro" : c.pszName));
    switch (c.nEnd) {
      case END_ENTER: QTest::keyClick(pEditor, Qt::Key_Return); break;
      case END_ESCAPE: QTest::keyClick(pEditor, Qt::Key_Escape); break;
      case END_FOCUS_ELSEWHERE: window.GetViewWidget()->setFocus(Qt::MouseFocusReason); break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pPanel->findChild<QLineEdit*>(QStringLiteral("timingRowName")), nullptr) << "the editor went";
    // Nor does the focus leaving afterwards rename the row.
    window.GetViewWidget()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(diagram.Recorder().Row(1)->m_strName, c.pszName);

    EXPECT_EQ(panel.m_bFollow, c.bFollowing);
    EXPECT_EQ(panel.FirstShownStep(rc), nFirst);
    EXPECT_EQ(panel.m_nStepWidth, 16);
    EXPECT_EQ(waves(), before);
  }
}
}  // namespace
