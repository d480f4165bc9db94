// The drawing area's window: a QWidget that offers CWnd to the view and delivers the
// window's messages to a CWndEvents (the view). It paints through a CQtDC on an
// off-screen picture the size of the widget, kept between paints so that only what
// changed is painted again, and shows the picture in one copy.
#pragma once

#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <map>

#include "platform/qt/qt_canvas_picture.h"
#include "platform/qt/qt_dc.h"
#include "platform/window.h"

class CQtViewWidget : public QWidget, public CWnd {
  Q_OBJECT

 public:
  explicit CQtViewWidget(QWidget* pParent = nullptr);
  ~CQtViewWidget() override;

  // Hands the window's messages to pEvents (not owned; it must outlive the widget or be
  // detached with nullptr) and sends it the create message. Returns false when the
  // handler refuses the window (OnCreate returned -1); the handler is then detached.
  bool AttachEvents(CWndEvents* pEvents);
  CWndEvents* Events() const { return m_pEvents; }

  // Translations of Qt's input state into the window-message vocabulary.
  static UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  static UINT VirtualKey(int nQtKey);  // 0 for keys without a virtual-key code

  // The widget inside a frame that adds the scroll bars the view asks for (SetScrollInfo)
  // beside and below it; the frame is the one to place in a window.
  static QWidget* WithScrollBars(CQtViewWidget* pCanvas, QWidget* pParent);
  QScrollBar* ScrollBar(int nBar) const { return nBar == SB_HORZ ? m_pHorzBar : m_pVertBar; }

  // The image of the last paint (for tests and for printing what the screen shows).
  const QImage& Canvas() const { return m_canvas.Image(); }
  bool IsTimerRunning(UINT nId) const { return m_timers.count(nId) != 0; }

  // CWnd
  void SetTimer(UINT nId, UINT nElapseMs) override;
  void KillTimer(UINT nId) override;
  void Invalidate(bool bErase = false) override;
  RECT GetClientRect() override;
  void SetCursor(int nCursorId) override;
  POINT GetCursorPos() override;
  void SetCursorPos(POINT client) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void MessageBeep() override;
  std::unique_ptr<CDC> GetDC() override;
  void SetScrollInfo(int nBar, const SCROLLINFO& info) override;
  void InvalidateRect(const RECT& rc) override;
  void ScrollWindow(int dx, int dy) override;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;
  void enterEvent(QEnterEvent* pEvent) override;
  bool event(QEvent* pEvent) override;

 private:
  // Runs one message handler; an exception is reported and does not leave the handler.
  template <typename Fn>
  void Deliver(const char* pszMessage, Fn fn);
  void AskForCursor();

  CWndEvents* m_pEvents = nullptr;
  std::map<UINT, int> m_timers;  // window timer id -> Qt timer id
  CQtCanvasPicture m_canvas;
  CQtTextCache m_textCache;  // the canvas's texts, laid out once
  int m_nCursorId = IDC_ARROW_CURSOR;
  bool m_bCaptured = false;
  QPointer<QScrollBar> m_pHorzBar;
  QPointer<QScrollBar> m_pVertBar;
  bool m_bSettingBars = false;  // the view sets the bars: their moves are not the user's
};
