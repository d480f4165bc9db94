#include "model/timing_signals.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "model/circuit_signals.h"
#include "model/data_model.h"
#include "model/timing_recorder.h"

namespace {

// One row seen as a signal of the circuit. nSymbol is the symbol's place in the circuit, the key
// for sorting; pRow is borrowed from the recorder.
struct CRowSignal {
  const CTimingRow* pRow;
  size_t nSymbol;
  int nOutput;
  bool bProbe;
};

}  // namespace

// Adds missing probes but no default rows: an own signal whose symbol has no default row yet is
// skipped, so the recorder must be synced with the circuit first.
void ApplyCircuitSignals(CTimingRecorder& recorder, const CDataModel& circuit) {
  const std::vector<CCircuitSignal> signals = CircuitSignals(circuit);
  std::set<std::pair<const CLogicSymbol*, int>> wantedProbes;
  for (const CCircuitSignal& signal : signals)
    if (signal.bProbe) wantedProbes.emplace(signal.pSymbol, signal.nOutput);

  // Probes the circuit no longer has go; those it has that the rows lack come.
  std::vector<const CLogicContact*> goneProbes;
  // Collected first and removed afterwards, because RemoveProbe erases from the very list walked
  // here.
  for (const auto& pRow : recorder.Rows())
    if (pRow->m_nOrigin == ROW_PROBE && wantedProbes.count({pRow->m_pSymbol, pRow->m_nOutput}) == 0)
      goneProbes.push_back(pRow->m_contacts.front());
  for (const CLogicContact* pContact : goneProbes) recorder.RemoveProbe(pContact);
  // Filled after the removals, so no entry points at a deleted row. AddProbe below may regrow the
  // list, but the rows are held by pointer and stay where they are.
  std::map<std::pair<const CLogicSymbol*, int>, CTimingRow*> probeRows;
  std::unordered_map<const CLogicSymbol*, CTimingRow*> ownRows;
  for (const auto& pRow : recorder.Rows()) {
    if (pRow->m_nOrigin == ROW_PROBE) probeRows[{pRow->m_pSymbol, pRow->m_nOutput}] = pRow.get();
    if (pRow->m_nOrigin == ROW_DEFAULT) ownRows.emplace(pRow->m_pSymbol, pRow.get());
  }

  std::vector<const CTimingRow*> order;
  order.reserve(signals.size());
  for (const CCircuitSignal& signal : signals) {
    CTimingRow* pRow = nullptr;
    if (signal.bProbe) {
      auto it = probeRows.find({signal.pSymbol, signal.nOutput});
      pRow = it != probeRows.end() ? it->second : recorder.AddProbe(*signal.pSymbol, signal.nOutput);
    } else if (auto it = ownRows.find(signal.pSymbol); it != ownRows.end()) {
      pRow = it->second;
    }
    if (pRow == nullptr) continue;
    pRow->m_strName = signal.strName;
    pRow->m_bHidden = signal.bHidden;
    order.push_back(pRow);
  }

  // Rows are moved only when they stand out of the signals' order (rarely: after an open
  // or an undo), each move a walk of the rows.
  const TimingRowList& rows = recorder.Rows();
  bool bInOrder = order.size() <= rows.size();
  for (size_t i = 0; bInOrder && i < order.size(); ++i) bInOrder = rows[i].get() == order[i];
  if (bInOrder) return;
  // Places before i are already settled, so each row moves forward or stays. With rows A B C and
  // order C A, C goes to 0, giving C A B, and A already stands at 1. Rows outside the order end up
  // behind, in their old sequence.
  for (size_t i = 0; i < order.size(); ++i) {
    const int nIndex = recorder.IndexOf(order[i]);
    if (nIndex >= 0) recorder.MoveRow(static_cast<size_t>(nIndex), i);
  }
}

std::vector<std::pair<CLogicSymbol*, SignalMarkList>> MarksForRows(const CTimingRecorder& recorder,
                                                                   const CDataModel& circuit) {
  const SymbolList& symbols = circuit.GetSymbols();
  std::map<const CLogicSymbol*, size_t> placeOf;
  for (size_t i = 0; i < symbols.size(); ++i) placeOf[symbols[i].get()] = i;

  // The rows that are signals of the circuit, in the rows' order.
  std::vector<CRowSignal> rows;
  for (const auto& pRow : recorder.Rows()) {
    if (pRow->m_nOrigin != ROW_DEFAULT && pRow->m_nOrigin != ROW_PROBE) continue;
    const auto it = placeOf.find(pRow->m_pSymbol);
    if (it == placeOf.end()) continue;
    int nOutput = pRow->m_nOutput;
    if (pRow->m_nOrigin == ROW_DEFAULT) {
      std::string strPrefix;
      std::vector<const CLogicContact*> contacts;
      if (!SymbolOwnSignal(*pRow->m_pSymbol, strPrefix, nOutput, contacts)) continue;
    }
    rows.push_back({pRow.get(), it->second, nOutput, pRow->m_nOrigin == ROW_PROBE});
  }

  // The usual order: the symbols' own signals in circuit order, then the probes.
  std::vector<CRowSignal> usual = rows;
  std::stable_sort(usual.begin(), usual.end(), [](const CRowSignal& a, const CRowSignal& b) {
    if (a.bProbe != b.bProbe) return !a.bProbe;
    if (a.nSymbol != b.nSymbol) return a.nSymbol < b.nSymbol;
    return a.nOutput < b.nOutput;
  });
  const bool bUsualOrder = std::equal(rows.begin(), rows.end(), usual.begin(),
                                      [](const CRowSignal& a, const CRowSignal& b) { return a.pRow == b.pRow; });

  // A symbol's own signal that shows the name the circuit gives it without a mark keeps
  // none. The circuit numbers the unnamed among themselves, each prefix from 1, past the
  // names the probes and the named signals hold (CircuitSignals). Deciding in the usual
  // order gives the same names: a row whose number would be a later row's name cannot show
  // it (no two rows share a name), so it is named itself.
  std::set<std::string> taken;
  for (const CRowSignal& row : usual)
    if (row.bProbe) taken.insert(row.pRow->m_strName);
  std::map<std::string, int> nextSerial;
  std::set<const CTimingRow*> automatic;
  for (const CRowSignal& row : usual) {
    if (row.bProbe) continue;
    std::string strPrefix;
    int nOutput = 0;
    std::vector<const CLogicContact*> contacts;
    SymbolOwnSignal(*row.pRow->m_pSymbol, strPrefix, nOutput, contacts);
    int& nSerial = nextSerial.try_emplace(strPrefix, 1).first->second;
    int nNext = nSerial;
    std::string strNumbered;
    do {
      strNumbered = strPrefix + std::to_string(nNext++);
    } while (taken.count(strNumbered) != 0);
    if (row.pRow->m_strName == strNumbered) {
      nSerial = nNext;
      automatic.insert(row.pRow);
    }
    taken.insert(row.pRow->m_strName);
  }

  std::map<const CLogicSymbol*, SignalMarkList> wanted;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CTimingRow& row = *rows[i].pRow;
    CSignalMark mark;
    mark.m_nOutput = rows[i].nOutput;
    mark.m_bProbe = rows[i].bProbe;
    mark.m_bHidden = row.m_bHidden;
    mark.m_nRow = bUsualOrder ? -1 : static_cast<int32_t>(i);
    if (mark.m_bProbe || automatic.count(&row) == 0) mark.m_strName = MakeValidSignalName(row.m_strName);
    if (mark.m_bProbe || mark.m_bHidden || mark.m_nRow >= 0 || !mark.m_strName.empty())
      wanted[row.m_pSymbol].push_back(std::move(mark));
  }

  std::vector<std::pair<CLogicSymbol*, SignalMarkList>> changes;
  for (const auto& pSymbol : symbols) {
    auto it = wanted.find(pSymbol.get());
    SignalMarkList marks = it == wanted.end() ? SignalMarkList{} : std::move(it->second);
    if (marks != pSymbol->GetSignalMarks()) changes.emplace_back(pSymbol.get(), std::move(marks));
  }
  return changes;
}
