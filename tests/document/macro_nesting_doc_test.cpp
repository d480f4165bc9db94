// The macro nesting limit in the document: a drawing whose macros already nest as deep
// as a macro may is read, copied and saved as a circuit, but is not made a macro; one
// level less is, and its macro file reads back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/class_registry.h"
#include "document/kestrune_doc.h"
#include "document/kestrune_doc_template.h"
#include "symbols/macro_symbol.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/symbols/nested_macros.h"

namespace {

constexpr int kMax = CMacroSymbol::kMaxMacroNesting;

// A drawing: an input contactor, a placed copy of a macro nDepth deep, an output contactor.
std::unique_ptr<CDataModel> DrawingNested(int nDepth) {
  auto pDrawing = std::make_unique<CDataModel>();
  auto* pIn = Place<CSymbol_CNCT>(*pDrawing, 91, 76);
  std::unique_ptr<CMacroSymbol> pMacro = CMacroSymbol::DuplicateMacro(*nesting::NestedInverterMacro(nDepth));
  pMacro->MoveTo(213, 76);
  CMacroSymbol* pPlaced = pMacro.get();
  pDrawing->AddSymbol(std::move(pMacro));
  auto* pOut = Place<CSymbol_CNCT>(*pDrawing, 335, 76);
  Connect(*pDrawing, pIn->Outputs()[0].get(), pPlaced->Inputs()[0].get());
  Connect(*pDrawing, pPlaced->Outputs()[0].get(), pOut->Inputs()[0].get());
  return pDrawing;
}

class MacroNestingDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc.AttachServices(&m_shell, &m_template);
    ASSERT_TRUE(m_doc.OnNewDocument());
  }

  // The drawing as a circuit document read from a file, as the user opens it.
  void OpenDrawingNested(int nDepth) {
    m_shell.PutFile("/c/anidado.ktc", WriteCircuitDocument(*DrawingNested(nDepth)));
    ASSERT_TRUE(m_doc.OnOpenDocument("/c/anidado.ktc"));
    ASSERT_EQ(MacroNestingDepth(*m_doc.Circuit()), nDepth);
  }

  std::vector<POINT> Anchors() const {
    std::vector<POINT> v;
    for (const auto& p : m_doc.Circuit()->GetSymbols()) v.push_back(p->Pos());
    return v;
  }

  // What the document writes now reads back, holding macros as deep as expected.
  void ExpectSaveReadsBack(bool bMacroFile, int nDepth) {
    ASSERT_EQ(m_doc.WritesMacroFile(), bMacroFile);
    CCircuitFileContents read = ReadCircuitFile(m_doc.WriteDocument(), bMacroFile);
    ASSERT_EQ(read.m_nStatus, CCircuitFileContents::statusRead);
    if (bMacroFile) {
      ASSERT_NE(read.m_pMacroSymbol, nullptr);
      EXPECT_EQ(MacroNestingDepth(*read.m_pMacroSymbol), nDepth);
    } else {
      EXPECT_EQ(MacroNestingDepth(*read.m_pCircuit), nDepth);
    }
  }

  CFakeShellServices m_shell;
  CKestruneDocTemplate m_template;
  CKestruneDoc m_doc;
};

}  // namespace

TEST_F(MacroNestingDocTest, DrawingOneLevelBelowTheLimitBecomesTheDeepestMacro) {
  OpenDrawingNested(kMax - 1);

  ASSERT_TRUE(m_doc.CreateMacroFromDrawing("HONDO", "al límite"));

  EXPECT_TRUE(m_shell.m_messages.empty());
  ASSERT_NE(m_doc.MacroSymbol(), nullptr);
  EXPECT_EQ(MacroNestingDepth(*m_doc.MacroSymbol()), kMax);
  ExpectSaveReadsBack(true, kMax);
  // And through the save itself: the macro file is named after the macro.
  ASSERT_TRUE(m_doc.DoSave("/c/hondo.mtc"));
  CKestruneDoc reopened;
  reopened.AttachServices(&m_shell, &m_template);
  ASSERT_TRUE(reopened.OnOpenDocument("/c/HONDO.mtc"));
  ASSERT_NE(reopened.MacroSymbol(), nullptr);
  EXPECT_EQ(MacroNestingDepth(*reopened.MacroSymbol()), kMax);
}

TEST_F(MacroNestingDocTest, DrawingAtTheLimitIsReadCopiedAndSavedButNotMadeAMacro) {
  OpenDrawingNested(kMax);
  const std::vector<POINT> before = Anchors();

  EXPECT_FALSE(m_doc.CreateMacroFromDrawing("HONDO", "demasiado"));

  EXPECT_EQ(m_shell.m_messages, std::vector<std::string>{kMacroNestedTooDeep.c_str()});
  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_EQ(m_doc.MacroSymbol(), nullptr);
  EXPECT_EQ(Anchors(), before);  // no contactor went to a frame

  // The drawing itself stays usable: copied whole and each macro alone, then saved.
  CDataModel& drawing = *m_doc.Circuit();
  drawing.SelectAll(TRUE);
  drawing.MergeDuplicate(drawing.DuplicateSelection(KestruneClasses()));
  EXPECT_EQ(drawing.GetSymbols().size(), 2 * before.size());
  std::unique_ptr<CMacroSymbol> pCopy =
      CMacroSymbol::DuplicateMacro(dynamic_cast<CMacroSymbol&>(*drawing.GetSymbols()[1]));
  EXPECT_EQ(MacroNestingDepth(*pCopy), kMax);
  ExpectSaveReadsBack(false, kMax);
}

// After New the document's old macro no longer wraps the drawing, which saves as a
// circuit and may go to the limit. Making a macro of it would leave a drawing that saves
// inside one: it is refused with everything kept.
TEST_F(MacroNestingDocTest, RefusalAfterNewKeepsTheOldMacroAndTheCircuitSave) {
  m_shell.PutFile("/c/inv.mtc", WriteMacroFile(nesting::NestedInverterMacro(1).get()));
  ASSERT_TRUE(m_doc.OnOpenDocument("/c/inv.mtc"));
  ASSERT_TRUE(m_doc.OnNewDocument());
  ASSERT_FALSE(m_doc.IsMacroMode());
  const CMacroSymbol* pMacroBefore = m_doc.MacroSymbol();
  ASSERT_NE(pMacroBefore, nullptr);
  std::unique_ptr<CDataModel> pDeep = DrawingNested(kMax);
  m_doc.Circuit()->AppendCircuit(*pDeep);
  ExpectSaveReadsBack(false, kMax);

  EXPECT_FALSE(m_doc.CreateMacroFromDrawing("HONDO", ""));

  EXPECT_EQ(m_shell.m_messages, std::vector<std::string>{kMacroNestedTooDeep.c_str()});
  EXPECT_EQ(m_doc.MacroSymbol(), pMacroBefore);
  ExpectSaveReadsBack(false, kMax);
}
