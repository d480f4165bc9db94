/*
 * Gives each symbol output a recorder row of its own, then lists the circuit's default rows after
 * them as further waveform variables.
 */
#include "tools/kestrune_cli/circuit_waveforms.h"

#include <map>

#include "model/circuit_signals.h"
#include "model/data_model.h"
#include "model/timing_recorder.h"
#include "model/timing_signals.h"

std::vector<CVcdVariable> RecordEveryOutput(const CDataModel& circuit, CTimingRecorder& recorder) {
  recorder.SyncWithCircuit(circuit);
  ApplyCircuitSignals(recorder, circuit);  // the circuit's names, probes and order
  // Taken before the loop adds rows, so the last loop visits the default rows and not the new
  // ones.
  const size_t nDefaultRows = recorder.Rows().size();
  std::vector<CVcdVariable> variables;
  std::map<const CLogicContact*, const CTimingRow*> wireOf;
  for (size_t s = 0; s < circuit.GetSymbols().size(); ++s) {
    const CLogicSymbol& symbol = *circuit.GetSymbols()[s];
    for (size_t o = 0; o < symbol.Outputs().size(); ++o) {
      const CLogicContact* pContact = symbol.Outputs()[o].get();
      const std::string strName = OutputWireName(symbol, s, o);
      const CTimingRow* pRow = recorder.AddRow(strName, symbol, {pContact});
      wireOf[pContact] = pRow;
      variables.push_back({strName, pRow});
    }
  }
  for (size_t r = 0; r < nDefaultRows; ++r) {
    const CTimingRow& row = *recorder.Row(r);
    // A single-signal row that shows a symbol output shares that output's wire row, so two names
    // refer to one recording. Buses and rows on other contacts keep their own row.
    const auto it = row.IsBus() ? wireOf.end() : wireOf.find(row.m_contacts[0]);
    variables.push_back({row.m_strName, it != wireOf.end() ? it->second : &row});
  }
  return variables;
}
