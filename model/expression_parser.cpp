/*
 * Turns typed text into named expression trees by recursive descent, reading characters directly
 * with no separate token list. ReadAll takes one output after another, and each expression
 * descends from OR through XOR and AND to NOT and single operands, collecting input names on the
 * way. The first fault is recorded by Fail, and its false result travels up through every caller.
 * ParseExpressionSet runs the reader on a set of its own and hands that over only on success. The
 * last functions turn errors and finished sets back into text.
 */
#include "model/expression_parser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "resources/analysis_texts.h"

// Each tree has a single owner, so it is cloned node by node through its own Clone; every
// m_pExpression must be non-null. Trees refer to inputs by index, which is why the names are
// copied in the same order.
CExpressionSet CExpressionSet::Clone() const {
  CExpressionSet copy;
  copy.m_inputs = m_inputs;
  for (const COutputExpression& output : m_outputs)
    copy.m_outputs.push_back({output.m_strName, output.m_pExpression->Clone()});
  return copy;
}

namespace {

// Every byte from 0x80 up is accepted, so a multi-byte UTF-8 letter passes without being decoded.
// The parameter is unsigned because std::isalpha must not be given a negative char.
bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsNamePart(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

// One pass over the text; every Parse* function leaves m_nAt on the first character it
// did not take, spaces and comments skipped.
class CExpressionReader {
 public:
  // Both arguments are kept by reference and must outlive the reader.
  CExpressionReader(const std::string& strText, CExpressionSet& set) : m_strText(strText), m_set(set) {}

  bool ReadAll() {
    while (true) {
      // Between outputs, new lines and ";" are blanks, so empty lines and repeated separators do
      // no harm.
      SkipBlanks(true);
      if (AtEnd()) break;
      if (!ReadOutput()) return false;
    }
    if (m_set.m_outputs.empty()) return Fail(EXPRESSION_EMPTY, m_nAt, "");
    // A name that is both an output and an input would make a loop the table cannot show.
    for (const COutputExpression& output : m_set.m_outputs) {
      // This check waits until all outputs are read, since the clash may come from a later one: "A
      // = B; B = C" fails only once B is known as an output, and the error points at its use at
      // offset 4.
      const auto it = std::find(m_set.m_inputs.begin(), m_set.m_inputs.end(), output.m_strName);
      if (it != m_set.m_inputs.end())
        return Fail(EXPRESSION_OUTPUT_AS_INPUT, m_inputOffsets[it - m_set.m_inputs.begin()], *it);
    }
    return true;
  }

  CExpressionError m_error;

 private:
  const std::string& m_strText;
  CExpressionSet& m_set;
  size_t m_nAt = 0;
  std::vector<size_t> m_inputOffsets;  // where each input first appears

  bool AtEnd() const { return m_nAt >= m_strText.size(); }
  // Returns 0 at the end, so callers can compare the result with a character without asking AtEnd
  // first.
  unsigned char Peek() const { return AtEnd() ? 0 : static_cast<unsigned char>(m_strText[m_nAt]); }

  // Spaces, tabs and comments; new lines too when bNewLines.
  void SkipBlanks(bool bNewLines) {
    while (!AtEnd()) {
      const unsigned char c = Peek();
      // Stops on the new line instead of taking it, so a comment after an expression still lets
      // the line end close that output.
      if (c == '#') {
        while (!AtEnd() && Peek() != '\n') ++m_nAt;
      } else if (c == ' ' || c == '\t' || c == '\r' || (bNewLines && (c == '\n' || c == ';'))) {
        ++m_nAt;
      } else {
        break;
      }
    }
  }

  bool Fail(int nCode, size_t nOffset, std::string strToken) {
    m_error.m_nCode = nCode;
    m_error.m_nOffset = nOffset;
    m_error.m_strToken = std::move(strToken);
    m_error.m_nLine = 1;
    m_error.m_nColumn = 1;
    // Line and column are counted afresh from the start of the text, and UTF-8 continuation bytes
    // do not advance the column. In "ñ = )" the fault is at byte offset 5 but in column 5, because
    // "ñ" takes two bytes.
    for (size_t i = 0; i < nOffset && i < m_strText.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(m_strText[i]);
      if (c == '\n') {
        ++m_error.m_nLine;
        m_error.m_nColumn = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++m_error.m_nColumn;
      }
    }
    return false;
  }

  // The character at the offset, whole when it is a multi-byte one.
  std::string CharacterAt(size_t nOffset) const {
    size_t nEnd = nOffset + 1;
    while (nEnd < m_strText.size() && (static_cast<unsigned char>(m_strText[nEnd]) & 0xC0) == 0x80) ++nEnd;
    return m_strText.substr(nOffset, nEnd - nOffset);
  }

  std::string ReadName() {
    const size_t nStart = m_nAt;
    while (!AtEnd() && IsNamePart(Peek())) ++m_nAt;
    // An index is taken only when it is complete, with at least one digit and the closing bracket.
    // Otherwise the name ends before "[": "S = D[x]" reads the name D and then reports "[" as an
    // invalid character.
    if (Peek() == '[') {
      size_t nEnd = m_nAt + 1;
      while (nEnd < m_strText.size() && std::isdigit(static_cast<unsigned char>(m_strText[nEnd]))) ++nEnd;
      if (nEnd > m_nAt + 1 && nEnd < m_strText.size() && m_strText[nEnd] == ']') m_nAt = nEnd + 1;
    }
    return m_strText.substr(nStart, m_nAt - nStart);
  }

  bool ReadOutput() {
    const size_t nStart = m_nAt;
    if (!IsNameStart(Peek())) {
      // An expression without its name, or something that is neither.
      if (Peek() == '=' || Peek() == '(' || Peek() == '~' || Peek() == '!' || std::isdigit(Peek()))
        return Fail(EXPRESSION_MISSING_NAME, nStart, "");
      return Fail(EXPRESSION_INVALID_CHARACTER, nStart, CharacterAt(nStart));
    }
    std::string strName = ReadName();
    SkipBlanks(false);
    if (Peek() != '=') return Fail(EXPRESSION_MISSING_NAME, nStart, strName);
    ++m_nAt;
    // Tested before the expression is read, so a repeated name is reported at its second
    // appearance even if what follows it is faulty too.
    for (const COutputExpression& output : m_set.m_outputs)
      if (output.m_strName == strName) return Fail(EXPRESSION_DUPLICATE_OUTPUT, nStart, strName);
    std::unique_ptr<CLogicExpression> pExpression;
    if (!ParseOr(pExpression)) return false;
    // ParseOr stops at the first character it cannot use, and only a separator or the end may
    // stand there. "S = A B" gives EXPRESSION_UNEXPECTED at B, while "S = A $" gives
    // EXPRESSION_INVALID_CHARACTER.
    if (!AtEnd() && Peek() != ';' && Peek() != '\n') {
      const unsigned char c = Peek();
      if (c == ')' || IsNameStart(c) || std::isdigit(c) || c == '(' || c == '~' || c == '!' || c == '=')
        return Fail(EXPRESSION_UNEXPECTED, m_nAt, CharacterAt(m_nAt));
      return Fail(EXPRESSION_INVALID_CHARACTER, m_nAt, CharacterAt(m_nAt));
    }
    m_set.m_outputs.push_back({std::move(strName), std::move(pExpression)});
    return true;
  }

  // One level of binary operators: operands of the next tighter level joined by any of
  // the level's characters.
  template <class ParseOperand>
  bool ParseLevel(int nOperator, const char* pszSigns, ParseOperand parseOperand,
                  std::unique_ptr<CLogicExpression>& pResult) {
    // Operands of one level are gathered into a flat list: "A | B | C" makes one Join call with
    // three operands, not two nested ones. A lone operand goes through Join as a list of one.
    std::vector<std::unique_ptr<CLogicExpression>> operands(1);
    if (!parseOperand(operands.back())) return false;
    while (true) {
      SkipBlanks(false);
      // AtEnd must come first: std::strchr also finds the terminating zero, which is what Peek
      // returns at the end.
      if (AtEnd() || !std::strchr(pszSigns, Peek())) break;
      ++m_nAt;
      operands.emplace_back();
      if (!parseOperand(operands.back())) return false;
    }
    pResult = CLogicExpression::Join(nOperator, std::move(operands));
    return true;
  }

  // Precedence comes from this chain alone: each level asks the next tighter one for its operands.
  // "A | B ^ C & D" is therefore read as A | (B ^ (C & D)).
  bool ParseOr(std::unique_ptr<CLogicExpression>& pResult) {
    return ParseLevel(
        LOGIC_OR, "|+", [this](auto& p) { return ParseXor(p); }, pResult);
  }
  bool ParseXor(std::unique_ptr<CLogicExpression>& pResult) {
    return ParseLevel(
        LOGIC_XOR, "^", [this](auto& p) { return ParseAnd(p); }, pResult);
  }
  bool ParseAnd(std::unique_ptr<CLogicExpression>& pResult) {
    return ParseLevel(
        LOGIC_AND, "&*", [this](auto& p) { return ParseUnary(p); }, pResult);
  }

  // A prefix NOT takes a whole unary operand, including any "'" behind it, so the postfix form
  // binds tighter: "~A'" negates A first for the "'" and then again for the "~".
  bool ParseUnary(std::unique_ptr<CLogicExpression>& pResult) {
    SkipBlanks(false);
    if (Peek() == '~' || Peek() == '!') {
      ++m_nAt;
      std::unique_ptr<CLogicExpression> pOperand;
      if (!ParseUnary(pOperand)) return false;
      pResult = CLogicExpression::Not(std::move(pOperand));
      return true;
    }
    if (!ParsePrimary(pResult)) return false;
    while (true) {
      SkipBlanks(false);
      if (Peek() != '\'') break;
      ++m_nAt;
      pResult = CLogicExpression::Not(std::move(pResult));
    }
    return true;
  }

  bool ParsePrimary(std::unique_ptr<CLogicExpression>& pResult) {
    // ParseUnary has already skipped the blanks, so nStart is the operand's own first character
    // and errors point exactly there.
    const size_t nStart = m_nAt;
    const unsigned char c = Peek();
    if (c == '(') {
      ++m_nAt;
      // A bracket starts again at the loosest level. New lines are not skipped inside it, so a
      // group still open at the end of its line is reported as unclosed there.
      if (!ParseOr(pResult)) return false;
      SkipBlanks(false);
      if (Peek() != ')') return Fail(EXPRESSION_UNCLOSED, m_nAt, "");
      ++m_nAt;
      return true;
    }
    if (std::isdigit(c)) {
      while (!AtEnd() && (std::isdigit(Peek()) || IsNameStart(Peek()))) ++m_nAt;
      // Letters that follow the digits are taken along, so "10" or "1A" is reported whole as a bad
      // constant instead of as a 1 with something after it.
      const std::string strNumber = m_strText.substr(nStart, m_nAt - nStart);
      if (strNumber != "0" && strNumber != "1") return Fail(EXPRESSION_BAD_CONSTANT, nStart, strNumber);
      pResult = CLogicExpression::Constant(strNumber == "1");
      return true;
    }
    if (IsNameStart(c)) {
      const std::string strName = ReadName();
      // An input's number is its position by first appearance, and later uses find the same one:
      // in "S = B & A; T = A", B is 0 and A is 1 in both outputs.
      auto it = std::find(m_set.m_inputs.begin(), m_set.m_inputs.end(), strName);
      if (it == m_set.m_inputs.end()) {
        // Only a new name can exceed the limit; names already listed may be used any number of
        // times.
        if (m_set.m_inputs.size() >= static_cast<size_t>(MAX_TABLE_INPUTS))
          return Fail(EXPRESSION_TOO_MANY_INPUTS, nStart, strName);
        // The name and its offset are added together, since ReadAll looks up offsets by the
        // input's index.
        m_set.m_inputs.push_back(strName);
        m_inputOffsets.push_back(nStart);
        // push_back may have moved the elements, so the old iterator cannot be used.
        it = m_set.m_inputs.end() - 1;
      }
      pResult = CLogicExpression::Input(static_cast<int>(it - m_set.m_inputs.begin()));
      return true;
    }
    // Characters that belong to the syntax but cannot start an operand mean that one is missing;
    // others are invalid. "S = A & | B" reports "|", while "S = A &" has no token to show.
    if (AtEnd() || c == ';' || c == '\n' || c == ')' || std::strchr("&*|+^'=", c))
      return Fail(EXPRESSION_EXPECTED_OPERAND, nStart, AtEnd() || c == ';' || c == '\n' ? "" : CharacterAt(nStart));
    return Fail(EXPRESSION_INVALID_CHARACTER, nStart, CharacterAt(nStart));
  }
};

const char* ErrorText(int nCode) {
  switch (nCode) {
    case EXPRESSION_EMPTY: return analysis_text::kEmpty;
    case EXPRESSION_EXPECTED_OPERAND: return analysis_text::kExpectedOperand;
    case EXPRESSION_UNCLOSED: return analysis_text::kUnclosed;
    case EXPRESSION_UNEXPECTED: return analysis_text::kUnexpected;
    case EXPRESSION_INVALID_CHARACTER: return analysis_text::kInvalidCharacter;
    case EXPRESSION_BAD_CONSTANT: return analysis_text::kBadConstant;
    case EXPRESSION_MISSING_NAME: return analysis_text::kMissingName;
    case EXPRESSION_DUPLICATE_OUTPUT: return analysis_text::kDuplicateOutput;
    case EXPRESSION_OUTPUT_AS_INPUT: return analysis_text::kOutputAsInput;
    case EXPRESSION_TOO_MANY_INPUTS: return analysis_text::kTooManyInputs;
    default: return "";
  }
}

}  // namespace

bool ParseExpressionSet(const std::string& strText, CExpressionSet& set, CExpressionError& error) {
  // Parsing into a local set is what leaves the caller's set untouched on failure, even when some
  // outputs had already been read.
  CExpressionSet parsed;
  CExpressionReader reader(strText, parsed);
  if (!reader.ReadAll()) {
    error = reader.m_error;
    return false;
  }
  set = std::move(parsed);
  error = CExpressionError{};
  return true;
}

std::string DescribeExpressionError(const CExpressionError& error, bool bWithLine) {
  std::string strText;
  // The short form also shows the column, which equals the position in the whole text only while
  // that text is a single line.
  if (bWithLine)
    strText = std::string(analysis_text::kLine) + " " + std::to_string(error.m_nLine) + ", " + analysis_text::kColumn +
              " " + std::to_string(error.m_nColumn);
  else
    strText = std::string(analysis_text::kPosition) + " " + std::to_string(error.m_nColumn);
  strText += ": ";
  // Complaints about a name put the name first; the others name what stood there last.
  const bool bNameFirst = error.m_nCode == EXPRESSION_DUPLICATE_OUTPUT || error.m_nCode == EXPRESSION_OUTPUT_AS_INPUT;
  if (bNameFirst) strText += "«" + error.m_strToken + "» ";
  strText += ErrorText(error.m_nCode);
  // For a missing name the token is left out of the message, although ReadOutput may have stored
  // one.
  if (!bNameFirst && !error.m_strToken.empty() && error.m_nCode != EXPRESSION_MISSING_NAME)
    strText += " «" + error.m_strToken + "»";
  return strText;
}

// The trees hold only input indices, so the names come from this same set's list. Every line, the
// last included, ends with a new line.
std::string FormatExpressionSet(const CExpressionSet& set) {
  std::string strText;
  for (const COutputExpression& output : set.m_outputs)
    strText += output.m_strName + " = " + FormatExpression(*output.m_pExpression, set.m_inputs) + "\n";
  return strText;
}
