// The macro commands, as a command target of their own: making a macro of the drawing (and
// leaving macro mode), taking a macro file as the prototype of the macro tool, and opening
// the viewer of a placed macro. It keeps what the macro dialog proposes next.
#pragma once

#include <string>

#include "platform/command.h"
#include "platform/geometry.h"

class CDialogHost;
class CKestruneView;
class CMacroSymbol;
class CShellServices;
class CWnd;

// The window that shows a placed macro's inside.
class CMacroViewerWindow {
 public:
  virtual ~CMacroViewerWindow() = default;
  virtual void OpenMacroViewer(CMacroSymbol& macro) = 0;
};

class CMacroCommands : public CCmdTarget {
 public:
  CMacroCommands(CKestruneView& view, CWnd* pWnd, CDialogHost* pDialogs);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // The desktop services the macro tool's file dialog needs (not owned; without them the
  // macro tool beeps).
  void SetShellServices(CShellServices* pShell) { m_pShell = pShell; }
  // The window that opens a placed macro's viewer (not owned; none: no viewer opens).
  void SetMacroViewerWindow(CMacroViewerWindow* pWindow) { m_pViewerWindow = pWindow; }
  void OpenMacroViewer(CMacroSymbol& macro);
  // The document was created or opened: the dialog proposes its macro's name.
  void OnDocumentChanged();

  void OnCreateMacro();      // the drawing becomes a macro, or macro mode ends
  void OnOpenMacroSymbol();  // a macro file becomes the prototype

  // What the macro dialog proposes when the drawing becomes a macro.
  const std::string& GetMacroName() const { return m_strMacroName; }
  const std::string& GetMacroDescription() const { return m_strMacroDescription; }

 private:
  CKestruneView& m_view;
  CWnd* m_pWnd;
  CDialogHost* m_pDialogs;
  CShellServices* m_pShell = nullptr;
  CMacroViewerWindow* m_pViewerWindow = nullptr;
  std::string m_strMacroName;
  std::string m_strMacroDescription;
};
