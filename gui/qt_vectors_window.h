// The window of "Circuito ▸ Probar con vectores…": opens a vectors file, runs it on a copy
// of the circuit away from the window's thread with a progress bar, and lists every row
// green or red with its inputs, expected and actual outputs. A click on a row puts the
// document's own circuit in that row's state (inputs set, settled; a clocked row as its
// outputs were checked, with the clock high), so that a failure can be looked at on the
// canvas and in the timing diagram.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document/test_vector_runner.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class CQtVectorRowsModel;

class CQtVectorsWindow : public QDialog {
  Q_OBJECT

 public:
  // What the window needs from the program around it.
  struct CHost {
    std::function<CDataModel*()> circuit;                // the document's circuit now
    std::function<std::string()> rememberedPath;         // the vectors file the circuit names
    std::function<void(const std::string&)> remember;    // the circuit names another one
    std::function<void(const std::string&)> showStatus;  // a line for the status bar
    std::function<void()> circuitShown;                  // the circuit was put in a row's state
  };
  // Rows kept for the list: every row up to this many, then failing rows up to kMaxKeptRows.
  static constexpr size_t kKeptRows = 100000;
  static constexpr size_t kMaxKeptRows = 110000;

  CQtVectorsWindow(QWidget* pParent, CHost host);
  ~CQtVectorsWindow() override;

  // Opens the file and runs it. Asks for a file first when path is empty.
  void OpenAndRun(const QString& path);
  // Waits for a run to end (tests; the window itself never blocks).
  void WaitForRun();
  bool IsRunning() const { return m_worker.joinable(); }
  // Puts the circuit in the state of the listed row (0 the first). False when it cannot.
  bool ShowRow(int nRow);

  QTableView* Table() const { return m_pTable; }
  QLabel* Summary() const { return m_pSummary; }
  QProgressBar* Progress() const { return m_pProgress; }
  const std::vector<CVectorRowResult>& Rows() const;

 private:
  void ChooseFile();
  void Run();
  void Poll();
  void Finish();
  void SetSummary(const QString& text, bool bError);

  CHost m_host;
  QString m_path;
  QLabel* m_pPath = nullptr;
  QLabel* m_pSummary = nullptr;
  QProgressBar* m_pProgress = nullptr;
  QPushButton* m_pRunAgain = nullptr;
  QPushButton* m_pCancel = nullptr;
  QTableView* m_pTable = nullptr;
  CQtVectorRowsModel* m_pModel = nullptr;
  QTimer* m_pPoll = nullptr;

  // The run: its file, its binding on the copy it runs on, and the state it started from.
  std::unique_ptr<CTestVectorFile> m_pFile;
  std::unique_ptr<CDataModel> m_pRunCircuit;
  std::unique_ptr<CDataModel> m_pStartState;
  std::unique_ptr<CVectorBinding> m_pBinding;
  bool m_bHoldsState = false;
  std::thread m_worker;
  std::atomic<bool> m_bCancel{false};
  std::atomic<uint64_t> m_nRowsDone{0};
  std::mutex m_mutex;  // guards the two below while the worker runs
  std::vector<CVectorRowResult> m_pending;
  CVectorRunSummary m_summary;
  bool m_bFinished = false;
  bool m_bAllKept = true;
};
