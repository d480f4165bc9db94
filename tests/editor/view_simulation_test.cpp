// The view's clock: the three timers, the gating of the simulation to the selection
// tool, what repaints the canvas (and what does not) and the speed dialog.
#include <functional>

#include "symbols/symbol_data.h"
#include "symbols/symbol_pulse.h"
#include "tests/editor/view_fixture.h"

namespace {

class SimulationTest : public ViewTest {
 protected:
  // A data symbol driving a NOT gate, settled with the data bit at 0 (NOT output high).
  void BuildDataIntoNot() {
    m_pData = static_cast<CSymbol_DATA*>(Add(KIND_DATA, Pt(91, 76)));
    m_pNot = Add(KIND_NOT, Pt(335, 76));
    Connect(m_pData->Outputs()[0].get(), m_pNot->Inputs()[0].get());
    Model().RunLogicStep();
    Model().RunLogicStep();
  }
  int NotOutput() const { return m_pNot->Outputs()[0]->m_nValue; }

  CSymbol_DATA* m_pData = nullptr;
  CLogicSymbol* m_pNot = nullptr;
};

// A window at rest costs nothing: no timer runs until the simulator is switched on, and
// switching it off stops the step and pulse timers again.
TEST_F(SimulationTest, TheStepAndPulseTimersRunOnlyWhileTheSimulatorIsOn) {
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_EVALUATE));
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_PULSE));
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_ANTS));
  Command(ID_SIMULATOR);
  EXPECT_EQ(m_wnd.TimerPeriod(TIMER_EVALUATE), 100u);
  EXPECT_EQ(m_wnd.TimerPeriod(TIMER_PULSE), 100u);
  Command(ID_SIMULATOR);
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_EVALUATE));
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_PULSE));
}

TEST_F(SimulationTest, NotGateFollowsItsInputOneStepBehind) {
  BuildDataIntoNot();
  ASSERT_EQ(NotOutput(), 1);
  Command(ID_SIMULATOR);
  m_wnd.RButtonDown(Pt(91, 76));  // the bit goes to 1
  ASSERT_EQ(m_pData->m_nBit, 1);

  m_wnd.FireTimer(TIMER_EVALUATE);
  EXPECT_EQ(m_pNot->Inputs()[0]->m_nValue, 1);
  EXPECT_EQ(NotOutput(), 1) << "the NOT evaluated before the link carried the new bit";
  m_wnd.FireTimer(TIMER_EVALUATE);
  EXPECT_EQ(NotOutput(), 0);
}

// While it runs, only a step or tick that changes what the canvas shows repaints it.
TEST_F(SimulationTest, OnlyAStepThatChangesAValueRepaints) {
  BuildDataIntoNot();
  auto* pPulse = static_cast<CSymbol_PULSE*>(Add(KIND_PULSE, Pt(91, 280)));
  pPulse->m_nInterval = 3;
  Command(ID_SIMULATOR);
  m_wnd.FireTimer(TIMER_EVALUATE);  // the first step after switching on always repaints
  const struct {
    const char* pszName;
    std::function<void()> act;
    int nRepaints;
  } kCases[] = {
      {"a settled step", [&] { m_wnd.FireTimer(TIMER_EVALUATE); }, 0},
      {"a tick that counts", [&] { m_wnd.FireTimer(TIMER_PULSE); }, 0},
      {"a tick that flips the pulse", [&] { m_wnd.FireTimer(TIMER_PULSE, 2); }, 1},
      {"the step that carries the pulse", [&] { m_wnd.FireTimer(TIMER_EVALUATE); }, 1},
      {"the steps that carry a new bit",
       [&] {
         m_pData->m_nBit = 1;
         m_wnd.FireTimer(TIMER_EVALUATE, 3);
       },
       2},
      {"settled again", [&] { m_wnd.FireTimer(TIMER_EVALUATE, 2); }, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszName);
    const int nBefore = m_wnd.m_nInvalidations;
    c.act();
    EXPECT_EQ(m_wnd.m_nInvalidations - nBefore, c.nRepaints);
  }
}

// A value set outside a step (a reset puts every contact back at 0) shows once painted;
// the step that brings the settled value back must show it again.
TEST_F(SimulationTest, AStepThatUndoesAValueSetOutsideAStepRepaints) {
  BuildDataIntoNot();
  Command(ID_SIMULATOR);
  m_wnd.FireTimer(TIMER_EVALUATE, 2);
  ASSERT_EQ(NotOutput(), 1);
  m_pNot->Outputs()[0]->m_nValue = 0;
  m_wnd.Paint();
  const int nBefore = m_wnd.m_nInvalidations;
  m_wnd.FireTimer(TIMER_EVALUATE);
  ASSERT_EQ(NotOutput(), 1);
  EXPECT_EQ(m_wnd.m_nInvalidations - nBefore, 1);
}

TEST_F(SimulationTest, CircuitIsFrozenWhileAnotherToolIsActiveAndResumesWithSelection) {
  const UINT kOtherTools[] = {ID_TOOL_AND, ID_TOOL_LINK, ID_TOOL_DELETE_SYMBOL, ID_TOOL_DELETE_LINK, ID_TOOL_PULSE};
  for (UINT nTool : kOtherTools) {
    SCOPED_TRACE(nTool);
    CViewScene scene;
    auto* pPulse = static_cast<CSymbol_PULSE*>(scene.Add(KIND_PULSE, Pt(91, 76)));
    pPulse->m_nInterval = 10;
    CLogicSymbol* pNot = scene.Add(KIND_NOT, Pt(335, 76));
    scene.Command(ID_SIMULATOR);
    scene.Command(nTool);
    scene.m_wnd.FireTimer(TIMER_EVALUATE, 3);
    scene.m_wnd.FireTimer(TIMER_PULSE, 3);
    EXPECT_EQ(pNot->Outputs()[0]->m_nValue, 0);
    EXPECT_EQ(pPulse->m_nTicks, 0);

    scene.Command(ID_TOOL_SELECT);
    scene.m_wnd.FireTimer(TIMER_EVALUATE);
    scene.m_wnd.FireTimer(TIMER_PULSE);
    EXPECT_EQ(pNot->Outputs()[0]->m_nValue, 1);
    EXPECT_EQ(pPulse->m_nTicks, 1);
  }
}

TEST_F(SimulationTest, EveryAntsTickRepaintsWithoutErasing) {
  Add(KIND_CNCT, Pt(91, 76));
  Band(Pt(20, 20), Pt(200, 200));  // a selection frame: the ants timer runs
  ASSERT_TRUE(m_wnd.IsTimerRunning(TIMER_ANTS));
  const int nErasing = m_wnd.m_nErasingInvalidations;
  const int nBefore = m_wnd.m_nInvalidations;
  m_wnd.FireTimer(TIMER_ANTS, 3);
  EXPECT_EQ(m_wnd.m_nInvalidations, nBefore + 3);
  EXPECT_EQ(m_wnd.m_nErasingInvalidations, nErasing);
}

// Nothing repaints by a timer any more: whatever follows the mouse repaints as it moves,
// and a press, a release or a key shows its effect at once.
TEST_F(SimulationTest, WhatFollowsTheMouseRepaintsOnEveryMoveAndNothingElseDoes) {
  Add(KIND_NOT, Pt(213, 178));
  const struct {
    const char* pszName;
    std::function<void()> arrange;
    bool bRepaints;
  } kCases[] = {
      {"idle selection tool", [] {}, false},
      {"a symbol dragged", [&] { m_wnd.LButtonDown(Pt(213, 178)); }, true},
      {"a band drawn", [&] { m_wnd.LButtonDown(Pt(500, 400)); }, true},
      {"a prototype carried", [&] { Command(ID_TOOL_AND); }, true},
      {"a link drawn",
       [&] {
         Command(ID_TOOL_LINK);
         m_wnd.Click(Model().GetSymbols()[0]->Outputs()[0]->m_ptPos);
       },
       true},
      {"the link tool waiting", [&] { Command(ID_TOOL_LINK); }, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszName);
    m_view.OnEscape();
    Command(ID_TOOL_SELECT);
    m_wnd.Click(Pt(700, 600));  // no frame left behind
    c.arrange();
    const int nBefore = m_wnd.m_nInvalidations;
    m_wnd.MouseMove(Pt(400, 330), MK_LBUTTON);
    EXPECT_EQ(m_wnd.m_nInvalidations > nBefore, c.bRepaints);
    m_wnd.LButtonUp(Pt(400, 330));
    m_view.OnEscape();
  }
  for (const UINT nKey : {VK_DELETE, VK_ESCAPE}) {
    const int nBefore = m_wnd.m_nInvalidations;
    m_wnd.KeyDown(nKey);
    EXPECT_GT(m_wnd.m_nInvalidations, nBefore) << nKey;
  }
}

TEST_F(SimulationTest, AntsPhaseRunsThroughEighteenPhasesAndComesBack) {
  Add(KIND_CNCT, Pt(91, 76));
  Band(Pt(20, 20), Pt(200, 200));
  ASSERT_EQ(m_wnd.TimerPeriod(TIMER_ANTS), 50u);
  for (int i = 1; i < 18; ++i) {
    m_wnd.FireTimer(TIMER_ANTS);
    ASSERT_EQ(m_view.Frame().GetPhase(), i);
  }
  m_wnd.FireTimer(TIMER_ANTS);
  EXPECT_EQ(m_view.Frame().GetPhase(), 0);
}

TEST_F(SimulationTest, SimulatorButtonTogglesAndShowsPressedWhileOn) {
  EXPECT_EQ(Checked(ID_SIMULATOR), 0);
  Command(ID_SIMULATOR);
  EXPECT_TRUE(m_view.Features().Simulator().IsRunning());
  EXPECT_EQ(Checked(ID_SIMULATOR), 1);
  Command(ID_SIMULATOR);
  EXPECT_FALSE(m_view.Features().Simulator().IsRunning());
  EXPECT_EQ(Checked(ID_SIMULATOR), 0);
  CCmdUI speed(ID_SIMULATOR_SPEED);
  EXPECT_TRUE(UpdateViewCommandUI(m_view, &speed));
  EXPECT_TRUE(speed.m_bEnabled);
}

TEST_F(SimulationTest, SpeedDialogRefusesZeroAnd601AndKeepsTheInterval) {
  Command(ID_SIMULATOR);
  m_dialogs.Type(IDC_DELAY_INTERVAL, "0").PressOK().Type(IDC_DELAY_INTERVAL, "601").PressOK().PressCancel();
  Command(ID_SIMULATOR_SPEED);
  ASSERT_EQ(m_dialogs.RunCount(), 1);
  EXPECT_EQ(m_dialogs.LastRun().strInitialCaption, "Velocidad de Simulación");
  EXPECT_EQ(m_dialogs.LastRun().initialTexts.at(IDC_DELAY_INTERVAL), "1");
  EXPECT_EQ(m_dialogs.LastRun().validationMessages.size(), 2u);
  EXPECT_EQ(m_dialogs.LastRun().nResult, IDCANCEL);
  EXPECT_EQ(m_view.Features().Simulator().GetDelay(), 1);
  EXPECT_EQ(m_wnd.TimerPeriod(TIMER_EVALUATE), 100u);
  EXPECT_EQ(m_wnd.TimerStarts(TIMER_EVALUATE), 1);
}

TEST_F(SimulationTest, SpeedOf600RestartsTheStepTimerAtOneMinuteWhileRepaintsGoOn) {
  Command(ID_SIMULATOR);
  m_dialogs.Type(IDC_DELAY_INTERVAL, "600").PressOK();
  Command(ID_SIMULATOR_SPEED);
  EXPECT_EQ(m_view.Features().Simulator().GetDelay(), 600);
  EXPECT_EQ(m_wnd.TimerPeriod(TIMER_EVALUATE), 60000u);
  EXPECT_EQ(m_wnd.TimerStarts(TIMER_EVALUATE), 2);
  EXPECT_EQ(m_wnd.TimerPeriod(TIMER_PULSE), 100u);

  m_dialogs.Type(IDC_DELAY_INTERVAL, "25").PressOK();
  Command(ID_SIMULATOR_SPEED);
  EXPECT_EQ(m_dialogs.LastRun().initialTexts.at(IDC_DELAY_INTERVAL), "600");
  EXPECT_EQ(m_wnd.TimerPeriod(TIMER_EVALUATE), 2500u);
}

TEST_F(SimulationTest, OpeningAnotherCircuitKeepsTheSimulatorOnAndStepsTheNewOne) {
  Command(ID_SIMULATOR);
  m_doc.SetCircuit(std::make_shared<CDataModel>());
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(213, 178));
  pNot->Outputs()[0]->m_nValue = 0;  // as stored
  m_view.OnUpdate();
  EXPECT_TRUE(m_view.Features().Simulator().IsRunning());
  m_wnd.FireTimer(TIMER_EVALUATE);
  EXPECT_EQ(pNot->Outputs()[0]->m_nValue, 1);
}

}  // namespace
