// The probe tool of the palette: clicks on outputs put probes on and take them off at any
// zoom, the canvas flags them, and a probe goes with its symbol and comes back with undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/refusal_messages.h"
#include "editor/timing_diagram.h"
#include "editor/tool_probe.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/recording_dc.h"

namespace {

// A data symbol feeding a NOT, with the view and the timing diagram wired as the window
// wires them.
struct ProbeScene : CViewScene {
  CTimingDiagram m_diagram{m_doc};
  CLogicSymbol* m_pData = Add(KIND_DATA, {91, 76});
  CLogicSymbol* m_pNot = Add(KIND_NOT, {213, 76});
  ProbeScene() {
    Connect(m_pData->Outputs()[0].get(), m_pNot->Inputs()[0].get());
    m_view.Features().Probes().SetTimingDiagram(&m_diagram);
    m_diagram.ListenTo(&m_view.Features().Simulator().GetClock());
    m_diagram.OnDocumentChanged();
    m_doc.GetUndoHistory().Clear();  // the scene's making is no step of the user's
  }
  POINT OutputOf(const CLogicSymbol* p) const { return p->Outputs()[0]->m_ptPos; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& pRow : m_diagram.Recorder().Rows()) names.push_back(pRow->m_strName);
    return names;
  }
  // The texts of the canvas's flags: what is written right above an output, after the
  // circuit (in drawing coordinates).
  std::vector<std::string> Flags() {
    std::vector<std::string> flags;
    for (const CRecordedCall& call : m_wnd.Paint()->CallsOf("TextOut"))
      for (const auto& pSymbol : Model().GetSymbols())
        for (const auto& pOutput : pSymbol->Outputs())
          if (call.pts.at(0).x > pOutput->m_ptPos.x && call.pts[0].x < pOutput->m_ptPos.x + 10 &&
              call.pts[0].y < pOutput->m_ptPos.y && call.pts[0].y > pOutput->m_ptPos.y - 20)
            flags.push_back(call.text);
    return flags;
  }
};

using Names = std::vector<std::string>;

TEST(ProbeTool, ClicksOnOutputsPutProbesOnAndTakeThemOffWithTheirFlags) {
  ProbeScene scene;
  EXPECT_EQ(scene.Names(), (Names{"D1"}));
  scene.Command(ID_TOOL_PROBE);
  EXPECT_EQ(scene.m_view.GetTool().GetMode(), MODE_PROBE);
  EXPECT_EQ(scene.Checked(ID_TOOL_PROBE), 1);
  EXPECT_EQ(scene.Checked(ID_TOOL_SELECT), 0);
  EXPECT_EQ(scene.m_wnd.AskCursor(), static_cast<int>(IDC_CURSOR_PROBE));

  const POINT ptNot = scene.OutputOf(scene.m_pNot);
  scene.m_wnd.Click(Pt(ptNot.x + 3, ptNot.y - 3));  // within reach
  scene.m_wnd.Click(scene.OutputOf(scene.m_pData));
  EXPECT_EQ(scene.Names(), (Names{"D1", "S1", "S2"}));
  EXPECT_EQ(scene.m_diagram.Recorder().Row(1)->m_contacts[0], scene.m_pNot->Outputs()[0].get());
  EXPECT_EQ(scene.Flags(), (Names{"S1", "S2"}));

  scene.m_diagram.RenameRow(1, "salida");
  EXPECT_EQ(scene.Flags(), (Names{"salida", "S2"}));

  scene.m_wnd.Click(ptNot);  // probed already: the probe goes
  EXPECT_EQ(scene.Names(), (Names{"D1", "S2"}));
  EXPECT_EQ(scene.Flags(), (Names{"S2"}));
  EXPECT_TRUE(scene.m_doc.IsModified()) << "probes and names are the circuit's, kept in its file";
  EXPECT_EQ(scene.m_doc.GetUndoHistory().GetStepCount(), 4u) << "each probe and name a step of its own";
  EXPECT_EQ(scene.m_doc.GetUndoHistory().GetUndoAction(), UNDO_SIGNALS);
  EXPECT_EQ(scene.m_wnd.m_nBeeps, 0);
}

TEST(ProbeTool, AClickAwayFromAnyOutputIsRefusedAndChangesNothing) {
  ProbeScene scene;
  scene.Command(ID_TOOL_PROBE);
  const POINT ptNot = scene.OutputOf(scene.m_pNot);
  for (const POINT pt : {Pt(ptNot.x + 6, ptNot.y), scene.m_pNot->Inputs()[0]->m_ptPos, Pt(600, 500)}) {
    scene.m_wnd.Click(pt);
    EXPECT_EQ(scene.Names(), (Names{"D1"})) << pt.x << "," << pt.y;
  }
  EXPECT_EQ(scene.m_wnd.m_nBeeps, 3);
  ASSERT_FALSE(scene.m_wnd.m_statusMessages.empty());
  EXPECT_EQ(scene.m_wnd.m_statusMessages.back(), kNoOutputToProbe.c_str());
}

// The click is a window point: zoomed and scrolled, the output under the pointer is the
// one probed. The reach is 6 window pixels, and never fewer than 6 drawing units.
TEST(ProbeTool, PicksTheOutputUnderThePointerAtAnyZoom) {
  struct Case {
    int nZoom;
    POINT ptScroll;
  };
  for (const Case c : {Case{50, {0, 0}}, Case{200, {120, 40}}, Case{400, {444, 44}}}) {
    SCOPED_TRACE(testing::Message() << c.nZoom << " %");
    ProbeScene scene;
    scene.m_view.Features().Zoom().ZoomAbout(c.nZoom, Pt(0, 0));
    scene.m_view.OnScroll(SB_HORZ, c.ptScroll.x);
    scene.m_view.OnScroll(SB_VERT, c.ptScroll.y);
    ASSERT_EQ(scene.m_view.GetViewport().GetZoom(), c.nZoom);
    scene.Command(ID_TOOL_PROBE);
    const POINT ptOnScreen = scene.m_view.GetViewport().ToScreen(scene.OutputOf(scene.m_pNot));
    scene.m_wnd.Click(Pt(ptOnScreen.x + 4, ptOnScreen.y));
    EXPECT_EQ(scene.Names(), (Names{"D1", "S1"}));
    const int nBeyondReach = std::max(6, 6 * c.nZoom / 100) + 2;
    scene.m_wnd.Click(Pt(ptOnScreen.x + nBeyondReach, ptOnScreen.y));
    EXPECT_EQ(scene.Names(), (Names{"D1", "S1"})) << "out of reach: refused, the probe stays";
    EXPECT_EQ(scene.Flags(), (Names{"S1"}));
  }
}

TEST(ProbeTool, ProbedOutputsAreRecordedOnceTheSelectionToolLetsTheSimulatorRunAgain) {
  ProbeScene scene;
  scene.m_view.Features().Simulator().OnSimulator();
  scene.Command(ID_TOOL_PROBE);
  scene.m_wnd.Click(scene.OutputOf(scene.m_pNot));
  scene.m_wnd.FireTimer(TIMER_EVALUATE, 3);
  EXPECT_EQ(scene.m_diagram.Recorder().StepCount(), 0) << "the circuit waits while a tool other than selection is on";
  scene.Command(ID_TOOL_SELECT);
  scene.m_wnd.FireTimer(TIMER_EVALUATE, 3);
  const CTimingRecorder& recorder = scene.m_diagram.Recorder();
  ASSERT_EQ(recorder.StepCount(), 3);
  // The data bit is 0, so the NOT's output settles high after its first step.
  EXPECT_EQ(recorder.ValueAt(*recorder.Row(1), 2), 1);
}

// However the symbol leaves the circuit, its probe and its flag leave with it; undoing the
// deletion brings the probe back under its name and in its place among the rows.
TEST(ProbeTool, AProbeGoesWithItsSymbolAndComesBackWithUndo) {
  struct Way {
    const char* name;
    void (*remove)(ProbeScene&);
  };
  const Way ways[] = {
      {"delete tool",
       [](ProbeScene& s) {
         s.Command(ID_TOOL_DELETE_SYMBOL);
         s.m_wnd.Click(Pt(213, 76));
       }},
      {"selection and Delete",
       [](ProbeScene& s) {
         s.Command(ID_TOOL_SELECT);
         s.Band(Pt(170, 40), Pt(280, 120));
         s.m_wnd.KeyDown(VK_DELETE);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ProbeScene scene;
    scene.Command(ID_TOOL_PROBE);
    scene.m_wnd.Click(scene.OutputOf(scene.m_pData));
    scene.m_wnd.Click(scene.OutputOf(scene.m_pNot));
    scene.m_diagram.RenameRow(2, "salida");
    scene.m_diagram.MoveRow(2, 0);  // as the panel's drag does
    ASSERT_EQ(scene.Names(), (Names{"salida", "D1", "S1"}));
    way.remove(scene);
    ASSERT_FALSE(scene.Contains(scene.m_pNot));
    EXPECT_EQ(scene.Names(), (Names{"D1", "S1"}));
    EXPECT_EQ(scene.Flags(), (Names{"S1"}));

    scene.m_view.Features().Simulator().OnSimulator();
    scene.Command(ID_TOOL_SELECT);
    scene.m_wnd.FireTimer(TIMER_EVALUATE, 2);
    scene.Command(ID_EDIT_UNDO);
    ASSERT_TRUE(scene.Contains(scene.m_pNot));
    EXPECT_EQ(scene.Names(), (Names{"salida", "D1", "S1"}));
    EXPECT_EQ(scene.Flags(), (Names{"salida", "S1"}));
    const CTimingRecorder& recorder = scene.m_diagram.Recorder();
    EXPECT_EQ(recorder.Row(0)->m_contacts[0], scene.m_pNot->Outputs()[0].get());
    EXPECT_EQ(recorder.ValueAt(*recorder.Row(0), 1), -1) << "nothing recorded while it was gone";
    scene.m_wnd.FireTimer(TIMER_EVALUATE, 1);
    EXPECT_NE(recorder.ValueAt(*recorder.Row(0), 2), -1);

    scene.Command(ID_EDIT_REDO);
    EXPECT_EQ(scene.Names(), (Names{"D1", "S1"}));
    scene.Command(ID_EDIT_UNDO);
    EXPECT_EQ(scene.Names(), (Names{"salida", "D1", "S1"}));
  }
}

// A symbol placed after the deletion is a new one, not the deleted symbol back: it gets no
// probe, even when it stands where the old one stood.
TEST(ProbeTool, ANewSymbolWhereAProbedOneStoodHasNoProbe) {
  ProbeScene scene;
  scene.Command(ID_TOOL_PROBE);
  scene.m_wnd.Click(scene.OutputOf(scene.m_pNot));
  scene.Command(ID_TOOL_DELETE_SYMBOL);
  scene.m_wnd.Click(Pt(213, 76));
  scene.Add(KIND_NOT, {213, 76});
  EXPECT_EQ(scene.Names(), (Names{"D1"}));
  EXPECT_TRUE(scene.Flags().empty());
}

TEST(ProbeTool, IsOffWithoutATimingDiagram) {
  CViewScene scene;
  CCmdUI ui(ID_TOOL_PROBE);
  UpdateViewCommandUI(scene.m_view, &ui);
  EXPECT_FALSE(ui.m_bEnabled);
  SendViewCommand(scene.m_view, ID_TOOL_PROBE);
  EXPECT_EQ(scene.m_view.GetTool().GetMode(), MODE_SELECT);
}

}  // namespace
