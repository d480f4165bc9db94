// Palette tools: the checked button, the carried prototype, placement with its overlap
// refusal, the text tool and the cursor of each mode.
#include "editor/refusal_messages.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "tests/editor/view_fixture.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ToolsTest : public ViewTest {};

// Every button of the palette that shows a state.
constexpr UINT kCheckedButtons[] = {
    ID_TOOL_SELECT,    ID_TOOL_DELETE_SYMBOL, ID_TOOL_DELETE_LINK, ID_TOOL_LINK,     ID_TOOL_DATA, ID_TOOL_PULSE,
    ID_TOOL_CONTACTOR, ID_TOOL_NOT,           ID_TOOL_AND,         ID_TOOL_OR,       ID_TOOL_NAND, ID_TOOL_NOR,
    ID_TOOL_XOR,       ID_TOOL_DECODER4,      ID_TOOL_ENCODER4,    ID_TOOL_ENCODER8, ID_TOOL_TEXT};

TEST_F(ToolsTest, EachToolChecksExactlyItsOwnButton) {
  // A tool with the mode and prototype kind it must lead to. Kind 0 stands for a tool that carries
  // nothing.
  struct Case {
    UINT nCommand;
    int nMode;
    int nKind;
  };
  const Case kCases[] = {
      {ID_TOOL_DELETE_SYMBOL, MODE_DELETE_SYMBOL, 0},
      {ID_TOOL_DELETE_LINK, MODE_DELETE_LINK, 0},
      {ID_TOOL_LINK, MODE_LINK_FROM, 0},
      {ID_TOOL_DATA, MODE_PLACE, KIND_DATA},
      {ID_TOOL_PULSE, MODE_PLACE, KIND_PULSE},
      {ID_TOOL_CONTACTOR, MODE_PLACE, KIND_CNCT},
      {ID_TOOL_NOT, MODE_PLACE, KIND_NOT},
      {ID_TOOL_AND, MODE_PLACE, KIND_AND},
      {ID_TOOL_OR, MODE_PLACE, KIND_OR},
      {ID_TOOL_NAND, MODE_PLACE, KIND_NAND},
      {ID_TOOL_NOR, MODE_PLACE, KIND_NOR},
      {ID_TOOL_XOR, MODE_PLACE, KIND_XOR},
      {ID_TOOL_DECODER4, MODE_PLACE, KIND_DECODER4},
      {ID_TOOL_ENCODER4, MODE_PLACE, KIND_ENCODER4},
      {ID_TOOL_ENCODER8, MODE_PLACE, KIND_ENCODER8},
      {ID_TOOL_SELECT, MODE_SELECT, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nCommand);
    Command(c.nCommand);
    EXPECT_EQ(m_view.GetTool().GetMode(), c.nMode);
    EXPECT_EQ(m_view.GetToolKind(), c.nKind);
    // A prototype is carried exactly when the tool places a symbol; the other modes must let go of
    // the one from the round before.
    EXPECT_EQ(m_view.CarriedSymbol() != nullptr, c.nKind != 0);
    if (c.nKind != 0) {
      EXPECT_EQ(m_view.CarriedSymbol()->Kind(), c.nKind);
    }
    // All 17 buttons are asked after each choice, so a button left checked by the tool before it
    // is caught. The text tool is not chosen here, yet its button has to stay unchecked.
    for (UINT nButton : kCheckedButtons) {
      CCmdUI ui(nButton);
      EXPECT_TRUE(UpdateViewCommandUI(m_view, &ui));
      EXPECT_TRUE(ui.m_bEnabled) << "no tool is ever disabled";
      EXPECT_EQ(ui.m_nCheck, nButton == c.nCommand ? 1 : 0) << "button " << nButton;
    }
  }
  // Still checked once a link is started.
  const CLogicSymbol* pData = Add(KIND_DATA, Pt(91, 76));
  Command(ID_TOOL_LINK);
  // A click on an output contact starts the link and moves the tool on to its second mode. The
  // same button stands for both modes.
  m_wnd.Click(pData->Outputs()[0]->m_ptPos);
  ASSERT_EQ(m_view.GetTool().GetMode(), MODE_LINK_TO);
  EXPECT_EQ(Checked(ID_TOOL_LINK), 1);
}

TEST_F(ToolsTest, ChoosingAToolAgainGivesAFreshPrototypeOutsideTheCanvas) {
  Command(ID_TOOL_AND);
  m_wnd.MouseMove(Pt(213, 76));
  ASSERT_EQ(m_view.CarriedSymbol()->Pos(), Pt(213, 76));
  Command(ID_TOOL_AND);
  // (-200, -200) is where a prototype starts. The earlier one had followed the mouse to (213, 76),
  // so this position shows that the second choice built a new one.
  EXPECT_EQ(m_view.CarriedSymbol()->Pos(), Pt(-200, -200));
  EXPECT_EQ(m_view.CarriedSymbol()->IsFloating(), TRUE);
}

TEST_F(ToolsTest, PreviewSnapsWithinNinePixelsAndStaysOffATakenGridPoint) {
  // The grid points used here are 122 pixels apart across and 102 down, with (91, 76), (213, 76)
  // and (335, 178) among them. This inverter takes the last one.
  Add(KIND_NOT, Pt(335, 178));
  Command(ID_TOOL_AND);
  m_wnd.MouseMove(Pt(213 + 9, 76));
  EXPECT_EQ(m_view.CarriedSymbol()->Pos(), Pt(213, 76));
  // At 10 pixels the snap no longer holds, so the preview follows the mouse to x 223 instead of
  // going to 213.
  m_wnd.MouseMove(Pt(213 + 10, 76));
  EXPECT_EQ(m_view.CarriedSymbol()->Pos(), Pt(223, 76));
  // 5 pixels off on both axes is within the snap range of the taken point. The preview neither
  // snaps nor follows the mouse; it stays at its last place.
  m_wnd.MouseMove(Pt(335 - 5, 178 + 5));
  EXPECT_EQ(m_view.CarriedSymbol()->Pos(), Pt(223, 76)) << "a symbol already sits on that grid point";
}

TEST_F(ToolsTest, PlacementPutsACopyAtTheRawClickPointAndKeepsTheTool) {
  Command(ID_TOOL_AND);
  // 9 pixels away the preview snaps to x 213, while the copy must land on the click at 222. That
  // gap is what tells the two positions apart.
  m_wnd.MouseMove(Pt(213 + 9, 76));
  m_wnd.Click(Pt(213 + 9, 76));
  ASSERT_EQ(Model().GetSymbols().size(), 1u);
  const CLogicSymbol& placed = *Model().GetSymbols()[0];
  EXPECT_EQ(placed.Pos(), Pt(222, 76)) << "the click point, not the snapped preview";
  EXPECT_EQ(placed.Kind(), KIND_AND);
  EXPECT_EQ(placed.IsFloating(), FALSE);
  EXPECT_EQ(placed.IsSelected(), FALSE);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_GE(m_wnd.m_nErasingInvalidations, 1);
  EXPECT_EQ(m_view.GetTool().GetMode(), MODE_PLACE);
  // The prototype stays with the tool because a copy is what gets placed, so the next click can
  // place another one.
  ASSERT_NE(m_view.CarriedSymbol(), nullptr);

  m_wnd.MouseMove(Pt(457, 280));
  m_wnd.Click(Pt(457, 280));
  EXPECT_EQ(Model().GetSymbols().size(), 2u);
}

TEST_F(ToolsTest, PlacementRightAfterChoosingTheToolLandsAtTheClickPoint) {
  Command(ID_TOOL_NOT);
  // No mouse move comes before this click, so the prototype is still outside the canvas. The copy
  // has to take its place from the click and not from the preview.
  m_wnd.Click(Pt(335, 178));
  ASSERT_EQ(Model().GetSymbols().size(), 1u);
  EXPECT_EQ(Model().GetSymbols()[0]->Pos(), Pt(335, 178));
}

TEST_F(ToolsTest, PlacementWhereBodiesTouchIsRefusedWithABeep) {
  Command(ID_TOOL_AND);
  m_wnd.MouseMove(Pt(213, 76));
  m_wnd.Click(Pt(213, 76));
  // Cleared after the first placement, so the refused one below can be seen to leave the document
  // unmodified.
  m_doc.SetModifiedFlag(false);
  m_wnd.Click(Pt(213, 76));
  EXPECT_EQ(Model().GetSymbols().size(), 1u);
  EXPECT_EQ(m_wnd.m_nBeeps, 1);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_view.GetTool().GetMode(), MODE_PLACE);
  EXPECT_EQ(m_view.CarriedSymbol()->Pos(), Pt(213, 76));

  // Bodies that only share an edge touch too: the AND body is 60 pixels wide.
  m_wnd.Click(Pt(213 + 60, 76));
  EXPECT_EQ(Model().GetSymbols().size(), 1u);
  // One pixel more than the width leaves a gap between the bodies: 60 apart they share an edge and
  // are refused, 61 apart the placement goes through.
  m_wnd.Click(Pt(213 + 61, 76));
  EXPECT_EQ(Model().GetSymbols().size(), 2u);
}

TEST_F(ToolsTest, PlacementIsCheckedWhereTheCopyLandsNotWhereThePreviewWas) {
  CLogicSymbol* pOld = Add(KIND_AND, Pt(213, 76));
  Command(ID_TOOL_AND);  // the preview is still outside the canvas
  // 7 pixels right of the gate and 4 below it. A test made at the preview's place, (-200, -200),
  // would find no overlap and let the copy through.
  m_wnd.Click(Pt(220, 80));
  EXPECT_EQ(Model().GetSymbols().size(), 1u) << "a copy there would overlap the gate";
  EXPECT_EQ(m_wnd.m_nBeeps, 1);
  EXPECT_EQ(m_view.CarriedSymbol()->Pos(), Pt(-200, -200)) << "the prototype stays where it was";
  EXPECT_EQ(pOld->Pos(), Pt(213, 76));
}

TEST_F(ToolsTest, TextToolBuildsALabelFromTheViewsAttributes) {
  Add(KIND_AND, Pt(91, 76));
  // The dialog's answers are queued first: the text, the 90 degree button, then OK. The angle
  // comes from the dialog, the other attributes from the view.
  m_dialogs.Type(IDC_INPUT_TEXT, "Hola\r\nmundo").Click(IDC_ANGLE_90).PressOK();
  Command(ID_TOOL_TEXT);
  ASSERT_NE(m_view.CarriedSymbol(), nullptr);
  auto* pLabel = dynamic_cast<const CLogicText*>(m_view.CarriedSymbol());
  ASSERT_NE(pLabel, nullptr);
  EXPECT_EQ(m_view.GetTool().GetMode(), MODE_PLACE);
  EXPECT_EQ(m_view.GetToolKind(), KIND_TEXT);
  EXPECT_EQ(Checked(ID_TOOL_TEXT), 1);
  EXPECT_EQ(pLabel->m_strText, "Hola\r\nmundo");
  EXPECT_EQ(pLabel->Pos(), Pt(100, 100));
  EXPECT_EQ(pLabel->m_strFaceName, "Arial");
  EXPECT_EQ(pLabel->m_nPointSize, 18u);
  EXPECT_EQ(pLabel->m_nWeight, 400);
  EXPECT_EQ(pLabel->m_bTransparent, TRUE);
  EXPECT_EQ(pLabel->m_bFrame, FALSE);
  EXPECT_EQ(pLabel->m_nAlign, 0);
  EXPECT_EQ(pLabel->m_crText, RGB(0, 0, 0));
  EXPECT_EQ(pLabel->m_nAngle, 90);
  // Measured at once on a device context of the window: two lines of a 24-pixel font.
  EXPECT_EQ(m_wnd.m_nDCsHanded, 1);
  // The rectangle runs from 98 to 150: position 100, two lines of 24 pixels, and a margin of 2 at
  // each end.
  EXPECT_EQ(pLabel->m_rcText.top, 100 - 2);
  EXPECT_EQ(pLabel->m_rcText.bottom, 100 + 2 * 24 + 2);

  // Labels are never refused, even over a gate.
  m_wnd.Click(Pt(91, 76));
  EXPECT_EQ(Model().GetSymbols().size(), 2u);
  EXPECT_EQ(m_wnd.m_nBeeps, 0);
}

// A text dialog that gives no text (cancelled, or confirmed empty or blank) places
// nothing and leaves the tool in use whole: its button, its prototype, its clicks.
TEST_F(ToolsTest, TextDialogWithoutTextKeepsTheToolInUse) {
  // One way for the dialog to end without text. pszText is used only when bConfirmed is set, so
  // the "Hola" of the cancelled case is not typed.
  struct Case {
    const char* pszName;
    bool bConfirmed;
    const char* pszText;
  };
  const Case kCases[] = {{"cancelled", false, "Hola"}, {"empty", true, ""}, {"blank lines", true, " \r\n\t "}};
  // Counts the gates placed so far. It also spreads the clicks 244 pixels apart, at x 213, 457 and
  // 701, so no placement is refused for an overlap.
  int nPlaced = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    Command(ID_TOOL_AND);
    // The window counts beeps over the whole test, so each round compares with the count at its
    // start.
    const int nBeeps = m_wnd.m_nBeeps;
    if (c.bConfirmed)
      m_dialogs.Type(IDC_INPUT_TEXT, c.pszText).PressOK();
    else
      m_dialogs.PressCancel();
    Command(ID_TOOL_TEXT);
    EXPECT_EQ(m_view.GetTool().GetMode(), MODE_PLACE);
    EXPECT_EQ(m_view.GetToolKind(), KIND_AND);
    ASSERT_NE(m_view.CarriedSymbol(), nullptr);
    EXPECT_EQ(m_view.CarriedSymbol()->Kind(), KIND_AND);
    EXPECT_EQ(Checked(ID_TOOL_AND), 1);
    EXPECT_EQ(Checked(ID_TOOL_TEXT), 0);
    // An empty text is refused with its reason; a cancel says nothing.
    EXPECT_EQ(m_wnd.m_nBeeps - nBeeps, c.bConfirmed ? 1 : 0);
    if (c.bConfirmed) {
      EXPECT_EQ(m_wnd.m_statusMessages.back(), kEmptyText.c_str());
    }
    const POINT pt = Pt(213 + 244 * nPlaced, 280);
    // The proof that the tool survived: without choosing it again, a move and a click must still
    // place an AND gate.
    m_wnd.MouseMove(pt);
    m_wnd.Click(pt);
    ++nPlaced;
    ASSERT_EQ(Model().GetSymbols().size(), static_cast<size_t>(nPlaced));
    EXPECT_EQ(Model().GetSymbols().back()->Kind(), KIND_AND);
  }
  for (const auto& pSymbol : Model().GetSymbols()) EXPECT_NE(pSymbol->Kind(), KIND_TEXT);
}

TEST_F(ToolsTest, MacroToolCarriesTheMacroReadAndItsButtonNeverShowsChecked) {
  // An empty macro is handed over directly, so no file or dialog takes part.
  auto pMacro = std::make_unique<CMacroSymbol>();
  m_view.CarryMacroSymbol(std::move(pMacro));
  EXPECT_EQ(m_view.GetTool().GetMode(), MODE_PLACE);
  EXPECT_EQ(m_view.GetToolKind(), KIND_MACRO);
  EXPECT_EQ(Checked(ID_TOOL_MACRO), 0);
  m_wnd.Click(Pt(600, 500));
  ASSERT_EQ(Model().GetSymbols().size(), 1u);
  EXPECT_NE(dynamic_cast<CMacroSymbol*>(Model().GetSymbols()[0].get()), nullptr);
  // The model holds a copy; the carried macro remains the prototype.
  EXPECT_NE(Model().GetSymbols()[0].get(), m_view.CarriedSymbol());

  m_view.CarryMacroSymbol(nullptr);  // an unreadable macro file: nothing to place
  m_wnd.Click(Pt(800, 500));
  EXPECT_EQ(Model().GetSymbols().size(), 1u);
}

TEST_F(ToolsTest, CursorFollowsTheModeAndTheDrag) {
  CLogicSymbol* pAnd = Add(KIND_AND, Pt(213, 76));
  Add(KIND_NOT, Pt(457, 76));
  EXPECT_EQ(m_wnd.AskCursor(), IDC_ARROW_CURSOR);
  Command(ID_TOOL_DELETE_SYMBOL);
  EXPECT_EQ(m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_DELETE));
  Command(ID_TOOL_DELETE_LINK);
  EXPECT_EQ(m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_DELETE));
  Command(ID_TOOL_LINK);
  EXPECT_EQ(m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_LINK_FROM));
  m_wnd.Click(pAnd->Outputs()[0]->m_ptPos);
  EXPECT_EQ(m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_LINK_TO));

  Command(ID_TOOL_NOT);
  // (213, 178) is a free grid point one row below the AND gate, so the preview lies on nothing and
  // the plain arrow shows.
  m_wnd.MouseMove(Pt(213, 76 + 102));
  EXPECT_EQ(m_wnd.AskCursor(), IDC_ARROW_CURSOR);
  // 30 pixels from the gate's centre is beyond the snap range of 9, so the preview lands at x 243,
  // still touching the body.
  m_wnd.MouseMove(Pt(213 + 30, 76));  // no grid point near: the preview lands over the AND
  EXPECT_EQ(m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_FORBIDDEN));

  Command(ID_TOOL_SELECT);
  m_wnd.LButtonDown(Pt(213, 76), MK_LBUTTON | MK_CONTROL);  // a copy, lying on its source
  EXPECT_EQ(m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_FORBIDDEN));
  // The copy is forbidden while it covers its source and becomes a copy cursor on the free point.
  // Releasing there leaves a gate at (335, 178), which the plain drag below runs into.
  m_wnd.MouseMove(Pt(335, 178), MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_COPY));
  m_wnd.LButtonUp(Pt(335, 178));
  m_wnd.Click(Pt(700, 600));       // empty canvas outside the dropped copy's frame: the frame goes
  m_wnd.LButtonDown(Pt(457, 76));  // a plain drag
  EXPECT_EQ(m_wnd.AskCursor(), IDC_ARROW_CURSOR);
  m_wnd.MouseMove(Pt(335, 178), MK_LBUTTON);
  EXPECT_EQ(m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_FORBIDDEN));
  // Ends the drag without dropping the inverter, so that the next press on empty canvas can start
  // a band.
  m_wnd.KeyDown(VK_ESCAPE);

  m_wnd.LButtonDown(Pt(700, 600));
  ASSERT_EQ(m_view.GetTool().GetMode(), MODE_BAND);
  EXPECT_EQ(m_wnd.AskCursor(), IDC_ARROW_CURSOR);
}

}  // namespace
