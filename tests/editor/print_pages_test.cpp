// Printed pages: a drawing fitted to one page, or cut at its actual size into pages that
// together show each drawing unit exactly once.
#include <gtest/gtest.h>

#include <vector>

#include "editor/print_pages.h"

namespace {

// One layout: what is passed to CPrintPages, then what it must answer. Drawing areas are in
// drawing units, while page sizes and origins are in device pixels.
struct PagesCase {
  // Also used as the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* pszName;
  RECT rcArea;
  SIZE sizePage;
  // Device pixels per drawing unit at 100 %. With 15.0, a page of 1000 x 700 pixels holds 66 x 46
  // whole units, the fractions being dropped, so a drawing of 100 x 100 takes 2 columns and 3
  // rows.
  double dActualScale;
  EPrintScale asked;
  // Differs from the scale asked for when actual size can't be used. A drawing 2000000000 units
  // wide would need over two million pages across at 768 units each, so it is fitted to one page;
  // a page of zero width falls back in the same way.
  EPrintScale laid;
  // When fitting, this is the smallest of the two page-to-drawing ratios and the actual scale. A
  // 2400 x 600 drawing on 4800 x 3000 pixels has the ratios 2 and 5, so it is drawn at 2.0; a 400
  // x 300 one could grow but stays at 6.25. A page without room gives 1.0.
  double dDeviceScale;
  int nColumns, nRows;
  // May be left empty, and then only the page counts are checked. The empty drawing lists one
  // empty RECT instead, so its single blank page is still compared.
  std::vector<RECT> areas;  // the pages' parts of the drawing, across then down
  // A fitted drawing is centred across but stays at the top: 400 units at 6.25 take 2500 of 4800
  // pixels, which leaves (4800 - 2500) / 2 = 1150 on the left. Pages at actual size start at 0, 0.
  POINT ptFirstOrigin;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PagesCase. It makes a failure show the case's name and not the raw bytes of the struct.
void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.pszName; }

class PrintPagesTest : public ::testing::TestWithParam<PagesCase> {};

// Runs once for each row of the table below, so a new layout needs only a new row.
TEST_P(PrintPagesTest, LaysOutThePages) {
  const PagesCase& c = GetParam();
  const CPrintPages pages(c.rcArea, c.sizePage, c.dActualScale, c.asked);
  EXPECT_EQ(pages.Scale(), c.laid);
  EXPECT_DOUBLE_EQ(pages.DeviceScale(), c.dDeviceScale);
  EXPECT_EQ(pages.Columns(), c.nColumns);
  EXPECT_EQ(pages.Rows(), c.nRows);
  // Count() bounds the loop below, so a wrong count ends the test here.
  ASSERT_EQ(pages.Count(), c.nColumns * c.nRows);
  if (!c.areas.empty()) {
    // The sizes must match before the loop, which would otherwise index past the end of c.areas.
    ASSERT_EQ(static_cast<int>(c.areas.size()), pages.Count());
    // Pages are numbered across and then down: with 3 columns, page 3 is the first of the second
    // row. The last column and row are cut at the drawing's edge, so 769 x 481 units leave a strip
    // one unit wide and one unit high.
    for (int n = 0; n < pages.Count(); ++n) EXPECT_EQ(pages.PageArea(n), c.areas[n]) << "page " << n;
  }
  EXPECT_EQ(pages.PageOrigin(0), c.ptFirstOrigin);
  // Valid page numbers run from 0 to Count() - 1. The numbers just outside on either side must
  // give an empty area.
  EXPECT_EQ(pages.PageArea(pages.Count()), RECT{});
  EXPECT_EQ(pages.PageArea(-1), RECT{});
}

// A 600 dpi page of 4800 x 3000 device pixels holds 768 x 480 drawing units at 100 %.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PrintPagesTest,
    ::testing::Values(PagesCase{"SmallDrawingFittedKeepsItsActualSizeCentredAcross",
                                {0, 0, 400, 300},
                                {4800, 3000},
                                6.25,
                                EPrintScale::FitToPage,
                                EPrintScale::FitToPage,
                                6.25,
                                1,
                                1,
                                {{0, 0, 400, 300}},
                                {1150, 0}},
                      PagesCase{"WideDrawingFittedShrinksToThePageWidth",
                                {0, 0, 2400, 600},
                                {4800, 3000},
                                6.25,
                                EPrintScale::FitToPage,
                                EPrintScale::FitToPage,
                                2.0,
                                1,
                                1,
                                {{0, 0, 2400, 600}},
                                {0, 0}},
                      PagesCase{"TallDrawingFittedShrinksToThePageHeight",
                                {-40, -20, 560, 1480},
                                {4800, 3000},
                                6.25,
                                EPrintScale::FitToPage,
                                EPrintScale::FitToPage,
                                2.0,
                                1,
                                1,
                                {{-40, -20, 560, 1480}},
                                {1800, 0}},
                      PagesCase{"DrawingThatFitsAtActualSizeTakesOnePage",
                                {0, 0, 768, 480},
                                {4800, 3000},
                                6.25,
                                EPrintScale::ActualSize,
                                EPrintScale::ActualSize,
                                6.25,
                                1,
                                1,
                                {{0, 0, 768, 480}},
                                {0, 0}},
                      PagesCase{"OneUnitMoreStartsAnotherPage",
                                {0, 0, 769, 481},
                                {4800, 3000},
                                6.25,
                                EPrintScale::ActualSize,
                                EPrintScale::ActualSize,
                                6.25,
                                2,
                                2,
                                {{0, 0, 768, 480}, {768, 0, 769, 480}, {0, 480, 768, 481}, {768, 480, 769, 481}},
                                {0, 0}},
                      PagesCase{"LargeDrawingAtActualSizeIsCutAcrossThenDown",
                                {-20, 10, 1980, 1010},
                                {4800, 3000},
                                6.25,
                                EPrintScale::ActualSize,
                                EPrintScale::ActualSize,
                                6.25,
                                3,
                                3,
                                {{-20, 10, 748, 490},
                                 {748, 10, 1516, 490},
                                 {1516, 10, 1980, 490},
                                 {-20, 490, 748, 970},
                                 {748, 490, 1516, 970},
                                 {1516, 490, 1980, 970},
                                 {-20, 970, 748, 1010},
                                 {748, 970, 1516, 1010},
                                 {1516, 970, 1980, 1010}},
                                {0, 0}},
                      PagesCase{"FractionalUnitsPerPageRoundDown",
                                {0, 0, 100, 100},
                                {1000, 700},
                                15.0,
                                EPrintScale::ActualSize,
                                EPrintScale::ActualSize,
                                15.0,
                                2,
                                3,
                                {},
                                {0, 0}},
                      PagesCase{"FarAwaySymbolFallsBackToOnePage",
                                {0, 0, 2000000000, 600},
                                {4800, 3000},
                                6.25,
                                EPrintScale::ActualSize,
                                EPrintScale::FitToPage,
                                4800 / 2e9,
                                1,
                                1,
                                {{0, 0, 2000000000, 600}},
                                {0, 0}},
                      PagesCase{"EmptyDrawingPrintsOneBlankPage",
                                {},
                                {4800, 3000},
                                6.25,
                                EPrintScale::ActualSize,
                                EPrintScale::ActualSize,
                                6.25,
                                1,
                                1,
                                {RECT{}},
                                {0, 0}},
                      PagesCase{"PageWithoutRoomShowsTheDrawingUnscaled",
                                {0, 0, 400, 300},
                                {0, 3000},
                                0.0,
                                EPrintScale::ActualSize,
                                EPrintScale::FitToPage,
                                1.0,
                                1,
                                1,
                                {{0, 0, 400, 300}},
                                {0, 0}}),
    [](const ::testing::TestParamInfo<PagesCase>& info) { return info.param.pszName; });

}  // namespace
