/*
 * Turns a compiled circuit into the named input bits and output contacts of its truth table. Names
 * come first, from the circuit's own signals; the program's sources then become inputs, and
 * outputs come from probes or, without any, from encoders and unconnected contacts. The results
 * point into the circuit's symbols and contacts.
 */
#include "model/truth_table_signals.h"

#include <unordered_map>
#include <unordered_set>

#include "model/batch_program.h"
#include "model/circuit_signals.h"
#include "model/data_model.h"
#include "model/symbol_kind_registry.h"

namespace {

bool IsSource(int nKind) { return nKind == KIND_DATA || nKind == KIND_PULSE || nKind == KIND_DECODER4; }

}  // namespace

CAnalysisSignals FindAnalysisSignals(const CDataModel& circuit, const CBatchProgram& program,
                                     const std::vector<CAnalysisProbe>& probes) {
  CAnalysisSignals signals;
  // The names the circuit gives its sources and displays (saved, or the defaults D1, P1,
  // DEC1, E4-1...), and the probes it keeps, in the timing diagram's order.
  std::unordered_map<const CLogicSymbol*, std::string> ownNames;
  std::vector<CAnalysisProbe> savedProbes;
  // A probe with a negative output number is dropped, as it would turn into a huge index when made
  // unsigned.
  for (const CCircuitSignal& signal : CircuitSignals(circuit)) {
    if (!signal.bProbe)
      ownNames.emplace(signal.pSymbol, signal.strName);
    else if (signal.nOutput >= 0)
      savedProbes.push_back({signal.pSymbol, static_cast<size_t>(signal.nOutput), signal.strName});
  }
  auto nameOf = [&](const CLogicSymbol& symbol) {
    auto it = ownNames.find(&symbol);
    if (it != ownNames.end()) return it->second;
    const CSymbolKindInfo* pKind = symbol.KindInfo();  // a damaged symbol without its signal
    return std::string(pKind != nullptr ? pKind->lpszShortName : "SYMBOL");
  };
  // First bit of the current source, counted over all sources. A one-bit source followed by a
  // four-bit one gives bit 0, then 4, 3, 2, 1: the highest bit is listed first but keeps its place
  // in the program's order.
  size_t nSourceBit = 0;
  for (const SBatchSource& source : program.Sources()) {
    const std::string strName = nameOf(*source.pSymbol);
    for (int k = source.nWidth - 1; k >= 0; --k) {
      CAnalysisInput input;
      input.m_strName = source.nWidth == 1 ? strName : strName + "[" + std::to_string(k) + "]";
      input.m_nSourceBit = nSourceBit + static_cast<size_t>(k);
      signals.m_inputs.push_back(input);
    }
    nSourceBit += static_cast<size_t>(source.nWidth);
  }

  // Probes from the caller replace the saved ones entirely; the two lists are never merged.
  const std::vector<CAnalysisProbe>& chosen = probes.empty() ? savedProbes : probes;
  if (!chosen.empty()) {
    for (const CAnalysisProbe& probe : chosen) {
      // A probe without a symbol or with an output the symbol lacks is skipped; if all are skipped
      // the outputs stay empty, with no fall back to the displays.
      if (probe.m_pSymbol == nullptr || probe.m_nOutput >= probe.m_pSymbol->Outputs().size()) continue;
      signals.m_outputs.push_back({probe.m_strName, probe.m_pSymbol->Outputs()[probe.m_nOutput].get()});
    }
    return signals;
  }

  std::unordered_set<const CLogicContact*> driving;
  for (const auto& pLink : circuit.GetLinks()) driving.insert(pLink->m_pSource);
  const SymbolList& symbols = circuit.GetSymbols();
  for (size_t s = 0; s < symbols.size(); ++s) {
    const CLogicSymbol& symbol = *symbols[s];
    if (symbol.Kind() == KIND_ENCODER4 || symbol.Kind() == KIND_ENCODER8) {
      const std::string strName = nameOf(symbol);
      // The test comes before the decrement, so the unsigned index runs down to 0 and stops
      // without wrapping.
      for (size_t k = symbol.Inputs().size(); k-- > 0;)
        signals.m_outputs.push_back({strName + "[" + std::to_string(k) + "]", symbol.Inputs()[k].get()});
      continue;
    }
    if (IsSource(symbol.Kind())) continue;
    for (size_t o = 0; o < symbol.Outputs().size(); ++o) {
      const CLogicContact* pContact = symbol.Outputs()[o].get();
      if (!driving.contains(pContact)) signals.m_outputs.push_back({OutputWireName(symbol, s, o), pContact});
    }
  }
  return signals;
}
