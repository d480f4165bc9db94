/*
 * Checks the layout of Karnaugh maps for two to six inputs and the rectangles that draw a product
 * term on them. A map, row and column together name one table row, with the codes along the edges
 * in Gray order so that neighbours differ in one input. The group tests go the other way, from a
 * term's value and care masks to rectangles, and the last one closes the circle by turning the
 * rectangles back into table rows.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "model/karnaugh_map.h"

namespace {

TEST(KarnaughMap, FourInputsRunInGrayCodeAlongRowsAndColumns) {
  const CKarnaughMap map(4);
  ASSERT_TRUE(map.IsValid());
  EXPECT_EQ(map.MapCount(), 1);
  EXPECT_EQ(map.Rows(), 4);
  EXPECT_EQ(map.Columns(), 4);
  // Gray order is 00, 01, 11, 10, so index 2 carries 11 and index 3 carries 10.
  EXPECT_EQ(map.RowCode(2), "11");
  EXPECT_EQ(map.ColumnCode(3), "10");
  EXPECT_EQ(map.TableRow(0, 2, 1), 0b1101u);  // A B from the row "11", C D from the column "01"
  EXPECT_EQ(map.TableRow(0, 3, 3), 0b1010u);
}

struct ShapeCase {
  int nInputs, nMaps, nMapColumns, nRows, nColumns;
};

TEST(KarnaughMap, ShapesFromTwoToSixInputs) {
  for (const ShapeCase& c : {ShapeCase{2, 1, 1, 2, 2}, ShapeCase{3, 1, 1, 2, 4}, ShapeCase{4, 1, 1, 4, 4},
                             ShapeCase{5, 2, 2, 4, 4}, ShapeCase{6, 4, 2, 4, 4}}) {
    const CKarnaughMap map(c.nInputs);
    EXPECT_EQ(map.MapCount(), c.nMaps) << c.nInputs;
    EXPECT_EQ(map.MapColumns(), c.nMapColumns) << c.nInputs;
    EXPECT_EQ(map.Rows(), c.nRows) << c.nInputs;
    EXPECT_EQ(map.Columns(), c.nColumns) << c.nInputs;
    // Every table row appears in exactly one cell.
    std::set<uint32_t> rows;
    for (int m = 0; m < map.MapCount(); ++m)
      for (int r = 0; r < map.Rows(); ++r)
        for (int col = 0; col < map.Columns(); ++col) rows.insert(map.TableRow(m, r, col));
    // The maps have exactly 2^n cells in total, for example 4 maps of 4 by 4 for six inputs, so
    // 2^n distinct rows also means that no row appears twice.
    EXPECT_EQ(rows.size(), size_t{1} << c.nInputs);
  }
  EXPECT_FALSE(CKarnaughMap(1).IsValid());
  EXPECT_FALSE(CKarnaughMap(7).IsValid());
  // An invalid map may still be asked for rectangles and answers with an empty list.
  EXPECT_TRUE(CKarnaughMap(7).GroupRects({0, 0}).empty());
}

TEST(KarnaughMap, CornerGroupWrapsIntoFourPieces) {
  const CKarnaughMap map(4);
  const CImplicant notBnotD{0, 0b0101};  // ~B & ~D: the four corners
  const std::vector<CMapRect> rects = map.GroupRects(notBnotD);
  // Each piece is map, row, column, height, width. B = 0 holds in rows 0 and 3, D = 0 in columns 0
  // and 3, and a rectangle never runs over the edge, so the group splits in four.
  const std::vector<CMapRect> expected = {{0, 0, 0, 1, 1}, {0, 0, 3, 1, 1}, {0, 3, 0, 1, 1}, {0, 3, 3, 1, 1}};
  EXPECT_EQ(rects, expected);
}

TEST(KarnaughMap, FifthInputChoosesTheMap) {
  const CKarnaughMap map(5);
  EXPECT_EQ(map.MapCode(1), "1");
  // With five inputs A is bit 4. It picks map 1 and leaves the other four inputs free, so the
  // piece fills that whole map.
  const std::vector<CMapRect> rects = map.GroupRects({0b10000, 0b10000});  // A
  const std::vector<CMapRect> expected = {{1, 0, 0, 4, 4}};
  EXPECT_EQ(rects, expected);
}

TEST(KarnaughMap, GroupPiecesCoverExactlyTheGroupsRows) {
  std::mt19937 random(9);
  for (int n = 2; n <= 6; ++n) {
    const CKarnaughMap map(n);
    for (int k = 0; k < 200; ++k) {
      const uint32_t nAll = (1u << n) - 1;
      const uint32_t nCare = static_cast<uint32_t>(random()) & nAll;
      // The value is masked with the care bits, so a free input has a 0 in the value.
      const CImplicant group{static_cast<uint32_t>(random()) & nCare, nCare};
      // Multisets, not sets: a cell drawn by two pieces would count twice and make the comparison
      // fail.
      std::multiset<uint32_t> drawn;
      for (const CMapRect& rect : map.GroupRects(group))
        for (int r = rect.m_nRow; r < rect.m_nRow + rect.m_nRows; ++r)
          for (int c = rect.m_nColumn; c < rect.m_nColumn + rect.m_nColumns; ++c)
            drawn.insert(map.TableRow(rect.m_nMap, r, c));
      std::multiset<uint32_t> covered;
      for (uint32_t r = 0; r <= nAll; ++r)
        if (group.Covers(r)) covered.insert(r);
      EXPECT_EQ(drawn, covered) << "inputs " << n << " care " << nCare;
    }
  }
}

}  // namespace
