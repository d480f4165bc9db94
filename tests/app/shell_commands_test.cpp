// The frame's print commands and the recently-used list's handling of files that are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kestrune_app.h"
#include "app/main_frame.h"
#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "platform/print_service.h"
#include "resources/ids.h"
#include "symbols/symbol_classes.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/scripted_dialog_host.h"

namespace {

class CRecordingPrintService : public CPrintService {
 public:
  std::vector<std::string> m_calls;
  void PrintSetup() override { m_calls.push_back("setup"); }
  void Print() override { m_calls.push_back("print"); }
  void PrintPreview() override { m_calls.push_back("preview"); }
};

class ShellCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_app.InitInstance({})); }
  CMainFrame& Frame() { return *m_app.GetMainWnd(); }
  bool Enabled(UINT nID) {
    CCmdUI state(nID);
    Frame().UpdateCmdUI(&state);
    return state.m_bEnabled;
  }

  CFakeShellServices m_shell;
  CFakeShellOpen m_shellOpen;
  CScriptedDialogHost m_dialogs;
  CFakeFrameFactory m_frames;
  CKestruneApp m_app{m_shell, m_shellOpen, m_dialogs, m_frames};
};

TEST_F(ShellCommandsTest, PrintCommandsReachThePrintServiceAndAreDisabledWithoutOne) {
  const UINT ids[] = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP};
  for (UINT nID : ids) {
    EXPECT_FALSE(Enabled(nID)) << nID;
    EXPECT_FALSE(Frame().OnCmdMsg(nID)) << nID;
  }
  CRecordingPrintService printing;
  Frame().SetPrintService(&printing);
  for (UINT nID : ids) {
    EXPECT_TRUE(Enabled(nID)) << nID;
    EXPECT_TRUE(Frame().OnCmdMsg(nID)) << nID;
  }
  EXPECT_EQ(printing.m_calls, (std::vector<std::string>{"print", "preview", "setup"}));
  // Print direct has no menu item nor key: nobody takes it.
  EXPECT_FALSE(Enabled(ID_FILE_PRINT_DIRECT));
}

// A recent file that is gone leaves the list when chosen; one that is there but damaged
// stays, and one that opens moves to the front.
TEST_F(ShellCommandsTest, RecentEntryOfAFileThatIsGoneLeavesTheList) {
  CDataModel circuit;
  std::vector<uint8_t> good = WriteCircuitDocument(circuit);
  std::vector<uint8_t> damaged = good;
  damaged.resize(damaged.size() - 2);
  m_shell.PutFile("/d/good.ktc", good);
  m_shell.PutFile("/d/damaged.ktc", damaged);
  m_shell.m_recent = {"/d/gone.ktc", "/d/damaged.ktc", "/d/good.ktc"};

  EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_MRU_FILE1));
  EXPECT_EQ(m_shell.m_recent, (std::vector<std::string>{"/d/damaged.ktc", "/d/good.ktc"}));
  EXPECT_EQ(m_shell.m_messages.size(), 1u);  // the could-not-open report, once

  EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_MRU_FILE1));
  EXPECT_EQ(m_shell.m_recent, (std::vector<std::string>{"/d/damaged.ktc", "/d/good.ktc"}));

  EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_MRU_FILE2));
  EXPECT_EQ(m_app.GetDocument()->GetPathName(), "/d/good.ktc");
  EXPECT_EQ(m_shell.m_recent, (std::vector<std::string>{"/d/good.ktc", "/d/damaged.ktc"}));
}

}  // namespace
