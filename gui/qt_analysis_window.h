// The analysis window ("Análisis del circuito"): the truth table of the circuit, the
// minimised sum of products and product of sums of every output, and the Karnaugh map of
// one output. The three follow each other: a click on an output cell (in the table or on
// the map) steps it 0 -> 1 -> X -> 0, and expressions typed and applied make a new table.
// "Construir circuito" builds a circuit from the expressions (the ones applied, else the
// minimised sums of products) with the chosen gates.
//
// Long work (the table of a circuit, minimising large tables) runs on a worker thread
// while a progress bar with "Cancelar" shows; the window stays responsive.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "document/circuit_builder.h"
#include "model/expression_parser.h"
#include "model/function_table.h"
#include "model/minimised_forms.h"

class CQtAnalysisTableModel;
class CQtKarnaughWidget;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTextBrowser;
class QTimer;

// A table made by some long work, and what the window should say about it.
struct CAnalysedTable {
  CFunctionTable m_table;
  bool m_bHoldsState = false;       // rows end otherwise from the all-low state
  uint64_t m_nOscillatingRows = 0;  // rows still changing at the bound
};

// The long work: called on the worker thread with a progress callback (rows done, rows;
// false: stop) and the cancel flag. Nothing: cancelled or impossible (pstrProblem says why).
using AnalysisJob =
    std::function<std::optional<CAnalysedTable>(const std::function<bool(uint64_t, uint64_t)>& progress,
                                                const std::atomic<bool>& bCancel, std::string& strProblem)>;

class CQtAnalysisWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CQtAnalysisWindow(QWidget* pParent = nullptr);
  ~CQtAnalysisWindow() override;

  // Runs the job on the worker thread (a job still running is cancelled first), then
  // minimises every output and shows the result.
  void StartAnalysis(AnalysisJob job);
  // A table shown at once (minimised on the worker thread as well).
  void ShowTable(CAnalysedTable table);
  bool IsBusy() const { return m_worker.joinable(); }
  // Cancels the running work, as "Cancelar" does.
  void Cancel();

  const CFunctionTable& Table() const;
  const std::vector<CMinimisedForms>& Forms() const { return m_forms; }
  // Applies the text as the expressions of a new table; false (and the error shown under
  // the text) when it does not read.
  bool ApplyExpressions(const QString& text);
  // "Construir circuito" hands the circuit built with the chosen gates to this handler,
  // which opens it as a new document.
  void SetBuildHandler(std::function<void(CBuiltCircuit)> onBuild) { m_onBuild = std::move(onBuild); }
  // The expressions "Construir circuito" builds from now.
  std::optional<CExpressionSet> ExpressionsToBuild() const;
  void BuildCircuit(int nGates);
  // The row of table commands (copy, export): other table commands join it here.
  QHBoxLayout* TableActions() const { return m_pTableActions; }

  // Parts, for tests.
  QTableView* TableView() const { return m_pTableView; }
  CQtAnalysisTableModel* TableModel() const { return m_pModel; }
  CQtKarnaughWidget* MapWidget() const { return m_pMap; }
  QComboBox* MapOutputBox() const { return m_pMapOutput; }
  QComboBox* GateBox() const { return m_pGates; }
  QPlainTextEdit* ExpressionEdit() const { return m_pExpressionEdit; }
  QLabel* ExpressionError() const { return m_pExpressionError; }
  QTextBrowser* FormsView() const { return m_pForms; }
  QLabel* StatusLabel() const { return m_pStatus; }
  QProgressBar* ProgressBar() const { return m_pProgress; }
  QPushButton* CancelButton() const { return m_pCancel; }
  QString TableText() const;
  // The table as a vectors file: a row per line, an output that is X or oscillates is
  // not checked.
  std::string VectorsText() const;

 signals:
  // The worker's work is shown (or was cancelled).
  void analysisFinished();

 protected:
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  struct CWorkResult {
    std::optional<CAnalysedTable> table;
    std::vector<CMinimisedForms> forms;
    std::string strProblem;
  };

  CQtAnalysisTableModel* m_pModel = nullptr;
  QTableView* m_pTableView = nullptr;
  QLabel* m_pStatus = nullptr;
  QProgressBar* m_pProgress = nullptr;
  QPushButton* m_pCancel = nullptr;
  QTextBrowser* m_pForms = nullptr;
  QPlainTextEdit* m_pExpressionEdit = nullptr;
  QLabel* m_pExpressionError = nullptr;
  CQtKarnaughWidget* m_pMap = nullptr;
  QComboBox* m_pMapOutput = nullptr;
  QRadioButton* m_pMapProducts = nullptr;
  QComboBox* m_pGates = nullptr;
  QHBoxLayout* m_pTableActions = nullptr;
  QTimer* m_pProgressTimer = nullptr;

  std::vector<CMinimisedForms> m_forms;
  bool m_bHoldsState = false;
  uint64_t m_nOscillatingRows = 0;
  // The expressions last applied, while the table is still theirs.
  std::optional<CExpressionSet> m_applied;
  std::function<void(CBuiltCircuit)> m_onBuild;

  std::thread m_worker;
  std::atomic<bool> m_bCancel{false};
  std::atomic<uint64_t> m_nDone{0};
  std::atomic<uint64_t> m_nTotal{0};
  std::atomic<bool> m_bMinimising{false};
  std::mutex m_resultMutex;
  std::unique_ptr<CWorkResult> m_pResult;

  void BuildLayout();
  void JoinWorker();
  void OnWorkDone();
  void ShowProgress();
  void ShowResult(CFunctionTable table, std::vector<CMinimisedForms> forms);
  void OnCellToggled(int nOutput);
  void RefreshForms();
  void RefreshMap();
  void RefreshStatus();
  void WriteExpressionsFromForms();
  void CopyAsText();
  void ExportCsv();
  void ExportVectors();
  // Asks for a file of the filter's kind (the suffix added to a name without one) and
  // writes it through write, showing its progress
  // with Cancelar when it takes long. A cancelled or failed write leaves no file, and any
  // previous file of that name as it was.
  void ExportTable(const QString& strCaption, const QString& strFilter, const QString& strSuffix,
                   const std::function<bool(std::ostream&, const TableWriteProgress&)>& write);
};
