/*
 * Builds the list of a circuit's named signals and keeps their names distinct. CircuitSignals
 * gathers candidates from the symbols and their marks, settles the saved names, fills in the
 * defaults around them and only then sorts into rows. Nothing is cached: a default name is worked
 * out anew on each call, so it can change when a symbol is added or another signal is named. The
 * helpers that look for free names know only the set passed to them, so the caller must fill it
 * first with the names in use.
 */
#include "model/circuit_signals.h"

#include <algorithm>
#include <climits>
#include <map>

#include "model/data_model.h"
#include "model/symbol_kind_registry.h"
#include "model/timing_recorder.h"

namespace {

constexpr const char* kProbePrefix = "S";

bool IsSignalNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

// The result points into the symbol's own mark list, so use it before the marks are replaced. Null
// means the signal has no mark and keeps its defaults.
const CSignalMark* FindMark(const CLogicSymbol& symbol, int nOutput, bool bProbe) {
  for (const CSignalMark& mark : symbol.GetSignalMarks())
    if (mark.m_nOutput == nOutput && mark.m_bProbe == bProbe) return &mark;
  return nullptr;
}

// A signal with what only naming and sorting need; both extras are dropped when the final list is
// made. A row of -1 means that no place was given.
struct CCandidate {
  CCircuitSignal signal;
  std::string strPrefix;  // of the default name
  int nRow = -1;
};

// The first free name of a prefix from nSerial on.
std::string FreeSerialName(const std::string& strPrefix, int& nSerial, const std::set<std::string>& taken) {
  std::string strName;
  // nSerial is left one past the number used, so the next call for the prefix goes on from there.
  // With "D1" taken and nSerial 1, the result is "D2" and nSerial becomes 3.
  do {
    strName = strPrefix + std::to_string(nSerial++);
  } while (taken.count(strName) != 0);
  return strName;
}

}  // namespace

bool SymbolOwnSignal(const CLogicSymbol& symbol, std::string& strPrefix, int& nOutput,
                     std::vector<const CLogicContact*>& contacts) {
  // Success must come with at least one contact, because front() is read below for a symbol that
  // has outputs.
  if (!CTimingRecorder::DefaultRowSource(symbol, strPrefix, contacts)) return false;
  // A symbol's own signal reads its outputs from output 0, or (an encoder) its inputs.
  nOutput =
      !symbol.Outputs().empty() && contacts.front() == symbol.Outputs().front().get() ? 0 : CSignalMark::kWholeSymbol;
  return true;
}

std::vector<CCircuitSignal> CircuitSignals(const CDataModel& circuit) {
  std::vector<CCandidate> owns, probes;
  const SymbolList& symbols = circuit.GetSymbols();
  for (size_t i = 0; i < symbols.size(); ++i) {
    const CLogicSymbol& symbol = *symbols[i];
    CCandidate own;
    own.signal.pSymbol = &symbol;
    own.signal.nSymbol = i;
    if (SymbolOwnSignal(symbol, own.strPrefix, own.signal.nOutput, own.signal.contacts)) {
      // Looked up by the output just found, so an encoder's mark is the one saved under
      // kWholeSymbol.
      if (const CSignalMark* pMark = FindMark(symbol, own.signal.nOutput, false)) {
        own.signal.strName = pMark->m_strName;
        own.signal.bHidden = pMark->m_bHidden;
        own.nRow = pMark->m_nRow;
      }
      owns.push_back(std::move(own));
    }
    // Marks for outputs the symbol does not have are passed over, which keeps the index into
    // Outputs() below in range.
    std::vector<const CSignalMark*> probeMarks;
    for (const CSignalMark& mark : symbol.GetSignalMarks())
      if (mark.m_bProbe && mark.m_nOutput >= 0 && static_cast<size_t>(mark.m_nOutput) < symbol.Outputs().size())
        probeMarks.push_back(&mark);
    // Default probe names are numbered in this order, so they follow the outputs and not the order
    // in which the marks were saved.
    std::stable_sort(probeMarks.begin(), probeMarks.end(),
                     [](const CSignalMark* a, const CSignalMark* b) { return a->m_nOutput < b->m_nOutput; });
    for (const CSignalMark* pMark : probeMarks) {
      CCandidate probe;
      probe.signal.pSymbol = &symbol;
      probe.signal.nSymbol = i;
      probe.signal.nOutput = pMark->m_nOutput;
      probe.signal.bProbe = true;
      probe.signal.strName = pMark->m_strName;
      probe.signal.bHidden = pMark->m_bHidden;
      probe.signal.contacts.assign(1, symbol.Outputs()[static_cast<size_t>(pMark->m_nOutput)].get());
      probe.strPrefix = kProbePrefix;
      probe.nRow = pMark->m_nRow;
      probes.push_back(std::move(probe));
    }
  }
  // This order decides who gets a contested name first, and it is also the final order of the
  // signals without a row.
  std::vector<CCandidate> all = std::move(owns);
  for (CCandidate& probe : probes) all.push_back(std::move(probe));

  // Saved names first: each is the circuit's once (a later one that repeats it, which
  // only a damaged or hand-made file holds, moves on to a free one).
  std::set<std::string> taken;
  // Two signals both saved as "CLK" come out as "CLK" and "CLK2". bNamed is set for both, so the
  // second pass leaves them alone.
  for (CCandidate& c : all) {
    if (c.signal.strName.empty()) continue;
    c.signal.strName = NextFreeSignalName(c.signal.strName, taken);
    c.signal.bNamed = true;
    taken.insert(c.signal.strName);
  }
  // Signals with a saved name use up no number: of three data bits, the first saved as "CLK", the
  // others become D1 and D2.
  std::map<std::string, int> nextSerial;
  for (CCandidate& c : all) {
    if (c.signal.bNamed) continue;
    auto [it, bNew] = nextSerial.try_emplace(c.strPrefix, 1);
    c.signal.strName = FreeSerialName(c.strPrefix, it->second, taken);
    taken.insert(c.signal.strName);
  }

  // Sorting comes after naming, so moving a row never changes a default name. Rows 2, -1, 0 come
  // out as 0, 2, -1, and the stable sort keeps equal rows in the order built above.
  std::stable_sort(all.begin(), all.end(), [](const CCandidate& a, const CCandidate& b) {
    return (a.nRow < 0 ? INT_MAX : a.nRow) < (b.nRow < 0 ? INT_MAX : b.nRow);
  });
  std::vector<CCircuitSignal> signals;
  signals.reserve(all.size());
  for (CCandidate& c : all) signals.push_back(std::move(c.signal));
  return signals;
}

bool IsValidSignalName(const std::string& strName) {
  return !strName.empty() && strName.size() <= kMaxSignalNameLength &&
         std::all_of(strName.begin(), strName.end(), IsSignalNameChar);
}

std::string MakeValidSignalName(const std::string& strName) {
  std::string strValid;
  for (size_t i = 0; i < strName.size() && strValid.size() < kMaxSignalNameLength; ++i) {
    // Unsigned, because plain char may be signed and the comparison with 0x80 would then fail. The
    // two bytes C3 A9 give one "_": the first is replaced, the second skipped.
    const unsigned char c = static_cast<unsigned char>(strName[i]);
    // A character of several UTF-8 bytes becomes one "_".
    if (c >= 0x80 && (c & 0xC0) == 0x80) continue;
    strValid += IsSignalNameChar(static_cast<char>(c)) ? static_cast<char>(c) : '_';
  }
  return strValid;
}

std::string NextFreeSignalName(const std::string& strName, const std::set<std::string>& taken) {
  // A free name comes back as it is, neither checked nor cut.
  if (taken.count(strName) == 0) return strName;
  // Ends up as the length of the stem before the trailing digits: "DATA9" splits into "DATA" and 9
  // and goes on with "DATA10". Leading zeros are lost, so "D07" goes on with "D8".
  size_t nDigits = strName.size();
  while (nDigits > 0 && strName[nDigits - 1] >= '0' && strName[nDigits - 1] <= '9') --nDigits;
  const std::string strStem = strName.substr(0, nDigits);
  // A number too long to count on starts again from 2.
  unsigned long long nNumber = 1;
  if (nDigits < strName.size() && strName.size() - nDigits <= 9) nNumber = std::stoull(strName.substr(nDigits));
  for (;;) {
    const std::string strNumber = std::to_string(++nNumber);
    // The stem gives way to the number: 31 letters followed by 2 keep only their first 30.
    const size_t nStem =
        std::min(strStem.size(), kMaxSignalNameLength - std::min(kMaxSignalNameLength, strNumber.size()));
    std::string strCandidate = strStem.substr(0, nStem) + strNumber;
    if (taken.count(strCandidate) == 0) return strCandidate;
  }
}

std::set<std::string> SavedSignalNames(const CDataModel& circuit, const CLogicSymbol* pExcept) {
  std::set<std::string> names;
  for (const auto& pSymbol : circuit.GetSymbols()) {
    // Compared by address only; with a null pExcept no symbol is left out.
    if (pSymbol.get() == pExcept) continue;
    for (const CSignalMark& mark : pSymbol->GetSignalMarks())
      if (!mark.m_strName.empty()) names.insert(mark.m_strName);
  }
  return names;
}

void GiveFreeSignalNames(CLogicSymbol& symbol, std::set<std::string>& taken) {
  bool bRenamed = false;
  SignalMarkList marks = symbol.GetSignalMarks();
  for (CSignalMark& mark : marks) {
    if (mark.m_strName.empty()) continue;
    const std::string strFree = NextFreeSignalName(mark.m_strName, taken);
    bRenamed |= strFree != mark.m_strName;
    mark.m_strName = strFree;
    // Added at once, so that a second mark of the same symbol is checked against this one too.
    taken.insert(strFree);
  }
  if (bRenamed) symbol.SetSignalMarks(std::move(marks));
}

// Builds the whole list for one name, because a default depends on the circuit's other signals. In
// a loop over many signals, call CircuitSignals once instead.
std::optional<std::string> SignalNameOf(const CDataModel& circuit, const CLogicSymbol& symbol, int nOutput,
                                        bool bProbe) {
  for (const CCircuitSignal& signal : CircuitSignals(circuit))
    if (signal.pSymbol == &symbol && signal.nOutput == nOutput && signal.bProbe == bProbe) return signal.strName;
  return std::nullopt;
}

std::string OutputWireName(const CLogicSymbol& symbol, size_t nSymbol, size_t nOutput) {
  const CSymbolKindInfo* pKind = symbol.KindInfo();
  const char* lpszKind = pKind != nullptr ? pKind->lpszShortName : "SYMBOL";
  return std::string(lpszKind) + "_" + std::to_string(nSymbol) + "_out" + std::to_string(nOutput);
}
