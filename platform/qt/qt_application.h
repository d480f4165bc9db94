// The Qt side of the application object: the desktop's "open this" service, the
// factory that makes the main window for the document, and the program's start.
#pragma once

#include <memory>
#include <string>

#include "app/kestrune_app.h"
#include "app/shell_open.h"

class CDialogHost;
class CQtMainWindow;

class CQtShellOpen : public CShellOpen {
 public:
  bool ShellExecute(const std::string& target) override;
};

class CQtFrameFactory : public CFrameFactory {
 public:
  explicit CQtFrameFactory(CDialogHost& dialogs);
  ~CQtFrameFactory() override;
  CMainFrame* CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) override;
  void DestroyMainFrame() override;
  CQtMainWindow* GetMainWindow() const { return m_pWindow.get(); }

 private:
  CDialogHost& m_dialogs;
  std::unique_ptr<CQtMainWindow> m_pWindow;
};

// Where the settings live: the company key and the application title.
void SetApplicationIdentity();
