/*
 * Draws a flag for each probe row that has a contact, measuring the row's name first so that the
 * pennant fits it.
 */
#include "editor/probe_flags.h"

#include <algorithm>

#include "model/logic_contact.h"
#include "model/timing_recorder.h"

namespace {
constexpr int kPoleHeight = 18;  // from the contact's centre to the pole's top
constexpr int kPennantHeight = 13;
constexpr int kPoleOffset = 3;  // the pole stands this far right of the contact, clear of its dot

LOGFONT FlagFont() {
  LOGFONT lf;
  // Negative, so the 10 units measure the characters themselves, without internal leading.
  lf.lfHeight = -10;
  lf.lfWeight = 400;
  lf.lfFaceName = "Arial";
  return lf;
}
}  // namespace

void PaintProbeFlags(CDC* pDC, const CTimingRecorder& recorder) {
  CDCStateGuard guard(pDC);
  pDC->SelectFont(FlagFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(0, 0, 0));
  for (const auto& pRow : recorder.Rows()) {
    // The empty check must come before m_contacts[0] is read.
    if (pRow->m_nOrigin != ROW_PROBE || pRow->m_contacts.empty()) continue;
    const POINT pt = pRow->m_contacts[0]->m_ptPos;
    const int x = pt.x + kPoleOffset;
    const int yTop = pt.y - kPoleHeight;
    RECT rcText{0, 0, 0, 0};
    pDC->DrawText(pRow->m_strName, rcText, DT_LEFT | DT_CALCRECT);
    // The added 6 leaves 3 units on each side of the name, which starts at x + 3: a 20-unit name
    // gives 26, an empty one 12.
    const RECT rcPennant{x, yTop, x + std::max<int>(rcText.right - rcText.left, 6) + 6, yTop + kPennantHeight};
    pDC->SelectPen(CPen{PS_SOLID, 0, RGB(0, 0, 0)});
    pDC->MoveTo(POINT{x, pt.y - 2});
    pDC->LineTo(POINT{x, yTop});
    pDC->SelectBrush(CBrush{false, PROBE_FLAG_COLOR});
    pDC->Rectangle(rcPennant);
    pDC->TextOut(x + 3, yTop + 1, pRow->m_strName);
  }
}
