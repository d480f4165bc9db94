// The canvas: what is drawn, in which order, and the crawling selection frame.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "editor/circuit_painter.h"
#include "symbols/logic_text.h"
#include "symbols/symbol_common.h"
#include "tests/document/macro_around_drawing.h"
#include "tests/editor/view_fixture.h"

namespace {

// Red serves for a link carrying 1 and for the macro frame, blue for a link carrying 0. The tests
// compare recorded pens with these exact values.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Index of the first recorded call that satisfies the predicate; -1 when none does.
template <class Pred>
int IndexOf(const CRecordingDC& dc, Pred pred) {
  // Bound once, so that begin and end belong to the same sequence whether Calls returns a
  // reference or a copy.
  const auto& calls = dc.Calls();
  auto it = std::find_if(calls.begin(), calls.end(), pred);
  return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

int IndexOfOp(const CRecordingDC& dc, const std::string& op) {
  return IndexOf(dc, [&](const CRecordedCall& c) { return c.op == op; });
}

// The bitmap id tells one kind of symbol from another. With two symbols of the same kind, the
// index is that of the one drawn first.
int IndexOfPicture(const CRecordingDC& dc, const std::string& op, int nBitmapId) {
  return IndexOf(dc, [&](const CRecordedCall& c) { return c.op == op && c.nArg == nBitmapId; });
}

class PaintTest : public ViewTest {};

TEST_F(PaintTest, EmptyCircuitIsWhiteWithGreyGridDotsOnly) {
  auto pDC = m_wnd.Paint();
  ASSERT_FALSE(pDC->Calls().empty());
  // The white fill has to be the first call and cover the whole client area, since it would wipe
  // out anything drawn before it.
  EXPECT_EQ(pDC->Calls().front().op, "FillWhite");
  EXPECT_EQ(pDC->Calls().front().rc, m_wnd.m_rcClient);
  EXPECT_EQ(pDC->Count("SetPixel"), 8 * 7 * 4);  // odd columns and rows of a 1024 x 768 client
  for (const auto& [pt, cr] : pDC->Pixels()) EXPECT_EQ(cr, RGB(128, 128, 128));
  for (const char* op :
       {"Rectangle", "Ellipse", "Polyline", "LineTo", "TextOut", "DrawText", "DrawTransparent", "DrawSilhouette"})
    EXPECT_EQ(pDC->Count(op), 0) << op;
}

// The circuit's list holds the AND gate, the label and the data symbol in that order. Painting
// straight down the list would put the label before the data symbol and under the link, so the
// order checked here shows that labels get a pass of their own after the links.
TEST_F(PaintTest, LayersAreGridSymbolsLinksLabelsThenTheCarriedPrototype) {
  CLogicSymbol* pAnd = Add(KIND_AND, Pt(335, 76));
  {
    auto pLabel = std::make_unique<CLogicText>("Hola");
    // The text is measured on a separate DC, so these calls stay out of the recording examined
    // below.
    CRecordingDC measure;
    pLabel->CalcTextRect(&measure);
    Model().AddSymbol(std::move(pLabel));  // between the two symbols in the list
  }
  CLogicSymbol* pData = Add(KIND_DATA, Pt(91, 76));
  Connect(pData->Outputs()[0].get(), pAnd->Inputs()[0].get());
  // Choosing the tool and moving the mouse gives the view a prototype to carry. It is painted as a
  // silhouette, which tells it from the placed symbols drawn with DrawTransparent.
  Command(ID_TOOL_NOT);
  m_wnd.MouseMove(Pt(457, 280));

  auto pDC = m_wnd.Paint();
  const int nGrid = IndexOfOp(*pDC, "SetPixel");
  // Selecting the default pen marks the point between the grid and the first symbol.
  const int nBlackPen = IndexOf(*pDC, [](const CRecordedCall& c) { return c.op == "SelectPen" && c.pen == CPen{}; });
  const int nAnd = IndexOfPicture(*pDC, "DrawTransparent", IDB_AND);
  const int nData = IndexOfPicture(*pDC, "DrawTransparent", IDB_DATA);
  const int nLink = IndexOfOp(*pDC, "Polyline");
  const int nLabel = IndexOf(*pDC, [](const CRecordedCall& c) { return c.op == "DrawText" && c.text == "Hola"; });
  const int nCarried = IndexOfPicture(*pDC, "DrawSilhouette", IDB_NOT);
  EXPECT_EQ(IndexOfOp(*pDC, "FillWhite"), 0);
  EXPECT_LT(nGrid, nBlackPen);
  EXPECT_LT(nBlackPen, nAnd);
  EXPECT_LT(nAnd, nData);
  EXPECT_LT(nData, nLink);
  EXPECT_LT(nLink, nLabel);
  EXPECT_LT(nLabel, nCarried);
  // A call that was not found has index -1, which would pass as smaller than its successor. As the
  // comparisons above form one rising chain, a first index of 0 or more means that all of them
  // were found.
  ASSERT_GE(nGrid, 0);

  const CRecordedCall& link = pDC->Calls()[nLink];
  EXPECT_EQ(link.pts.front(), pData->Outputs()[0]->m_ptPos);
  EXPECT_EQ(link.pts.back(), pAnd->Inputs()[0]->m_ptPos);
  EXPECT_EQ(link.state.pen, (CPen{PS_SOLID, 2, kBlue}));
}

TEST_F(PaintTest, LinksTakeTheTargetValueAndBlackWhenSelected) {
  CLogicSymbol* pData = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(335, 178));
  CLogicLink* pLink = Connect(pData->Outputs()[0].get(), pNot->Inputs()[0].get());
  // Only the input's value is set and no simulation step runs, so the red pen shows that the
  // colour is read at the target end.
  pNot->Inputs()[0]->m_nValue = 1;
  EXPECT_EQ(m_wnd.Paint()->CallsOf("Polyline").at(0).state.pen.crColor, kRed);
  // The input still holds 1 here, so black shows that selection takes precedence over the value.
  pLink->m_bSelected = TRUE;
  EXPECT_EQ(m_wnd.Paint()->CallsOf("Polyline").at(0).state.pen.crColor, RGB(0, 0, 0));
}

TEST_F(PaintTest, MacroFrameAndLabelOnlyInMacroMode) {
  // Out of macro mode the document keeps the frame, unpainted.
  m_doc.TakeMacro(MacroAroundDrawing(m_doc, RECT{100, 50, 401, 300}));
  m_doc.LeaveMacroMode();
  auto pPlain = m_wnd.Paint();
  EXPECT_EQ(pPlain->Count("Rectangle"), 0);
  EXPECT_EQ(pPlain->Count("TextOut"), 0);

  // The same frame is taken again, so that the macro mode is the only difference from the paint
  // above.
  m_doc.TakeMacro(MacroAroundDrawing(m_doc, RECT{100, 50, 401, 300}));
  auto pDC = m_wnd.Paint();
  const auto frames = pDC->CallsOf("Rectangle");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rc, m_doc.MacroFrame());
  EXPECT_EQ(frames[0].state.pen, (CPen{PS_SOLID, 2, kRed}));
  EXPECT_TRUE(frames[0].state.brush.bNull);
  // The macro symbol draws its own name beside the frame's label.
  std::vector<CRecordedCall> labels = pDC->CallsOf("TextOut");
  std::erase_if(labels, [](const CRecordedCall& call) { return call.text != "MACRO"; });
  ASSERT_EQ(labels.size(), 1u);
  // The label starts half its width left of the frame's middle and 10 below its top: (100 + 401) /
  // 2 is 250 in integers, less 26 gives x = 224, and 50 + 10 gives y = 60.
  EXPECT_EQ(labels[0].pts[0], Pt((100 + 401) / 2 - 26, 60));
  EXPECT_EQ(labels[0].state.font.lfFaceName, "Digital-7 Mono");
  EXPECT_EQ(labels[0].state.font.lfHeight, 30);
  EXPECT_EQ(labels[0].state.font.lfWidth, 16);
  EXPECT_EQ(labels[0].state.nBkMode, TRANSPARENT);
  EXPECT_EQ(labels[0].state.crText, RGB(0, 0, 0));
}

// Without "Digital-7 Mono" the label takes a face with letters, while the digits of a
// number display keep asking for the digit face (and its seven-segment stand-in).
TEST_F(PaintTest, MacroLabelFallsBackToALetterFaceWhenTheDigitFaceIsMissing) {
  auto pMacro = MacroAroundDrawing(m_doc, RECT{100, 50, 401, 300});
  pMacro->m_strName = "SUMA";  // drawn in the symbols' name face, left out below
  m_doc.TakeMacro(std::move(pMacro));
  // The encoder has a number display, which provides the digit texts. Without it digitFaces would
  // stay empty and the check on the digit face would have nothing to look at.
  Add(KIND_ENCODER4, Pt(213, 178));
  const struct {
    const char* pszName;
    bool bDigitFaceInstalled;
    const char* pszLabelFace;
  } kCases[] = {{"installed", true, "Digital-7 Mono"}, {"missing", false, kMacroLabelFallbackFace}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszName);
    // The view draws on a DC made here instead of through the window, because the missing face
    // must be registered before drawing starts.
    CRecordingDC dc;
    if (!c.bDigitFaceInstalled) dc.m_missingFaces.insert("Digital-7 Mono");
    m_view.OnDraw(&dc);
    std::vector<std::string> labelFaces, digitFaces;
    LOGFONT lfLabel;
    int xLabel = 0;
    for (const CRecordedCall& call : dc.CallsOf("TextOut")) {
      if (call.text == "SUMA") continue;
      (call.text == "MACRO" ? labelFaces : digitFaces).push_back(call.state.font.lfFaceName);
      if (call.text == "MACRO") std::tie(lfLabel, xLabel) = std::pair(call.state.font, call.pts[0].x);
    }
    EXPECT_EQ(labelFaces, std::vector<std::string>{c.pszLabelFace});
    // Centred on the frame: the digit face's letters are 52 pixels wide, another face's
    // are measured.
    CRecordingDC measuring;
    // The font recorded with the label is selected again, and DT_CALCRECT writes the text's size
    // into rcText instead of drawing it.
    measuring.SelectFont(lfLabel);
    RECT rcText{0, 0, 0, 0};
    measuring.DrawText("MACRO", rcText, DT_CALCRECT);
    // If the measured width were 52 too, both branches below would expect x = 224 and the test
    // could not tell a fixed width from a measured one.
    ASSERT_NE(rcText.right, 52);
    EXPECT_EQ(xLabel, (100 + 401) / 2 - (c.bDigitFaceInstalled ? 26 : rcText.right / 2));
    ASSERT_FALSE(digitFaces.empty());
    for (const std::string& face : digitFaces) EXPECT_EQ(face, "Digital-7 Mono");
  }
}

// The drag goes up and to the left, from (300, 300) to (250, 200), so the raw corners are
// reversed. The painted rectangle must still have left below right and top below bottom.
TEST_F(PaintTest, BandIsADottedOutlineNormalisedForDrawing) {
  m_wnd.LButtonDown(Pt(300, 300));
  m_wnd.MouseMove(Pt(250, 200), MK_LBUTTON);
  auto pDC = m_wnd.Paint();
  const auto rects = pDC->CallsOf("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rc, (RECT{250, 200, 300, 300}));
  EXPECT_EQ(rects[0].state.pen, (CPen{PS_DOT, 0, RGB(0, 0, 0)}));
  EXPECT_TRUE(rects[0].state.brush.bNull);
  EXPECT_EQ(pDC->Count("LineTo"), 0) << "no crawling frame while banding";
}

TEST_F(PaintTest, LinkInProgressFollowsTheCursorAndBeepsWhileAnInputIsLocked) {
  CLogicSymbol* pData = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* pAnd = Add(KIND_AND, Pt(335, 76));
  pData->Outputs()[0]->m_nValue = 1;
  Command(ID_TOOL_LINK);
  m_wnd.Click(pData->Outputs()[0]->m_ptPos);
  ASSERT_EQ(m_view.GetTool().GetMode(), MODE_LINK_TO);

  const POINT ptInput = pAnd->Inputs()[0]->m_ptPos;
  // Three pixels left of the contact and two below it is near enough for the magnet, so the tool
  // locks on to the input without an exact hit.
  m_wnd.MouseMove(Pt(ptInput.x - 3, ptInput.y + 2));
  ASSERT_EQ(GetLinkTo(m_view.GetTool()), pAnd->Inputs()[0].get());
  // Counted after the lock, so that only beeps made by painting enter the sums below: each paint
  // adds one while the input stays locked.
  const int nBeeps = m_wnd.m_nBeeps;
  for (int i = 1; i <= 3; ++i) {
    auto pDC = m_wnd.Paint();
    EXPECT_EQ(m_wnd.m_nBeeps, nBeeps + i);
    const auto lines = pDC->CallsOf("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pts.front(), pData->Outputs()[0]->m_ptPos);
    EXPECT_EQ(lines[0].pts.back(), ptInput) << "the magnet put the cursor on the input";
    EXPECT_EQ(lines[0].state.pen.crColor, kRed);
  }

  // Moving far away releases the input. The next paint then adds no beep, and the line ends at the
  // cursor itself.
  m_wnd.MouseMove(Pt(600, 500));
  EXPECT_EQ(GetLinkTo(m_view.GetTool()), nullptr);
  auto pDC = m_wnd.Paint();
  EXPECT_EQ(m_wnd.m_nBeeps, nBeeps + 3);
  EXPECT_EQ(pDC->CallsOf("Polyline").at(0).pts.back(), Pt(600, 500));
}

// The frame around the selection (l, t, r, b): four dotted sides that start up to 20
// pixels before their corner, inside a clip one pixel larger than the rectangle.
class SelectionFramePhaseTest : public ViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(SelectionFramePhaseTest, SidesStartBeforeTheirCornerByThePhase) {
  const int p = GetParam();
  Add(KIND_NOT, Pt(213, 178));
  Band(Pt(100, 100), Pt(300, 260));
  ASSERT_TRUE(m_view.Frame().IsShown());
  // Each timer tick advances the phase by one, so p ticks from the start give phase p.
  m_wnd.FireTimer(TIMER_ANTS, p);
  ASSERT_EQ(m_view.Frame().GetPhase(), p);
  const RECT rc = m_view.Frame().GetRect();
  const int32_t l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
  CRecordingDC dc;
  // The DC gets a pen, background mode and background colour that differ from those the frame
  // uses. The checks after painting can therefore tell a restored state from one that was left
  // behind.
  dc.SelectPen(CPen{PS_SOLID, 3, kRed});
  dc.SetBkMode(TRANSPARENT);
  dc.SetBkColor(RGB(0, 0, 0));
  const CRecordingDCState before = dc.State();

  CCircuitPainter(&dc).PaintSelectionFrame(m_view.Frame().GetRect(), m_view.Frame().GetPhase());

  const auto clips = dc.CallsOf("IntersectClipRect");
  ASSERT_EQ(clips.size(), 1u);
  // A clip rectangle leaves out its right and bottom edges, so without the extra pixel the sides
  // lying on r and b would be cut away.
  EXPECT_EQ(clips[0].rc, (RECT{l, t, r + 1, b + 1}));
  const auto sides = dc.CallsOf("LineTo");
  ASSERT_EQ(sides.size(), 4u);
  // The sides run clockwise, each ending exactly on a corner. With phase 0 the top one starts at l
  // - 20, with phase 9 at l - 11 and with phase 17 at l - 3. The clip hides the part before the
  // corner, so the moving start is seen only as dots crawling along the side.
  const POINT expected[4][2] = {
      {{l + p - 20, t}, {r, t}}, {{r, t + p - 20}, {r, b}}, {{r - p + 20, b}, {l, b}}, {{l, b - p + 20}, {l, t}}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sides[i].pts[0], expected[i][0]);
    EXPECT_EQ(sides[i].pts[1], expected[i][1]);
    EXPECT_EQ(sides[i].state.pen, (CPen{PS_DOT, 0, RGB(0, 0, 0)}));
    EXPECT_EQ(sides[i].state.nBkMode, OPAQUE);
    EXPECT_EQ(sides[i].state.crBk, RGB(255, 255, 255));
    EXPECT_EQ(sides[i].state.nROP2, R2_COPYPEN);
  }
  EXPECT_EQ(dc.State().pen, before.pen);
  EXPECT_EQ(dc.State().nBkMode, before.nBkMode);
  EXPECT_EQ(dc.State().crBk, before.crBk);
  EXPECT_EQ(dc.State().nROP2, before.nROP2);
  EXPECT_FALSE(dc.State().bClipped) << "the clip does not outlive the frame";
}

// GoogleTest accepts only letters, digits and underscores in these names, so a negative phase
// could not be named this way.
INSTANTIATE_TEST_SUITE_P(Phases, SelectionFramePhaseTest, ::testing::Values(0, 1, 9, 17),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Phase" + std::to_string(info.param);
                         });

TEST_F(PaintTest, SelectionFrameIsPaintedOnlyWhileShown) {
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(213, 178));
  EXPECT_EQ(m_wnd.Paint()->Count("LineTo"), 0);
  m_view.SelectSymbol(pNot);
  // Every Paint returns a fresh recording, so the counts are those of one paint and do not add up.
  EXPECT_EQ(m_wnd.Paint()->Count("LineTo"), 4);
  EXPECT_EQ(m_wnd.Paint()->Count("IntersectClipRect"), 1);
}

TEST_F(PaintTest, ViewWithoutACircuitPaintsTheGridAndNothingElse) {
  // The circuit is taken away before a tool is chosen, so the mouse move, the click and the paint
  // all have to cope with a null circuit. The grid does not depend on it and is still drawn.
  m_doc.SetCircuit(nullptr);
  Command(ID_TOOL_AND);
  m_wnd.MouseMove(Pt(213, 76));
  m_wnd.Click(Pt(213, 76));  // nothing to place into
  auto pDC = m_wnd.Paint();
  EXPECT_GT(pDC->Count("SetPixel"), 0);
  EXPECT_EQ(pDC->Count("DrawTransparent"), 0);
}

}  // namespace
