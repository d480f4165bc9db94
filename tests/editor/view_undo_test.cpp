// Undo and redo through the view: every edit is one named step that plays back to the
// very bytes a save writes, given-up actions leave no step, the modified flag follows the
// saved state, New/Open/macro mode clear the history, the simulation goes on across an
// undo, and long random edit sessions undo and redo exactly.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_pulse.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/fake_clipboard.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/recording_dc.h"

namespace {

// The view scene with a fake clipboard and fake shell services, plus helpers that act through the
// window and the commands as a user would. That way each edit passes through the code that records
// undo steps.
struct CUndoScene : CViewScene {
  CFakeClipboard m_clipboard;
  CFakeShellServices m_shell;

  CUndoScene() {
    m_view.Features().Clipboard().SetClipboard(&m_clipboard);
    m_view.Features().SetShellServices(&m_shell);
    m_doc.AttachServices(&m_shell, nullptr);
  }

  // The bytes a save would write. Two drawings count as equal here when these match, so anything
  // the file format stores is covered by one comparison.
  std::vector<uint8_t> Saved() { return WriteCircuitDocument(Model()); }
  CUndoHistory& History() { return m_doc.GetUndoHistory(); }

  // Runs the view's update handler on a fresh object and returns it, so each call shows the item
  // as it stands at that moment.
  CCmdUI State(UINT nId) {
    CCmdUI ui(nId);
    UpdateViewCommandUI(m_view, &ui);
    return ui;
  }
  std::string UndoText() { return State(ID_EDIT_UNDO).m_strText; }
  std::string RedoText() { return State(ID_EDIT_REDO).m_strText; }
  void Undo() { Command(ID_EDIT_UNDO); }
  void Redo() { Command(ID_EDIT_REDO); }

  // One whole drag with press, move and release. nFlags adds MK_CONTROL for a copy; the left
  // button is reported down for the press and the move but no longer at the release.
  void Drag(POINT from, POINT to, UINT nFlags = 0) {
    m_wnd.LButtonDown(from, MK_LBUTTON | nFlags);
    m_wnd.MouseMove(to, MK_LBUTTON | nFlags);
    m_wnd.LButtonUp(to, nFlags);
  }
  void PlaceWithTool(UINT nTool, POINT pt) {
    Command(nTool);
    m_wnd.MouseMove(pt);
    m_wnd.Click(pt);
    // The placing tool stays active after a click, so the selection tool is put back for the steps
    // that follow.
    Command(ID_TOOL_SELECT);
  }
  void PlaceLabel(const char* pszText, POINT pt) {
    // Queued before the command, which runs the dialog at once.
    m_dialogs.Type(IDC_INPUT_TEXT, pszText).PressOK();
    Command(ID_TOOL_TEXT);
    m_wnd.MouseMove(pt);
    m_wnd.Click(pt);
    Command(ID_TOOL_SELECT);
  }
  void ClickWithTool(UINT nTool, POINT pt) {
    Command(nTool);
    m_wnd.Click(pt);
    Command(ID_TOOL_SELECT);
  }
  // Links by clicking first one contact and then the other, at the places they have at that
  // moment. The callers pass an output first and an input second.
  void Link(const CLogicContact* pFrom, const CLogicContact* pTo) {
    Command(ID_TOOL_LINK);
    m_wnd.Click(pFrom->m_ptPos);
    m_wnd.Click(pTo->m_ptPos);
    Command(ID_TOOL_SELECT);
  }
};

// A data symbol driving an inverter, an AND gate, a pulse generator, a decoder and a label.
struct CDrawing : CUndoScene {
  // The members are built in this order after the base scene, so the model and the view exist by
  // the time Add is called.
  CLogicSymbol* m_pData = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* m_pNot = Add(KIND_NOT, Pt(213, 76));
  CLogicSymbol* m_pAnd = Add(KIND_AND, Pt(457, 280));
  CLogicSymbol* m_pPulse = Add(KIND_PULSE, Pt(91, 382));
  CLogicSymbol* m_pDecoder = Add(KIND_DECODER4, Pt(457, 484));
  CLogicText* m_pLabel = nullptr;
  CDrawing() {
    Connect(m_pData->Outputs()[0].get(), m_pNot->Inputs()[0].get());
    Connect(m_pNot->Outputs()[0].get(), m_pAnd->Inputs()[0].get());
    auto pLabel = std::make_unique<CLogicText>("hola");
    pLabel->SetFloating(FALSE);
    pLabel->MoveTo(700, 100);
    CRecordingDC measure;
    pLabel->CalcTextRect(&measure);
    // The pointer is kept before ownership passes to the model.
    m_pLabel = pLabel.get();
    Model().AddSymbol(std::move(pLabel));
    // The drawing as built is where the history starts.
    History().Clear();
  }
  void SelectLabel() { Band(Pt(650, 40), Pt(900, 200)); }
  // The band reaches x 280, which takes in the data symbol at 91 and the inverter at 213 and
  // leaves out the AND gate at 457.
  void SelectDataAndNot() { Band(Pt(40, 30), Pt(280, 130)); }
};

// One named action run on a drawing of its own. Where no step is expected the action text is
// empty, except for "flip", which marks the case whose bytes do change.
struct EditCase {
  const char* pszName;
  const char* pszAction;  // the menu's name of the step
  std::function<void(CDrawing&)> edit;
};

}  // namespace

// Each case runs an edit, then undo, redo and undo again, and compares the saved bytes each time.
// The last undo shows that a step can still be played back after it has been redone.
TEST(ViewUndo, EachEditIsOneNamedStepThatUndoesAndRedoesToTheSameBytes) {
  const EditCase kCases[] = {
      {"place", "colocar", [](CDrawing& s) { s.PlaceWithTool(ID_TOOL_OR, Pt(335, 178)); }},
      {"place label", "colocar", [](CDrawing& s) { s.PlaceLabel("nuevo", Pt(600, 400)); }},
      {"link", "enlazar", [](CDrawing& s) { s.Link(s.m_pNot->Outputs()[0].get(), s.m_pAnd->Inputs()[1].get()); }},
      {"delete link", "borrar enlace",
       [](CDrawing& s) { s.ClickWithTool(ID_TOOL_DELETE_LINK, s.m_pNot->Inputs()[0]->m_ptPos); }},
      {"delete tool", "borrar", [](CDrawing& s) { s.ClickWithTool(ID_TOOL_DELETE_SYMBOL, s.m_pNot->Pos()); }},
      {"delete key", "borrar",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         s.m_wnd.KeyDown(VK_DELETE);
       }},
      {"single drag", "mover", [](CDrawing& s) { s.Drag(s.m_pAnd->Pos(), Pt(579, 178)); }},
      {"ctrl copy", "copiar", [](CDrawing& s) { s.Drag(s.m_pAnd->Pos(), Pt(579, 178), MK_CONTROL); }},
      {"group drag", "mover",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         // (150, 76) lies between the two selected symbols, inside their frame, so the press takes
         // hold of the group. It moves down by one grid row, 102 pixels.
         s.Drag(Pt(150, 76), Pt(150, 178));
       }},
      {"group copy", "copiar",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         s.Drag(Pt(150, 76), Pt(150, 178), MK_CONTROL);
       }},
      {"text format", "formato",
       [](CDrawing& s) {
         s.SelectLabel();
         s.Command(ID_TEXT_BOLD);
       }},
      {"face box", "formato",
       [](CDrawing& s) {
         s.SelectLabel();
         s.m_view.Features().TextFormat().ApplyTextFace("Courier New");
       }},
      {"pulse interval", "propiedades",
       [](CDrawing& s) {
         // The interval is queued first, as the right click opens the dialog and uses it up
         // straight away.
         s.m_dialogs.Type(IDC_DELAY_INTERVAL, "7").PressOK();
         s.m_wnd.RButtonDown(s.m_pPulse->Pos());
       }},
      {"decoder value", "propiedades",
       [](CDrawing& s) {
         s.m_dialogs.Type(IDC_DECODER_VALUE, "9").PressOK();
         s.m_wnd.RButtonDown(s.m_pDecoder->Pos());
       }},
      {"cut", "cortar",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         s.Command(ID_EDIT_CUT);
       }},
      {"paste", "pegar",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         // Copying changes nothing in the drawing, and the paste becomes a step when the group is
         // dropped. The whole sequence must therefore count as one step named after the paste.
         s.Command(ID_EDIT_COPY);
         s.Command(ID_EDIT_PASTE);
         s.m_wnd.MouseMove(Pt(335, 688));
         s.m_wnd.Click(Pt(335, 688));
       }},
  };
  for (const EditCase& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CDrawing s;
    const std::vector<uint8_t> before = s.Saved();
    EXPECT_FALSE(s.State(ID_EDIT_UNDO).m_bEnabled);
    c.edit(s);
    const std::vector<uint8_t> after = s.Saved();
    // Without this guard the comparisons below would pass for an edit that did nothing at all.
    ASSERT_NE(after, before) << "the edit changed nothing";
    ASSERT_EQ(s.History().GetStepCount(), 1u);
    EXPECT_EQ(s.UndoText(), std::string("&Deshacer ") + c.pszAction + "\tCtrl+Z");
    EXPECT_TRUE(s.State(ID_EDIT_UNDO).m_bEnabled);
    EXPECT_FALSE(s.State(ID_EDIT_REDO).m_bEnabled);
    // With nothing to redo the item shows its bare name, with no action after it.
    EXPECT_EQ(s.RedoText(), "&Rehacer\tCtrl+Y");

    s.Undo();
    EXPECT_EQ(s.Saved(), before);
    EXPECT_FALSE(s.State(ID_EDIT_UNDO).m_bEnabled);
    EXPECT_EQ(s.RedoText(), std::string("&Rehacer ") + c.pszAction + "\tCtrl+Y");
    s.Redo();
    EXPECT_EQ(s.Saved(), after);
    s.Undo();
    EXPECT_EQ(s.Saved(), before);
    EXPECT_EQ(s.m_wnd.m_nBeeps, 0);
  }
}

// What the user gave up, what was refused, and what is the simulator's business leave no
// step: the Undo item stays disabled, and (but for the flipped bit) the bytes stay.
TEST(ViewUndo, GivenUpRefusedAndSimulatorActionsLeaveNoStep) {
  const EditCase kCases[] = {
      {"drop onto another body", "", [](CDrawing& s) { s.Drag(s.m_pAnd->Pos(), s.m_pNot->Pos()); }},
      {"ctrl copy dropped onto a body", "", [](CDrawing& s) { s.Drag(s.m_pAnd->Pos(), s.m_pNot->Pos(), MK_CONTROL); }},
      {"group drop onto a body", "",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         // The shift of 244 and 204 carries the inverter from (213, 76) to (457, 280), exactly
         // onto the AND gate, so the drop is refused for the whole group.
         s.Drag(Pt(150, 76), Pt(150 + 244, 76 + 204));
       }},
      {"escape during a drag", "",
       [](CDrawing& s) {
         s.m_wnd.LButtonDown(s.m_pAnd->Pos());
         s.m_wnd.MouseMove(Pt(579, 178), MK_LBUTTON);
         // Escape comes while the button is still down, so the drag has no release and must leave
         // nothing behind, not even an open step.
         s.m_wnd.KeyDown(VK_ESCAPE);
       }},
      {"escape during a group copy", "",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         s.m_wnd.LButtonDown(Pt(150, 76), MK_LBUTTON | MK_CONTROL);
         s.m_wnd.MouseMove(Pt(150, 280), MK_LBUTTON | MK_CONTROL);
         s.m_wnd.KeyDown(VK_ESCAPE);
       }},
      {"paste refused then escaped", "",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         s.Command(ID_EDIT_COPY);
         s.Command(ID_EDIT_PASTE);
         s.m_wnd.MouseMove(s.m_pAnd->Pos());
         // The click on the AND gate is refused and the group stays carried. Escape then gives it
         // up.
         s.m_wnd.Click(s.m_pAnd->Pos());
         s.m_wnd.KeyDown(VK_ESCAPE);
       }},
      {"paste cancelled by undo", "",
       [](CDrawing& s) {
         s.SelectDataAndNot();
         s.Command(ID_EDIT_COPY);
         s.Command(ID_EDIT_PASTE);
         // Called directly instead of through the command. The undo has to end the paste in
         // progress, and since the history is empty it has nothing else to take back.
         s.m_view.Features().Undo().OnEditUndo();  // the menu item is off; the keys still reach the view
       }},
      {"placing onto a body", "", [](CDrawing& s) { s.PlaceWithTool(ID_TOOL_OR, s.m_pNot->Pos()); }},
      {"click without a move", "", [](CDrawing& s) { s.m_wnd.Click(s.m_pAnd->Pos()); }},
      {"right click on a gate", "", [](CDrawing& s) { s.m_wnd.RButtonDown(s.m_pAnd->Pos()); }},
      {"cancelled pulse dialog", "",
       [](CDrawing& s) {
         s.m_dialogs.PressCancel();
         s.m_wnd.RButtonDown(s.m_pPulse->Pos());
       }},
      {"same decoder value", "",
       [](CDrawing& s) {
         // The value typed is the one the decoder already has, so confirming the dialog must not
         // count as an edit.
         s.m_dialogs.Type(IDC_DECODER_VALUE, "0").PressOK();
         s.m_wnd.RButtonDown(s.m_pDecoder->Pos());
       }},
      {"text format with no label selected", "", [](CDrawing& s) { s.Command(ID_TEXT_BOLD); }},
      {"flipped data bit", "flip", [](CDrawing& s) { s.m_wnd.RButtonDown(s.m_pData->Pos()); }},
  };
  for (const EditCase& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CDrawing s;
    const std::vector<uint8_t> before = s.Saved();
    c.edit(s);
    EXPECT_EQ(s.History().GetStepCount(), 0u);
    // A step that was begun and then given up must also be closed; left open it could take in the
    // next edit.
    EXPECT_FALSE(s.History().IsStepOpen());
    EXPECT_FALSE(s.State(ID_EDIT_UNDO).m_bEnabled);
    EXPECT_EQ(s.UndoText(), "&Deshacer\tCtrl+Z");
    if (std::string(c.pszAction) == "flip")
      EXPECT_NE(s.Saved(), before);
    else
      EXPECT_EQ(s.Saved(), before);
  }
}

// Random sessions of every edit, refused drops and Escapes among them, with undos and
// redos in between; then everything is undone (back to the first bytes) and redone (to
// the last). An action that leaves no step must leave the bytes as they were, and every
// undo and redo must land on the bytes recorded for that point.
TEST(ViewUndo, RandomEditSessionsUndoAndRedoToTheSameBytes) {
  constexpr int kSessions = 6;
  constexpr int kActionsPerSession = 250;
  const UINT kSymbolTools[] = {ID_TOOL_AND,  ID_TOOL_OR,    ID_TOOL_NOT,      ID_TOOL_XOR,
                               ID_TOOL_DATA, ID_TOOL_PULSE, ID_TOOL_DECODER4, ID_TOOL_CONTACTOR};
  const UINT kFormats[] = {ID_TEXT_BOLD, ID_TEXT_GROW, ID_TEXT_ALIGN_RIGHT, ID_TEXT_FRAME, ID_TEXT_ITALIC};
  for (int nSession = 0; nSession < kSessions; ++nSession) {
    SCOPED_TRACE("session " + std::to_string(nSession));
    // The seeds are fixed, 1000 to 1005, so a session that fails can be run again.
    std::mt19937 random(static_cast<unsigned>(1000 + nSession));
    // Gives a number from 0 to n - 1; n must be above 0. A plain remainder depends on the
    // generator alone and not on a library's distribution.
    const auto Below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // One of 42 grid points, 7 columns from x 91 to 823 and 6 rows from y 76 to 586. So few points
    // make occupied ones common, and with them refused drops.
    const auto GridPoint = [&]() { return Pt(91 + 122 * Below(7), 76 + 102 * Below(6)); };
    const auto AnyPoint = [&]() { return Pt(40 + Below(860), 30 + Below(620)); };

    CDrawing s;
    // The bytes recorded after each step. Entry 0 is the drawing before any edit, and entries
    // beyond nAt are the ones redo can still reach.
    std::vector<std::vector<uint8_t>> states{s.Saved()};
    size_t nAt = 0;  // states[nAt] is what the drawing should save now
    // Picks a random symbol, or null when the drawing is empty, where Below(0) would divide by
    // zero.
    const auto Symbol = [&]() -> CLogicSymbol* {
      const SymbolList& symbols = s.Model().GetSymbols();
      return symbols.empty() ? nullptr : symbols[static_cast<size_t>(Below(static_cast<int>(symbols.size())))].get();
    };
    const auto Output = [&]() -> const CLogicContact* {
      CLogicSymbol* p = Symbol();
      return p != nullptr && !p->Outputs().empty() ? p->Outputs()[0].get() : nullptr;
    };
    const auto Input = [&]() -> const CLogicContact* {
      CLogicSymbol* p = Symbol();
      return p != nullptr && !p->Inputs().empty()
                 ? p->Inputs()[static_cast<size_t>(Below(static_cast<int>(p->Inputs().size())))].get()
                 : nullptr;
    };
    // A band from an empty spot outside any frame shown (a press inside it would drag the
    // selection, a press on a symbol would drag the symbol).
    const auto Select = [&]() {
      // A selection that is still shown has to go first, since a press inside its frame would drag
      // it instead of starting a band.
      if (s.m_view.Frame().IsShown()) {
        // A click on empty canvas lets the selection go (one on a symbol would drag it).
        const RECT rc = s.m_view.Frame().GetRect();
        POINT ptEmpty = Pt(rc.left - 10, rc.top - 10);
        for (int nTry = 0; nTry < 20 && s.Model().HitTestSymbol(ptEmpty.x, ptEmpty.y) != nullptr; ++nTry)
          ptEmpty = AnyPoint();
        // After 20 tries it gives up and leaves the selection as it is. Callers must therefore
        // cope with an old selection, or with none.
        if (s.Model().HitTestSymbol(ptEmpty.x, ptEmpty.y) != nullptr) return;
        s.m_wnd.Click(ptEmpty);
      }
      POINT a = AnyPoint();
      for (int nTry = 0; nTry < 20 && s.Model().HitTestSymbol(a.x, a.y) != nullptr; ++nTry) a = AnyPoint();
      if (s.Model().HitTestSymbol(a.x, a.y) != nullptr) return;
      const POINT b = AnyPoint();
      // The 60 added pixels usually stretch the band, but it may still run in any direction or
      // catch nothing.
      s.Band(a, Pt(b.x + 60, b.y + 60));
    };

    for (int nAction = 0; nAction < kActionsPerSession; ++nAction) {
      // Compared with the count after the action to tell whether it made a step. Both outcomes are
      // allowed, and each has its own check below.
      const size_t nStepsBefore = s.History().GetStepCount();
      const int nKind = Below(18);
      std::string what;
      switch (nKind) {
        case 0:
          what = "place";
          s.PlaceWithTool(kSymbolTools[Below(8)], GridPoint());
          break;
        case 1:
          what = "label";
          s.PlaceLabel("x", AnyPoint());
          break;
        case 2:
        case 3:
          what = "link";
          if (const CLogicContact* pFrom = Output(), *pTo = Input(); pFrom != nullptr && pTo != nullptr)
            s.Link(pFrom, pTo);
          break;
        case 4:
          what = "delete link";
          if (const CLogicContact* pIn = Input()) s.ClickWithTool(ID_TOOL_DELETE_LINK, pIn->m_ptPos);
          break;
        case 5:
          what = "delete tool";
          if (CLogicSymbol* p = Symbol()) s.ClickWithTool(ID_TOOL_DELETE_SYMBOL, p->Pos());
          break;
        case 6:
          what = "delete key";
          Select();
          s.m_wnd.KeyDown(VK_DELETE);
          break;
        case 7:
        case 8:
          what = "drag";
          // The target may be taken, so the drop may be refused. No outcome is foreseen here; the
          // check after the switch accepts a step or unchanged bytes.
          if (CLogicSymbol* p = Symbol()) s.Drag(p->Pos(), GridPoint(), Below(2) == 0 ? MK_CONTROL : 0);
          break;
        case 9:
          what = "group drag";
          Select();
          if (s.m_view.Frame().IsShown()) {
            const RECT rc = s.m_view.Frame().GetRect();
            // The middle of the frame is a place to take hold of the group. The target lies up to
            // two columns and two rows away, and a shift of zero can come up too.
            const POINT from = Pt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            const POINT to = Pt(from.x + 122 * (Below(5) - 2), from.y + 102 * (Below(5) - 2));
            s.Drag(from, to, Below(2) == 0 ? MK_CONTROL : 0);
          }
          break;
        case 10:
          what = "escape";
          if (CLogicSymbol* p = Symbol()) {
            s.m_wnd.LButtonDown(p->Pos(), MK_LBUTTON | (Below(2) == 0 ? MK_CONTROL : 0));
            s.m_wnd.MouseMove(GridPoint(), MK_LBUTTON);
            s.m_wnd.KeyDown(VK_ESCAPE);
          }
          break;
        case 11:
          what = "format";
          Select();
          s.Command(kFormats[Below(5)]);
          break;
        case 12: {
          what = "properties";
          CLogicSymbol* p = Symbol();
          // The right click goes to whatever symbol is on top at that point. If that is not p, the
          // answer queued for p's dialog would go to another one or stay unused.
          if (p == nullptr || s.Model().HitTestSymbol(p->Pos().x, p->Pos().y) != p) break;
          if (p->Kind() == KIND_PULSE)
            s.m_dialogs.Type(IDC_DELAY_INTERVAL, std::to_string(1 + Below(20))).PressOK();
          else if (p->Kind() == KIND_DECODER4)
            s.m_dialogs.Type(IDC_DECODER_VALUE, std::to_string(Below(16))).PressOK();
          else if (p->Kind() == KIND_DATA || p->Kind() == KIND_MACRO)
            break;  // a bit flip is no edit; a macro opens its viewer
          s.m_wnd.RButtonDown(p->Pos());
          break;
        }
        case 13:
          what = "cut";
          Select();
          if (s.State(ID_EDIT_CUT).m_bEnabled) s.Command(ID_EDIT_CUT);
          break;
        case 14:
        case 15: {
          what = "paste";
          Select();
          if (s.State(ID_EDIT_COPY).m_bEnabled) s.Command(ID_EDIT_COPY);
          // Nothing has been copied yet in this case, so there is nothing to paste and the action
          // ends without a change.
          if (!s.State(ID_EDIT_PASTE).m_bEnabled) break;
          s.Command(ID_EDIT_PASTE);
          // A few clicks: a drop where bodies touch is refused and the group stays carried.
          for (int nTry = 0; nTry < 3 && IsPasting(s.m_view.GetTool()); ++nTry) {
            const POINT pt = GridPoint();
            s.m_wnd.MouseMove(pt);
            s.m_wnd.Click(pt);
          }
          // If all three clicks were refused the paste is given up, so that the next action does
          // not start with a group in hand.
          if (IsPasting(s.m_view.GetTool())) s.m_wnd.KeyDown(VK_ESCAPE);
          break;
        }
        case 16:
          what = "undo";
          // Leaves the switch and not the loop, so the checks below confirm that nothing was
          // changed.
          if (nAt == 0) break;
          s.Undo();
          --nAt;
          ASSERT_EQ(s.Saved(), states[nAt]) << "undo after action " << nAction;
          // Undo moves along the recorded states without adding one, so it skips the bookkeeping
          // for new steps. Redo does the same.
          continue;
        case 17:
          what = "redo";
          if (nAt + 1 >= states.size()) break;
          s.Redo();
          ++nAt;
          ASSERT_EQ(s.Saved(), states[nAt]) << "redo after action " << nAction;
          continue;
      }
      ASSERT_FALSE(s.History().IsStepOpen()) << what << " left its step open";
      const size_t nStepsAfter = s.History().GetStepCount();
      // No new step means the action was refused, given up or without effect, and then the bytes
      // have to be those of the current state.
      if (nStepsAfter == nStepsBefore) {
        ASSERT_EQ(s.Saved(), states[nAt]) << what << " (action " << nAction << ") changed the drawing without a step";
        continue;
      }
      // The step count follows nAt and does not include undone steps. With nAt at 4 after an undo,
      // a new edit must bring it to 5.
      ASSERT_EQ(nStepsAfter, nAt + 1) << what << " (action " << nAction << ") made more than one step";
      // A new edit ends the way to the undone steps, so their states are cut off before the new
      // one is added. With nAt at 4, entries 0 to 4 stay and the new state becomes entry 5.
      states.resize(nAt + 1);
      states.push_back(s.Saved());
      ++nAt;
    }
    ASSERT_GT(states.size(), 40u) << "the session made too few edits to mean much";
    // Walks the full way back, and the loop after it the full way forward, comparing at each stop.
    // An error in one step is thus reported at that step and not at the end.
    while (nAt > 0) {
      s.Undo();
      --nAt;
      ASSERT_EQ(s.Saved(), states[nAt]) << "undoing step " << nAt + 1;
    }
    EXPECT_FALSE(s.State(ID_EDIT_UNDO).m_bEnabled);
    while (nAt + 1 < states.size()) {
      s.Redo();
      ++nAt;
      ASSERT_EQ(s.Saved(), states[nAt]) << "redoing step " << nAt;
    }
    EXPECT_FALSE(s.State(ID_EDIT_REDO).m_bEnabled);
  }
}

TEST(ViewUndo, UndoingBackToTheSavedStateClearsTheModifiedFlag) {
  CDrawing s;
  s.PlaceWithTool(ID_TOOL_OR, Pt(335, 178));
  ASSERT_TRUE(s.m_doc.IsModified());
  // The saved state holds the OR gate, one step into the history. The undos and redos below pass
  // through it in both directions.
  ASSERT_TRUE(s.m_doc.DoSave("/d/a.ktc"));
  ASSERT_FALSE(s.m_doc.IsModified());

  s.PlaceWithTool(ID_TOOL_NOR, Pt(335, 382));
  EXPECT_TRUE(s.m_doc.IsModified());
  s.Undo();
  EXPECT_FALSE(s.m_doc.IsModified()) << "back at the saved drawing";
  s.Undo();
  EXPECT_TRUE(s.m_doc.IsModified()) << "before the saved drawing";
  s.Redo();
  EXPECT_FALSE(s.m_doc.IsModified());
  s.Redo();
  EXPECT_TRUE(s.m_doc.IsModified());

  // A new edit after an undo past the save drops the way back to it.
  s.Undo();
  s.Undo();
  // Both steps are undone at this point. This drag replaces them, so the state that was saved can
  // no longer be reached by redo.
  s.Drag(s.m_pAnd->Pos(), Pt(579, 178));
  s.Undo();
  EXPECT_TRUE(s.m_doc.IsModified()) << "the saved drawing held the OR gate";

  // A flipped bit is no step, but the drawing differs from the saved one for good.
  CDrawing t;
  t.PlaceWithTool(ID_TOOL_OR, Pt(335, 178));
  ASSERT_TRUE(t.m_doc.DoSave("/d/b.ktc"));
  t.PlaceWithTool(ID_TOOL_NOR, Pt(335, 382));
  // The flip comes after the NOR gate but is no step of its own. Undo takes the gate back and
  // leaves the bit flipped, so the drawing does not match the file although the history stands
  // where the save was made.
  t.m_wnd.RButtonDown(t.m_pData->Pos());
  t.Undo();
  EXPECT_TRUE(t.m_doc.IsModified());
}

TEST(ViewUndo, NewOpenAndMacroModeClearTheHistory) {
  const EditCase kCases[] = {
      {"New", "", [](CDrawing& s) { ASSERT_TRUE(s.m_doc.OnNewDocument()); }},
      {"Open", "",
       [](CDrawing& s) {
         // The file holds the very drawing on screen, so the history must go because a document
         // was opened, whether or not the content differs.
         s.m_shell.PutFile("/d/otro.ktc", s.Saved());
         ASSERT_TRUE(s.m_doc.OnOpenDocument("/d/otro.ktc"));
       }},
      {"making a macro", "",
       [](CDrawing& s) {
         s.m_dialogs.Type(IDC_MACRO_NAME, "M").PressOK();
         s.Command(ID_CREATE_MACRO);
         ASSERT_TRUE(s.m_doc.IsMacroMode());
       }},
      {"leaving macro mode", "",
       [](CDrawing& s) {
         s.m_dialogs.Type(IDC_MACRO_NAME, "M").PressOK();
         s.Command(ID_CREATE_MACRO);
         s.PlaceWithTool(ID_TOOL_OR, Pt(335, 178));
         ASSERT_TRUE(s.State(ID_EDIT_UNDO).m_bEnabled) << "edits in macro mode are undone as any";
         // The same command leaves macro mode. The OR gate placed in between gives the history a
         // step that has to go as well.
         s.Command(ID_CREATE_MACRO);
         ASSERT_FALSE(s.m_doc.IsMacroMode());
       }},
  };
  for (const EditCase& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CDrawing s;
    s.PlaceWithTool(ID_TOOL_OR, Pt(335, 382));
    s.Drag(s.m_pAnd->Pos(), Pt(579, 178));
    // Two edits and one undo leave one step to undo and one to redo, so both halves of the history
    // are seen to be cleared.
    s.Undo();
    ASSERT_TRUE(s.State(ID_EDIT_UNDO).m_bEnabled);
    ASSERT_TRUE(s.State(ID_EDIT_REDO).m_bEnabled);
    c.edit(s);
    s.m_view.OnUpdate();
    EXPECT_FALSE(s.State(ID_EDIT_UNDO).m_bEnabled);
    EXPECT_FALSE(s.State(ID_EDIT_REDO).m_bEnabled);
    EXPECT_EQ(s.UndoText(), "&Deshacer\tCtrl+Z");
  }
}

// In macro mode a contactor joined to a pin of the document's macro takes the pin with it
// when it goes: that cannot be played back, so nothing before it is undone.
TEST(ViewUndo, DeletingAPinsContactorInMacroModeForgetsThePast) {
  CUndoScene s;
  CLogicSymbol* pIn = s.Add(KIND_CNCT, Pt(91, 76));
  CLogicSymbol* pNot = s.Add(KIND_NOT, Pt(213, 76));
  s.Connect(pIn->Outputs()[0].get(), pNot->Inputs()[0].get());
  s.m_dialogs.Type(IDC_MACRO_NAME, "M").PressOK();
  s.Command(ID_CREATE_MACRO);
  // Makes sure the contactor really is joined to a pin of the macro; otherwise the deletion below
  // would be an ordinary one that can be undone.
  ASSERT_FALSE(s.m_doc.MacroSymbol()->m_interfaceLinks.empty());
  s.PlaceWithTool(ID_TOOL_OR, Pt(335, 382));
  ASSERT_TRUE(s.State(ID_EDIT_UNDO).m_bEnabled);

  // Neither the placement above nor this deletion can be undone afterwards.
  s.ClickWithTool(ID_TOOL_DELETE_SYMBOL, pIn->Pos());

  EXPECT_FALSE(s.State(ID_EDIT_UNDO).m_bEnabled);
  s.ClickWithTool(ID_TOOL_DELETE_SYMBOL, pNot->Pos());
  EXPECT_EQ(s.UndoText(), "&Deshacer borrar\tCtrl+Z") << "what follows is undone again";
}

TEST(ViewUndo, UndoWithTheSimulatorRunningKeepsTheValuesOfUntouchedSymbols) {
  CDrawing s;
  s.m_wnd.RButtonDown(s.m_pData->Pos());  // the bit is 1
  s.Command(ID_SIMULATOR);
  ASSERT_TRUE(s.m_view.Features().Simulator().IsRunning());
  // Four ticks give the bit time to pass the inverter and the link: a bit of 1 gives 0 at the AND
  // gate's input.
  s.m_wnd.FireTimer(TIMER_EVALUATE, 4);
  ASSERT_EQ(s.m_pNot->Outputs()[0]->m_nValue, 0);
  ASSERT_EQ(s.m_pAnd->Inputs()[0]->m_nValue, 0);
  s.m_wnd.RButtonDown(s.m_pData->Pos());  // the bit is 0 again: the inverter drives 1
  s.m_wnd.FireTimer(TIMER_EVALUATE, 4);
  ASSERT_EQ(s.m_pAnd->Inputs()[0]->m_nValue, 1);

  // The deletion takes the link from the inverter with it, so the undo has to bring back the gate
  // and join it again while the simulation goes on.
  s.ClickWithTool(ID_TOOL_DELETE_SYMBOL, s.m_pAnd->Pos());
  s.Undo();

  EXPECT_TRUE(s.m_view.Features().Simulator().IsRunning());
  EXPECT_TRUE(s.Contains(s.m_pAnd)) << "the very symbol is back";
  EXPECT_EQ(s.m_pNot->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(s.m_pAnd->Inputs()[0]->m_nValue, 1) << "it comes back with the values it had";
  // The bit keeps the value set by the last flip, because undo leaves alone what belongs to the
  // simulator.
  EXPECT_EQ(static_cast<CSymbol_DATA*>(s.m_pData)->m_nBit, 0);
  // More ticks would change the input if the restored link were not connected, so a 1 that holds
  // shows that the inverter feeds it.
  s.m_wnd.FireTimer(TIMER_EVALUATE, 2);
  EXPECT_EQ(s.m_pAnd->Inputs()[0]->m_nValue, 1) << "and the link feeds it again";
}

TEST(ViewUndo, KeepsMoreThanTwoHundredSteps) {
  CUndoScene s;
  // 25 columns and 10 rows on the grid, from (91, 76) to (3019, 994). Each inverter has a grid
  // point to itself, so none of the 250 placements is refused.
  for (int i = 0; i < 250; ++i) s.PlaceWithTool(ID_TOOL_NOT, Pt(91 + 122 * (i % 25), 76 + 102 * (i / 25)));
  ASSERT_EQ(s.Model().GetSymbols().size(), 250u);
  EXPECT_EQ(s.History().GetStepCount(), 250u);
  for (int i = 0; i < 250; ++i) s.Undo();
  EXPECT_TRUE(s.Model().GetSymbols().empty());
  // The history still reaches back to the empty, unmodified drawing, so no early step was dropped
  // on the way.
  EXPECT_FALSE(s.m_doc.IsModified());
}

// A pasted macro is one step; undone and redone it is the very symbol, and its inside
// still works.
TEST(ViewUndo, PastedMacroComesBackWorkingAfterUndoAndRedo) {
  CUndoScene s;
  CLogicSymbol* pIn = s.Add(KIND_CNCT, Pt(91, 76));
  CLogicSymbol* pNot = s.Add(KIND_NOT, Pt(213, 76));
  CLogicSymbol* pOut = s.Add(KIND_CNCT, Pt(335, 76));
  s.Connect(pIn->Outputs()[0].get(), pNot->Inputs()[0].get());
  s.Connect(pNot->Outputs()[0].get(), pOut->Inputs()[0].get());
  s.m_dialogs.Type(IDC_MACRO_NAME, "INV").PressOK();
  s.Command(ID_CREATE_MACRO);
  // Copied while the document is still in macro mode and before New empties it, so the macro no
  // longer depends on the document it was made in.
  auto pMacro = CMacroSymbol::DuplicateMacro(*s.m_doc.MacroSymbol());
  s.Command(ID_CREATE_MACRO);  // leaves macro mode
  ASSERT_TRUE(s.m_doc.OnNewDocument());
  s.m_view.OnUpdate();
  // The copy is added straight to the model, so it has to be marked as placed here, which a click
  // with the tool would otherwise do.
  pMacro->SetFloating(FALSE);
  pMacro->MoveTo(213, 178);
  s.Model().AddSymbol(std::move(pMacro));
  s.Band(Pt(20, 20), Pt(900, 600));
  s.Command(ID_EDIT_COPY);
  s.Command(ID_EDIT_PASTE);
  s.m_wnd.MouseMove(Pt(579, 382));
  s.m_wnd.Click(Pt(579, 382));
  ASSERT_EQ(s.Model().GetSymbols().size(), 2u);
  ASSERT_EQ(s.UndoText(), "&Deshacer pegar\tCtrl+Z");
  // The original comes first in the list and the pasted copy second. The address is kept to check
  // after the redo that the same object returns and not a rebuilt one.
  CLogicSymbol* pPasted = s.Model().GetSymbols()[1].get();

  s.Undo();
  ASSERT_EQ(s.Model().GetSymbols().size(), 1u);
  s.Redo();
  ASSERT_EQ(s.Model().GetSymbols().size(), 2u);
  EXPECT_EQ(s.Model().GetSymbols()[1].get(), pPasted);

  // A data symbol into its input: the inverter inside answers.
  auto* pMacroBack = dynamic_cast<CMacroSymbol*>(pPasted);
  ASSERT_NE(pMacroBack, nullptr);
  // One input, from the contactor that feeds the inverter inside.
  ASSERT_EQ(pMacroBack->Inputs().size(), 1u);
  // 244 pixels to the left, two grid columns, so the data symbol stands clear of the macro. Its
  // bit starts at 0.
  CLogicSymbol* pData = s.Add(KIND_DATA, Pt(pPasted->Pos().x - 244, pPasted->Pos().y));
  s.Connect(pData->Outputs()[0].get(), pMacroBack->Inputs()[0].get());
  s.Command(ID_SIMULATOR);
  // The value has to pass from the data symbol into the macro, through the contactors and the
  // inverter, and out again, so it gets six ticks.
  s.m_wnd.FireTimer(TIMER_EVALUATE, 6);
  EXPECT_EQ(pMacroBack->Outputs()[0]->m_nValue, 1) << "the inverter inside drives 1 from a 0";
}
