/*
 * Exercises the test vector text format from both sides: tables of texts that must parse, texts
 * that must be refused at an exact place, and expressions with their values. Parse hands back a
 * file or fills in the error passed to it, and accepted files are flattened to a one-line outline
 * so that nested statements compare as strings. Expressions fail at two stages: syntax while
 * reading, unknown variables and division by zero only when evaluated. The table writer is checked
 * by its exact text and by parsing that text again.
 */
#include <gtest/gtest.h>

#include "model/test_vector_file.h"

namespace {

// The statements as one line each: "row 0 1 (expr) bits4", "loop a{...}", "let v", "repeat ...".
std::string Outline(const std::vector<CVectorStatement>& statements) {
  std::string out;
  for (const CVectorStatement& s : statements) {
    if (!out.empty()) out += "; ";
    // The source line leads each statement, in nested bodies too, so a parser that loses count
    // over comments, blank lines or CRLF endings shows up in the outline.
    out += std::to_string(s.m_nLine) + ":";
    switch (s.m_nKind) {
      case CVectorStatement::STATEMENT_LET: out += "let " + s.m_strVariable; break;
      // The body goes through Outline again, so loops within loops come out as braces within
      // braces.
      case CVectorStatement::STATEMENT_LOOP: out += "loop " + s.m_strVariable + "{" + Outline(s.m_body) + "}"; break;
      // A repeat holds the cells of its row itself, so it falls through to the row's printing:
      // repeat(4) (n) 0 gives "repeat (e) 0". The repeat count is not shown.
      case CVectorStatement::STATEMENT_REPEAT: out += "repeat"; [[fallthrough]];
      case CVectorStatement::STATEMENT_ROW:
        for (const CVectorCell& cell : s.m_cells) {
          out += " ";
          if (cell.m_nKind == CVectorCell::CELL_WORD) out += cell.m_strWord;
          // Only the kind of cell is shown. What the expression says is left to the
          // VectorExpression tests.
          if (cell.m_nKind == CVectorCell::CELL_EXPRESSION) out += "(e)";
          if (cell.m_nKind == CVectorCell::CELL_BITS) out += "bits" + std::to_string(cell.m_nWidth);
        }
        break;
    }
  }
  return out;
}

struct CParseCase {
  const char* pszName;
  const char* pszText;
  const char* pszColumns;  // header names joined by blanks
  const char* pszOutline;
};

class VectorFileParse : public testing::TestWithParam<CParseCase> {};

TEST_P(VectorFileParse, ReadsTheStructure) {
  const CParseCase& c = GetParam();
  CVectorError error;
  const std::optional<CTestVectorFile> file = CTestVectorFile::Parse(c.pszText, error);
  // Must be an ASSERT: the lines below dereference the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(file) << error.Describe();
  std::string columns;
  for (const CVectorColumnName& column : file->m_columns) columns += (columns.empty() ? "" : " ") + column.Text();
  EXPECT_EQ(columns, c.pszColumns);
  EXPECT_EQ(Outline(file->m_statements), c.pszOutline);
}

// The byte order mark is a literal of its own because a hex escape takes in every hex digit that
// follows, and the A of the header is one. The case names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorFileParse,
    testing::Values(
        CParseCase{"comments_and_blank_lines", "# half adder\n\nA B   S C # names\n0 0 0 0\n\n  # done\n1 1 0 1\n",
                   "A B S C", "4: 0 0 0 0; 7: 1 1 0 1"},
        CParseCase{"crlf_and_byte_order_mark",
                   "\xEF\xBB\xBF"
                   "A B\r\n0 1\r\n",
                   "A B", "2: 0 1"},
        CParseCase{"bits_of_a_decoder_and_names_with_dashes", "DEC1[3] DEC1[0] E4-1 XOR_12_out0 s.x\nX C F 1 0\n",
                   "DEC1[3] DEC1[0] E4-1 XOR_12_out0 s.x", "2: X C F 1 0"},
        CParseCase{"expressions_and_bits", "A B C D E\n(1+2) bits(3, a*2) X\n", "A B C D E", "2: (e) bits3 X"},
        CParseCase{"repeat_loop_let_nested",
                   "A B\nlet v = 3;\nloop(a, 2)\n loop(b,v)\n  (a) (b)\n end loop\n"
                   "end loop\nrepeat(4) (n) 0\n",
                   "A B", "2:let v; 3:loop a{4:loop b{5: (e) (e)}}; 8:repeat (e) 0"},
        CParseCase{"keywords_with_blanks", "A\nrepeat ( 2 ) 1\nloop ( i , 2 )\nend   loop\n", "A",
                   "2:repeat 1; 3:loop i{}"}),
    [](const testing::TestParamInfo<CParseCase>& info) { return std::string(info.param.pszName); });

// Lines and columns count from 1. The message is matched by a part of it, so its wording can
// change around that part.
struct CErrorCase {
  const char* pszName;
  const char* pszText;
  int nLine;
  int nColumn;
  const char* pszMessagePart;
};

class VectorFileError : public testing::TestWithParam<CErrorCase> {};

TEST_P(VectorFileError, NamesLineColumnAndWhatWasExpected) {
  const CErrorCase& c = GetParam();
  CVectorError error;
  EXPECT_FALSE(CTestVectorFile::Parse(c.pszText, error));
  EXPECT_EQ(error.m_nLine, c.nLine) << error.Describe();
  EXPECT_EQ(error.m_nColumn, c.nColumn) << error.Describe();
  EXPECT_NE(error.m_strMessage.find(c.pszMessagePart), std::string::npos) << error.Describe();
}

// An error at the end of a line points one past its last character: "(1 + 2" has six, so column 7.
// A wrong number of values is reported at column 1 of its row, and bits(2, 1) counts as two
// values, making three with the 0 before it. An unclosed loop is reported where it begins, not
// where the file ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorFileError,
    testing::Values(CErrorCase{"empty_file", "# nothing\n\n", 1, 1, "header"},
                    CErrorCase{"too_few_values", "A B C\n0 1\n", 2, 1, "expected 3 values"},
                    CErrorCase{"too_many_values_with_bits", "A B\n0 bits(2, 1)\n", 2, 1, "found 3"},
                    CErrorCase{"bad_value", "A B\n0 Q\n", 2, 3, "found 'Q'"},
                    CErrorCase{"glued_values", "A B\n(1)(0)\n", 2, 4, "a blank between two values"},
                    CErrorCase{"unclosed_parenthesis", "A\n(1 + 2\n", 2, 7, "expected ')' at the end of the line"},
                    CErrorCase{"operator_without_operand", "A\n(1 + )\n", 2, 6, "a number, a variable or '('"},
                    CErrorCase{"column_counts_characters_not_bytes", "A B\n0 (\xC3\xA9)\n", 2, 4, "found '\xC3"},
                    CErrorCase{"bits_width_not_a_number", "A B\nbits(w, 1)\n", 2, 6, "width from 1 to 64"},
                    CErrorCase{"bits_width_too_wide", "A\nbits(65, 1)\n", 2, 6, "width from 1 to 64"},
                    CErrorCase{"loop_without_end", "A\nloop(i, 2)\n  0\n", 2, 1, "'end loop' for this loop"},
                    CErrorCase{"end_without_loop", "A\n0\nend loop\n", 3, 1, "without a loop"},
                    CErrorCase{"loop_without_variable", "A\nloop(, 2)\nend loop\n", 2, 6, "a variable name"},
                    CErrorCase{"let_without_semicolon", "A\nlet v = 2\n", 2, 10, "';'"},
                    CErrorCase{"bad_bit_number", "DEC1[9]\n", 1, 6, "bit number from 0 to 7"},
                    CErrorCase{"bad_character_in_header", "A,B\n", 1, 2, "a blank between two signal names"},
                    CErrorCase{"bad_hex_number", "A\n(0x1G)\n", 2, 5, "hexadecimal digit"}),
    [](const testing::TestParamInfo<CErrorCase>& info) { return std::string(info.param.pszName); });

struct CExpressionCase {
  const char* pszText;
  int64_t nValue;
};

class VectorExpression : public testing::TestWithParam<CExpressionCase> {};

TEST_P(VectorExpression, EvaluatesAsCBindsIt) {
  const CExpressionCase& c = GetParam();
  CVectorError error;
  CVectorExpressionReader reader(c.pszText, 1);
  size_t nOffset = 0;
  const std::unique_ptr<CVectorExpression> pExpression = reader.Read(nOffset, error);
  ASSERT_TRUE(pExpression) << error.Describe();
  // Read moves nOffset past what it used. Without this check, a reader that stopped early could
  // still give the right value for the part it read.
  EXPECT_EQ(nOffset, std::string_view(c.pszText).size());
  const VectorVariables variables = {{"a", 5}, {"b", 3}, {"n", 0}};
  EXPECT_EQ(pExpression->Evaluate(variables, error), c.nValue) << c.pszText << ": " << error.Describe();
}

// Precedence and grouping follow C: 1 << a >> 2 is (1 << 5) >> 2 = 8, and a & 6 | 8 ^ 1 is 4 | 9 =
// 13. The last cases fix results that C++ leaves undefined for int64_t: shifting by 64 or more
// gives 0 or the sign, and overflow wraps, even for the smallest value divided by -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorExpression,
    testing::Values(CExpressionCase{"1 + 2 * 3", 7}, CExpressionCase{"(1 + 2) * 3", 9}, CExpressionCase{"a - b - 1", 1},
                    CExpressionCase{"a / b", 1}, CExpressionCase{"a % b", 2}, CExpressionCase{"-a % b", -2},
                    CExpressionCase{"1 << a >> 2", 8}, CExpressionCase{"a & 6 | 8 ^ 1", 13},
                    CExpressionCase{"~0 & 0xff", 255}, CExpressionCase{"0b101 == a", 1},
                    CExpressionCase{"a > b + 2", 0}, CExpressionCase{"a >= b & 1", 1}, CExpressionCase{"a != 5", 0},
                    CExpressionCase{"b <= 3", 1}, CExpressionCase{"!n + !a", 1}, CExpressionCase{"1 << 64", 0},
                    CExpressionCase{"-1 >> 70", -1}, CExpressionCase{"9223372036854775807 + 1", INT64_MIN},
                    CExpressionCase{"(0 - 9223372036854775807 - 1) / -1", INT64_MIN}));

TEST(VectorFileTable, WritesAFileThatReadsBackColumnUnderColumn) {
  // Each string is one row with one character per column. The last has two characters for four
  // columns, so the rest is filled with X.
  const std::string text = CTestVectorFile::TableText({"A", "B", "SUM", "C"}, {"0000", "0110", "1X10", "11"},
                                                      "the half adder\nfrom its table");
  EXPECT_EQ(text,
            "# the half adder\n# from its table\n"
            "A B SUM C\n"
            "0 0 0   0\n"
            "0 1 1   0\n"
            "1 X 1   0\n"
            "1 1 X   X\n");
  CVectorError error;
  const std::optional<CTestVectorFile> file = CTestVectorFile::Parse(text, error);
  ASSERT_TRUE(file) << error.Describe();
  EXPECT_EQ(file->m_columns.size(), 4u);
  EXPECT_EQ(file->m_statements.size(), 4u);
}

TEST(VectorExpression, UnknownVariableAndDivisionByZeroNameTheirPlace) {
  CVectorError error;
  CVectorExpressionReader reader("a + q / (b - 3)", 7);
  size_t nOffset = 0;
  const std::unique_ptr<CVectorExpression> pExpression = reader.Read(nOffset, error);
  // Reading succeeds although q is never defined, because names are looked up only during
  // evaluation.
  ASSERT_TRUE(pExpression);
  // Here b - 3 is zero as well, yet the missing q on the left of the division is what gets
  // reported.
  EXPECT_FALSE(pExpression->Evaluate({{"a", 1}, {"b", 3}}, error));
  EXPECT_EQ(error.Describe(), "line 7, column 5: unknown variable 'q'");
  // With q known, the same tree reaches the division, and the error names the column of the
  // operator, not of the divisor.
  EXPECT_FALSE(pExpression->Evaluate({{"a", 1}, {"b", 3}, {"q", 1}}, error));
  EXPECT_EQ(error.Describe(), "line 7, column 7: division by zero");
}

}  // namespace
