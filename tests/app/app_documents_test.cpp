// What the user sees of a document's files and state: the Open dialog's filters, the
// name a save really wrote (path, caption, recent list, status message), which files
// enter the recent list, the caption's marks for unsaved changes and macro mode, the
// macro pane, and macro mode across New and Open.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/kestrune_app.h"
#include "app/main_frame.h"
#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "platform/document.h"
#include "resources/ids.h"
#include "symbols/symbol_classes.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/scripted_dialog_host.h"

namespace {

std::vector<uint8_t> CircuitFileWithOneNot() {
  CDataModel circuit;
  std::unique_ptr<CLogicSymbol> pNot = CreateSymbolPrototype(KIND_NOT);
  pNot->SetFloating(FALSE);
  pNot->PlaceAt(91, 76);
  circuit.AddSymbol(std::move(pNot));
  return WriteCircuitDocument(circuit);
}

class AppDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_shell.PutFile("/d/c.ktc", CircuitFileWithOneNot());
    m_shell.PutFile("/d/circuito", CircuitFileWithOneNot());  // no extension
    m_shell.PutFile("/d/ajeno.ktc", {'n', 'o', ' ', 'e', 's', ' ', 'n', 'u', 'e', 's', 't', 'r', 'o', '!'});
    ASSERT_TRUE(m_app.InitInstance({}));
  }

  CKestruneDoc& Doc() { return *m_app.GetDocument(); }
  CMainFrame& Frame() { return *m_app.GetMainWnd(); }
  CFakeFrameWindow& Wnd() { return m_frames.m_wnd; }
  std::string Caption() {
    Frame().OnIdleUpdate();
    return Wnd().m_strCaption;
  }

  // A contactor in, a NOT, a contactor out: a drawing that makes a macro with pins.
  void DrawInverter() {
    CDataModel& circuit = *Doc().Circuit();
    int x = 91;
    for (int nKind : {KIND_CNCT, KIND_NOT, KIND_CNCT}) {
      std::unique_ptr<CLogicSymbol> p = CreateSymbolPrototype(nKind);
      p->SetFloating(FALSE);
      p->PlaceAt(x, 178);
      circuit.AddSymbol(std::move(p));
      x += 122;
    }
    Doc().SetModifiedFlag(true);
  }
  void MakeMacro(const std::string& name) {
    DrawInverter();
    ASSERT_TRUE(Doc().CreateMacroFromDrawing(name, "un inversor"));
  }
  void SaveAs(const std::string& typed) {
    m_shell.m_saveAsAnswers.push_back(typed);
    ASSERT_TRUE(Frame().OnCmdMsg(ID_FILE_SAVE_AS));
  }

  CFakeShellServices m_shell;
  CFakeShellOpen m_shellOpen;
  CScriptedDialogHost m_dialogs;
  CFakeFrameFactory m_frames;
  CKestruneApp m_app{m_shell, m_shellOpen, m_dialogs, m_frames};
};

// ---------------------------------------------------------------------------
// The Open dialog

// Both kinds are listed first, whatever kind the last save wrote; each kind and all files
// follow as further filters.
TEST_F(AppDocumentsTest, OpenListsBothKindsFirstWhateverTheLastSaveWrote) {
  const std::vector<CFileFilter> kExpected = {{"Archivos de Kestrune", "*.ktc *.mtc"},
                                              {"Circuitos Kestrune", "*.ktc"},
                                              {"Macros Kestrune", "*.mtc"},
                                              {"Todos los archivos", "*"}};
  for (const char* pszBefore : {"nothing saved", "circuit saved", "macro saved"}) {
    SCOPED_TRACE(pszBefore);
    const std::string before = pszBefore;
    if (before == "circuit saved") {
      DrawInverter();
      SaveAs("/d/dibujo.ktc");
    } else if (before == "macro saved") {
      MakeMacro("INV");
      SaveAs("/d/INV.mtc");
    }
    m_shell.m_openCalls.clear();
    ASSERT_TRUE(Frame().OnCmdMsg(ID_FILE_OPEN));  // cancelled
    ASSERT_EQ(m_shell.m_openCalls.size(), 1u);
    EXPECT_EQ(m_shell.m_openCalls[0], kExpected);
  }
}

// A name that exists is opened as it was typed, extension or not.
TEST_F(AppDocumentsTest, AFileWithoutExtensionOpensUnderItsOwnName) {
  m_shell.m_openAnswers.push_back(std::string("/d/circuito"));
  ASSERT_TRUE(Frame().OnCmdMsg(ID_FILE_OPEN));
  EXPECT_EQ(Doc().GetPathName(), "/d/circuito");
  EXPECT_EQ(Doc().Circuit()->GetSymbols().size(), 1u);
  EXPECT_EQ(Caption(), "Kestrune - circuito");
  EXPECT_TRUE(m_shell.m_messages.empty());
}

// ---------------------------------------------------------------------------
// The name a save wrote

// The document's path, the caption and the recent list name the file actually written;
// when that differs from the name typed, the status bar says which file it was.
TEST_F(AppDocumentsTest, PathCaptionAndRecentListNameTheFileWritten) {
  struct Case {
    const char* pszName;
    bool bMacro;  // the drawing made a macro named SEMISUMA first
    bool bNewAfterMacro;
    const char* pszTyped;
    const char* pszWritten;
    const char* pszCaption;
    const char* pszStatus;  // null: no message
  };
  const Case kCases[] = {
      {"circuit as typed", false, false, "/d/semi.ktc", "/d/semi.ktc", "Kestrune - semi", nullptr},
      {"macro named after its macro", true, false, "/d/halfadd.mtc", "/d/SEMISUMA.mtc", "Kestrune - SEMISUMA [macro]",
       "Guardado como SEMISUMA.mtc"},
      {"circuit typed as a macro file", false, false, "/d/otro.mtc", "/d/otro.ktc", "Kestrune - otro",
       "Guardado como otro.ktc"},
      {"new drawing after a macro", true, true, "/d/otro.mtc", "/d/otro.ktc", "Kestrune - otro",
       "Guardado como otro.ktc"},
      {"circuit without extension", false, false, "/d/sin", "/d/sin.ktc", "Kestrune - sin", "Guardado como sin.ktc"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    ASSERT_TRUE(m_app.OnFileNew());
    m_shell.m_files.erase(c.pszWritten);
    Wnd().m_statusMessages.clear();
    if (c.bMacro) MakeMacro("SEMISUMA");
    if (c.bNewAfterMacro) {
      ASSERT_TRUE(m_app.OnFileNew());
      DrawInverter();
    }
    if (!c.bMacro) DrawInverter();

    SaveAs(c.pszTyped);

    EXPECT_NE(m_shell.File(c.pszWritten), nullptr);
    if (std::string(c.pszTyped) != c.pszWritten) {
      EXPECT_EQ(m_shell.File(c.pszTyped), nullptr);
    }
    EXPECT_EQ(Doc().GetPathName(), c.pszWritten);
    EXPECT_EQ(Caption(), c.pszCaption);
    ASSERT_FALSE(m_shell.m_recent.empty());
    EXPECT_EQ(m_shell.m_recent.front(), c.pszWritten);
    EXPECT_EQ(Wnd().m_statusMessages,
              c.pszStatus != nullptr ? std::vector<std::string>{c.pszStatus} : std::vector<std::string>{});
    // The recent entry opens what was written.
    ASSERT_TRUE(m_app.OnFileNew());
    ASSERT_TRUE(Frame().OnCmdMsg(ID_FILE_MRU_FIRST));
    EXPECT_EQ(Doc().GetPathName(), c.pszWritten);
    EXPECT_FALSE(Doc().Circuit()->GetSymbols().empty());
    EXPECT_TRUE(m_shell.m_messages.empty());
  }
}

// ---------------------------------------------------------------------------
// The recent list

TEST_F(AppDocumentsTest, OnlyFilesThatOpenedEnterTheRecentList) {
  std::vector<uint8_t> damaged = CircuitFileWithOneNot();
  damaged.resize(damaged.size() - 6);
  m_shell.PutFile("/d/roto.ktc", damaged);
  struct Case {
    const char* pszPath;
    bool bListed;
  };
  const Case kCases[] = {
      {"/d/c.ktc", true},       // read
      {"/d/ajeno.ktc", false},  // not one of ours: "Archivo no reconocido"
      {"/d/roto.ktc", false},   // damaged: could not be opened
      {"/d/falta.ktc", false},  // not there
      {"/d/circuito", true},    // read, without extension
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszPath);
    m_shell.m_recent.clear();
    m_app.OpenDocumentFile(c.pszPath);
    EXPECT_EQ(m_shell.m_recent, c.bListed ? std::vector<std::string>{c.pszPath} : std::vector<std::string>{});
  }
}

TEST_F(AppDocumentsTest, ARecentEntryWhoseFileIsGoneIsReportedAndRemoved) {
  m_shell.m_recent = {"/d/c.ktc", "/d/borrado.ktc"};
  ASSERT_TRUE(Frame().OnCmdMsg(ID_FILE_MRU_FILE2));
  EXPECT_EQ(m_shell.m_messages, std::vector<std::string>{RecentFileGoneMessage("/d/borrado.ktc")});
  EXPECT_NE(m_shell.m_messages[0].find("/d/borrado.ktc"), std::string::npos);
  EXPECT_EQ(m_shell.m_recent, std::vector<std::string>{"/d/c.ktc"});
  EXPECT_EQ(Doc().GetTitle(), "Nuevo") << "the document stays as it was";
}

// ---------------------------------------------------------------------------
// The caption and the macro pane

TEST_F(AppDocumentsTest, CaptionMarksUnsavedChangesAndMacroMode) {
  const auto step = [this](const char* pszName, const std::function<void()>& action, const char* pszCaption,
                           bool bMacroPane) {
    SCOPED_TRACE(pszName);
    action();
    EXPECT_EQ(Caption(), pszCaption);
    CCmdUI pane(ID_INDICATOR_MACRO);
    Frame().UpdateCmdUI(&pane);
    EXPECT_EQ(pane.m_bEnabled, bMacroPane);
  };
  step(
      "new", [] {}, "Kestrune - Nuevo", false);
  step(
      "edited", [this] { DrawInverter(); }, "Kestrune - Nuevo*", false);
  step(
      "saved", [this] { SaveAs("/d/uno.ktc"); }, "Kestrune - uno", false);
  step(
      "made a macro", [this] { ASSERT_TRUE(Doc().CreateMacroFromDrawing("UNO", "")); }, "Kestrune - uno [macro]", true);
  step(
      "changed in macro mode", [this] { Doc().SetModifiedFlag(true); }, "Kestrune - uno* [macro]", true);
  step(
      "saved as a macro", [this] { ASSERT_TRUE(Frame().OnCmdMsg(ID_FILE_SAVE)); }, "Kestrune - UNO [macro]", true);
  step(
      "new", [this] { ASSERT_TRUE(m_app.OnFileNew()); }, "Kestrune - Nuevo", false);
  step(
      "opened a macro", [this] { ASSERT_TRUE(m_app.OpenDocumentFile("/d/UNO.mtc")); }, "Kestrune - UNO [macro]", true);
  step(
      "opened a circuit", [this] { ASSERT_TRUE(m_app.OpenDocumentFile("/d/c.ktc")); }, "Kestrune - c", false);
}

// New and Open always leave macro mode; opening a macro file enters it afresh.
TEST_F(AppDocumentsTest, NewAndOpenLeaveMacroMode) {
  MakeMacro("INV");
  SaveAs("/d/INV.mtc");
  struct Case {
    const char* pszName;
    std::function<bool()> leave;
    BOOL bMacroModeAfter;
  };
  const Case kCases[] = {
      {"New", [this] { return m_app.OnFileNew(); }, FALSE},
      {"Open a circuit", [this] { return m_app.OpenDocumentFile("/d/c.ktc"); }, FALSE},
      {"Open a macro", [this] { return m_app.OpenDocumentFile("/d/INV.mtc"); }, TRUE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    ASSERT_TRUE(m_app.OpenDocumentFile("/d/INV.mtc"));
    ASSERT_TRUE(Doc().IsMacroMode());
    ASSERT_TRUE(c.leave());
    EXPECT_EQ(Doc().IsMacroMode(), c.bMacroModeAfter);
  }
}

}  // namespace
