/*
 * Turns the test's calls into the events a window sends its handler, and records what the handler
 * asks of the window in return. Input passes through Events(), which fails the test when no
 * handler was set. Running timers and start counts live in separate maps, so killing a timer does
 * not lose the number of its starts.
 */
#include "tests/fakes/fake_window.h"

#include <gtest/gtest.h>

UINT CFakeWnd::TimerPeriod(UINT nId) const {
  auto it = m_timers.find(nId);
  return it == m_timers.end() ? 0 : it->second;
}

int CFakeWnd::TimerStarts(UINT nId) const {
  auto it = m_timerStarts.find(nId);
  return it == m_timerStarts.end() ? 0 : it->second;
}

bool CFakeWnd::FireTimer(UINT nId) {
  if (!IsTimerRunning(nId)) {
    ADD_FAILURE() << "timer " << nId << " fired while not running";
    return false;
  }
  Events().OnTimer(nId);
  return true;
}

void CFakeWnd::FireTimer(UINT nId, int nTimes) {
  // The timer is checked again before each tick, because the handler may kill it: five ticks asked
  // of a timer that is killed on the third deliver three, and the fourth fails the test and ends
  // the loop.
  for (int i = 0; i < nTimes; ++i)
    if (!FireTimer(nId)) return;
}

void CFakeWnd::MouseMove(POINT pt, UINT nFlags) {
  m_ptCursor = pt;
  Events().OnMouseMove(nFlags, pt);
}

void CFakeWnd::LButtonDown(POINT pt, UINT nFlags) {
  m_ptCursor = pt;
  Events().OnLButtonDown(nFlags, pt);
}

void CFakeWnd::LButtonUp(POINT pt, UINT nFlags) {
  m_ptCursor = pt;
  Events().OnLButtonUp(nFlags, pt);
}

void CFakeWnd::Click(POINT pt, UINT nFlags) {
  LButtonDown(pt, nFlags);
  // The left button is no longer held when its release arrives, so its flag is taken out; others,
  // such as a held Shift, stay.
  LButtonUp(pt, nFlags & ~static_cast<UINT>(MK_LBUTTON));
}

void CFakeWnd::RButtonDown(POINT pt, UINT nFlags) {
  m_ptCursor = pt;
  Events().OnRButtonDown(nFlags, pt);
}

void CFakeWnd::KeyDown(UINT nChar) { Events().OnKeyDown(nChar, 1, 0); }

void CFakeWnd::Wheel(POINT pt, int nNotches, UINT nFlags) {
  m_ptCursor = pt;
  // The handler gets wheel units, not notches: with 120 to a notch, -2 notches arrive as -240.
  Events().OnMouseWheel(nFlags, nNotches * WHEEL_DELTA, pt);
}

void CFakeWnd::MButtonDown(POINT pt) {
  m_ptCursor = pt;
  Events().OnMButtonDown(MK_MBUTTON, pt);
}

void CFakeWnd::MButtonUp(POINT pt) {
  m_ptCursor = pt;
  Events().OnMButtonUp(0, pt);
}

void CFakeWnd::Scroll(int nBar, int nPos) { Events().OnScroll(nBar, nPos); }

void CFakeWnd::Resize(RECT rcClient) {
  // The rectangle changes before the event, so a handler that calls GetClientRect inside OnSize
  // gets the new size.
  m_rcClient = rcClient;
  Events().OnSize(rcClient.Width(), rcClient.Height());
}

int CFakeWnd::AskCursor() {
  // The arrow goes through SetCursor, so this fallback also shows up in the cursor history.
  if (!Events().OnSetCursor()) SetCursor(IDC_ARROW_CURSOR);
  return m_nCursorId;
}

std::unique_ptr<CRecordingDC> CFakeWnd::Paint() {
  auto pDC = std::make_unique<CRecordingDC>();
  Events().OnDraw(pDC.get());
  return pDC;
}

void CFakeWnd::SetTimer(UINT nId, UINT nElapseMs) {
  // Setting a timer that is already running replaces its period and counts as one more start.
  m_timers[nId] = nElapseMs;
  ++m_timerStarts[nId];
}

void CFakeWnd::KillTimer(UINT nId) { m_timers.erase(nId); }

void CFakeWnd::Invalidate(bool bErase) {
  ++m_nInvalidations;
  if (bErase) ++m_nErasingInvalidations;
}

void CFakeWnd::SetCursor(int nCursorId) {
  m_nCursorId = nCursorId;
  m_cursorHistory.push_back(nCursorId);
}

void CFakeWnd::SetCursorPos(POINT client) {
  m_ptCursor = client;
  m_cursorJumps.push_back(client);
}

std::unique_ptr<CDC> CFakeWnd::GetDC() {
  ++m_nDCsHanded;
  // Each caller owns a context of its own; the window keeps the count but not the drawing.
  return std::make_unique<CRecordingDC>();
}

CWndEvents& CFakeWnd::Events() {
  if (m_pEvents == nullptr) {
    ADD_FAILURE() << "CFakeWnd has no event handler";
    return m_ignoring;  // a window without a handler ignores its messages
  }
  return *m_pEvents;
}
