/*
 * Builds, copies, evaluates and prints expression trees in which each node owns its operands. Join
 * merges nested uses of one operator as it builds, and evaluation, the search for the highest
 * input and printing recurse over the same tree. Evaluation yields 64 rows per call, one bit each,
 * and the single-row form picks its bit from such a word.
 */
#include "model/logic_expression.h"

#include <algorithm>

std::unique_ptr<CLogicExpression> CLogicExpression::Constant(bool bValue) {
  auto pExpression = std::make_unique<CLogicExpression>();
  pExpression->m_nOperator = LOGIC_CONST;
  pExpression->m_nIndex = bValue ? 1 : 0;
  return pExpression;
}

std::unique_ptr<CLogicExpression> CLogicExpression::Input(int nIndex) {
  auto pExpression = std::make_unique<CLogicExpression>();
  pExpression->m_nOperator = LOGIC_INPUT;
  pExpression->m_nIndex = nIndex;
  return pExpression;
}

// Takes ownership of the operand, which must not be null, since evaluation and printing
// dereference it.
std::unique_ptr<CLogicExpression> CLogicExpression::Not(std::unique_ptr<CLogicExpression> pOperand) {
  auto pExpression = std::make_unique<CLogicExpression>();
  pExpression->m_nOperator = LOGIC_NOT;
  pExpression->m_operands.push_back(std::move(pOperand));
  return pExpression;
}

std::unique_ptr<CLogicExpression> CLogicExpression::Join(int nOperator,
                                                         std::vector<std::unique_ptr<CLogicExpression>> operands) {
  // A single operand passes through unchanged, so the result may have another operator than the
  // one asked for.
  if (operands.size() == 1) return std::move(operands.front());
  auto pExpression = std::make_unique<CLogicExpression>();
  pExpression->m_nOperator = nOperator;
  for (auto& pOperand : operands) {
    // One level is opened: joining A & B with C under AND moves A and B up and gives one node of
    // three operands.
    if (pOperand->m_nOperator == nOperator)
      for (auto& pInner : pOperand->m_operands) pExpression->m_operands.push_back(std::move(pInner));
    else
      pExpression->m_operands.push_back(std::move(pOperand));
  }
  return pExpression;
}

std::unique_ptr<CLogicExpression> CLogicExpression::Clone() const {
  auto pCopy = std::make_unique<CLogicExpression>();
  pCopy->m_nOperator = m_nOperator;
  pCopy->m_nIndex = m_nIndex;
  for (const auto& pOperand : m_operands) pCopy->m_operands.push_back(pOperand->Clone());
  return pCopy;
}

bool CLogicExpression::Evaluate(uint64_t nRow, int nInputs) const {
  // Row 70 is bit 6 of the word that starts at row 64.
  const uint64_t nWord = Evaluate64(nRow & ~uint64_t{63}, nInputs);
  return (nWord >> (nRow & 63)) & 1;
}

uint64_t InputPattern64(int nInput, int nInputs, uint64_t nFirstRow) {
  static constexpr uint64_t kLowWeights[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                              0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
  // The input's bit position in the row number. Positions 0 to 5 repeat within 64 rows, so their
  // pattern ignores nFirstRow; a higher one is constant over an aligned block and is read from
  // nFirstRow. Input 0 of 8 has position 7: all zeros for the block at row 64, all ones for the
  // one at 128.
  const int nWeight = nInputs - 1 - nInput;
  // An input number past the table's last input reads as 0.
  if (nWeight < 0) return 0;
  if (nWeight < 6) return kLowWeights[nWeight];
  return ((nFirstRow >> nWeight) & 1) ? ~uint64_t{0} : 0;
}

uint64_t CLogicExpression::Evaluate64(uint64_t nFirstRow, int nInputs) const {
  switch (m_nOperator) {
    case LOGIC_CONST: return m_nIndex ? ~uint64_t{0} : 0;
    case LOGIC_INPUT: return InputPattern64(m_nIndex, nInputs, nFirstRow);
    case LOGIC_NOT: return ~m_operands.front()->Evaluate64(nFirstRow, nInputs);
    default: break;
  }
  // Starts from the value that leaves the first operand unchanged: all ones for AND, zero for OR
  // and XOR.
  uint64_t nValue = m_nOperator == LOGIC_AND ? ~uint64_t{0} : 0;
  for (const auto& pOperand : m_operands) {
    const uint64_t nOperand = pOperand->Evaluate64(nFirstRow, nInputs);
    if (m_nOperator == LOGIC_AND)
      nValue &= nOperand;
    else if (m_nOperator == LOGIC_OR)
      nValue |= nOperand;
    else
      nValue ^= nOperand;
  }
  return nValue;
}

int CLogicExpression::HighestInput() const {
  // A constant also uses m_nIndex, so the operator decides whether it counts as an input number.
  int nHighest = m_nOperator == LOGIC_INPUT ? m_nIndex : -1;
  for (const auto& pOperand : m_operands) nHighest = std::max(nHighest, pOperand->HighestInput());
  return nHighest;
}

namespace {

// Binding strength: a looser operand inside a tighter operator needs parentheses.
int Binding(int nOperator) {
  switch (nOperator) {
    case LOGIC_OR: return 1;
    case LOGIC_XOR: return 2;
    case LOGIC_AND: return 3;
    default: return 4;
  }
}

void AppendExpression(const CLogicExpression& expression, const std::vector<std::string>& names, std::string& text) {
  switch (expression.m_nOperator) {
    case LOGIC_CONST: text += expression.m_nIndex ? '1' : '0'; return;
    case LOGIC_INPUT:
      if (expression.m_nIndex >= 0 && static_cast<size_t>(expression.m_nIndex) < names.size())
        text += names[static_cast<size_t>(expression.m_nIndex)];
      else
        text += "?";
      return;
    case LOGIC_NOT: {
      const CLogicExpression& operand = *expression.m_operands.front();
      text += '~';
      // Inputs, constants and other NOTs bind as tightly as NOT and stay bare, as in ~~A, while
      // ~(A & B) needs the parentheses.
      const bool bParenthesise = Binding(operand.m_nOperator) < Binding(LOGIC_NOT);
      if (bParenthesise) text += '(';
      AppendExpression(operand, names, text);
      if (bParenthesise) text += ')';
      return;
    }
    default: break;
  }
  const char* pszJoin = expression.m_nOperator == LOGIC_AND  ? " & "
                        : expression.m_nOperator == LOGIC_OR ? " | "
                                                             : " ^ ";
  bool bFirst = true;
  for (const auto& pOperand : expression.m_operands) {
    if (!bFirst) text += pszJoin;
    bFirst = false;
    // Equal strength gets parentheses too, so a nested node of the same operator still shows as
    // its own group. AND under OR prints A & B | C; OR under AND prints (A | B) & C.
    const bool bParenthesise = Binding(pOperand->m_nOperator) <= Binding(expression.m_nOperator);
    if (bParenthesise) text += '(';
    AppendExpression(*pOperand, names, text);
    if (bParenthesise) text += ')';
  }
}

}  // namespace

std::string FormatExpression(const CLogicExpression& expression, const std::vector<std::string>& names) {
  std::string text;
  AppendExpression(expression, names, text);
  return text;
}
