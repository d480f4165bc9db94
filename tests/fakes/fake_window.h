// A headless window for view tests. It keeps what a real window keeps (running timers
// with their periods, the cursor position and shape, the mouse capture) and counts what
// the view asks of it (beeps, repaints). The test plays the user and the clock: the
// input helpers put the cursor where the event happens and then deliver the event, and
// FireTimer delivers a timer message only for a timer that is running.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/status_messages.h"
#include "platform/window.h"
#include "tests/fakes/recording_dc.h"

// It also stands for the status bar: the messages the view shows there are kept.
class CFakeWnd : public CWnd, public CStatusMessages {
 public:
  explicit CFakeWnd(RECT rcClient = RECT{0, 0, 1024, 768}) : m_rcClient(rcClient) {}

  // The object that handles this window's messages (the view).
  void SetEvents(CWndEvents* pEvents) { m_pEvents = pEvents; }

  // --- Timers ---
  bool IsTimerRunning(UINT nId) const { return m_timers.count(nId) != 0; }
  UINT TimerPeriod(UINT nId) const;  // 0 when not running
  int TimerStarts(UINT nId) const;   // SetTimer calls for the id so far
  // Delivers one timer message; a timer that is not running fails the test and delivers nothing.
  bool FireTimer(UINT nId);
  void FireTimer(UINT nId, int nTimes);

  // --- User input: the cursor moves to the point first, as with a real mouse ---
  void MouseMove(POINT pt, UINT nFlags = 0);
  void LButtonDown(POINT pt, UINT nFlags = MK_LBUTTON);
  void LButtonUp(POINT pt, UINT nFlags = 0);
  void Click(POINT pt, UINT nFlags = MK_LBUTTON);  // down and up at the same point
  void RButtonDown(POINT pt, UINT nFlags = MK_RBUTTON);
  void KeyDown(UINT nChar);
  // The wheel turned by nNotches whole notches (positive away from the user) at pt.
  void Wheel(POINT pt, int nNotches, UINT nFlags = 0);
  void MButtonDown(POINT pt);
  void MButtonUp(POINT pt);
  // The user moves a scroll bar, and the window takes another size.
  void Scroll(int nBar, int nPos);
  void Resize(RECT rcClient);
  // The cursor request the window sends before showing the cursor; the arrow when the
  // view leaves it to the window.
  int AskCursor();

  // A paint of the whole client area into a fresh recording context.
  std::unique_ptr<CRecordingDC> Paint();

  // --- What the view did ---
  int m_nBeeps = 0;
  int m_nInvalidations = 0;
  int m_nErasingInvalidations = 0;
  int m_nCursorId = IDC_ARROW_CURSOR;
  std::vector<int> m_cursorHistory;  // every SetCursor id
  POINT m_ptCursor{};                // client coordinates
  std::vector<POINT> m_cursorJumps;  // every SetCursorPos target
  bool m_bCaptured = false;
  int m_nDCsHanded = 0;
  RECT m_rcClient;
  std::vector<std::string> m_statusMessages;
  SCROLLINFO m_scrollBars[2];  // the last SetScrollInfo of each bar
  bool IsScrollBarShown(int nBar) const { return m_scrollBars[nBar].nMax > m_scrollBars[nBar].nMin; }

  // CWnd
  void SetTimer(UINT nId, UINT nElapseMs) override;
  void KillTimer(UINT nId) override;
  void Invalidate(bool bErase = false) override;
  RECT GetClientRect() override { return m_rcClient; }
  void SetCursor(int nCursorId) override;
  POINT GetCursorPos() override { return m_ptCursor; }
  void SetCursorPos(POINT client) override;
  void SetCapture() override { m_bCaptured = true; }
  void ReleaseCapture() override { m_bCaptured = false; }
  void MessageBeep() override { ++m_nBeeps; }
  std::unique_ptr<CDC> GetDC() override;
  void SetScrollInfo(int nBar, const SCROLLINFO& info) override { m_scrollBars[nBar] = info; }
  // CStatusMessages
  void ShowStatusMessage(const std::string& text) override { m_statusMessages.push_back(text); }

 private:
  CWndEvents& Events();

  CWndEvents* m_pEvents = nullptr;
  CWndEvents m_ignoring;
  std::map<UINT, UINT> m_timers;
  std::map<UINT, int> m_timerStarts;
};
