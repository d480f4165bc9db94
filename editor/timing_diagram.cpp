#include "editor/timing_diagram.h"

#include <algorithm>
#include <filesystem>

#include "document/kestrune_doc.h"
#include "document/timing_export.h"
#include "editor/timing_layout.h"
#include "model/circuit_signals.h"
#include "model/logic_symbol.h"
#include "model/timing_signals.h"
#include "platform/document.h"
#include "platform/settings.h"
#include "resources/ids.h"

namespace {
// The dialog shows the label with its patterns after it; the patterns are the dialog's
// own list (blank-separated), and the name's extension picks the format.
constexpr const char* kExportFilterName = "Cronograma";
constexpr const char* kExportPattern = "*.vcd *.csv";
}  // namespace

CTimingDiagram::CTimingDiagram(CKestruneDoc& doc) : m_doc(doc) { m_doc.AddCircuitListener(this); }

CTimingDiagram::~CTimingDiagram() {
  ListenTo(nullptr);
  m_doc.RemoveCircuitListener(this);
}

void CTimingDiagram::ListenTo(CSimulationClock* pClock) {
  if (m_pClock != nullptr) m_pClock->RemoveStepListener(this);
  m_pClock = pClock;
  if (m_pClock != nullptr) m_pClock->AddStepListener(this);
}

// The rows show the circuit's signals: its names, probes, order and hidden rows.
void CTimingDiagram::SyncWithCircuit() {
  if (!m_bRowsStale || !m_doc.Circuit()) return;
  m_recorder.SyncWithCircuit(*m_doc.Circuit());
  ApplyCircuitSignals(m_recorder, *m_doc.Circuit());
  m_bRowsStale = false;
}

// The rows as the user left them become the circuit's marks, as one step that can be
// undone; the file keeps them with the circuit.
void CTimingDiagram::StoreRowsInCircuit() {
  if (!m_doc.Circuit()) return;
  std::vector<std::pair<CLogicSymbol*, SignalMarkList>> changes = MarksForRows(m_recorder, *m_doc.Circuit());
  if (changes.empty()) return;
  std::vector<CLogicSymbol*> symbols;
  for (const auto& change : changes) symbols.push_back(change.first);
  {
    CUndoStep step(&m_doc.GetUndoHistory(), UNDO_SIGNALS);
    m_doc.Circuit()->ChangeSymbols(symbols, [&changes] {
      for (auto& [pSymbol, marks] : changes) pSymbol->SetSignalMarks(std::move(marks));
    });
  }
  m_doc.SetModifiedFlag(true);
}

void CTimingDiagram::OnLogicStep(CDataModel& /*circuit*/, const CSimulationClock& clock) {
  RecordStep(clock.GetDelay());
}

void CTimingDiagram::RecordStep(int nTicks) {
  SyncWithCircuit();
  m_nTime += nTicks;
  m_recorder.RecordStep(m_nTime);
  Changed();
}

void CTimingDiagram::OnSymbolRemoving(CLogicSymbol& symbol, size_t /*nIndex*/) {
  // The default names of those that stay follow their places.
  m_bRowsStale = true;
  std::vector<CTakenRow> rows = m_recorder.TakeRowsOf(symbol);
  std::erase_if(m_goneSymbols, [&](const CGoneSymbol& gone) { return gone.pSymbol == &symbol; });
  if (!rows.empty()) {
    if (m_goneSymbols.size() >= kMaxGoneSymbols) m_goneSymbols.erase(m_goneSymbols.begin());
    m_goneSymbols.push_back(CGoneSymbol{&symbol, symbol.Kind(), symbol.Pos(), std::move(rows)});
  }
  Changed();
}

void CTimingDiagram::OnSymbolAdded(CLogicSymbol& symbol, size_t /*nIndex*/) {
  m_bRowsStale = true;
  const auto it = std::find_if(m_goneSymbols.begin(), m_goneSymbols.end(),
                               [&](const CGoneSymbol& gone) { return gone.pSymbol == &symbol; });
  if (it == m_goneSymbols.end()) return;
  if (it->nKind == symbol.Kind() && it->ptPos == symbol.Pos()) {
    m_recorder.PutBackRows(symbol, std::move(it->rows));
    Changed();
  }
  m_goneSymbols.erase(it);
}

// A symbol's contacts may be others after a change (a macro read anew).
void CTimingDiagram::OnSymbolChanged(CLogicSymbol& /*symbol*/) { m_bRowsStale = true; }

void CTimingDiagram::OnCircuitReplacing(CDataModel& /*circuit*/) {
  m_bRowsStale = true;
  m_recorder.Reset();
  m_goneSymbols.clear();
  Changed();
}

void CTimingDiagram::OnDocumentChanged() {
  m_bRowsStale = true;
  m_recorder.Reset();
  m_goneSymbols.clear();
  m_panel.ClearHistory();
  m_nTime = 0;
  SyncWithCircuit();
  RestoreLayout();
  Changed();
}

// The file now holds the rows: the copy that earlier versions kept in the settings goes.
void CTimingDiagram::SaveLayout() {
  if (m_pSettings == nullptr || m_doc.GetPathName().empty() || m_doc.IsModified()) return;
  const std::string strKey = TimingLayoutKey(m_doc.GetPathName());
  if (m_pSettings->ReadValue(strKey)) m_pSettings->RemoveValue(strKey);
}

// A circuit whose file keeps no rows may have had them kept in the settings by an earlier
// version: they are brought back and become the circuit's, for its next save to keep.
void CTimingDiagram::RestoreLayout() {
  if (m_pSettings == nullptr || m_doc.GetPathName().empty() || !m_doc.Circuit()) return;
  const CDataModel& circuit = *m_doc.Circuit();
  if (std::any_of(circuit.GetSymbols().begin(), circuit.GetSymbols().end(),
                  [](const auto& pSymbol) { return !pSymbol->GetSignalMarks().empty(); }))
    return;
  const std::optional<std::string> layout = m_pSettings->ReadValue(TimingLayoutKey(m_doc.GetPathName()));
  if (!layout) return;
  ApplyTimingLayout(m_recorder, circuit, *layout);
  // Not an edit: the circuit is still the file's until it is saved.
  for (auto& [pSymbol, marks] : MarksForRows(m_recorder, circuit)) pSymbol->SetSignalMarks(std::move(marks));
}

void CTimingDiagram::MoveRow(size_t nFrom, size_t nTo) {
  m_recorder.MoveRow(nFrom, nTo);
  OnRowsMoved();
}

void CTimingDiagram::OnRowsMoved() {
  StoreRowsInCircuit();
  Changed();
}

bool CTimingDiagram::ToggleProbe(const CLogicSymbol& symbol, int nOutput) {
  SyncWithCircuit();
  const bool bAdded = m_recorder.ToggleProbe(symbol, nOutput);
  StoreRowsInCircuit();
  Changed();
  return bAdded;
}

bool CTimingDiagram::CanRenameRow(size_t nRow, const std::string& strName) const {
  if (nRow >= m_recorder.Rows().size() || !IsValidSignalName(strName)) return false;
  for (size_t i = 0; i < m_recorder.Rows().size(); ++i)
    if (i != nRow && m_recorder.Rows()[i]->m_strName == strName) return false;
  return true;
}

bool CTimingDiagram::RenameRow(size_t nRow, const std::string& strName) {
  SyncWithCircuit();
  if (!CanRenameRow(nRow, strName)) return false;
  m_recorder.RenameRow(nRow, strName);
  StoreRowsInCircuit();
  Changed();
  return true;
}

void CTimingDiagram::SetRowHidden(size_t nRow, bool bHidden) {
  m_recorder.SetHidden(nRow, bHidden);
  StoreRowsInCircuit();
  Changed();
}

void CTimingDiagram::OnClearHistory() {
  m_panel.ClearHistory();
  m_nTime = 0;
  Changed();
}

std::string CTimingDiagram::ScopeName() const {
  const std::string& title = m_doc.GetTitle();
  const std::string stem = std::filesystem::path(title).stem().string();
  return stem.empty() ? std::string("circuito") : stem;
}

bool CTimingDiagram::OnExport() {
  if (m_pShell == nullptr) return false;
  const std::optional<std::string> path =
      m_pShell->GetSaveFileName(ScopeName() + ".vcd", kExportFilterName, kExportPattern, "vcd");
  if (!path) return false;
  return ExportTimingDiagram(*m_pShell, *path, m_recorder, ScopeName());
}

bool CTimingDiagram::OnCommand(UINT nID) {
  switch (nID) {
    case ID_VIEW_TIMING:
      if (m_pPanelWindow != nullptr) m_pPanelWindow->ShowPanel(!m_pPanelWindow->IsPanelShown());
      return true;
    case ID_FILE_EXPORT_TIMING: OnExport(); return true;
    case ID_TIMING_CLEAR: OnClearHistory(); return true;
    default: return false;
  }
}

bool CTimingDiagram::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  switch (pCmdUI->m_nID) {
    case ID_VIEW_TIMING:
      pCmdUI->Enable(m_pPanelWindow != nullptr);
      pCmdUI->SetCheck(m_pPanelWindow != nullptr && m_pPanelWindow->IsPanelShown() ? 1 : 0);
      return true;
    case ID_FILE_EXPORT_TIMING: pCmdUI->Enable(m_pShell != nullptr); return true;
    case ID_TIMING_CLEAR: pCmdUI->Enable(true); return true;
    default: return false;
  }
}
