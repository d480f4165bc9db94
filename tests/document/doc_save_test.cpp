// Saving the document: the name written (from the macro's name and the mode), the save
// dialog's proposal and filter, the path name afterwards, and saves that fail or are
// cancelled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "document/kestrune_doc_template.h"
#include "resources/ids.h"
#include "symbols/macro_symbol.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/fake_shell_services.h"

namespace {

using samples::Connect;
using samples::Place;

const std::vector<uint8_t> kOldBytes = {'o', 'l', 'd'};

class DocSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc.AttachServices(&m_shell, &m_template);
    ASSERT_TRUE(m_doc.OnNewDocument());
    m_doc.SetTitle("Nuevo");
    m_doc.AddSavedListener([this] { ++m_nSavedNotices; });
  }

  // An inverter between two contactors, modified.
  void Draw() {
    CDataModel& c = *m_doc.Circuit();
    auto* pIn = Place<CSymbol_CNCT>(c, 91, 76);
    auto* pNot = Place<CSymbol_NOT>(c, 213, 76);
    auto* pOut = Place<CSymbol_CNCT>(c, 335, 76);
    Connect(c, pIn->Outputs()[0].get(), pNot->Inputs()[0].get());
    Connect(c, pNot->Outputs()[0].get(), pOut->Inputs()[0].get());
    m_doc.SetModifiedFlag(true);
  }

  void MakeMacro(const std::string& name) {
    Draw();
    ASSERT_TRUE(m_doc.CreateMacroFromDrawing(name, "inversor"));
  }

  // Files the save wrote, beside those the test put there.
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : m_shell.m_files) names.push_back(name);
    return names;
  }

  CFakeShellServices m_shell;
  CKestruneDocTemplate m_template;
  CKestruneDoc m_doc;
  int m_nSavedNotices = 0;
};

// ---------------------------------------------------------------------------
// The name written

struct SaveNameCase {
  const char* pszName;
  const char* pszMacroName;  // null: no macro (a circuit)
  const char* pszChosen;     // the save dialog's answer
  const char* pszProposed;   // what the dialog proposed
  const char* pszWritten;
};

void PrintTo(const SaveNameCase& c, std::ostream* os) { *os << c.pszName; }

class DocSaveNameTest : public DocSaveTest, public ::testing::WithParamInterface<SaveNameCase> {};

// An untitled document asks for a name; the file written takes the chosen folder, the
// macro's name (made safe) or the chosen base name, and the mode's extension. The path
// name and the recent list name the file written, which is the one that exists.
TEST_P(DocSaveNameTest, WritesTheNameBuiltFromTheChosenOne) {
  const SaveNameCase& c = GetParam();
  if (c.pszMacroName != nullptr)
    MakeMacro(c.pszMacroName);
  else
    Draw();
  m_shell.m_saveAsAnswers.push_back(std::string(c.pszChosen));

  ASSERT_TRUE(m_doc.OnCommand(ID_FILE_SAVE));

  ASSERT_EQ(m_shell.m_saveAsCalls.size(), 1u);
  EXPECT_EQ(m_shell.m_saveAsCalls[0].proposed, c.pszProposed);
  EXPECT_EQ(FileNames(), std::vector<std::string>{c.pszWritten});
  EXPECT_EQ(m_doc.GetPathName(), c.pszWritten);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_shell.m_recent, std::vector<std::string>{c.pszWritten});
  EXPECT_EQ(m_nSavedNotices, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DocSaveNameTest,
    ::testing::Values(
        SaveNameCase{"CircuitGivenExtensionIsDiscarded", nullptr, "/d/a.txt", "Nuevo.ktc", "/d/a.ktc"},
        SaveNameCase{"MacroNamesTheFile", "SUMA", "/lib/x.mtc", "SUMA.mtc", "/lib/SUMA.mtc"},
        SaveNameCase{"MacroWithoutExtensionChosen", "SUMA", "/lib/x", "SUMA.mtc", "/lib/SUMA.mtc"},
        SaveNameCase{"ParentFolderStaysInTheFolder", "../x", "/lib/m.mtc", "_x.mtc", "/lib/_x.mtc"},
        SaveNameCase{"DeepParentStaysInTheFolder", "../../etc/pw", "/lib/m.mtc", "_.._etc_pw.mtc",
                     "/lib/_.._etc_pw.mtc"},
        SaveNameCase{"SlashesAreReplaced", "/etc/pw", "/lib/m.mtc", "_etc_pw.mtc", "/lib/_etc_pw.mtc"},
        SaveNameCase{"BackslashAndReservedAreReplaced", "a\\b:c*?", "/lib/m.mtc", "a_b_c__.mtc", "/lib/a_b_c__.mtc"},
        SaveNameCase{"OnlyDotsFallsBackToTheChosenName", "..", "/lib/m.mtc", "Nuevo.mtc", "/lib/m.mtc"},
        SaveNameCase{"EmptyNameFallsBackToTheChosenName", "", "/lib/m.mtc", "Nuevo.mtc", "/lib/m.mtc"},
        SaveNameCase{"ControlCharactersAreReplaced", "a\nb\tc", "/lib/m.mtc", "a_b_c.mtc", "/lib/a_b_c.mtc"}),
    [](const ::testing::TestParamInfo<SaveNameCase>& info) { return info.param.pszName; });

TEST(SafeFileBaseNameTest, KeepsOrdinaryNamesAndCutsLongOnesOnACharacterBoundary) {
  EXPECT_EQ(SafeFileBaseName("SUMA"), "SUMA");
  EXPECT_EQ(SafeFileBaseName("Señal ñ"), "Señal ñ");
  EXPECT_EQ(SafeFileBaseName(" .x. "), "x");
  const std::string longName(300, 'n');
  EXPECT_EQ(SafeFileBaseName(longName).size(), 251u);
  const std::string accents = std::string(250, 'a') + "ñ";  // the ñ would straddle the cut
  EXPECT_EQ(SafeFileBaseName(accents), std::string(250, 'a'));
}

// A plain Save of a document opened as c.ktc, in macro mode with a macro named SUMA,
// writes SUMA.mtc beside it and leaves c.ktc as it was.
TEST_F(DocSaveTest, PlainSaveInMacroModeWritesTheMacroBesideTheOpenedFile) {
  m_shell.PutFile("/d/c.ktc", kOldBytes);
  m_doc.SetPathName("/d/c.ktc");
  MakeMacro("SUMA");

  ASSERT_TRUE(m_doc.DoFileSave());

  EXPECT_TRUE(m_shell.m_saveAsCalls.empty());
  EXPECT_EQ(*m_shell.File("/d/c.ktc"), kOldBytes);
  ASSERT_NE(m_shell.File("/d/SUMA.mtc"), nullptr);
  CCircuitFileContents read = ReadCircuitFile(*m_shell.File("/d/SUMA.mtc"), true);
  ASSERT_NE(read.m_pMacroSymbol, nullptr);
  EXPECT_EQ(read.m_pMacroSymbol->m_strName, "SUMA");
  EXPECT_EQ(read.m_pMacroSymbol->Inputs().size(), 1u);
  EXPECT_EQ(read.m_pMacroSymbol->Outputs().size(), 1u);
  EXPECT_EQ(read.m_pMacroSymbol->m_interfaceLinks.size(), 2u);
  EXPECT_EQ(read.m_pCircuit->GetSymbols().size(), 3u);
  EXPECT_EQ(m_doc.GetPathName(), "/d/SUMA.mtc");
}

// Save As a.txt writes a.ktc and names the document after it: a later Save writes a.ktc
// again without asking. Both saves are told (what is kept under the path follows).
TEST_F(DocSaveTest, LaterSaveWritesTheFileTheFirstSaveWrote) {
  Draw();
  m_shell.m_saveAsAnswers = {std::string("/d/a.txt")};
  ASSERT_TRUE(m_doc.DoFileSave());
  EXPECT_EQ(m_doc.GetPathName(), "/d/a.ktc");
  EXPECT_EQ(m_doc.GetTitle(), "a");
  m_doc.SetModifiedFlag(true);

  ASSERT_TRUE(m_doc.DoFileSave());

  EXPECT_EQ(m_shell.m_saveAsCalls.size(), 1u);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"/d/a.ktc"}));
  EXPECT_EQ(m_nSavedNotices, 2);
  EXPECT_FALSE(m_doc.IsModified());
}

// The dialog's filter follows the mode of the last save through the dialog, and Open's
// pattern with it; a save without the dialog leaves it.
TEST_F(DocSaveTest, FilterFollowsTheKindOfTheLastSaveThroughTheDialog) {
  EXPECT_EQ(m_template.GetFilterPattern(), "*.?tc");
  Draw();
  m_shell.m_saveAsAnswers.push_back(std::string("/d/a.ktc"));
  ASSERT_TRUE(m_doc.OnCommand(ID_FILE_SAVE_AS));
  ASSERT_EQ(m_shell.m_saveAsCalls.size(), 1u);
  EXPECT_EQ(m_shell.m_saveAsCalls[0].filterName, "Archivos de Kestrune");
  EXPECT_EQ(m_shell.m_saveAsCalls[0].pattern, "*.ktc");
  EXPECT_EQ(m_shell.m_saveAsCalls[0].defaultExt, ".ktc");
  EXPECT_EQ(m_template.GetFilterPattern(), "*.ktc");

  ASSERT_TRUE(m_doc.CreateMacroFromDrawing("SUMA", ""));
  ASSERT_TRUE(m_doc.DoFileSave());  // a.ktc exists: no dialog
  EXPECT_EQ(m_template.m_strFilterExt, ".ktc");

  m_shell.m_saveAsAnswers.push_back(std::string("/d/x.mtc"));
  ASSERT_TRUE(m_doc.OnCommand(ID_FILE_SAVE_AS));
  EXPECT_EQ(m_shell.m_saveAsCalls.back().pattern, "*.mtc");
  EXPECT_EQ(m_shell.m_saveAsCalls.back().proposed, "/d/SUMA.mtc");
  EXPECT_EQ(m_template.GetFilterPattern(), "*.mtc");
}

// ---------------------------------------------------------------------------
// Saves that do not take place

// The write stops half way: the file that was there keeps its bytes, nothing is deleted,
// and the document stays modified under its old name.
TEST_F(DocSaveTest, FailedSaveKeepsTheOldFileAndTheChanges) {
  for (const bool bThroughDialog : {false, true}) {
    SCOPED_TRACE(bThroughDialog ? "Save As onto an existing file" : "Save");
    m_shell.PutFile("/d/c.ktc", kOldBytes);
    m_doc.SetPathName("/d/c.ktc");
    Draw();
    m_shell.m_bFailNextWrite = true;
    m_shell.m_messages.clear();
    if (bThroughDialog) m_shell.m_saveAsAnswers.push_back(std::string("/d/c.ktc"));

    const bool bSaved = bThroughDialog ? m_doc.DoSave("", true) : m_doc.DoFileSave();

    EXPECT_FALSE(bSaved);
    EXPECT_EQ(*m_shell.File("/d/c.ktc"), kOldBytes);
    EXPECT_TRUE(m_shell.m_removed.empty());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), "/d/c.ktc");
    EXPECT_EQ(m_shell.m_messages, std::vector<std::string>{std::string(kFailedToSaveDocument) + "\n/d/c.ktc"});
    EXPECT_EQ(m_shell.m_nWaitDepth, 0);
    EXPECT_EQ(m_nSavedNotices, 0);
  }
}

TEST_F(DocSaveTest, CancelledDialogWritesNothingAndKeepsTheDocument) {
  Draw();
  EXPECT_FALSE(m_doc.DoFileSave());  // no answer scripted: cancelled
  EXPECT_TRUE(m_shell.m_files.empty());
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(m_doc.GetPathName().empty());
  EXPECT_EQ(m_shell.m_nMaxWaitDepth, 0);
}

TEST_F(DocSaveTest, SavingACopyKeepsTheDocumentsName) {
  Draw();
  m_doc.SetPathName("/d/c.ktc");
  m_shell.m_saveAsAnswers.push_back(std::string("/d/copia.ktc"));
  ASSERT_TRUE(m_doc.DoSave("", false));
  EXPECT_NE(m_shell.File("/d/copia.ktc"), nullptr);
  EXPECT_EQ(m_shell.m_saveAsCalls[0].proposed, "/d/c.ktc");
  EXPECT_EQ(m_doc.GetPathName(), "/d/c.ktc");
  EXPECT_TRUE(m_shell.m_recent.empty());
}

// A file whose header was refused may be a newer program's work: a plain Save goes
// through the dialog instead of writing an empty circuit over it.
TEST_F(DocSaveTest, RefusedFileIsNotOverwrittenByAPlainSave) {
  const std::vector<std::vector<uint8_t>> refused = {{0x12, 0x34, 0x56, 0x78, 2, 0, 0, 0, 1, 0, 0, 0},
                                                     {0xA5, 0xF1, 0x07, 0x00, 3, 0, 0, 0, 0, 0, 0, 0}};
  for (const auto& bytes : refused) {
    m_shell.PutFile("/d/a.ktc", bytes);
    ASSERT_TRUE(m_doc.OnOpenDocument("/d/a.ktc"));
    m_doc.SetPathName("/d/a.ktc");
    m_shell.m_saveAsAnswers.push_back(std::string("/d/b.ktc"));

    ASSERT_TRUE(m_doc.DoFileSave());

    EXPECT_EQ(m_shell.m_saveAsCalls.back().proposed, "/d/a.ktc");
    EXPECT_EQ(*m_shell.File("/d/a.ktc"), bytes);
    EXPECT_NE(m_shell.File("/d/b.ktc"), nullptr);
    // Once saved elsewhere, Save writes there directly.
    const size_t nDialogs = m_shell.m_saveAsCalls.size();
    ASSERT_TRUE(m_doc.DoFileSave());
    EXPECT_EQ(m_shell.m_saveAsCalls.size(), nDialogs);
  }
}

// ---------------------------------------------------------------------------
// What is written

TEST_F(DocSaveTest, SavedCircuitAndMacroOpenAsTheyWere) {
  Draw();
  m_doc.Circuit()->GetSymbols()[1]->Outputs()[0]->m_nValue = 1;
  m_shell.m_saveAsAnswers.push_back(std::string("/d/c.ktc"));
  ASSERT_TRUE(m_doc.DoFileSave());
  ASSERT_TRUE(m_doc.CreateMacroFromDrawing("INV", "inversor"));
  m_shell.m_saveAsAnswers.push_back(std::string("/d/x.mtc"));
  ASSERT_TRUE(m_doc.DoSave("", true));
  const RECT rcFrame = m_doc.MacroFrame();

  CKestruneDoc circuitDoc;
  circuitDoc.AttachServices(&m_shell, &m_template);
  ASSERT_TRUE(circuitDoc.OnOpenDocument("/d/c.ktc"));
  EXPECT_FALSE(circuitDoc.IsMacroMode());
  ASSERT_EQ(circuitDoc.Circuit()->GetSymbols().size(), 3u);
  EXPECT_EQ(circuitDoc.Circuit()->GetLinks().size(), 2u);
  EXPECT_EQ(circuitDoc.Circuit()->GetSymbols()[1]->Outputs()[0]->m_nValue, 1);

  CKestruneDoc macroDoc;
  macroDoc.AttachServices(&m_shell, &m_template);
  ASSERT_TRUE(macroDoc.OnOpenDocument("/d/INV.mtc"));
  EXPECT_TRUE(macroDoc.IsMacroMode());
  ASSERT_TRUE(macroDoc.MacroSymbolWrapsCircuit());
  EXPECT_EQ(macroDoc.MacroName(), "INV");
  EXPECT_EQ(macroDoc.MacroDescription(), "inversor");
  EXPECT_EQ(macroDoc.MacroFrame(), rcFrame);
  EXPECT_EQ(macroDoc.MacroSymbol()->m_interfaceLinks.size(), 2u);
  // The contactors were saved on the frame's edges.
  EXPECT_EQ(macroDoc.Circuit()->GetSymbols()[0]->Pos().x, rcFrame.left);
  EXPECT_EQ(macroDoc.Circuit()->GetSymbols()[2]->Pos().x, rcFrame.right);
}

// New after macro mode, also after a read that failed first (which leaves macro mode and
// the macro as they were): macro mode is over, the macro keeps its emptied circuit and its
// pins reach no contactor any more. The new drawing is saved as a circuit under the name chosen:
// neither a macro with dead pins nor a write over the macro file of the same name.
TEST_F(DocSaveTest, NewAfterMacroModeOrAFailedReadSavesTheNewDrawingAsACircuit) {
  for (const bool bFailedRead : {false, true}) {
    SCOPED_TRACE(bFailedRead ? "failed read" : "New");
    m_shell.m_files.clear();
    m_shell.PutFile("/d/SUMA.mtc", kOldBytes);
    MakeMacro("SUMA");
    if (bFailedRead) {
      std::vector<uint8_t> damaged = WriteMacroFile(samples::InverterMacro().get());
      damaged.resize(damaged.size() - 20);
      m_shell.PutFile("/d/roto.mtc", damaged);
      ASSERT_FALSE(m_doc.OnOpenDocument("/d/roto.mtc"));
      EXPECT_TRUE(m_doc.IsMacroMode());
      EXPECT_TRUE(m_doc.MacroSymbolWrapsCircuit());
    }
    ASSERT_TRUE(m_doc.OnNewDocument());
    ASSERT_FALSE(m_doc.IsMacroMode());
    ASSERT_NE(m_doc.MacroSymbol(), nullptr);
    EXPECT_TRUE(m_doc.MacroSymbol()->m_interfaceLinks.empty());
    EXPECT_FALSE(m_doc.WritesMacroFile());
    Place<CSymbol_AND>(*m_doc.Circuit(), 213, 178);
    m_doc.MacroSymbol()->Evaluate();  // touches no removed contact (sanitizer build)
    m_shell.m_saveAsAnswers.push_back(std::string("/d/circuito.ktc"));

    ASSERT_TRUE(m_doc.DoFileSave());

    EXPECT_EQ(m_shell.m_saveAsCalls.back().proposed, "Nuevo.ktc");
    EXPECT_EQ(*m_shell.File("/d/SUMA.mtc"), kOldBytes);
    CCircuitFileContents read = ReadCircuitFile(*m_shell.File("/d/circuito.ktc"), false);
    ASSERT_EQ(read.m_pCircuit->GetSymbols().size(), 1u);
    EXPECT_EQ(read.m_pCircuit->GetSymbols()[0]->Kind(), KIND_AND);
    // Made from the new drawing, the macro is what a save writes.
    ASSERT_TRUE(m_doc.CreateMacroFromDrawing("OTRA", ""));
    EXPECT_TRUE(m_doc.WritesMacroFile());
    m_doc.LeaveMacroMode();
    m_doc.SetPathName("");
    m_doc.SetTitle("Nuevo");
  }
}

// An empty macro file opened gives macro mode without a macro; what is drawn then is
// saved as a macro without pins rather than lost.
TEST_F(DocSaveTest, MacroModeWithoutAMacroStillSavesTheDrawing) {
  m_shell.PutFile("/d/vacio.mtc", {});
  ASSERT_TRUE(m_doc.OnOpenDocument("/d/vacio.mtc"));
  ASSERT_TRUE(m_doc.IsMacroMode());
  ASSERT_EQ(m_doc.MacroSymbol(), nullptr);
  Draw();
  m_doc.SetPathName("/d/vacio.mtc");

  ASSERT_TRUE(m_doc.DoFileSave());

  CKestruneDoc reopened;
  reopened.AttachServices(&m_shell, &m_template);
  ASSERT_TRUE(reopened.OnOpenDocument("/d/vacio.mtc"));
  ASSERT_NE(reopened.MacroSymbol(), nullptr);
  EXPECT_EQ(reopened.Circuit()->GetSymbols().size(), 3u);
  EXPECT_TRUE(reopened.MacroSymbol()->Inputs().empty());
}

TEST_F(DocSaveTest, SaveCommandsAreTheDocumentsAndAlwaysEnabled) {
  for (UINT nID : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
    CCmdUI ui(nID);
    EXPECT_TRUE(m_doc.OnUpdateCommandUI(&ui));
    EXPECT_TRUE(ui.m_bEnabled);
  }
  CCmdUI other(ID_FILE_NEW);
  EXPECT_FALSE(m_doc.OnUpdateCommandUI(&other));
  EXPECT_FALSE(m_doc.OnCommand(ID_FILE_NEW));
}

}  // namespace
