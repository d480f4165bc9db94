// A headless main window and the services the application object needs, for the start-up
// and frame tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/kestrune_app.h"
#include "app/main_frame.h"
#include "platform/command.h"
#include "platform/frame_window.h"
#include "platform/shell_open.h"

// Starts visible, so the first toggle a test sends hides it.
class CFakeControlBar : public CControlBar {
 public:
  bool IsVisible() const override { return m_bVisible; }
  void ShowWindow(bool bShow) override { m_bVisible = bShow; }
  bool m_bVisible = true;
};

// Keeps what the frame asks of its window, so tests can read it back. Bars are stored in creation
// order, and that order is the index Bar() takes.
class CFakeFrameWindow : public CFrameWindow {
 public:
  struct BarRecord {
    UINT nChildId;
    UINT nResourceId;  // toolbar id; 0 for the status bar
    std::vector<UINT> indicators;
    // Held by pointer so that the address given to the frame stays valid when m_bars grows and
    // moves its records.
    std::unique_ptr<CFakeControlBar> pBar;
  };
  std::string m_strCaption;
  std::vector<BarRecord> m_bars;
  UINT m_nFailingToolBar = 0;  // a toolbar id whose creation fails
  bool m_bFailStatusBar = false;
  bool m_bShownMaximized = false;
  bool m_bAcceptsFiles = false;
  bool m_bDestroyed = false;

  // An index past the last bar throws instead of reading outside the vector.
  CFakeControlBar& Bar(size_t i) { return *m_bars.at(i).pBar; }

  void SetWindowText(const std::string& caption) override { m_strCaption = caption; }
  CControlBar* CreateToolBar(UINT nChildId, UINT nToolBarId) override {
    // A refused toolbar leaves no record, so m_bars lists only bars that were created.
    if (nToolBarId == m_nFailingToolBar) return nullptr;
    m_bars.push_back({nChildId, nToolBarId, {}, std::make_unique<CFakeControlBar>()});
    return m_bars.back().pBar.get();
  }
  CControlBar* CreateStatusBar(UINT nChildId, const std::vector<UINT>& indicators) override {
    if (m_bFailStatusBar) return nullptr;
    m_bars.push_back({nChildId, 0, indicators, std::make_unique<CFakeControlBar>()});
    return m_bars.back().pBar.get();
  }
  void ShowMaximized() override { m_bShownMaximized = true; }
  void DragAcceptFiles() override { m_bAcceptsFiles = true; }
  void DestroyWindow() override { m_bDestroyed = true; }
  void ShowStatusMessage(const std::string& text) override { m_statusMessages.push_back(text); }
  std::vector<std::string> m_statusMessages;
};

// Stands in for the editor view: records the commands that reach it and claims the
// ones it is told to.
class CRecordingView : public CCmdTarget {
 public:
  std::vector<UINT> m_commands;
  std::vector<UINT> m_claimed;
  int m_nInitialUpdates = 0;
  std::function<void(UINT)> m_onClaimed;  // runs for each claimed command

  bool OnCommand(UINT nID) override {
    // Recorded before the claim is checked, so m_commands also holds the commands the view
    // declined.
    m_commands.push_back(nID);
    if (!Claims(nID)) return false;
    if (m_onClaimed) m_onClaimed(nID);
    return true;
  }
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override {
    // An unclaimed command leaves pCmdUI untouched.
    if (!Claims(pCmdUI->m_nID)) return false;
    pCmdUI->Enable(true);
    return true;
  }

 private:
  bool Claims(UINT nID) const {
    for (UINT n : m_claimed)
      if (n == nID) return true;
    return false;
  }
};

// The frame refers to m_wnd and m_view. Both are declared before m_pFrame, so they are destroyed
// after it.
class CFakeFrameFactory : public CFrameFactory {
 public:
  CFakeFrameWindow m_wnd;
  CRecordingView m_view;
  std::unique_ptr<CMainFrame> m_pFrame;
  int m_nDestroyed = 0;

  CMainFrame* CreateMainFrame(CKestruneApp& app, CKestruneDoc&) override {
    m_pFrame = std::make_unique<CMainFrame>(app, m_wnd);
    // A nonzero result means creation failed: the frame is dropped at once and the caller gets
    // null.
    if (m_pFrame->OnCreate() != 0) {
      m_pFrame.reset();
      return nullptr;
    }
    // The callback only counts the initial updates; it captures this factory, which must therefore
    // outlive the frame.
    m_pFrame->SetView(&m_view, [this] { ++m_view.m_nInitialUpdates; });
    return m_pFrame.get();
  }
  void DestroyMainFrame() override {
    // Only a frame that exists is counted, so a repeated call does not raise the number.
    if (m_pFrame != nullptr) ++m_nDestroyed;
    m_pFrame.reset();
  }
};

class CFakeShellOpen : public CShellOpen {
 public:
  std::vector<std::string> m_opened;
  std::vector<std::string> m_folders{"/opt/kestrune/bin", "/home/ana"};
  bool m_bOpens = false;  // false: nothing installed to open it
  bool ShellExecute(const std::string& target) override {
    // The target is recorded even when the result says that it did not open.
    m_opened.push_back(target);
    return m_bOpens;
  }
  std::vector<std::string> SearchFolders() const override { return m_folders; }
};
