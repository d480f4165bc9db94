/*
 * Reads a Value Change Dump word by word in one pass: the declarations up to $enddefinitions fill
 * the tables of names and signals, then time stamps and values extend the signals' histories. A
 * name leads to an identifier code and the code to a signal, so names that share a code share one
 * history. The first fault found by the checks ends the parse with nullopt, never a half-filled
 * file.
 */
#include "tests/fakes/vcd_reader.h"

#include <sstream>

int CVcdSignal::ValueAt(int64_t t) const {
  int nValue = -1;
  // Needs the changes in ascending time, which ReadVcd ensures. With (0, 1) and (10, 0), t = 9
  // gives 1 and t = 10 gives 0; of two changes at one time the later entry wins.
  for (const auto& [nTime, nChange] : changes) {
    if (nTime > t) break;
    nValue = nChange;
  }
  return nValue;
}

const CVcdSignal* CVcdFile::Signal(const std::string& strName) const {
  const auto itCode = codeOfName.find(strName);
  if (itCode == codeOfName.end()) return nullptr;
  const auto it = signals.find(itCode->second);
  return it == signals.end() ? nullptr : &it->second;
}

namespace {

bool Fail(std::string* pError, const std::string& strWhy) {
  if (pError != nullptr) *pError = strWhy;
  return false;
}

// Reads words up to "$end".
std::vector<std::string> UntilEnd(std::istream& in) {
  std::vector<std::string> words;
  std::string w;
  while (in >> w && w != "$end") words.push_back(w);
  return words;
}

bool ApplyChange(CVcdFile& file, int64_t nTime, const std::string& strValue, const std::string& strCode,
                 std::string* pError) {
  const auto it = file.signals.find(strCode);
  if (it == file.signals.end()) return Fail(pError, "unknown identifier " + strCode);
  int nValue = 0;
  if (strValue == "x" || strValue == "X") {
    nValue = -1;
  } else {
    // Shorter values are allowed, since a dump may drop leading zeros.
    if (static_cast<int>(strValue.size()) > it->second.nWidth) return Fail(pError, "value too wide for " + strCode);
    for (char c : strValue) {
      if (c != '0' && c != '1') return Fail(pError, "bad bit in " + strValue);
      // The most significant bit comes first: "101" goes 1, 2, 5.
      nValue = nValue * 2 + (c - '0');
    }
  }
  it->second.changes.emplace_back(nTime, nValue);
  return true;
}

}  // namespace

std::optional<CVcdFile> ReadVcd(const std::string& strText, std::string* pError) {
  CVcdFile file;
  std::istringstream in(strText);
  std::string w;
  bool bDefinitionsDone = false;
  int64_t nTime = -1;
  while (in >> w) {
    if (!bDefinitionsDone) {
      if (w == "$timescale") {
        const auto words = UntilEnd(in);
        for (const auto& part : words) file.strTimescale += (file.strTimescale.empty() ? "" : " ") + part;
      } else if (w == "$scope") {
        const auto words = UntilEnd(in);
        // The comma operator records the reason, then makes nullopt the returned value.
        if (words.size() != 2) return Fail(pError, "bad $scope"), std::nullopt;
        file.scopes.push_back(words[1]);
      } else if (w == "$var") {
        const auto words = UntilEnd(in);
        // The words are type, width, code and name; further ones, such as a bit range, are
        // ignored.
        if (words.size() < 4) return Fail(pError, "bad $var"), std::nullopt;
        CVcdSignal& signal = file.signals[words[2]];
        const int nWidth = std::stoi(words[1]);
        // Width 0 marks an entry that operator[] has just created; otherwise the code is an alias
        // and must agree in width.
        if (signal.nWidth != 0 && signal.nWidth != nWidth) return Fail(pError, "alias of another width"), std::nullopt;
        signal.strCode = words[2];
        signal.nWidth = nWidth;
        // Names are kept without their scope, so one name in two scopes is refused.
        if (!file.codeOfName.emplace(words[3], words[2]).second) return Fail(pError, "name twice"), std::nullopt;
      } else if (w == "$enddefinitions") {
        UntilEnd(in);
        bDefinitionsDone = true;
      } else if (w[0] == '$') {
        UntilEnd(in);  // $version, $date, $comment, $upscope
      } else {
        return Fail(pError, "value before $enddefinitions"), std::nullopt;
      }
      continue;
    }
    // Skipping only the markers lets the initial values between them count as ordinary changes.
    if (w == "$dumpvars" || w == "$end") continue;
    if (w[0] == '#') {
      const int64_t nNext = std::stoll(w.substr(1));
      // Starting from -1 admits #0; a repeated stamp is refused too, so times rise strictly.
      if (nNext <= nTime) return Fail(pError, "time goes backwards at " + w), std::nullopt;
      nTime = nNext;
      file.times.push_back(nTime);
    } else if (nTime < 0) {
      return Fail(pError, "value before the first time"), std::nullopt;
    } else if (w[0] == 'b' || w[0] == 'B') {
      std::string strCode;
      if (!(in >> strCode)) return Fail(pError, "vector without identifier"), std::nullopt;
      if (!ApplyChange(file, nTime, w.substr(1), strCode, pError)) return std::nullopt;
    } else {
      // A scalar holds value and code in one word, "1!", while a vector's code is the next word,
      // "b101 !".
      if (!ApplyChange(file, nTime, w.substr(0, 1), w.substr(1), pError)) return std::nullopt;
    }
  }
  if (!bDefinitionsDone) return Fail(pError, "no $enddefinitions"), std::nullopt;
  return file;
}
