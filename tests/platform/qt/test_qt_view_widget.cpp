// The drawing area's Qt window: messages delivered to the view with window-message
// flags and key codes, timers by their fixed ids, the off-screen paint, cursors, and
// handlers whose exceptions are reported instead of escaping.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindow>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/qt/qt_view_widget.h"
#include "resources/ids.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

struct CRecordedMessage {
  std::string name;
  UINT nValue = 0;  // flags, key or timer id
  POINT pt{};
  // Compares name, value and point, so comparing two vectors checks the order and the number of
  // messages as well.
  friend bool operator==(const CRecordedMessage&, const CRecordedMessage&) = default;
};

// Lets a failed comparison print the messages in readable form; gtest finds the operator because
// it shares the namespace of the type.
std::ostream& operator<<(std::ostream& os, const CRecordedMessage& m) {
  return os << m.name << "(" << m.nValue << ", " << m.pt.x << ", " << m.pt.y << ")";
}

class CRecordingEvents : public CWndEvents {
 public:
  std::vector<CRecordedMessage> m_messages;
  // Returned from OnCreate: 0 accepts the window, while the -1 of the creation test makes
  // AttachEvents fail.
  int m_nCreateResult = 0;
  int m_nCursorToSet = -1;  // -1: leave the cursor to the window
  // Not owned. It must be set before m_nCursorToSet gets a cursor id, because OnSetCursor then
  // calls through it.
  CWnd* m_pWnd = nullptr;
  bool m_bThrowOnClick = false;
  COLORREF m_crFill = RGB(255, 0, 0);

  int OnCreate() override {
    m_messages.push_back({"create"});
    return m_nCreateResult;
  }
  void OnTimer(UINT nId) override { m_messages.push_back({"timer", nId}); }
  void OnLButtonDown(UINT nFlags, POINT pt) override {
    // Recorded before the throw, so a failing click still leaves its entry in the list.
    m_messages.push_back({"ldown", nFlags, pt});
    if (m_bThrowOnClick) throw std::runtime_error("fallo de prueba");
  }
  void OnLButtonUp(UINT nFlags, POINT pt) override { m_messages.push_back({"lup", nFlags, pt}); }
  void OnMouseMove(UINT nFlags, POINT pt) override { m_messages.push_back({"move", nFlags, pt}); }
  void OnRButtonDown(UINT nFlags, POINT pt) override { m_messages.push_back({"rdown", nFlags, pt}); }
  void OnMButtonDown(UINT nFlags, POINT pt) override { m_messages.push_back({"mdown", nFlags, pt}); }
  void OnMButtonUp(UINT nFlags, POINT pt) override { m_messages.push_back({"mup", nFlags, pt}); }
  // The wheel's turn goes into the point's y, which the wheel has no use for.
  void OnMouseWheel(UINT nFlags, int nDelta, POINT pt) override {
    // A turn of -120 at (30, 40) is stored as {30, -120}; the 40 is dropped.
    m_messages.push_back({"wheel", nFlags, POINT{pt.x, nDelta}});
  }
  void OnMouseHWheel(UINT nFlags, int nDelta, POINT pt) override {
    m_messages.push_back({"hwheel", nFlags, POINT{pt.x, nDelta}});
  }
  void OnScroll(int nBar, int nPos) override { m_messages.push_back({"scroll", static_cast<UINT>(nBar), {nPos, 0}}); }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT) override {
    m_messages.push_back({"key", nChar, POINT{static_cast<int>(nRepCnt), 0}});
  }
  // True tells the window that the view has set the cursor; false leaves the choice to the window,
  // which then shows the arrow.
  bool OnSetCursor() override {
    m_messages.push_back({"setcursor"});
    if (m_nCursorToSet < 0) return false;
    m_pWnd->SetCursor(m_nCursorToSet);
    return true;
  }
  void OnKillFocus() override { m_messages.push_back({"killfocus"}); }
  void OnDraw(CDC* pDC) override {
    m_messages.push_back({"draw"});
    pDC->FillWhite(RECT{0, 0, 200, 100});
    // With the null pen the rectangle has no outline, just the fill. The paint test expects it to
    // cover x from 10 to 29 and y from 10 to 19, the right and bottom edges being left out.
    pDC->SelectPen(CPen{PS_NULL, 0, 0});
    pDC->SelectBrush(CBrush{false, m_crFill});
    pDC->Rectangle(RECT{10, 10, 30, 20});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CRecordedMessage& m : m_messages) names.push_back(m.name);
    return names;
  }
};

class QtViewWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    // Set before attaching, because AttachEvents already calls into the handler. The list is
    // cleared afterwards so that each test starts without the "create" entry.
    m_events.m_pWnd = &m_widget;
    m_widget.resize(200, 100);
    ASSERT_TRUE(m_widget.AttachEvents(&m_events));
    m_events.m_messages.clear();
  }
  // As in Qt, button is the one that changed and buttons are those held after the change. A
  // release of the sole button therefore passes NoButton as buttons, and its message carries no
  // button flag.
  void Mouse(QEvent::Type type, QPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(pt), QPointF(m_widget.mapToGlobal(pt)), button, buttons, modifiers);
    QApplication::sendEvent(&m_widget, &event);
  }
  void Key(int nKey) {
    QKeyEvent event(QEvent::KeyPress, nKey, Qt::NoModifier);
    QApplication::sendEvent(&m_widget, &event);
  }

  // Declared before the widget and so destroyed after it: the handler is still there while the
  // widget goes down.
  CRecordingEvents m_events;
  CQtViewWidget m_widget;
};

TEST_F(QtViewWidgetTest, MouseMessagesCarryFlagsAndClientPoints) {
  Mouse(QEvent::MouseButtonPress, {15, 25}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  Mouse(QEvent::MouseMove, {16, 26}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
  Mouse(QEvent::MouseButtonRelease, {17, 27}, Qt::LeftButton, Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, {40, 50}, Qt::RightButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, {40, 50}, Qt::RightButton, Qt::NoButton);  // not a message of its own
  // Five events give five entries, but not one each: the move brings "setcursor" and "move", and
  // the right button's release brings nothing.
  const std::vector<CRecordedMessage> expected = {
      {"ldown", MK_LBUTTON | MK_CONTROL, {15, 25}},           {"setcursor"},  // asked before each move
      {"move", MK_LBUTTON | MK_CONTROL | MK_SHIFT, {16, 26}}, {"lup", 0, {17, 27}}, {"rdown", MK_RBUTTON, {40, 50}},
  };
  EXPECT_EQ(m_events.m_messages, expected);
}

TEST_F(QtViewWidgetTest, TheWheelAndTheMiddleButtonArriveAsWindowMessages) {
  const auto wheel = [this](QPoint angle, Qt::KeyboardModifiers modifiers) {
    // The angle is in eighths of a degree, 120 being one notch of a common wheel. The pixel delta
    // stays null, so the angle is all there is to go by.
    QWheelEvent event(QPointF(30, 40), QPointF(m_widget.mapToGlobal(QPoint(30, 40))), QPoint(), angle, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_widget, &event);
  };
  wheel(QPoint(0, -120), Qt::ControlModifier);
  wheel(QPoint(0, 240), Qt::ShiftModifier);
  wheel(QPoint(120, 0), Qt::NoModifier);  // Qt's turn to the left
  Mouse(QEvent::MouseButtonPress, {15, 25}, Qt::MiddleButton, Qt::MiddleButton);
  Mouse(QEvent::MouseButtonRelease, {16, 26}, Qt::MiddleButton, Qt::NoButton);
  // The vertical turn keeps its sign, while the horizontal one is reversed: 120 from Qt arrives as
  // -120, since a positive horizontal turn means right in window messages.
  const std::vector<CRecordedMessage> expected = {
      {"wheel", MK_CONTROL, {30, -120}}, {"wheel", MK_SHIFT, {30, 240}}, {"hwheel", 0, {30, -120}},
      {"mdown", MK_MBUTTON, {15, 25}},   {"mup", 0, {16, 26}},
  };
  EXPECT_EQ(m_events.m_messages, expected);
}

TEST_F(QtViewWidgetTest, ScrollBarsShowTheViewsRangeAndReportTheUsersMoves) {
  auto* pCanvas = new CQtViewWidget;
  const std::unique_ptr<QWidget> pFrame(CQtViewWidget::WithScrollBars(pCanvas, nullptr));
  CRecordingEvents events;
  ASSERT_TRUE(pCanvas->AttachEvents(&events));
  events.m_messages.clear();
  // The values are minimum, maximum, page and position. The maximum of 500 reaches the Qt bar as
  // it is, with no page taken off.
  pCanvas->SetScrollInfo(SB_HORZ, SCROLLINFO{-50, 500, 200, 120});
  pCanvas->SetScrollInfo(SB_VERT, SCROLLINFO{0, 0, 100, 0});
  QScrollBar* pHorz = pCanvas->ScrollBar(SB_HORZ);
  // isHidden and not isVisible: the frame is never shown, so isVisible would be false for both
  // bars.
  EXPECT_FALSE(pHorz->isHidden());
  EXPECT_EQ(pHorz->minimum(), -50);
  EXPECT_EQ(pHorz->maximum(), 500);
  EXPECT_EQ(pHorz->pageStep(), 200);
  EXPECT_EQ(pHorz->value(), 120);
  EXPECT_TRUE(pCanvas->ScrollBar(SB_VERT)->isHidden()) << "nothing to scroll";
  EXPECT_TRUE(events.m_messages.empty()) << "the view's own settings are no moves";
  // Moves the bar from outside SetScrollInfo, which the widget has to treat as the user's move and
  // report once.
  pHorz->setValue(300);
  EXPECT_EQ(events.m_messages, (std::vector<CRecordedMessage>{{"scroll", SB_HORZ, {300, 0}}}));
  // The handler is declared after the frame and is destroyed first, so it is detached here to keep
  // the canvas from holding a pointer to a dead object.
  pCanvas->AttachEvents(nullptr);
}

TEST_F(QtViewWidgetTest, KeysArriveAsVirtualKeyCodes) {
  const std::pair<int, UINT> keys[] = {
      {Qt::Key_Escape, VK_ESCAPE},
      {Qt::Key_Delete, VK_DELETE},
      {Qt::Key_Return, VK_RETURN},
      {Qt::Key_Enter, VK_RETURN},
      {Qt::Key_A, 'A'},
      {Qt::Key_F6, 0x75},
      {Qt::Key_5, '5'},
  };
  for (const auto& [nQtKey, nVirtualKey] : keys) {
    // The mapping is checked by itself first, then through a real key event. Both Enter keys give
    // VK_RETURN, and the 1 in the expected point is the repeat count.
    EXPECT_EQ(CQtViewWidget::VirtualKey(nQtKey), nVirtualKey) << nQtKey;
    m_events.m_messages.clear();
    Key(nQtKey);
    ASSERT_EQ(m_events.m_messages.size(), 1u);
    EXPECT_EQ(m_events.m_messages[0], (CRecordedMessage{"key", nVirtualKey, {1, 0}}));
  }
  m_events.m_messages.clear();
  Key(Qt::Key_Eacute);  // no virtual-key code: not delivered
  EXPECT_TRUE(m_events.m_messages.empty());
}

TEST_F(QtViewWidgetTest, TimersFireByTheirIdsUntilKilled) {
  m_widget.SetTimer(1414, 10);
  m_widget.SetTimer(1515, 20);
  m_widget.SetTimer(1414, 10);  // set again: restarted, not doubled
  EXPECT_TRUE(m_widget.IsTimerRunning(1414));
  // One timer of Qt per window timer, each at its period; each comes due as its own id.
  std::map<int, UINT> idOfPeriod;
  // No event loop runs here. The registered Qt timers are asked for and each gets its event by
  // hand, so the result does not hang on real time. The period tells which is which, as Qt's own
  // ids differ from the window's.
  for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(&m_widget)) {
    const UINT nMessages = static_cast<UINT>(m_events.m_messages.size());
    QTimerEvent event(timer.timerId);
    QApplication::sendEvent(&m_widget, &event);
    ASSERT_EQ(m_events.m_messages.size(), nMessages + 1u);
    EXPECT_EQ(m_events.m_messages.back().name, "timer");
    idOfPeriod[timer.interval] = m_events.m_messages.back().nValue;
  }
  EXPECT_EQ(idOfPeriod, (std::map<int, UINT>{{10, 1414u}, {20, 1515u}}));

  // Taken before the kill, so the list still holds the Qt id of timer 1515 for the late event sent
  // below.
  const auto registered = QAbstractEventDispatcher::instance()->registeredTimers(&m_widget);
  m_widget.KillTimer(1515);
  EXPECT_FALSE(m_widget.IsTimerRunning(1515));
  // This count also shows that setting 1414 twice left one timer. In the map above, two timers of
  // period 10 would have shared one entry.
  ASSERT_EQ(QAbstractEventDispatcher::instance()->registeredTimers(&m_widget).size(), 1);
  m_events.m_messages.clear();
  for (const auto& timer : registered) {  // a late event of the killed timer brings nothing
    QTimerEvent event(timer.timerId);
    QApplication::sendEvent(&m_widget, &event);
  }
  ASSERT_EQ(m_events.m_messages.size(), 1u);
  EXPECT_EQ(m_events.m_messages[0].nValue, 1414u);
  m_widget.KillTimer(1414);
  m_widget.KillTimer(1414);  // killing a dead timer is harmless
  EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(&m_widget).isEmpty());
}

TEST_F(QtViewWidgetTest, PaintGoesThroughTheOffScreenCanvas) {
  m_widget.show();
  QElapsedTimer clock;
  clock.start();
  // The window system exposes a window in its own time, so events are processed until that happens
  // or two seconds have passed.
  while (!(m_widget.windowHandle() != nullptr && m_widget.windowHandle()->isExposed()) && clock.elapsed() < 2000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  m_widget.repaint();
  ASSERT_EQ(m_widget.Canvas().size(), QSize(200, 100));
  EXPECT_EQ(m_widget.Canvas().pixel(10, 10), qRgb(255, 0, 0));
  // The first column to the right of the rectangle, still white; the grab below looks at the last
  // pixel inside it.
  EXPECT_EQ(m_widget.Canvas().pixel(30, 10), qRgb(255, 255, 255));
  // Grabbing renders the widget itself, so this checks that the canvas is copied to the window and
  // not merely drawn.
  EXPECT_EQ(m_widget.grab().toImage().pixel(29, 19), qRgb(255, 0, 0));
  EXPECT_EQ(m_widget.GetClientRect(), (RECT{0, 0, 200, 100}));

  // Repaint requests merge; each paint rebuilds the picture.
  m_events.m_messages.clear();
  m_events.m_crFill = RGB(0, 0, 255);
  // Both requests wait for the event loop, so processEvents brings a single "draw", and that one
  // already uses the new colour.
  m_widget.Invalidate();
  m_widget.Invalidate(true);
  QApplication::processEvents();
  EXPECT_EQ(m_events.Names(), std::vector<std::string>{"draw"});
  EXPECT_EQ(m_widget.Canvas().pixel(10, 10), qRgb(0, 0, 255));
}

TEST_F(QtViewWidgetTest, CursorComesFromTheViewOrIsTheArrow) {
  m_events.m_nCursorToSet = static_cast<int>(IDC_CURSOR_DELETE);
  Mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
  const QCursor cursor = m_widget.cursor();
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor.hotSpot(), QPoint(16, 13));

  // The bitmap cursor of the earlier move must not linger once the view stops choosing one.
  m_events.m_nCursorToSet = -1;
  Mouse(QEvent::MouseMove, {6, 6}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(m_widget.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(QtViewWidgetTest, HandlerFailureIsReportedAndDoesNotEscape) {
  m_events.m_bThrowOnClick = true;
  Mouse(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
  bool bReported = false;
  // Mouse has returned and yet the box is still open, so the report does not wait for the user; it
  // is looked up among the top-level windows and closed.
  for (QWidget* pWidget : QApplication::topLevelWidgets()) {
    if (auto* pBox = qobject_cast<QMessageBox*>(pWidget); pBox != nullptr && pBox->isVisible()) {
      bReported = pBox->text().contains("fallo de prueba");
      pBox->close();
    }
  }
  EXPECT_TRUE(bReported);
  // The window goes on working.
  m_events.m_bThrowOnClick = false;
  Mouse(QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(m_events.m_messages.back().name, "lup");
}

TEST(QtViewWidgetCreateTest, RefusedCreationDetachesTheHandler) {
  EnsureQtApp();
  CRecordingEvents events;
  events.m_nCreateResult = -1;
  CQtViewWidget widget;
  EXPECT_FALSE(widget.AttachEvents(&events));
  // Once creation is refused the widget keeps no pointer to the handler, yet the device context
  // below still works without one.
  EXPECT_EQ(widget.Events(), nullptr);

  // A device context for measuring text.
  std::unique_ptr<CDC> pDC = widget.GetDC();
  LOGFONT lf;
  // A negative height asks for characters of 15 pixels. One line would stay below 20 or so; a
  // result above that needs both lines to be counted.
  lf.lfHeight = -15;
  lf.lfFaceName = "Arial";
  pDC->SelectFont(lf);
  RECT rc{};
  // DT_CALCRECT draws nothing: it widens the empty rectangle to fit the text, and the call returns
  // the height.
  EXPECT_GT(pDC->DrawText("Texto\r\nTexto", rc, DT_CALCRECT), 20);
  EXPECT_GT(rc.right, 20);
}

}  // namespace
