// A Boolean expression over numbered inputs: constants, inputs, NOT, and AND, XOR and OR
// of any number of operands. Parsed from the user's text, printed back, evaluated for a
// whole truth table 64 rows at a time, and turned into gates by the circuit builder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum LogicOperator : int {
  LOGIC_CONST = 0,  // m_nIndex is 0 or 1
  LOGIC_INPUT = 1,  // m_nIndex is the input's number, 0 for the first
  LOGIC_NOT = 2,
  LOGIC_AND = 3,
  LOGIC_XOR = 4,
  LOGIC_OR = 5,
};

class CLogicExpression {
 public:
  int m_nOperator = LOGIC_CONST;
  int m_nIndex = 0;
  std::vector<std::unique_ptr<CLogicExpression>> m_operands;

  static std::unique_ptr<CLogicExpression> Constant(bool bValue);
  static std::unique_ptr<CLogicExpression> Input(int nIndex);
  static std::unique_ptr<CLogicExpression> Not(std::unique_ptr<CLogicExpression> pOperand);
  // An AND, XOR or OR of the operands; operands of the same operator are taken in flat.
  static std::unique_ptr<CLogicExpression> Join(int nOperator, std::vector<std::unique_ptr<CLogicExpression>> operands);

  std::unique_ptr<CLogicExpression> Clone() const;

  // The value in truth-table row nRow of nInputs inputs (the first input is the most
  // significant bit of the row number).
  bool Evaluate(uint64_t nRow, int nInputs) const;
  // The values of the 64 rows from nFirstRow (a multiple of 64) on, row nFirstRow + k in
  // bit k. With fewer than 6 inputs the rows past the table repeat it.
  uint64_t Evaluate64(uint64_t nFirstRow, int nInputs) const;

  // The highest input number used, or -1.
  int HighestInput() const;
};

// The text of an expression with the input names given: NOT as "~", AND as "&", XOR as
// "^", OR as "|", with only the parentheses the binding needs. Reads back as it prints.
std::string FormatExpression(const CLogicExpression& expression, const std::vector<std::string>& names);

// The 64-row pattern of input nInput among nInputs for the rows from nFirstRow on.
uint64_t InputPattern64(int nInput, int nInputs, uint64_t nFirstRow);
