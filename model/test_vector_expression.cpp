/*
 * Parses C-like integer expressions by recursive descent and evaluates the resulting tree with
 * 64-bit wrapping arithmetic. The reader goes down from the loosest binary operators through the
 * unary ones to numbers, names and parentheses, all sharing one byte position in the line. A
 * failed read fills in the error and returns null, which the callers pass up. Nodes keep their
 * line and column, so an evaluation long after parsing can still name the place that failed.
 */
#include "model/test_vector_expression.h"

#include <array>

std::string CVectorError::Describe() const {
  return "line " + std::to_string(m_nLine) + ", column " + std::to_string(m_nColumn) + ": " + m_strMessage;
}

namespace {

struct CBinaryOperator {
  const char* pszText;
  int nOp;
};

// Loosest first, as C binds them.
const std::array<std::vector<CBinaryOperator>, 8> kLevels = {{
    {{"|", CVectorExpression::OP_OR}},
    {{"^", CVectorExpression::OP_XOR}},
    {{"&", CVectorExpression::OP_AND}},
    {{"==", CVectorExpression::OP_EQUAL}, {"!=", CVectorExpression::OP_NOT_EQUAL}},
    {{"<=", CVectorExpression::OP_LESS_EQUAL},
     {">=", CVectorExpression::OP_GREATER_EQUAL},
     {"<", CVectorExpression::OP_LESS},
     {">", CVectorExpression::OP_GREATER}},
    {{"<<", CVectorExpression::OP_SHIFT_LEFT}, {">>", CVectorExpression::OP_SHIFT_RIGHT}},
    {{"+", CVectorExpression::OP_ADD}, {"-", CVectorExpression::OP_SUBTRACT}},
    {{"*", CVectorExpression::OP_MULTIPLY},
     {"/", CVectorExpression::OP_DIVIDE},
     {"%", CVectorExpression::OP_REMAINDER}},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 99 is above every base in use, so the reader's check of digit against base also rejects letters
// that are no digits at all.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Two's complement arithmetic without signed overflow.
int64_t Wrap(uint64_t n) { return static_cast<int64_t>(n); }

}  // namespace

// UTF-8 continuation bytes (10xxxxxx) add nothing: after one two-byte letter, offset 2 is column
// 2.
int CVectorExpressionReader::ColumnOf(std::string_view line, size_t nOffset) {
  int nColumn = 1;
  for (size_t i = 0; i < nOffset && i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++nColumn;
  return nColumn;
}

// Place and found character both come from m_nAt, so a caller must leave it on the offending
// character.
bool CVectorExpressionReader::Fail(CVectorError& error, const std::string& strExpected) {
  error.m_nLine = m_nLine;
  error.m_nColumn = ColumnOf(m_line, m_nAt);
  error.m_strMessage = "expected " + strExpected;
  if (m_nAt >= m_line.size())
    error.m_strMessage += " at the end of the line";
  else
    error.m_strMessage += ", found '" + std::string(1, m_line[m_nAt]) + "'";
  return false;
}

void CVectorExpressionReader::SkipBlanks() {
  while (m_nAt < m_line.size() && (m_line[m_nAt] == ' ' || m_line[m_nAt] == '\t')) ++m_nAt;
}

std::unique_ptr<CVectorExpression> CVectorExpressionReader::Node(int nOp, size_t nAt) const {
  auto pNode = std::make_unique<CVectorExpression>();
  pNode->m_nOp = nOp;
  pNode->m_nLine = m_nLine;
  pNode->m_nColumn = ColumnOf(m_line, nAt);
  return pNode;
}

// Stops without an error at the first character that cannot continue the expression, such as the
// ',' in "4, a)"; the caller decides whether it belongs there. nOffset moves on a failure too.
std::unique_ptr<CVectorExpression> CVectorExpressionReader::Read(size_t& nOffset, CVectorError& error) {
  m_nAt = nOffset;
  std::unique_ptr<CVectorExpression> pExpression = ReadBinary(0, error);
  SkipBlanks();
  nOffset = m_nAt;
  return pExpression;
}

// Operands are read one level tighter and the loop folds operators of the same level to the left:
// 8 - 3 - 2 becomes (8 - 3) - 2, and in 1 + 2 * 3 the product becomes the right child of the sum.
std::unique_ptr<CVectorExpression> CVectorExpressionReader::ReadBinary(int nLevel, CVectorError& error) {
  if (nLevel >= static_cast<int>(kLevels.size())) return ReadUnary(error);
  std::unique_ptr<CVectorExpression> pLeft = ReadBinary(nLevel + 1, error);
  while (pLeft) {
    SkipBlanks();
    const CBinaryOperator* pFound = nullptr;
    // The first match wins, so "<=" has to stand before "<" in its level; the other way round, "a
    // <= b" would be taken as "<" and fail at the "=".
    for (const CBinaryOperator& op : kLevels[static_cast<size_t>(nLevel)])
      if (m_line.substr(m_nAt).starts_with(op.pszText)) {
        pFound = &op;
        break;
      }
    if (pFound == nullptr) break;
    const std::string_view text = pFound->pszText;
    // A comparison's "<" is never the first half of a shift's "<<".
    if (text.size() == 1 && m_nAt + 1 < m_line.size() && (text == "<" || text == ">") && m_line[m_nAt + 1] == text[0])
      break;
    auto pNode = Node(pFound->nOp, m_nAt);
    m_nAt += text.size();
    pNode->m_pLeft = std::move(pLeft);
    pNode->m_pRight = ReadBinary(nLevel + 1, error);
    if (!pNode->m_pRight) return nullptr;
    pLeft = std::move(pNode);
  }
  return pLeft;
}

std::unique_ptr<CVectorExpression> CVectorExpressionReader::ReadUnary(CVectorError& error) {
  SkipBlanks();
  if (m_nAt < m_line.size()) {
    const char c = m_line[m_nAt];
    int nOp = -1;
    if (c == '-') nOp = CVectorExpression::OP_NEGATE;
    if (c == '~') nOp = CVectorExpression::OP_COMPLEMENT;
    // A '!' that begins "!=" is no negation; it falls through to ReadPrimary, which reports it as
    // a missing operand.
    if (c == '!' && (m_nAt + 1 >= m_line.size() || m_line[m_nAt + 1] != '=')) nOp = CVectorExpression::OP_NOT;
    if (c == '+') {
      // A unary plus changes no value, so it leaves no node in the tree.
      ++m_nAt;
      return ReadUnary(error);
    }
    if (nOp >= 0) {
      auto pNode = Node(nOp, m_nAt);
      ++m_nAt;
      // The recursion lets signs stack, as in -~1, and binds them tighter than any binary
      // operator: -2 * 3 is (-2) * 3.
      pNode->m_pLeft = ReadUnary(error);
      if (!pNode->m_pLeft) return nullptr;
      return pNode;
    }
  }
  return ReadPrimary(error);
}

std::unique_ptr<CVectorExpression> CVectorExpressionReader::ReadPrimary(CVectorError& error) {
  SkipBlanks();
  if (m_nAt >= m_line.size()) {
    Fail(error, "a number, a variable or '('");
    return nullptr;
  }
  const size_t nStart = m_nAt;
  const char c = m_line[m_nAt];
  if (c == '(') {
    ++m_nAt;
    std::unique_ptr<CVectorExpression> pInner = ReadBinary(0, error);
    if (!pInner) return nullptr;
    SkipBlanks();
    if (m_nAt >= m_line.size() || m_line[m_nAt] != ')') {
      Fail(error, "')'");
      return nullptr;
    }
    ++m_nAt;
    // Parentheses need no node of their own, since the shape of the tree already holds the
    // grouping.
    return pInner;
  }
  if (IsDigit(c)) {
    int nBase = 10;
    // Only 0x and 0b change the base; a plain leading zero does not mean octal, so 010 is ten.
    if (c == '0' && m_nAt + 1 < m_line.size()) {
      const char x = m_line[m_nAt + 1];
      if (x == 'x' || x == 'X') nBase = 16;
      if (x == 'b' || x == 'B') nBase = 2;
      if (nBase != 10) m_nAt += 2;
    }
    const size_t nDigits = m_nAt;
    uint64_t nValue = 0;
    // Runs over name characters and not just digits, so 12ab fails at the 'a' instead of ending as
    // 12 with a stray name behind it.
    while (m_nAt < m_line.size() && IsVectorNameChar(m_line[m_nAt])) {
      const int nDigit = DigitValue(m_line[m_nAt]);
      if (nDigit >= nBase) {
        Fail(error, nBase == 16 ? "a hexadecimal digit" : nBase == 2 ? "a binary digit" : "a decimal digit");
        return nullptr;
      }
      // Too large a number wraps modulo 2^64 without an error: 0xFFFFFFFFFFFFFFFF becomes -1.
      nValue = nValue * static_cast<uint64_t>(nBase) + static_cast<uint64_t>(nDigit);
      ++m_nAt;
    }
    // Happens only after a bare 0x or 0b, because a decimal number has at least the digit that led
    // here.
    if (m_nAt == nDigits) {
      Fail(error, nBase == 16 ? "a hexadecimal digit" : "a binary digit");
      return nullptr;
    }
    auto pNode = Node(CVectorExpression::OP_NUMBER, nStart);
    pNode->m_nNumber = Wrap(nValue);
    return pNode;
  }
  // Digits were handled above, so a variable starts with a letter or an underscore.
  if (IsVectorNameChar(c)) {
    while (m_nAt < m_line.size() && IsVectorNameChar(m_line[m_nAt])) ++m_nAt;
    auto pNode = Node(CVectorExpression::OP_VARIABLE, nStart);
    pNode->m_strVariable = std::string(m_line.substr(nStart, m_nAt - nStart));
    return pNode;
  }
  Fail(error, "a number, a variable or '('");
  return nullptr;
}

std::optional<int64_t> CVectorExpression::ConstantValue() const {
  // With no variables defined, any name met fails the evaluation, and so does a division by zero;
  // both give nullopt.
  static const VectorVariables none;
  CVectorError ignored;
  return Evaluate(none, ignored);
}

std::optional<int64_t> CVectorExpression::Evaluate(const VectorVariables& variables, CVectorError& error) const {
  auto failHere = [&](const std::string& strMessage) -> std::optional<int64_t> {
    error.m_nLine = m_nLine;
    error.m_nColumn = m_nColumn;
    error.m_strMessage = strMessage;
    return std::nullopt;
  };
  switch (m_nOp) {
    case OP_NUMBER: return m_nNumber;
    case OP_VARIABLE: {
      const auto it = variables.find(m_strVariable);
      if (it == variables.end()) return failHere("unknown variable '" + m_strVariable + "'");
      return it->second;
    }
    default: break;
  }
  // Each remaining operator needs m_pLeft. The unary ones have no m_pRight and must return before
  // it is used.
  const std::optional<int64_t> left = m_pLeft->Evaluate(variables, error);
  if (!left) return std::nullopt;
  // The unsigned copies carry the arithmetic that may overflow, which would be undefined on signed
  // values.
  const uint64_t a = static_cast<uint64_t>(*left);
  switch (m_nOp) {
    case OP_NEGATE: return Wrap(0 - a);
    case OP_COMPLEMENT: return Wrap(~a);
    case OP_NOT: return *left == 0 ? 1 : 0;
    default: break;
  }
  // The left side has been evaluated first, so its error is the one reported when both sides would
  // fail.
  const std::optional<int64_t> right = m_pRight->Evaluate(variables, error);
  if (!right) return std::nullopt;
  const uint64_t b = static_cast<uint64_t>(*right);
  switch (m_nOp) {
    case OP_ADD: return Wrap(a + b);
    case OP_SUBTRACT: return Wrap(a - b);
    case OP_MULTIPLY: return Wrap(a * b);
    case OP_DIVIDE:
    case OP_REMAINDER:
      if (*right == 0) return failHere("division by zero");
      // The remainder is answered without dividing as well, since INT64_MIN % -1 is undefined in
      // C++.
      if (*right == -1) return m_nOp == OP_DIVIDE ? Wrap(0 - a) : 0;  // INT64_MIN / -1 wraps
      return m_nOp == OP_DIVIDE ? *left / *right : *left % *right;
    // C++ leaves shifts by a negative count or by 64 and more undefined, so these get a fixed
    // result: 1 << -1 is 0.
    case OP_SHIFT_LEFT: return *right < 0 || *right >= 64 ? 0 : Wrap(a << b);
    case OP_SHIFT_RIGHT:
      if (*right < 0 || *right >= 64) return *left < 0 ? -1 : 0;
      // Shifts the signed value, which keeps the sign and rounds down: -5 >> 1 is -3.
      return *left >> *right;
    case OP_LESS: return *left < *right ? 1 : 0;
    case OP_LESS_EQUAL: return *left <= *right ? 1 : 0;
    case OP_GREATER: return *left > *right ? 1 : 0;
    case OP_GREATER_EQUAL: return *left >= *right ? 1 : 0;
    case OP_EQUAL: return *left == *right ? 1 : 0;
    case OP_NOT_EQUAL: return *left != *right ? 1 : 0;
    case OP_AND: return Wrap(a & b);
    case OP_XOR: return Wrap(a ^ b);
    case OP_OR: return Wrap(a | b);
    default: return failHere("unknown operator");
  }
}
