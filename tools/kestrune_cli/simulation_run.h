// The simulator's clock without a window: the pulse timer every 100 ms and the step
// timer every D of those ticks, as the editor runs them while the simulator is on.
#pragma once

#include <functional>

class CDataModel;

// Runs ticks 1, 2, ...: each tick every symbol's Tick, then, when the tick number is a
// multiple of nDelay (1 or more), one logic step; stops after nSteps logic steps.
// onStep, when given, is told the tick of every logic step just after it ran.
void RunSimulation(CDataModel& circuit, unsigned long nSteps, unsigned long nDelay,
                   const std::function<void(unsigned long nTick)>& onStep = {});
