// What the user is told and shown: every refused action beeps and says why in the status
// bar, and the Delete key never leaves a tool half-ended.
#include "editor/refusal_messages.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "tests/editor/view_fixture.h"

namespace {

// Every palette button that shows a state.
constexpr UINT kCheckedButtons[] = {
    ID_TOOL_SELECT,    ID_TOOL_DELETE_SYMBOL, ID_TOOL_DELETE_LINK, ID_TOOL_LINK,     ID_TOOL_DATA, ID_TOOL_PULSE,
    ID_TOOL_CONTACTOR, ID_TOOL_NOT,           ID_TOOL_AND,         ID_TOOL_OR,       ID_TOOL_NAND, ID_TOOL_NOR,
    ID_TOOL_XOR,       ID_TOOL_DECODER4,      ID_TOOL_ENCODER4,    ID_TOOL_ENCODER8, ID_TOOL_TEXT};

// A scene with a data symbol feeding the first input of an AND, and a NOT far away.
struct CFeedbackScene : CViewScene {
  // The base scene is complete by now, so Add can fill its circuit. The AND's second input and the
  // NOT's contacts stay free for the link cases.
  CFeedbackScene() {
    pData = Add(KIND_DATA, Pt(91, 76));
    pAnd = Add(KIND_AND, Pt(335, 76));
    pNot = Add(KIND_NOT, Pt(213, 382));
    Connect(pData->Outputs()[0].get(), pAnd->Inputs()[0].get());
  }
  CLogicSymbol* pData;
  CLogicSymbol* pAnd;
  CLogicSymbol* pNot;
};

// Each refusal: one beep, and its reason in the status bar; nothing else changes.
TEST(RefusalTest, EveryRefusalBeepsAndSaysWhy) {
  // Plain function pointers: the lambdas capture nothing and work only on the scene they are
  // given.
  struct Case {
    const char* pszName;
    void (*act)(CFeedbackScene& s);
    const char* pszReason;
  };
  const Case kCases[] = {
      {"placing where bodies touch",
       [](CFeedbackScene& s) {
         // The OR follows the pointer to the AND's place, and the click at (340, 80) is still over
         // that gate.
         s.Command(ID_TOOL_OR);
         s.m_wnd.MouseMove(Pt(335, 76));
         s.m_wnd.Click(Pt(340, 80));
       },
       kCannotPlaceTouching},
      {"dropping a symbol onto another",
       [](CFeedbackScene& s) {
         // Nothing is selected, so this drags the NOT alone, from (213, 382) onto the AND's
         // anchor.
         s.m_wnd.LButtonDown(s.pNot->Pos());
         s.m_wnd.MouseMove(Pt(335, 76), MK_LBUTTON);
         s.m_wnd.LButtonUp(Pt(335, 76));
       },
       kCannotDropTouching},
      {"dropping a selection onto another symbol",
       [](CFeedbackScene& s) {
         // The band encloses the NOT only. Dragging from (200, 380) to (322, 74) shifts it by 122
         // and -306, which takes its anchor from (213, 382) to (335, 76), exactly that of the AND.
         s.Band(Pt(150, 320), Pt(280, 440));
         s.m_wnd.LButtonDown(Pt(200, 380));
         s.m_wnd.MouseMove(Pt(322, 74), MK_LBUTTON);
         s.m_wnd.LButtonUp(Pt(322, 74));
       },
       kCannotDropTouching},
      {"a link started where there is no output",
       [](CFeedbackScene& s) {
         s.Command(ID_TOOL_LINK);
         s.m_wnd.Click(Pt(600, 600));
       },
       kNoOutputHere},
      {"a link ended on an input that is fed already",
       [](CFeedbackScene& s) {
         s.Command(ID_TOOL_LINK);
         // Starting on a free output is accepted silently, so the one beep expected below belongs
         // to the second click.
         s.m_wnd.Click(s.pNot->Outputs()[0]->m_ptPos);
         s.m_wnd.Click(s.pAnd->Inputs()[0]->m_ptPos);
       },
       kInputAlreadyLinked},
      {"a link ended where there is no input",
       [](CFeedbackScene& s) {
         s.Command(ID_TOOL_LINK);
         s.m_wnd.Click(s.pNot->Outputs()[0]->m_ptPos);
         s.m_wnd.Click(Pt(600, 600));
       },
       kNoFreeInputHere},
      {"deleting a link where there is no input",
       [](CFeedbackScene& s) {
         s.Command(ID_TOOL_DELETE_LINK);
         s.m_wnd.Click(Pt(600, 600));
       },
       kNoInputHere},
      {"deleting a symbol where there is none",
       [](CFeedbackScene& s) {
         s.Command(ID_TOOL_DELETE_SYMBOL);
         s.m_wnd.Click(Pt(600, 600));
       },
       kNoSymbolHere},
      {"right button during a drag",
       [](CFeedbackScene& s) {
         s.m_wnd.LButtonDown(s.pNot->Pos());
         s.m_wnd.MouseMove(Pt(600, 600), MK_LBUTTON);
         // Both button flags are set because the left button is still down: the drag is under way
         // when the right button arrives.
         s.m_wnd.RButtonDown(s.pData->Pos(), MK_LBUTTON | MK_RBUTTON);
       },
       kNotWhileDragging},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    // A new scene for each case starts the beeps and messages from nothing, so the exact counts
    // below belong to one action.
    CFeedbackScene scene;
    c.act(scene);
    EXPECT_EQ(scene.m_wnd.m_nBeeps, 1);
    EXPECT_EQ(scene.m_wnd.m_statusMessages, std::vector<std::string>{c.pszReason});
    // The refused OR is not counted: a carried prototype stays outside the circuit until it is
    // placed, unlike a carried paste.
    EXPECT_EQ(scene.Model().GetSymbols().size(), 3u);
    EXPECT_EQ(scene.Model().GetLinks().size(), 1u);
  }
}

// What succeeds says nothing.
TEST(RefusalTest, AcceptedActionsShowNoMessage) {
  CFeedbackScene scene;
  scene.Command(ID_TOOL_OR);
  scene.m_wnd.MouseMove(Pt(579, 178));
  scene.m_wnd.Click(Pt(579, 178));
  scene.Command(ID_TOOL_LINK);
  scene.m_wnd.Click(scene.pNot->Outputs()[0]->m_ptPos);
  // The second input of the AND is free; the first is fed by the data symbol and would be refused.
  scene.m_wnd.Click(scene.pAnd->Inputs()[1]->m_ptPos);
  EXPECT_EQ(scene.Model().GetLinks().size(), 2u);
  EXPECT_EQ(scene.m_wnd.m_nBeeps, 0);
  EXPECT_TRUE(scene.m_wnd.m_statusMessages.empty());
}

// Delete with any tool active deletes the selection and ends the tool as Escape does: one
// button pressed (selection), no prototype drawn, and clicks select.
TEST(DeleteKeyToolStateTest, DeleteEndsTheToolInUseAsEscapeDoes) {
  struct Case {
    const char* pszName;
    void (*pick)(CFeedbackScene& s);
  };
  const Case kCases[] = {
      {"AND tool",
       [](CFeedbackScene& s) {
         s.Command(ID_TOOL_AND);
         s.m_wnd.MouseMove(Pt(579, 280));
       }},
      {"text tool",
       [](CFeedbackScene& s) {
         // The answer is scripted before the command, because the dialog asks for the text while
         // the command runs.
         s.m_dialogs.Type(IDC_INPUT_TEXT, "hola").PressOK();
         s.Command(ID_TOOL_TEXT);
         s.m_wnd.MouseMove(Pt(579, 280));
       }},
      {"macro tool",
       [](CFeedbackScene& s) {
         s.m_view.CarryMacroSymbol(std::make_unique<CMacroSymbol>());
         s.m_wnd.MouseMove(Pt(579, 280));
       }},
      {"link tool with a link begun",
       [](CFeedbackScene& s) {
         s.Command(ID_TOOL_LINK);
         s.m_wnd.Click(s.pNot->Outputs()[0]->m_ptPos);
       }},
      {"delete tool", [](CFeedbackScene& s) { s.Command(ID_TOOL_DELETE_SYMBOL); }},
      {"selection tool", [](CFeedbackScene& s) { s.Command(ID_TOOL_SELECT); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CFeedbackScene scene;
    // Set on the symbol directly, so the selection exists before the case picks its tool and needs
    // no mouse action.
    scene.pNot->SetSelected(TRUE);
    c.pick(scene);

    scene.m_wnd.KeyDown(VK_DELETE);

    // Contains compares addresses and never looks into the symbol, so it can be asked about one
    // that has been deleted.
    EXPECT_FALSE(scene.Contains(scene.pNot)) << "the selection is deleted";
    EXPECT_EQ(scene.m_view.GetTool().GetMode(), MODE_SELECT);
    EXPECT_EQ(scene.m_view.GetToolKind(), 0);
    EXPECT_EQ(scene.m_view.CarriedSymbol(), nullptr);
    // Goes through all the listed buttons, so a second one left pressed beside the selection
    // button is caught.
    for (UINT nButton : kCheckedButtons)
      EXPECT_EQ(scene.Checked(nButton), nButton == ID_TOOL_SELECT ? 1 : 0) << nButton;
    // The canvas shows what it shows after Escape and then Delete: no prototype left.
    CFeedbackScene escaped;
    escaped.pNot->SetSelected(TRUE);
    c.pick(escaped);
    escaped.m_wnd.KeyDown(VK_ESCAPE);
    escaped.m_wnd.KeyDown(VK_DELETE);
    // Both scenes are painted with the pointer at the same place, so its position cannot account
    // for a difference.
    escaped.m_wnd.m_ptCursor = scene.m_wnd.m_ptCursor;
    // Compares the number of drawing calls, not their content; a prototype still being drawn would
    // add calls to one side.
    EXPECT_EQ(scene.m_wnd.Paint()->Calls().size(), escaped.m_wnd.Paint()->Calls().size());
    // A click selects instead of placing.
    const size_t nSymbols = scene.Model().GetSymbols().size();
    // The point where several cases left their prototype hovering. A press there must begin a
    // band, and releasing without movement must add no symbol.
    scene.m_wnd.LButtonDown(Pt(579, 280));
    EXPECT_EQ(scene.m_view.GetTool().GetMode(), MODE_BAND);
    scene.m_wnd.LButtonUp(Pt(579, 280));
    EXPECT_EQ(scene.Model().GetSymbols().size(), nSymbols);
  }
}

}  // namespace
