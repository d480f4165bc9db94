/*
 * Drives a circuit tick by tick until enough logic steps have run: nSteps 2 and nDelay 3 take six
 * ticks, with steps at 3 and 6.
 */
#include "tools/kestrune_cli/simulation_run.h"

#include "model/data_model.h"

void RunSimulation(CDataModel& circuit, unsigned long nSteps, unsigned long nDelay,
                   const std::function<void(unsigned long nTick)>& onStep) {
  // Zero counts as 1, since the modulo below cannot divide by zero.
  if (nDelay == 0) nDelay = 1;
  for (unsigned long nDone = 0, nTick = 1; nDone < nSteps; ++nTick) {
    circuit.RunPulseTick();
    if (nTick % nDelay == 0) {
      circuit.RunLogicStep();
      ++nDone;
      if (onStep) onStep(nTick);
    }
  }
}
