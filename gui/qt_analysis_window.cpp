/*
 * Lays out a dialog that shows a truth table, minimises its outputs and lets the user edit, copy,
 * export or build from it. Tables arrive through StartAnalysis, directly or by ShowTable: a worker
 * thread runs the job and the minimising, leaves the result under a mutex and queues OnWorkDone,
 * which shows it on the window's own thread. The model holds the table and m_forms the minimised
 * forms, in the order of the outputs; a toggled cell updates both. The worker touches no widget
 * and shares only flags, counters and the result with the window.
 */
#include "gui/qt_analysis_window.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <sstream>

#include "gui/qt_analysis_table_model.h"
#include "gui/qt_device_stream.h"
#include "gui/qt_karnaugh_widget.h"
#include "model/test_vector_file.h"
#include "resources/analysis_texts.h"

namespace {

QString Text(const char* psz) { return QString::fromUtf8(psz); }

QString HtmlEscaped(const std::string& str) { return QString::fromStdString(str).toHtmlEscaped(); }

}  // namespace

CQtAnalysisWindow::CQtAnalysisWindow(QWidget* pParent) : QDialog(pParent) {
  setObjectName(QStringLiteral("analysisWindow"));
  setWindowTitle(Text(analysis_text::kWindowTitle));
  setModal(false);
  BuildLayout();
  resize(980, 620);
}

CQtAnalysisWindow::~CQtAnalysisWindow() {
  // A std::thread destroyed while joinable ends the program, and the worker uses members of this
  // window, so it is told to stop and waited for before they go.
  m_bCancel = true;
  JoinWorker();
}

void CQtAnalysisWindow::BuildLayout() {
  auto* pLayout = new QVBoxLayout(this);

  // What the window says about the table, and the progress of long work.
  auto* pTop = new QHBoxLayout;
  m_pStatus = new QLabel(this);
  m_pStatus->setObjectName(QStringLiteral("analysisStatus"));
  m_pStatus->setWordWrap(true);
  m_pProgress = new QProgressBar(this);
  m_pProgress->setObjectName(QStringLiteral("analysisProgress"));
  m_pProgress->setMinimumWidth(220);
  m_pCancel = new QPushButton(Text(analysis_text::kCancel), this);
  m_pCancel->setObjectName(QStringLiteral("analysisCancel"));
  connect(m_pCancel, &QPushButton::clicked, this, &CQtAnalysisWindow::Cancel);
  pTop->addWidget(m_pStatus, 1);
  pTop->addWidget(m_pProgress);
  pTop->addWidget(m_pCancel);
  pLayout->addLayout(pTop);
  m_pProgress->hide();
  m_pCancel->hide();

  auto* pSplitter = new QSplitter(Qt::Horizontal, this);
  m_pModel = new CQtAnalysisTableModel(this);
  m_pTableView = new QTableView(pSplitter);
  m_pTableView->setObjectName(QStringLiteral("analysisTable"));
  m_pTableView->setModel(m_pModel);
  m_pTableView->setSelectionMode(QAbstractItemView::NoSelection);
  m_pTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_pTableView->verticalHeader()->setDefaultSectionSize(22);
  m_pTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_pTableView->horizontalHeader()->setMinimumSectionSize(34);
  m_pTableView->setToolTip(Text(analysis_text::kCellHelp));
  connect(m_pTableView, &QTableView::clicked, this, [this](const QModelIndex& index) { m_pModel->ToggleCell(index); });
  connect(m_pModel, &CQtAnalysisTableModel::cellToggled, this, &CQtAnalysisWindow::OnCellToggled);

  auto* pTabs = new QTabWidget(pSplitter);
  pTabs->setObjectName(QStringLiteral("analysisTabs"));
  auto* pExpressionsPage = new QWidget(pTabs);
  auto* pExpressionsLayout = new QVBoxLayout(pExpressionsPage);
  m_pForms = new QTextBrowser(pExpressionsPage);
  m_pForms->setObjectName(QStringLiteral("analysisForms"));
  pExpressionsLayout->addWidget(m_pForms, 3);
  m_pExpressionEdit = new QPlainTextEdit(pExpressionsPage);
  m_pExpressionEdit->setObjectName(QStringLiteral("analysisExpressions"));
  QFont mono(QStringLiteral("Monospace"));
  mono.setStyleHint(QFont::TypeWriter);
  m_pExpressionEdit->setFont(mono);
  pExpressionsLayout->addWidget(m_pExpressionEdit, 2);
  auto* pApplyRow = new QHBoxLayout;
  m_pExpressionError = new QLabel(pExpressionsPage);
  m_pExpressionError->setObjectName(QStringLiteral("analysisExpressionError"));
  m_pExpressionError->setStyleSheet(QStringLiteral("color: #b00000"));
  m_pExpressionError->setWordWrap(true);
  auto* pApply = new QPushButton(Text(analysis_text::kApplyExpressions), pExpressionsPage);
  pApply->setObjectName(QStringLiteral("analysisApply"));
  connect(pApply, &QPushButton::clicked, this, [this] { ApplyExpressions(m_pExpressionEdit->toPlainText()); });
  pApplyRow->addWidget(m_pExpressionError, 1);
  pApplyRow->addWidget(pApply);
  pExpressionsLayout->addLayout(pApplyRow);
  pTabs->addTab(pExpressionsPage, Text(analysis_text::kExpressionsTab));

  auto* pMapPage = new QWidget(pTabs);
  auto* pMapLayout = new QVBoxLayout(pMapPage);
  auto* pMapRow = new QHBoxLayout;
  m_pMapOutput = new QComboBox(pMapPage);
  m_pMapOutput->setObjectName(QStringLiteral("analysisMapOutput"));
  m_pMapProducts = new QRadioButton(Text(analysis_text::kSumOfProducts), pMapPage);
  auto* pMapSums = new QRadioButton(Text(analysis_text::kProductOfSums), pMapPage);
  // Checked before its signal is connected below, as RefreshMap needs m_pMap, which does not exist
  // yet.
  m_pMapProducts->setChecked(true);
  auto* pGroupChoice = new QButtonGroup(pMapPage);
  pGroupChoice->addButton(m_pMapProducts);
  pGroupChoice->addButton(pMapSums);
  pMapRow->addWidget(new QLabel(Text(analysis_text::kOutput), pMapPage));
  pMapRow->addWidget(m_pMapOutput);
  pMapRow->addSpacing(12);
  pMapRow->addWidget(m_pMapProducts);
  pMapRow->addWidget(pMapSums);
  pMapRow->addStretch(1);
  pMapLayout->addLayout(pMapRow);
  m_pMap = new CQtKarnaughWidget(pMapPage);
  pMapLayout->addWidget(m_pMap, 1);
  connect(m_pMapOutput, &QComboBox::currentIndexChanged, this, [this] { RefreshMap(); });
  // The group is exclusive, so this button toggles whichever of the two is chosen; connecting the
  // other as well would draw the map twice.
  connect(m_pMapProducts, &QRadioButton::toggled, this, [this] { RefreshMap(); });
  // The map gives the row of the truth table, so with 4 inputs a click for output 1 toggles column
  // 5 of that row. From there it takes the same path as a click in the table.
  connect(m_pMap, &CQtKarnaughWidget::cellClicked, this, [this](quint64 nRow) {
    const int nOutput = m_pMapOutput->currentIndex();
    if (nOutput < 0) return;
    m_pModel->ToggleCell(m_pModel->index(static_cast<int>(nRow), Table().InputCount() + nOutput));
  });
  pTabs->addTab(pMapPage, Text(analysis_text::kMapTab));
  pSplitter->setStretchFactor(0, 2);
  pSplitter->setStretchFactor(1, 3);
  pLayout->addWidget(pSplitter, 1);

  // The table's commands, then building.
  auto* pBottom = new QHBoxLayout;
  m_pTableActions = new QHBoxLayout;
  auto* pCopy = new QPushButton(Text(analysis_text::kCopyText), this);
  pCopy->setObjectName(QStringLiteral("analysisCopy"));
  connect(pCopy, &QPushButton::clicked, this, &CQtAnalysisWindow::CopyAsText);
  auto* pCsv = new QPushButton(Text(analysis_text::kExportCsv), this);
  pCsv->setObjectName(QStringLiteral("analysisCsv"));
  connect(pCsv, &QPushButton::clicked, this, &CQtAnalysisWindow::ExportCsv);
  auto* pVectors = new QPushButton(Text(analysis_text::kExportVectors), this);
  pVectors->setObjectName(QStringLiteral("analysisVectors"));
  connect(pVectors, &QPushButton::clicked, this, &CQtAnalysisWindow::ExportVectors);
  m_pTableActions->addWidget(pCopy);
  m_pTableActions->addWidget(pCsv);
  m_pTableActions->addWidget(pVectors);
  pBottom->addLayout(m_pTableActions);
  pBottom->addStretch(1);
  m_pGates = new QComboBox(this);
  m_pGates->setObjectName(QStringLiteral("analysisGates"));
  m_pGates->addItem(Text(analysis_text::kGatesPlain), GATES_AND_OR_NOT);
  m_pGates->addItem(Text(analysis_text::kGatesNand), GATES_NAND);
  m_pGates->addItem(Text(analysis_text::kGatesNor), GATES_NOR);
  auto* pBuild = new QPushButton(Text(analysis_text::kBuild), this);
  pBuild->setObjectName(QStringLiteral("analysisBuild"));
  connect(pBuild, &QPushButton::clicked, this, [this] { BuildCircuit(m_pGates->currentData().toInt()); });
  pBottom->addWidget(m_pGates);
  pBottom->addWidget(pBuild);
  pLayout->addLayout(pBottom);

  // The worker only stores its counts; this timer reads them on the window's thread 20 times a
  // second while work runs.
  m_pProgressTimer = new QTimer(this);
  m_pProgressTimer->setInterval(50);
  connect(m_pProgressTimer, &QTimer::timeout, this, &CQtAnalysisWindow::ShowProgress);
}

const CFunctionTable& CQtAnalysisWindow::Table() const { return m_pModel->Table(); }

// ---------------------------------------------------------------------------
// Work on the worker thread

void CQtAnalysisWindow::JoinWorker() {
  // Blocks the calling thread until the worker ends, so a caller that wants this soon sets
  // m_bCancel first. A second call does nothing, because a joined thread is no longer joinable.
  if (m_worker.joinable()) m_worker.join();
}

void CQtAnalysisWindow::StartAnalysis(AnalysisJob job) {
  // The old job must see the flag and end before it is lowered again, or it would run on. The
  // counters are reset after the join because the old worker could still write them.
  m_bCancel = true;
  JoinWorker();
  m_bCancel = false;
  m_nDone = 0;
  m_nTotal = 0;
  m_bMinimising = false;
  m_pStatus->setText(Text(analysis_text::kComputing));
  m_pStatus->show();
  // ShowProgress may have left the bar in its busy range of 0 to 0, so the range is set anew for
  // each job.
  m_pProgress->setRange(0, 1000);
  m_pProgress->setValue(0);
  m_pProgress->show();
  m_pCancel->show();
  m_pProgressTimer->start();
  m_worker = std::thread([this, job = std::move(job)] {
    auto pResult = std::make_unique<CWorkResult>();
    pResult->table = job(
        [this](uint64_t nDone, uint64_t nTotal) {
          m_nDone = nDone;
          m_nTotal = nTotal;
          return !m_bCancel;
        },
        m_bCancel, pResult->strProblem);
    if (pResult->table && !m_bCancel) {
      m_bMinimising = true;
      // The flag is looked at between outputs, so a cancel waits until the output in hand is
      // minimised.
      for (int o = 0; o < pResult->table->m_table.OutputCount() && !m_bCancel; ++o)
        pResult->forms.push_back(MinimiseOutput(pResult->table->m_table, o));
      // A cancel may leave fewer forms than outputs; dropping the table makes OnWorkDone report a
      // cancel instead of showing a half-finished result.
      if (m_bCancel) pResult->table.reset();
    }
    {
      // The result must be in place before the call below is queued, since OnWorkDone picks it up
      // from m_pResult.
      std::lock_guard<std::mutex> lock(m_resultMutex);
      m_pResult = std::move(pResult);
    }
    // Widgets belong to the window's thread, so the call is queued to run there; Qt drops it if
    // the window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { OnWorkDone(); }, Qt::QueuedConnection);
  });
}

void CQtAnalysisWindow::ShowTable(CAnalysedTable table) {
  // A lambda's call operator is const, so a table captured by value could only be copied out;
  // through the shared pointer it can be moved. The job is therefore good for one run, as a second
  // would find the table moved from.
  auto pShared = std::make_shared<CAnalysedTable>(std::move(table));
  StartAnalysis([pShared](const auto&, const auto&, std::string&) { return std::optional(std::move(*pShared)); });
}

// Only raises the flag and returns at once. The worker stops at its next look at it, and the
// progress bar and status change later in OnWorkDone.
void CQtAnalysisWindow::Cancel() {
  if (!m_worker.joinable()) return;
  m_bCancel = true;
}

void CQtAnalysisWindow::ShowProgress() {
  if (m_bMinimising) {
    m_pProgress->setRange(0, 0);  // minimising: busy, with no count
    return;
  }
  // Read once into a local because the worker may change the total between the test and the
  // division. The bar counts in thousandths: 3 done of 8 gives 375.
  const uint64_t nTotal = m_nTotal;
  if (nTotal > 0) m_pProgress->setValue(static_cast<int>(m_nDone * 1000 / nTotal));
}

// Ends a run with one of three outcomes: a table is shown, a problem text without a table goes to
// the status line, and neither of them counts as cancelled.
void CQtAnalysisWindow::OnWorkDone() {
  JoinWorker();
  m_pProgressTimer->stop();
  m_pProgress->hide();
  m_pCancel->hide();
  std::unique_ptr<CWorkResult> pResult;
  {
    std::lock_guard<std::mutex> lock(m_resultMutex);
    pResult = std::move(m_pResult);
  }
  if (pResult && pResult->table) {
    m_bHoldsState = pResult->table->m_bHoldsState;
    m_nOscillatingRows = pResult->table->m_nOscillatingRows;
    ShowResult(std::move(pResult->table->m_table), std::move(pResult->forms));
  } else if (pResult && !pResult->strProblem.empty()) {
    m_pStatus->setText(QString::fromStdString(pResult->strProblem));
  } else {
    m_pStatus->setText(Text(analysis_text::kCancelled));
  }
  emit analysisFinished();
}

// ---------------------------------------------------------------------------
// Showing the table, its forms and its map

void CQtAnalysisWindow::ShowResult(CFunctionTable table, std::vector<CMinimisedForms> forms) {
  m_forms = std::move(forms);
  m_pModel->SetTable(std::move(table));
  // Clearing and filling the list would fire currentIndexChanged and draw the map from a
  // half-filled list. With the signal blocked, Qt still selects the first item added, and the
  // RefreshMap below draws it once.
  const QSignalBlocker blocker(m_pMapOutput);
  m_pMapOutput->clear();
  for (const std::string& strName : Table().Outputs()) m_pMapOutput->addItem(QString::fromStdString(strName));
  RefreshStatus();
  RefreshForms();
  RefreshMap();
  if (!m_applied) WriteExpressionsFromForms();
}

void CQtAnalysisWindow::RefreshStatus() {
  QStringList lines;
  if (Table().InputCount() == 0) lines << Text(analysis_text::kNoInputs);
  if (Table().OutputCount() == 0) lines << Text(analysis_text::kNoOutputs);
  if (m_bHoldsState) lines << Text(analysis_text::kHoldsState);
  if (m_nOscillatingRows > 0) lines << Text(analysis_text::kOscillates);
  m_pStatus->setText(lines.join(QStringLiteral(" ")));
  // Nothing to say takes no room above the table.
  m_pStatus->setVisible(!lines.isEmpty());
}

void CQtAnalysisWindow::RefreshForms() {
  const CFunctionTable& table = Table();
  QString html;
  for (int o = 0; o < table.OutputCount() && static_cast<size_t>(o) < m_forms.size(); ++o) {
    const CMinimisedForms& forms = m_forms[static_cast<size_t>(o)];
    const QString name = HtmlEscaped(table.Outputs()[static_cast<size_t>(o)]);
    html += QStringLiteral("<p><b>%1</b><br>").arg(name);
    if (forms.m_bTooLarge) {
      html += Text(analysis_text::kTooManyTerms) + QStringLiteral("</p>");
      continue;
    }
    const QString sum = HtmlEscaped(FormatExpression(*forms.SumExpression(table.InputCount()), table.Inputs()));
    const QString product = HtmlEscaped(FormatExpression(*forms.ProductExpression(table.InputCount()), table.Inputs()));
    // The one arg call fills all the places in a single pass, so a percent sign and digit inside a
    // name or expression is not taken for a place. Place 2, the name, is used twice.
    html += QStringLiteral("%1: <tt>%2 = %3</tt><br>%4: <tt>%2 = %5</tt><br><small>%6: %7</small></p>")
                .arg(Text(analysis_text::kSumOfProducts), name, sum, Text(analysis_text::kProductOfSums), product,
                     Text(analysis_text::kMinimiser), Text(MinimiserMethodText(forms.m_nSumMethod)));
  }
  m_pForms->setHtml(html);
}

void CQtAnalysisWindow::RefreshMap() {
  const int nOutput = m_pMapOutput->currentIndex();
  // With no outputs the index is -1, and the map is given no table to show.
  if (nOutput < 0 || static_cast<size_t>(nOutput) >= m_forms.size()) {
    m_pMap->ShowOutput(nullptr, 0, {});
    return;
  }
  const CMinimisedForms& forms = m_forms[static_cast<size_t>(nOutput)];
  m_pMap->ShowOutput(&Table(), nOutput, m_pMapProducts->isChecked() ? forms.m_products : forms.m_zeros);
}

void CQtAnalysisWindow::WriteExpressionsFromForms() {
  CExpressionSet set;
  set.m_inputs = Table().Inputs();
  for (int o = 0; o < Table().OutputCount() && static_cast<size_t>(o) < m_forms.size(); ++o) {
    // An output too large to minimise is left out of the text, so the edit may name fewer outputs
    // than the table.
    if (m_forms[static_cast<size_t>(o)].m_bTooLarge) continue;
    set.m_outputs.push_back({Table().Outputs()[static_cast<size_t>(o)],
                             m_forms[static_cast<size_t>(o)].SumExpression(Table().InputCount())});
  }
  m_pExpressionEdit->setPlainText(QString::fromStdString(FormatExpressionSet(set)));
  m_pExpressionError->clear();
}

void CQtAnalysisWindow::OnCellToggled(int nOutput) {
  // The table is no longer the applied expressions': the edit follows the table now.
  m_applied.reset();
  // Only the toggled output is minimised again, here on the window's thread; the other outputs'
  // columns did not change, so their forms still hold.
  if (static_cast<size_t>(nOutput) < m_forms.size())
    m_forms[static_cast<size_t>(nOutput)] = MinimiseOutput(Table(), nOutput);
  RefreshForms();
  RefreshMap();
  WriteExpressionsFromForms();
}

bool CQtAnalysisWindow::ApplyExpressions(const QString& text) {
  CExpressionSet set;
  CExpressionError error;
  const std::string strText = text.toStdString();
  if (!ParseExpressionSet(strText, set, error)) {
    m_pExpressionError->setText(QString::fromStdString(DescribeExpressionError(error, true)));
    // The fault is shown where it stands in the text that was applied.
    if (m_pExpressionEdit->toPlainText() != text) m_pExpressionEdit->setPlainText(text);
    QTextCursor cursor = m_pExpressionEdit->textCursor();
    // The offset counts UTF-8 bytes and the cursor counts UTF-16 units, so the text before the
    // fault is converted and measured. After a single ñ the offset is 2 and the position 1.
    cursor.setPosition(QString::fromStdString(strText.substr(0, error.m_nOffset)).size());
    m_pExpressionEdit->setTextCursor(cursor);
    m_pExpressionEdit->setFocus();
    return false;
  }
  m_pExpressionError->clear();
  // setPlainText clears the undo history, so text that came from the edit itself is not set again.
  if (m_pExpressionEdit->toPlainText() != text) m_pExpressionEdit->setPlainText(text);
  // The table is computed here, before set is moved away on the next line. The worker then has
  // only the minimising left to do.
  CAnalysedTable table{TableOfExpressions(set), false, 0};
  m_applied = std::move(set);
  m_bHoldsState = false;
  m_nOscillatingRows = 0;
  ShowTable(std::move(table));
  return true;
}

// ---------------------------------------------------------------------------
// Commands

std::optional<CExpressionSet> CQtAnalysisWindow::ExpressionsToBuild() const {
  if (m_applied) return m_applied->Clone();
  CExpressionSet set;
  set.m_inputs = Table().Inputs();
  for (int o = 0; o < Table().OutputCount(); ++o) {
    // Unlike the text in the edit, a build needs every output: one without usable forms refuses
    // the whole set.
    if (static_cast<size_t>(o) >= m_forms.size() || m_forms[static_cast<size_t>(o)].m_bTooLarge) return std::nullopt;
    set.m_outputs.push_back({Table().Outputs()[static_cast<size_t>(o)],
                             m_forms[static_cast<size_t>(o)].SumExpression(Table().InputCount())});
  }
  if (set.m_outputs.empty()) return std::nullopt;
  return set;
}

void CQtAnalysisWindow::BuildCircuit(int nGates) {
  // A running job may be about to replace the table and forms that the build would read.
  if (IsBusy()) return;
  std::optional<CExpressionSet> set = ExpressionsToBuild();
  if (!set) {
    QMessageBox::information(this, windowTitle(), Text(analysis_text::kTableTooLargeToBuild));
    return;
  }
  // The leading :: picks the free function, which the member of the same name would otherwise
  // hide.
  CBuiltCircuit built = ::BuildCircuit(*set, nGates);
  if (m_onBuild) m_onBuild(std::move(built));
}

QString CQtAnalysisWindow::TableText() const {
  std::ostringstream out;
  WriteTableText(Table(), out);
  return QString::fromStdString(out.str());
}

void CQtAnalysisWindow::CopyAsText() {
  // Past this the text runs to megabytes: a file holds it better than the clipboard.
  constexpr uint64_t kMaxCopiedRows = uint64_t{1} << 16;
  // The limit itself still passes: 16 inputs give 65536 rows and are copied, 17 give 131072 and
  // are refused.
  if (Table().RowCount() > kMaxCopiedRows) {
    QMessageBox::information(this, windowTitle(), Text(analysis_text::kTooManyRowsToCopy));
    return;
  }
  QGuiApplication::clipboard()->setText(TableText());
}

void CQtAnalysisWindow::ExportTable(const QString& strCaption, const QString& strFilter, const QString& strSuffix,
                                    const std::function<bool(std::ostream&, const TableWriteProgress&)>& write) {
  QFileDialog dialog(this, strCaption, QString(), strFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(strSuffix);  // "tabla" is written as "tabla.csv"
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().front();
  // QSaveFile writes to a temporary file and puts it in the place of the chosen one at commit, so
  // an existing file stays whole until the new one is complete.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    QMessageBox::warning(this, windowTitle(), Text(analysis_text::kWriteFailed));
    return;
  }
  QProgressDialog progress(Text(analysis_text::kExporting), Text(analysis_text::kCancel), 0, 1000, this);
  // The writing runs on the window's own thread. A modal QProgressDialog handles pending events
  // inside setValue, which is how a click on Cancel gets through to wasCanceled while the rows are
  // written.
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  bool bWritten = false;
  bool bFailed = false;
  {
    CQtDeviceStreamBuf buffer(file);
    std::ostream out(&buffer);
    bWritten = write(out, [&progress](uint64_t nDone, uint64_t nTotal) {
      // The max keeps a total of 0 from dividing by zero; 512 of 2048 sets the bar to 250.
      progress.setValue(static_cast<int>(nDone * 1000 / std::max<uint64_t>(nTotal, 1)));
      return !progress.wasCanceled();
    });
    // Flushed before the check, so that a failure to write the last buffered bytes is counted too.
    out.flush();
    bFailed = buffer.Failed() || !out;
  }
  progress.reset();
  // A write that returned false without a stream failure, as when the user cancels, ends without a
  // message; a failure gets the warning.
  if (!bWritten || bFailed) {
    file.cancelWriting();
    file.commit();  // only closes: a cancelled write leaves the file as it was
    if (bFailed) QMessageBox::warning(this, windowTitle(), Text(analysis_text::kWriteFailed));
    return;
  }
  if (!file.commit()) QMessageBox::warning(this, windowTitle(), Text(analysis_text::kWriteFailed));
}

void CQtAnalysisWindow::ExportCsv() {
  ExportTable(
      Text(analysis_text::kExportCsv), Text(analysis_text::kCsvFilter), QStringLiteral("csv"),
      [this](std::ostream& out, const TableWriteProgress& progress) { return WriteTableCsv(Table(), out, progress); });
}

std::string CQtAnalysisWindow::VectorsText() const {
  std::ostringstream out;
  WriteTableVectors(Table(), analysis_text::kVectorsComment, out);
  return out.str();
}

void CQtAnalysisWindow::ExportVectors() {
  ExportTable(Text(analysis_text::kExportVectors), Text(analysis_text::kVectorsFilter), QStringLiteral("ktv"),
              [this](std::ostream& out, const TableWriteProgress& progress) {
                return WriteTableVectors(Table(), analysis_text::kVectorsComment, out, progress);
              });
}

void CQtAnalysisWindow::closeEvent(QCloseEvent* pEvent) {
  // Work does not go on behind a closed window. The worker ends by itself, and OnWorkDone still
  // comes to stop the timer and hide the progress bar.
  Cancel();
  QDialog::closeEvent(pEvent);
}
