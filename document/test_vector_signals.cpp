#include "document/test_vector_signals.h"

#include "model/circuit_signals.h"
#include "model/data_model.h"

CVectorSignals CVectorSignals::Of(CDataModel& circuit) {
  CVectorSignals signals;
  // The circuit's own signals, by the names it gives them: its data bits, pulse
  // generators and decoders are inputs; its encoders and probes outputs.
  for (const CCircuitSignal& own : CircuitSignals(circuit)) {
    CVectorSignal signal;
    signal.m_strName = own.strName;
    signal.m_bInput = !own.bProbe && own.nOutput != CSignalMark::kWholeSymbol;
    signal.m_pSymbol = circuit.GetSymbols()[own.nSymbol].get();
    // The circuit is ours to change: its contacts are handed out as the runner sets them.
    for (const CLogicContact* pContact : own.contacts)
      signal.m_contacts.push_back(const_cast<CLogicContact*>(pContact));
    if (!signal.m_contacts.empty()) signals.m_signals.push_back(std::move(signal));
  }
  // Every output under its waveform name, as kestrune-cli simulate --vcd writes it.
  for (size_t s = 0; s < circuit.GetSymbols().size(); ++s) {
    CLogicSymbol& symbol = *circuit.GetSymbols()[s];
    for (size_t o = 0; o < symbol.Outputs().size(); ++o) {
      CVectorSignal wire;
      wire.m_strName = OutputWireName(symbol, s, o);
      wire.m_pSymbol = &symbol;
      wire.m_contacts.push_back(symbol.Outputs()[o].get());
      signals.m_signals.push_back(std::move(wire));
    }
  }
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
