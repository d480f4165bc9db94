// The canvas beyond the window: every tool at 50, 100 and 300 % and scrolled does in the
// drawing what it does at 100 % from the origin; the wheel, the middle button, the scroll
// bars, the zoom commands, opening a file, and painting only what the window shows.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/canvas_extent.h"
#include "editor/circuit_painter.h"
#include "tests/editor/view_fixture.h"

namespace {

POINT Plus(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }

// How the window shows the drawing: Ctrl+wheel notches at the window's origin (which keeps
// the origin in place), then the scroll bars moved to a position.
struct ViewportCase {
  const char* name;
  int nZoom;
  int nZoomNotches;  // Ctrl+wheel from 100 % to nZoom
  POINT ptScroll;
};

void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.name; }

// A data symbol at O and an AND gate 244 to its right, and far away a contactor that
// makes the canvas larger than the window, so that it can scroll.
class ViewportToolTest : public ::testing::TestWithParam<ViewportCase>, public CViewScene {
 protected:
  void SetUp() override {
    Add(KIND_CNCT, Pt(1555, 994));
    const ViewportCase& c = GetParam();
    m_wnd.Wheel(Pt(0, 0), c.nZoomNotches, MK_CONTROL);
    ASSERT_EQ(m_view.GetViewport().GetZoom(), c.nZoom);
    m_wnd.Scroll(SB_HORZ, c.ptScroll.x);
    m_wnd.Scroll(SB_VERT, c.ptScroll.y);
    ASSERT_EQ(m_view.GetViewport().GetScroll(), c.ptScroll);
    // The first symbol grid point well inside the window.
    const RECT rcShown = m_view.Features().Zoom().GetShownRect();
    m_ptO = Pt(91, 76);
    while (m_ptO.x - 40 < rcShown.left) m_ptO.x += 2 * GRID_STEP_X;
    while (m_ptO.y - 40 < rcShown.top) m_ptO.y += 2 * GRID_STEP_Y;
    m_pData = Add(KIND_DATA, m_ptO);
    m_pAnd = Add(KIND_AND, Plus(m_ptO, 244, 0));
  }

  // The window point that shows a drawing point.
  POINT W(POINT ptDrawing) const { return m_view.GetViewport().ToScreen(ptDrawing); }

  POINT m_ptO;
  CLogicSymbol* m_pData = nullptr;
  CLogicSymbol* m_pAnd = nullptr;
};

TEST_P(ViewportToolTest, ThePrototypeSnapsToTheSameGridPoint) {
  Command(ID_TOOL_NOT);
  m_wnd.MouseMove(W(Plus(m_ptO, 122 + 4, 102 + 3)));
  EXPECT_EQ(m_view.CarriedSymbol()->Pos(), Plus(m_ptO, 122, 102));
}

TEST_P(ViewportToolTest, TheLinkToolConnectsTheSameContacts) {
  Command(ID_TOOL_LINK);
  m_wnd.Click(W(Plus(m_pData->Outputs()[0]->m_ptPos, 2, 0)));
  ASSERT_EQ(m_view.GetTool().GetMode(), MODE_LINK_TO);
  m_wnd.Click(W(Plus(m_pAnd->Inputs()[1]->m_ptPos, -7, 0)));
  ASSERT_EQ(Model().GetLinks().size(), 1u);
  EXPECT_EQ(Model().GetLinks()[0]->m_pSource, m_pData->Outputs()[0].get());
  EXPECT_EQ(Model().GetLinks()[0]->m_pTarget, m_pAnd->Inputs()[1].get());
  EXPECT_EQ(m_wnd.m_nBeeps, 0);
}

TEST_P(ViewportToolTest, ABandSelectsTheSameSymbols) {
  Band(W(Plus(m_ptO, -35, -35)), W(Plus(m_ptO, 60, 40)));
  EXPECT_EQ(m_pData->IsSelected(), TRUE);
  EXPECT_EQ(m_pAnd->IsSelected(), FALSE);
  EXPECT_TRUE(m_view.Frame().IsShown());
}

TEST_P(ViewportToolTest, ADropPastTheBottomRightEdgeStaysReachable) {
  const RECT rcClient = m_wnd.m_rcClient;
  const POINT ptBeyond = Pt(rcClient.right + 40, rcClient.bottom + 40);
  m_wnd.LButtonDown(W(m_ptO));
  m_wnd.MouseMove(ptBeyond, MK_LBUTTON);
  m_wnd.LButtonUp(ptBeyond);
  EXPECT_EQ(m_wnd.m_nBeeps, 0);
  const POINT ptDropped = m_pData->Pos();
  EXPECT_LE(std::abs(ptDropped.x - m_view.GetViewport().ToDrawing(ptBeyond).x),
            m_view.GetViewport().ScreenDistance(10));
  // The scroll bars' ranges reach all of it, and scrolled there the window shows it.
  const RECT rcSymbol = m_view.GetViewport().ToScreen(SymbolExtent(*m_pData));
  const POINT ptScroll = m_view.GetViewport().GetScroll();
  for (const auto& [nBar, nLow, nHigh] :
       {std::tuple{SB_HORZ, rcSymbol.left + ptScroll.x, rcSymbol.right + ptScroll.x},
        std::tuple{SB_VERT, rcSymbol.top + ptScroll.y, rcSymbol.bottom + ptScroll.y}}) {
    const SCROLLINFO& bar = m_wnd.m_scrollBars[nBar];
    EXPECT_GE(nLow, bar.nMin) << nBar;
    EXPECT_LE(nHigh, bar.nMax + bar.nPage) << nBar;
    m_wnd.Scroll(nBar, std::min(nLow, bar.nMax));
  }
  EXPECT_TRUE(PtInRect(m_view.Features().Zoom().GetShownRect(), ptDropped));
}

TEST_P(ViewportToolTest, ADropLeftOfTheFirstGridPointIsRefused) {
  const POINT ptAnd = m_pAnd->Pos();
  m_wnd.LButtonDown(W(ptAnd));
  const POINT ptLeft = W(Pt(10, ptAnd.y));  // outside the window when scrolled: the capture holds
  m_wnd.MouseMove(ptLeft, MK_LBUTTON);
  m_wnd.LButtonUp(ptLeft);
  EXPECT_EQ(m_wnd.m_nBeeps, 1);
  EXPECT_EQ(m_pAnd->Pos(), ptAnd);
  ASSERT_FALSE(m_wnd.m_statusMessages.empty());
  EXPECT_EQ(m_wnd.m_statusMessages.back(), "No se puede soltar: el símbolo quedaría fuera del dibujo");
}

TEST_P(ViewportToolTest, ADragHeldAtAnEdgeScrollsTheViewAndTheSymbolFollows) {
  const RECT rcClient = m_wnd.m_rcClient;
  m_wnd.LButtonDown(W(m_ptO));
  const POINT ptEdge = Pt(rcClient.right - 4, (rcClient.top + rcClient.bottom) / 2);
  m_wnd.MouseMove(ptEdge, MK_LBUTTON);
  ASSERT_TRUE(m_wnd.IsTimerRunning(TIMER_AUTOSCROLL));
  const POINT ptBefore = m_view.GetViewport().GetScroll();
  m_wnd.FireTimer(TIMER_AUTOSCROLL, 3);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Plus(ptBefore, 3 * AutoScrollStep(3), 0));
  // Still under the cursor, which now shows a point further right in the drawing.
  EXPECT_LE(std::abs(m_pData->Pos().x - m_view.GetViewport().ToDrawing(ptEdge).x),
            m_view.GetViewport().ScreenDistance(10));
  m_wnd.MouseMove(Pt(rcClient.right / 2, ptEdge.y), MK_LBUTTON);
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_AUTOSCROLL));
  m_wnd.LButtonUp(Pt(rcClient.right / 2, ptEdge.y));
  EXPECT_EQ(m_wnd.m_nBeeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ZoomAndScroll, ViewportToolTest,
    ::testing::Values(ViewportCase{"Half", 50, -3, Pt(0, 0)}, ViewportCase{"Actual", 100, 0, Pt(0, 0)},
                      ViewportCase{"ThreeTimes", 300, 4, Pt(0, 0)}, ViewportCase{"Scrolled", 100, 0, Pt(244, 204)},
                      ViewportCase{"ThreeTimesScrolled", 300, 4, Pt(800, 600)}),
    [](const ::testing::TestParamInfo<ViewportCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

class ScrollTest : public ViewTest {
 protected:
  // A drawing wider and taller than the 1024 x 768 window.
  void AddLargeDrawing() {
    Add(KIND_NOT, Pt(91, 76));
    Add(KIND_NOT, Pt(2043, 1504));
    m_view.OnUpdate();
  }
};

TEST_F(ScrollTest, ScrollBarsShowOnlyWhileTheDrawingIsLargerThanTheWindow) {
  Add(KIND_NOT, Pt(91, 76));
  m_view.OnUpdate();
  EXPECT_FALSE(m_wnd.IsScrollBarShown(SB_HORZ));
  EXPECT_FALSE(m_wnd.IsScrollBarShown(SB_VERT));
  Add(KIND_NOT, Pt(2043, 1504));
  m_wnd.Resize(m_wnd.m_rcClient);
  ASSERT_TRUE(m_wnd.IsScrollBarShown(SB_HORZ));
  ASSERT_TRUE(m_wnd.IsScrollBarShown(SB_VERT));
  // The range covers the drawing and its margin of one grid cell.
  const RECT rcExtent = DrawingExtent(&Model());
  EXPECT_EQ(m_wnd.m_scrollBars[SB_HORZ].nMax, rcExtent.right + CANVAS_MARGIN.cx - 1024);
  EXPECT_EQ(m_wnd.m_scrollBars[SB_VERT].nMax, rcExtent.bottom + CANVAS_MARGIN.cy - 768);
  EXPECT_EQ(m_wnd.m_scrollBars[SB_HORZ].nPage, 1024);
  // A window large enough needs none.
  m_wnd.Resize(RECT{0, 0, 2400, 1800});
  EXPECT_FALSE(m_wnd.IsScrollBarShown(SB_HORZ));
  EXPECT_FALSE(m_wnd.IsScrollBarShown(SB_VERT));
}

TEST_F(ScrollTest, TheWheelScrollsARowShiftTheColumnsAndNeitherPastTheCanvas) {
  AddLargeDrawing();
  m_wnd.Wheel(Pt(500, 400), -2);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(0, 2 * GRID_STEP_Y));
  m_wnd.Wheel(Pt(500, 400), -1, MK_SHIFT);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(GRID_STEP_X, 2 * GRID_STEP_Y));
  m_wnd.Wheel(Pt(500, 400), 10);
  m_wnd.Wheel(Pt(500, 400), 10, MK_SHIFT);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(0, 0)) << "the drawing starts at the origin";
  m_wnd.Wheel(Pt(500, 400), -1000);
  EXPECT_EQ(m_view.GetViewport().GetScroll().y, m_wnd.m_scrollBars[SB_VERT].nMax);
}

TEST_F(ScrollTest, CtrlWheelZoomsThroughTheStepsAboutThePointer) {
  AddLargeDrawing();
  const POINT ptPointer = Pt(300, 200);
  const POINT ptUnder = m_view.GetViewport().ToDrawing(ptPointer);
  const int kExpected[] = {125, 150, 200, 300, 400, 400};
  for (int nZoom : kExpected) {
    m_wnd.Wheel(ptPointer, 1, MK_CONTROL);
    EXPECT_EQ(m_view.GetViewport().GetZoom(), nZoom);
    EXPECT_EQ(m_view.GetViewport().ToDrawing(ptPointer), ptUnder) << nZoom << " %";
  }
  // A smooth wheel's small turns make a step once they add up to a notch.
  m_view.OnMouseWheel(MK_CONTROL, -WHEEL_DELTA / 2, ptPointer);
  EXPECT_EQ(m_view.GetViewport().GetZoom(), 400);
  m_view.OnMouseWheel(MK_CONTROL, -WHEEL_DELTA / 2, ptPointer);
  EXPECT_EQ(m_view.GetViewport().GetZoom(), 300);
}

TEST_F(ScrollTest, ZoomCommandsStepFitAndComeBackToActualSize) {
  AddLargeDrawing();
  Command(ID_VIEW_ZOOM_OUT);
  EXPECT_EQ(m_view.GetViewport().GetZoom(), 75);
  Command(ID_VIEW_ZOOM_IN);
  Command(ID_VIEW_ZOOM_IN);
  EXPECT_EQ(m_view.GetViewport().GetZoom(), 125);
  Command(ID_VIEW_ZOOM_FIT);
  EXPECT_LT(m_view.GetViewport().GetZoom(), 100);
  const RECT rcShown = m_view.Features().Zoom().GetShownRect(), rcExtent = DrawingExtent(&Model());
  EXPECT_TRUE(rcShown.left <= rcExtent.left && rcShown.top <= rcExtent.top && rcExtent.right <= rcShown.right &&
              rcExtent.bottom <= rcShown.bottom)
      << "the whole drawing shows";
  Command(ID_VIEW_ZOOM_ACTUAL);
  EXPECT_EQ(m_view.GetViewport().GetZoom(), 100);
  // The ends of the steps disable their command.
  for (int i = 0; i < 12; ++i) Command(ID_VIEW_ZOOM_OUT);
  CCmdUI out(ID_VIEW_ZOOM_OUT), in(ID_VIEW_ZOOM_IN);
  UpdateViewCommandUI(m_view, &out);
  EXPECT_EQ(m_view.GetViewport().GetZoom(), 25);
  EXPECT_FALSE(out.m_bEnabled);
  for (int i = 0; i < 12; ++i) Command(ID_VIEW_ZOOM_IN);
  UpdateViewCommandUI(m_view, &in);
  EXPECT_EQ(m_view.GetViewport().GetZoom(), 400);
  EXPECT_FALSE(in.m_bEnabled);
}

// "Ver todo el dibujo" shows the drawing with a grid cell around it, enlarging a small
// one up to 200 %, and never the blank area left of or above the canvas's start. The
// canvas reaches as far beyond the drawing as the fit shows, so that a scroll bar comes
// only where the fit leaves the blank stretch from the origin to the drawing out.
TEST_F(ScrollTest, FittingShowsTheDrawingWithAGridCellAroundItAndNothingBeforeTheOrigin) {
  const struct {
    const char* pszName;
    std::vector<POINT> symbols;
    int nZoom;  // 0: any fitted zoom
    bool bHorizontalBar, bVerticalBar;
  } kCases[] = {
      {"one gate near the origin", {Pt(213, 178)}, ZOOM_FIT_MAX, false, false},
      {"two gates, two columns in", {Pt(213, 178), Pt(701, 382)}, 0, true, false},
      {"a drawing from the first grid point", {Pt(91, 76), Pt(701, 484)}, 0, false, false},
      {"a large drawing", {Pt(91, 76), Pt(2043, 1504)}, 0, false, false},
      {"far from the origin", {Pt(3021, 2320), Pt(3265, 2422)}, 0, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CViewScene scene;
    for (const POINT& pt : c.symbols) scene.Add(KIND_NOT, pt);
    scene.m_view.OnUpdate();
    scene.Command(ID_VIEW_ZOOM_IN);
    scene.Command(ID_VIEW_ZOOM_FIT);
    if (c.nZoom != 0) {
      EXPECT_EQ(scene.m_view.GetViewport().GetZoom(), c.nZoom);
    }
    EXPECT_LE(scene.m_view.GetViewport().GetZoom(), ZOOM_FIT_MAX);
    RECT rcWanted = DrawingExtent(&scene.Model());
    InflateRect(&rcWanted, GRID_STEP_X, GRID_STEP_Y);
    rcWanted.left = std::max(rcWanted.left, 0);
    rcWanted.top = std::max(rcWanted.top, 0);
    const RECT rcShown = scene.m_view.Features().Zoom().GetShownRect();
    EXPECT_GE(rcShown.left, 0);
    EXPECT_GE(rcShown.top, 0);
    EXPECT_TRUE(rcShown.left <= rcWanted.left && rcShown.top <= rcWanted.top && rcWanted.right <= rcShown.right &&
                rcWanted.bottom <= rcShown.bottom)
        << "the drawing and its margin show";
    EXPECT_EQ(scene.m_wnd.IsScrollBarShown(SB_HORZ), c.bHorizontalBar);
    EXPECT_EQ(scene.m_wnd.IsScrollBarShown(SB_VERT), c.bVerticalBar);
    // Actual size keeps the middle of what was shown, as far as the canvas allows.
    const POINT ptMiddle = scene.m_view.GetViewport().ToDrawing(Pt(512, 384));
    scene.Command(ID_VIEW_ZOOM_ACTUAL);
    const RECT rcActual = scene.m_view.Features().Zoom().GetShownRect();
    EXPECT_GE(rcActual.left, 0);
    EXPECT_GE(rcActual.top, 0);
    const RECT rcCanvas = scene.m_view.Features().Zoom().GetCanvasRect();
    if (rcActual.left > rcCanvas.left && rcActual.right < rcCanvas.right) {
      EXPECT_NEAR(scene.m_view.GetViewport().ToDrawing(Pt(512, 384)).x, ptMiddle.x, 1);
    }
    if (rcActual.top > rcCanvas.top && rcActual.bottom < rcCanvas.bottom) {
      EXPECT_NEAR(scene.m_view.GetViewport().ToDrawing(Pt(512, 384)).y, ptMiddle.y, 1);
    }
  }
}

// Zooming out about a point away from the origin never shows the area before it.
TEST_F(ScrollTest, ZoomingOutAwayFromTheOriginStopsAtTheCanvasStart) {
  Add(KIND_NOT, Pt(213, 178));
  m_view.OnUpdate();
  for (int i = 0; i < 4; ++i) {
    m_wnd.Wheel(Pt(900, 700), -1, MK_CONTROL);
    EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(0, 0)) << m_view.GetViewport().GetZoom() << " %";
  }
  Command(ID_VIEW_ZOOM_ACTUAL);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(0, 0));
  EXPECT_FALSE(m_wnd.IsScrollBarShown(SB_HORZ));
  EXPECT_FALSE(m_wnd.IsScrollBarShown(SB_VERT));
}

// A file opened before the window has its size (at start-up) shows from the origin once
// the window has it, when the drawing fits.
TEST(ScrollOpening, ADrawingThatFitsShowsFromTheOriginOnceTheWindowHasItsSize) {
  CViewScene scene;
  scene.m_wnd.Resize(RECT{0, 0, 120, 60});
  scene.Add(KIND_NOT, Pt(213, 178));  // its first symbol on the second row
  scene.m_view.OnUpdate();
  scene.m_wnd.Resize(RECT{0, 0, 1024, 768});
  EXPECT_EQ(scene.m_view.GetViewport().GetScroll(), Pt(0, 0));
  // Once the user scrolled, a new size leaves the view where it is.
  scene.Add(KIND_NOT, Pt(2043, 1504));
  scene.m_wnd.Resize(RECT{0, 0, 1024, 768});
  scene.m_wnd.Wheel(Pt(500, 400), -2);
  const POINT ptScrolled = scene.m_view.GetViewport().GetScroll();
  scene.m_wnd.Resize(RECT{0, 0, 1000, 700});
  EXPECT_EQ(scene.m_view.GetViewport().GetScroll(), ptScrolled);
}

TEST_F(ScrollTest, OpeningShowsTheTopLeftSymbolAt100) {
  struct Case {
    POINT ptSymbol;
    bool bFromOrigin;
  };
  const Case kCases[] = {
      {Pt(335, 178), true},     // within the window: from the origin, as always
      {Pt(5093, 3136), false},  // far away
      {Pt(-500, -300), false},  // before the origin
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.ptSymbol.x << "," << c.ptSymbol.y);
    CViewScene scene;
    scene.m_wnd.Wheel(Pt(0, 0), 3, MK_CONTROL);
    CLogicSymbol* p = scene.Add(KIND_ENCODER8, c.ptSymbol);
    scene.m_view.OnUpdate();
    EXPECT_EQ(scene.m_view.GetViewport().GetZoom(), 100);
    const RECT rcExtent = SymbolExtent(*p);
    EXPECT_TRUE(PtInRect(scene.m_view.Features().Zoom().GetShownRect(), Pt(rcExtent.left, rcExtent.top)));
    if (c.bFromOrigin) {
      EXPECT_EQ(scene.m_view.GetViewport().GetScroll(), Pt(0, 0));
    }
  }
}

TEST_F(ScrollTest, TheMiddleButtonDragsTheCanvasWithTheMouseHeld) {
  AddLargeDrawing();
  m_wnd.MButtonDown(Pt(500, 400));
  EXPECT_TRUE(m_wnd.m_bCaptured);
  m_wnd.MouseMove(Pt(380, 330), MK_MBUTTON);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(120, 70));
  m_wnd.MouseMove(Pt(600, 600), MK_MBUTTON);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(0, 0)) << "not before the canvas";
  m_wnd.MButtonUp(Pt(600, 600));
  EXPECT_FALSE(m_wnd.m_bCaptured);
  EXPECT_EQ(Model().GetSymbols()[0]->Pos(), Pt(91, 76)) << "panning moves no symbol";
}

TEST_F(ScrollTest, CarryingBeyondTheDrawingGrowsTheCanvas) {
  AddLargeDrawing();
  CLogicSymbol* p = Model().GetSymbols()[0].get();
  const int nRangeBefore = m_wnd.m_scrollBars[SB_HORZ].nMax;
  m_wnd.Scroll(SB_HORZ, nRangeBefore);
  m_wnd.LButtonDown(m_view.GetViewport().ToScreen(p->Pos()));  // off the window: the capture holds it
  const POINT ptEdge = Pt(1020, 300);
  m_wnd.MouseMove(ptEdge, MK_LBUTTON);
  m_wnd.FireTimer(TIMER_AUTOSCROLL, 20);
  EXPECT_EQ(m_view.GetViewport().GetScroll().x, nRangeBefore + 20 * AutoScrollStep(1023 - ptEdge.x));
  m_wnd.LButtonUp(ptEdge);
  EXPECT_EQ(m_wnd.m_nBeeps, 0);
  EXPECT_GT(m_wnd.m_scrollBars[SB_HORZ].nMax, nRangeBefore);
  // Back at the origin, the scroll bar still reaches the dropped symbol.
  m_wnd.Scroll(SB_HORZ, 0);
  m_wnd.Scroll(SB_HORZ, m_wnd.m_scrollBars[SB_HORZ].nMax);
  EXPECT_TRUE(PtInRect(m_view.Features().Zoom().GetShownRect(), p->Pos()));
}

// Auto-scroll starts some 20 pixels and more from every edge, the faster the closer the
// cursor is to the edge (a symbol held 25 pixels from the right edge scrolls too).
TEST_F(ScrollTest, ADragNearAnyEdgeScrollsFasterTheCloserItIs) {
  AddLargeDrawing();
  m_wnd.Scroll(SB_HORZ, 500);
  m_wnd.Scroll(SB_VERT, 500);
  const RECT rc = m_wnd.m_rcClient;
  const int xMid = rc.right / 2, yMid = rc.bottom / 2;
  struct Case {
    const char* pszName;
    POINT pt;
    POINT ptStep;
  };
  const Case kCases[] = {
      {"25 px from the right", Pt(rc.right - 1 - 25, yMid), Pt(AutoScrollStep(25), 0)},
      {"on the right edge", Pt(rc.right - 1, yMid), Pt(AUTOSCROLL_MAX_STEP, 0)},
      {"10 px from the left", Pt(10, yMid), Pt(-AutoScrollStep(10), 0)},
      {"20 px from the top", Pt(xMid, 20), Pt(0, -AutoScrollStep(20))},
      {"5 px from the bottom", Pt(xMid, rc.bottom - 1 - 5), Pt(0, AutoScrollStep(5))},
      {"in a corner", Pt(2, 3), Pt(-AutoScrollStep(2), -AutoScrollStep(3))},
      {"30 px from every edge", Pt(30, 30), Pt(0, 0)},
  };
  EXPECT_GT(AutoScrollStep(5), AutoScrollStep(20));
  EXPECT_GT(AutoScrollStep(20), 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    m_wnd.Scroll(SB_HORZ, 500);
    m_wnd.Scroll(SB_VERT, 500);
    m_wnd.LButtonDown(Pt(xMid, yMid));  // a band follows the mouse
    m_wnd.MouseMove(c.pt, MK_LBUTTON);
    EXPECT_EQ(m_wnd.IsTimerRunning(TIMER_AUTOSCROLL), c.ptStep != Pt(0, 0));
    if (m_wnd.IsTimerRunning(TIMER_AUTOSCROLL)) {
      m_wnd.FireTimer(TIMER_AUTOSCROLL);
      EXPECT_EQ(m_view.GetViewport().GetScroll(), Plus(Pt(500, 500), c.ptStep.x, c.ptStep.y));
    }
    m_wnd.LButtonUp(c.pt);
    m_view.OnEscape();
  }
}

TEST_F(ScrollTest, APrototypeAtAnEdgeScrollsOnlyWhileTheCursorIsInTheWindow) {
  AddLargeDrawing();
  Command(ID_TOOL_NOT);
  m_wnd.MouseMove(Pt(500, 760));
  ASSERT_TRUE(m_wnd.IsTimerRunning(TIMER_AUTOSCROLL));
  m_wnd.FireTimer(TIMER_AUTOSCROLL);
  const int nStep = AutoScrollStep(767 - 760);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(0, nStep));
  m_wnd.m_ptCursor = Pt(500, 800);  // left the window: no capture, no more scrolling
  m_wnd.FireTimer(TIMER_AUTOSCROLL);
  EXPECT_EQ(m_view.GetViewport().GetScroll(), Pt(0, nStep));
  EXPECT_FALSE(m_wnd.IsTimerRunning(TIMER_AUTOSCROLL));
}

// ---------------------------------------------------------------------------
// Painting through the viewport

TEST_F(ScrollTest, AtTwiceTheSizeTheContextIsScaledAndOnlyWhatShowsIsDrawn) {
  CLogicSymbol* pNear = Add(KIND_NOT, Pt(213, 178));
  Add(KIND_NOT, Pt(2043, 1504));
  m_view.OnUpdate();
  m_wnd.Wheel(Pt(0, 0), 3, MK_CONTROL);
  ASSERT_EQ(m_view.GetViewport().GetZoom(), 200);
  auto pDC = m_wnd.Paint();
  const auto scales = pDC->CallsOf("SetViewScale");
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_EQ(scales[0].nArg, 200);
  EXPECT_EQ(pDC->Count("DrawTransparent"), 1) << "the far gate lies outside the window";
  EXPECT_EQ(pDC->Count("Ellipse"), static_cast<int>(pNear->Inputs().size() + pNear->Outputs().size()));
  // At 100 % from the origin the context is left as it comes.
  Command(ID_VIEW_ZOOM_ACTUAL);
  m_wnd.Scroll(SB_HORZ, 0);
  m_wnd.Scroll(SB_VERT, 0);
  EXPECT_EQ(m_wnd.Paint()->Count("SetViewScale"), 0);
}

TEST_F(ScrollTest, ALinkOutsideTheWindowStillTakesItsLanes) {
  // Both links run from the left column to the right one: the far link, first in the list,
  // takes the channels' first lanes, and the near one the next, whether or not the far one
  // shows.
  CLogicSymbol* pFarData = Add(KIND_DATA, Pt(91, 1402));
  CLogicSymbol* pFarNot = Add(KIND_NOT, Pt(335, 1504));
  CLogicSymbol* pData = Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* pNot = Add(KIND_NOT, Pt(335, 178));
  Connect(pFarData->Outputs()[0].get(), pFarNot->Inputs()[0].get());
  Connect(pData->Outputs()[0].get(), pNot->Inputs()[0].get());
  m_view.OnUpdate();
  const auto shown = m_wnd.Paint()->CallsOf("Polyline");
  ASSERT_EQ(shown.size(), 1u) << "the far link lies outside the window";
  CRecordingDC whole;
  PaintDocumentCanvas(&whole, m_doc, RECT{0, 0, 2000, 2000});
  const auto all = whole.CallsOf("Polyline");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(shown[0].pts, all[1].pts);
  EXPECT_NE(all[0].pts[1].x, all[1].pts[1].x) << "the two links share a channel";
}

}  // namespace
