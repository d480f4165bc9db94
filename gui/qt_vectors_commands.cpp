/*
 * Routes the test-vectors command to a single window, made on first use and reused afterwards. The
 * window reaches the document only through callbacks, which look up the circuit and the remembered
 * file at each call and so follow a document whose circuit is replaced.
 */
#include "gui/qt_vectors_commands.h"

#include <QWidget>

#include "document/kestrune_doc.h"
#include "gui/qt_vectors_window.h"
#include "resources/ids.h"

CQtVectorsCommands::CQtVectorsCommands(CKestruneDoc& doc, QWidget* pParent, CHooks hooks)
    : m_doc(doc), m_pParent(pParent), m_hooks(std::move(hooks)) {}

// The window's run holds a thread on a copy of the circuit: it ends before the window goes.
CQtVectorsCommands::~CQtVectorsCommands() { delete m_pWindow.data(); }

bool CQtVectorsCommands::OnCommand(UINT nID) {
  if (nID != ID_CIRCUIT_TEST_VECTORS) return false;
  TestWithVectors();
  return true;
}

bool CQtVectorsCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID != ID_CIRCUIT_TEST_VECTORS) return false;
  pCmdUI->Enable(m_doc.Circuit() != nullptr);
  return true;
}

std::string CQtVectorsCommands::RememberedPath() const { return m_doc.VectorsFile(); }

void CQtVectorsCommands::Remember(const std::string& path) { m_doc.RememberVectorsFile(path); }

void CQtVectorsCommands::TestWithVectors() {
  if (!m_doc.Circuit()) return;
  // The QPointer turns null by itself if the window is destroyed elsewhere, so a new one is made
  // then.
  if (m_pWindow.isNull()) {
    CQtVectorsWindow::CHost host;
    host.circuit = [this] { return m_doc.Circuit().get(); };
    host.rememberedPath = [this] { return RememberedPath(); };
    host.remember = [this](const std::string& path) { Remember(path); };
    host.showStatus = m_hooks.showStatus;
    host.circuitShown = m_hooks.circuitShown;
    m_pWindow = new CQtVectorsWindow(m_pParent, std::move(host));
  }
  m_pWindow->show();
  m_pWindow->raise();
  m_pWindow->activateWindow();
  // An empty remembered path makes OpenAndRun() ask for a file; a run in progress is left alone.
  if (!m_pWindow->IsRunning()) m_pWindow->OpenAndRun(QString::fromStdString(RememberedPath()));
}
