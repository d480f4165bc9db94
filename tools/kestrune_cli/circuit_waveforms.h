// The rows kestrune-cli records for a dump of a whole run.
#pragma once

#include <string>
#include <vector>

#include "model/waveform_writers.h"

class CDataModel;
class CTimingRecorder;

// Adds to the recorder a row for every output contact of every symbol and the circuit's
// default rows, and returns the dump's names: every output under its wire name, then the
// default rows' names ("D1", "DEC1"...) as aliases (a one-output row names that output's
// wire; a bus is a vector of its own).
std::vector<CVcdVariable> RecordEveryOutput(const CDataModel& circuit, CTimingRecorder& recorder);
