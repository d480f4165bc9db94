// The view's clock: the three timers, the gating of the simulation to the selection
// tool, the repaint on every timer message and the speed dialog.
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
    Connect(m_pData->m_outputs[0].get(), m_pNot->m_inputs[0].get());
    Model().RunLogicStep();
    Model().RunLogicStep();
  }
  int NotOutput() const { return m_pNot->m_outputs[0]->m_nValue; }

  CSymbol_DATA* m_pData = nullptr;
  CLogicSymbol* m_pNot = nullptr;
};

TEST_F(SimulationTest, CreationStartsTheStepAndPulseTimersOnly) {
  EXPECT_EQ(m_wnd.TimerPeriod(TIMER_EVALUATE), 100u);
  EXPECT_EQ(m_wnd.TimerPeriod(TIMER_PULSE), 100u);
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_ANTS));
}

TEST_F(SimulationTest, NotGateFollowsItsInputOneStepBehind) {
  BuildDataIntoNot();
  ASSERT_EQ(NotOutput(), 1);
  Command(ID_SIMULATOR);
  m_wnd.RButtonDown(Pt(91, 76));  // the bit goes to 1
  ASSERT_EQ(m_pData->m_nBit, 1);

  m_wnd.FireTimer(TIMER_EVALUATE);
  EXPECT_EQ(m_pNot->m_inputs[0]->m_nValue, 1);
  EXPECT_EQ(NotOutput(), 1) << "the NOT evaluated before the link carried the new bit";
  m_wnd.FireTimer(TIMER_EVALUATE);
  EXPECT_EQ(NotOutput(), 0);
}

TEST_F(SimulationTest, SimulatorOffOnlyRepaints) {
  BuildDataIntoNot();
  m_pData->m_nBit = 1;
  m_wnd.FireTimer(TIMER_EVALUATE, 3);
  EXPECT_EQ(m_pData->m_outputs[0]->m_nValue, 0);
  EXPECT_EQ(NotOutput(), 1);
  EXPECT_EQ(m_wnd.m_nInvalidations, 3);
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
    EXPECT_EQ(pNot->m_outputs[0]->m_nValue, 0);
    EXPECT_EQ(pPulse->m_nTicks, 0);
    EXPECT_EQ(scene.m_wnd.m_nInvalidations - scene.m_wnd.m_nErasingInvalidations, 6) << "every message repaints";

    scene.Command(ID_TOOL_SELECT);
    scene.m_wnd.FireTimer(TIMER_EVALUATE);
    scene.m_wnd.FireTimer(TIMER_PULSE);
    EXPECT_EQ(pNot->m_outputs[0]->m_nValue, 1);
    EXPECT_EQ(pPulse->m_nTicks, 1);
  }
}

TEST_F(SimulationTest, EveryTimerMessageRepaintsWithoutErasing) {
  Add(KIND_CNCT, Pt(91, 76));
  Band(Pt(20, 20), Pt(200, 200));  // a selection frame: the ants timer runs
  ASSERT_TRUE(m_wnd.IsTimerRunning(TIMER_ANTS));
  const int nErasing = m_wnd.m_nErasingInvalidations;
  for (UINT nTimer : {TIMER_EVALUATE, TIMER_PULSE, TIMER_ANTS}) {
    const int nBefore = m_wnd.m_nInvalidations;
    m_wnd.FireTimer(nTimer);
    EXPECT_EQ(m_wnd.m_nInvalidations, nBefore + 1) << nTimer;
  }
  EXPECT_EQ(m_wnd.m_nErasingInvalidations, nErasing);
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
  pNot->m_outputs[0]->m_nValue = 0;  // as stored
  m_view.OnUpdate();
  EXPECT_TRUE(m_view.Features().Simulator().IsRunning());
  m_wnd.FireTimer(TIMER_EVALUATE);
  EXPECT_EQ(pNot->m_outputs[0]->m_nValue, 1);
}

}  // namespace
