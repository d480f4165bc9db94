// The timing diagram's panel: names on the left, waveforms on the right, a step ruler on
// top. Plain C++: it paints through a CDC and takes the mouse and wheel as the window
// that shows it delivers them (a Qt dock widget in the program, direct calls in tests).
//
// It follows the newest step until the user scrolls back in time (wheel without Ctrl, or
// the scroll bar of the window); Ctrl+wheel zooms the time axis; the wheel over the names
// (or Shift+wheel anywhere) scrolls the rows when more than fit; a click on the waves
// puts a cursor on a step, and the ruler then shows the step and every row its value
// there; a press on a name and a drag moves the row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/geometry.h"

class CTimingRecorder;
class CTimingRow;

class CTimingPanel {
 public:
  static constexpr int kNameWidth = 110;
  static constexpr int kRulerHeight = 22;
  static constexpr int kRowHeight = 24;
  static constexpr int kMinStepWidth = 1;
  static constexpr int kMaxStepWidth = 64;
  static constexpr COLORREF kHighColor = RGB(255, 0, 0);
  static constexpr COLORREF kLowColor = RGB(0, 0, 255);

  explicit CTimingPanel(CTimingRecorder& recorder) : m_recorder(recorder) {}

  int m_nStepWidth = 8;       // pixels per step
  bool m_bFollow = true;      // the newest step stays at the right edge
  int64_t m_nFirstShown = 0;  // the leftmost step while not following
  int64_t m_nCursorStep = -1;
  int m_nFirstRow = 0;  // the top row, counted among the shown rows; FirstRow() clamps it

  void Paint(CDC* pDC, const RECT& rcClient);

  // The first step shown and how many fit in a panel of this size.
  int64_t FirstShownStep(const RECT& rcClient) const;
  int64_t StepsThatFit(const RECT& rcClient) const;
  // The step under x, or -1 outside the waves.
  int64_t StepAt(const RECT& rcClient, int x) const;
  // The index in the recorder of the shown row under y, or -1.
  int RowAt(const RECT& rcClient, int y) const;
  // Visible rows (not hidden), top to bottom, as recorder indices.
  int ShownRowCount() const;
  // How many whole rows fit below the ruler, and the top row (among the shown rows), kept
  // so that the panel never scrolls past the last row.
  int RowsThatFit(const RECT& rcClient) const;
  int FirstRow(const RECT& rcClient) const;
  int LastFirstRow(const RECT& rcClient) const;
  void ScrollRowsTo(const RECT& rcClient, int nFirstRow);
  // The top of the recorder row nRow as painted now, or -1 when it is hidden or scrolled
  // above the panel.
  int RowTop(const RECT& rcClient, int nRow) const;

  // Wheel: nDelta in eighths of a degree (120 per notch). Over the names (without Ctrl) or
  // with Shift it scrolls the rows, one per notch. Otherwise, with Ctrl it zooms the time
  // axis about the step under x; without, it scrolls the time (back stops following).
  void OnWheel(const RECT& rcClient, int nDelta, bool bCtrl, int x, bool bShift = false);
  // Scrolls so that nFirst is the leftmost step; at the newest step it follows again.
  void ScrollTo(const RECT& rcClient, int64_t nFirst);
  // Press: on the waves sets the cursor; on a name starts moving that row.
  void OnLButtonDown(const RECT& rcClient, POINT pt);
  void OnMouseMove(const RECT& rcClient, POINT pt);
  void OnLButtonUp(const RECT& rcClient, POINT pt);
  bool IsMovingRow() const { return m_nMovingRow >= 0; }
  // "Borrar cronograma": the history goes, the rows and the view's zoom stay.
  void ClearHistory();

  // The text of a bus value: hexadecimal, upper case.
  static std::string HexValue(int nValue);

 private:
  void PaintRuler(CDC* pDC, const RECT& rcClient, int64_t nFirst, int64_t nSteps);
  void PaintRow(CDC* pDC, const RECT& rcRow, size_t nRow, int64_t nFirst, int64_t nSteps);
  void PaintWire(CDC* pDC, const RECT& rcRow, size_t nRow, int64_t nFirst, int64_t nSteps);
  void PaintBus(CDC* pDC, const RECT& rcRow, size_t nRow, int64_t nFirst, int64_t nSteps);
  void PaintCursor(CDC* pDC, const RECT& rcClient, int64_t nFirst);
  int StepX(int64_t nStep, int64_t nFirst) const {
    return kNameWidth + static_cast<int>(nStep - nFirst) * m_nStepWidth;
  }
  // The recorder index of the n-th shown row, or -1.
  int ShownRow(int n) const;
  // The stretches of equal value of a row over the shown steps, into m_runs.
  void CollectRuns(const CTimingRow& row, int64_t nFirst, int64_t nSteps);
  struct CRun {
    int64_t nStart, nEnd;
    int nValue;
  };
  std::vector<CRun> m_runs;  // kept between paints: a paint allocates nothing once warm
  std::vector<RECT> m_bars;
  struct CLabel {
    int x;
    std::string strText;
  };
  std::vector<CLabel> m_labels;  // a bus row's values, written after its lines

  CTimingRecorder& m_recorder;
  int m_nMovingRow = -1;  // recorder index of the row being dragged
};
