// Selection, dragging, banding, deletion, Escape and the right button: the state table
// of the selection tool and the cases around it.
#include <functional>
#include <string>

#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_data.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/fake_feature_windows.h"

namespace {

// Sends mouse, key and command input to the editor's view through a test window, then checks the
// model, the selection frame, the ants timer, the beep count and the document's modified flag. The
// state table comes first: each row gets a new two-gate scene, is arranged, has its modified flag
// and beep count cleared, and is then acted on and checked. The tests after it cover snapping,
// band limits, copying, Escape, deletion, the right button and document updates. Positions matter
// throughout: symbols stand on grid points 122 pixels apart across and 102 down, and a mouse point
// near one snaps to it.
RECT Inflated(RECT rc, int d) {
  InflateRect(&rc, d, d);
  return rc;
}

// Two NOT gates far apart: A at (213, 178) and B at (457, 178).
struct CSelectionScene : CViewScene {
  // Member initialisers run in declaration order after the base scene is built, so A is symbol 0
  // and B is symbol 1. Copies are appended behind them, which is why the rows look for a copy at
  // back(). The model owns the symbols; these are plain pointers into it.
  CLogicSymbol* a = Add(KIND_NOT, Pt(213, 178));
  CLogicSymbol* b = Add(KIND_NOT, Pt(457, 178));
  // A band around A only; it leaves the frame shown around A.
  void SelectA() { Band(Pt(150, 120), Pt(280, 240)); }
};

// One row of the table. The steps are std::function rather than plain function pointers because
// JoinCase stores a lambda that captures its key.
struct StateCase {
  const char* name;
  std::function<void(CSelectionScene&)> arrange;
  std::function<void(CSelectionScene&)> act;
  std::function<void(CSelectionScene&)> check;
};

// The arrange step for rows that start from two unselected gates with no frame.
void Nothing(CSelectionScene&) {}

// With A selected and linked to B, a press with nKey on B adds B and the link to the
// selection and drags both.
StateCase JoinCase(const char* pszName, UINT nKey) {
  // nKey is captured by value in the second lambda because the row stays in kStateTable long after
  // this call has returned; a reference would dangle.
  return {pszName,
          [](CSelectionScene& s) {
            // The link is made before the band is drawn. Its far end is at B, outside the band, so
            // it becomes selected only once B joins.
            s.Connect(s.a->Outputs()[0].get(), s.b->Inputs()[0].get());
            s.SelectA();
          },
          [nKey](CSelectionScene& s) {
            s.m_wnd.LButtonDown(Pt(460, 180), MK_LBUTTON | nKey);
            // These checks sit in the act step because they describe the state between press and
            // release, which is gone by the time the check step runs.
            EXPECT_TRUE(IsGroupDrag(s.m_view.GetTool()));
            // Ctrl on a symbol outside the frame joins it to the selection, while Ctrl inside the
            // frame copies. A count still at 2 tells the two apart.
            EXPECT_EQ(s.Model().GetSymbols().size(), 2u) << "no copy";
            EXPECT_EQ(s.b->IsSelected(), TRUE);
            EXPECT_EQ(s.Model().GetLinks().front()->m_bSelected, TRUE);
            RECT rcBoth{};
            s.Model().GetSelectionBounds(rcBoth);
            // The frame has already grown to hold both symbols before the mouse moves: it is the
            // selection's bounds pushed out by 4 on each side.
            EXPECT_EQ(s.m_view.Frame().GetRect(), Inflated(rcBoth, 4));
            // A move straight down by 51 (180 to 231). Both anchors go from 178 to 229, halfway
            // between the grid rows 178 and 280, so no snapping blurs the result.
            s.m_wnd.MouseMove(Pt(460, 231), MK_LBUTTON);
            s.m_wnd.LButtonUp(Pt(460, 231));
          },
          [](CSelectionScene& s) {
            EXPECT_EQ(s.a->Pos(), Pt(213, 178 + 51));
            EXPECT_EQ(s.b->Pos(), Pt(457, 178 + 51));
            EXPECT_EQ(s.a->IsSelected(), TRUE);
            EXPECT_TRUE(s.m_view.Frame().IsShown());
            EXPECT_FALSE(IsGroupDrag(s.m_view.GetTool()));
          }};
}

// Rows don't depend on each other or on their order, since each one runs on its own scene. A row
// whose act step is only a press is checked in the middle of the drag.
const StateCase kStateTable[] = {
    {"idle without frame, press on a symbol: single drag", Nothing,
     [](CSelectionScene& s) { s.m_wnd.LButtonDown(Pt(220, 180)); },
     [](CSelectionScene& s) {
       EXPECT_EQ(GetDragged(s.m_view.GetTool()), s.a);
       EXPECT_FALSE(IsCopying(s.m_view.GetTool()));
       // The press was at (220, 180), 7 and 2 pixels off the anchor, yet the drag starts from the
       // anchor itself.
       EXPECT_EQ(GetDragStart(s.m_view.GetTool()), Pt(213, 178)) << "a gate is dragged by its anchor";
       // Capture keeps mouse messages coming to the window when the pointer leaves it, so the
       // release isn't lost.
       EXPECT_TRUE(s.m_wnd.m_bCaptured);
     }},
    {"idle without frame, Ctrl-press on a symbol: copy drag", Nothing,
     [](CSelectionScene& s) { s.m_wnd.LButtonDown(Pt(220, 180), MK_LBUTTON | MK_CONTROL); },
     [](CSelectionScene& s) {
       // An ASSERT, because the lines below take back() to be the copy. It leaves only this
       // lambda; the table loop goes on with the next row.
       ASSERT_EQ(s.Model().GetSymbols().size(), 3u);
       EXPECT_EQ(GetDragged(s.m_view.GetTool()), s.Model().GetSymbols().back().get());
       // The new copy starts exactly on top of its source and moves away only with the mouse.
       EXPECT_EQ(GetDragged(s.m_view.GetTool())->Pos(), Pt(213, 178));
       EXPECT_TRUE(IsCopying(s.m_view.GetTool()));
     }},
    {"idle without frame, press on empty canvas: band", Nothing,
     [](CSelectionScene& s) { s.m_wnd.LButtonDown(Pt(600, 500)); },
     [](CSelectionScene& s) {
       EXPECT_EQ(s.m_view.GetTool().GetMode(), MODE_BAND);
       // The band starts as an empty rectangle at the press point, and the frame already counts as
       // shown at that size.
       EXPECT_EQ(s.m_view.Frame().GetRect(), (RECT{600, 500, 600, 500}));
       EXPECT_TRUE(s.m_view.Frame().IsShown());
       EXPECT_EQ(s.m_wnd.TimerPeriod(TIMER_ANTS), 50u);
       EXPECT_TRUE(s.m_wnd.m_bCaptured);
     }},
    {"frame shown, press inside: group drag", [](CSelectionScene& s) { s.SelectA(); },
     [](CSelectionScene& s) { s.m_wnd.LButtonDown(Pt(200, 170)); },
     [](CSelectionScene& s) {
       EXPECT_TRUE(IsGroupDrag(s.m_view.GetTool()));
       EXPECT_FALSE(IsCopying(s.m_view.GetTool()));
       EXPECT_EQ(GetDragStart(s.m_view.GetTool()), Pt(213, 178)) << "a lone selected gate is dragged by its anchor";
       EXPECT_EQ(s.Model().GetSymbols().size(), 2u);
     }},
    {"frame shown, Ctrl-press inside: group copy drag", [](CSelectionScene& s) { s.SelectA(); },
     [](CSelectionScene& s) { s.m_wnd.LButtonDown(Pt(200, 170), MK_LBUTTON | MK_CONTROL); },
     [](CSelectionScene& s) {
       ASSERT_EQ(s.Model().GetSymbols().size(), 3u);
       EXPECT_TRUE(IsGroupDrag(s.m_view.GetTool()));
       EXPECT_TRUE(IsCopying(s.m_view.GetTool()));
       // The selection passes from the source to the copy, so the drag moves the copy. The source
       // keeps only its mark.
       EXPECT_EQ(s.Model().GetSymbols().back()->IsSelected(), TRUE);
       EXPECT_EQ(s.a->IsSelected(), FALSE);
       EXPECT_EQ(s.a->IsMarked(), TRUE);
     }},
    {"frame shown, press outside: no frame, nothing selected", [](CSelectionScene& s) { s.SelectA(); },
     [](CSelectionScene& s) { s.m_wnd.LButtonDown(Pt(600, 500)); },
     [](CSelectionScene& s) {
       // The press only drops the old selection and leaves the tool idle. Starting a band takes
       // another press, now that no frame is shown.
       EXPECT_EQ(s.m_view.GetTool().GetMode(), MODE_SELECT) << "this press does nothing else";
       EXPECT_FALSE(s.m_view.Frame().IsShown());
       EXPECT_FALSE(s.m_wnd.IsTimerRunning(TIMER_ANTS));
       EXPECT_EQ(s.a->IsSelected(), FALSE);
       // Contacts carry a selected flag of their own, which must be cleared together with the
       // symbol's.
       EXPECT_EQ(s.a->Inputs()[0]->m_bSelected, FALSE);
     }},
    {"frame shown, press on another symbol: it alone is picked up and dragged at once",
     [](CSelectionScene& s) { s.SelectA(); },
     [](CSelectionScene& s) {
       s.m_wnd.LButtonDown(Pt(460, 180));
       // The same press that drops A's selection starts B's drag, so the move follows with no
       // second press. (457, 280) is a grid point, and B's anchor lands right on it.
       s.m_wnd.MouseMove(Pt(457, 280), MK_LBUTTON);
       s.m_wnd.LButtonUp(Pt(457, 280));
     },
     [](CSelectionScene& s) {
       EXPECT_EQ(s.b->Pos(), Pt(457, 280));
       EXPECT_EQ(s.a->Pos(), Pt(213, 178));
       EXPECT_EQ(s.a->IsSelected(), FALSE);
       EXPECT_EQ(s.b->IsSelected(), TRUE);
       // After a single drag the frame stands 5 pixels off the body; after a band or a group drag
       // it stands 4 off. The two margins aren't interchangeable in these checks.
       EXPECT_EQ(s.m_view.Frame().GetRect(), Inflated(s.Body(s.b), 5));
       EXPECT_TRUE(s.m_doc.IsModified());
     }},
    JoinCase("frame shown, Shift-press on another symbol: it joins the selection, which is dragged", MK_SHIFT),
    JoinCase("frame shown, Ctrl-press on another symbol: it joins the selection, which is dragged", MK_CONTROL),
    {"single drag, release on a free place: frame around the dropped symbol",
     [](CSelectionScene& s) { s.m_wnd.LButtonDown(Pt(220, 180)); },
     [](CSelectionScene& s) {
       s.m_wnd.MouseMove(Pt(330, 285), MK_LBUTTON);
       s.m_wnd.LButtonUp(Pt(330, 285));
     },
     [](CSelectionScene& s) {
       // The release at (330, 285) is 5 pixels from the grid point (335, 280) on both axes, so the
       // anchor snaps there.
       EXPECT_EQ(s.a->Pos(), Pt(335, 280));
       EXPECT_EQ(s.a->IsSelected(), TRUE);
       EXPECT_EQ(s.a->Outputs()[0]->m_bSelected, TRUE);
       EXPECT_EQ(s.m_view.Frame().GetRect(), Inflated(s.Body(s.a), 5));
       EXPECT_TRUE(s.m_view.Frame().IsShown());
       EXPECT_TRUE(s.m_wnd.IsTimerRunning(TIMER_ANTS));
       EXPECT_EQ(GetDragged(s.m_view.GetTool()), nullptr);
       EXPECT_TRUE(s.m_doc.IsModified());
       EXPECT_FALSE(s.m_wnd.m_bCaptured);
     }},
    {"single drag, release over another body: undone with a beep",
     [](CSelectionScene& s) { s.m_wnd.LButtonDown(Pt(220, 180)); },
     [](CSelectionScene& s) {
       // (450, 180) is 7 and 2 pixels from B's anchor at (457, 178), which brings A's body over
       // B's.
       s.m_wnd.MouseMove(Pt(450, 180), MK_LBUTTON);
       s.m_wnd.LButtonUp(Pt(450, 180));
     },
     [](CSelectionScene& s) {
       EXPECT_EQ(s.a->Pos(), Pt(213, 178));
       EXPECT_EQ(s.m_wnd.m_nBeeps, 1);
       // A refused move puts the symbol back, so there is nothing new to save and the flag stays
       // clear.
       EXPECT_FALSE(s.m_doc.IsModified());
       EXPECT_FALSE(s.m_view.Frame().IsShown());
       EXPECT_EQ(GetDragged(s.m_view.GetTool()), nullptr);
     }},
    {"group drag, release over another body: group and frame go back",
     [](CSelectionScene& s) {
       // The press belongs to the arrange step, so this row begins with the group drag already
       // under way, and only the move and the release are judged.
       s.SelectA();
       s.m_wnd.LButtonDown(Pt(200, 170));
     },
     [](CSelectionScene& s) {
       s.m_wnd.MouseMove(Pt(450, 180), MK_LBUTTON);
       s.m_wnd.LButtonUp(Pt(450, 180));
     },
     [](CSelectionScene& s) {
       EXPECT_EQ(s.a->Pos(), Pt(213, 178));
       // The frame moved along with the group during the drag, so undoing has to bring back both;
       // the margin is still the 4 the band gave it.
       EXPECT_EQ(s.m_view.Frame().GetRect(), Inflated(s.Body(s.a), 4));
       EXPECT_EQ(s.m_wnd.m_nBeeps, 1);
       EXPECT_TRUE(s.m_view.Frame().IsShown());
       EXPECT_EQ(s.a->IsSelected(), TRUE);
       EXPECT_FALSE(IsGroupDrag(s.m_view.GetTool()));
     }},
    {"group drag, release on a free place: frame follows, the move marks the document",
     [](CSelectionScene& s) {
       s.SelectA();
       s.m_wnd.LButtonDown(Pt(200, 170));
     },
     [](CSelectionScene& s) {
       s.m_wnd.MouseMove(Pt(338, 283), MK_LBUTTON);
       s.m_wnd.LButtonUp(Pt(338, 283));
     },
     [](CSelectionScene& s) {
       // The mouse went from (200, 170) to (338, 283). Keeping the press offset would put A at
       // (351, 291), but a lone selected gate goes by its anchor, and the point snaps to (335,
       // 280).
       EXPECT_EQ(s.a->Pos(), Pt(335, 280));
       EXPECT_EQ(s.m_view.Frame().GetRect(), Inflated(s.Body(s.a), 4));
       EXPECT_TRUE(s.m_view.Frame().IsShown());
       EXPECT_TRUE(s.m_doc.IsModified());
       EXPECT_EQ(s.m_view.GetTool().GetMode(), MODE_SELECT);
     }},
    {"band, release around a symbol: frame shown around it", Nothing, [](CSelectionScene& s) { s.SelectA(); },
     [](CSelectionScene& s) {
       EXPECT_EQ(s.m_view.GetTool().GetMode(), MODE_SELECT);
       EXPECT_EQ(s.a->IsSelected(), TRUE);
       // B stands at x = 457, far to the right of the band's edge at 280.
       EXPECT_EQ(s.b->IsSelected(), FALSE);
       EXPECT_EQ(s.m_view.Frame().GetRect(), Inflated(s.Body(s.a), 4));
       EXPECT_TRUE(s.m_view.Frame().IsShown());
       EXPECT_TRUE(s.m_wnd.IsTimerRunning(TIMER_ANTS));
       EXPECT_FALSE(s.m_wnd.m_bCaptured);
     }},
    {"band, release around nothing: no frame", Nothing, [](CSelectionScene& s) { s.Band(Pt(550, 300), Pt(800, 600)); },
     [](CSelectionScene& s) {
       EXPECT_EQ(s.m_view.GetTool().GetMode(), MODE_SELECT);
       EXPECT_FALSE(s.m_view.Frame().IsShown());
       // The ants timer runs only for a shown frame, so a band that catches nothing must stop it
       // on release.
       EXPECT_FALSE(s.m_wnd.IsTimerRunning(TIMER_ANTS));
     }},
    {"band drawn backwards selects as well", Nothing, [](CSelectionScene& s) { s.Band(Pt(280, 240), Pt(150, 120)); },
     [](CSelectionScene& s) {
       // The band runs from (280, 240) back to (150, 120). The corners arrive in reverse order and
       // must give the same rectangle.
       EXPECT_EQ(s.a->IsSelected(), TRUE);
       EXPECT_TRUE(s.m_view.Frame().IsShown());
     }},
};

// A new scene for each row keeps selections, copies and timers of one row out of the next.
TEST(SelectionStateTable, EveryTransition) {
  for (const StateCase& c : kStateTable) {
    SCOPED_TRACE(c.name);
    CSelectionScene scene;
    c.arrange(scene);
    // Arranging may itself change the document or beep, so both are cleared here, and the check
    // step sees only what the act step caused.
    scene.m_doc.SetModifiedFlag(false);
    scene.m_wnd.m_nBeeps = 0;
    c.act(scene);
    c.check(scene);
  }
}

// Adds nothing to ViewTest; it gives these tests their own suite name.
class SelectionTest : public ViewTest {};

// A click is a press and a release, so even a click without a move places the gate's anchor. The
// click outside in between is needed: with the frame still shown, the next press could start a
// group drag instead of a single one.
TEST_F(SelectionTest, ClickOnAGateMovesItsAnchorToTheClickOrTheNearGridPoint) {
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(213, 178));
  m_wnd.Click(Pt(233, 178));  // 20 pixels from the anchor and from every grid point
  EXPECT_EQ(pNot->Pos(), Pt(233, 178));
  EXPECT_EQ(pNot->IsSelected(), TRUE);

  m_wnd.Click(Pt(600, 600));  // outside the frame: deselects
  m_wnd.Click(Pt(220, 183));  // within 10 pixels of (213, 178)
  EXPECT_EQ(pNot->Pos(), Pt(213, 178));
}

// The label starts at (100, 100) and is gripped at (110, 105), so it keeps an offset of 10 and 5:
// the mouse at (300, 305) gives (290, 300). The mouse at (217, 175) snaps to (213, 178) first, and
// the same offset then gives (203, 173), which isn't a grid point.
TEST_F(SelectionTest, DraggedLabelKeepsItsOffsetUnlessTheMouseSnaps) {
  auto pOwned = std::make_unique<CLogicText>("texto");
  CRecordingDC measure;
  // Measuring fills in m_rcText, so it must come before the rectangle is saved in rc0 as the base
  // for the later comparison.
  pOwned->CalcTextRect(&measure);
  // The plain pointer is taken before the move below, which leaves pOwned null.
  CLogicText* pLabel = pOwned.get();
  Model().AddSymbol(std::move(pOwned));
  const RECT rc0 = pLabel->m_rcText;

  m_wnd.LButtonDown(Pt(110, 105));
  m_wnd.MouseMove(Pt(300, 305), MK_LBUTTON);
  EXPECT_EQ(pLabel->Pos(), Pt(290, 300));
  EXPECT_EQ(pLabel->m_rcText.left, rc0.left + 190);
  m_wnd.MouseMove(Pt(213 + 4, 178 - 3), MK_LBUTTON);  // snapped to (213, 178)
  m_wnd.LButtonUp(Pt(213 + 4, 178 - 3));
  EXPECT_EQ(pLabel->Pos(), Pt(100 + 213 - 110, 100 + 178 - 105));
  EXPECT_EQ(pLabel->IsSelected(), TRUE);
}

// In the first case the band measures 239 - 188 = 51 and 204 - 153 = 51, just over the limit; one
// pixel less on either axis fails. The last two bands are 90 by 150, large enough, so only their
// left edge decides: 210 cuts the body, and 203 merely touches it.
TEST_F(SelectionTest, BandMustHoldTheBodyStrictlyAndBeWiderAndHigherThanFifty) {
  struct Case {
    POINT a, b;
    bool bSelects;
  };
  // The contactor's body at (213, 178) is (203, 168, 223, 188).
  const Case kCases[] = {
      {{188, 153}, {239, 204}, true},   // 51 x 51 around it
      {{188, 153}, {238, 204}, false},  // 50 wide
      {{188, 153}, {239, 203}, false},  // 50 high
      {{210, 100}, {300, 250}, false},  // covers it partly
      {{203, 100}, {300, 250}, false},  // edge on the body's edge
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y);
    // Each case has its own scene, since a frame left by an earlier band would turn the next press
    // into a deselect.
    CViewScene scene;
    CLogicSymbol* pCnct = scene.Add(KIND_CNCT, Pt(213, 178));
    scene.Band(c.b, c.a);  // from the corner off the contactor's picture
    EXPECT_EQ(pCnct->IsSelected(), c.bSelects ? TRUE : FALSE);
    EXPECT_EQ(scene.m_view.Frame().IsShown(), c.bSelects);
  }
}

// The band holds D1 and the AND but not D2 at y = 280. A link is selected only with both of its
// ends inside, so the copy takes the first link and leaves the second.
TEST_F(SelectionTest, BandSelectsLinksInsideAndGroupCopyLeavesOutsideLinksBehind) {
  CLogicSymbol* pD1 = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* pAnd = Add(KIND_AND, Pt(213, 76));
  CLogicSymbol* pD2 = Add(KIND_DATA, Pt(91, 280));
  CLogicLink* pInside = Connect(pD1->Outputs()[0].get(), pAnd->Inputs()[0].get());
  CLogicLink* pOutside = Connect(pD2->Outputs()[0].get(), pAnd->Inputs()[1].get());
  Band(Pt(40, 30), Pt(260, 130));
  EXPECT_EQ(pInside->m_bSelected, TRUE);
  EXPECT_EQ(pOutside->m_bSelected, FALSE);
  EXPECT_EQ(pD2->IsSelected(), FALSE);

  m_wnd.LButtonDown(Pt(150, 80), MK_LBUTTON | MK_CONTROL);
  // The move is 244 across and 204 down, two grid steps each way, so the AND's copy goes from
  // (213, 76) to (457, 280).
  m_wnd.MouseMove(Pt(150 + 244, 80 + 204), MK_LBUTTON | MK_CONTROL);
  m_wnd.LButtonUp(Pt(150 + 244, 80 + 204));
  // Three symbols plus two copies make 5, and two links plus the one inside make 3.
  ASSERT_EQ(Model().GetSymbols().size(), 5u);
  ASSERT_EQ(Model().GetLinks().size(), 3u);
  // Copies are appended in the order of their sources: D1's copy is at index 3 and the AND's at 4.
  CLogicSymbol* pAndCopy = Model().GetSymbols()[4].get();
  EXPECT_EQ(pAndCopy->Pos(), Pt(457, 280));
  EXPECT_EQ(pAndCopy->Inputs()[0]->m_nLinks, 1);
  EXPECT_EQ(pAndCopy->Inputs()[1]->m_nLinks, 0) << "the link from outside the band was not copied";
  EXPECT_EQ(pAnd->Inputs()[1]->m_nLinks, 1);
  EXPECT_EQ(pAndCopy->IsSelected(), TRUE);
  EXPECT_EQ(pAnd->IsSelected(), FALSE);
  EXPECT_TRUE(m_doc.IsModified()) << "new copies are a change to save";
}

// Without a move the copies lie exactly on their sources, which counts as a drop on another body.
// The copies are deleted, the sources are selected again and the frame stays.
TEST_F(SelectionTest, CtrlPressInsideFrameAndReleaseInPlaceIsRefused) {
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(213, 178));
  Band(Pt(150, 120), Pt(280, 240));
  m_wnd.LButtonDown(Pt(200, 170), MK_LBUTTON | MK_CONTROL);
  m_wnd.LButtonUp(Pt(200, 170));
  ASSERT_EQ(Model().GetSymbols().size(), 1u) << "the copies lay on their sources";
  // Comparing pointers shows that the survivor is the source; a copy at the same place would pass
  // a check of position alone.
  EXPECT_EQ(Model().GetSymbols()[0].get(), pNot);
  EXPECT_EQ(pNot->IsSelected(), TRUE);
  EXPECT_EQ(m_wnd.m_nBeeps, 1);
  EXPECT_TRUE(m_view.Frame().IsShown());
}

// Escape has two outcomes: a Ctrl-drag loses its copy, while a plain drag puts the original back
// where it was pressed.
TEST_F(SelectionTest, EscapeUndoesSingleDragsAndDeletesAFreshCopy) {
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(213, 178));
  m_wnd.LButtonDown(Pt(213, 178), MK_LBUTTON | MK_CONTROL);
  m_wnd.MouseMove(Pt(457, 280), MK_LBUTTON | MK_CONTROL);
  m_wnd.KeyDown(VK_ESCAPE);
  ASSERT_EQ(Model().GetSymbols().size(), 1u);
  EXPECT_EQ(m_wnd.m_cursorJumps.size(), 1u) << "the cursor is set where it is, to ask for its shape again";

  m_wnd.LButtonDown(Pt(213, 178));
  m_wnd.MouseMove(Pt(457, 280), MK_LBUTTON);
  // Makes sure the gate really moved; otherwise the check after Escape would pass without anything
  // being undone.
  ASSERT_EQ(pNot->Pos(), Pt(457, 280));
  m_wnd.KeyDown(VK_ESCAPE);
  EXPECT_EQ(pNot->Pos(), Pt(213, 178));
  EXPECT_EQ(GetDragged(m_view.GetTool()), nullptr);
  EXPECT_FALSE(m_wnd.m_bCaptured);
  // No release is sent after Escape, so a further move shows that the drag has ended and the
  // symbol no longer follows the mouse.
  m_wnd.MouseMove(Pt(600, 280));
  EXPECT_EQ(pNot->Pos(), Pt(213, 178));
}

// Escape cancels a drag, not a finished selection: the rectangle saved before the key must come
// out unchanged.
TEST_F(SelectionTest, EscapeWithAFrameShownKeepsFrameAndSelection) {
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(213, 178));
  Band(Pt(150, 120), Pt(280, 240));
  const RECT rc = m_view.Frame().GetRect();
  m_wnd.KeyDown(VK_ESCAPE);
  EXPECT_TRUE(m_view.Frame().IsShown());
  EXPECT_EQ(m_view.Frame().GetRect(), rc);
  EXPECT_EQ(pNot->IsSelected(), TRUE);
  EXPECT_TRUE(m_wnd.IsTimerRunning(TIMER_ANTS));
}

// Only the AND lies in the band, so both links have just one end in the selection. They are
// removed all the same, and the link counts on the data symbols left behind must fall to 0.
TEST_F(SelectionTest, DeleteKeyRemovesTheSelectionWithAllItsLinks) {
  CLogicSymbol* pD1 = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* pAnd = Add(KIND_AND, Pt(335, 76));
  CLogicSymbol* pD2 = Add(KIND_DATA, Pt(91, 280));
  Connect(pD1->Outputs()[0].get(), pAnd->Inputs()[0].get());
  Connect(pD2->Outputs()[0].get(), pAnd->Inputs()[1].get());
  Band(Pt(280, 30), Pt(400, 130));
  ASSERT_EQ(pAnd->IsSelected(), TRUE);
  m_wnd.KeyDown(VK_DELETE);
  EXPECT_EQ(Model().GetSymbols().size(), 2u);
  EXPECT_TRUE(Model().GetLinks().empty());
  EXPECT_EQ(pD1->Outputs()[0]->m_nLinks, 0);
  EXPECT_EQ(pD2->Outputs()[0]->m_nLinks, 0);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_FALSE(m_view.Frame().IsShown());
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_ANTS));
}

// Every edit that changes what a save writes marks the document, so that closing or New
// asks before it is lost; what changes nothing leaves the flag alone.
TEST(SelectionModifiedTest, EditsThatChangeTheFileMarkTheDocument) {
  struct Case {
    const char* pszName;
    // A plain function pointer is enough here, because none of these lambdas captures anything.
    void (*act)(CViewScene& s);
    bool bModified;
  };
  const Case kCases[] = {
      {"Delete key with a selection",
       [](CViewScene& s) {
         s.Band(Pt(150, 120), Pt(280, 240));
         s.m_wnd.KeyDown(VK_DELETE);
       },
       true},
      {"Delete key with nothing selected", [](CViewScene& s) { s.m_wnd.KeyDown(VK_DELETE); }, false},
      {"group move",
       [](CViewScene& s) {
         s.Band(Pt(150, 120), Pt(280, 240));
         s.m_wnd.LButtonDown(Pt(200, 170));
         // One grid step each way, 122 across and 102 down, which keeps the NOT clear of the AND
         // at (457, 178).
         s.m_wnd.MouseMove(Pt(322, 272), MK_LBUTTON);
         s.m_wnd.LButtonUp(Pt(322, 272));
       },
       true},
      {"group copy",
       [](CViewScene& s) {
         s.Band(Pt(150, 120), Pt(280, 240));
         s.m_wnd.LButtonDown(Pt(200, 170), MK_LBUTTON | MK_CONTROL);
         s.m_wnd.MouseMove(Pt(322, 272), MK_LBUTTON | MK_CONTROL);
         s.m_wnd.LButtonUp(Pt(322, 272));
       },
       true},
      {"group drag released where it started",
       [](CViewScene& s) {
         s.Band(Pt(150, 120), Pt(280, 240));
         // A press and a release at the same point, with no move between them: nothing changed
         // place, so the flag must stay clear.
         s.m_wnd.LButtonDown(Pt(200, 170));
         s.m_wnd.LButtonUp(Pt(200, 170));
       },
       false},
      {"group move refused over another body",
       [](CViewScene& s) {
         s.Band(Pt(150, 120), Pt(280, 240));
         s.m_wnd.LButtonDown(Pt(200, 170));
         // 244 to the right is exactly the distance between the gates (457 - 213), so the NOT
         // would lie on the AND and the move is refused.
         s.m_wnd.MouseMove(Pt(444, 170), MK_LBUTTON);
         s.m_wnd.LButtonUp(Pt(444, 170));
       },
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CViewScene scene;
    scene.Add(KIND_NOT, Pt(213, 178));
    scene.Add(KIND_AND, Pt(457, 178));
    c.act(scene);
    // The flag isn't cleared after the two Add calls, so the rows that expect false also depend on
    // adding symbols this way leaving it alone.
    EXPECT_EQ(scene.m_doc.IsModified(), c.bModified);
  }
}

// A miss beeps and changes nothing. A hit also takes the symbol's links and lowers the count at
// their other end. The tool stays active afterwards, so several symbols can be deleted in a row.
TEST_F(SelectionTest, DeleteToolRemovesTheSymbolUnderTheClickAndBeepsOnEmptyCanvas) {
  CLogicSymbol* pD1 = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(335, 76));
  Connect(pD1->Outputs()[0].get(), pNot->Inputs()[0].get());
  Command(ID_TOOL_DELETE_SYMBOL);
  m_wnd.Click(Pt(600, 600));
  EXPECT_EQ(m_wnd.m_nBeeps, 1);
  EXPECT_FALSE(m_doc.IsModified());
  m_wnd.Click(Pt(335, 76));
  ASSERT_EQ(Model().GetSymbols().size(), 1u);
  EXPECT_TRUE(Model().GetLinks().empty());
  EXPECT_EQ(pD1->Outputs()[0]->m_nLinks, 0);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_view.GetTool().GetMode(), MODE_DELETE_SYMBOL);
}

TEST_F(SelectionTest, RightButtonRunsTheSymbolsActionAndCountsItAsAChange) {
  // The cast holds because KIND_DATA creates a CSymbol_DATA; it is needed to reach m_nBit.
  auto* pData = static_cast<CSymbol_DATA*>(Add(KIND_DATA, Pt(91, 76)));
  Add(KIND_AND, Pt(335, 76));
  Add(KIND_DECODER4, Pt(335, 280));

  m_wnd.RButtonDown(Pt(600, 600));
  EXPECT_FALSE(m_doc.IsModified());

  m_wnd.RButtonDown(Pt(91, 76));
  EXPECT_EQ(pData->m_nBit, 1);
  EXPECT_TRUE(m_doc.IsModified());

  // Cleared again before each further press, because a flag left set by the previous one would
  // hide the result.
  m_doc.SetModifiedFlag(false);
  const int nErasing = m_wnd.m_nErasingInvalidations;
  m_wnd.RButtonDown(Pt(335, 76));  // a gate's action changes nothing, yet counts
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_wnd.m_nErasingInvalidations, nErasing + 1);

  m_doc.SetModifiedFlag(false);
  // The answer is queued before the press, since the dialog opens and closes inside RButtonDown.
  m_dialogs.PressCancel();
  m_wnd.RButtonDown(Pt(335, 280));  // the decoder's dialog, cancelled: no change
  EXPECT_EQ(m_dialogs.RunCount(), 1);
  EXPECT_FALSE(m_doc.IsModified());
}

// Opening the viewer counts as the macro's action, so the document is marked even though the macro
// itself stays as it was. Comparing the whole list shows that it opened exactly once.
TEST_F(SelectionTest, RightButtonOnAMacroOpensItsViewer) {
  auto pOwned = std::make_unique<CMacroSymbol>();
  CMacroSymbol* pMacro = pOwned.get();
  Model().AddSymbol(std::move(pOwned));
  CViewersOpened viewers;
  m_view.Features().Macros().SetMacroViewerWindow(&viewers);
  m_wnd.RButtonDown(pMacro->Pos());
  EXPECT_EQ(viewers.opened, std::vector<CMacroSymbol*>{pMacro});
  EXPECT_TRUE(m_doc.IsModified());
}

// An update drops the frame and its timer but leaves the flags on the gate and its contacts. The
// same call also passes the macro's name and description to the macro feature and refreshes the
// face bar, so all of these are checked after one OnUpdate.
TEST_F(SelectionTest, DocumentUpdateHidesTheFrameButKeepsSelectionFlags) {
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(213, 178));
  Band(Pt(150, 120), Pt(280, 240));
  CFacesShown faces;
  m_view.Features().TextFormat().SetFaceBar(&faces);
  auto pMacro = std::make_unique<CMacroSymbol>();
  pMacro->m_strName = "SUMA";
  pMacro->m_strDescription = "suma de dos bits";
  m_doc.TakeMacro(std::move(pMacro));
  m_doc.LeaveMacroMode();  // the name and description stay as the dialog's proposal
  m_view.OnUpdate();
  EXPECT_FALSE(m_view.Frame().IsShown());
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_ANTS));
  EXPECT_EQ(pNot->IsSelected(), TRUE);
  EXPECT_EQ(pNot->Inputs()[0]->m_bSelected, TRUE);
  EXPECT_EQ(m_view.Features().Macros().GetMacroName(), "SUMA");
  EXPECT_EQ(m_view.Features().Macros().GetMacroDescription(), "suma de dos bits");
  // Guards the back() below, which is undefined on an empty list.
  ASSERT_FALSE(faces.shown.empty());
  EXPECT_EQ(faces.shown.back(), "Arial");
  EXPECT_EQ(m_wnd.Paint()->Count("LineTo"), 0);
}

TEST_F(SelectionTest, FaceBoxFollowsTheSelectedLabelsAfterEveryRelease) {
  // Builds a label with its own face. It is moved first and measured afterwards, so that its text
  // rectangle belongs to the final position.
  auto addLabel = [&](const char* face, POINT at) {
    auto p = std::make_unique<CLogicText>("x");
    p->m_strFaceName = face;
    p->MoveTo(at.x, at.y);
    CRecordingDC measure;
    p->CalcTextRect(&measure);
    Model().AddSymbol(std::move(p));
  };
  addLabel("Courier New", Pt(100, 300));
  addLabel("Times New Roman", Pt(400, 300));
  CFacesShown faces;
  m_view.Features().TextFormat().SetFaceBar(&faces);
  // A reference, not a copy, so each check sees the faces added since the last one.
  const std::vector<std::string>& shown = faces.shown;

  Band(Pt(50, 250), Pt(200, 400));
  EXPECT_EQ(shown.back(), "Courier New");
  // Besides checking the fallback face, this click clears the frame, so that the next Band really
  // starts a band.
  m_wnd.Click(Pt(700, 700));  // outside the frame: nothing selected
  EXPECT_EQ(shown.back(), "Arial");
  // Wide enough for both labels, at x = 100 and x = 400, where the first band stopped at 200 and
  // held only one.
  Band(Pt(50, 250), Pt(600, 400));
  EXPECT_EQ(shown.back(), "") << "the selected labels differ";
  Command(ID_TOOL_LINK);
  m_wnd.Click(Pt(5, 5));
  EXPECT_EQ(shown.back(), "") << "after a release in any mode";
}

}  // namespace
