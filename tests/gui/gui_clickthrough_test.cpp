// The real main window driven as a user drives it, on the offscreen platform: palette
// buttons clicked, mouse events on the drawing area, keys, and the window's own timers
// running the simulator. These prove the adapters (toolbar actions, the view widget's
// mouse, key, timer and paint translation) on top of the view's headless tests.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QTest>
#include <QToolBar>

#include <string>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/tool_state.h"
#include "gui/qt_application.h"
#include "gui/qt_main_window.h"
#include "model/data_model.h"
#include "platform/qt/qt_view_widget.h"
#include "resources/ids.h"
#include "symbols/symbol_data.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/scripted_dialog_host.h"
#include "tests/gui/qt_window_fixture.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

constexpr int kPaletteBar = 1;

class GuiClickThroughTest : public BasicQtWindowTest<CScriptedDialogHost> {
 protected:
  void SetUp() override {
    BasicQtWindowTest::SetUp();
    ASSERT_NE(StartWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
    m_pCanvas = m_pWindow->GetViewWidget();
    ASSERT_GE(m_pCanvas->width(), 600);
    ASSERT_GE(m_pCanvas->height(), 400);
  }

  CKestruneView& View() { return m_pWindow->GetView(); }
  CDataModel& Circuit() { return *View().GetModel(); }

  // A click on the palette's button for the command, as the user makes it.
  void ClickPalette(UINT nID) {
    QToolBar* pBar = m_pWindow->ToolBars().at(kPaletteBar);
    for (QAction* pAction : pBar->actions()) {
      if (pAction->property("kestruneCommand").toUInt() != nID) continue;
      QWidget* pButton = pBar->widgetForAction(pAction);
      ASSERT_NE(pButton, nullptr) << nID;
      QTest::mouseClick(pButton, Qt::LeftButton);
      return;
    }
    FAIL() << "no palette button " << nID;
  }
  bool PaletteChecked(UINT nID) {
    m_pWindow->UpdateToolBars();
    for (QAction* pAction : m_pWindow->ToolBars().at(kPaletteBar)->actions())
      if (pAction->property("kestruneCommand").toUInt() == nID) return pAction->isChecked();
    return false;
  }

  void MoveTo(QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent move(QEvent::MouseMove, pt, m_pCanvas->mapToGlobal(pt), Qt::NoButton, m_buttons, mods);
    QApplication::sendEvent(m_pCanvas, &move);
  }
  void Press(QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mousePress(m_pCanvas, Qt::LeftButton, mods, pt);
    m_buttons = Qt::LeftButton;
  }
  void Release(QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseRelease(m_pCanvas, Qt::LeftButton, mods, pt);
    m_buttons = Qt::NoButton;
  }
  // Point the mouse at the spot and click there, as a hand does.
  void ClickAt(QPoint pt) {
    MoveTo(pt);
    QTest::mouseClick(m_pCanvas, Qt::LeftButton, Qt::NoModifier, pt);
  }
  void DragTo(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    MoveTo(from, mods);
    Press(from, mods);
    for (int k = 1; k <= 4; ++k) MoveTo(from + (to - from) * k / 4, mods);
    Release(to, mods);
  }

  // The window's timers come due n times, in turn, as they would while the user waits.
  void RunTimers(int n) {
    for (int i = 0; i < n; ++i) FireTimersOnce(*m_pCanvas);
  }
  // Runs the timers until cond holds, as long as a few seconds of waiting would.
  template <typename Cond>
  bool RunTimersUntil(Cond cond) {
    for (int i = 0; i < 30 && !cond(); ++i) FireTimersOnce(*m_pCanvas);
    return cond();
  }
  // The colour the window's paint gives the pixel now.
  QRgb CanvasPixel(QPoint pt) { return m_pCanvas->Canvas().pixel(pt) | 0xFF000000u; }
  bool PaintsPixel(QPoint pt, QRgb colour) {
    m_pCanvas->repaint();
    return !m_pCanvas->Canvas().isNull() && CanvasPixel(pt) == colour;
  }

  CQtViewWidget* m_pCanvas = nullptr;
  Qt::MouseButtons m_buttons = Qt::NoButton;
};

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Place a data symbol and a NOT gate from the palette, wire them with the link tool,
// switch the simulator on and let the window's timers run it: the NOT output follows
// the data bit, flipped by a right click, and the canvas shows it in the value's colour.
TEST_F(GuiClickThroughTest, PlaceWireAndSimulateWithTheWindowsOwnTimers) {
  const QPoint data(91, 76), gate(335, 76);
  ClickPalette(ID_TOOL_DATA);
  EXPECT_TRUE(PaletteChecked(ID_TOOL_DATA));
  ClickAt(data);
  ClickPalette(ID_TOOL_NOT);
  EXPECT_FALSE(PaletteChecked(ID_TOOL_DATA));
  ClickAt(gate);
  ASSERT_EQ(Circuit().GetSymbols().size(), 2u);
  EXPECT_EQ(Circuit().GetSymbols().front()->Kind(), KIND_DATA);
  EXPECT_EQ(Circuit().GetSymbols().back()->Kind(), KIND_NOT);
  EXPECT_EQ(Circuit().GetSymbols().back()->Pos().x, gate.x());

  ClickPalette(ID_TOOL_LINK);
  EXPECT_TRUE(PaletteChecked(ID_TOOL_LINK));
  ClickAt(data + QPoint(27, 1));  // within reach of the output
  EXPECT_EQ(View().GetTool().GetMode(), MODE_LINK_TO);
  ClickAt(gate + QPoint(-27 + 3, 2));
  ASSERT_EQ(Circuit().GetLinks().size(), 1u);
  EXPECT_EQ(View().GetTool().GetMode(), MODE_LINK_FROM);

  CLogicContact& notOutput = *Circuit().GetSymbols().back()->Outputs().front();
  const QPoint outputDot(notOutput.m_ptPos.x, notOutput.m_ptPos.y - 2);
  ClickPalette(ID_SIMULATOR);
  EXPECT_TRUE(PaletteChecked(ID_SIMULATOR));
  // Frozen while the link tool is still active, whatever the timers do.
  RunTimers(5);
  EXPECT_EQ(notOutput.m_nValue, 0);

  ClickPalette(ID_TOOL_SELECT);
  EXPECT_TRUE(RunTimersUntil([&] { return notOutput.m_nValue == 1; }));
  EXPECT_TRUE(PaintsPixel(outputDot, kRed));

  QTest::mouseClick(m_pCanvas, Qt::RightButton, Qt::NoModifier, data);
  EXPECT_EQ(static_cast<CSymbol_DATA&>(*Circuit().GetSymbols().front()).m_nBit, 1);
  EXPECT_TRUE(RunTimersUntil([&] { return notOutput.m_nValue == 0; }));
  EXPECT_TRUE(PaintsPixel(outputDot, kBlue));
  EXPECT_TRUE(PaintsPixel(data + QPoint(27, -2), kRed));

  ClickPalette(ID_SIMULATOR);
  EXPECT_FALSE(PaletteChecked(ID_SIMULATOR));
  QTest::mouseClick(m_pCanvas, Qt::RightButton, Qt::NoModifier, data);
  RunTimers(5);
  EXPECT_EQ(notOutput.m_nValue, 0);  // switched off: nothing steps any more
}

// A plain drag moves a gate onto another grid point; a Ctrl drag leaves it and drops a
// copy; a drop onto another gate is refused and undone.
TEST_F(GuiClickThroughTest, DragMovesAndCtrlDragCopies) {
  ClickPalette(ID_TOOL_AND);
  ClickAt(QPoint(213, 178));
  ClickPalette(ID_TOOL_SELECT);
  CLogicSymbol* pAnd = Circuit().GetSymbols().front().get();

  DragTo(QPoint(215, 180), QPoint(335, 178));
  EXPECT_EQ(pAnd->Pos().x, 335);
  EXPECT_EQ(pAnd->Pos().y, 178);
  EXPECT_TRUE(View().Frame().IsShown());

  DragTo(QPoint(335, 178), QPoint(457, 280), Qt::ControlModifier);
  ASSERT_EQ(Circuit().GetSymbols().size(), 2u);
  EXPECT_EQ(pAnd->Pos().x, 335);
  const CLogicSymbol& copy = *Circuit().GetSymbols().back();
  EXPECT_EQ(copy.Kind(), KIND_AND);
  EXPECT_EQ(copy.Pos().x, 457);
  EXPECT_EQ(copy.Pos().y, 280);

  ClickAt(QPoint(700, 380));  // away from the frame: it goes
  DragTo(QPoint(457, 280), QPoint(335, 178));
  EXPECT_EQ(Circuit().GetSymbols().back()->Pos().x, 457);
  EXPECT_EQ(Circuit().GetSymbols().back()->Pos().y, 280);
  EXPECT_EQ(View().GetTool().GetMode(), MODE_SELECT);
}

// A band around two linked gates selects both; the Delete key removes them with their
// link. A Delete pressed while a gate is still being dragged leaves a sound circuit.
TEST_F(GuiClickThroughTest, BandSelectAndDeleteKey) {
  ClickPalette(ID_TOOL_OR);
  ClickAt(QPoint(213, 76));
  ClickAt(QPoint(457, 76));
  ClickAt(QPoint(457, 280));
  ClickPalette(ID_TOOL_LINK);
  ClickAt(QPoint(240, 76));
  ClickAt(QPoint(430, 69));
  ClickPalette(ID_TOOL_SELECT);
  ASSERT_EQ(Circuit().GetSymbols().size(), 3u);
  ASSERT_EQ(Circuit().GetLinks().size(), 1u);

  DragTo(QPoint(150, 30), QPoint(520, 140));
  EXPECT_TRUE(View().Frame().IsShown());
  EXPECT_EQ(Circuit().CountSelected(), 2);
  EXPECT_TRUE(m_pCanvas->IsTimerRunning(TIMER_ANTS));

  QTest::keyClick(m_pCanvas, Qt::Key_Delete);
  ASSERT_EQ(Circuit().GetSymbols().size(), 1u);
  EXPECT_EQ(Circuit().GetSymbols().front()->Pos().y, 280);
  EXPECT_TRUE(Circuit().GetLinks().empty());
  EXPECT_FALSE(View().Frame().IsShown());
  EXPECT_FALSE(m_pCanvas->IsTimerRunning(TIMER_ANTS));

  // Delete in the middle of a drag: the dragged gate was just selected by its drop, so
  // it goes, and the release that follows finds nothing left to drop.
  DragTo(QPoint(457, 280), QPoint(335, 280));
  MoveTo(QPoint(335, 280));
  Press(QPoint(335, 280));
  MoveTo(QPoint(400, 300));
  QTest::keyClick(m_pCanvas, Qt::Key_Delete);
  Release(QPoint(400, 300));
  EXPECT_TRUE(Circuit().GetSymbols().empty());
  EXPECT_EQ(View().GetTool().GetMode(), MODE_SELECT);
  EXPECT_EQ(GetDragged(View().GetTool()), nullptr);
  RunTimers(3);  // a few timer paints over the emptied circuit
  m_pCanvas->repaint();
}

// A button's picture is drawn on the bar: the strip's top-left colour is see-through and
// everything else (the yellow of a gate) is opaque, as it looks in the resource.
TEST_F(GuiClickThroughTest, PaletteButtonsShowTheirPicturesOnTheBarBackground) {
  QToolBar* pBar = m_pWindow->ToolBars().at(kPaletteBar);
  for (QAction* pAction : pBar->actions()) {
    if (pAction->property("kestruneCommand").toUInt() != ID_TOOL_AND) continue;
    const QImage image = pAction->icon().pixmap(QSize(25, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(25, 24));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    int nYellow = 0, nOpaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) == 255) ++nOpaque;
        if (image.pixel(x, y) == qRgb(255, 255, 0)) ++nYellow;
      }
    EXPECT_GT(nYellow, 20);
    EXPECT_LT(nOpaque, 25 * 24 / 2);  // the background is most of the button
    return;
  }
  FAIL() << "no AND button";
}

// The speed button opens the interval dialog; 0 is refused with the validation message
// and the dialog stays; 600 restarts the step timer.
TEST_F(GuiClickThroughTest, SpeedButtonOpensTheIntervalDialog) {
  View().Features().Simulator().OnSimulator();  // the step timer runs only while the simulator is on
  m_dialogs.Type(1001, "0").PressOK().Type(1001, "600").PressOK();
  ClickPalette(ID_SIMULATOR_SPEED);
  ASSERT_EQ(m_dialogs.RunCount(), 1);
  EXPECT_EQ(m_dialogs.LastRun().strInitialCaption, "Velocidad de Simulación");
  EXPECT_EQ(m_dialogs.LastRun().validationMessages.size(), 1u);
  EXPECT_EQ(View().Features().Simulator().GetDelay(), 600);
  EXPECT_TRUE(m_pCanvas->IsTimerRunning(TIMER_EVALUATE));
}

}  // namespace
