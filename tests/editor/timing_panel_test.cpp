// The timing diagram's panel and commands: what it paints, how the mouse and the wheel
// move it, and the view's logic steps reaching the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor/timing_diagram.h"
#include "editor/timing_panel.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/recording_dc.h"
#include "tests/fakes/vcd_reader.h"

namespace {

constexpr RECT kPanel{0, 0, CTimingPanel::kNameWidth + 400, 200};

// A data symbol and a decoder recorded for nSteps, the data bit flipping every third step
// and the decoder counting.
struct RecordedScene : CViewScene {
  CTimingDiagram m_diagram{m_doc};
  CLogicSymbol* m_pData = Add(KIND_DATA, {91, 76});
  CLogicSymbol* m_pDecoder = Add(KIND_DECODER4, {91, 178});
  RecordedScene() {
    m_diagram.ListenTo(&m_view.Features().Simulator().GetClock());
    m_diagram.OnDocumentChanged();
    m_view.Features().Simulator().OnSimulator();
  }
  void Run(int nSteps) {
    for (int i = 0; i < nSteps; ++i) {
      const int64_t s = m_diagram.Recorder().EndStep();
      static_cast<CSymbol_DATA*>(m_pData)->m_nBit = static_cast<int>(s / 3) % 2;
      static_cast<CSymbolDECODER4*>(m_pDecoder)->m_nNumber = static_cast<int>(s % 16);
      m_wnd.FireTimer(TIMER_EVALUATE);
    }
  }
};

std::vector<CRecordedCall> BarsIn(const CRecordingDC& dc, COLORREF cr) {
  std::vector<CRecordedCall> bars;
  for (const CRecordedCall& call : dc.CallsOf("Rectangle"))
    if (!call.state.brush.bNull && call.state.brush.crColor == cr) bars.push_back(call);
  return bars;
}

bool HasText(const CRecordingDC& dc, const std::string& text) {
  const auto calls = dc.CallsOf("TextOut");
  return std::any_of(calls.begin(), calls.end(), [&](const CRecordedCall& c) { return c.text == text; });
}

TEST(TimingDiagram, StepsAreRecordedOnlyWhileTheSimulatorStepsAtTheirTickTimes) {
  RecordedScene scene;
  scene.m_dialogs.Type(IDC_DELAY_INTERVAL, "3").PressOK();
  scene.Command(ID_SIMULATOR_SPEED);
  scene.Run(4);
  scene.m_view.Features().Simulator().OnSimulator();  // off: the step timer stops, nothing is recorded
  EXPECT_FALSE(scene.m_wnd.IsTimerRunning(TIMER_EVALUATE));
  scene.m_view.Features().Simulator().OnSimulator();
  SendViewCommand(scene.m_view, ID_TOOL_LINK);  // another tool freezes the circuit
  scene.Run(2);
  const CTimingRecorder& recorder = scene.m_diagram.Recorder();
  ASSERT_EQ(recorder.StepCount(), 4);
  EXPECT_EQ(recorder.TimeOf(0), 3);
  EXPECT_EQ(recorder.TimeOf(3), 12);
  EXPECT_EQ(recorder.Row(0)->m_strName, "D1");
  EXPECT_EQ(recorder.Row(1)->m_strName, "DEC1");
}

TEST(TimingPanel, WiresAreRedAlongTheTopAndBlueAlongTheBottomOneBarPerRun) {
  RecordedScene scene;
  scene.Run(12);  // D1: 000111000111
  CTimingPanel& panel = scene.m_diagram.Panel();
  CRecordingDC dc;
  panel.Paint(&dc, kPanel);
  const int nTop = CTimingPanel::kRulerHeight;  // the first row
  const int x0 = CTimingPanel::kNameWidth;
  const int w = panel.m_nStepWidth;
  std::vector<RECT> high, low;
  for (const auto& c : BarsIn(dc, CTimingPanel::kHighColor))
    if (c.rc.top >= nTop && c.rc.bottom <= nTop + CTimingPanel::kRowHeight) high.push_back(c.rc);
  for (const auto& c : BarsIn(dc, CTimingPanel::kLowColor))
    if (c.rc.top >= nTop && c.rc.bottom <= nTop + CTimingPanel::kRowHeight) low.push_back(c.rc);
  const int yHigh = nTop + 4, yLow = nTop + CTimingPanel::kRowHeight - 5;
  EXPECT_EQ(low, (std::vector<RECT>{{x0, yLow, x0 + 3 * w, yLow + 1},
                                    {x0 + 6 * w, yLow, x0 + 9 * w, yLow + 1},
                                    {x0 + 6 * w, yHigh, x0 + 6 * w + 1, yLow + 1}}));
  // Two high runs, each with its rising edge.
  EXPECT_EQ(high.size(), 4u);
  EXPECT_NE(std::find(high.begin(), high.end(), RECT{x0 + 3 * w, yHigh, x0 + 6 * w, yHigh + 1}), high.end());
  EXPECT_NE(std::find(high.begin(), high.end(), RECT{x0 + 3 * w, yHigh, x0 + 3 * w + 1, yLow + 1}), high.end());
  EXPECT_TRUE(HasText(dc, "D1"));
  EXPECT_TRUE(HasText(dc, "DEC1"));
  EXPECT_TRUE(HasText(dc, "0"));  // the ruler's first number
}

TEST(TimingPanel, ABusShowsItsValueInHexadecimalWhereTheStretchHoldsIt) {
  RecordedScene scene;
  scene.Run(16);
  CTimingPanel& panel = scene.m_diagram.Panel();
  panel.m_nStepWidth = 16;
  CRecordingDC dc;
  panel.Paint(&dc, kPanel);
  for (const char* hex : {"A", "B", "F"}) EXPECT_TRUE(HasText(dc, hex)) << hex;
  EXPECT_EQ(CTimingPanel::HexValue(255), "FF");
  EXPECT_EQ(CTimingPanel::HexValue(0), "0");
  // The decoder counts every step: its lines run unbroken across all 16 steps, with a
  // mark at the start of each.
  const int x0 = kPanel.left + CTimingPanel::kNameWidth;
  int nMarks = 0;
  bool bTopLine = false;
  for (const CRecordedCall& bar : BarsIn(dc, RGB(0, 0, 0))) {
    const RECT& rc = bar.rc;
    if (rc.right - rc.left == 1 && rc.bottom - rc.top > 1) ++nMarks;
    if (rc.bottom - rc.top == 1 && rc.left == x0 && rc.right == x0 + 16 * 16) bTopLine = true;
  }
  EXPECT_EQ(nMarks, 16);
  EXPECT_TRUE(bTopLine);

  panel.m_nStepWidth = 1;  // too narrow for any digit
  CRecordingDC narrow;
  panel.Paint(&narrow, kPanel);
  EXPECT_FALSE(HasText(narrow, "A"));
}

TEST(TimingPanel, FollowsTheNewestStepUntilScrolledBackAndZoomsWithCtrlWheel) {
  RecordedScene scene;
  scene.Run(200);
  CTimingPanel& panel = scene.m_diagram.Panel();
  const int64_t nFit = panel.StepsThatFit(kPanel);
  ASSERT_EQ(nFit, 400 / panel.m_nStepWidth);
  EXPECT_EQ(panel.FirstShownStep(kPanel), 200 - nFit);

  panel.OnWheel(kPanel, 120, false, 300);  // back in time
  EXPECT_FALSE(panel.m_bFollow);
  const int64_t nBack = panel.FirstShownStep(kPanel);
  EXPECT_LT(nBack, 200 - nFit);
  scene.Run(10);
  EXPECT_EQ(panel.FirstShownStep(kPanel), nBack) << "scrolled back, the panel stays put";
  panel.OnWheel(kPanel, -120 * 50, false, 300);  // forward to the end
  EXPECT_TRUE(panel.m_bFollow);
  EXPECT_EQ(panel.FirstShownStep(kPanel), 210 - nFit);

  const int nWidth = panel.m_nStepWidth;
  panel.OnWheel(kPanel, 120, true, 300);
  EXPECT_EQ(panel.m_nStepWidth, 2 * nWidth);
  panel.OnWheel(kPanel, -240, true, 300);
  EXPECT_EQ(panel.m_nStepWidth, nWidth / 2);
  panel.OnWheel(kPanel, 120 * 20, true, 300);
  EXPECT_EQ(panel.m_nStepWidth, CTimingPanel::kMaxStepWidth);
}

TEST(TimingPanel, AClickSetsTheCursorThatShowsTheStepAndEveryValue) {
  RecordedScene scene;
  scene.Run(20);
  CTimingPanel& panel = scene.m_diagram.Panel();
  const int64_t nFirst = panel.FirstShownStep(kPanel);
  const int x = CTimingPanel::kNameWidth + 4 * panel.m_nStepWidth + 1;  // on step 4
  panel.OnLButtonDown(kPanel, POINT{x, 60});
  panel.OnLButtonUp(kPanel, POINT{x, 60});
  ASSERT_EQ(panel.m_nCursorStep, nFirst + 4);
  CRecordingDC dc;
  panel.Paint(&dc, kPanel);
  EXPECT_TRUE(HasText(dc, "Paso 4"));
  EXPECT_TRUE(HasText(dc, "1"));  // D1 at step 4
  EXPECT_TRUE(HasText(dc, "4"));  // DEC1 at step 4
  EXPECT_EQ(BarsIn(dc, RGB(0, 150, 0)).size(), 1u);

  panel.OnLButtonDown(kPanel, POINT{x, 5});  // the ruler takes it away
  EXPECT_EQ(panel.m_nCursorStep, -1);
}

TEST(TimingPanel, DraggingANameMovesTheRowAndHiddenRowsAreSkipped) {
  RecordedScene scene;
  scene.Add(KIND_PULSE, {91, 280});
  scene.Run(2);
  CTimingPanel& panel = scene.m_diagram.Panel();
  const CTimingRecorder& recorder = scene.m_diagram.Recorder();
  auto rowY = [](int n) { return CTimingPanel::kRulerHeight + n * CTimingPanel::kRowHeight + 5; };
  panel.OnLButtonDown(kPanel, POINT{10, rowY(0)});
  EXPECT_TRUE(panel.IsMovingRow());
  panel.OnMouseMove(kPanel, POINT{10, rowY(1)});
  panel.OnLButtonUp(kPanel, POINT{10, rowY(2)});
  EXPECT_EQ(recorder.Row(0)->m_strName, "DEC1");
  EXPECT_EQ(recorder.Row(1)->m_strName, "P1");
  EXPECT_EQ(recorder.Row(2)->m_strName, "D1");

  scene.m_diagram.SetRowHidden(0, true);
  EXPECT_EQ(panel.ShownRowCount(), 2);
  EXPECT_EQ(panel.RowAt(kPanel, rowY(0)), 1);
  EXPECT_EQ(panel.RowAt(kPanel, rowY(2)), -1);
  CRecordingDC dc;
  panel.Paint(&dc, kPanel);
  EXPECT_FALSE(HasText(dc, "DEC1"));
}

// The names written at x = 4 in the name column, top to bottom (the rows painted).
std::vector<std::string> PaintedNames(CTimingPanel& panel, const RECT& rc) {
  CRecordingDC dc;
  panel.Paint(&dc, rc);
  std::vector<std::string> names;
  for (const CRecordedCall& call : dc.CallsOf("TextOut"))
    if (call.pts.at(0).x == rc.left + 4 && call.pts.at(0).y >= rc.top + CTimingPanel::kRulerHeight)
      names.push_back(call.text);
  return names;
}

TEST(TimingPanel, TheWheelOverTheNamesScrollsTheShownRowsWithinTheirEnds) {
  RecordedScene scene;
  for (const int y : {280, 380, 480}) scene.Add(KIND_PULSE, {91, y});
  scene.Run(200);
  CTimingPanel& panel = scene.m_diagram.Panel();
  scene.m_diagram.SetRowHidden(1, true);  // DEC1: shown are D1, P1, P2, P3
  // Two whole rows and a part of a third fit.
  constexpr RECT kShort{0, 0, CTimingPanel::kNameWidth + 400,
                        CTimingPanel::kRulerHeight + 2 * CTimingPanel::kRowHeight + 10};
  auto slotY = [](int n) { return CTimingPanel::kRulerHeight + n * CTimingPanel::kRowHeight + 5; };
  ASSERT_EQ(panel.RowsThatFit(kShort), 2);
  EXPECT_EQ(PaintedNames(panel, kShort), (std::vector<std::string>{"D1", "P1", "P2"}));

  panel.OnWheel(kShort, -120, false, 10);  // wheel down over the names
  EXPECT_EQ(panel.FirstRow(kShort), 1);
  EXPECT_EQ(PaintedNames(panel, kShort), (std::vector<std::string>{"P1", "P2", "P3"})) << "DEC1 is skipped";
  EXPECT_EQ(panel.RowAt(kShort, slotY(0)), 2);
  EXPECT_EQ(panel.RowAt(kShort, 5), -1) << "the ruler holds no row";

  // Over the waves the wheel keeps scrolling the time and Ctrl zooms, even over the names.
  const int nWidth = panel.m_nStepWidth;
  panel.OnWheel(kShort, 120, false, 300);
  EXPECT_FALSE(panel.m_bFollow);
  panel.OnWheel(kShort, 120, true, 10);
  EXPECT_EQ(panel.m_nStepWidth, 2 * nWidth);
  EXPECT_EQ(panel.FirstRow(kShort), 1);

  // Shift scrolls the rows anywhere; the last row never leaves the bottom.
  panel.OnWheel(kShort, -120 * 10, false, 300, true);
  EXPECT_EQ(panel.FirstRow(kShort), 2);
  EXPECT_EQ(PaintedNames(panel, kShort), (std::vector<std::string>{"P2", "P3"}));
  EXPECT_EQ(panel.RowAt(kShort, slotY(1)), 4);
  EXPECT_EQ(panel.RowAt(kShort, slotY(2)), -1);

  // A drag of a name moves the row painted under the pointer.
  panel.OnLButtonDown(kShort, POINT{10, slotY(1)});
  panel.OnLButtonUp(kShort, POINT{10, slotY(0)});
  EXPECT_EQ(scene.m_diagram.Recorder().Row(3)->m_strName, "P3");
  EXPECT_EQ(PaintedNames(panel, kShort), (std::vector<std::string>{"P3", "P2"}));

  panel.OnWheel(kShort, 120 * 10, false, 10);
  EXPECT_EQ(panel.FirstRow(kShort), 0);
  EXPECT_EQ(PaintedNames(panel, kShort).front(), "D1");

  // When every row fits there is nothing to scroll, whatever was scrolled before.
  panel.m_nFirstRow = 3;
  EXPECT_EQ(panel.FirstRow(kPanel), 0);
  panel.OnWheel(kPanel, -120, false, 10);
  EXPECT_EQ(PaintedNames(panel, kPanel).front(), "D1");
  EXPECT_EQ(panel.RowAt(kPanel, slotY(0)), 0);
}

TEST(TimingDiagram, CommandsShowThePanelClearTheHistoryAndExport) {
  struct CPanelWindow : CTimingPanelWindow {
    bool bShown = false;
    bool IsPanelShown() const override { return bShown; }
    void ShowPanel(bool bShow) override { bShown = bShow; }
    void OnTimingChanged() override {}
  } window;  // outlives the diagram
  RecordedScene scene;
  CFakeShellServices shell;
  CTimingDiagram& diagram = scene.m_diagram;
  diagram.SetShellServices(&shell);
  bool& bShown = window.bShown;
  diagram.SetPanelWindow(&window);
  auto checked = [&] {
    CCmdUI ui(ID_VIEW_TIMING);
    EXPECT_TRUE(diagram.OnUpdateCommandUI(&ui));
    return ui.m_nCheck;
  };
  EXPECT_EQ(checked(), 0);
  EXPECT_TRUE(diagram.OnCommand(ID_VIEW_TIMING));
  EXPECT_TRUE(bShown);
  EXPECT_EQ(checked(), 1);

  scene.Run(5);
  scene.m_doc.SetTitle("latch.ktc");
  shell.m_saveAsAnswers.push_back(std::string("/w/out.vcd"));
  EXPECT_TRUE(diagram.OnCommand(ID_FILE_EXPORT_TIMING));
  ASSERT_EQ(shell.m_saveAsCalls.size(), 1u);
  EXPECT_EQ(shell.m_saveAsCalls[0].proposed, "latch.vcd");
  // The dialog writes the patterns after the label itself: once is enough, as a list it reads.
  EXPECT_EQ(shell.m_saveAsCalls[0].filterName.find('('), std::string::npos);
  EXPECT_EQ(shell.m_saveAsCalls[0].pattern, "*.vcd *.csv");
  const auto* pBytes = shell.File("/w/out.vcd");
  ASSERT_NE(pBytes, nullptr);
  const std::optional<CVcdFile> vcd = ReadVcd(std::string(pBytes->begin(), pBytes->end()));
  ASSERT_TRUE(vcd);
  EXPECT_EQ(vcd->scopes, (std::vector<std::string>{"latch"}));
  EXPECT_EQ(vcd->Signal("DEC1")->ValueAt(5), 4);

  EXPECT_TRUE(diagram.OnCommand(ID_FILE_EXPORT_TIMING)) << "a cancelled dialog writes nothing";
  EXPECT_EQ(shell.m_nWrites, 1);

  EXPECT_TRUE(diagram.OnCommand(ID_TIMING_CLEAR));
  EXPECT_EQ(diagram.Recorder().StepCount(), 0);
  EXPECT_EQ(diagram.Recorder().Rows().size(), 2u);
  scene.Run(1);
  EXPECT_EQ(diagram.Recorder().TimeOf(0), 1) << "time starts again with the history";
}

// The diagram hears of symbols through the circuit and of steps through the clock: a
// symbol placed while the simulator runs has its row from the next step on, and a diagram
// that is gone is no longer told.
TEST(TimingDiagram, ASymbolPlacedWhileRunningGetsItsRowAtTheNextStep) {
  RecordedScene scene;
  scene.Run(2);
  scene.Add(KIND_DATA, {193, 76});
  scene.Run(2);
  ASSERT_EQ(scene.m_diagram.Recorder().Rows().size(), 3u);
  const CTimingRow& added = *scene.m_diagram.Recorder().Row(2);
  EXPECT_EQ(added.m_strName, "D2");
  EXPECT_EQ(scene.m_diagram.Recorder().ValueAt(added, 1), -1) << "no value before it was placed";
  EXPECT_EQ(scene.m_diagram.Recorder().ValueAt(added, 2), 0);

  {
    CTimingDiagram other(scene.m_doc);
    other.ListenTo(&scene.m_view.Features().Simulator().GetClock());
    scene.Run(1);
    EXPECT_EQ(other.Recorder().StepCount(), 1);
  }
  scene.Run(1);
  EXPECT_EQ(scene.m_diagram.Recorder().StepCount(), 6);
}

TEST(TimingDiagram, RowsFollowTheCircuitThroughDeletionsAndANewDocument) {
  RecordedScene scene;
  scene.Run(3);
  scene.m_diagram.ToggleProbe(*scene.m_pDecoder, 2);
  SendViewCommand(scene.m_view, ID_TOOL_DELETE_SYMBOL);
  scene.m_wnd.LButtonDown(POINT{91, 178});
  EXPECT_FALSE(scene.Contains(scene.m_pDecoder));
  ASSERT_EQ(scene.m_diagram.Recorder().Rows().size(), 1u) << "the decoder's row and its probe went with it";
  EXPECT_EQ(scene.m_diagram.Recorder().Row(0)->m_strName, "D1");

  scene.m_doc.OnNewDocument();
  scene.m_diagram.OnDocumentChanged();
  EXPECT_TRUE(scene.m_diagram.Recorder().Rows().empty());
  EXPECT_EQ(scene.m_diagram.Recorder().StepCount(), 0);
}

}  // namespace
