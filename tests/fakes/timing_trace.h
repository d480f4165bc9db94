// A timing row written as text, one character per step the recorder holds, so that a waveform
// reads at a glance in an assertion ("0101-" ...).
#pragma once

#include <cstdint>
#include <string>

#include "model/timing_recorder.h"

// The row's values over the steps held, "-" where it holds none.
inline std::string Trace(const CTimingRecorder& recorder, const CTimingRow& row) {
  std::string strTrace;
  for (int64_t s = recorder.FirstStep(); s < recorder.EndStep(); ++s) {
    const int nValue = recorder.ValueAt(row, s);
    strTrace += nValue < 0 ? std::string("-") : std::to_string(nValue);
  }
  return strTrace;
}
