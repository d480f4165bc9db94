// "Paso" and "Reiniciar": one logic step at a time while the simulator is stopped, told to
// whoever records the steps; the simulation back to its start with what the user set kept;
// the count of steps since then, as the status bar shows it.
#include "symbols/symbol_data.h"
#include "symbols/symbol_pulse.h"
#include "tests/editor/view_fixture.h"

namespace {

// Counts the logic steps it is told of.
class CStepCounter : public CSimulationStepListener {
 public:
  void OnLogicStep(CDataModel& /*circuit*/, const CSimulationClock& /*clock*/) override { ++m_nSteps; }
  int m_nSteps = 0;
};

class SimulatorStepTest : public ViewTest {
 protected:
  // A data bit set to 1 driving a NOT gate whose output still stands high, as stored.
  void BuildDataIntoNot() {
    m_pData = static_cast<CSymbol_DATA*>(Add(KIND_DATA, Pt(91, 76)));
    m_pNot = Add(KIND_NOT, Pt(335, 76));
    Connect(m_pData->Outputs()[0].get(), m_pNot->Inputs()[0].get());
    m_pNot->Outputs()[0]->m_nValue = 1;
    m_pData->m_nBit = 1;
  }
  bool Enabled(UINT nId) {
    CCmdUI ui(nId);
    EXPECT_TRUE(UpdateViewCommandUI(m_view, &ui)) << nId;
    return ui.m_bEnabled;
  }
  uint64_t Steps() { return m_view.Features().Simulator().StepsSinceReset(); }
  CSimulationClock& Clock() { return m_view.Features().Simulator().GetClock(); }

  CSymbol_DATA* m_pData = nullptr;
  CLogicSymbol* m_pNot = nullptr;
};

// Each Paso is exactly one of the timer's steps: the NOT still evaluates its old input
// before the link carries the new bit, and it answers one step later.
TEST_F(SimulatorStepTest, EachStepIsOneLogicStepToldToTheRecorderAndRepainted) {
  BuildDataIntoNot();
  CStepCounter counter;
  Clock().AddStepListener(&counter);
  const int nPaintsBefore = m_wnd.m_nInvalidations;

  Command(ID_SIMULATOR_STEP);
  EXPECT_GT(m_wnd.m_nInvalidations, nPaintsBefore);
  EXPECT_EQ(m_pData->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(m_pNot->Inputs()[0]->m_nValue, 1);
  EXPECT_EQ(m_pNot->Outputs()[0]->m_nValue, 1) << "more than one step was taken";
  EXPECT_EQ(Steps(), 1u);
  Command(ID_SIMULATOR_STEP);
  EXPECT_EQ(m_pNot->Outputs()[0]->m_nValue, 0);
  EXPECT_EQ(Steps(), 2u);
  EXPECT_EQ(counter.m_nSteps, 2);
  Clock().RemoveStepListener(&counter);
}

// While the simulator runs, its own timer steps: Paso is off and does nothing if it comes
// anyway; Reiniciar stays on.
TEST_F(SimulatorStepTest, StepIsOffWhileTheSimulatorRuns) {
  BuildDataIntoNot();
  EXPECT_TRUE(Enabled(ID_SIMULATOR_STEP));
  EXPECT_TRUE(Enabled(ID_SIMULATOR_RESET));
  Command(ID_SIMULATOR);
  EXPECT_FALSE(Enabled(ID_SIMULATOR_STEP));
  EXPECT_TRUE(Enabled(ID_SIMULATOR_RESET));
  m_view.Features().Simulator().OnStep();
  EXPECT_EQ(m_pNot->Inputs()[0]->m_nValue, 0);
  EXPECT_EQ(Steps(), 0u);
  Command(ID_SIMULATOR);
  EXPECT_TRUE(Enabled(ID_SIMULATOR_STEP));
}

TEST_F(SimulatorStepTest, ResetPutsValuesLowAndPulsesAtTheirStartKeepsTheBitAndCountsFromZero) {
  BuildDataIntoNot();
  auto* pPulse = static_cast<CSymbol_PULSE*>(Add(KIND_PULSE, Pt(91, 280)));
  pPulse->m_nInterval = 3;
  for (int i = 0; i < 3; ++i) Command(ID_SIMULATOR_STEP);
  for (int i = 0; i < 10 && pPulse->m_nState == 0; ++i) Model().RunPulseTick();
  Model().RunPulseTick();
  ASSERT_EQ(pPulse->m_nState, 1);
  ASSERT_NE(pPulse->m_nTicks, 0);
  ASSERT_EQ(m_pData->Outputs()[0]->m_nValue, 1);
  ASSERT_EQ(Steps(), 3u);
  const int nPaintsBefore = m_wnd.m_nInvalidations;

  Command(ID_SIMULATOR_RESET);
  EXPECT_EQ(m_pData->Outputs()[0]->m_nValue, 0);
  EXPECT_EQ(m_pNot->Inputs()[0]->m_nValue, 0);
  EXPECT_EQ(m_pNot->Outputs()[0]->m_nValue, 0);
  EXPECT_EQ(pPulse->m_nState, 0);
  EXPECT_EQ(pPulse->m_nTicks, 0);
  EXPECT_EQ(pPulse->m_nInterval, 3);
  EXPECT_EQ(m_pData->m_nBit, 1) << "the bit the user set is kept";
  EXPECT_EQ(Steps(), 0u);
  EXPECT_GT(m_wnd.m_nInvalidations, nPaintsBefore);

  // From the start again: the bit reaches the NOT's input in one step, its output in two.
  Command(ID_SIMULATOR_STEP);
  EXPECT_EQ(m_pNot->Inputs()[0]->m_nValue, 1);
  EXPECT_EQ(m_pNot->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(Steps(), 1u);
}

// The count belongs to the circuit shown: a new or opened one starts at 0, and the
// running simulator's steps count too.
TEST_F(SimulatorStepTest, TheCountFollowsTheRunningClockAndStartsAgainWithAnotherCircuit) {
  BuildDataIntoNot();
  Command(ID_SIMULATOR_STEP);
  Command(ID_SIMULATOR);
  m_wnd.FireTimer(TIMER_EVALUATE, 4);
  EXPECT_EQ(Steps(), 5u);
  m_doc.SetCircuit(std::make_shared<CDataModel>());
  m_view.OnUpdate();
  EXPECT_EQ(Steps(), 0u);
  m_wnd.FireTimer(TIMER_EVALUATE);
  EXPECT_EQ(Steps(), 1u);
}

}  // namespace
