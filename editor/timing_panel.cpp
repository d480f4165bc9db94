/*
 * Paints the recorded history as a ruler, a column of names and one wave per shown row, and turns
 * wheel and mouse input into scrolling, zooming, a cursor and row moves. Positions come from the
 * recorder's current steps and rows each time, so painting and hit testing agree as the history
 * grows. Two kinds of row number are in use: an index into the recorder's rows, hidden ones
 * included, and a slot that counts shown rows only; ShownRow and RowTop convert between them.
 * While m_bFollow is set the view sticks to the newest step, otherwise it stays at m_nFirstShown.
 */
#include "editor/timing_panel.h"

#include <algorithm>

#include "model/timing_recorder.h"

namespace {
constexpr COLORREF kRulerBack = RGB(236, 236, 236);
constexpr COLORREF kGridColor = RGB(220, 220, 220);
constexpr COLORREF kBusColor = RGB(0, 0, 0);
constexpr COLORREF kCursorColor = RGB(0, 150, 0);
constexpr COLORREF kMovingBack = RGB(255, 244, 180);
constexpr int kWaveMargin = 4;     // pixels between a wave's high or low line and the row's edge
constexpr int kLabelSpacing = 60;  // at least this many pixels between two ruler numbers
constexpr int kCharWidth = 7;      // a generous width of one character of the panel's font

LOGFONT PanelFont() {
  LOGFONT lf;
  // Negative, as in a Windows LOGFONT: the height of the characters themselves, not of the line
  // cell.
  lf.lfHeight = -11;
  lf.lfWeight = 400;
  lf.lfFaceName = "Arial";
  return lf;
}

// Relies on the null pen that Paint selects: with another pen the bar would get an outline. It
// leaves its brush selected.
void FillBar(CDC* pDC, COLORREF cr, const RECT& rc) {
  pDC->SelectBrush(CBrush{false, cr});
  pDC->Rectangle(rc);
}
}  // namespace

std::string CTimingPanel::HexValue(int nValue) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string str;
  // Unsigned, so that the shift brings in zeros and the loop ends for negative values too. The
  // test comes last so that 0 still gives one digit; 26 gives "1A".
  auto n = static_cast<unsigned>(nValue);
  do {
    str.insert(str.begin(), kDigits[n & 0xF]);
    n >>= 4;
  } while (n != 0);
  return str;
}

// From a slot among the shown rows to an index into the recorder's rows, or -1 past the last. The
// countdown runs on shown rows only: with the second of three rows hidden, slot 1 is index 2.
int CTimingPanel::ShownRow(int n) const {
  const auto& rows = m_recorder.Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i]->m_bHidden && n-- == 0) return static_cast<int>(i);
  return -1;
}

int CTimingPanel::ShownRowCount() const {
  int n = 0;
  for (const auto& pRow : m_recorder.Rows()) n += pRow->m_bHidden ? 0 : 1;
  return n;
}

// Whole rows only; Paint also draws a row cut off by the bottom edge.
int CTimingPanel::RowsThatFit(const RECT& rcClient) const {
  return std::max(0, (rcClient.bottom - rcClient.top - kRulerHeight) / kRowHeight);
}

// With 10 shown rows and room for 4 this is 6, which puts the last row at the bottom; 0 when all
// fit.
int CTimingPanel::LastFirstRow(const RECT& rcClient) const {
  return std::max(0, ShownRowCount() - RowsThatFit(rcClient));
}

// Clamped on each reading, since hiding rows or enlarging the panel can leave m_nFirstRow too far
// down.
int CTimingPanel::FirstRow(const RECT& rcClient) const { return std::clamp(m_nFirstRow, 0, LastFirstRow(rcClient)); }

void CTimingPanel::ScrollRowsTo(const RECT& rcClient, int nFirstRow) {
  m_nFirstRow = std::clamp(nFirstRow, 0, LastFirstRow(rcClient));
}

// The inverse of RowAt for a row's upper edge; -1 for an unknown or hidden row or one scrolled off
// the top. A row below the bottom edge still gets its position.
int CTimingPanel::RowTop(const RECT& rcClient, int nRow) const {
  const auto& rows = m_recorder.Rows();
  if (nRow < 0 || static_cast<size_t>(nRow) >= rows.size() || rows[static_cast<size_t>(nRow)]->m_bHidden) return -1;
  int nShown = 0;
  for (int i = 0; i < nRow; ++i) nShown += rows[static_cast<size_t>(i)]->m_bHidden ? 0 : 1;
  const int nSlot = nShown - FirstRow(rcClient);
  return nSlot < 0 ? -1 : rcClient.top + kRulerHeight + nSlot * kRowHeight;
}

int64_t CTimingPanel::StepsThatFit(const RECT& rcClient) const {
  return std::max(0, (rcClient.right - rcClient.left - kNameWidth) / m_nStepWidth);
}

// With steps 0 to 499 recorded and room for 100, the newest view starts at 400. The max keeps the
// clamp's bounds in order when the history is shorter than the panel.
int64_t CTimingPanel::FirstShownStep(const RECT& rcClient) const {
  const int64_t nOldest = m_recorder.FirstStep();
  const int64_t nNewestFirst = std::max(nOldest, m_recorder.EndStep() - StepsThatFit(rcClient));
  if (m_bFollow) return nNewestFirst;
  return std::clamp(m_nFirstShown, nOldest, nNewestFirst);
}

int64_t CTimingPanel::StepAt(const RECT& rcClient, int x) const {
  const int nOffset = x - rcClient.left - kNameWidth;
  // Tested before dividing: integer division rounds towards zero, so a point just left of the
  // waves would otherwise count as the first step.
  if (nOffset < 0) return -1;
  const int64_t nStep = FirstShownStep(rcClient) + nOffset / m_nStepWidth;
  return nStep < m_recorder.EndStep() ? nStep : -1;
}

int CTimingPanel::RowAt(const RECT& rcClient, int y) const {
  const int nOffset = y - rcClient.top - kRulerHeight;
  return nOffset < 0 ? -1 : ShownRow(FirstRow(rcClient) + nOffset / kRowHeight);
}

void CTimingPanel::Paint(CDC* pDC, const RECT& rcClient) {
  CDCStateGuard guard(pDC);
  pDC->FillWhite(rcClient);
  pDC->SelectFont(PanelFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->SelectPen(CPen{PS_NULL, 0, RGB(0, 0, 0)});
  // The waves never spill into the names.
  const int64_t nFirst = FirstShownStep(rcClient);
  const int64_t nSteps = std::min(StepsThatFit(rcClient), m_recorder.EndStep() - nFirst);
  PaintRuler(pDC, rcClient, nFirst, nSteps);
  int y = rcClient.top + kRulerHeight;
  for (int n = FirstRow(rcClient); y < rcClient.bottom; ++n, y += kRowHeight) {
    const int nRow = ShownRow(n);
    if (nRow < 0) break;
    PaintRow(pDC, RECT{rcClient.left, y, rcClient.right, y + kRowHeight}, static_cast<size_t>(nRow), nFirst, nSteps);
  }
  // Drawn after the rows, whose backgrounds and lines would cover it; the cursor comes last to lie
  // over the waves.
  FillBar(pDC, kGridColor,
          RECT{rcClient.left + kNameWidth - 1, rcClient.top, rcClient.left + kNameWidth, rcClient.bottom});
  PaintCursor(pDC, rcClient, nFirst);
}

void CTimingPanel::PaintRuler(CDC* pDC, const RECT& rcClient, int64_t nFirst, int64_t nSteps) {
  const int nTop = rcClient.top;
  const int nBottom = nTop + kRulerHeight;
  FillBar(pDC, kRulerBack, RECT{rcClient.left, nTop, rcClient.right, nBottom});
  // Numbers on multiples of 1, 2, 5, 10, 20, 50... far enough apart to be read.
  int64_t nEvery = 1;
  // At a step width of 8, the distances 8, 16 and 40 are too small and 10 steps give 80 pixels, so
  // the numbers stand on multiples of 10.
  for (int64_t nBase = 1;; nBase *= 10) {
    if (nBase * m_nStepWidth >= kLabelSpacing) {
      nEvery = nBase;
      break;
    }
    if (2 * nBase * m_nStepWidth >= kLabelSpacing) {
      nEvery = 2 * nBase;
      break;
    }
    if (5 * nBase * m_nStepWidth >= kLabelSpacing) {
      nEvery = 5 * nBase;
      break;
    }
  }
  // Starts at the first multiple not before nFirst: 23 with nEvery 10 gives 30. The outer
  // remainder keeps 20 at 20 instead of skipping to 30.
  for (int64_t s = nFirst + (nEvery - nFirst % nEvery) % nEvery; s < nFirst + nSteps; s += nEvery) {
    const int x = rcClient.left + StepX(s, nFirst);
    FillBar(pDC, RGB(96, 96, 96), RECT{x, nBottom - 6, x + 1, nBottom});
    pDC->TextOut(x + 2, nTop + 3, std::to_string(s));
  }
  if (m_nCursorStep >= 0) pDC->TextOut(rcClient.left + 4, nTop + 3, "Paso " + std::to_string(m_nCursorStep));
  FillBar(pDC, kGridColor, RECT{rcClient.left, nBottom - 1, rcClient.right, nBottom});
}

void CTimingPanel::PaintRow(CDC* pDC, const RECT& rcRow, size_t nRow, int64_t nFirst, int64_t nSteps) {
  const CTimingRow& row = *m_recorder.Row(nRow);
  if (static_cast<int>(nRow) == m_nMovingRow)
    FillBar(pDC, kMovingBack, RECT{rcRow.left, rcRow.top, rcRow.left + kNameWidth, rcRow.bottom});
  std::string strName = row.m_strName;
  pDC->TextOut(rcRow.left + 4, rcRow.top + 5, strName);
  if (m_nCursorStep >= 0) {
    const int nValue = m_recorder.ValueAt(row, m_nCursorStep);
    // A negative value means that nothing is known at the cursor's step.
    const std::string strValue = nValue < 0 ? "-" : row.IsBus() ? HexValue(nValue) : std::to_string(nValue);
    // Right-aligned by the estimated character width: "1A" starts 20 pixels before the waves.
    pDC->TextOut(rcRow.left + kNameWidth - 6 - kCharWidth * static_cast<int>(strValue.size()), rcRow.top + 5, strValue);
  }
  FillBar(pDC, kGridColor, RECT{rcRow.left, rcRow.bottom - 1, rcRow.right, rcRow.bottom});
  if (row.IsBus())
    PaintBus(pDC, rcRow, nRow, nFirst, nSteps);
  else
    PaintWire(pDC, rcRow, nRow, nFirst, nSteps);
}

// High runs along the top in the high colour, low runs along the bottom in the low
// colour, a rise or fall as an upright line in the colour of the new level. One bar per
// run, not per step, and one colour at a time, so that a long history paints quickly.
void CTimingPanel::PaintWire(CDC* pDC, const RECT& rcRow, size_t nRow, int64_t nFirst, int64_t nSteps) {
  const CTimingRow& row = *m_recorder.Row(nRow);
  const int yHigh = rcRow.top + kWaveMargin;
  const int yLow = rcRow.bottom - 1 - kWaveMargin;
  CollectRuns(row, nFirst, nSteps);
  for (const int nLevel : {1, 0}) {
    const int y = nLevel ? yHigh : yLow;
    int nPrevious = -1;
    m_bars.clear();
    for (const CRun& run : m_runs) {
      if (run.nValue == nLevel) {
        const int x0 = rcRow.left + StepX(run.nStart, nFirst);
        m_bars.push_back(RECT{x0, y, rcRow.left + StepX(run.nEnd, nFirst), y + 1});
        // The upright belongs to the pass of the new level. There is none at the first run shown
        // or after an unknown one, where no change is known.
        if (nPrevious >= 0) m_bars.push_back(RECT{x0, yHigh, x0 + 1, yLow + 1});
      }
      nPrevious = run.nValue;
    }
    pDC->SelectBrush(CBrush{false, nLevel ? kHighColor : kLowColor});
    pDC->FillRects(m_bars.data(), static_cast<int>(m_bars.size()));
  }
}

// A bus is two lines with its value written in hexadecimal inside each stretch wide
// enough to hold it, and a mark where the value changes. The lines of consecutive
// stretches are one bar each, and every bar goes in one call.
void CTimingPanel::PaintBus(CDC* pDC, const RECT& rcRow, size_t nRow, int64_t nFirst, int64_t nSteps) {
  const CTimingRow& row = *m_recorder.Row(nRow);
  const int yTop = rcRow.top + kWaveMargin;
  const int yBottom = rcRow.bottom - 1 - kWaveMargin;
  CollectRuns(row, nFirst, nSteps);
  m_bars.clear();
  m_labels.clear();
  int xLines = -1;  // where the lines of the current unbroken stretch begin
  int xEnd = 0;
  // Ends the pair of lines at xEnd; does nothing when no stretch is open, so the call after the
  // loop is harmless after a gap.
  auto closeLines = [&] {
    if (xLines < 0) return;
    m_bars.push_back(RECT{xLines, yTop, xEnd, yTop + 1});
    m_bars.push_back(RECT{xLines, yBottom, xEnd, yBottom + 1});
    xLines = -1;
  };
  for (const CRun& run : m_runs) {
    if (run.nValue < 0) {
      closeLines();
      continue;
    }
    const int x0 = rcRow.left + StepX(run.nStart, nFirst);
    const int x1 = rcRow.left + StepX(run.nEnd, nFirst);
    if (xLines < 0) xLines = x0;
    xEnd = x1;
    m_bars.push_back(RECT{x0, yTop, x0 + 1, yBottom + 1});
    std::string strValue = HexValue(run.nValue);
    // The spare 4 pixels keep the text off the marks: "1A" needs a stretch of 18.
    if (x1 - x0 >= kCharWidth * static_cast<int>(strValue.size()) + 4)
      m_labels.push_back({x0 + 3, std::move(strValue)});
  }
  closeLines();
  pDC->SelectBrush(CBrush{false, kBusColor});
  pDC->FillRects(m_bars.data(), static_cast<int>(m_bars.size()));
  for (const CLabel& label : m_labels) pDC->TextOut(label.x, rcRow.top + 6, label.strText);
}

// Splits the shown steps into runs of one value, each from nStart up to but not including nEnd.
// RunEnd must return a step after s, or the loop would not advance. The next row painted
// overwrites m_runs.
void CTimingPanel::CollectRuns(const CTimingRow& row, int64_t nFirst, int64_t nSteps) {
  m_runs.clear();
  for (int64_t s = nFirst; s < nFirst + nSteps;) {
    const int64_t e = m_recorder.RunEnd(row, s, nFirst + nSteps);
    m_runs.push_back({s, e, m_recorder.ValueAt(row, s)});
    s = e;
  }
}

void CTimingPanel::PaintCursor(CDC* pDC, const RECT& rcClient, int64_t nFirst) {
  // A cursor scrolled out of view has no line, though the ruler and the name column still show its
  // step and values.
  if (m_nCursorStep < nFirst || m_nCursorStep >= nFirst + StepsThatFit(rcClient)) return;
  const int x = rcClient.left + StepX(m_nCursorStep, nFirst) + m_nStepWidth / 2;
  FillBar(pDC, kCursorColor, RECT{x, rcClient.top, x + 1, rcClient.bottom});
}

void CTimingPanel::OnWheel(const RECT& rcClient, int nDelta, bool bCtrl, int x, bool bShift) {
  // A delta of 240 is two notches; a smaller one than 120, as from a fine wheel, still counts as
  // one in its direction.
  const int nNotches = nDelta / 120 != 0 ? nDelta / 120 : (nDelta > 0 ? 1 : nDelta < 0 ? -1 : 0);
  if (nNotches == 0) return;
  if (bShift || (!bCtrl && x - rcClient.left < kNameWidth)) {
    // Wheel up brings the earlier rows back, as in any list.
    ScrollRowsTo(rcClient, FirstRow(rcClient) - nNotches);
    return;
  }
  const int64_t nFirst = FirstShownStep(rcClient);
  if (bCtrl) {
    // Zoom about the step under the pointer, which stays under it.
    const int nOffset = std::max(0, x - rcClient.left - kNameWidth);
    const int64_t nAnchor = nFirst + nOffset / m_nStepWidth;
    int nWidth = m_nStepWidth;
    for (int i = 0; i < std::abs(nNotches); ++i) nWidth = nNotches > 0 ? nWidth * 2 : nWidth / 2;
    // Halving may reach 0 on the way; the clamp brings the width back into range before anything
    // divides by it.
    m_nStepWidth = std::clamp(nWidth, kMinStepWidth, kMaxStepWidth);
    // With first step 100, width 8 and the pointer 80 pixels in, the anchor is 110; at width 16
    // the view starts at 105, and 110 is again at 80. A following view stays on the newest step
    // instead.
    if (!m_bFollow) ScrollTo(rcClient, nAnchor - nOffset / m_nStepWidth);
    return;
  }
  // Wheel up goes back in time by a tenth of the panel per notch.
  const int64_t nBy = std::max<int64_t>(1, StepsThatFit(rcClient) / 10) * nNotches;
  ScrollTo(rcClient, nFirst - nBy);
}

// Reaching the newest view turns following on again, and any earlier place turns it off. With
// steps 0 to 499 and room for 100, asking for 450 gives 400 and follows, while 300 stays put as
// steps arrive.
void CTimingPanel::ScrollTo(const RECT& rcClient, int64_t nFirst) {
  const int64_t nNewestFirst = std::max(m_recorder.FirstStep(), m_recorder.EndStep() - StepsThatFit(rcClient));
  m_nFirstShown = std::clamp(nFirst, m_recorder.FirstStep(), nNewestFirst);
  m_bFollow = m_nFirstShown >= nNewestFirst;
}

void CTimingPanel::OnLButtonDown(const RECT& rcClient, POINT pt) {
  if (pt.x - rcClient.left < kNameWidth) {
    // An index into the recorder's rows; -1 on the ruler or below the last row, so that no drag
    // starts.
    m_nMovingRow = RowAt(rcClient, pt.y);
    return;
  }
  if (pt.y - rcClient.top < kRulerHeight && m_nCursorStep >= 0) {
    m_nCursorStep = -1;  // a click on the ruler takes the cursor away
    return;
  }
  const int64_t nStep = StepAt(rcClient, pt.x);
  // A click past the recorded steps leaves the cursor where it was.
  if (nStep >= 0) m_nCursorStep = nStep;
}

void CTimingPanel::OnMouseMove(const RECT& rcClient, POINT pt) {
  if (m_nMovingRow < 0) return;
  // The row follows the pointer from slot to slot while the button is held.
  const int nOver = RowAt(rcClient, pt.y);
  if (nOver >= 0 && nOver != m_nMovingRow) {
    // Changes the recorder's order only; CTimingDiagram::OnRowsMoved stores it in the circuit.
    m_recorder.MoveRow(static_cast<size_t>(m_nMovingRow), static_cast<size_t>(nOver));
    m_nMovingRow = nOver;
  }
}

void CTimingPanel::OnLButtonUp(const RECT& rcClient, POINT pt) {
  // The release point counts as a last move, so this must run before m_nMovingRow is reset.
  OnMouseMove(rcClient, pt);
  m_nMovingRow = -1;
}

void CTimingPanel::ClearHistory() {
  m_recorder.Clear();
  // The cursor and the first shown step name steps of the history just cleared, so they go with
  // it; the zoom and the row scrolling stay.
  m_nCursorStep = -1;
  m_nFirstShown = 0;
  m_bFollow = true;
}
