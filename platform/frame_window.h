// What the main frame's logic asks of its window: the caption, the bars, showing and
// closing. gui/ implements it with a QMainWindow; tests use a fake.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/status_messages.h"

// A toolbar or the status bar, as far as the View menu's toggles need it.
class CControlBar {
 public:
  virtual ~CControlBar() = default;
  virtual bool IsVisible() const = 0;
  virtual void ShowWindow(bool bShow) = 0;
};

// It also shows short messages in the status bar's message pane (CStatusMessages).
class CFrameWindow : public CStatusMessages {
 public:
  virtual ~CFrameWindow() = default;
  virtual void SetWindowText(const std::string& caption) = 0;
  // A flat toolbar docked at the top, with tool tips and status prompts, loaded from
  // the toolbar resource. The window owns it. Null when it cannot be created.
  virtual CControlBar* CreateToolBar(UINT nChildId, UINT nToolBarId) = 0;
  // The status bar with the message pane (ID_SEPARATOR) and the indicators; an indicator
  // shows its text while the command route enables its id.
  virtual CControlBar* CreateStatusBar(UINT nChildId, const std::vector<UINT>& indicators) = 0;
  virtual void ShowMaximized() = 0;
  // Files dropped on the window come back as CMainFrame::OnDropFiles.
  virtual void DragAcceptFiles() = 0;
  // Ends the window (and the program's message loop) without asking anything.
  virtual void DestroyWindow() = 0;
};
