// The crawling dotted frame around the selection. While a band is drawn it holds the
// band's rectangle. While it is shown the window timer TIMER_ANTS runs and each of its
// ticks advances the crawl by one phase.
#pragma once

#include "platform/geometry.h"
#include "platform/window.h"

class CSelectionFrame {
 public:
  explicit CSelectionFrame(CWnd* pWnd) : m_pWnd(pWnd) {}

  bool IsShown() const { return m_bShown; }
  const RECT& GetRect() const { return m_rc; }
  int GetPhase() const { return m_nPhase; }

  // Shown around rc and crawling (the timer is started again).
  void Show(const RECT& rc);
  // Hidden and still; the rectangle stays.
  void Hide();
  void SetRect(const RECT& rc) { m_rc = rc; }
  void Offset(int dx, int dy) { OffsetRect(&m_rc, dx, dy); }
  // One timer tick: the next of the phases, round.
  void Advance();

 private:
  CWnd* m_pWnd;
  bool m_bShown = false;
  RECT m_rc{};
  int m_nPhase = 0;
};
