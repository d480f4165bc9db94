// Sequences the plain handlers leave open: whatever the user does, in whatever order,
// the circuit stays sound (links join contacts of the circuit, link counts match, no two
// non-text bodies touch) and the view never refers to a symbol or contact that is gone.
// Run under AddressSanitizer, these also catch any dangling reference.
#include <functional>
#include <map>

#include "model/logic_symbol.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_data.h"
#include "tests/editor/view_fixture.h"

namespace {

// Seeds a zero for every input and output contact of the circuit, then counts link ends against
// that map. The contacts' own link counters are compared with this independent count, and last the
// bodies are checked for overlap.
void ExpectCircuitSound(CDataModel& model) {
  std::map<const CLogicContact*, int> counts;
  for (const auto& s : model.GetSymbols()) {
    for (const auto& c : s->Inputs()) counts[c.get()] = 0;
    for (const auto& c : s->Outputs()) counts[c.get()] = 0;
  }
  for (const auto& l : model.GetLinks()) {
    // The lookup compares pointer values only, so a stale end is reported without being read. The
    // assertion leaves this helper before the increments could insert that pointer, which the loop
    // over the counts would then dereference. The calling test still goes on.
    ASSERT_TRUE(counts.count(l->m_pSource)) << "a link starts at a contact that is gone";
    ASSERT_TRUE(counts.count(l->m_pTarget)) << "a link ends at a contact that is gone";
    ++counts[l->m_pSource];
    ++counts[l->m_pTarget];
  }
  // Unlinked contacts stay in the map with 0, so a counter left too high after a link was removed
  // fails as well. In the untouched small circuit, the data output and the gate's input 0 must
  // have 1 and the rest 0.
  for (const auto& [pContact, n] : counts) EXPECT_EQ(pContact->m_nLinks, n);
  for (size_t i = 0; i < model.GetSymbols().size(); ++i) {
    const CLogicSymbol& s = *model.GetSymbols()[i];
    if (s.Kind() == KIND_TEXT) continue;
    RECT body{};
    s.GetBodyRect(body);
    EXPECT_FALSE(model.OverlapsSymbol(&s, body)) << "symbol " << i << " touches another body";
  }
}

// The view has let go of the mouse and of every reference into the circuit.
void ExpectViewAtRest(CViewScene& s) {
  EXPECT_EQ(GetDragged(s.m_view.GetTool()), nullptr);
  EXPECT_FALSE(IsGroupDrag(s.m_view.GetTool()));
  // Just these two modes are ruled out. Other tools may stay active, because this check also runs
  // after a new document, where a carried prototype is kept.
  EXPECT_NE(s.m_view.GetTool().GetMode(), MODE_BAND);
  EXPECT_NE(s.m_view.GetTool().GetMode(), MODE_LINK_TO);
  EXPECT_EQ(GetLinkFrom(s.m_view.GetTool()), nullptr);
  EXPECT_EQ(GetLinkTo(s.m_view.GetTool()), nullptr);
  EXPECT_FALSE(s.m_wnd.m_bCaptured);
}

// A small circuit: DATA (91, 76) -> AND (335, 76) input 0, NOT at (335, 280).
struct CBusyScene : CViewScene {
  // These raw pointers do not keep the symbols alive: once a test deletes a symbol or replaces the
  // circuit, they must not be used.
  CLogicSymbol* data = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* gate = Add(KIND_AND, Pt(335, 76));
  CLogicSymbol* inv = Add(KIND_NOT, Pt(335, 280));
  // The members above are initialised in order before this body runs, so the symbols already exist
  // when they are linked.
  CBusyScene() { Connect(data->Outputs()[0].get(), gate->Inputs()[0].get()); }
  // The band surrounds the gate's anchor (335, 76) and leaves out data at x 91 and the NOT at y
  // 280.
  void SelectGate() { Band(Pt(280, 30), Pt(400, 130)); }
};

// The function brings a fresh scene into the state and may leave the mouse button down; the test
// goes on from there. The right-click test finds entries by name, so a renamed entry would no
// longer be entered there.
struct Situation {
  const char* name;
  std::function<void(CBusyScene&)> enter;
};

// Every state the view can be in when a key, a document change or a timer comes.
const Situation kSituations[] = {
    {"idle", [](CBusyScene&) {}},
    {"frame shown", [](CBusyScene& s) { s.SelectGate(); }},
    {"single drag",
     [](CBusyScene& s) {
       s.m_wnd.LButtonDown(Pt(335, 76));
       s.m_wnd.MouseMove(Pt(457, 178), MK_LBUTTON);
     }},
    {"single drag over another body",
     [](CBusyScene& s) {
       s.m_wnd.LButtonDown(Pt(335, 76));
       // This is the NOT's own anchor, so the gesture stands on an occupied place when the test
       // takes over.
       s.m_wnd.MouseMove(Pt(335, 280), MK_LBUTTON);
     }},
    {"copy drag",
     [](CBusyScene& s) {
       s.m_wnd.LButtonDown(Pt(335, 76), MK_LBUTTON | MK_CONTROL);
       s.m_wnd.MouseMove(Pt(457, 178), MK_LBUTTON | MK_CONTROL);
     }},
    {"copy drag of a selected symbol",
     [](CBusyScene& s) {
       s.SelectGate();
       s.m_view.OnUpdate();  // hides the frame, keeps the gate selected
       s.m_wnd.LButtonDown(Pt(335, 76), MK_LBUTTON | MK_CONTROL);
       s.m_wnd.MouseMove(Pt(457, 178), MK_LBUTTON | MK_CONTROL);
     }},
    {"group drag",
     [](CBusyScene& s) {
       s.SelectGate();
       s.m_wnd.LButtonDown(Pt(335, 76));
       s.m_wnd.MouseMove(Pt(457, 178), MK_LBUTTON);
     }},
    {"group copy drag",
     [](CBusyScene& s) {
       s.SelectGate();
       s.m_wnd.LButtonDown(Pt(335, 76), MK_LBUTTON | MK_CONTROL);
       s.m_wnd.MouseMove(Pt(457, 178), MK_LBUTTON | MK_CONTROL);
     }},
    {"band",
     [](CBusyScene& s) {
       // Dragged from bottom right to top left, so the start corner is the larger one. The NOT's
       // anchor lies inside and the gate's, at y 76, outside.
       s.m_wnd.LButtonDown(Pt(600, 600));
       s.m_wnd.MouseMove(Pt(200, 200), MK_LBUTTON);
     }},
    {"placing",
     [](CBusyScene& s) {
       s.Command(ID_TOOL_OR);
       s.m_wnd.MouseMove(Pt(579, 178));
     }},
    {"drag while a prototype is still carried",
     [](CBusyScene& s) {
       s.Command(ID_TOOL_OR);
       // Delete leaves the tool but keeps the prototype, so the drag that follows runs while a
       // symbol is still carried.
       s.m_wnd.KeyDown(VK_DELETE);
       s.m_wnd.LButtonDown(Pt(335, 76));
       s.m_wnd.MouseMove(Pt(335, 280), MK_LBUTTON);
     }},
    {"choosing an output", [](CBusyScene& s) { s.Command(ID_TOOL_LINK); }},
    {"link in progress from a selected symbol",
     [](CBusyScene& s) {
       s.Band(Pt(40, 20), Pt(140, 130));  // selects the data symbol
       s.Command(ID_TOOL_LINK);
       // The click fixes the source; the move then reaches an input without a second click, so the
       // link stays unfinished.
       s.m_wnd.Click(s.data->Outputs()[0]->m_ptPos);
       s.m_wnd.MouseMove(s.inv->Inputs()[0]->m_ptPos);
     }},
    {"deleting symbols", [](CBusyScene& s) { s.Command(ID_TOOL_DELETE_SYMBOL); }},
    {"deleting links", [](CBusyScene& s) { s.Command(ID_TOOL_DELETE_LINK); }},
};

TEST(ViewRobustness, EscapeInEveryStateUndoesTheGestureAndReturnsToSelection) {
  for (const Situation& sit : kSituations) {
    SCOPED_TRACE(sit.name);
    CBusyScene s;
    // Taken before the gesture. Comparing whole lists catches a symbol left where it was dragged
    // as well as a surplus copy.
    const std::vector<POINT> anchors = s.Anchors();
    const size_t nLinks = s.Model().GetLinks().size();
    sit.enter(s);
    s.m_wnd.KeyDown(VK_ESCAPE);
    EXPECT_EQ(s.m_view.GetTool().GetMode(), MODE_SELECT);
    EXPECT_EQ(s.m_view.CarriedSymbol(), nullptr);
    EXPECT_EQ(s.m_view.GetToolKind(), 0);
    EXPECT_EQ(s.Anchors(), anchors) << "symbols back in place, fresh copies gone";
    EXPECT_EQ(s.Model().GetLinks().size(), nLinks);
    ExpectViewAtRest(s);
    ExpectCircuitSound(s.Model());
    s.m_wnd.Paint();
  }
}

// What Delete removes depends on the situation, so no symbol count is expected here, only what
// must hold in each of them.
TEST(ViewRobustness, DeleteInEveryStateLeavesASoundCircuitAndNoDragBehind) {
  for (const Situation& sit : kSituations) {
    SCOPED_TRACE(sit.name);
    CBusyScene s;
    sit.enter(s);
    s.m_wnd.KeyDown(VK_DELETE);
    EXPECT_EQ(s.m_view.GetTool().GetMode(), MODE_SELECT);
    EXPECT_FALSE(s.m_view.Frame().IsShown());
    ExpectViewAtRest(s);
    ExpectCircuitSound(s.Model());
    s.m_wnd.Paint();
    // The mouse goes on as if nothing had been held.
    s.m_wnd.MouseMove(Pt(700, 500), MK_LBUTTON);
    s.m_wnd.LButtonUp(Pt(700, 500));
    ExpectCircuitSound(s.Model());
  }
}

TEST(ViewRobustness, NewOrOpenInEveryStateForgetsTheOldCircuit) {
  for (const Situation& sit : kSituations) {
    SCOPED_TRACE(sit.name);
    CBusyScene s;
    s.m_view.Features().Simulator().OnSimulator();  // its timers run
    sit.enter(s);
    const bool bCarried = s.m_view.CarriedSymbol() != nullptr;
    // Paint, timer and mouse move come before OnUpdate on purpose: a pointer kept from the old
    // circuit would be used just there. The scene's symbol pointers must not be read from here on.
    s.m_doc.OnNewDocument();  // the old circuit is gone before the view hears of it
    s.m_wnd.Paint();
    s.m_wnd.FireTimer(TIMER_EVALUATE);
    s.m_wnd.MouseMove(Pt(500, 400), MK_LBUTTON);
    s.m_view.OnUpdate();
    ExpectViewAtRest(s);
    EXPECT_EQ(s.m_view.CarriedSymbol() != nullptr, bCarried) << "the tool's prototype belongs to the view";
    s.m_wnd.LButtonUp(Pt(500, 400));
    s.m_wnd.Paint();
    ExpectCircuitSound(s.Model());
  }
}

TEST(ViewRobustness, TimersMidGestureStepTheCircuitWithoutDisturbingIt) {
  for (const Situation& sit : kSituations) {
    SCOPED_TRACE(sit.name);
    CBusyScene s;
    // Set before the simulator starts, so that the 1 can travel over the link to the gate's input
    // 0, where it is expected below.
    static_cast<CSymbol_DATA*>(s.data)->m_nBit = 1;
    s.Command(ID_SIMULATOR);
    sit.enter(s);
    // Taken after entering, unlike in the Escape test: a half-dragged symbol must stay where the
    // gesture put it.
    const std::vector<POINT> anchors = s.Anchors();
    s.m_wnd.FireTimer(TIMER_EVALUATE, 3);
    s.m_wnd.FireTimer(TIMER_PULSE, 2);
    if (s.m_wnd.IsTimerRunning(TIMER_ANTS)) s.m_wnd.FireTimer(TIMER_ANTS, 20);
    EXPECT_EQ(s.Anchors(), anchors);
    if (s.m_view.GetTool().GetMode() == MODE_SELECT) {
      EXPECT_EQ(s.gate->Inputs()[0]->m_nValue, 1) << "the selection tool steps";
    }
    s.m_wnd.Paint();
    s.m_wnd.KeyDown(VK_ESCAPE);
    ExpectCircuitSound(s.Model());
  }
}

TEST(ViewRobustness, RightClickDuringADragOrBandIsRefused) {
  for (const char* name : {"single drag", "group drag", "band", "copy drag"}) {
    SCOPED_TRACE(name);
    CBusyScene s;
    for (const Situation& sit : kSituations)
      if (std::string(sit.name) == name) sit.enter(s);
    auto* pData = static_cast<CSymbol_DATA*>(s.data);
    // Cleared so that the single beep expected below can come only from the right click.
    s.m_wnd.m_nBeeps = 0;
    s.m_wnd.RButtonDown(Pt(91, 76));
    EXPECT_EQ(pData->m_nBit, 0);
    EXPECT_EQ(s.m_wnd.m_nBeeps, 1);
  }
}

TEST(ViewRobustness, APressWhileADragIsOpenFirstDropsIt) {
  CBusyScene s;
  s.m_wnd.LButtonDown(Pt(335, 280));
  s.m_wnd.MouseMove(Pt(579, 280), MK_LBUTTON);
  // The release went to a dialog; the next press arrives here.
  s.m_wnd.LButtonDown(Pt(800, 600));
  // The open drag is completed, not undone: the NOT stays 244 to the right and the document counts
  // as modified.
  EXPECT_EQ(s.inv->Pos(), Pt(579, 280));
  EXPECT_EQ(GetDragged(s.m_view.GetTool()), nullptr);
  EXPECT_FALSE(s.m_view.Frame().IsShown()) << "the press outside the dropped symbol's frame clears it";
  EXPECT_TRUE(s.m_doc.IsModified());
}

TEST(ViewRobustness, RefusedDropIsUndoneEvenWithAPrototypeStillCarried) {
  CBusyScene s;
  s.Command(ID_TOOL_OR);
  s.m_wnd.KeyDown(VK_DELETE);  // back to selection, prototype kept
  s.m_wnd.LButtonDown(Pt(335, 280));
  s.m_wnd.MouseMove(Pt(335, 76), MK_LBUTTON);
  s.m_wnd.LButtonUp(Pt(335, 76));
  // The release was on the AND's anchor, so the NOT returns to where its drag began.
  EXPECT_EQ(s.inv->Pos(), Pt(335, 280));
  EXPECT_EQ(s.m_wnd.m_nBeeps, 1);
  ExpectCircuitSound(s.Model());
}

TEST(ViewRobustness, DropIsCheckedWhereTheButtonIsReleased) {
  CBusyScene s;
  s.m_wnd.LButtonDown(Pt(335, 280));
  // No move is reported: the release itself carries the symbol onto the AND gate.
  s.m_wnd.LButtonUp(Pt(340, 80));
  EXPECT_EQ(s.inv->Pos(), Pt(335, 280));
  // The beep is the real proof: without a check at the release point the NOT would also be at its
  // old place, but silently.
  EXPECT_EQ(s.m_wnd.m_nBeeps, 1);
  ExpectCircuitSound(s.Model());
}

TEST(ViewRobustness, DeleteDuringACopyDragKeepsTheOriginalsAndRemovesCopies) {
  CBusyScene s;
  s.SelectGate();
  s.m_wnd.LButtonDown(Pt(335, 76), MK_LBUTTON | MK_CONTROL);
  s.m_wnd.MouseMove(Pt(579, 178), MK_LBUTTON | MK_CONTROL);
  s.m_wnd.KeyDown(VK_DELETE);
  // Data, gate and NOT remain. The gate was selected when the copy drag began, yet Delete must not
  // take it.
  EXPECT_EQ(s.Model().GetSymbols().size(), 3u);
  EXPECT_EQ(s.gate->Pos(), Pt(335, 76));
  ExpectCircuitSound(s.Model());
}

TEST(ViewRobustness, DeletingAContactorDetachesItFromTheDocumentsMacro) {
  CViewScene s;
  CLogicSymbol* pIn = s.Add(KIND_CNCT, Pt(91, 76));
  CLogicSymbol* pOut = s.Add(KIND_CNCT, Pt(335, 76));
  s.Connect(pIn->Outputs()[0].get(), pOut->Inputs()[0].get());
  std::vector<CLogicContact*> ins{pIn->Inputs()[0].get()}, outs{pOut->Outputs()[0].get()};
  auto pMacro = std::make_unique<CMacroSymbol>(ins, outs, RECT{40, 20, 400, 140});
  // The macro shares the document's circuit, so its interface refers to contacts that the
  // deletions below destroy.
  pMacro->m_pInnerModel = s.m_doc.Circuit();
  s.m_doc.TakeMacro(std::move(pMacro));
  ASSERT_EQ(s.m_doc.MacroSymbol()->m_interfaceLinks.size(), 2u);

  s.Command(ID_TOOL_DELETE_SYMBOL);
  s.m_wnd.Click(Pt(91, 76));
  // The tool removes the first contactor and its entry; the second goes by band and Delete key, so
  // both ways of deleting are covered.
  EXPECT_EQ(s.m_doc.MacroSymbol()->m_interfaceLinks.size(), 1u);
  s.Command(ID_TOOL_SELECT);
  s.Band(Pt(280, 20), Pt(400, 140));
  s.m_wnd.KeyDown(VK_DELETE);
  EXPECT_TRUE(s.m_doc.MacroSymbol()->m_interfaceLinks.empty());
  s.m_wnd.Paint();
}

}  // namespace

namespace {

TEST(ViewWithoutDialogs, PaintsAndRefusesWhatNeedsADialogWithABeep) {
  CKestruneDoc doc;
  doc.SetCircuit(std::make_shared<CDataModel>());
  CFakeWnd wnd;
  CKestruneView view(&doc, &wnd, nullptr);
  wnd.SetEvents(&view);
  view.OnCreate();
  auto pPrototype = CreateSymbolPrototype(KIND_DATA);
  auto pData = CopySymbol(*pPrototype);
  pData->MoveTo(91, 76);
  // Added straight to the circuit, past the view's commands, so the document is still unmodified
  // and the last check means something.
  doc.Circuit()->AddSymbol(std::move(pData));

  EXPECT_GT(wnd.Paint()->Count("DrawTransparent"), 0);
  SendViewCommand(view, ID_TOOL_TEXT);
  SendViewCommand(view, ID_SIMULATOR_SPEED);
  wnd.RButtonDown(Pt(91, 76));
  // One beep each for the text tool, the speed command and the right click; the checks below show
  // that none of them left a trace.
  EXPECT_EQ(wnd.m_nBeeps, 3);
  EXPECT_EQ(view.Features().Simulator().GetDelay(), 1);
  EXPECT_EQ(view.CarriedSymbol(), nullptr);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
