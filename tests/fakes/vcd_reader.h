// A small reader of Value Change Dumps for the tests: what a waveform viewer would see.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct CVcdSignal {
  std::string strCode;
  int nWidth = 0;
  // (time, value) at each change; -1 is an unknown ("x") value.
  std::vector<std::pair<int64_t, int>> changes;
  // The value in force at time t (-1 before the first change or while unknown).
  int ValueAt(int64_t t) const;
};

struct CVcdFile {
  std::string strTimescale;
  std::vector<std::string> scopes;
  std::map<std::string, std::string> codeOfName;  // variable name -> identifier code
  std::map<std::string, CVcdSignal> signals;      // identifier code -> its changes
  std::vector<int64_t> times;                     // every time stamp, in order
  const CVcdSignal* Signal(const std::string& strName) const;
};

// Parses the text; nullopt (with the reason in *pError) when it breaks the format: an
// unknown identifier, a value wider than its variable, time going backwards, a missing
// $enddefinitions.
std::optional<CVcdFile> ReadVcd(const std::string& strText, std::string* pError = nullptr);
