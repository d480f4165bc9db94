// The timing diagram of the document's circuit: its history, its panel and its commands
// ("Ver ▸ Cronograma", "Archivo ▸ Exportar cronograma…", "Borrar cronograma").
//
// It listens to the simulation clock, which tells it of every logic step, and to the
// document's circuit, so that a symbol's rows and probes leave with the symbol; the
// panel's window shows Panel(); the probe tool toggles probes through ToggleProbe. Plain C++: the window
// that shows the panel answers as a CTimingPanelWindow, the file dialog and the writing are the shell's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/timing_panel.h"
#include "model/circuit_listener.h"
#include "model/simulation_clock.h"
#include "model/timing_recorder.h"
#include "platform/command.h"

class CKestruneDoc;
class CLogicSymbol;
class CSettingsStore;
class CShellServices;

// The window that shows the panel: whether it shows, showing or hiding it ("Ver ▸
// Cronograma"), and painting the panel again when its picture changed.
class CTimingPanelWindow {
 public:
  virtual ~CTimingPanelWindow() = default;
  virtual bool IsPanelShown() const = 0;
  virtual void ShowPanel(bool bShow) = 0;
  virtual void OnTimingChanged() = 0;
};

class CTimingDiagram : public CCmdTarget, public CSimulationStepListener, private CCircuitListener {
 public:
  explicit CTimingDiagram(CKestruneDoc& doc);
  ~CTimingDiagram() override;
  CTimingDiagram(const CTimingDiagram&) = delete;
  CTimingDiagram& operator=(const CTimingDiagram&) = delete;

  const CTimingRecorder& Recorder() const { return m_recorder; }
  CTimingPanel& Panel() { return m_panel; }
  const CTimingPanel& Panel() const { return m_panel; }
  int64_t Time() const { return m_nTime; }  // ticks of 100 ms since the history began

  // The window that shows the panel (not owned; none: "Ver ▸ Cronograma" is disabled).
  void SetPanelWindow(CTimingPanelWindow* pWindow) { m_pPanelWindow = pWindow; }
  // The file dialog and the safe writing of the export (not owned).
  void SetShellServices(CShellServices* pShell) { m_pShell = pShell; }
  // Where the rows' arrangement is kept for each document (not owned; none: not kept).
  void SetSettings(CSettingsStore* pSettings) { m_pSettings = pSettings; }

  // The clock whose logic steps are recorded (not owned; null: none). The diagram stops
  // listening to it when it is destroyed, so the clock must outlive it or be let go first.
  void ListenTo(CSimulationClock* pClock);
  // One logic step ran; nTicks pulse ticks (of 100 ms) passed since the previous one.
  void RecordStep(int nTicks);
  // Brings the rows up to date when the circuit gained symbols since the last time.
  void SyncWithCircuit();
  // The document was created or opened: a new, empty diagram of its circuit.
  void OnDocumentChanged();
  // The probe tool's click on an output contact. True: a probe was added.
  bool ToggleProbe(const CLogicSymbol& symbol, int nOutput);

  // The panel's row edits; each is the circuit's, kept in its file and undone as a step.
  // A name must be valid (IsValidSignalName) and no other row's: else false, unchanged.
  bool RenameRow(size_t nRow, const std::string& strName);
  bool CanRenameRow(size_t nRow, const std::string& strName) const;
  void SetRowHidden(size_t nRow, bool bHidden);
  // The rows were rearranged in the panel (a row dragged to another place).
  void OnRowsMoved();
  // Moves a row to another place, as a drag in the panel does.
  void MoveRow(size_t nFrom, size_t nTo);

  // Earlier versions kept the rows in the settings under the document's path. Opening a
  // circuit whose file keeps none brings them back into the circuit (RestoreLayout); once
  // a save has written them into the file, the settings' copy goes (SaveLayout).
  void SaveLayout();
  void RestoreLayout();

  void OnClearHistory();
  // Asks for a file and writes the history; false when cancelled or failed.
  bool OnExport();

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

 private:
  // CCircuitListener: a symbol's rows go before the symbol does; a circuit about to be
  // replaced takes every row with it (the document's change then starts a new diagram).
  void OnSymbolRemoving(CLogicSymbol& symbol, size_t nIndex) override;
  void OnCircuitReplacing(CDataModel& circuit) override;
  // A symbol whose rows went with it comes back (its deletion undone): so do its rows.
  // Any symbol added or changed may want a row: the rows are brought up to date before
  // the next step or paint.
  void OnSymbolAdded(CLogicSymbol& symbol, size_t nIndex) override;
  void OnSymbolChanged(CLogicSymbol& symbol) override;
  // CSimulationStepListener: each step is one column, the clock's step delay after the last.
  void OnLogicStep(CDataModel& circuit, const CSimulationClock& clock) override;

  // The rows of a symbol that left the circuit, kept for its return. The undo history
  // keeps the symbol object alive while its deletion can be undone; the kind and place
  // tell a returning symbol from a new one that an old address happens to be reused for.
  struct CGoneSymbol {
    const CLogicSymbol* pSymbol = nullptr;
    int nKind = 0;
    POINT ptPos{};
    std::vector<CTakenRow> rows;
  };
  // No more are kept than this: the oldest go first.
  static constexpr size_t kMaxGoneSymbols = 4096;
  std::vector<CGoneSymbol> m_goneSymbols;

  void Changed() {
    if (m_pPanelWindow != nullptr) m_pPanelWindow->OnTimingChanged();
  }
  void StoreRowsInCircuit();
  std::string ScopeName() const;

  CKestruneDoc& m_doc;
  CTimingRecorder m_recorder;
  CTimingPanel m_panel{m_recorder};
  int64_t m_nTime = 0;
  CTimingPanelWindow* m_pPanelWindow = nullptr;
  CSimulationClock* m_pClock = nullptr;
  // The circuit gained or changed symbols since the rows were last brought up to date;
  // until then a step only samples (comparing the symbol lists costs more than a step).
  bool m_bRowsStale = true;
  CShellServices* m_pShell = nullptr;
  CSettingsStore* m_pSettings = nullptr;
};
