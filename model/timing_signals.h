// The timing diagram's rows and the circuit's signals (model/circuit_signals.h) kept as
// one: the rows show the circuit's signals, with their names, in their order, probes
// and hidden rows included; the user's changes to the rows become the circuit's marks.
#pragma once

#include <utility>
#include <vector>

#include "model/signal_mark.h"

class CDataModel;
class CLogicSymbol;
class CTimingRecorder;

// Brings the rows of a recorder synchronised with the circuit to its signals: a probe
// row for every probe and none other, every row of a signal named as the signal and
// hidden as it is, in the signals' order (rows the caller added follow).
void ApplyCircuitSignals(CTimingRecorder& recorder, const CDataModel& circuit);

// The marks the circuit's symbols need for the rows as they stand: none at all while
// the rows are the circuit's defaults (no probe, no name of the user's, nothing hidden,
// the usual order). Only the symbols whose marks change are listed.
std::vector<std::pair<CLogicSymbol*, SignalMarkList>> MarksForRows(const CTimingRecorder& recorder,
                                                                   const CDataModel& circuit);
