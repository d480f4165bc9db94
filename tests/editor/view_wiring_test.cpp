// Wiring: the cursor magnet, the click radii, free inputs only, and the link deletion tool.
#include <cmath>

#include "tests/editor/view_fixture.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with two unlinked symbols
// and the link tool waiting for an output. The tests that loop over cases build their own
// CViewScene instead and leave these members alone.
class WiringTest : public ViewTest {
 protected:
  WiringTest() {
    m_pData = Add(KIND_DATA, Pt(91, 76));
    m_pAnd = Add(KIND_AND, Pt(335, 76));
    Command(ID_TOOL_LINK);
  }
  // Read from the symbol on each call, so the tests follow the pin positions the symbol reports
  // instead of repeating coordinates.
  POINT Out() const { return m_pData->Outputs()[0]->m_ptPos; }
  POINT In(int i) const { return m_pAnd->Inputs()[i]->m_ptPos; }

  CLogicSymbol* m_pData;
  CLogicSymbol* m_pAnd;
};

POINT Offset(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }

// The offset (3, 4) is exactly 5 pixels long, so the pull has to work on the straight-line
// distance. The offset (0, 6) lies right on the limit and must not pull, which leaves the jump
// count at 1.
TEST_F(WiringTest, MagnetPullsTheCursorOntoAnOutputCloserThanSixPixels) {
  m_wnd.MouseMove(Offset(Out(), 3, 4));  // 5 pixels away
  ASSERT_EQ(m_wnd.m_cursorJumps.size(), 1u);
  EXPECT_EQ(m_wnd.GetCursorPos(), Out());
  m_wnd.MouseMove(Offset(Out(), 0, 6));
  EXPECT_EQ(m_wnd.m_cursorJumps.size(), 1u);
  m_wnd.MouseMove(In(0));  // inputs do not pull while the output is chosen
  EXPECT_EQ(m_wnd.m_cursorJumps.size(), 1u);
}

// Both limits are exclusive: a start needs less than 4 pixels and an end less than 10. A start
// alone leaves the document unmodified, as the third case shows.
TEST_F(WiringTest, ClickRadiiForStartingAndCompletingALink) {
  struct Case {
    int nStartDx;
    int nEndDx;
    bool bStarts;
    bool bCompletes;
  };
  const Case kCases[] = {
      {3, 9, true, true},    // the second click reaches farther than the magnet
      {4, 0, false, false},  // exactly 4 pixels from the output: no start
      {0, 10, true, false},  // exactly 10 pixels from the input: no end
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.nStartDx << "," << c.nEndDx);
    // Beeps, mode and the modified flag carry over between clicks, so each case needs a scene of
    // its own.
    CViewScene scene;
    CLogicSymbol* pData = scene.Add(KIND_DATA, Pt(91, 76));
    CLogicSymbol* pAnd = scene.Add(KIND_AND, Pt(335, 76));
    scene.Command(ID_TOOL_LINK);
    scene.m_wnd.Click(Offset(pData->Outputs()[0]->m_ptPos, c.nStartDx, 0));
    EXPECT_EQ(scene.m_view.GetTool().GetMode(), c.bStarts ? MODE_LINK_TO : MODE_LINK_FROM);
    EXPECT_EQ(scene.m_wnd.m_nBeeps, c.bStarts ? 0 : 1);
    // Without a start there is no link to complete, so nEndDx goes unused in that case.
    if (!c.bStarts) continue;
    scene.m_wnd.Click(Offset(pAnd->Inputs()[1]->m_ptPos, -c.nEndDx, 0));
    EXPECT_EQ(scene.Model().GetLinks().size(), c.bCompletes ? 1u : 0u);
    // Completing a link returns the tool to choosing an output, while a missed end keeps the link
    // in progress for another try.
    EXPECT_EQ(scene.m_view.GetTool().GetMode(), c.bCompletes ? MODE_LINK_FROM : MODE_LINK_TO);
    EXPECT_EQ(scene.m_doc.IsModified(), c.bCompletes);
    EXPECT_EQ(scene.m_wnd.m_nBeeps, c.bCompletes ? 0 : 1);
  }
}

// A contactor's contacts lie at the centre of its ring, 15 pixels across: a press
// anywhere on the ring starts a link there (farther than the 4 pixels of any other
// output), one beside the ring does not.
TEST_F(WiringTest, AContactorsRingIsTheStartOfALink) {
  struct Case {
    const char* pszName;
    POINT ptOffset;
    bool bTaken;
  };
  // With a radius of 7.5 pixels, (-5, -5) is about 7.1 away and counts, while (6, 6) is about 8.5
  // away and does not. That last case tells a round area from a square one, which would take it
  // in.
  const Case kCases[] = {
      {"centre", {0, 0}, true},    {"6 px right, on the ring", {6, 0}, true}, {"5 px up and left", {-5, -5}, true},
      {"7 px down", {0, 7}, true}, {"8 px right, beside it", {8, 0}, false},  {"6 px right and down", {6, 6}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CViewScene scene;
    CLogicSymbol* pCnct = scene.Add(KIND_CNCT, Pt(213, 76));
    CLogicSymbol* pAnd = scene.Add(KIND_AND, Pt(335, 76));
    scene.Command(ID_TOOL_LINK);
    scene.m_wnd.Click(Offset(pCnct->Pos(), c.ptOffset.x, c.ptOffset.y));
    scene.m_wnd.Click(pAnd->Inputs()[0]->m_ptPos);
    ASSERT_EQ(scene.Model().GetLinks().size(), c.bTaken ? 1u : 0u);
    // A missed start leaves the tool waiting for an output, so the second click, on an input, is
    // refused as well: two beeps.
    EXPECT_EQ(scene.m_wnd.m_nBeeps, c.bTaken ? 0 : 2);
    if (c.bTaken) {
      EXPECT_EQ(scene.Model().GetLinks().front()->m_pSource, pCnct->Outputs()[0].get());
    }
  }
}

// Both ends are cleared once the link exists, and the tool stays checked. The second link
// therefore needs no new command, and the output's link count rises to 2 while each input holds
// one.
TEST_F(WiringTest, CompletedLinkJoinsOutputToInputAndTheToolStaysForTheNext) {
  m_wnd.Click(Out());
  m_wnd.Click(In(0));
  ASSERT_EQ(Model().GetLinks().size(), 1u);
  const CLogicLink& link = *Model().GetLinks()[0];
  EXPECT_EQ(link.m_pSource, m_pData->Outputs()[0].get());
  EXPECT_EQ(link.m_pTarget, m_pAnd->Inputs()[0].get());
  EXPECT_EQ(link.m_bSelected, FALSE);
  EXPECT_EQ(m_pData->Outputs()[0]->m_nLinks, 1);
  EXPECT_EQ(m_pAnd->Inputs()[0]->m_nLinks, 1);
  EXPECT_EQ(GetLinkFrom(m_view.GetTool()), nullptr);
  EXPECT_EQ(GetLinkTo(m_view.GetTool()), nullptr);
  EXPECT_EQ(Checked(ID_TOOL_LINK), 1);

  m_wnd.Click(Out());  // one output feeds any number of inputs
  m_wnd.Click(In(1));
  EXPECT_EQ(Model().GetLinks().size(), 2u);
  EXPECT_EQ(m_pData->Outputs()[0]->m_nLinks, 2);
}

// Feedback is allowed: source and target may belong to the same symbol.
TEST_F(WiringTest, AnOutputMayFeedAnInputOfItsOwnSymbol) {
  m_wnd.Click(m_pAnd->Outputs()[0]->m_ptPos);
  m_wnd.Click(In(1));
  ASSERT_EQ(Model().GetLinks().size(), 1u);
  EXPECT_EQ(Model().GetLinks()[0]->m_pSource, m_pAnd->Outputs()[0].get());
}

TEST_F(WiringTest, AnInputWithALinkIsNeitherLockedNorAccepted) {
  // Connect makes the link without going through the tool, so no click or beep precedes the part
  // under test.
  Connect(m_pData->Outputs()[0].get(), m_pAnd->Inputs()[0].get());
  m_wnd.Click(Out());
  // Two pixels is well inside the magnet's reach, so it is the existing link that prevents the
  // lock.
  m_wnd.MouseMove(Offset(In(0), -2, 0));
  EXPECT_EQ(GetLinkTo(m_view.GetTool()), nullptr);
  m_wnd.Click(In(0));
  EXPECT_EQ(m_wnd.m_nBeeps, 1);
  EXPECT_EQ(Model().GetLinks().size(), 1u);
  EXPECT_EQ(m_view.GetTool().GetMode(), MODE_LINK_TO) << "the link in progress remains";
  EXPECT_EQ(GetLinkFrom(m_view.GetTool()), m_pData->Outputs()[0].get());
}

TEST_F(WiringTest, InputMagnetLocksFreeInputsCloserThanSixPixels) {
  m_wnd.Click(Out());
  // Taken after the first click, so that a jump made while choosing the output does not count
  // towards the input's.
  const size_t nJumps = m_wnd.m_cursorJumps.size();
  m_wnd.MouseMove(Offset(In(1), -5, 0));
  EXPECT_EQ(GetLinkTo(m_view.GetTool()), m_pAnd->Inputs()[1].get());
  EXPECT_EQ(m_wnd.GetCursorPos(), In(1));
  EXPECT_EQ(m_wnd.m_cursorJumps.size(), nJumps + 1);
  // A lock lasts only while the cursor is in reach: at exactly 6 pixels it is dropped again,
  // without needing a click.
  m_wnd.MouseMove(Offset(In(1), -6, 0));
  EXPECT_EQ(GetLinkTo(m_view.GetTool()), nullptr);
}

TEST_F(WiringTest, DeletionClickMidwayBetweenTwoInputsTakesTheUpperOne) {
  CLogicLink* pUpper = Connect(m_pData->Outputs()[0].get(), m_pAnd->Inputs()[0].get());
  Connect(m_pData->Outputs()[0].get(), m_pAnd->Inputs()[1].get());
  (void)pUpper;
  Command(ID_TOOL_DELETE_LINK);
  // The window's y grows downwards, so input 0 is the upper one. Integer division drops a half
  // pixel, which for an odd gap puts the click slightly nearer to input 0.
  m_wnd.Click(Pt(In(0).x, (In(0).y + In(1).y) / 2));
  ASSERT_EQ(Model().GetLinks().size(), 1u);
  EXPECT_EQ(Model().GetLinks()[0]->m_pTarget, m_pAnd->Inputs()[1].get());
  EXPECT_EQ(m_pAnd->Inputs()[0]->m_nLinks, 0);
  // Deletion has to lower the counts at both ends: the output goes from 2 links to 1 and the upper
  // input from 1 to 0.
  EXPECT_EQ(m_pData->Outputs()[0]->m_nLinks, 1);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_view.GetTool().GetMode(), MODE_DELETE_LINK) << "the tool stays";
}

TEST_F(WiringTest, DeletionClickOnAFreeInputMarksModifiedAndAwayFromInputsBeeps) {
  Command(ID_TOOL_DELETE_LINK);
  // The miss comes first because the modified flag, once set by the click on the input, could no
  // longer show that a miss leaves the document alone.
  m_wnd.Click(Offset(In(0), 0, 40));
  EXPECT_EQ(m_wnd.m_nBeeps, 1);
  EXPECT_FALSE(m_doc.IsModified());
  m_wnd.Click(In(0));
  EXPECT_EQ(m_wnd.m_nBeeps, 1);
  EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace
