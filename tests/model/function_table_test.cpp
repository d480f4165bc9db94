/*
 * Checks how a logic function table is written as aligned text, CSV and test vectors, and how its
 * cells are filled from parsed expressions. Expression text is parsed into a set and the set is
 * turned into a table; some tests then overwrite single cells with SetCell to bring in unknown and
 * oscillating values. Row numbers hold the first input in their highest bit, and the expected
 * strings depend on that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "model/expression_parser.h"
#include "model/function_table.h"
#include "model/test_vector_file.h"

namespace {

CFunctionTable HalfAdder() {
  CExpressionSet set;
  CExpressionError error;
  // A non-fatal EXPECT is needed here: the fatal ASSERT macros return without a value, which does
  // not compile in a function returning a table.
  EXPECT_TRUE(ParseExpressionSet("S = A ^ B; C = A & B", set, error));
  return TableOfExpressions(set);
}

TEST(FunctionTableText, HalfAdderAsAlignedTextAndCsv) {
  CFunctionTable table = HalfAdder();
  // Row 3 is A = 1, B = 1 and output 0 is S; row 2 below is A = 1, B = 0 and output 1 is C.
  table.SetCell(3, 0, CELL_X);
  table.SetCell(2, 1, CELL_E);
  std::ostringstream text, csv;
  WriteTableText(table, text);
  WriteTableCsv(table, csv);
  EXPECT_EQ(text.str(),
            "A B | S C\n"
            "0 0 | 0 0\n"
            "0 1 | 1 0\n"
            "1 0 | 1 E\n"
            "1 1 | X 1\n");
  EXPECT_EQ(csv.str(), "A,B,S,C\n0,0,0,0\n0,1,1,0\n1,0,1,E\n1,1,X,1\n");
}

TEST(FunctionTableText, HalfAdderAsVectorsLeavesXAndOscillationUnchecked) {
  CFunctionTable table = HalfAdder();
  table.SetCell(3, 0, CELL_X);
  table.SetCell(2, 1, CELL_E);
  std::ostringstream vectors;
  EXPECT_TRUE(WriteTableVectors(table, "from the analysis", vectors));
  // The vector format folds both special values into one: the E of row 2 comes out as X, just like
  // the X of row 3.
  EXPECT_EQ(vectors.str(), "# from the analysis\nA B S C\n0 0 0 0\n0 1 1 0\n1 0 1 X\n1 1 X 1\n");
}

// A table of 17 inputs (131,072 rows) written by each writer: the progress hears of every
// 65,536 rows and stops the writing when it says so.
TEST(FunctionTableText, EveryWriterToldItsProgressStopsWhenAsked) {
  const CFunctionTable table(std::vector<std::string>(17, "I"), {"Y"});
  using Writer = std::function<bool(std::ostream&, const TableWriteProgress&)>;
  const std::vector<std::pair<const char*, Writer>> writers = {
      {"text", [&](std::ostream& out, const TableWriteProgress& p) { return WriteTableText(table, out, p); }},
      {"csv", [&](std::ostream& out, const TableWriteProgress& p) { return WriteTableCsv(table, out, p); }},
      {"vectors", [&](std::ostream& out, const TableWriteProgress& p) { return WriteTableVectors(table, "", out, p); }},
  };
  for (const auto& [pszName, write] : writers) {
    std::vector<std::pair<uint64_t, uint64_t>> told;
    std::ostringstream whole;
    EXPECT_TRUE(write(whole, [&](uint64_t nDone, uint64_t nTotal) {
      told.emplace_back(nDone, nTotal);
      return true;
    })) << pszName;
    // 131,072 rows hold two blocks of 65,536, yet only the first is reported: no call follows the
    // last row.
    EXPECT_EQ(told, (std::vector<std::pair<uint64_t, uint64_t>>{{65536, 131072}})) << pszName;
    EXPECT_EQ(std::ranges::count(whole.str(), '\n'), 131073) << pszName;

    std::ostringstream stopped;
    EXPECT_FALSE(write(stopped, [](uint64_t, uint64_t) { return false; })) << pszName;
    // The block that was being reported is already written when the callback refuses, so the
    // header and 65,536 rows remain in the stream.
    EXPECT_EQ(std::ranges::count(stopped.str(), '\n'), 65537) << pszName;
  }
}

TEST(FunctionTableText, WideNamesCentreTheirBitsAndCsvQuotesOddNames) {
  // A column is as wide as its name: CARRY takes five characters, so its bit has two spaces on
  // either side, and x,y takes three, so one. The comma in that name would split the CSV header,
  // hence the quotes.
  CFunctionTable table({"CARRY", "b"}, {"x,y"});
  table.SetCell(1, 0, CELL_1);
  std::ostringstream text, csv;
  WriteTableText(table, text);
  WriteTableCsv(table, csv);
  EXPECT_EQ(text.str(),
            "CARRY b | x,y\n"
            "  0   0 |  0 \n"
            "  0   1 |  1 \n"
            "  1   0 |  0 \n"
            "  1   1 |  0 \n");
  EXPECT_EQ(csv.str(), "CARRY,b,\"x,y\"\n0,0,0\n0,1,1\n1,0,0\n1,1,0\n");
}

TEST(FunctionTable, LargeTablesFillEveryRowFromTheWordEvaluation) {
  // 20 inputs: the patterns of the high inputs come from the row number, not the word.
  CExpressionSet set;
  CExpressionError error;
  std::string strText = "P = I0";
  for (int i = 1; i < 20; ++i) strText += " ^ I" + std::to_string(i);
  ASSERT_TRUE(ParseExpressionSet(strText, set, error));
  const CFunctionTable table = TableOfExpressions(set);
  ASSERT_EQ(table.RowCount(), uint64_t{1} << 20);
  // The function is odd parity, so a row's bit count gives its cell: 63 has six ones and yields 0,
  // while 64 has one and yields 1.
  for (uint64_t r :
       {uint64_t{0}, uint64_t{1}, uint64_t{63}, uint64_t{64}, uint64_t{0x80000}, uint64_t{0xFFFFF}, uint64_t{0x12345}})
    EXPECT_EQ(table.Cell(r, 0), std::popcount(r) % 2 ? CELL_1 : CELL_0) << r;
  // 0x80000 has only bit 19 set, which is the first of the 20 inputs.
  EXPECT_TRUE(table.InputBit(0x80000, 0));
  EXPECT_FALSE(table.InputBit(0x80000, 1));
}

}  // namespace
