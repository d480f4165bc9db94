/*
 * Checks the six-point path of a link, and the lane counters that keep links sharing a channel
 * apart. A route leaves its start horizontally, goes down or up a column channel, crosses along a
 * row channel, and reaches its end through a second column channel. Each route also takes lanes in
 * the counters, so the result depends on the links routed before it until the counters are reset.
 * The last test draws through the same routing and checks the pen.
 */
#include <gtest/gtest.h>

#include <climits>

#include "editor/link_router.h"
#include "tests/fakes/recording_dc.h"

namespace {

using Route = std::vector<POINT>;

class LinkRouter : public ::testing::Test {
 protected:
  // Routes through the lanes of the paint in progress.
  Route RouteOf(POINT from, POINT to) {
    // RouteLink fills all six points even when some coincide, so the whole array can be copied.
    POINT out[6];
    RouteLink(m_lanes, from, to, out);
    return Route(out, out + 6);
  }
  // A new paint: every lane free again.
  void NewPaint() { m_lanes = CLinkLanes{}; }

  // The fixture is built anew for each test, so the first route of a test finds every lane free.
  CLinkLanes m_lanes;
};

TEST_F(LinkRouter, LaneOffsetsAlternateLeftAndRight) {
  // Odd counters go left and even ones right, 6 pixels further for each pair: counter 3 gives -12
  // and counter 4 gives 12.
  const int expected[] = {0, -6, 6, -12, 12, -18, 18};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(LinkLaneOffset(c), expected[c]) << c;
}

TEST_F(LinkRouter, LinksSharingChannelsTakeLanesSixPixelsApart) {
  EXPECT_EQ(RouteOf({118, 76}, {308, 178}),
            (Route{{118, 76}, {152, 76}, {152, 127}, {274, 127}, {274, 178}, {308, 178}}));
  EXPECT_EQ(RouteOf({118, 76}, {308, 178}),
            (Route{{118, 76}, {146, 76}, {146, 121}, {268, 121}, {268, 178}, {308, 178}}));
  EXPECT_EQ(RouteOf({118, 76}, {308, 178}),
            (Route{{118, 76}, {158, 76}, {158, 133}, {280, 133}, {280, 178}, {308, 178}}));
  EXPECT_EQ(m_lanes.ColumnTaken(2), 3);
  EXPECT_EQ(m_lanes.ColumnTaken(4), 3);
  EXPECT_EQ(m_lanes.RowTaken(2), 3);
  NewPaint();
  EXPECT_EQ(RouteOf({118, 76}, {308, 178})[1], (POINT{152, 76}));
}

TEST_F(LinkRouter, EqualColumnsRunStraightDownAndTakeTheColumnTwice) {
  const Route expected{{118, 76}, {152, 76}, {152, 178}, {152, 178}, {152, 178}, {186, 178}};
  EXPECT_EQ(RouteOf({118, 76}, {186, 178}), expected);
  EXPECT_EQ(m_lanes.ColumnTaken(2), 2);
  EXPECT_EQ(m_lanes.TotalRowsTaken(), 0);
  // The next link in that column lies 6 right of it (counter 2).
  EXPECT_EQ(RouteOf({118, 76}, {186, 178})[1], (POINT{158, 76}));
}

TEST_F(LinkRouter, AnEndOnABandBorderOrOutsideTheBandsUsesTheTopChannel) {
  for (int y : {0, 51, 102, -40, 51 * 39 + 10}) {
    // Lanes are freed before each route; otherwise the second one would be shifted 6 pixels and
    // miss the plain channel positions.
    NewPaint();
    EXPECT_EQ(RouteOf({118, 280}, {308, y})[2], (POINT{152, 25})) << y;
    NewPaint();
    EXPECT_EQ(RouteOf({118, y}, {308, 280})[3], (POINT{274, 25})) << y;
  }
}

TEST_F(LinkRouter, RowChannelIsAboveTheUpperEnd) {
  // Upper end in band 4 (even): row line 4; in band 5 (odd): the row line below it, 6.
  EXPECT_EQ(RouteOf({118, 230}, {308, 500})[2].y, 25 + 51 * 4);
  // This link uses another row line than the one before, so its y has no lane shift although the
  // start column is shared.
  EXPECT_EQ(RouteOf({118, 280}, {308, 500})[2].y, 25 + 51 * 6);
}

TEST_F(LinkRouter, TargetsInTheLeftmostColumnUseColumnLineZero) {
  // A link back to x <= 91 runs its last vertical in channel 0 (x = 30).
  EXPECT_EQ(RouteOf({240, 76}, {64, 178}), (Route{{240, 76}, {274, 76}, {274, 127}, {30, 127}, {30, 178}, {64, 178}}));
  EXPECT_EQ(m_lanes.ColumnTaken(0), 1);
  EXPECT_EQ(RouteOf({240, 76}, {91, 178})[3].x, 24);  // next lane of channel 0
}

TEST_F(LinkRouter, ExtremeCoordinatesStayInsideTheCounterTables) {
  const int values[] = {INT_MIN, INT_MIN + 1, -1000000, -1,   0,    1,       29,          30,
                        91,      92,          1982,     1983, 2000, 1000000, INT_MAX - 1, INT_MAX};
  int nLinks = 0;
  for (int x1 : values)
    for (int y1 : values)
      for (int x2 : values)
        for (int y2 : {INT_MIN, 0, 76, 1960, 1989, 1990, INT_MAX}) {
          // The lanes are not freed inside the loops, so the counters climb through 16 * 16 * 16 *
          // 7 = 28672 links while both ends must stay exact.
          const Route r = RouteOf({x1, y1}, {x2, y2});
          ++nLinks;
          EXPECT_EQ(r.front(), (POINT{x1, y1}));
          EXPECT_EQ(r.back(), (POINT{x2, y2}));
        }
  // Every link takes exactly two column lanes; the last column line is 32.
  EXPECT_EQ(m_lanes.TotalColumnsTaken(), 2 * nLinks);
  EXPECT_GT(m_lanes.ColumnTaken(32), 0);
  EXPECT_GT(m_lanes.RowTaken(38), 0);
  EXPECT_GT(m_lanes.RowTaken(0), 0);
  NewPaint();
  // With the lanes free again, a start at INT_MAX is held to the last column line, at x = 1982.
  EXPECT_EQ(RouteOf({INT_MAX, 76}, {INT_MAX, 178})[1].x, 30 + 61 * 32);
}

TEST_F(LinkRouter, DrawLinkColoursByValueOrSelectionAndPutsThePenBack) {
  struct Case {
    int nValue;
    BOOL bSelected;
    COLORREF cr;
  };
  // Selection wins over the value and gives black; otherwise 0 is blue and any other value, such
  // as -7, is red.
  for (const Case& c : {Case{0, FALSE, RGB(0, 0, 255)}, Case{1, FALSE, RGB(255, 0, 0)}, Case{-7, FALSE, RGB(255, 0, 0)},
                        Case{1, TRUE, RGB(0, 0, 0)}, Case{0, TRUE, RGB(0, 0, 0)}}) {
    NewPaint();
    CRecordingDC dc;
    // A pen unlike any that DrawLink uses, so that the last check can tell whether it was put
    // back.
    const CPen original{PS_DOT, 1, RGB(1, 2, 3)};
    dc.SelectPen(original);
    dc.ClearCalls();
    DrawLink(&dc, m_lanes, c.nValue, c.bSelected, POINT{118, 76}, POINT{308, 178});
    const auto lines = dc.CallsOf("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].state.pen, (CPen{PS_SOLID, 2, c.cr})) << c.nValue << c.bSelected;
    EXPECT_EQ(lines[0].pts, (Route{{118, 76}, {152, 76}, {152, 127}, {274, 127}, {274, 178}, {308, 178}}));
    EXPECT_EQ(dc.State().pen, original);
  }
}

}  // namespace
