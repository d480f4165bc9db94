/*
 * Runs a file of test vectors against a copy of the circuit on a worker thread and lists the
 * results in a table. Run() parses and binds the file, resets the shared state and starts the
 * worker, which queues rows under m_mutex. A timer on the GUI thread calls Poll() to move them
 * into the table model, and Finish() joins the worker and writes the summary. Clicking a row calls
 * ShowRow(), which puts the document's own circuit into that row's state; it is refused while a
 * run is going.
 */
#include "gui/qt_vectors_window.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "model/data_model.h"
#include "resources/vectors_texts.h"

// The rows of a run, read by the table view; the binding gives each column its notation.
class CQtVectorRowsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The binding is borrowed, not copied: it has to outlive the rows shown with it, or be replaced
  // by another Reset() first.
  void Reset(const CVectorBinding* pBinding) {
    beginResetModel();
    m_pBinding = pBinding;
    m_rows.clear();
    endResetModel();
  }
  // Takes the rows over and leaves the caller's list empty. Qt wants the first and last new row,
  // both inclusive: 5 rows added to 10 are announced as 10 to 14. An empty list would give a last
  // row before the first, hence the early return.
  void Append(std::vector<CVectorRowResult>& rows) {
    if (rows.empty()) return;
    beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(m_rows.size() + rows.size() - 1));
    for (CVectorRowResult& row : rows) m_rows.push_back(std::move(row));
    endInsertRows();
    rows.clear();
  }
  const std::vector<CVectorRowResult>& Rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent) const override {
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
  QVariant data(const QModelIndex& index, int nRole) const override {
    if (!index.isValid() || m_pBinding == nullptr || static_cast<size_t>(index.row()) >= m_rows.size()) return {};
    const CVectorRowResult& row = m_rows[static_cast<size_t>(index.row())];
    // The colour is the same for every column, so a whole row reads as passed or failed.
    if (nRole == Qt::BackgroundRole) return row.m_bPassed ? QColor(214, 240, 214) : QColor(246, 206, 206);
    if (nRole != Qt::DisplayRole) return {};
    switch (index.column()) {
      case 0: return row.m_nLine;
      case 1: return QString::fromStdString(row.InputsText(*m_pBinding));
      case 2: return QString::fromStdString(row.ExpectedText(*m_pBinding));
      default: {
        QString text = QString::fromStdString(row.ActualText(*m_pBinding));
        // An output that did not settle still shows its value, with a note after it.
        if (!row.m_bSettled) text += QStringLiteral(" (") + QString::fromUtf8(vectors_text::kUnsettled.c_str()) + ")";
        return text;
      }
    }
  }
  QVariant headerData(int nSection, Qt::Orientation orientation, int nRole) const override {
    if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole) return {};
    const char* const titles[] = {vectors_text::kLineColumn, vectors_text::kInputsColumn, vectors_text::kExpectedColumn,
                                  vectors_text::kActualColumn};
    return nSection >= 0 && nSection < 4 ? QString::fromUtf8(titles[nSection]) : QVariant();
  }

 private:
  const CVectorBinding* m_pBinding = nullptr;
  std::vector<CVectorRowResult> m_rows;
};

CQtVectorsWindow::CQtVectorsWindow(QWidget* pParent, CHost host) : QDialog(pParent), m_host(std::move(host)) {
  setWindowTitle(QString::fromUtf8(vectors_text::kWindowTitle.c_str()));
  setObjectName("vectorsWindow");
  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  m_pPath = new QLabel(QString::fromUtf8(vectors_text::kNoFile.c_str()), this);
  auto* pOpen = new QPushButton(QString::fromUtf8(vectors_text::kOpen.c_str()), this);
  m_pRunAgain = new QPushButton(QString::fromUtf8(vectors_text::kRunAgain.c_str()), this);
  m_pRunAgain->setEnabled(false);
  pTop->addWidget(m_pPath, 1);
  pTop->addWidget(pOpen);
  pTop->addWidget(m_pRunAgain);
  pLayout->addLayout(pTop);

  auto* pProgressRow = new QHBoxLayout;
  m_pProgress = new QProgressBar(this);
  m_pCancel = new QPushButton(QString::fromUtf8(vectors_text::kCancel.c_str()), this);
  m_pCancel->setEnabled(false);
  pProgressRow->addWidget(m_pProgress, 1);
  pProgressRow->addWidget(m_pCancel);
  pLayout->addLayout(pProgressRow);

  m_pSummary = new QLabel(this);
  m_pSummary->setWordWrap(true);
  m_pSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pLayout->addWidget(m_pSummary);

  m_pModel = new CQtVectorRowsModel(this);
  m_pTable = new QTableView(this);
  m_pTable->setModel(m_pModel);
  m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pTable->verticalHeader()->setVisible(false);
  m_pTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  m_pTable->horizontalHeader()->setStretchLastSection(true);
  m_pTable->setToolTip(QString::fromUtf8(vectors_text::kClickHint.c_str()));
  pLayout->addWidget(m_pTable, 1);

  m_pPoll = new QTimer(this);
  // Twenty times a second at most, the table takes whatever the worker has queued since the last
  // time.
  m_pPoll->setInterval(50);
  connect(m_pPoll, &QTimer::timeout, this, &CQtVectorsWindow::Poll);
  connect(pOpen, &QPushButton::clicked, this, &CQtVectorsWindow::ChooseFile);
  connect(m_pRunAgain, &QPushButton::clicked, this, &CQtVectorsWindow::Run);
  // Only raises a flag. The worker reads it between steps of the run and ends by itself, so the
  // window stays in its running state until Poll() sees the finish.
  connect(m_pCancel, &QPushButton::clicked, this, [this] { m_bCancel = true; });
  connect(m_pTable, &QTableView::clicked, this, [this](const QModelIndex& index) { ShowRow(index.row()); });
  resize(760, 480);
}

// The worker uses this object's members, so it has to end before they are destroyed; destroying a
// thread that is still joinable would also terminate the program. Raising the flag first keeps the
// wait short.
CQtVectorsWindow::~CQtVectorsWindow() {
  m_bCancel = true;
  if (m_worker.joinable()) m_worker.join();
}

const std::vector<CVectorRowResult>& CQtVectorsWindow::Rows() const { return m_pModel->Rows(); }

void CQtVectorsWindow::SetSummary(const QString& text, bool bError) {
  m_pSummary->setText(text);
  m_pSummary->setStyleSheet(bError ? "color: #b00000;" : "");
}

void CQtVectorsWindow::ChooseFile() {
  QString start = m_path;
  // With no file opened in this window yet, the dialog starts at the one the host remembers.
  if (start.isEmpty() && m_host.rememberedPath) start = QString::fromStdString(m_host.rememberedPath());
  const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8(vectors_text::kOpenCaption.c_str()), start,
                                                    QString::fromUtf8(vectors_text::kFileFilter.c_str()));
  // A cancelled dialog returns an empty path, and the current file and its results stay.
  if (!path.isEmpty()) OpenAndRun(path);
}

void CQtVectorsWindow::OpenAndRun(const QString& path) {
  if (path.isEmpty()) {
    ChooseFile();
    return;
  }
  // Checked before m_path changes, so the path shown always belongs to the run in progress.
  if (IsRunning()) return;
  m_path = path;
  m_pPath->setText(QFileInfo(path).fileName());
  m_pPath->setToolTip(path);
  m_pRunAgain->setEnabled(true);
  // Remembered before the file is read, so a file with a mistake in it is offered again after it
  // has been corrected.
  if (m_host.remember) m_host.remember(path.toStdString());
  Run();
}

void CQtVectorsWindow::Run() {
  if (IsRunning() || m_path.isEmpty()) return;
  // Lets go of the old binding before it is replaced further down, and leaves the table empty if
  // any step below fails.
  m_pModel->Reset(nullptr);
  // A range of 0 to 0 would make Qt show a busy indicator, so the idle bar gets 0 to 1.
  m_pProgress->setRange(0, 1);
  m_pProgress->setValue(0);
  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly)) {
    SetSummary(QString::fromUtf8(vectors_text::kCannotRead.c_str()).arg(m_path), true);
    return;
  }
  const QByteArray bytes = file.readAll();
  CDataModel* pCircuit = m_host.circuit ? m_host.circuit() : nullptr;
  if (pCircuit == nullptr) {
    SetSummary(QString::fromUtf8(vectors_text::kNoCircuit.c_str()), true);
    return;
  }
  CVectorError error;
  std::optional<CTestVectorFile> parsed =
      CTestVectorFile::Parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
  // The run works on a copy: the document stays as it is, and the copy made now is also
  // the state every row's replay starts from.
  m_pRunCircuit = std::make_unique<CDataModel>(*pCircuit);
  m_pStartState = std::make_unique<CDataModel>(*pCircuit);
  // A copy starts with every value low; the run starts from the values the circuit has.
  CopyCircuitState(*pCircuit, *m_pRunCircuit);
  CopyCircuitState(*pCircuit, *m_pStartState);
  std::optional<CVectorBinding> binding;
  if (parsed) {
    // The signals come from the run's copy, since that is the circuit the worker drives.
    const CVectorSignals circuitSignals = CVectorSignals::Of(*m_pRunCircuit);
    binding = CVectorBinding::Bind(*parsed, circuitSignals, error);
  }
  std::optional<uint64_t> nTotal;
  if (binding) {
    m_pFile = std::make_unique<CTestVectorFile>(std::move(*parsed));
    m_pBinding = std::make_unique<CVectorBinding>(std::move(*binding));
    nTotal = CTestVectorRunner::CountRows(*m_pFile, *m_pBinding, error);
  }
  // One exit for three failures: when parsing, binding or counting fails, nTotal stays empty and
  // error holds the reason from the step that failed.
  if (!nTotal) {
    SetSummary(QString::fromUtf8(vectors_text::kFileError.c_str()) + QString::fromStdString(error.Describe()), true);
    m_pRunCircuit.reset();
    return;
  }
  m_pModel->Reset(m_pBinding.get());
  m_bHoldsState = CircuitHasFeedback(*m_pRunCircuit);
  // The bar counts in int, so 3,000,000,000 rows are shown as a maximum of 2,147,483,647; Poll()
  // clamps the progress in the same way.
  m_pProgress->setRange(0, static_cast<int>(std::min<uint64_t>(*nTotal, INT32_MAX)));
  // The shared state is reset before the thread exists, so no lock is needed here; once it has
  // started, m_pending, m_summary, m_bFinished and m_bAllKept are written under m_mutex.
  m_bCancel = false;
  m_nRowsDone = 0;
  m_bFinished = false;
  m_bAllKept = true;
  m_pending.clear();
  m_summary = {};
  m_pCancel->setEnabled(true);
  m_pRunAgain->setEnabled(false);
  SetSummary(QString::fromUtf8(vectors_text::kRunning.c_str()).arg(0), false);
  m_worker = std::thread([this] {
    // The machine is made on the worker thread and works on m_pRunCircuit, which the document
    // doesn't share.
    const std::unique_ptr<CVectorMachine> pMachine = MakeVectorMachine(*m_pRunCircuit, *m_pBinding);
    CTestVectorRunner runner(*m_pFile, *m_pBinding, *pMachine);
    size_t nKept = 0;
    const CVectorRunSummary summary = runner.Run(
        [&](const CVectorRowResult& row) {
          ++m_nRowsDone;
          // The first kKeptRows rows are kept whatever their result; after them only failed rows
          // are, until kMaxKeptRows are held in all. The kept rows therefore have no gaps up to
          // kKeptRows, which ShowRow() relies on.
          const bool bKeep = nKept < kKeptRows || (!row.m_bPassed && nKept < kMaxKeptRows);
          std::lock_guard lock(m_mutex);
          if (bKeep) {
            m_pending.push_back(row);
            ++nKept;
          } else {
            m_bAllKept = false;
          }
        },
        [&](uint64_t) { return !m_bCancel; });
    std::lock_guard lock(m_mutex);
    // Summary and flag are set under one lock, so whoever sees m_bFinished also finds the summary
    // complete.
    m_summary = summary;
    m_bFinished = true;
  });
  m_pPoll->start();
}

void CQtVectorsWindow::Poll() {
  std::vector<CVectorRowResult> rows;
  bool bFinished = false;
  {
    std::lock_guard lock(m_mutex);
    // Swapping holds the lock only for a moment; the slower filling of the table happens outside
    // it, and only on the GUI thread.
    rows.swap(m_pending);
    bFinished = m_bFinished;
  }
  m_pModel->Append(rows);
  m_pProgress->setValue(static_cast<int>(std::min<uint64_t>(m_nRowsDone, INT32_MAX)));
  if (bFinished)
    Finish();
  else
    SetSummary(QString::fromUtf8(vectors_text::kRunning.c_str()).arg(m_nRowsDone.load()), false);
}

// Blocks until the worker ends, then polls by hand instead of waiting for the timer. The worker
// has set m_bFinished by then, so this Poll() goes on to Finish().
void CQtVectorsWindow::WaitForRun() {
  if (!IsRunning()) return;
  m_worker.join();
  Poll();
}

void CQtVectorsWindow::Finish() {
  // The flag is the last thing the worker sets, so this wait is brief. After WaitForRun() the
  // thread is already joined and joining again would throw, hence the test.
  if (m_worker.joinable()) m_worker.join();
  m_pPoll->stop();
  {
    std::lock_guard lock(m_mutex);
    m_pModel->Append(m_pending);
  }
  m_pCancel->setEnabled(false);
  m_pRunAgain->setEnabled(true);
  // The bar is filled however the run ended, also when it was cancelled early or met an error.
  m_pProgress->setValue(m_pProgress->maximum());
  // The texts decide the widths; a long run's first rows stand for the rest.
  m_pTable->horizontalHeader()->setResizeContentsPrecision(200);
  m_pTable->resizeColumnsToContents();
  const QString nRows = QString::number(m_summary.m_nRows);
  const QString nFailed = QString::number(m_summary.m_nFailed);
  QString text;
  // An error in the file outranks a cancellation, and a cancellation outranks the count of
  // failures. The colour is decided separately below: a cancelled run shows red only if some row
  // had already failed.
  if (m_summary.m_error)
    text = QString::fromUtf8(vectors_text::kFileError.c_str()) + QString::fromStdString(m_summary.m_error->Describe());
  else if (m_summary.m_bCancelled)
    text = QString::fromUtf8(vectors_text::kCancelled.c_str()).arg(nRows, nFailed);
  else if (m_summary.m_nFailed == 0)
    text = QString::fromUtf8(vectors_text::kAllPassed.c_str()).arg(nRows);
  else
    text = QString::fromUtf8(vectors_text::kSomeFailed.c_str()).arg(nRows, nFailed);
  if (!m_bAllKept) text += ". " + QString::fromUtf8(vectors_text::kRowsNotKept.c_str()).arg(Rows().size());
  SetSummary(text, m_summary.m_error.has_value() || m_summary.m_nFailed > 0);
}

// Changes the live circuit, not the run's copy, and returns true only when the row's state has
// been put in place.
bool CQtVectorsWindow::ShowRow(int nRow) {
  CDataModel* pCircuit = m_host.circuit ? m_host.circuit() : nullptr;
  const std::vector<CVectorRowResult>& rows = Rows();
  if (pCircuit == nullptr || IsRunning() || !m_pFile || !m_pStartState || nRow < 0 ||
      static_cast<size_t>(nRow) >= rows.size())
    return false;
  auto status = [&](const QString& text) {
    if (m_host.showStatus) m_host.showStatus(text.toStdString());
  };
  // A circuit that keeps state is replayed from where the run started, row by row; one
  // without feedback reaches the same state from the row's inputs alone.
  const bool bReplay = m_bHoldsState;
  // A replay needs every earlier row. Once rows were dropped, a row at index kKeptRows or beyond
  // may follow a gap, and replaying across it would reach a different state.
  if (bReplay && !m_bAllKept && static_cast<size_t>(nRow) >= CQtVectorsWindow::kKeptRows) {
    status(QString::fromUtf8(vectors_text::kRowNotKept.c_str()));
    return false;
  }
  // Puts the circuit back to where the run began; a failure is reported to the user as the circuit
  // having changed since.
  if (bReplay && !CopyCircuitState(*m_pStartState, *pCircuit)) {
    status(QString::fromUtf8(vectors_text::kCircuitChanged.c_str()));
    return false;
  }
  CVectorError error;
  const CVectorSignals circuitSignals = CVectorSignals::Of(*pCircuit);
  // The run's binding was made from the copy's signals, so the file is bound again to the live
  // circuit. This also notices when the circuit no longer offers the signals the file names.
  std::optional<CVectorBinding> binding = CVectorBinding::Bind(*m_pFile, circuitSignals, error);
  if (!binding || binding->m_inputs.size() != m_pBinding->m_inputs.size()) {
    status(QString::fromUtf8(vectors_text::kCircuitChanged.c_str()));
    return false;
  }
  CEditorVectorMachine machine(*pCircuit, binding->m_inputs, binding->m_outputs);
  if (bReplay)
    for (int i = 0; i < nRow; ++i) CTestVectorRunner::ReplayRow(machine, rows[static_cast<size_t>(i)]);
  CTestVectorRunner::PutInRowState(machine, rows[static_cast<size_t>(nRow)]);
  status(QString::fromUtf8(vectors_text::kRowShown.c_str()).arg(rows[static_cast<size_t>(nRow)].m_nLine));
  // Called last, so the host repaints with the row's values already in the circuit.
  if (m_host.circuitShown) m_host.circuitShown();
  return true;
}
