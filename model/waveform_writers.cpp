/*
 * Formats a recorder's history as text, walking its steps from first to end and asking for each
 * row's value at each. The dump writes only changes, under short codes declared in its header,
 * while the table writes every shown row on every step. In both, a negative value means the row
 * has none at that step.
 */
#include "model/waveform_writers.h"

#include <map>

#include "model/timing_recorder.h"

namespace {

// Identifier codes of a dump: printable characters "!" to "~", in base 94.
std::string IdentifierCode(size_t nIndex) {
  // The least significant character comes first. Taking one off after each division makes longer
  // codes follow on without gaps or repeats: 93 gives "~", 94 gives "!!" and 95 gives "\"!".
  std::string strCode;
  do {
    strCode += static_cast<char>('!' + nIndex % 94);
    nIndex /= 94;
  } while (nIndex-- > 0);
  return strCode;
}

std::string Binary(int nValue) {
  // The loop below would give no digits for zero. It turns 5 into "101", but would not end on a
  // negative value, so callers must screen those out first, as ValueChange does.
  if (nValue == 0) return "0";
  std::string strBits;
  for (; nValue != 0; nValue >>= 1) strBits.insert(strBits.begin(), (nValue & 1) ? '1' : '0');
  return strBits;
}

std::string ValueChange(const CTimingRow& row, int nValue, const std::string& strCode) {
  // A single wire's value is joined to its code ("1!"), while a vector needs the "b" and a space
  // ("b101 !").
  if (!row.IsBus()) return (nValue < 0 ? std::string("x") : std::to_string(nValue)) + strCode + "\n";
  return "b" + (nValue < 0 ? std::string("x") : Binary(nValue)) + " " + strCode + "\n";
}

std::string CsvField(const std::string& strText) {
  // Only text holding a comma, quote or line break is quoted, with inner quotes doubled.
  if (strText.find_first_of(",\"\r\n") == std::string::npos) return strText;
  std::string strQuoted = "\"";
  for (char c : strText) strQuoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return strQuoted + "\"";
}

}  // namespace

std::string VcdName(const std::string& strName) {
  std::string strSafe;
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative and be taken
  // for blanks.
  for (char c : strName) strSafe += static_cast<unsigned char>(c) <= ' ' || c == 0x7F ? '_' : c;
  return strSafe.empty() ? std::string("_") : strSafe;
}

// The variables point at the recorder's own rows, so they are valid only as long as those rows
// exist.
std::vector<CVcdVariable> ShownRowVariables(const CTimingRecorder& recorder) {
  std::vector<CVcdVariable> variables;
  for (const auto& pRow : recorder.Rows())
    if (!pRow->m_bHidden) variables.push_back({pRow->m_strName, pRow.get()});
  return variables;
}

std::string WriteVcd(const CTimingRecorder& recorder, const std::string& strScope,
                     const std::vector<CVcdVariable>& variables) {
  // One identifier per row, shared by every name that shows it.
  std::map<const CTimingRow*, std::string> codes;
  // Keeps the rows in order of first appearance, which the map, sorted by pointer, does not.
  std::vector<std::pair<const CTimingRow*, std::string>> signals;
  std::string strOut = "$version Kestrune $end\n$timescale 100 ms $end\n";
  strOut += "$scope module " + VcdName(strScope) + " $end\n";
  for (const CVcdVariable& variable : variables) {
    if (variable.pRow == nullptr) continue;
    auto it = codes.find(variable.pRow);
    if (it == codes.end()) {
      it = codes.emplace(variable.pRow, IdentifierCode(codes.size())).first;
      signals.emplace_back(variable.pRow, it->second);
    }
    strOut += "$var wire " + std::to_string(variable.pRow->Width()) + " " + it->second + " " +
              VcdName(variable.strName) + " $end\n";
  }
  strOut += "$upscope $end\n$enddefinitions $end\n";

  // Starting at -2 makes a first value of 0 count as a change, so the opening block lists signals
  // that begin low too.
  std::vector<int> last(signals.size(), -2);
  for (int64_t nStep = recorder.FirstStep(); nStep < recorder.EndStep(); ++nStep) {
    std::string strChanges;
    for (size_t i = 0; i < signals.size(); ++i) {
      const int nValue = recorder.ValueAt(*signals[i].first, nStep);
      if (nValue == last[i]) continue;
      last[i] = nValue;
      strChanges += ValueChange(*signals[i].first, nValue, signals[i].second);
    }
    const bool bFirst = nStep == recorder.FirstStep();
    // Steps without changes leave no time mark, except the first, which must carry the opening
    // block.
    if (strChanges.empty() && !bFirst) continue;
    strOut += "#" + std::to_string(recorder.TimeOf(nStep)) + "\n";
    strOut += bFirst ? "$dumpvars\n" + strChanges + "$end\n" : strChanges;
  }
  return strOut;
}

std::string WriteCsv(const CTimingRecorder& recorder) {
  const std::vector<CVcdVariable> columns = ShownRowVariables(recorder);
  std::string strOut = "paso,tiempo_ms";
  for (const CVcdVariable& column : columns) strOut += "," + CsvField(column.strName);
  strOut += "\n";
  for (int64_t nStep = recorder.FirstStep(); nStep < recorder.EndStep(); ++nStep) {
    // Times are in ticks of 100 ms, so tick 12 is written as 1200.
    strOut += std::to_string(nStep) + "," + std::to_string(recorder.TimeOf(nStep) * 100);
    for (const CVcdVariable& column : columns) {
      const int nValue = recorder.ValueAt(*column.pRow, nStep);
      // A missing value leaves its field empty but keeps the comma, so later columns stay aligned.
      strOut += "," + (nValue < 0 ? std::string() : std::to_string(nValue));
    }
    strOut += "\n";
  }
  return strOut;
}
