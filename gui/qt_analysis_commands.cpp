/*
 * Connects the document's circuit to the analysis window. AnalyseCircuit reads the circuit on the
 * calling thread and hands the window a job, which the window's worker runs to compute the truth
 * table and turn it into the table type the window edits. In the other direction, the window's
 * build handler brings a finished circuit back to OpenBuiltCircuit, which puts it in a new
 * document.
 */
#include "gui/qt_analysis_commands.h"

#include <QWidget>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "gui/qt_analysis_window.h"
#include "model/circuit_signals.h"
#include "model/truth_table.h"
#include "resources/analysis_texts.h"
#include "resources/ids.h"

namespace {

// The engine's table as the window edits it: 0, 1, or E where the output still moved.
CAnalysedTable AnalysedTableOf(const CTruthTable& truth) {
  CAnalysedTable analysed{CFunctionTable(truth.InputNames(), truth.OutputNames()), truth.StateRowCount() > 0,
                          truth.OscillatingRowCount()};
  CFunctionTable& table = analysed.m_table;
  for (int o = 0; o < table.OutputCount(); ++o)
    for (uint64_t r = 0; r < table.RowCount(); ++r) {
      const TruthCell cell = truth.Cell(r, static_cast<size_t>(o));
      // A cell that is neither high nor low becomes E.
      table.SetCell(r, o, cell == CELL_HIGH ? CELL_1 : cell == CELL_LOW ? CELL_0 : CELL_E);
    }
  return analysed;
}

// The probes the user put on the circuit, by the names they have: the table's outputs.
std::vector<CAnalysisProbe> ProbesOf(const CDataModel& circuit) {
  std::vector<CAnalysisProbe> probes;
  // A negative nOutput must be left out before the cast to size_t, which would turn -1 into a huge
  // index.
  for (const CCircuitSignal& signal : CircuitSignals(circuit))
    if (signal.bProbe && signal.nOutput >= 0)
      probes.push_back({signal.pSymbol, static_cast<size_t>(signal.nOutput), signal.strName});
  return probes;
}

}  // namespace

CQtAnalysisCommands::CQtAnalysisCommands(CKestruneApp& app, CKestruneDoc& doc, QWidget* pParent,
                                         std::function<void()> onShown)
    : m_app(app), m_doc(doc), m_pParent(pParent), m_onShown(std::move(onShown)) {}

// The QPointer is null when the parent has already deleted the window, and deleting null does
// nothing, so either may go first.
CQtAnalysisCommands::~CQtAnalysisCommands() { delete m_pWindow.data(); }

bool CQtAnalysisCommands::OnCommand(UINT nID) {
  if (nID != ID_CIRCUIT_ANALYSE) return false;
  AnalyseCircuit();
  return true;
}

bool CQtAnalysisCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID != ID_CIRCUIT_ANALYSE) return false;
  pCmdUI->Enable(m_doc.Circuit() != nullptr);
  return true;
}

void CQtAnalysisCommands::AnalyseCircuit() {
  if (!m_doc.Circuit()) return;
  // A hidden window is kept and shown again; the QPointer turns null if Qt deletes it, and the
  // next call then makes a new one.
  if (!m_pWindow) {
    m_pWindow = new CQtAnalysisWindow(m_pParent);
    m_pWindow->SetBuildHandler([this](CBuiltCircuit built) { OpenBuiltCircuit(std::move(built)); });
  }
  m_pWindow->show();
  m_pWindow->raise();
  m_pWindow->activateWindow();
  // The circuit is read now; the table is computed from what was read while the user
  // goes on editing.
  const CDataModel& circuit = *m_doc.Circuit();
  auto pAnalysis = std::make_shared<CCircuitAnalysis>(circuit, ProbesOf(circuit));
  m_pWindow->StartAnalysis([pAnalysis](const std::function<bool(uint64_t, uint64_t)>& progress,
                                       const std::atomic<bool>& bCancel,
                                       std::string& strProblem) -> std::optional<CAnalysedTable> {
    if (!pAnalysis->IsReady()) {
      strProblem = pAnalysis->TooManyInputs() ? analysis_text::kTooManyInputBits : analysis_text::kNotAnalysable;
      return std::nullopt;
    }
    const std::unique_ptr<CTruthTable> pTable = pAnalysis->ComputeTable(progress, &bCancel);
    // With no table and strProblem still empty, the window shows its cancelled text.
    if (!pTable) return std::nullopt;
    return AnalysedTableOf(*pTable);
  });
}

bool CQtAnalysisCommands::OpenBuiltCircuit(CBuiltCircuit built) {
  // A missing circuit is refused before New is asked for, so the current document stays as it is.
  if (!built.m_pCircuit || !m_app.OnFileNew()) return false;
  m_doc.SetCircuit(std::shared_ptr<CDataModel>(std::move(built.m_pCircuit)));
  m_doc.SetModifiedFlag(true);
  if (m_onShown) m_onShown();
  return true;
}
