/*
 * Stands between Qt and the view: Qt events come in through the overridden handlers, are turned
 * into window-message arguments and reach the attached CWndEvents through Deliver. Requests in the
 * other direction, such as timers, capture or scroll ranges, arrive through the CWnd methods and
 * become Qt calls. Invalidating marks the off-screen canvas and schedules an update; the next
 * paintEvent lets the view repaint the canvas, then copies it to the screen. Deliver calls the
 * handler without testing m_pEvents, so its callers test it first.
 */
#include "platform/qt/qt_view_widget.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <exception>

#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_guard.h"
#include "platform/qt/qt_resources.h"

namespace {
// Windows never runs a timer faster than this; a period of 0 would otherwise spin.
constexpr UINT kMinTimerMs = 10;
constexpr UINT kKeyRepeatFlag = 0x4000;  // the key was already down
}  // namespace

CQtViewWidget::CQtViewWidget(QWidget* pParent) : QWidget(pParent) {
  // Every paint covers the whole area from the off-screen image: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Without tracking, Qt sends moves only while a button is held, and OnMouseMove and the cursor
  // query would miss plain hovering.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

CQtViewWidget::~CQtViewWidget() {
  // Calls Qt's killTimer directly: KillTimer erases from m_timers, which would invalidate the
  // loop's iterator.
  for (const auto& [nId, nQtId] : m_timers) killTimer(nQtId);
  if (m_bCaptured) releaseMouse();
}

bool CQtViewWidget::AttachEvents(CWndEvents* pEvents) {
  // Set before OnCreate runs, so messages that OnCreate itself sets off already find their
  // handler.
  m_pEvents = pEvents;
  if (m_pEvents == nullptr) return true;
  int nResult = 0;
  Deliver("create", [&] { nResult = m_pEvents->OnCreate(); });
  // Only -1 refuses. Clearing the pointer makes the other handlers drop messages or pass them to
  // QWidget.
  if (nResult == -1) {
    m_pEvents = nullptr;
    return false;
  }
  return true;
}

// Results come back through locals captured by the lambda, so each caller's initial value is what
// remains when the handler throws.
template <typename Fn>
void CQtViewWidget::Deliver(const char* pszMessage, Fn fn) {
  GuardQtEntry(this, pszMessage, fn);
}

UINT CQtViewWidget::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT nFlags = 0;
  if (buttons & Qt::LeftButton) nFlags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) nFlags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) nFlags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) nFlags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) nFlags |= MK_CONTROL;
  return nFlags;
}

UINT CQtViewWidget::VirtualKey(int nQtKey) {
  // Letters and digits have their upper-case ASCII code as virtual key, and the function keys run
  // on from 0x70: Key_C gives 'A' + 2 = 'C', Key_F5 gives 0x70 + 4 = 0x74.
  if (nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z) return static_cast<UINT>('A' + (nQtKey - Qt::Key_A));
  if (nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9) return static_cast<UINT>('0' + (nQtKey - Qt::Key_0));
  if (nQtKey >= Qt::Key_F1 && nQtKey <= Qt::Key_F24) return static_cast<UINT>(0x70 + (nQtKey - Qt::Key_F1));
  switch (nQtKey) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// CWnd

void CQtViewWidget::SetTimer(UINT nId, UINT nElapseMs) {
  // Setting a running timer again restarts it with the new period.
  KillTimer(nId);
  // A period of 0 becomes 10 ms; the upper bound is the largest int, so the cast cannot turn
  // negative. startTimer returns 0 on failure, and then no entry is kept and IsTimerRunning stays
  // false.
  const int nQtId = startTimer(static_cast<int>(std::clamp<UINT>(nElapseMs, kMinTimerMs, 0x7FFFFFFF)));
  if (nQtId != 0) m_timers[nId] = nQtId;
}

void CQtViewWidget::KillTimer(UINT nId) {
  auto it = m_timers.find(nId);
  if (it == m_timers.end()) return;
  killTimer(it->second);
  m_timers.erase(it);
}

void CQtViewWidget::Invalidate(bool /*bErase*/) {
  // Pending repaints merge into one; the paint covers everything, so erasing first would
  // only flicker.
  m_canvas.MarkAll();
  update();
}

void CQtViewWidget::InvalidateRect(const RECT& rc) {
  m_canvas.Mark(rc);
  // RECT excludes its right and bottom edges while a QRect built from two points includes them:
  // left 10, right 20 becomes 10 to 19, still 10 pixels wide. The result is clipped to the widget.
  update(QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)).normalized() & rect());
}

void CQtViewWidget::ScrollWindow(int dx, int dy) {
  m_canvas.Scroll(dx, dy);
  // The whole widget is updated, since every pixel on the screen has moved even where the canvas
  // needs no repainting.
  update();
}

RECT CQtViewWidget::GetClientRect() { return RECT{0, 0, width(), height()}; }

void CQtViewWidget::SetCursor(int nCursorId) {
  // m_nCursorId starts as the arrow before any cursor was set, so the id alone proves nothing;
  // WA_SetCursor tells whether setCursor has really been called.
  if (nCursorId == m_nCursorId && testAttribute(Qt::WA_SetCursor)) return;
  m_nCursorId = nCursorId;
  QWidget::setCursor(LoadQtCursor(nCursorId));
}

POINT CQtViewWidget::GetCursorPos() {
  const QPoint pt = mapFromGlobal(QCursor::pos());
  return POINT{pt.x(), pt.y()};
}

void CQtViewWidget::SetCursorPos(POINT client) { QCursor::setPos(mapToGlobal(QPoint(client.x, client.y))); }

void CQtViewWidget::SetCapture() {
  // Qt lets only a visible widget grab the mouse. A refused capture leaves the flag false, so a
  // later ReleaseCapture does nothing.
  if (m_bCaptured || !isVisible()) return;
  grabMouse();
  m_bCaptured = true;
}

void CQtViewWidget::ReleaseCapture() {
  if (!m_bCaptured) return;
  releaseMouse();
  m_bCaptured = false;
}

void CQtViewWidget::MessageBeep() { QApplication::beep(); }

std::unique_ptr<CDC> CQtViewWidget::GetDC() { return CQtDC::CreateMeasuringDC(); }

void CQtViewWidget::SetScrollInfo(int nBar, const SCROLLINFO& info) {
  QScrollBar* pBar = ScrollBar(nBar);
  if (pBar == nullptr) return;
  // setRange and setValue emit valueChanged at once, and a new range may clamp the old value. The
  // flag keeps these changes from returning to the view as OnScroll.
  m_bSettingBars = true;
  pBar->setRange(info.nMin, std::max(info.nMin, info.nMax));
  pBar->setPageStep(std::max(1, info.nPage));
  // An arrow click moves a twentieth of a page: 30 for a page of 600, and at least 1 when the
  // division gives 0.
  pBar->setSingleStep(std::max(1, info.nPage / 20));
  pBar->setValue(info.nPos);
  m_bSettingBars = false;
  pBar->setVisible(info.nMax > info.nMin);
}

// Until this has run the bar pointers are null and SetScrollInfo has no effect. The frame becomes
// parent of the canvas and both bars, so deleting it deletes them too.
QWidget* CQtViewWidget::WithScrollBars(CQtViewWidget* pCanvas, QWidget* pParent) {
  auto* pFrame = new QWidget(pParent);
  auto* pLayout = new QGridLayout(pFrame);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(0);
  pCanvas->setParent(pFrame);
  pCanvas->m_pHorzBar = new QScrollBar(Qt::Horizontal, pFrame);
  pCanvas->m_pVertBar = new QScrollBar(Qt::Vertical, pFrame);
  pLayout->addWidget(pCanvas, 0, 0);
  pLayout->addWidget(pCanvas->m_pVertBar, 0, 1);
  pLayout->addWidget(pCanvas->m_pHorzBar, 1, 0);
  for (int nBar : {SB_HORZ, SB_VERT}) {
    QScrollBar* pBar = pCanvas->ScrollBar(nBar);
    pBar->hide();  // until the drawing is larger than the window
    // Clicking a bar must not take the keyboard focus from the canvas, which would send
    // OnKillFocus and stop its key messages.
    pBar->setFocusPolicy(Qt::NoFocus);
    // With pCanvas as context object, Qt drops the connection when the canvas is destroyed, so the
    // captured pointer is not used after that.
    connect(pBar, &QScrollBar::valueChanged, pCanvas, [pCanvas, nBar](int nPos) {
      if (pCanvas->m_bSettingBars || pCanvas->m_pEvents == nullptr) return;
      pCanvas->Deliver("scroll", [&] { pCanvas->m_pEvents->OnScroll(nBar, nPos); });
    });
  }
  return pFrame;
}

// ---------------------------------------------------------------------------
// Messages

void CQtViewWidget::paintEvent(QPaintEvent* pEvent) {
  if (width() <= 0 || height() <= 0) return;
  m_canvas.Resize(size());
  // A paint the view did not ask for (the window shown or uncovered) paints everything.
  if (!m_canvas.IsMarked()) m_canvas.MarkAll();
  // The view paints into the canvas before a painter is opened on the widget. With no handler
  // attached, the canvas is shown as it stands.
  if (m_pEvents != nullptr) Deliver("paint", [&] { m_canvas.Repaint(*m_pEvents, m_textCache); });
  QPainter painter(this);
  painter.drawImage(pEvent->rect(), m_canvas.Image(), pEvent->rect());
}

void CQtViewWidget::timerEvent(QTimerEvent* pEvent) {
  // The map is keyed by window timer id, so the Qt id is searched for among the values; timers not
  // started through SetTimer go to QWidget.
  for (const auto& [nId, nQtId] : m_timers) {
    if (nQtId == pEvent->timerId()) {
      const UINT nTimer = nId;  // the handler may kill or set timers
      if (m_pEvents != nullptr) Deliver("timer", [&] { m_pEvents->OnTimer(nTimer); });
      // Leaves at once, because the handler may have erased the entry the loop stands on.
      return;
    }
  }
  QWidget::timerEvent(pEvent);
}

void CQtViewWidget::mousePressEvent(QMouseEvent* pEvent) {
  if (m_pEvents == nullptr) return;
  const QPoint pt = pEvent->position().toPoint();
  // Qt's buttons() already includes the button being pressed, so a plain left press carries
  // MK_LBUTTON.
  const UINT nFlags = MouseFlags(pEvent->buttons(), pEvent->modifiers());
  if (pEvent->button() == Qt::LeftButton) {
    Deliver("left button down", [&] { m_pEvents->OnLButtonDown(nFlags, POINT{pt.x(), pt.y()}); });
  } else if (pEvent->button() == Qt::RightButton) {
    Deliver("right button down", [&] { m_pEvents->OnRButtonDown(nFlags, POINT{pt.x(), pt.y()}); });
  } else if (pEvent->button() == Qt::MiddleButton) {
    Deliver("middle button down", [&] { m_pEvents->OnMButtonDown(nFlags, POINT{pt.x(), pt.y()}); });
  }
}

void CQtViewWidget::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (m_pEvents == nullptr) return;
  const QPoint pt = pEvent->position().toPoint();
  // The released button is no longer in buttons(): letting go of left while right is held gives
  // MK_RBUTTON alone.
  const UINT nFlags = MouseFlags(pEvent->buttons(), pEvent->modifiers());
  if (pEvent->button() == Qt::LeftButton)
    Deliver("left button up", [&] { m_pEvents->OnLButtonUp(nFlags, POINT{pt.x(), pt.y()}); });
  else if (pEvent->button() == Qt::MiddleButton)
    Deliver("middle button up", [&] { m_pEvents->OnMButtonUp(nFlags, POINT{pt.x(), pt.y()}); });
}

void CQtViewWidget::wheelEvent(QWheelEvent* pEvent) {
  if (m_pEvents == nullptr) {
    QWidget::wheelEvent(pEvent);
    return;
  }
  const QPoint pt = pEvent->position().toPoint();
  const UINT nFlags = MouseFlags(pEvent->buttons(), pEvent->modifiers());
  // Passed on unscaled: Qt reports eighths of a degree, and a usual 15-degree notch is 120, the
  // same as WHEEL_DELTA. A diagonal turn sends both messages.
  const QPoint delta = pEvent->angleDelta();
  if (delta.y() != 0)
    Deliver("mouse wheel", [&] { m_pEvents->OnMouseWheel(nFlags, delta.y(), POINT{pt.x(), pt.y()}); });
  // Qt counts a turn to the left as positive; the window messages count one to the right.
  if (delta.x() != 0)
    Deliver("mouse wheel", [&] { m_pEvents->OnMouseHWheel(nFlags, -delta.x(), POINT{pt.x(), pt.y()}); });
  pEvent->accept();
}

void CQtViewWidget::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  if (m_pEvents != nullptr) Deliver("size", [&] { m_pEvents->OnSize(width(), height()); });
}

void CQtViewWidget::mouseMoveEvent(QMouseEvent* pEvent) {
  if (m_pEvents == nullptr) return;
  AskForCursor();  // the cursor is settled before the move, as the set-cursor message comes first
  const QPoint pt = pEvent->position().toPoint();
  const UINT nFlags = MouseFlags(pEvent->buttons(), pEvent->modifiers());
  Deliver("mouse move", [&] { m_pEvents->OnMouseMove(nFlags, POINT{pt.x(), pt.y()}); });
}

void CQtViewWidget::keyPressEvent(QKeyEvent* pEvent) {
  // Keys without a virtual-key code go to QWidget, which ignores them so that a parent can handle
  // them.
  const UINT nChar = VirtualKey(pEvent->key());
  if (m_pEvents == nullptr || nChar == 0) {
    QWidget::keyPressEvent(pEvent);
    return;
  }
  const UINT nRepCnt = static_cast<UINT>(std::max(1, pEvent->count()));
  const UINT nFlags = pEvent->isAutoRepeat() ? kKeyRepeatFlag : 0;
  Deliver("key down", [&] { m_pEvents->OnKeyDown(nChar, nRepCnt, nFlags); });
}

void CQtViewWidget::focusOutEvent(QFocusEvent* pEvent) {
  QWidget::focusOutEvent(pEvent);
  if (m_pEvents != nullptr) Deliver("kill focus", [&] { m_pEvents->OnKillFocus(); });
}

void CQtViewWidget::enterEvent(QEnterEvent* pEvent) {
  QWidget::enterEvent(pEvent);
  // Settles the cursor on entry, before the first move inside the widget.
  if (m_pEvents != nullptr) AskForCursor();
}

// A tool tip asks the window's handler for its text at the mouse.
bool CQtViewWidget::event(QEvent* pEvent) {
  if (pEvent->type() != QEvent::ToolTip || m_pEvents == nullptr) return QWidget::event(pEvent);
  const QPoint pt = static_cast<QHelpEvent*>(pEvent)->pos();
  // Stays empty when the handler throws, which hides any tip just as having no text does.
  std::string text;
  Deliver("tool tip", [&] { text = m_pEvents->OnToolTip(POINT{pt.x(), pt.y()}); });
  if (text.empty())
    QToolTip::hideText();
  else
    QToolTip::showText(static_cast<QHelpEvent*>(pEvent)->globalPos(), QString::fromStdString(text), this);
  return true;
}

void CQtViewWidget::AskForCursor() {
  // Still false when the handler throws, so the arrow is the fallback. Callers must have checked
  // m_pEvents.
  bool bSet = false;
  Deliver("set cursor", [&] { bSet = m_pEvents->OnSetCursor(); });
  if (!bSet) SetCursor(IDC_ARROW_CURSOR);
}
