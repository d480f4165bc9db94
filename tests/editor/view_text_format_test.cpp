// The text-format commands of the view: with selected labels, without, the toggle rule,
// the button states, the face, the colour dialog and the selection frame.
#include <gtest/gtest.h>

#include "platform/color_dialog.h"
#include "symbols/logic_text.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/fake_feature_windows.h"
#include "tests/fakes/recording_dc.h"
#include "tests/fakes/scripted_color_dialog_host.h"

namespace {

// Labels well apart on the canvas: a band from (20, 20) to (1000, 700) selects them all.
class TextFormatTest : public ViewTest {
 protected:
  // Installs the scripted host in place of a real dialog, so the answers queued in m_colors are
  // what the colour commands receive. A test can still replace it, even with nullptr.
  void SetUp() override { m_view.Features().TextFormat().SetColorDialogHost(&m_colors); }

  // Builds a placed label and hands it to the model. The returned pointer does not own the label,
  // so it is good for as long as the model keeps the symbol.
  CLogicText* AddLabel(const std::string& text, POINT at, UINT nPointSize = 11) {
    auto p = std::make_unique<CLogicText>(text);
    p->SetFloating(FALSE);
    p->m_nPointSize = nPointSize;
    // The move comes before the measuring, because the text rectangle is computed around the
    // label's position. Tests that compare m_rcText or the frame rely on it being right from the
    // start.
    p->MoveTo(at.x, at.y);
    CRecordingDC measure;
    p->CalcTextRect(&measure);
    // Taken before the move below, which leaves p empty.
    CLogicText* pLabel = p.get();
    Model().AddSymbol(std::move(p));
    return pLabel;
  }

  // The press at (20, 20) has to land on empty canvas. The labels of these tests start at 100 or
  // further on both axes, so that corner stays free.
  void SelectAll() { Band(Pt(20, 20), Pt(1000, 700)); }

  // Sets a style of the next label through its command, pressed while no label is
  // selected; the selection flags are put back afterwards.
  void SetNextLabelStyle(UINT nCommand, uint8_t LOGFONT::*pByte, uint8_t nValue) {
    // With a label selected the command would change that label instead of the view's attribute,
    // so the selection flags are cleared first and the symbols remembered for the end.
    std::vector<CLogicSymbol*> selected;
    for (const auto& p : Model().GetSymbols())
      if (p->IsSelected()) {
        selected.push_back(p.get());
        p->SetSelected(FALSE);
      }
    // The command toggles, so it is pressed only when the byte differs. With the byte already at
    // nValue a press would turn it away from the wanted value.
    if (m_view.Features().TextFormat().GetTextFont().*pByte != nValue) Command(nCommand);
    ASSERT_EQ(m_view.Features().TextFormat().GetTextFont().*pByte, nValue);
    for (CLogicSymbol* p : selected) p->SetSelected(TRUE);
  }

  // The rectangle a label of this size measures on the window's context.
  RECT Measured(const CLogicText& label) {
    // Measures a copy, so the label under test keeps its own rectangle. A stale rectangle on the
    // label then shows up as a difference instead of being repaired here.
    CLogicText copy(label);
    CRecordingDC measure;
    copy.CalcTextRect(&measure);
    return copy.m_rcText;
  }

  // The frame expected around the given labels: the union of their text rectangles, grown by 4 on
  // each side. An empty rectangle adds nothing to a union, so the zero start does not stretch the
  // result to the origin. Text from x 100 to 140 gives a frame from 96 to 144.
  RECT FrameAround(std::initializer_list<const CLogicText*> labels) {
    RECT rc{};
    for (const CLogicText* p : labels) UnionRect(&rc, rc, p->m_rcText);
    InflateRect(&rc, 4, 4);
    return rc;
  }

  // GoogleTest builds a new fixture object for each test, so queued answers and recorded runs do
  // not carry over from one test to the next.
  CScriptedColorDialogHost m_colors;
};

// Follows the weights through two presses: 700 and 400 are a mix and become 400 and 400, which is
// a shared normal and becomes 700 and 700. The button is read before the first press and after
// each one.
TEST_F(TextFormatTest, BoldOfAMixedSelectionShowsTheViewsWeightThenGoesNormalThenBold) {
  CLogicText* pBold = AddLabel("uno", Pt(100, 100));
  CLogicText* pPlain = AddLabel("dos", Pt(400, 300));
  pBold->m_nWeight = 700;
  SelectAll();
  // Cleared here so that the modified flag checked after the first press can be put down to the
  // command.
  m_doc.SetModifiedFlag(false);
  EXPECT_EQ(Checked(ID_TEXT_BOLD), 0) << "weights differ: the view's 400 shows";

  pPlain->m_rcText = RECT{0, 0, 1, 1};  // stale: the command measures again
  Command(ID_TEXT_BOLD);
  EXPECT_EQ(pBold->m_nWeight, 400);
  EXPECT_EQ(pPlain->m_nWeight, 400);
  EXPECT_EQ(pPlain->m_rcText, Measured(*pPlain));
  // The frame has to be rebuilt from the new rectangles, including that of the label whose
  // rectangle was stale.
  EXPECT_EQ(m_view.Frame().GetRect(), FrameAround({pBold, pPlain}));
  EXPECT_EQ(Checked(ID_TEXT_BOLD), 0);
  EXPECT_TRUE(m_doc.IsModified());

  Command(ID_TEXT_BOLD);
  EXPECT_EQ(pBold->m_nWeight, 700);
  EXPECT_EQ(pPlain->m_nWeight, 700);
  EXPECT_EQ(Checked(ID_TEXT_BOLD), 1);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFont().lfWeight, 400) << "the next label's weight is not touched";
}

// The toggle rule on every flag: on only from a shared off; a shared on or a mix gives off.
TEST_F(TextFormatTest, FlagCommandsFollowTheToggleRule) {
  // Pairs a command with the label field it changes. The pointer to member lets one loop body run
  // for all five flags.
  struct Flag {
    UINT nCommand;
    BOOL CLogicText::*pField;
  };
  const Flag kFlags[] = {{ID_TEXT_ITALIC, &CLogicText::m_bItalic},
                         {ID_TEXT_UNDERLINE, &CLogicText::m_bUnderline},
                         {ID_TEXT_STRIKEOUT, &CLogicText::m_bStrikeOut},
                         {ID_TEXT_TRANSPARENT, &CLogicText::m_bTransparent},
                         {ID_TEXT_FRAME, &CLogicText::m_bFrame}};
  // Start values of the two selected labels and the value both must have after one press. The four
  // rows cover every combination of on and off.
  struct Start {
    BOOL a, b;
    BOOL expected;
  };
  const Start kStarts[] = {{FALSE, FALSE, TRUE}, {TRUE, TRUE, FALSE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
  CLogicText* pA = AddLabel("uno", Pt(100, 100));
  CLogicText* pB = AddLabel("dos", Pt(400, 300));
  CLogicText* pOut = AddLabel("fuera", Pt(100, 600));
  SelectAll();
  // The band takes in this label too, so it is dropped from the selection by hand and serves as
  // the witness that must not change.
  pOut->SetSelected(FALSE);
  for (const Flag& flag : kFlags) {
    for (const Start& start : kStarts) {
      SCOPED_TRACE(::testing::Message() << "command " << flag.nCommand << " from " << start.a << start.b);
      // The start values are written straight into the fields, so a round does not depend on what
      // the round before it left. The selection, on the other hand, is set once and has to survive
      // each command.
      pA->*flag.pField = start.a;
      pB->*flag.pField = start.b;
      // 7 is neither TRUE nor FALSE, so a write of either value to the unselected label would be
      // noticed.
      pOut->*flag.pField = 7;
      Command(flag.nCommand);
      EXPECT_EQ(pA->*flag.pField, start.expected);
      EXPECT_EQ(pB->*flag.pField, start.expected);
      EXPECT_EQ(pOut->*flag.pField, 7) << "an unselected label keeps its value";
    }
  }
}

// Italic, underline and strike-out show the selection's shared value; when it is mixed
// they show the next label's attribute.
TEST_F(TextFormatTest, StyleButtonsShowTheSharedValueOrElseTheViewsAttribute) {
  // Ties together the command, the label's field and the matching LOGFONT byte of the next label,
  // because the button may show either of the two.
  struct Style {
    UINT nCommand;
    BOOL CLogicText::*pField;
    uint8_t LOGFONT::*pByte;
  };
  const Style kStyles[] = {{ID_TEXT_ITALIC, &CLogicText::m_bItalic, &LOGFONT::lfItalic},
                           {ID_TEXT_UNDERLINE, &CLogicText::m_bUnderline, &LOGFONT::lfUnderline},
                           {ID_TEXT_STRIKEOUT, &CLogicText::m_bStrikeOut, &LOGFONT::lfStrikeOut}};
  CLogicText* pA = AddLabel("uno", Pt(100, 100));
  CLogicText* pB = AddLabel("dos", Pt(400, 300));
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.nCommand);
    // From the second round on both labels are still selected from the round before. They are
    // released so that the first check sees the view's attribute alone.
    pA->SetSelected(FALSE);
    pB->SetSelected(FALSE);
    SetNextLabelStyle(style.nCommand, style.pByte, 1);
    EXPECT_EQ(Checked(style.nCommand), 1) << "nothing selected: the view's attribute";
    pA->SetSelected(TRUE);
    pB->SetSelected(TRUE);
    pA->*style.pField = TRUE;
    pB->*style.pField = TRUE;
    // Sets the view's byte to 0 while both labels are on, so a checked button can come only from
    // the labels' shared value.
    SetNextLabelStyle(style.nCommand, style.pByte, 0);
    EXPECT_EQ(Checked(style.nCommand), 1) << "both on";
    Command(style.nCommand);
    EXPECT_EQ(pA->*style.pField, FALSE) << "pressing makes both plain";
    EXPECT_EQ(pB->*style.pField, FALSE);
    EXPECT_EQ(Checked(style.nCommand), 0);
    // One label on and one off makes a mix. The view's byte is still 0, and the button has to
    // follow it; raising the byte to 1 below must flip the button with no label changed.
    pA->*style.pField = TRUE;
    EXPECT_EQ(Checked(style.nCommand), 0) << "mixed: the view's 0";
    SetNextLabelStyle(style.nCommand, style.pByte, 1);
    EXPECT_EQ(Checked(style.nCommand), 1) << "mixed: the view's 1";
    // Leaves the next label plain in this style before the loop goes on to the next one.
    SetNextLabelStyle(style.nCommand, style.pByte, 0);
  }
}

TEST_F(TextFormatTest, TransparencyAndFrameButtonsShowOnlyTheViewsAttributes) {
  CLogicText* pA = AddLabel("uno", Pt(100, 100));
  CLogicText* pB = AddLabel("dos", Pt(400, 300));
  // Both labels get the opposite of the view's defaults (transparent on, frame off). A button that
  // looked at the labels would then show the wrong state.
  pA->m_bTransparent = pB->m_bTransparent = FALSE;
  pA->m_bFrame = pB->m_bFrame = TRUE;
  SelectAll();
  EXPECT_EQ(Checked(ID_TEXT_TRANSPARENT), 1) << "the view's default is transparent";
  EXPECT_EQ(Checked(ID_TEXT_FRAME), 0);
  // The toggle rule works on the labels: a shared transparent off becomes on, and a shared frame
  // on becomes off. The buttons still show the view's 1 and 0 afterwards.
  Command(ID_TEXT_TRANSPARENT);
  Command(ID_TEXT_FRAME);
  EXPECT_EQ(pA->m_bTransparent, TRUE);
  EXPECT_EQ(pB->m_bFrame, FALSE);
  EXPECT_EQ(Checked(ID_TEXT_TRANSPARENT), 1) << "the labels changed, not the view";
  EXPECT_EQ(Checked(ID_TEXT_FRAME), 0);
  EXPECT_TRUE(m_view.Features().TextFormat().IsTextTransparent());
  EXPECT_FALSE(m_view.Features().TextFormat().HasTextFrame());
}

TEST_F(TextFormatTest, EveryButtonIsEnabledAndTheOthersAreNeverMarked) {
  // A centred label is selected, so the centre button would be marked if the alignment buttons
  // reflected the selection. The loop further down expects 0 for it.
  AddLabel("uno", Pt(100, 100))->m_nAlign = 1;
  SelectAll();
  const UINT kAll[] = {ID_TEXT_GROW,         ID_TEXT_SHRINK,      ID_TEXT_SAME_SIZE,   ID_TEXT_ALIGN_LEFT,
                       ID_TEXT_ALIGN_CENTER, ID_TEXT_ALIGN_RIGHT, ID_TEXT_BOLD,        ID_TEXT_ITALIC,
                       ID_TEXT_UNDERLINE,    ID_TEXT_STRIKEOUT,   ID_TEXT_TRANSPARENT, ID_TEXT_COLOR,
                       ID_TEXT_BACK_COLOR,   ID_TEXT_FRAME};
  for (UINT nID : kAll) {
    CCmdUI ui(nID);
    EXPECT_TRUE(UpdateViewCommandUI(m_view, &ui)) << nID;
    EXPECT_TRUE(ui.m_bEnabled) << nID;
  }
  for (UINT nID : {ID_TEXT_GROW, ID_TEXT_SHRINK, ID_TEXT_SAME_SIZE, ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_CENTER,
                   ID_TEXT_ALIGN_RIGHT, ID_TEXT_COLOR, ID_TEXT_BACK_COLOR})
    EXPECT_EQ(Checked(nID), 0) << nID;
  // No handler answers for this id, so the update reports false, unlike the command ids in the
  // loop above.
  CCmdUI face(ID_TEXT_FACE);
  EXPECT_FALSE(UpdateViewCommandUI(m_view, &face)) << "the place holder is no command";
}

// ---------------------------------------------------------------------------
// Sizes

TEST_F(TextFormatTest, SameSizeGivesEveryLabelTheFirstSelectedLabelsSize) {
  // Added first and therefore the first selected label; its 10 points are the size the other two
  // must take.
  CLogicText* p10 = AddLabel("diez", Pt(100, 100), 10);
  CLogicText* p14 = AddLabel("catorce", Pt(400, 100), 14);
  CLogicText* p20 = AddLabel("veinte", Pt(100, 400), 20);
  SelectAll();
  // Counted before the command, so the check at the end can ask for exactly one erasing repaint
  // for the whole command and not one for each label.
  const int nErasing = m_wnd.m_nErasingInvalidations;
  Command(ID_TEXT_SAME_SIZE);
  EXPECT_EQ(p10->m_nPointSize, 10u);
  EXPECT_EQ(p14->m_nPointSize, 10u);
  EXPECT_EQ(p20->m_nPointSize, 10u);
  // 10 points are a 13-pixel line, plus the margin of 2 above and below.
  EXPECT_EQ(p20->m_rcText.Height(), 13 + 4);
  EXPECT_EQ(p14->m_rcText, Measured(*p14));
  EXPECT_EQ(m_view.Frame().GetRect(), FrameAround({p10, p14, p20}));
  EXPECT_EQ(m_wnd.m_nErasingInvalidations, nErasing + 1);
}

// Growing takes 2 points to 3. Four presses of shrink then go 3, 2, 1, 1, 1, so the last two meet
// the lower limit.
TEST_F(TextFormatTest, GrowAndShrinkChangeSelectedLabelsAndStopAtOnePoint) {
  CLogicText* pSmall = AddLabel("chico", Pt(100, 100), 2);
  CLogicText* pOther = AddLabel("otro", Pt(400, 400), 30);
  SelectAll();
  // The band selected both labels. After this one is dropped, the frame checked at the end must
  // enclose just the label that is still selected.
  pOther->SetSelected(FALSE);
  Command(ID_TEXT_GROW);
  EXPECT_EQ(pSmall->m_nPointSize, 3u);
  for (int i = 0; i < 4; ++i) Command(ID_TEXT_SHRINK);
  EXPECT_EQ(pSmall->m_nPointSize, 1u) << "a label never goes below one point";
  EXPECT_EQ(pSmall->m_rcText, Measured(*pSmall));
  // The margins alone are 2 above and 2 below, so a height over 4 means that the line itself has
  // some height.
  EXPECT_GT(pSmall->m_rcText.Height(), 4) << "still a visible line";
  EXPECT_EQ(pOther->m_nPointSize, 30u);
  EXPECT_EQ(m_view.Frame().GetRect(), FrameAround({pSmall}));
}

TEST_F(TextFormatTest, SizeCommandsWithoutSelectedLabelsChangeNothing) {
  CLogicText* pLabel = AddLabel("uno", Pt(100, 100), 12);
  // A selected gate makes the selection non-empty while no label is in it. The size commands must
  // go by the labels, and must not fall back to the next label's font either.
  CLogicSymbol* pGate = Add(KIND_AND, Pt(457, 382));
  pGate->SetSelected(TRUE);  // a selection without labels
  const LOGFONT lfBefore = m_view.Features().TextFormat().GetTextFont();
  for (UINT nID : {ID_TEXT_GROW, ID_TEXT_SHRINK, ID_TEXT_SAME_SIZE}) Command(nID);
  EXPECT_EQ(pLabel->m_nPointSize, 12u);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFont(), lfBefore);
  EXPECT_FALSE(m_doc.IsModified());
  // No device context was asked for, so nothing was measured.
  EXPECT_EQ(m_wnd.m_nDCsHanded, 0);
}

// ---------------------------------------------------------------------------
// The next label

TEST_F(TextFormatTest, WithNothingSelectedTheCommandsSetTheNextLabelsAttributes) {
  CLogicText* pOld = AddLabel("viejo", Pt(100, 100));
  // A copy to compare with at the end: the old label is not selected and must keep its weight,
  // colour and face.
  const CLogicText before(*pOld);
  // The answers are used up in order, so red goes to the text colour and yellow to the background,
  // as the commands come in the list below.
  m_colors.Choose(RGB(255, 0, 0)).Choose(RGB(255, 255, 0));
  for (UINT nID : {ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_UNDERLINE, ID_TEXT_STRIKEOUT, ID_TEXT_ALIGN_RIGHT,
                   ID_TEXT_TRANSPARENT, ID_TEXT_FRAME, ID_TEXT_COLOR, ID_TEXT_BACK_COLOR})
    Command(nID);
  // The face is set by a direct call, since its id is no command the view answers.
  m_view.Features().TextFormat().ApplyTextFace("Courier New");
  EXPECT_EQ(Checked(ID_TEXT_BOLD), 1);
  EXPECT_EQ(Checked(ID_TEXT_FRAME), 1);
  EXPECT_EQ(Checked(ID_TEXT_TRANSPARENT), 0);
  EXPECT_FALSE(m_doc.IsModified()) << "the document did not change";
  EXPECT_EQ(pOld->m_nWeight, before.m_nWeight);
  EXPECT_EQ(pOld->m_crText, before.m_crText);
  EXPECT_EQ(pOld->m_strFaceName, before.m_strFaceName);

  // The answer is queued before the command because the text dialog runs inside it.
  m_dialogs.Type(IDC_INPUT_TEXT, "nuevo").PressOK();
  Command(ID_TOOL_TEXT);
  // The new label is carried as the tool's prototype and is not in the model yet, so its
  // attributes are read from there.
  auto* pNew = dynamic_cast<const CLogicText*>(m_view.CarriedSymbol());
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->m_nWeight, 700);
  EXPECT_EQ(pNew->m_bItalic, TRUE);
  EXPECT_EQ(pNew->m_bUnderline, TRUE);
  EXPECT_EQ(pNew->m_bStrikeOut, TRUE);
  EXPECT_EQ(pNew->m_nAlign, 2);
  EXPECT_EQ(pNew->m_bTransparent, FALSE);
  EXPECT_EQ(pNew->m_bFrame, TRUE);
  EXPECT_EQ(pNew->m_crText, RGB(255, 0, 0));
  EXPECT_EQ(pNew->m_crBack, RGB(255, 255, 0));
  EXPECT_EQ(pNew->m_strFaceName, "Courier New");
  // None of the commands above changes the size, so the label gets the 18 points the view starts
  // with.
  EXPECT_EQ(pNew->m_nPointSize, 18u);

  // Pressed again, each toggle comes back.
  for (UINT nID :
       {ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_UNDERLINE, ID_TEXT_STRIKEOUT, ID_TEXT_TRANSPARENT, ID_TEXT_FRAME})
    Command(nID);
  // Alignment, colours and face are left out of the second round because they set a value instead
  // of toggling one.
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFont().lfWeight, 400);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFont().lfItalic, 0);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFont().lfUnderline, 0);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFont().lfStrikeOut, 0);
  EXPECT_TRUE(m_view.Features().TextFormat().IsTextTransparent());
  EXPECT_FALSE(m_view.Features().TextFormat().HasTextFrame());
}

TEST_F(TextFormatTest, AlignmentGoesToSelectedLabelsAndLeavesTheirRectangles) {
  // Two lines of different length are what makes alignment visible. The rectangle spans the
  // longest line, so shifting the shorter one must not change it.
  CLogicText* pA = AddLabel("uno\r\nmás largo", Pt(100, 100));
  CLogicText* pB = AddLabel("dos", Pt(400, 300));
  SelectAll();
  const RECT rcA = pA->m_rcText;
  const struct {
    UINT nCommand;
    // The codes are 0 left, 1 centre and 2 right. Starting from 0, the order 1, 2, 0 makes each
    // command a real change.
    int nAlign;
  } kCases[] = {{ID_TEXT_ALIGN_CENTER, 1}, {ID_TEXT_ALIGN_RIGHT, 2}, {ID_TEXT_ALIGN_LEFT, 0}};
  for (const auto& c : kCases) {
    Command(c.nCommand);
    EXPECT_EQ(pA->m_nAlign, c.nAlign);
    EXPECT_EQ(pB->m_nAlign, c.nAlign);
    EXPECT_EQ(m_view.Features().TextFormat().GetTextAlign(), 0) << "the next label keeps its alignment";
  }
  EXPECT_EQ(pA->m_rcText, rcA);
}

// ---------------------------------------------------------------------------
// Colours

TEST_F(TextFormatTest, ColourDialogStartsFromTheViewsColourAlsoWithSelectedLabels) {
  CLogicText* pA = AddLabel("uno", Pt(100, 100));
  // The label's colours differ from the view's, so the initial colour recorded by the dialog tells
  // which of the two it came from.
  pA->m_crText = RGB(0, 128, 0);
  pA->m_crBack = RGB(0, 0, 128);
  // With nothing selected the colours become the next label's.
  m_colors.Choose(RGB(1, 2, 3)).Choose(RGB(4, 5, 6));
  Command(ID_TEXT_COLOR);
  Command(ID_TEXT_BACK_COLOR);
  ASSERT_EQ(m_view.Features().TextFormat().GetTextColor(), RGB(1, 2, 3));
  ASSERT_EQ(m_view.Features().TextFormat().GetTextBackColor(), RGB(4, 5, 6));
  SelectAll();
  m_doc.SetModifiedFlag(false);

  m_colors.Choose(RGB(255, 0, 0)).Choose(RGB(255, 255, 0));
  Command(ID_TEXT_COLOR);
  Command(ID_TEXT_BACK_COLOR);
  // The host counts runs over the whole test. Runs 0 and 1 set the next label's colours, so 2 and
  // 3 are the ones made with the label selected.
  ASSERT_EQ(m_colors.Runs().size(), 4u);
  EXPECT_EQ(m_colors.Runs()[2].crInitial, RGB(1, 2, 3));
  EXPECT_EQ(m_colors.Runs()[3].crInitial, RGB(4, 5, 6));
  // The sum of CC_RGBINIT (0x1), CC_FULLOPEN (0x2) and CC_ANYCOLOR (0x100). Without the first flag
  // Windows ignores the initial colour.
  EXPECT_EQ(m_colors.Runs()[2].nFlags, 0x103u) << "initial colour, custom colours open, any colour";
  EXPECT_EQ(pA->m_crText, RGB(255, 0, 0));
  EXPECT_EQ(pA->m_crBack, RGB(255, 255, 0));
  EXPECT_EQ(m_view.Features().TextFormat().GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(m_view.Features().TextFormat().GetTextBackColor(), RGB(4, 5, 6));
  EXPECT_TRUE(m_doc.IsModified());

  m_colors.Cancel().Cancel();
  Command(ID_TEXT_COLOR);
  Command(ID_TEXT_BACK_COLOR);
  EXPECT_EQ(pA->m_crText, RGB(255, 0, 0)) << "cancelling changes nothing";
  EXPECT_EQ(pA->m_crBack, RGB(255, 255, 0));
}

TEST_F(TextFormatTest, WithoutAColourDialogTheColourCommandsBeep) {
  // Takes away the host that SetUp installed. Each of the two commands then beeps once and leaves
  // black text on white.
  m_view.Features().TextFormat().SetColorDialogHost(nullptr);
  Command(ID_TEXT_COLOR);
  Command(ID_TEXT_BACK_COLOR);
  EXPECT_EQ(m_wnd.m_nBeeps, 2);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(m_view.Features().TextFormat().GetTextBackColor(), RGB(255, 255, 255));
}

// ---------------------------------------------------------------------------
// Face

TEST_F(TextFormatTest, ChoosingAFaceForMixedLabelsGivesBothTheFaceAndNewRectangles) {
  CLogicText* pA = AddLabel("uno", Pt(100, 100));
  CLogicText* pB = AddLabel("dos", Pt(400, 300));
  pA->m_strFaceName = "Courier New";
  pB->m_strFaceName = "Times New Roman";
  CFacesShown faces;
  m_view.Features().TextFormat().SetFaceBar(&faces);
  // A reference to the recorder's list, so entries added later are visible through it.
  const std::vector<std::string>& shown = faces.shown;
  SelectAll();
  // Must stop here when nothing was recorded, because back() on an empty vector is undefined.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "") << "the box shows no entry for mixed faces";

  // Both rectangles are spoilt on purpose; they can match the measured ones afterwards only if
  // applying the face measures the labels again.
  pA->m_rcText = pB->m_rcText = RECT{0, 0, 1, 1};
  m_view.Features().TextFormat().ApplyTextFace("DejaVu Sans");
  EXPECT_EQ(pA->m_strFaceName, "DejaVu Sans");
  EXPECT_EQ(pB->m_strFaceName, "DejaVu Sans");
  EXPECT_EQ(pA->m_rcText, Measured(*pA));
  EXPECT_EQ(pB->m_rcText, Measured(*pB));
  EXPECT_EQ(m_view.Frame().GetRect(), FrameAround({pA, pB}));
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFaceName(), "Arial");
  EXPECT_TRUE(m_doc.IsModified());

  // Letting the selection go brings the box back to the view's own face. Selecting again shows
  // DejaVu Sans, now that both labels share it.
  m_wnd.Click(Pt(900, 50));  // a click that selects nothing
  EXPECT_EQ(shown.back(), "Arial");
  SelectAll();
  EXPECT_EQ(shown.back(), "DejaVu Sans");
}

TEST_F(TextFormatTest, AnEmptyFaceIsNoChoiceAndALongFaceIsKeptWhole) {
  CLogicText* pA = AddLabel("uno", Pt(100, 100));
  SelectAll();
  m_view.Features().TextFormat().ApplyTextFace("");
  EXPECT_EQ(pA->m_strFaceName, "Arial");
  // The selection is dropped so that the next face goes to the view instead of the label.
  m_wnd.Click(Pt(900, 50));
  // 41 characters. The face field of a LOGFONT holds 31 and a terminator, so the name comes back
  // whole only if it is also kept outside that structure.
  const std::string longFace = "Noto Sans Display ExtraCondensed SemiBold";
  m_view.Features().TextFormat().ApplyTextFace(longFace);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFaceName(), longFace);
}

}  // namespace
