/*
 * Checks how a symbol paints itself and how the grid snaps points and draws dots, by asking a
 * recording device context which calls it received. Each recorded call carries the state and
 * bitmap it ran with, so a test sees what was in force at the blit, not just what is left at the
 * end. Calls add up on a context, so setup calls must be cleared before an exact sequence is
 * compared.
 */
#include <gtest/gtest.h>

#include "model/bitmap_tools.h"
#include "model/grid.h"
#include "tests/fakes/recording_dc.h"
#include "tests/model/model_fixtures.h"

namespace {

// The ops of the calls, in order, leaving out the state queries of the fake.
std::vector<std::string> Ops(const CRecordingDC& dc) {
  std::vector<std::string> ops;
  for (const auto& c : dc.Calls()) ops.push_back(c.op);
  return ops;
}

TEST(SymbolImage, DrawSetsTheModesThenBlitsThenDotsInputsBeforeOutputs) {
  CTestSymbol s(KIND_AND, 100, 100, 2, 1);
  s.Inputs()[1]->m_nValue = 3;
  CRecordingDC dc;
  // These modes differ from the ones expected at the blit, so a Draw that left them alone would
  // fail.
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetBkMode(TRANSPARENT);
  dc.ClearCalls();
  // Each dot selects its own brush and then puts the old one back, hence three calls per dot in
  // the sequence below.
  const CBrush before = dc.State().brush;
  s.Draw(&dc);

  EXPECT_EQ(Ops(dc), (std::vector<std::string>{"SetBkMode", "SetROP2", "SetMapMode", "LoadBitmap", "DrawTransparent",
                                               "SelectBrush", "Ellipse", "SelectBrush", "SelectBrush", "Ellipse",
                                               "SelectBrush", "SelectBrush", "Ellipse", "SelectBrush"}));
  const auto blit = dc.CallsOf("DrawTransparent").at(0);
  EXPECT_EQ(blit.state.nBkMode, OPAQUE);
  EXPECT_EQ(blit.state.nROP2, R2_COPYPEN);
  EXPECT_EQ(blit.state.nMapMode, MM_TEXT);
  EXPECT_EQ(blit.rc, (RECT{70, 75, 130, 125}));
  // A 60 x 50 rectangle receives the 61 x 51 AND picture: the DC stretches it.
  EXPECT_EQ(blit.bitmap.m_nId, 314);
  EXPECT_EQ(blit.bitmap.m_size, (SIZE{61, 51}));

  const auto dots = dc.CallsOf("Ellipse");
  ASSERT_EQ(dots.size(), 3u);
  // A dot reaches 4 pixels left and up of its contact and 5 right and down: 73 - 4 = 69 and 73 + 5
  // = 78.
  EXPECT_EQ(dots[0].rc, (RECT{69, 89, 78, 98}));     // input (73, 93)
  EXPECT_EQ(dots[1].rc, (RECT{69, 103, 78, 112}));   // input (73, 107)
  EXPECT_EQ(dots[2].rc, (RECT{123, 96, 132, 105}));  // output (127, 100)
  EXPECT_EQ(dots[0].state.brush.crColor, RGB(0, 0, 255));
  EXPECT_EQ(dots[1].state.brush.crColor, RGB(255, 0, 0));  // any nonzero value is high
  EXPECT_EQ(s.Inputs()[0]->m_rcDot, (RECT{69, 89, 78, 98}));
  EXPECT_EQ(dc.State().brush, before);
  // The settings stay on the context.
  EXPECT_EQ(dc.State().nMapMode, MM_TEXT);
  EXPECT_EQ(dc.State().nBkMode, OPAQUE);
}

TEST(SymbolImage, FloatingOrSelectedSymbolsAreSilhouettes) {
  struct Case {
    BOOL bFloating, bSelected;
    const char* op;
  };
  for (const Case& c : {Case{FALSE, FALSE, "DrawTransparent"}, Case{TRUE, FALSE, "DrawSilhouette"},
                        Case{FALSE, TRUE, "DrawSilhouette"}, Case{TRUE, TRUE, "DrawSilhouette"}}) {
    CTestSymbol s(KIND_NOT, 100, 100, 1, 1);
    s.m_bFloating = c.bFloating;
    s.m_bSelected = c.bSelected;
    CRecordingDC dc;
    s.DrawImage(&dc);
    EXPECT_EQ(dc.Count(c.op), 1) << c.bFloating << c.bSelected;
    // The sum rules out painting both ways, one over the other, which the count above would let
    // through.
    EXPECT_EQ(dc.Count("DrawTransparent") + dc.Count("DrawSilhouette"), 1);
  }
}

TEST(SymbolImage, OnlyTheLowSixteenBitsNameThePicture) {
  CTestSymbol s(KIND_MACRO, 100, 100, 0, 0);
  // 0x10000 sets only bit 16, so cutting the id to its low sixteen bits leaves 344.
  s.m_nBitmapId = 0x10000 + 344;
  CRecordingDC dc;
  s.DrawImage(&dc);
  ASSERT_EQ(dc.Count("DrawTransparent"), 1);
  EXPECT_EQ(dc.CallsOf("DrawTransparent")[0].bitmap.m_nId, 344);
  EXPECT_EQ(dc.CallsOf("DrawTransparent")[0].bitmap.m_size, (SIZE{91, 91}));
}

TEST(SymbolImage, ReversedBoundsReachTheBlitReversedSoThePictureMirrors) {
  CTestSymbol s(KIND_NOT, 0, 0, 0, 0);
  // Left 30 exceeds right -30 and top 25 exceeds bottom -25. Offset must add 100 to each edge
  // without sorting them, or the mirroring is lost.
  s.m_rcBounds = RECT{30, 25, -30, -25};
  s.Offset(100, 100);
  CRecordingDC dc;
  s.DrawImage(&dc);
  EXPECT_EQ(dc.CallsOf("DrawTransparent").at(0).rc, (RECT{130, 125, 70, 75}));
}

TEST(SymbolImage, AMissingPictureDrawsNothing) {
  CTestSymbol s(KIND_TEXT, 100, 100, 0, 0);  // bitmap id 0
  CRecordingDC dc;
  s.DrawImage(&dc);
  EXPECT_EQ(dc.Count("DrawTransparent") + dc.Count("DrawSilhouette"), 0);
}

TEST(BitmapTools, DelegatesBothBlitsWithTheLoadedPicture) {
  CRecordingDC dc;
  CBitmapTools tools;
  ASSERT_TRUE(tools.LoadBitmap(&dc, 338));
  EXPECT_EQ(tools.m_size, (SIZE{91, 91}));
  tools.DrawSilhouette(&dc, RECT{0, 0, -91, 91});
  tools.DrawTransparent(&dc, RECT{5, 5, 10, 10});
  EXPECT_EQ(dc.CallsOf("DrawSilhouette").at(0).rc, (RECT{0, 0, -91, 91}));
  EXPECT_EQ(dc.CallsOf("DrawSilhouette").at(0).bitmap.m_nId, 338);
  EXPECT_EQ(dc.CallsOf("DrawTransparent").at(0).bitmap.m_nId, 338);
  CBitmapTools none;
  EXPECT_FALSE(none.LoadBitmap(&dc, 9999));
}

// Where bSnaps is FALSE, result repeats pt, since a refused snap must leave the point untouched.
struct SnapCase {
  POINT pt;
  RECT rc;
  BOOL bSnaps;
  POINT result;
};

TEST(Grid, SnapsOnlyStrictlyWithinTenPixelsOfAUsedPoint) {
  const RECT screen{0, 0, 800, 600};
  // The cases fit points at x = 30 + 61 * column and y = 25 + 51 * row, so column 1, row 1 is (91,
  // 76). Column 1 needs two whole columns: a width of 122 gives them, 121 does not. The last case
  // uses the extreme int values, where a plain difference of coordinates could overflow.
  const SnapCase cases[] = {
      {{82, 76}, screen, TRUE, {91, 76}},                 // 9 straight left
      {{81, 76}, screen, FALSE, {81, 76}},                // 10 straight left
      {{91, 86}, screen, FALSE, {91, 86}},                // 10 straight down
      {{97, 83}, screen, TRUE, {91, 76}},                 // 9.2 diagonally
      {{98, 84}, screen, FALSE, {98, 84}},                // 10.6 truncates to 10
      {{213, 178}, screen, TRUE, {213, 178}},             // odd column 3, odd row 3
      {{152, 76}, screen, FALSE, {152, 76}},              // even column line: never a symbol point
      {{30, 25}, screen, FALSE, {30, 25}},                // grid origin (even, even)
      {{91, 76}, RECT{0, 0, 121, 600}, FALSE, {91, 76}},  // too narrow for column 1
      {{91, 76}, RECT{0, 0, 122, 101}, FALSE, {91, 76}},  // too short for row 1
      {{91, 76}, RECT{0, 0, 122, 102}, TRUE, {91, 76}},
      {{91, 76}, RECT{500, 500, 622, 602}, TRUE, {91, 76}},  // only the extent counts
      {{335, 76}, RECT{0, 0, 305, 600}, FALSE, {335, 76}},   // column 5 needs 6 columns
      {{-2147483647 - 1, 2147483647}, screen, FALSE, {-2147483647 - 1, 2147483647}},
  };
  for (const SnapCase& c : cases) {
    POINT pt = c.pt;
    EXPECT_EQ(SnapToGrid(&pt, c.rc), c.bSnaps) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(pt, c.result) << c.pt.x << "," << c.pt.y;
  }
}

TEST(Grid, DotsCoverTwoByTwoPixelsOnOddPointsOnly) {
  CRecordingDC dc;
  DrawGridDots(&dc, RECT{0, 0, 365, 204});  // 5 columns, 4 rows: points (91|213, 76|178)
  // Two columns by two rows of four pixels make 16 entries. Comparing the whole map also catches
  // stray pixels, such as dots on column 5, for which 365 / 61 = 5 whole columns are too few.
  std::map<std::pair<int, int>, COLORREF> expected;
  for (int x : {91, 213})
    for (int y : {76, 178})
      for (int dx : {0, 1})
        for (int dy : {0, 1}) expected[{x + dx, y + dy}] = RGB(128, 128, 128);
  EXPECT_EQ(dc.Pixels(), expected);
}

TEST(Grid, ANarrowExtentHasNoDots) {
  CRecordingDC dc;
  DrawGridDots(&dc, RECT{0, 0, 121, 600});
  DrawGridDots(&dc, RECT{0, 0, 600, 101});
  // Reversed corners give a negative extent, which must count as no columns and no rows.
  DrawGridDots(&dc, RECT{600, 600, 0, 0});
  EXPECT_TRUE(dc.Pixels().empty());
}

}  // namespace
