// Integer expressions of a vectors file: numbers, variables, the C operators on whole
// numbers (+ - * / % & | ^ ~ << >>, comparisons giving 0 or 1) and parentheses.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A place in a vectors file and what went wrong there; lines and columns count from 1,
// columns in characters (a UTF-8 sequence is one).
struct CVectorError {
  int m_nLine = 0;
  int m_nColumn = 0;
  std::string m_strMessage;
  // "line 4, column 7: expected ')'"
  std::string Describe() const;
};

using VectorVariables = std::map<std::string, int64_t, std::less<>>;

class CVectorExpression {
 public:
  enum Op : int {
    OP_NUMBER,
    OP_VARIABLE,
    OP_NEGATE,
    OP_COMPLEMENT,
    OP_NOT,
    OP_ADD,
    OP_SUBTRACT,
    OP_MULTIPLY,
    OP_DIVIDE,
    OP_REMAINDER,
    OP_SHIFT_LEFT,
    OP_SHIFT_RIGHT,
    OP_LESS,
    OP_LESS_EQUAL,
    OP_GREATER,
    OP_GREATER_EQUAL,
    OP_EQUAL,
    OP_NOT_EQUAL,
    OP_AND,
    OP_XOR,
    OP_OR,
  };

  int m_nOp = OP_NUMBER;
  int64_t m_nNumber = 0;
  std::string m_strVariable;
  int m_nLine = 0;  // where the operator (or the operand) stands, for errors
  int m_nColumn = 0;
  std::unique_ptr<CVectorExpression> m_pLeft;
  std::unique_ptr<CVectorExpression> m_pRight;

  // The value with the given variables. Arithmetic wraps at 64 bits; a shift by 64 or more
  // gives 0 (-1 for a negative number shifted right). An unknown variable or a division by
  // zero sets error and gives nullopt.
  std::optional<int64_t> Evaluate(const VectorVariables& variables, CVectorError& error) const;
  // A constant (no variables) known without running; nullopt otherwise.
  std::optional<int64_t> ConstantValue() const;
};

// Reads expressions from one line of text, starting at a byte offset. nLine and the text
// give the errors their places.
class CVectorExpressionReader {
 public:
  CVectorExpressionReader(std::string_view line, int nLine) : m_line(line), m_nLine(nLine) {}

  // The longest expression from nOffset on; nOffset moves past it (and past blanks).
  std::unique_ptr<CVectorExpression> Read(size_t& nOffset, CVectorError& error);

  // The character column (from 1) of a byte offset in the line.
  static int ColumnOf(std::string_view line, size_t nOffset);

 private:
  std::unique_ptr<CVectorExpression> ReadBinary(int nLevel, CVectorError& error);
  std::unique_ptr<CVectorExpression> ReadUnary(CVectorError& error);
  std::unique_ptr<CVectorExpression> ReadPrimary(CVectorError& error);
  void SkipBlanks();
  bool Fail(CVectorError& error, const std::string& strExpected);
  std::unique_ptr<CVectorExpression> Node(int nOp, size_t nAt) const;

  std::string_view m_line;
  int m_nLine;
  size_t m_nAt = 0;
};

// True for the characters a variable or signal name is made of.
inline bool IsVectorNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
