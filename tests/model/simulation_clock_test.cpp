// The simulation clock: its timers, the rule that only a running clock with the selection
// tool active moves the circuit, the headless run and the step listeners.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/simulation_clock.h"
#include "tests/fakes/fake_window.h"
#include "tests/model/model_fixtures.h"

namespace {

// A source feeding an inverter: the inverter's output shows how many steps ran (it
// follows its input one step behind), the source's tick count how many ticks ran.
struct ClockCircuit {
  CDataModel model;
  CTestSymbol* pSource = AddSymbol(model, KIND_DATA, 91, 76, 0, 1);
  CTestSymbol* pNot = AddSymbol(model, KIND_NOT, 335, 76, 1, 1);
  ClockCircuit() { Join(model, pSource->Outputs()[0].get(), pNot->Inputs()[0].get()); }
};

// Records the step count the clock reports at every step it tells.
struct StepRecorder : CSimulationStepListener {
  std::vector<uint64_t> steps;
  std::function<void()> onStep;
  void OnLogicStep(CDataModel& /*circuit*/, const CSimulationClock& clock) override {
    steps.push_back(clock.GetStepCount());
    if (onStep) onStep();
  }
};

TEST(SimulationClockTest, TimersStartAndTheStepTimerRestartsWithANewDelay) {
  CFakeWnd wnd;
  CSimulationClock clock;
  clock.StartTimers(wnd);
  EXPECT_EQ(wnd.TimerPeriod(TIMER_EVALUATE), 100u);
  EXPECT_EQ(wnd.TimerPeriod(TIMER_PULSE), 100u);
  clock.SetDelay(600, &wnd);
  EXPECT_EQ(wnd.TimerPeriod(TIMER_EVALUATE), 60000u);
  EXPECT_EQ(wnd.TimerStarts(TIMER_EVALUATE), 2);
  EXPECT_EQ(wnd.TimerStarts(TIMER_PULSE), 1);
  clock.SetDelay(0, nullptr);
  EXPECT_EQ(clock.GetDelay(), 1) << "a step needs at least one tenth of a second";
}

TEST(SimulationClockTest, OnlyARunningClockWithTheSelectionToolActiveMovesTheCircuit) {
  struct Case {
    bool bRunning;
    bool bMayMove;
    bool bMoves;
  };
  for (const Case& c :
       {Case{false, false, false}, Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "running " << c.bRunning << ", may move " << c.bMayMove);
    ClockCircuit circuit;
    StepRecorder recorder;
    CSimulationClock clock;
    clock.AddStepListener(&recorder);
    clock.SetRunning(c.bRunning);
    EXPECT_TRUE(clock.OnTimer(TIMER_EVALUATE, &circuit.model, c.bMayMove));
    EXPECT_TRUE(clock.OnTimer(TIMER_PULSE, &circuit.model, c.bMayMove));
    EXPECT_EQ(circuit.pNot->Outputs()[0]->m_nValue, c.bMoves ? 1 : 0);
    EXPECT_EQ(circuit.pSource->m_nTicks, c.bMoves ? 1 : 0);
    EXPECT_EQ(recorder.steps.size(), c.bMoves ? 1u : 0u);
    EXPECT_FALSE(clock.OnTimer(1515, &circuit.model, c.bMayMove)) << "not the clock's timer";
    EXPECT_TRUE(clock.OnTimer(TIMER_EVALUATE, nullptr, c.bMayMove)) << "no circuit: nothing to step";
  }
}

TEST(SimulationClockTest, RunStepsOnEveryDelayThTickAndTellsEveryStep) {
  for (int nDelay : {1, 3}) {
    SCOPED_TRACE(nDelay);
    ClockCircuit circuit;
    StepRecorder recorder;
    CSimulationClock clock;
    clock.SetDelay(nDelay, nullptr);
    clock.AddStepListener(&recorder);
    clock.Run(circuit.model, 4);
    EXPECT_EQ(clock.GetStepCount(), 4u);
    EXPECT_EQ(clock.GetTickCount(), 4u * nDelay);
    EXPECT_EQ(circuit.pSource->m_nTicks, 4 * nDelay) << "every tick ticks the symbols";
    EXPECT_EQ(recorder.steps, (std::vector<uint64_t>{1, 2, 3, 4}));
    // A second run goes on counting toward the next step where the first stopped.
    clock.Run(circuit.model, 1);
    EXPECT_EQ(clock.GetTickCount(), 5u * nDelay);
  }
}

TEST(SimulationClockTest, AListenerMayLeaveWhileItIsToldAndTheOthersAreStillTold) {
  ClockCircuit circuit;
  CSimulationClock clock;
  StepRecorder leaving, staying;
  leaving.onStep = [&] { clock.RemoveStepListener(&leaving); };
  clock.AddStepListener(&leaving);
  clock.AddStepListener(&staying);
  clock.AddStepListener(&staying);  // once is enough
  clock.Step(circuit.model);
  clock.Step(circuit.model);
  EXPECT_EQ(leaving.steps, (std::vector<uint64_t>{1}));
  EXPECT_EQ(staying.steps, (std::vector<uint64_t>{1, 2}));
  clock.RemoveStepListener(&staying);
  clock.Step(circuit.model);
  EXPECT_EQ(staying.steps.size(), 2u);
}

}  // namespace
