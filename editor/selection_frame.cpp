// The selection frame's state and its crawl timer.
#include "editor/selection_frame.h"

#include "editor/kestrune_view.h"

void CSelectionFrame::Show(const RECT& rc) {
  m_rc = rc;
  m_bShown = true;
  m_pWnd->SetTimer(TIMER_ANTS, ANTS_PERIOD_MS);
}

void CSelectionFrame::Hide() {
  m_bShown = false;
  m_pWnd->KillTimer(TIMER_ANTS);
}

void CSelectionFrame::Advance() { m_nPhase = m_nPhase + 1 > ANTS_PHASES - 1 ? 0 : m_nPhase + 1; }
