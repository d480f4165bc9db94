// The recorded history in the two file formats waveform tools read: a Value Change Dump
// (IEEE 1364) and comma-separated values. Both return the whole file's text; writing it
// to disk is the caller's (through the platform's safe file saving).
#pragma once

#include <string>
#include <vector>

class CTimingRecorder;
class CTimingRow;

// One name in the dump. Several names may show the same row: they share its identifier,
// which viewers list as aliases of one signal.
struct CVcdVariable {
  std::string strName;
  const CTimingRow* pRow = nullptr;
};

// A name usable in a dump: blanks and control characters become "_"; never empty.
std::string VcdName(const std::string& strName);

// The dump: one scope (strScope) holding a wire for every one-contact row and a vector for
// every bus, $timescale 100 ms, each step at its time in ticks. Values change only where
// they change; a row is "x" before the step it was added at.
std::string WriteVcd(const CTimingRecorder& recorder, const std::string& strScope,
                     const std::vector<CVcdVariable>& variables);
// Every row that is not hidden, under its own name.
std::vector<CVcdVariable> ShownRowVariables(const CTimingRecorder& recorder);

// One line per step: the step, its time in milliseconds, then each shown row's value
// (a bus in decimal; empty before the row was added). A header line names the columns.
std::string WriteCsv(const CTimingRecorder& recorder);
