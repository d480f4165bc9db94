// The frame's command route with the real editor behind it: each row of the command table
// is answered by the target the row names, and a command without a row goes nowhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/kestrune_app.h"
#include "app/main_frame.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/timing_diagram.h"
#include "model/data_model.h"
#include "platform/print_service.h"
#include "resources/command_table.h"
#include "resources/ids.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/fake_window.h"
#include "tests/fakes/scripted_dialog_host.h"

namespace {

class CSilentPrintService : public CPrintService {
 public:
  int m_nCalls = 0;
  void PrintSetup() override { ++m_nCalls; }
  void Print() override { ++m_nCalls; }
  void PrintPreview() override { ++m_nCalls; }
};

// A frame with the route the main window builds: the view, the feature targets, then the
// document, the frame and the application.
class CEditorFrameFactory : public CFrameFactory {
 public:
  explicit CEditorFrameFactory(CDialogHost& dialogs) : m_dialogs(dialogs) {}

  CMainFrame* CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) override {
    m_pFrame = std::make_unique<CMainFrame>(app, m_frameWnd);
    if (m_pFrame->OnCreate() != 0) return nullptr;
    m_pView = std::make_unique<CKestruneView>(&doc, &m_viewWnd, &m_dialogs);
    m_viewWnd.SetEvents(m_pView.get());
    m_pView->OnCreate();
    m_pTiming = std::make_unique<CTimingDiagram>(doc);
    m_pView->Features().Probes().SetTimingDiagram(m_pTiming.get());
    m_pFrame->SetView(m_pView.get(), [this] { m_pView->OnUpdate(); });
    for (const auto& [nKind, pTarget] : m_pView->Features().Targets()) m_pFrame->AddCommandTarget(nKind, pTarget);
    m_pFrame->AddCommandTarget(CMDTARGET_TIMING, m_pTiming.get());
    m_pFrame->SetPrintService(&m_printing);
    return m_pFrame.get();
  }
  void DestroyMainFrame() override {
    m_pFrame.reset();
    m_pTiming.reset();
    m_pView.reset();
  }

  CDialogHost& m_dialogs;
  CFakeFrameWindow m_frameWnd;
  CFakeWnd m_viewWnd;
  CSilentPrintService m_printing;
  std::unique_ptr<CMainFrame> m_pFrame;
  std::unique_ptr<CKestruneView> m_pView;
  std::unique_ptr<CTimingDiagram> m_pTiming;
};

class CommandRouteTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_app.InitInstance({})); }
  CMainFrame& Frame() { return *m_app.GetMainWnd(); }

  CFakeShellServices m_shell;
  CFakeShellOpen m_shellOpen;
  CScriptedDialogHost m_dialogs;
  CEditorFrameFactory m_frames{m_dialogs};
  CKestruneApp m_app{m_shell, m_shellOpen, m_dialogs, m_frames};
};

// The targets this factory puts on the route. A target that only the Qt window makes (a
// window of its own) is held to its rows by the window's tests.
bool IsOnThisRoute(CMDTARGET nTarget) {
  switch (nTarget) {
    case CMDTARGET_NONE:
    case CMDTARGET_APP:
    case CMDTARGET_FRAME:
    case CMDTARGET_DOCUMENT:
    case CMDTARGET_VIEW:
    case CMDTARGET_ZOOM:
    case CMDTARGET_CLIPBOARD:
    case CMDTARGET_UNDO:
    case CMDTARGET_TEXT_FORMAT:
    case CMDTARGET_MACRO:
    case CMDTARGET_SIMULATOR:
    case CMDTARGET_PROBE:
    case CMDTARGET_TIMING: return true;
    default: return false;
  }
}

TEST_F(CommandRouteTest, EveryRowIsAnsweredByTheTargetItNames) {
  for (const COMMANDDEF& command : GetCommandTable()) {
    SCOPED_TRACE(command.nId);
    if (!IsOnThisRoute(command.nTarget)) continue;
    EXPECT_EQ(Frame().FindAnsweringTarget(command.nId), command.nTarget);
  }
}

// An id that no row declares is not handed to anyone: no target runs it, and nothing is
// left behind in the document's history.
TEST_F(CommandRouteTest, ACommandWithoutARowDoesNothing) {
  CKestruneDoc& doc = *m_app.GetDocument();
  const size_t nStepsBefore = doc.GetUndoHistory().GetStepCount();
  for (UINT nID : {0u, 12345u, ID_FILE_PRINT_DIRECT, ID_INDICATOR_MACRO, IDM_FILE}) {
    SCOPED_TRACE(nID);
    EXPECT_FALSE(Frame().OnCmdMsg(nID));
    // Nor does the editor take it when it is handed straight to its targets.
    EXPECT_FALSE(SendViewCommand(*m_frames.m_pView, nID));
  }
  EXPECT_EQ(doc.GetUndoHistory().GetStepCount(), nStepsBefore);
  EXPECT_FALSE(doc.GetUndoHistory().IsStepOpen());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(m_frames.m_printing.m_nCalls, 0);
  EXPECT_EQ(m_dialogs.RunCount(), 0);
}

}  // namespace
