// Start-up, the command route, the View toggles, the caption, closing and the About box,
// with a headless main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/kestrune_app.h"
#include "app/main_frame.h"
#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "document/kestrune_doc_template.h"
#include "document/open_failure.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"
#include "symbols/symbol_classes.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/scripted_dialog_host.h"

namespace {

constexpr int KIND_NOT_CODE = 1;

// Goes through the real document writer, so the bytes have the layout that the open code reads.
std::vector<uint8_t> OneGateCircuitFile() {
  CDataModel circuit;
  std::unique_ptr<CLogicSymbol> pNot = CreateSymbolPrototype(KIND_NOT_CODE);
  pNot->SetFloating(FALSE);
  pNot->PlaceAt(91, 76);
  circuit.AddSymbol(std::move(pNot));
  return WriteCircuitDocument(circuit);
}

std::vector<uint8_t> DamagedCircuitFile() {
  std::vector<uint8_t> bytes = OneGateCircuitFile();
  // Dropping the last six bytes makes the reader run out of data, which the tests expect to be
  // reported as endOfFile.
  bytes.resize(bytes.size() - 6);
  return bytes;
}

// Holds the fakes and one application built on them. SetUp only stores the files; each test calls
// Start itself, so it can choose the arguments or build an application of its own. m_app is
// declared last because it refers to the fakes: it is constructed after them and destroyed before
// them.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_shell.PutFile("/d/c.ktc", OneGateCircuitFile());
    m_shell.PutFile("/d/broken.ktc", DamagedCircuitFile());
  }

  // Returns void because ASSERT_TRUE can only be used in a function without a return value.
  void Start(const std::vector<std::string>& args = {}) { ASSERT_TRUE(m_app.InitInstance(args)); }
  CMainFrame& Frame() { return *m_app.GetMainWnd(); }
  CKestruneDoc& Doc() { return *m_app.GetDocument(); }
  CFakeFrameWindow& Wnd() { return m_frames.m_wnd; }
  // Asks the frame for a command's state with a fresh CCmdUI, so nothing carries over from an
  // earlier query.
  CCmdUI State(UINT nID) {
    CCmdUI state(nID);
    Frame().UpdateCmdUI(&state);
    return state;
  }
  // A drawing with unsaved changes.
  void DrawSomething() {
    // The symbol goes straight into the circuit, so the modified mark is set by hand on the next
    // line.
    Doc().Circuit()->AddSymbol(CreateSymbolPrototype(KIND_NOT_CODE));
    Doc().SetModifiedFlag(true);
  }

  CFakeShellServices m_shell;
  CFakeShellOpen m_shellOpen;
  CScriptedDialogHost m_dialogs;
  CFakeFrameFactory m_frames;
  CKestruneApp m_app{m_shell, m_shellOpen, m_dialogs, m_frames};
};

// ---------------------------------------------------------------------------
// Start-up

TEST_F(AppTest, NoArgumentStartsWithANewDocumentInAMaximizedWindow) {
  Start();
  ASSERT_NE(Doc().Circuit(), nullptr);
  EXPECT_TRUE(Doc().Circuit()->GetSymbols().empty());
  EXPECT_EQ(Doc().GetTitle(), "Nuevo");
  EXPECT_EQ(Wnd().m_strCaption, "Kestrune - Nuevo");
  EXPECT_TRUE(Wnd().m_bShownMaximized);
  EXPECT_TRUE(Wnd().m_bAcceptsFiles);
  // One initial update for the first document; opening another raises the count to 2.
  EXPECT_EQ(m_frames.m_view.m_nInitialUpdates, 1);
  EXPECT_EQ(m_app.GetDocTemplate()->m_strFilterExt, ".?tc");
}

TEST_F(AppTest, APathOnTheCommandLineOpensThatFile) {
  Start({"/d/c.ktc"});
  EXPECT_EQ(Doc().Circuit()->GetSymbols().size(), 1u);
  EXPECT_EQ(Doc().GetPathName(), "/d/c.ktc");
  EXPECT_EQ(Wnd().m_strCaption, "Kestrune - c");
  EXPECT_EQ(m_shell.m_recent, std::vector<std::string>{"/d/c.ktc"});
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_TRUE(Wnd().m_bShownMaximized);
}

// A first document that cannot be opened ends the program: no window is shown and none
// is left behind.
TEST_F(AppTest, AFailedFirstOpenEndsTheStart) {
  // Each path gets its own factory and application, so the second start does not depend on what
  // the first left behind. The fixture's own application is not started here.
  for (const char* pszPath : {"/d/missing.ktc", "/d/broken.ktc"}) {
    SCOPED_TRACE(pszPath);
    CFakeFrameFactory frames;
    CKestruneApp app(m_shell, m_shellOpen, m_dialogs, frames);
    EXPECT_FALSE(app.InitInstance({pszPath}));
    EXPECT_FALSE(frames.m_wnd.m_bShownMaximized);
    EXPECT_EQ(frames.m_pFrame, nullptr);
    EXPECT_EQ(app.GetMainWnd(), nullptr);
  }
}

TEST_F(AppTest, BarsAreCreatedInOrderAndAnyFailureEndsTheStart) {
  Start();
  ASSERT_EQ(Wnd().m_bars.size(), 4u);
  // Child id and resource id of each bar, in creation order. The View toggles look bars up by
  // child id, so the standard toolbar has to come before the two others that share its id.
  const UINT expected[][2] = {{AFX_IDW_TOOLBAR, IDR_TOOLBAR_STANDARD},
                              {AFX_IDW_TOOLBAR, IDR_SYMBOL_PALETTE},
                              {AFX_IDW_TOOLBAR, IDR_TEXT_FORMAT},
                              {AFX_IDW_STATUS_BAR, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Wnd().m_bars[i].nChildId, expected[i][0]);
    EXPECT_EQ(Wnd().m_bars[i].nResourceId, expected[i][1]);
  }
  EXPECT_EQ(Wnd().m_bars[3].indicators,
            (std::vector<UINT>{ID_SEPARATOR, ID_INDICATOR_STEPS, ID_INDICATOR_ZOOM, ID_INDICATOR_MACRO,
                               ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));

  // Each pass makes one bar fail. The last value, 0, names none of the toolbars and makes the
  // status bar fail instead.
  for (UINT nFailing : {IDR_TOOLBAR_STANDARD, IDR_SYMBOL_PALETTE, IDR_TEXT_FORMAT, 0u}) {
    SCOPED_TRACE(nFailing);
    CFakeFrameFactory frames;
    frames.m_wnd.m_nFailingToolBar = nFailing;
    frames.m_wnd.m_bFailStatusBar = nFailing == 0;
    CKestruneApp app(m_shell, m_shellOpen, m_dialogs, frames);
    EXPECT_FALSE(app.InitInstance({}));
  }
}

// ---------------------------------------------------------------------------
// Commands

TEST_F(AppTest, CommandsReachTheViewFirstAndTheApplicationLast) {
  Start();
  // First the view claims the command and no dialog runs. Then it claims nothing, and the same
  // command gets as far as the application, which shows the box.
  m_frames.m_view.m_claimed = {ID_APP_ABOUT};
  EXPECT_TRUE(Frame().OnCmdMsg(ID_APP_ABOUT));
  EXPECT_EQ(m_dialogs.RunCount(), 0);  // the view took it

  m_frames.m_view.m_claimed.clear();
  // The answer must be queued before the command is sent, because the dialog runs to its end
  // inside OnCmdMsg.
  m_dialogs.PressOK();
  EXPECT_TRUE(Frame().OnCmdMsg(ID_APP_ABOUT));
  EXPECT_EQ(m_dialogs.RunCount(), 1);
  EXPECT_EQ(m_dialogs.LastRun().nTemplateId, static_cast<int>(IDD_ABOUTBOX));
  // Two entries: the view was offered the command the second time as well, although it declined
  // it.
  EXPECT_EQ(m_frames.m_view.m_commands, (std::vector<UINT>{ID_APP_ABOUT, ID_APP_ABOUT}));
}

TEST_F(AppTest, EditCommandsAndPaneSwitchingAreDisabledAndDoNothing) {
  Start();
  // The view claims nothing here, so a true result could only come from the frame, the document or
  // the application.
  for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE}) {
    SCOPED_TRACE(nID);
    EXPECT_FALSE(State(nID).m_bEnabled);
    EXPECT_FALSE(Frame().OnCmdMsg(nID));
  }
  EXPECT_EQ(Wnd().m_strCaption, "Kestrune - Nuevo");
  EXPECT_EQ(m_dialogs.RunCount(), 0);
  for (UINT nID : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_ABOUT, ID_APP_EXIT}) EXPECT_TRUE(State(nID).m_bEnabled) << nID;
}

// All three toolbars share the toolbar's child id: the View command finds the first.
TEST_F(AppTest, ToolbarToggleReachesOnlyTheStandardToolbar) {
  Start();
  EXPECT_EQ(State(ID_VIEW_TOOLBAR).m_nCheck, 1);
  EXPECT_TRUE(Frame().OnCmdMsg(ID_VIEW_TOOLBAR));
  EXPECT_FALSE(Wnd().Bar(0).m_bVisible);
  EXPECT_TRUE(Wnd().Bar(1).m_bVisible);
  EXPECT_TRUE(Wnd().Bar(2).m_bVisible);
  EXPECT_TRUE(Wnd().Bar(3).m_bVisible);
  EXPECT_EQ(State(ID_VIEW_TOOLBAR).m_nCheck, 0);
  EXPECT_TRUE(Frame().OnCmdMsg(ID_VIEW_TOOLBAR));
  EXPECT_TRUE(Wnd().Bar(0).m_bVisible);
  EXPECT_EQ(State(ID_VIEW_TOOLBAR).m_nCheck, 1);
}

TEST_F(AppTest, StatusBarToggle) {
  Start();
  EXPECT_EQ(State(ID_VIEW_STATUS_BAR).m_nCheck, 1);
  EXPECT_TRUE(Frame().OnCmdMsg(ID_VIEW_STATUS_BAR));
  // Index 3 is the status bar, the last one created.
  EXPECT_FALSE(Wnd().Bar(3).m_bVisible);
  EXPECT_TRUE(Wnd().Bar(0).m_bVisible);
  EXPECT_EQ(State(ID_VIEW_STATUS_BAR).m_nCheck, 0);
}

TEST_F(AppTest, OpenCommandUsesTheTemplateFilterAndUpdatesTheCaption) {
  Start();
  // The dialog's answer has to be waiting before the command runs.
  m_shell.m_openAnswers.push_back(std::string("/d/c.ktc"));
  EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_OPEN));
  ASSERT_EQ(m_shell.m_openCalls.size(), 1u);
  ASSERT_FALSE(m_shell.m_openCalls[0].empty());
  EXPECT_EQ(m_shell.m_openCalls[0][0], (CFileFilter{"Archivos de Kestrune", "*.ktc *.mtc"}));
  EXPECT_EQ(Wnd().m_strCaption, "Kestrune - c");
  // One update from the start and one from the file just opened.
  EXPECT_EQ(m_frames.m_view.m_nInitialUpdates, 2);

  EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_NEW));
  EXPECT_EQ(Wnd().m_strCaption, "Kestrune - Nuevo");
  EXPECT_TRUE(Doc().GetPathName().empty());
}

// Every way of opening reads and checks the whole file before it asks about the unsaved
// changes: a damaged or missing file leaves the drawing, its path, caption, modified mark
// and undo history as they were, and nobody was asked to give up the changes.
TEST_F(AppTest, AFileThatCannotBeOpenedLeavesEverythingAsItWas) {
  // The ways a user can open a file; the cases below combine them with a damaged or a missing one.
  enum Way { Menu, Recent, Dropped };
  struct Case {
    const char* pszName;
    Way nWay;
    const char* pszPath;
    std::string strCause;
  };
  const Case kCases[] = {
      {"OpenDamaged", Menu, "/d/broken.ktc", ArchiveFailureCause(CArchiveException::endOfFile)},
      {"OpenMissing", Menu, "/d/missing.ktc", FileMissingCause()},
      {"RecentDamaged", Recent, "/d/broken.ktc", ArchiveFailureCause(CArchiveException::endOfFile)},
      {"DroppedDamaged", Dropped, "/d/broken.ktc", ArchiveFailureCause(CArchiveException::endOfFile)},
  };
  // Sets up everything a failed open could disturb: a document with a path, a recorded undo step
  // and a modified mark. The file holds one gate and DrawSomething adds another, hence the two
  // symbols expected below.
  Start({"/d/c.ktc"});
  Doc().GetUndoHistory().BeginStep(UNDO_PLACE);
  DrawSomething();
  Doc().GetUndoHistory().EndStep();
  // The caption takes up the modified mark on the idle update, so this has to run before the text
  // is kept for comparison.
  Frame().OnIdleUpdate();
  const std::string caption = Wnd().m_strCaption;
  ASSERT_EQ(caption, "Kestrune - c*");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    m_shell.m_messages.clear();
    // The path under test is put first so that ID_FILE_MRU_FILE1 reaches it. The list and the
    // messages are set again for each case, so that no case sees the effects of the one before.
    m_shell.m_recent = {c.pszPath, "/d/c.ktc"};
    switch (c.nWay) {
      case Menu:
        m_shell.m_openAnswers.push_back(std::string(c.pszPath));
        // True means that the command was handled, not that a file was opened.
        EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_OPEN));
        break;
      case Recent: EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_MRU_FILE1)); break;
      case Dropped: Frame().OnDropFiles({c.pszPath}); break;
    }
    // Gives a wrong change of title or modified mark the chance to show in the caption before it
    // is compared.
    Frame().OnIdleUpdate();

    EXPECT_EQ(m_shell.m_messages, std::vector<std::string>{OpenFailureMessage(c.pszPath, c.strCause)});
    // No title recorded means that the question about unsaved changes was not asked.
    EXPECT_TRUE(m_shell.m_saveChangesTitles.empty());
    EXPECT_EQ(Doc().Circuit()->GetSymbols().size(), 2u);
    EXPECT_EQ(Doc().GetPathName(), "/d/c.ktc");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Wnd().m_strCaption, caption);
    EXPECT_TRUE(Doc().GetUndoHistory().CanUndo());
  }
}

// The command line names the cause too; a first document that cannot be read ends the
// start as before.
TEST_F(AppTest, ADamagedFileOnTheCommandLineIsReportedWithItsCause) {
  // A separate application, but on the fixture's shell, so its message arrives in m_shell.
  CFakeFrameFactory frames;
  CKestruneApp app(m_shell, m_shellOpen, m_dialogs, frames);
  EXPECT_FALSE(app.InitInstance({"/d/broken.ktc"}));
  EXPECT_EQ(m_shell.m_messages, std::vector<std::string>{OpenFailureMessage(
                                    "/d/broken.ktc", ArchiveFailureCause(CArchiveException::endOfFile))});
}

// Read first, then ask: a Yes that saves the very file being opened opens what it holds
// after the save.
TEST_F(AppTest, SavingTheFileBeingOpenedOpensItAsSaved) {
  Start({"/d/c.ktc"});
  DrawSomething();
  // Yes is the only answer needed: the document already has a path, so Save does not ask for a
  // name.
  m_shell.m_saveAnswers.push_back(CShellServices::SaveChanges::Yes);

  EXPECT_TRUE(m_app.OpenDocumentFile("/d/c.ktc"));

  EXPECT_EQ(m_shell.m_saveChangesTitles, std::vector<std::string>{"c"});
  // The file held one gate when it was first read and holds two after the save. A count of 1 would
  // mean that the bytes read before the prompt were used.
  EXPECT_EQ(Doc().Circuit()->GetSymbols().size(), 2u);
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(AppTest, RecentFilesOpenByPositionAndOnlyExistingEntriesAreEnabled) {
  Start();
  // Set after Start so that the positions are known: FILE2 is c.ktc, and FILE3 has no entry and
  // must be disabled.
  m_shell.m_recent = {"/d/missing.ktc", "/d/c.ktc"};
  EXPECT_TRUE(State(ID_FILE_MRU_FILE2).m_bEnabled);
  EXPECT_FALSE(State(ID_FILE_MRU_FILE3).m_bEnabled);
  EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_MRU_FILE2));
  EXPECT_EQ(Doc().GetPathName(), "/d/c.ktc");
}

TEST_F(AppTest, DroppedFileOpensAsByOpen) {
  Start();
  // Two paths are dropped and the document must end up on the first.
  Frame().OnDropFiles({"/d/c.ktc", "/d/other.ktc"});
  EXPECT_EQ(Doc().GetPathName(), "/d/c.ktc");
  EXPECT_EQ(Doc().Circuit()->GetSymbols().size(), 1u);
}

// ---------------------------------------------------------------------------
// Closing

struct CloseCase {
  const char* pszName;
  CShellServices::SaveChanges answer;
  bool bViewSaves;  // something handles Save and the save clears the modified flag
  bool bClosed;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.pszName; }

// Joins the fixture with the parameter interface, so a TEST_P body can use both Start() and
// GetParam().
class AppCloseTest : public AppTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AppCloseTest, ModifiedDocumentAsksBeforeClosing) {
  const CloseCase& c = GetParam();
  Start();
  DrawSomething();
  if (c.bViewSaves) {
    // The view stands in for a working save: it takes ID_FILE_SAVE and clears the modified flag,
    // and no file is written. Without the claim nothing here clears the flag, and a Yes must then
    // leave the window open.
    m_frames.m_view.m_claimed = {ID_FILE_SAVE};
    m_frames.m_view.m_onClaimed = [this](UINT) { Doc().SetModifiedFlag(false); };
  }
  m_shell.m_saveAnswers.push_back(c.answer);

  Frame().OnClose();

  // Exactly one prompt, carrying the title of a document that has no file yet.
  EXPECT_EQ(m_shell.m_saveChangesTitles, std::vector<std::string>{"Nuevo"});
  EXPECT_EQ(Wnd().m_bDestroyed, c.bClosed);
}

// Yes without a save that took place keeps the window: the changes are never dropped
// unsaved.
INSTANTIATE_TEST_SUITE_P(Answers, AppCloseTest,
                         ::testing::Values(CloseCase{"Cancel", CShellServices::SaveChanges::Cancel, true, false},
                                           CloseCase{"No", CShellServices::SaveChanges::No, false, true},
                                           CloseCase{"YesSaved", CShellServices::SaveChanges::Yes, true, true},
                                           CloseCase{"YesNotSaved", CShellServices::SaveChanges::Yes, false, false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.pszName; });

TEST_F(AppTest, UnmodifiedDocumentClosesWithoutAsking) {
  Start();
  // Exit has to reach the same closing path as the window's close button, so a destroyed window is
  // what proves it.
  EXPECT_TRUE(Frame().OnCmdMsg(ID_APP_EXIT));
  EXPECT_TRUE(m_shell.m_saveChangesTitles.empty());
  EXPECT_TRUE(Wnd().m_bDestroyed);
}

TEST_F(AppTest, NewAfterACancelledPromptKeepsTheDrawing) {
  Start();
  DrawSomething();
  m_shell.m_saveAnswers.push_back(CShellServices::SaveChanges::Cancel);
  // A cancelled New still counts as a handled command, so the result is true; the checks below
  // show that the drawing stayed.
  EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_NEW));
  EXPECT_EQ(Doc().Circuit()->GetSymbols().size(), 1u);
  EXPECT_TRUE(Doc().IsModified());
}

// ---------------------------------------------------------------------------
// About box

TEST(AboutDlgTest, ButtonsOpenTheManualAndTheWebSite) {
  CFakeShellOpen shellOpen;
  // The fake refuses to open anything by default; with this set both launches succeed and no
  // message box may appear.
  shellOpen.m_bOpens = true;
  CScriptedDialogHost host;
  // The whole session is scripted before DoModal: the two clicks, then the OK that ends the dialog
  // and gives IDOK.
  host.Click(IDC_ABOUT_MANUAL).Click(IDC_ABOUT_WEBSITE).PressOK();
  CAboutDlg dlg(shellOpen);
  EXPECT_EQ(dlg.DoModal(host), IDOK);
  EXPECT_EQ(shellOpen.m_opened, (std::vector<std::string>{ABOUT_MANUAL_FILE, ABOUT_WEB_ADDRESS}));
  EXPECT_TRUE(host.MessageBoxes().empty());
  EXPECT_EQ(host.LastRun().strInitialCaption, "Acerca de Kestrune");
}

// A manual that cannot be shown is said so, with its name and the folders searched; a
// web site that does not open stays silent.
TEST(AboutDlgTest, AManualThatCannotBeShownIsExplained) {
  CFakeShellOpen shellOpen;
  CScriptedDialogHost host;
  // The same clicks, but now both launches fail.
  host.Click(IDC_ABOUT_MANUAL).Click(IDC_ABOUT_WEBSITE).PressOK();
  CAboutDlg dlg(shellOpen);
  EXPECT_EQ(dlg.DoModal(host), IDOK);
  // Two failures, one message: the box belongs to the manual, and the web site adds none.
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  const std::string& text = host.MessageBoxes()[0];
  EXPECT_EQ(text, CAboutDlg::ManualNotShownMessage("", shellOpen.m_folders));
  // The text above is compared with the output of the same function, which would not notice a part
  // missing from both. This loop checks that the file name and both folders really appear.
  for (const std::string& part : {std::string(ABOUT_MANUAL_FILE), shellOpen.m_folders[0], shellOpen.m_folders[1]})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // When a path to the manual is given, the message has to name it, even with no folders to list.
  EXPECT_NE(CAboutDlg::ManualNotShownMessage("/opt/k/Kestrune.pdf", {}).find("/opt/k/Kestrune.pdf"), std::string::npos);
}

}  // namespace
