// The circuit painter: every paint has lanes of its own, and the renderer and printing
// paint a document exactly as a fresh canvas shows it.
#include <string>
#include <vector>

#include "editor/circuit_painter.h"
#include "symbols/logic_text.h"
#include "tests/document/macro_around_drawing.h"
#include "tests/editor/view_fixture.h"

namespace {

// What a paint drew, without the state it was drawn in.
std::vector<std::string> Drawn(const CRecordingDC& dc) {
  std::vector<std::string> drawn;
  for (const CRecordedCall& c : dc.Calls()) {
    std::string s = c.op + " " + c.text + " " + std::to_string(c.nArg);
    for (const POINT& pt : c.pts) s += " " + std::to_string(pt.x) + "," + std::to_string(pt.y);
    s += " [" + std::to_string(c.rc.left) + "," + std::to_string(c.rc.top) + "," + std::to_string(c.rc.right) + "," +
         std::to_string(c.rc.bottom) + "]";
    drawn.push_back(s);
  }
  return drawn;
}

std::vector<std::vector<POINT>> Routes(const CRecordingDC& dc) {
  std::vector<std::vector<POINT>> routes;
  for (const CRecordedCall& c : dc.CallsOf("Polyline")) routes.push_back(c.pts);
  return routes;
}

class CircuitPainterTest : public ViewTest {
 protected:
  // Two links that share both column channels and the row channel.
  void BuildSharedChannels() {
    CLogicSymbol* pData = Add(KIND_DATA, Pt(91, 76));
    CLogicSymbol* pAnd = Add(KIND_AND, Pt(335, 178));
    Connect(pData->Outputs()[0].get(), pAnd->Inputs()[0].get());
    Connect(pData->Outputs()[0].get(), pAnd->Inputs()[1].get());
  }
};

TEST_F(CircuitPainterTest, EveryPaintStartsWithFreeLanes) {
  BuildSharedChannels();
  const auto first = Routes(*m_wnd.Paint());
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(first[0][2].x, first[1][2].x) << "links of one paint take different lanes";
  // Any number of other pictures in between (a printed page, another canvas) changes nothing.
  CRecordingDC other;
  PaintDocumentCanvas(&other, m_doc, m_wnd.m_rcClient);
  EXPECT_EQ(Routes(*m_wnd.Paint()), first);
  EXPECT_EQ(Routes(other), first);
}

TEST_F(CircuitPainterTest, TheLinkBeingDrawnTakesTheLaneAfterTheCircuitsLinks) {
  BuildSharedChannels();
  CLogicSymbol* pData = Model().GetSymbols()[0].get();
  Command(ID_TOOL_LINK);
  m_wnd.Click(pData->Outputs()[0]->m_ptPos);
  m_wnd.MouseMove(Pt(330, 300));
  const auto routes = Routes(*m_wnd.Paint());
  ASSERT_EQ(routes.size(), 3u);
  // The start column's channel has been taken twice (lanes 0 and -6): the third link
  // lies 6 pixels right of the first.
  EXPECT_EQ(routes[1][1].x, routes[0][1].x - 6);
  EXPECT_EQ(routes[2][1].x, routes[0][1].x + 6);
}

// The renderer and printing paint the document without a view; they must show what a
// fresh canvas of the same size shows with the selection tool, macro mode included.
TEST_F(CircuitPainterTest, DocumentCanvasIsWhatAFreshViewPaints) {
  BuildSharedChannels();
  {
    auto pLabel = std::make_unique<CLogicText>("Hola");
    CRecordingDC measure;
    pLabel->CalcTextRect(&measure);
    Model().AddSymbol(std::move(pLabel));
  }
  for (const bool bMacroMode : {false, true}) {
    SCOPED_TRACE(bMacroMode ? "macro mode" : "circuit");
    if (bMacroMode) m_doc.TakeMacro(MacroAroundDrawing(m_doc, RECT{40, 20, 500, 300}));
    CRecordingDC canvas;
    PaintDocumentCanvas(&canvas, m_doc, m_wnd.m_rcClient);
    EXPECT_EQ(Drawn(canvas), Drawn(*m_wnd.Paint()));
  }
}

}  // namespace
