// The commands of the "Circuito" menu that analyse the circuit: "Analizar circuito..."
// opens the analysis window (one for the main window, raised again when it is open) and
// computes the truth table of the document's circuit as it stands; "Construir circuito"
// in that window opens the built circuit as a new document.
#pragma once

#include <QPointer>
#include <functional>

#include "gui/qt_analysis_window.h"

#include "document/circuit_builder.h"
#include "platform/command.h"

class CKestruneApp;
class CKestruneDoc;
class QWidget;

class CQtAnalysisCommands : public CCmdTarget {
 public:
  // onShown: the document holds another circuit, which the view and the timing diagram
  // take up.
  CQtAnalysisCommands(CKestruneApp& app, CKestruneDoc& doc, QWidget* pParent, std::function<void()> onShown);
  ~CQtAnalysisCommands() override;

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // The window, once opened.
  CQtAnalysisWindow* Window() const { return m_pWindow.data(); }
  // Opens the window and starts the table of the document's circuit.
  void AnalyseCircuit();
  // A new document holding the built circuit; false when the user kept the current
  // document (New was cancelled).
  bool OpenBuiltCircuit(CBuiltCircuit built);

 private:
  CKestruneApp& m_app;
  CKestruneDoc& m_doc;
  QWidget* m_pParent;
  std::function<void()> m_onShown;
  QPointer<CQtAnalysisWindow> m_pWindow;
};
