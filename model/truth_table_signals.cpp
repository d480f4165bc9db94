#include "model/truth_table_signals.h"

#include <map>
#include <unordered_set>

#include "model/batch_program.h"
#include "model/data_model.h"

namespace {

const char* KindName(int nKind) {
  static const char* const names[] = {"NOT",   "AND",      "XOR",      "OR",       "NAND",  "NOR",  "DATA",
                                      "PULSE", "ENCODER4", "DECODER4", "ENCODER8", "MACRO", "CNCT", "TEXT"};
  return nKind >= KIND_NOT && nKind <= KIND_TEXT ? names[nKind - KIND_NOT] : "SYMBOL";
}

// The timing diagram's name prefix of a source or display kind.
const char* DefaultPrefix(int nKind) {
  switch (nKind) {
    case KIND_DATA: return "D";
    case KIND_PULSE: return "P";
    case KIND_DECODER4: return "DEC";
    case KIND_ENCODER4: return "E4-";
    case KIND_ENCODER8: return "E8-";
    default: return "";
  }
}

bool IsSource(int nKind) { return nKind == KIND_DATA || nKind == KIND_PULSE || nKind == KIND_DECODER4; }

}  // namespace

std::string SymbolOutputName(int nKind, size_t nSymbol, size_t nOutput) {
  return std::string(KindName(nKind)) + "_" + std::to_string(nSymbol) + "_out" + std::to_string(nOutput);
}

CAnalysisSignals FindAnalysisSignals(const CDataModel& circuit, const CBatchProgram& program,
                                     const std::vector<CAnalysisProbe>& probes) {
  CAnalysisSignals signals;
  std::map<int, int> serials;  // per kind, the last number given
  size_t nSourceBit = 0;
  for (const SBatchSource& source : program.Sources()) {
    const std::string strName = DefaultPrefix(source.nKind) + std::to_string(++serials[source.nKind]);
    for (int k = source.nWidth - 1; k >= 0; --k) {
      CAnalysisInput input;
      input.m_strName = source.nWidth == 1 ? strName : strName + "[" + std::to_string(k) + "]";
      input.m_nSourceBit = nSourceBit + static_cast<size_t>(k);
      signals.m_inputs.push_back(input);
    }
    nSourceBit += static_cast<size_t>(source.nWidth);
  }

  if (!probes.empty()) {
    for (const CAnalysisProbe& probe : probes) {
      if (probe.m_pSymbol == nullptr || probe.m_nOutput >= probe.m_pSymbol->m_outputs.size()) continue;
      signals.m_outputs.push_back({probe.m_strName, probe.m_pSymbol->m_outputs[probe.m_nOutput].get()});
    }
    return signals;
  }

  std::unordered_set<const CLogicContact*> driving;
  for (const auto& pLink : circuit.GetLinks()) driving.insert(pLink->m_pSource);
  const SymbolList& symbols = circuit.GetSymbols();
  for (size_t s = 0; s < symbols.size(); ++s) {
    const CLogicSymbol& symbol = *symbols[s];
    if (symbol.m_nKind == KIND_ENCODER4 || symbol.m_nKind == KIND_ENCODER8) {
      const std::string strName = DefaultPrefix(symbol.m_nKind) + std::to_string(++serials[symbol.m_nKind]);
      for (size_t k = symbol.m_inputs.size(); k-- > 0;)
        signals.m_outputs.push_back({strName + "[" + std::to_string(k) + "]", symbol.m_inputs[k].get()});
      continue;
    }
    if (IsSource(symbol.m_nKind)) continue;
    for (size_t o = 0; o < symbol.m_outputs.size(); ++o) {
      const CLogicContact* pContact = symbol.m_outputs[o].get();
      if (!driving.contains(pContact)) signals.m_outputs.push_back({SymbolOutputName(symbol.m_nKind, s, o), pContact});
    }
  }
  return signals;
}
