// Limits the editor keeps so that every save reads back: a macro placed into a drawing
// may not nest its macros deeper than the drawing's file may hold, and wiring a contact
// whose stored link count is at the top of its range keeps the count there.
#include <gtest/gtest.h>

#include "document/circuit_file.h"
#include "symbols/macro_symbol.h"
#include "tests/editor/view_fixture.h"
#include "tests/symbols/nested_macros.h"

namespace {

constexpr int kMax = CMacroSymbol::kMaxMacroNesting;

class ViewLimitsTest : public ViewTest {};

}  // namespace

// A drawing saved as a macro file sits inside the document's macro, one level more.
TEST_F(ViewLimitsTest, PlacingAMacroKeepsTheDrawingWithinWhatItsFileMayHold) {
  struct Case {
    bool bMacroMode;
    int nDepth;
    bool bPlaced;
  };
  const Case kCases[] = {
      {false, kMax, true},
      {true, kMax - 1, true},
      {true, kMax, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "macro mode " << c.bMacroMode << ", depth " << c.nDepth);
    CViewScene scene;
    if (c.bMacroMode) {
      auto pMacro = std::make_unique<CMacroSymbol>();
      pMacro->m_pInnerModel = scene.m_doc.Circuit();
      scene.m_doc.TakeMacro(std::move(pMacro));
    }
    scene.m_view.CarryMacroSymbol(nesting::NestedInverterMacro(c.nDepth));
    scene.m_wnd.Click(Pt(213, 178));

    EXPECT_EQ(scene.Model().GetSymbols().size(), c.bPlaced ? 1u : 0u);
    EXPECT_EQ(scene.m_wnd.m_nBeeps, c.bPlaced ? 0 : 1);
    EXPECT_EQ(scene.m_doc.IsModified(), c.bPlaced);
    CCircuitFileContents read = ReadCircuitFile(scene.m_doc.WriteDocument(), c.bMacroMode);
    EXPECT_EQ(read.m_nStatus, CCircuitFileContents::statusRead);
  }
}

TEST_F(ViewLimitsTest, WiringAContactAtTheTopOfTheLinkRangeKeepsItThere) {
  CLogicSymbol* pData = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* pAnd = Add(KIND_AND, Pt(335, 76));
  CLogicContact& output = *pData->Outputs()[0];
  output.m_nLinks = CLogicContact::kMaxLinks;
  Command(ID_TOOL_LINK);

  m_wnd.Click(output.m_ptPos);
  m_wnd.Click(pAnd->Inputs()[0]->m_ptPos);

  ASSERT_EQ(Model().GetLinks().size(), 1u);
  EXPECT_EQ(output.m_nLinks, CLogicContact::kMaxLinks);
  EXPECT_EQ(pAnd->Inputs()[0]->m_nLinks, 1);
  CCircuitFileContents read = ReadCircuitFile(m_doc.WriteDocument(), false);
  ASSERT_EQ(read.m_pCircuit->GetSymbols().size(), 2u);
  EXPECT_EQ(read.m_pCircuit->GetSymbols()[0]->Outputs()[0]->m_nLinks, CLogicContact::kMaxLinks);
}
