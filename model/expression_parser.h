// Reading the outputs' expressions the user types: "S = A ^ B; C = A & B".
//
// Names start with a letter or "_" and go on with letters, digits, "_", "-" and ".", with
// an optional index in brackets ("DEC1[3]"); letters beyond ASCII count as letters. NOT is
// "~" or "!" before its operand or "'" after it; AND is "&" or "*"; XOR "^"; OR "|" or "+";
// "0" and "1" are the constants. From the tightest binding to the loosest: NOT, AND, XOR,
// OR. Outputs are "NAME = expression", separated by ";" or new lines; "#" starts a comment
// that runs to the end of its line. The inputs are the names used in the expressions, in
// the order of their first appearance; the outputs stand in the order written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/logic_expression.h"

// A table has at most this many inputs (16,777,216 rows).
constexpr int MAX_TABLE_INPUTS = 24;

enum ExpressionErrorCode : int {
  EXPRESSION_OK = 0,
  EXPRESSION_EMPTY,              // no output at all
  EXPRESSION_EXPECTED_OPERAND,   // a name, 0, 1, NOT or "(" was due
  EXPRESSION_UNCLOSED,           // a "(" without its ")"
  EXPRESSION_UNEXPECTED,         // something after a complete expression
  EXPRESSION_INVALID_CHARACTER,  // a character that has no meaning here
  EXPRESSION_BAD_CONSTANT,       // a number other than 0 and 1
  EXPRESSION_MISSING_NAME,       // an expression without "NAME ="
  EXPRESSION_DUPLICATE_OUTPUT,   // the same output written twice
  EXPRESSION_OUTPUT_AS_INPUT,    // an output's name used as an input
  EXPRESSION_TOO_MANY_INPUTS,    // more than MAX_TABLE_INPUTS names
};

struct CExpressionError {
  int m_nCode = EXPRESSION_OK;
  size_t m_nOffset = 0;  // byte offset in the text
  int m_nLine = 1;       // 1-based, counted in characters
  int m_nColumn = 1;
  std::string m_strToken;  // what stood there (a name, a character), when it helps
};

struct COutputExpression {
  std::string m_strName;
  std::unique_ptr<CLogicExpression> m_pExpression;
};

struct CExpressionSet {
  std::vector<std::string> m_inputs;
  std::vector<COutputExpression> m_outputs;

  CExpressionSet() = default;
  CExpressionSet(CExpressionSet&&) = default;
  CExpressionSet& operator=(CExpressionSet&&) = default;
  CExpressionSet Clone() const;
};

// Reads the whole text. On failure returns false, fills error with the first fault and
// leaves set as it was.
bool ParseExpressionSet(const std::string& strText, CExpressionSet& set, CExpressionError& error);

// "posición 7: falta «)»", or with the line when the text has several: "línea 2,
// columna 7: ...".
std::string DescribeExpressionError(const CExpressionError& error, bool bWithLine);

// The text of a whole set, one "NAME = expression" a line.
std::string FormatExpressionSet(const CExpressionSet& set);
