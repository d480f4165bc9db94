#include "document/test_vector_signals.h"

#include <map>

#include "model/data_model.h"

namespace {

const char* KindName(int nKind) {
  static const char* const names[] = {"NOT",   "AND",      "XOR",      "OR",       "NAND",  "NOR",  "DATA",
                                      "PULSE", "ENCODER4", "DECODER4", "ENCODER8", "MACRO", "CNCT", "TEXT"};
  return nKind >= KIND_NOT && nKind <= KIND_TEXT ? names[nKind - KIND_NOT] : "SYMBOL";
}

struct CDefaultSignal {
  const char* pszPrefix;
  bool bInput;
  bool bFromInputs;  // an encoder shows its inputs
  size_t nWidth;
};

std::optional<CDefaultSignal> DefaultSignalOf(int nKind) {
  switch (nKind) {
    case KIND_DATA: return CDefaultSignal{"D", true, false, 1};
    case KIND_PULSE: return CDefaultSignal{"P", true, false, 1};
    case KIND_DECODER4: return CDefaultSignal{"DEC", true, false, 4};
    case KIND_ENCODER4: return CDefaultSignal{"E4-", false, true, 4};
    case KIND_ENCODER8: return CDefaultSignal{"E8-", false, true, 8};
    default: return std::nullopt;
  }
}

}  // namespace

std::string CVectorSignals::OutputWireName(int nKind, size_t nSymbol, size_t nOutput) {
  return std::string(KindName(nKind)) + "_" + std::to_string(nSymbol) + "_out" + std::to_string(nOutput);
}

CVectorSignals CVectorSignals::Of(CDataModel& circuit, const SavedNameFn& savedName) {
  CVectorSignals signals;
  std::map<std::string, int> serials;
  std::vector<CVectorSignal> wires;
  for (size_t s = 0; s < circuit.GetSymbols().size(); ++s) {
    CLogicSymbol& symbol = *circuit.GetSymbols()[s];
    if (const std::optional<CDefaultSignal> source = DefaultSignalOf(symbol.m_nKind)) {
      const ContactList& contacts = source->bFromInputs ? symbol.m_inputs : symbol.m_outputs;
      CVectorSignal signal;
      signal.m_bInput = source->bInput;
      signal.m_pSymbol = &symbol;
      for (size_t i = 0; i < contacts.size() && i < source->nWidth; ++i) signal.m_contacts.push_back(contacts[i].get());
      // The serial is counted as the timing diagram counts it, even for a named symbol.
      const int nSerial = ++serials[source->pszPrefix];
      std::optional<std::string> saved;
      if (savedName) saved = savedName(symbol, source->bFromInputs ? -1 : 0);
      signal.m_strName = saved ? *saved : source->pszPrefix + std::to_string(nSerial);
      if (!signal.m_contacts.empty()) signals.m_signals.push_back(std::move(signal));
    }
    for (size_t o = 0; o < symbol.m_outputs.size(); ++o) {
      CVectorSignal wire;
      wire.m_strName = OutputWireName(symbol.m_nKind, s, o);
      wire.m_pSymbol = &symbol;
      wire.m_contacts.push_back(symbol.m_outputs[o].get());
      if (savedName && !DefaultSignalOf(symbol.m_nKind))
        if (std::optional<std::string> saved = savedName(symbol, static_cast<int>(o))) {
          // A probe's name, beside the wire's own.
          CVectorSignal probe = wire;
          probe.m_strName = *saved;
          signals.m_signals.push_back(std::move(probe));
        }
      wires.push_back(std::move(wire));
    }
  }
  for (CVectorSignal& wire : wires) signals.m_signals.push_back(std::move(wire));
  return signals;
}

const CVectorSignal* CVectorSignals::Find(std::string_view name) const {
  for (const CVectorSignal& signal : m_signals)
    if (signal.m_strName == name) return &signal;
  return nullptr;
}

std::string CVectorSignals::NameList() const {
  std::string strInputs, strOutputs;
  for (const CVectorSignal& signal : m_signals) {
    std::string& list = signal.m_bInput ? strInputs : strOutputs;
    list += (list.empty() ? "" : " ") + signal.m_strName;
  }
  return "inputs: " + (strInputs.empty() ? std::string("none") : strInputs) +
         "; outputs: " + (strOutputs.empty() ? std::string("none") : strOutputs);
}
