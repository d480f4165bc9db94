/*
 * Checks the reading of logic formulas such as "S = A ^ B; C = A & B": the inputs and truth table
 * of good texts, the position and wording of errors, the limit on inputs, and printing followed by
 * reading again. Inputs are numbered by first appearance and the first is the top bit of the row,
 * so the expected tables depend on the order of names in the text. The random test therefore
 * converts row numbers before it compares.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/expression_parser.h"
#include "model/function_table.h"
#include "tests/case_name.h"

namespace {

// The output's column as a string of '0' and '1', row 0 first.
std::string Column(const CFunctionTable& table, int nOutput) {
  // A set without inputs still has one row, so "F = 1" gives the column "1".
  std::string str;
  for (uint64_t r = 0; r < table.RowCount(); ++r) str += CellCharacter(table.Cell(r, nOutput));
  return str;
}

// A column has one character per row, 2 to the power of the number of inputs. In "F = B & 1 | 0; G
// = A" B appears first and is the high bit, so F is 0011 and G is 0101.
struct ParseCase {
  const char* pszText;
  std::vector<std::string> inputs;
  std::vector<std::string> columns;  // one per output, rows in counting order
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

// The cases also fix the precedence: & binds tighter than ^, and ^ tighter than |. "F = A ^ B & C"
// must give 00011110; read as (A ^ B) & C it would give 00010100.
TEST_P(ParseTest, GivesTheInputsInOrderOfAppearanceAndTheTable) {
  const ParseCase& c = GetParam();
  CExpressionSet set;
  CExpressionError error;
  ASSERT_TRUE(ParseExpressionSet(c.pszText, set, error)) << DescribeExpressionError(error, true);
  EXPECT_EQ(set.m_inputs, c.inputs);
  const CFunctionTable table = TableOfExpressions(set);
  ASSERT_EQ(table.OutputCount(), static_cast<int>(c.columns.size()));
  for (int i = 0; i < table.OutputCount(); ++i) EXPECT_EQ(Column(table, i), c.columns[static_cast<size_t>(i)]) << i;
}

// Columns list rows 000, 001, ... with the first input as the most significant bit.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ParseTest,
    testing::Values(ParseCase{"S = A ^ B; C = A & B", {"A", "B"}, {"0110", "0001"}},
                    ParseCase{"S = A ^ B\nC = A & B\n", {"A", "B"}, {"0110", "0001"}},
                    ParseCase{"F = A | B & C", {"A", "B", "C"}, {"00011111"}},
                    ParseCase{"F = A + B * C", {"A", "B", "C"}, {"00011111"}},
                    ParseCase{"F = A ^ B & C", {"A", "B", "C"}, {"00011110"}},
                    ParseCase{"F = A | B ^ C", {"A", "B", "C"}, {"01101111"}},
                    ParseCase{"F = (A | B) & C", {"A", "B", "C"}, {"00010101"}},
                    ParseCase{"F = ~A & B", {"A", "B"}, {"0100"}}, ParseCase{"F = !A & B", {"A", "B"}, {"0100"}},
                    ParseCase{"F = A' & B", {"A", "B"}, {"0100"}}, ParseCase{"F = (A | B)'", {"A", "B"}, {"1000"}},
                    ParseCase{"F = A''", {"A"}, {"01"}}, ParseCase{"F = ~~A", {"A"}, {"01"}},
                    ParseCase{"F = 1; G = 0", {}, {"1", "0"}},
                    ParseCase{"F = B & 1 | 0; G = A", {"B", "A"}, {"0011", "0101"}},
                    ParseCase{"F = DEC1[3] & x_2  # a comment\n\n; G = x_2", {"DEC1[3]", "x_2"}, {"0001", "0101"}},
                    ParseCase{"E4-1[3] = señal", {"señal"}, {"01"}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::to_string(info.index); });

// Lines and columns count from 1. At the end of a text the column is one past the last character
// and the token is empty: "S = A &" has 7 characters and reports column 8. "€" is unexpected
// rather than an invalid character, since letters beyond ASCII may form names, as in señal.
struct ErrorCase {
  const char* pszText;
  int nCode;
  int nLine;
  int nColumn;
  const char* pszToken;
};

class ParseErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrorTest, NamesThePositionAndLeavesTheSetAlone) {
  const ErrorCase& c = GetParam();
  CExpressionSet set;
  CExpressionError error;
  // A good text is read first, so that its single output KEEP can show that the failed parse did
  // not replace or add outputs.
  ASSERT_TRUE(ParseExpressionSet("KEEP = Z", set, error));
  EXPECT_FALSE(ParseExpressionSet(c.pszText, set, error));
  EXPECT_EQ(error.m_nCode, c.nCode);
  EXPECT_EQ(error.m_nLine, c.nLine);
  EXPECT_EQ(error.m_nColumn, c.nColumn);
  EXPECT_EQ(error.m_strToken, c.pszToken);
  ASSERT_EQ(set.m_outputs.size(), 1u);
  EXPECT_EQ(set.m_outputs[0].m_strName, "KEEP");
}

INSTANTIATE_TEST_SUITE_P(Errors, ParseErrorTest,
                         testing::Values(ErrorCase{"S = A &", EXPRESSION_EXPECTED_OPERAND, 1, 8, ""},
                                         ErrorCase{"S = A & | B", EXPRESSION_EXPECTED_OPERAND, 1, 9, "|"},
                                         ErrorCase{"S = (A | B", EXPRESSION_UNCLOSED, 1, 11, ""},
                                         ErrorCase{"S = A B", EXPRESSION_UNEXPECTED, 1, 7, "B"},
                                         ErrorCase{"S = A)", EXPRESSION_UNEXPECTED, 1, 6, ")"},
                                         ErrorCase{"S = A $ B", EXPRESSION_INVALID_CHARACTER, 1, 7, "$"},
                                         ErrorCase{"S = A € B", EXPRESSION_UNEXPECTED, 1, 7, "€"},
                                         ErrorCase{"S = 2", EXPRESSION_BAD_CONSTANT, 1, 5, "2"},
                                         ErrorCase{"S = 10", EXPRESSION_BAD_CONSTANT, 1, 5, "10"},
                                         ErrorCase{"A & B", EXPRESSION_MISSING_NAME, 1, 1, "A"},
                                         ErrorCase{"= A", EXPRESSION_MISSING_NAME, 1, 1, ""},
                                         ErrorCase{"S = A\nS = B", EXPRESSION_DUPLICATE_OUTPUT, 2, 1, "S"},
                                         ErrorCase{"S = A; T = S & B", EXPRESSION_OUTPUT_AS_INPUT, 1, 12, "S"},
                                         ErrorCase{"X = 1\n  Y = A &\n", EXPRESSION_EXPECTED_OPERAND, 2, 10, ""},
                                         ErrorCase{"  # nothing\n;;", EXPRESSION_EMPTY, 2, 3, ""}),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::to_string(info.index); });

TEST(ExpressionErrorText, SaysWhereAndWhat) {
  CExpressionSet set;
  CExpressionError error;
  ASSERT_FALSE(ParseExpressionSet("S = (A | B", set, error));
  // With false the text gives just the column, as a position; with true it names the line as well.
  EXPECT_EQ(DescribeExpressionError(error, false), "posición 11: falta «)»");
  ASSERT_FALSE(ParseExpressionSet("S = A\nT = A $", set, error));
  EXPECT_EQ(DescribeExpressionError(error, true), "línea 2, columna 7: carácter no válido «$»");
  ASSERT_FALSE(ParseExpressionSet("S = A; T = S", set, error));
  EXPECT_EQ(DescribeExpressionError(error, false), "posición 12: «S» es una salida y no puede ser también entrada");
}

TEST(ExpressionInputs, MoreThanTheTableHoldsAreRefused) {
  // One name more than fits: with room for 24 inputs, I0 to I23 are accepted and I24 is the one
  // reported.
  std::string strText = "F = I0";
  for (int i = 1; i <= MAX_TABLE_INPUTS; ++i) strText += " | I" + std::to_string(i);
  CExpressionSet set;
  CExpressionError error;
  EXPECT_FALSE(ParseExpressionSet(strText, set, error));
  EXPECT_EQ(error.m_nCode, EXPRESSION_TOO_MANY_INPUTS);
  EXPECT_EQ(error.m_strToken, "I24");
}

// A random expression over nInputs inputs, nDepth levels deep at most.
std::unique_ptr<CLogicExpression> RandomExpression(std::mt19937& random, int nInputs, int nDepth) {
  // At depth 0 the draw is 0 or 1, both leaves, which ends the recursion. Above that, 2 is NOT, 3
  // AND, 4 XOR and 5 OR.
  const int nChoice = static_cast<int>(random() % (nDepth > 0 ? 6 : 2));
  if (nChoice == 0)
    return random() % 8 == 0 ? CLogicExpression::Constant(random() % 2)
                             : CLogicExpression::Input(static_cast<int>(random() % static_cast<unsigned>(nInputs)));
  if (nChoice == 1) return CLogicExpression::Input(static_cast<int>(random() % static_cast<unsigned>(nInputs)));
  if (nChoice == 2) return CLogicExpression::Not(RandomExpression(random, nInputs, nDepth - 1));
  std::vector<std::unique_ptr<CLogicExpression>> operands;
  const int nOperands = 2 + static_cast<int>(random() % 2);
  for (int i = 0; i < nOperands; ++i) operands.push_back(RandomExpression(random, nInputs, nDepth - 1));
  return CLogicExpression::Join(nChoice == 3 ? LOGIC_AND : nChoice == 4 ? LOGIC_XOR : LOGIC_OR, std::move(operands));
}

TEST(ExpressionText, PrintedExpressionsReadBackToTheSameTable) {
  // A fixed seed: the C++ standard sets this generator's sequence, so a failing expression comes
  // back on the next run.
  std::mt19937 random(7);
  const std::vector<std::string> names = {"A", "B", "C", "D", "E"};
  for (int n = 0; n < 300; ++n) {
    auto pExpression = RandomExpression(random, 5, 4);
    // G names all five inputs, so that each appears in the set even where F uses few of them, and
    // a parsed row always has five bits.
    const std::string strText = "F = " + FormatExpression(*pExpression, names) + "; G = A | B | C | D | E";
    CExpressionSet set;
    CExpressionError error;
    ASSERT_TRUE(ParseExpressionSet(strText, set, error)) << strText << ": " << DescribeExpressionError(error, false);
    for (uint64_t r = 0; r < 32; ++r) {
      // The parsed set numbers its inputs by appearance: map the row to that order.
      uint64_t nParsedRow = 0;
      for (size_t i = 0; i < set.m_inputs.size(); ++i) {
        const int nOriginal = set.m_inputs[i][0] - 'A';
        // Row r keeps A in bit 4 and E in bit 0. If F is C & A, the parsed order is C, A, B, D, E,
        // and row 16 (only A set) becomes 01000, which is 8.
        nParsedRow = (nParsedRow << 1) | ((r >> (4 - nOriginal)) & 1);
      }
      ASSERT_EQ(set.m_outputs[0].m_pExpression->Evaluate(nParsedRow, 5), pExpression->Evaluate(r, 5)) << strText;
    }
  }
}

}  // namespace
