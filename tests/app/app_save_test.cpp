// The save-changes prompt before New, Open and closing, answered Yes: the document's own
// Save runs (through the save dialog), and only a save that took place lets the old
// drawing go. Save As renames the caption.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/kestrune_app.h"
#include "app/main_frame.h"
#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "resources/ids.h"
#include "symbols/symbol_classes.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/scripted_dialog_host.h"

namespace {

class AppSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataModel other;
    m_shell.PutFile("/d/otro.ktc", WriteCircuitDocument(other));
    ASSERT_TRUE(m_app.InitInstance({}));
  }

  CKestruneDoc& Doc() { return *m_app.GetDocument(); }
  CMainFrame& Frame() { return *m_app.GetMainWnd(); }

  void DrawSomething() {
    std::unique_ptr<CLogicSymbol> pNot = CreateSymbolPrototype(KIND_NOT);
    pNot->SetFloating(FALSE);
    pNot->PlaceAt(91, 76);
    Doc().Circuit()->AddSymbol(std::move(pNot));
    Doc().SetModifiedFlag(true);
  }

  // Yes to the prompt, then the save dialog's answer (none: cancelled).
  void AnswerYesThenSaveAs(std::optional<std::string> answer) {
    m_shell.m_saveAnswers.push_back(CShellServices::SaveChanges::Yes);
    m_shell.m_saveAsAnswers.push_back(std::move(answer));
  }

  CFakeShellServices m_shell;
  CFakeShellOpen m_shellOpen;
  CScriptedDialogHost m_dialogs;
  CFakeFrameFactory m_frames;
  CKestruneApp m_app{m_shell, m_shellOpen, m_dialogs, m_frames};
};

TEST_F(AppSaveTest, YesBeforeNewOpenOrCloseSavesFirst) {
  enum Step { New, Open, Close };
  for (const Step step : {New, Open, Close}) {
    SCOPED_TRACE(step);
    DrawSomething();
    // By then the document is otro.ktc, which Save writes without asking for a name.
    const std::string path = step == Close ? "/d/otro.ktc" : "/d/dibujo" + std::to_string(step) + ".ktc";
    if (step == Close)
      m_shell.m_saveAnswers.push_back(CShellServices::SaveChanges::Yes);
    else
      AnswerYesThenSaveAs(path);

    if (step == New) Frame().OnCmdMsg(ID_FILE_NEW);
    if (step == Open) m_app.OpenDocumentFile("/d/otro.ktc");
    if (step == Close) Frame().OnClose();

    ASSERT_NE(m_shell.File(path), nullptr);
    EXPECT_EQ(ReadCircuitFile(*m_shell.File(path), false).m_pCircuit->GetSymbols().size(), 1u);
    EXPECT_FALSE(Doc().IsModified());
    if (step == New) {
      EXPECT_TRUE(Doc().GetPathName().empty());
    } else if (step == Open) {
      EXPECT_EQ(Doc().GetPathName(), "/d/otro.ktc");
    } else {
      EXPECT_TRUE(m_frames.m_wnd.m_bDestroyed);
    }
  }
}

// Yes, then Cancel in the save dialog: nothing is written and the drawing stays.
TEST_F(AppSaveTest, CancelledSaveKeepsTheDrawingAndItsChanges) {
  DrawSomething();
  AnswerYesThenSaveAs(std::nullopt);
  EXPECT_FALSE(m_app.OpenDocumentFile("/d/otro.ktc"));
  AnswerYesThenSaveAs(std::nullopt);
  EXPECT_FALSE(m_app.OnFileNew());

  EXPECT_EQ(Doc().Circuit()->GetSymbols().size(), 1u);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(Doc().GetPathName().empty());
  EXPECT_EQ(m_shell.m_files.size(), 1u);
}

TEST_F(AppSaveTest, SaveAsRenamesTheCaption) {
  DrawSomething();
  m_shell.m_saveAsAnswers.push_back(std::string("/d/sumador.ktc"));

  EXPECT_TRUE(Frame().OnCmdMsg(ID_FILE_SAVE_AS));

  EXPECT_EQ(m_frames.m_wnd.m_strCaption, "Kestrune - sumador");
  CCmdUI save(ID_FILE_SAVE);
  Frame().UpdateCmdUI(&save);
  EXPECT_TRUE(save.m_bEnabled);
}

}  // namespace
