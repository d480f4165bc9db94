#include "editor/timing_diagram.h"

#include <algorithm>
#include <filesystem>

#include "document/kestrune_doc.h"
#include "document/timing_export.h"
#include "editor/timing_layout.h"
#include "model/logic_symbol.h"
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

void CTimingDiagram::SyncWithCircuit() {
  if (!m_bRowsStale || !m_doc.m_pDataModel) return;
  m_recorder.SyncWithCircuit(*m_doc.m_pDataModel);
  m_bRowsStale = false;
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
  std::vector<CTakenRow> rows = m_recorder.TakeRowsOf(symbol);
  std::erase_if(m_goneSymbols, [&](const CGoneSymbol& gone) { return gone.pSymbol == &symbol; });
  if (!rows.empty()) {
    if (m_goneSymbols.size() >= kMaxGoneSymbols) m_goneSymbols.erase(m_goneSymbols.begin());
    m_goneSymbols.push_back(CGoneSymbol{&symbol, symbol.m_nKind, symbol.m_ptPos, std::move(rows)});
  }
  Changed();
}

void CTimingDiagram::OnSymbolAdded(CLogicSymbol& symbol, size_t /*nIndex*/) {
  m_bRowsStale = true;
  const auto it = std::find_if(m_goneSymbols.begin(), m_goneSymbols.end(),
                               [&](const CGoneSymbol& gone) { return gone.pSymbol == &symbol; });
  if (it == m_goneSymbols.end()) return;
  if (it->nKind == symbol.m_nKind && it->ptPos == symbol.m_ptPos) {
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

void CTimingDiagram::SaveLayout() {
  if (m_pSettings == nullptr || m_doc.GetPathName().empty() || m_doc.IsModified() || !m_doc.m_pDataModel) return;
  SyncWithCircuit();
  m_pSettings->WriteValue(TimingLayoutKey(m_doc.GetPathName()), DescribeTimingLayout(m_recorder, *m_doc.m_pDataModel));
}

void CTimingDiagram::RestoreLayout() {
  if (m_pSettings == nullptr || m_doc.GetPathName().empty() || !m_doc.m_pDataModel) return;
  const std::optional<std::string> layout = m_pSettings->ReadValue(TimingLayoutKey(m_doc.GetPathName()));
  if (layout) ApplyTimingLayout(m_recorder, *m_doc.m_pDataModel, *layout);
}

void CTimingDiagram::OnRowsMoved() {
  SaveLayout();
  Changed();
}

bool CTimingDiagram::ToggleProbe(const CLogicSymbol& symbol, int nOutput) {
  SyncWithCircuit();
  const bool bAdded = m_recorder.ToggleProbe(symbol, nOutput);
  SaveLayout();
  Changed();
  return bAdded;
}

void CTimingDiagram::RenameRow(size_t nRow, const std::string& strName) {
  m_recorder.RenameRow(nRow, strName);
  SaveLayout();
  Changed();
}

void CTimingDiagram::SetRowHidden(size_t nRow, bool bHidden) {
  m_recorder.SetHidden(nRow, bHidden);
  SaveLayout();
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
      if (m_showPanel) m_showPanel(!(m_isPanelShown && m_isPanelShown()));
      return true;
    case ID_FILE_EXPORT_TIMING: OnExport(); return true;
    case ID_TIMING_CLEAR: OnClearHistory(); return true;
    default: return false;
  }
}

bool CTimingDiagram::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  switch (pCmdUI->m_nID) {
    case ID_VIEW_TIMING:
      pCmdUI->Enable(static_cast<bool>(m_showPanel));
      pCmdUI->SetCheck(m_isPanelShown && m_isPanelShown() ? 1 : 0);
      return true;
    case ID_FILE_EXPORT_TIMING: pCmdUI->Enable(m_pShell != nullptr); return true;
    case ID_TIMING_CLEAR: pCmdUI->Enable(true); return true;
    default: return false;
  }
}
