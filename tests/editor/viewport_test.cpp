// The viewport: drawing points to window pixels and back at every zoom and scroll, the
// pick distances, the zoom steps and the fitted zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>

#include "editor/viewport.h"

namespace {

// One row of the table: a scroll position and a zoom in percent, with the results expected from
// them. The scroll counts window pixels after zooming: at 300 percent, x = 1067 becomes 3201, and
// less the scroll of 3000 shows at 201.
struct ViewportCase {
  const char* name;
  CViewport viewport;
  POINT ptDrawing;  // a grid point
  POINT ptScreen;   // where it shows
  // Rounded up, and never below 6: at 33 percent 600 / 33 gives 19, while at 300 percent it stays
  // 6 instead of shrinking to 2.
  int nPickRadius;  // 6 window pixels in drawing units
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewportCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.name; }

class ViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportTest, GridPointsShowWhereTheZoomAndScrollPutThemAndComeBack) {
  const ViewportCase& c = GetParam();
  EXPECT_EQ(c.viewport.ToScreen(c.ptDrawing), c.ptScreen);
  EXPECT_EQ(c.viewport.ToDrawing(c.ptScreen), c.ptDrawing);
  EXPECT_EQ(c.viewport.ToScreen(c.viewport.ToDrawing(c.ptScreen)), c.ptScreen) << "no drift on a round trip";
  EXPECT_EQ(c.viewport.ScreenDistance(6), c.nPickRadius);
  // The drawing area a window shows holds the drawing points of its corners.
  const RECT rcShown = c.viewport.ToDrawing(RECT{0, 0, 800, 600});
  EXPECT_EQ((POINT{rcShown.left, rcShown.top}), c.viewport.ToDrawing(POINT{0, 0}));
  EXPECT_TRUE(PtInRect(rcShown, c.viewport.ToDrawing(POINT{799, 599})));
  // PtInRect leaves out the right and bottom edges. When zoomed in, neighbouring pixels can fall
  // on the same drawing unit, so the point is taken a pick radius further out to be clear of the
  // edge.
  EXPECT_FALSE(PtInRect(rcShown, c.viewport.ToDrawing(POINT{801 + c.nPickRadius, 300})));
}

// The drawing points are picked to land on whole pixels, since the round trip is compared exactly:
// at 50 percent 336 gives 168, where 335 would give 167.5. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    ZoomAndScroll, ViewportTest,
    ::testing::Values(
        ViewportCase{"Actual", CViewport{}, POINT{335, 178}, POINT{335, 178}, 6},
        ViewportCase{"Half", CViewport{POINT{0, 0}, 50}, POINT{336, 178}, POINT{168, 89}, 12},
        ViewportCase{"Third", CViewport{POINT{0, 0}, 33}, POINT{300, 300}, POINT{99, 99}, 19},
        ViewportCase{"Quarter", CViewport{POINT{0, 0}, 25}, POINT{336, 176}, POINT{84, 44}, 24},
        ViewportCase{"ThreeTimes", CViewport{POINT{0, 0}, 300}, POINT{335, 178}, POINT{1005, 534}, 6},
        ViewportCase{"Scrolled", CViewport{POINT{1000, 2000}, 100}, POINT{1067, 2116}, POINT{67, 116}, 6},
        ViewportCase{"ScrolledAtThreeTimes", CViewport{POINT{3000, 6000}, 300}, POINT{1067, 2116}, POINT{201, 348}, 6},
        ViewportCase{"ScrolledBeforeTheOrigin", CViewport{POINT{-200, -100}, 200}, POINT{91, 76}, POINT{382, 252}, 6}),
    [](const ::testing::TestParamInfo<ViewportCase>& info) { return std::string(info.param.name); });

TEST(ViewportZoomAbout, ThePointUnderThePointerStaysAndZoomsStayInRange) {
  CViewport viewport(POINT{120, -40}, 100);
  const POINT ptPointer{300, 200};
  const POINT ptUnder = viewport.ToDrawing(ptPointer);
  // From 100 percent up a pixel covers at most one drawing unit, so the match is exact. The
  // pointer stands over (420, 160); at 125 percent that is (525, 200), and a scroll of (225, 0)
  // keeps it there.
  for (int nZoom : {125, 400, 200, 100}) {
    viewport.ZoomAbout(nZoom, ptPointer);
    EXPECT_EQ(viewport.GetZoom(), nZoom);
    EXPECT_EQ(viewport.ToDrawing(ptPointer), ptUnder) << nZoom;
  }
  // Where a window pixel covers several drawing units, the point stays within one pixel.
  for (int nZoom : {33, 25, 67}) {
    // Read again for each zoom, so that the rounding of one step is not charged to the next.
    const POINT ptBefore = viewport.ToDrawing(ptPointer);
    const int nPixel = viewport.ToDrawingLength(1);
    viewport.ZoomAbout(nZoom, ptPointer);
    // The coarser of the two zooms sets the tolerance: going from 25 to 67 percent, the 4 units of
    // a pixel at 25 count.
    const int nReach = std::max(nPixel, viewport.ToDrawingLength(1));
    EXPECT_LE(std::abs(viewport.ToDrawing(ptPointer).x - ptBefore.x), nReach) << nZoom;
    EXPECT_LE(std::abs(viewport.ToDrawing(ptPointer).y - ptBefore.y), nReach) << nZoom;
  }
  viewport.ZoomAbout(10000, ptPointer);
  EXPECT_EQ(viewport.GetZoom(), ZOOM_MAX);
  // Zoom is a divisor in ToDrawing, so 0 must be raised to the minimum and not stored.
  viewport.ZoomAbout(0, ptPointer);
  EXPECT_EQ(viewport.GetZoom(), ZOOM_FIT_MIN);
}

// The sum of pixel and scroll needs 64 bits before it is scaled. Results too large for an int stop
// at INT_MAX or INT_MIN instead of wrapping round.
TEST(ViewportZoomAbout, CoordinatesAtTheEndsOfTheRangeDoNotOverflow) {
  const CViewport viewport(POINT{INT_MAX, INT_MIN}, ZOOM_MAX);
  EXPECT_EQ(viewport.ToDrawing(POINT{INT_MAX, INT_MAX}).x, (int64_t{INT_MAX} * 2) * 100 / ZOOM_MAX);
  EXPECT_EQ(viewport.ToScreen(POINT{INT_MAX, INT_MIN}), (POINT{INT_MAX, INT_MIN}));
  EXPECT_EQ(CViewport(POINT{}, ZOOM_FIT_MIN).ToDrawingLength(INT_MAX), INT_MAX);
}

// A zoom need not be in the table: 60 goes in to 67 and out to 50. Below the first step, zooming
// out returns the value unchanged, because moving to 25 would enlarge the drawing.
TEST(ViewportZoomSteps, StepsGoThroughTheTableAndStopAtItsEnds) {
  EXPECT_EQ(NextZoomIn(100), 125);
  EXPECT_EQ(NextZoomIn(300), 400);
  EXPECT_EQ(NextZoomIn(400), 400);
  EXPECT_EQ(NextZoomIn(60), 67) << "a fitted zoom between steps goes to the next one";
  EXPECT_EQ(NextZoomIn(10), 25);
  EXPECT_EQ(NextZoomOut(100), 75);
  EXPECT_EQ(NextZoomOut(33), 25);
  EXPECT_EQ(NextZoomOut(25), 25);
  EXPECT_EQ(NextZoomOut(60), 50);
  EXPECT_EQ(NextZoomOut(10), 10) << "a fitted zoom below the steps does not zoom out further";
}

// The tighter direction decides, rounded down so that the whole drawing fits: 1000 / 3000 gives
// 33. A 500 x 300 drawing would fit at 204 percent but stops at 100, and an empty one, which has
// no ratio, also gets 100.
TEST(ViewportZoomSteps, TheFittedZoomShowsAllAndNeverExceedsActualSize) {
  struct Case {
    SIZE drawing, window;
    int nZoom;
  };
  for (const Case& c :
       {Case{{500, 300}, {1024, 768}, 100}, Case{{2048, 768}, {1024, 768}, 50}, Case{{1000, 3000}, {1000, 1000}, 33},
        Case{{100000, 100}, {1000, 1000}, ZOOM_FIT_MIN}, Case{{0, 0}, {1000, 1000}, 100}}) {
    SCOPED_TRACE(::testing::Message() << c.drawing.cx << "x" << c.drawing.cy);
    EXPECT_EQ(FitZoom(c.drawing, c.window), c.nZoom);
  }
}

}  // namespace
