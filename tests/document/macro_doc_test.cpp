// Macros in the document: making one from the drawing, leaving macro mode, reading a
// macro file for placing, and deleting what the document's macro refers to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "document/kestrune_doc_template.h"
#include "document/open_failure.h"
#include "symbols/macro_symbol.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/fake_shell_services.h"

namespace {

using samples::Connect;
using samples::Place;

class MacroDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc.AttachServices(&m_shell, &m_template);
    ASSERT_TRUE(m_doc.OnNewDocument());
  }

  CDataModel& Circuit() { return *m_doc.Circuit(); }

  // A and B feed an AND gate that feeds C: A and B have free inputs, C a free output.
  void DrawAndBetweenContactors() {
    m_pA = Place<CSymbol_CNCT>(Circuit(), 91, 76);
    m_pB = Place<CSymbol_CNCT>(Circuit(), 91, 280);
    auto* pAnd = Place<CSymbol_AND>(Circuit(), 213, 178);
    m_pC = Place<CSymbol_CNCT>(Circuit(), 335, 178);
    Connect(Circuit(), m_pA->Outputs()[0].get(), pAnd->Inputs()[0].get());
    Connect(Circuit(), m_pB->Outputs()[0].get(), pAnd->Inputs()[1].get());
    Connect(Circuit(), pAnd->Outputs()[0].get(), m_pC->Inputs()[0].get());
  }

  CFakeShellServices m_shell;
  CKestruneDocTemplate m_template;
  CKestruneDoc m_doc;
  CSymbol_CNCT* m_pA = nullptr;
  CSymbol_CNCT* m_pB = nullptr;
  CSymbol_CNCT* m_pC = nullptr;
};

// ---------------------------------------------------------------------------
// Making a macro

TEST_F(MacroDocTest, FreeContactorsBecomePinsAndLineUpOnTheFrame) {
  DrawAndBetweenContactors();

  ASSERT_TRUE(m_doc.CreateMacroFromDrawing("Y", "puerta y"));

  EXPECT_TRUE(m_doc.IsMacroMode());
  // The bodies' extent (contactor bodies are 20 x 20) widened by 20 and 40.
  EXPECT_EQ(m_doc.MacroFrame(), (RECT{61, 26, 365, 330}));
  const CMacroSymbol& macro = *m_doc.MacroSymbol();
  EXPECT_TRUE(m_doc.MacroSymbolWrapsCircuit());
  EXPECT_EQ(macro.m_strName, "Y");
  EXPECT_EQ(m_doc.MacroName(), "Y");
  EXPECT_EQ(m_doc.MacroDescription(), "puerta y");
  EXPECT_EQ(macro.m_rcFrame, m_doc.MacroFrame());
  ASSERT_EQ(macro.Inputs().size(), 2u);
  ASSERT_EQ(macro.Outputs().size(), 1u);
  EXPECT_EQ(macro.Inputs()[0]->m_ptPos, (POINT{58, 93}));
  EXPECT_EQ(macro.Inputs()[1]->m_ptPos, (POINT{58, 107}));
  EXPECT_EQ(macro.Outputs()[0]->m_ptPos, (POINT{142, 100}));
  ASSERT_EQ(macro.m_interfaceLinks.size(), 3u);
  EXPECT_EQ(macro.m_interfaceLinks[0]->m_pTarget, m_pA->Inputs()[0].get());
  EXPECT_EQ(macro.m_interfaceLinks[1]->m_pTarget, m_pB->Inputs()[0].get());
  EXPECT_EQ(macro.m_interfaceLinks[2]->m_pSource, m_pC->Outputs()[0].get());
  // Each contactor keeps its own height.
  EXPECT_EQ(m_pA->Pos(), (POINT{61, 76}));
  EXPECT_EQ(m_pB->Pos(), (POINT{61, 280}));
  EXPECT_EQ(m_pC->Pos(), (POINT{365, 178}));
}

// A contactor whose input and output are both free is an input and an output of the
// macro, ends on the right edge, and leaving returns it with a single move.
TEST_F(MacroDocTest, ContactorFreeOnBothSidesEndsOnTheRightEdgeAndComesBack) {
  DrawAndBetweenContactors();
  auto* pD = Place<CSymbol_CNCT>(Circuit(), 457, 76);

  ASSERT_TRUE(m_doc.CreateMacroFromDrawing("D", ""));

  EXPECT_EQ(m_doc.MacroSymbol()->Inputs().size(), 3u);
  EXPECT_EQ(m_doc.MacroSymbol()->Outputs().size(), 2u);
  EXPECT_EQ(pD->Pos(), (POINT{m_doc.MacroFrame().right, 76}));

  m_doc.LeaveMacroMode();

  EXPECT_EQ(pD->Pos(), (POINT{457, 76}));
  EXPECT_EQ(m_pA->Pos(), (POINT{91, 76}));
  EXPECT_EQ(m_pB->Pos(), (POINT{91, 280}));
  EXPECT_EQ(m_pC->Pos(), (POINT{335, 178}));
  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_NE(m_doc.MacroSymbol(), nullptr);  // the macro stays until one is made again
}

// Only what entering moved goes back: a contactor wired on both sides (whose remembered
// place is still (0, 0)) stays, and one the user dragged meanwhile returns to where it
// stood before the macro was made.
TEST_F(MacroDocTest, LeavingReturnsExactlyTheContactorsThatEnteringMoved) {
  DrawAndBetweenContactors();
  auto* pInner = Place<CSymbol_CNCT>(Circuit(), 457, 178);
  auto* pNot = Place<CSymbol_NOT>(Circuit(), 579, 178);
  Connect(Circuit(), m_pC->Outputs()[0].get(), pInner->Inputs()[0].get());
  Connect(Circuit(), pInner->Outputs()[0].get(), pNot->Inputs()[0].get());
  // The NOT's output is free, not a contactor's: C is no longer a pin either.
  ASSERT_TRUE(m_doc.CreateMacroFromDrawing("M", ""));
  EXPECT_EQ(m_doc.MacroSymbol()->Outputs().size(), 0u);
  m_pA->MoveBy(0, 102);  // a drag in macro mode

  m_doc.LeaveMacroMode();

  EXPECT_EQ(pInner->Pos(), (POINT{457, 178}));
  EXPECT_EQ(m_pC->Pos(), (POINT{335, 178}));
  EXPECT_EQ(m_pA->Pos(), (POINT{91, 76}));
  EXPECT_EQ(m_pB->Pos(), (POINT{91, 280}));
}

// A moved contactor deleted in macro mode is forgotten: the macro drops its pin's link
// and leaving returns only the others.
TEST_F(MacroDocTest, DeletedContactorIsDroppedFromTheMacroAndFromTheReturn) {
  DrawAndBetweenContactors();
  ASSERT_TRUE(m_doc.CreateMacroFromDrawing("Y", ""));
  struct CRemovals : CCircuitListener {
    std::vector<const CLogicSymbol*> told;
    void OnSymbolRemoving(CLogicSymbol& symbol, size_t) override { told.push_back(&symbol); }
  } removals;
  m_doc.AddCircuitListener(&removals);

  ASSERT_TRUE(Circuit().DeleteSymbol(m_pB));
  m_doc.RemoveCircuitListener(&removals);

  EXPECT_EQ(removals.told, std::vector<const CLogicSymbol*>{m_pB});
  ASSERT_EQ(m_doc.MacroSymbol()->m_interfaceLinks.size(), 2u);
  for (const auto& pLink : m_doc.MacroSymbol()->m_interfaceLinks) EXPECT_NE(pLink->m_pTarget, nullptr);
  m_doc.MacroSymbol()->Evaluate();  // touches only live contacts (sanitizer build)
  const std::vector<uint8_t> saved = m_doc.WriteDocument();
  EXPECT_EQ(ReadCircuitFile(saved, true).m_pMacroSymbol->m_interfaceLinks.size(), 2u);

  m_doc.LeaveMacroMode();
  EXPECT_EQ(m_pA->Pos(), (POINT{91, 76}));
  EXPECT_EQ(m_pC->Pos(), (POINT{335, 178}));
}

// Eight pins fit the symbol's columns; a ninth free input or output is refused and
// nothing changes.
TEST_F(MacroDocTest, MoreThanEightFreeInputsOrOutputsAreRefused) {
  for (const int nContactors : {8, 9}) {
    SCOPED_TRACE(nContactors);
    ASSERT_TRUE(m_doc.OnNewDocument());
    const CMacroSymbol* pMacroBefore = m_doc.MacroSymbol();  // the last one's, around the emptied circuit
    for (int i = 0; i < nContactors; ++i) Place<CSymbol_CNCT>(Circuit(), 91, 76 + 102 * i);
    int nInputs = 0, nOutputs = 0;
    m_doc.CountMacroPins(nInputs, nOutputs);
    EXPECT_EQ(nInputs, nContactors);
    EXPECT_EQ(nOutputs, nContactors);

    const bool bMade = m_doc.CreateMacroFromDrawing("X", "");

    EXPECT_EQ(bMade, nContactors <= CKestruneDoc::kMaxMacroPins);
    if (bMade) {
      EXPECT_EQ(m_doc.MacroSymbol()->Inputs().front()->m_ptPos.y, 100 - 35);
      EXPECT_EQ(m_doc.MacroSymbol()->Inputs().back()->m_ptPos.y, 100 + 35);
    } else {
      EXPECT_FALSE(m_doc.IsMacroMode());
      EXPECT_EQ(m_doc.MacroSymbol(), pMacroBefore);
      EXPECT_EQ(Circuit().GetSymbols().front()->Pos(), (POINT{91, 76}));
    }
  }
}

// ---------------------------------------------------------------------------
// Reading a macro file for placing

struct LoadCase {
  const char* pszName;
  const char* pszPath;  // the file read (not put there for "Missing")
  std::vector<uint8_t> bytes;
  bool bLoaded;
  bool bDamaged;
  std::vector<std::string> messages;
};

std::vector<uint8_t> InverterFile() { return WriteMacroFile(samples::InverterMacro("INV").get()); }

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t n) {
  bytes.resize(bytes.size() - n);
  return bytes;
}

std::vector<uint8_t> WithVersion(std::vector<uint8_t> bytes, uint8_t major, uint8_t minor) {
  bytes[4] = major;
  bytes[8] = minor;
  return bytes;
}

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.pszName; }

class MacroLoadTest : public MacroDocTest, public ::testing::WithParamInterface<LoadCase> {};

// The document is never changed by reading a macro for placing.
TEST_P(MacroLoadTest, ReadsTheMacroOrSaysWhyNot) {
  const LoadCase& c = GetParam();
  if (std::string(c.pszName) != "Missing") m_shell.PutFile(c.pszPath, c.bytes);
  DrawAndBetweenContactors();
  const CDataModel* pCircuit = m_doc.Circuit().get();
  bool bDamaged = !c.bDamaged;

  std::unique_ptr<CMacroSymbol> pMacro = m_doc.LoadMacroFile(c.pszPath, &bDamaged);

  EXPECT_EQ(pMacro != nullptr, c.bLoaded);
  EXPECT_EQ(bDamaged, c.bDamaged);
  EXPECT_EQ(m_shell.m_messages, c.messages);
  EXPECT_EQ(m_doc.Circuit().get(), pCircuit);
  EXPECT_EQ(Circuit().GetSymbols().size(), 4u);
  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_EQ(m_doc.MacroSymbol(), nullptr);
  if (pMacro) {
    EXPECT_EQ(pMacro->m_strName, "INV");
    ASSERT_NE(pMacro->m_pInnerModel, nullptr);
    EXPECT_EQ(pMacro->m_pInnerModel->GetSymbols().size(), 3u);
    EXPECT_EQ(pMacro->m_interfaceLinks.size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MacroLoadTest,
    ::testing::Values(
        LoadCase{"Read", "/lib/inv.mtc", InverterFile(), true, false, {}},
        LoadCase{"Missing", "/lib/none.mtc", {}, false, false, {}},
        LoadCase{"Empty", "/lib/empty.mtc", {}, false, false, {}},
        LoadCase{"NullRecord", "/lib/null.mtc", WriteMacroFile(nullptr), false, false, {}},
        LoadCase{"WrongSignature",
                 "/lib/x.mtc",
                 WithVersion(std::vector<uint8_t>(20, 0), 2, 1),
                 false,
                 false,
                 {kUnrecognisedFileMessage.c_str()}},
        LoadCase{
            "Newer", "/lib/new.mtc", WithVersion(InverterFile(), 2, 2), false, false, {UnreadableVersionMessage()}},
        LoadCase{"Damaged",
                 "/lib/broken.mtc",
                 Truncated(InverterFile(), 9),
                 false,
                 true,
                 {OpenFailureMessage("/lib/broken.mtc", ArchiveFailureCause(CArchiveException::endOfFile))}},
        LoadCase{"CircuitFileIsNotAMacro",
                 "/lib/c.mtc",
                 WriteCircuitDocument(*samples::NotGateCircuit()),
                 false,
                 true,
                 {OpenFailureMessage("/lib/c.mtc", ArchiveFailureCause(CArchiveException::badIndex))}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.pszName; });

}  // namespace
