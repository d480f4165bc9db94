// "Circuito ▸ Probar con vectores…" as a command target: one vectors window for the main
// window, raised again when it is open, that tests the document's circuit. The circuit
// keeps the vectors file it was last tested with in its own file, so the command runs
// that file again instead of asking for one.
#pragma once

#include <QPointer>
#include <functional>
#include <string>

#include "gui/qt_vectors_window.h"
#include "platform/command.h"

class CKestruneDoc;
class QWidget;

class CQtVectorsCommands : public CCmdTarget {
 public:
  // What the commands tell the window around them: a status line, and that the circuit's
  // values changed and want a repaint.
  struct CHooks {
    std::function<void(const std::string&)> showStatus;
    std::function<void()> circuitShown;
  };

  CQtVectorsCommands(CKestruneDoc& doc, QWidget* pParent, CHooks hooks);
  ~CQtVectorsCommands() override;

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // Opens (or raises) the window and runs the circuit's vectors file; asks for a file when
  // the circuit has none yet.
  void TestWithVectors();
  // The window, once opened.
  CQtVectorsWindow* Window() const { return m_pWindow.data(); }
  // The vectors file the document's circuit was last tested with; empty when none.
  std::string RememberedPath() const;
  void Remember(const std::string& path);

 private:
  CKestruneDoc& m_doc;
  QWidget* m_pParent;
  CHooks m_hooks;
  QPointer<CQtVectorsWindow> m_pWindow;
};
