/*
 * Turns the text of a vectors file into header columns and a tree of statements, and writes such
 * text from finished rows or a function table. Parsing goes line by line: the first line with
 * content is the header, and each later one is a row, a repeat, a loop, an end of loop or a let.
 * The line reader hands its byte position to the expression reader and takes it back, so
 * expressions can stand inside cells and keywords. Open loops wait on a stack until their end
 * line, and the first error ends the parse. Repeat and loop counts are kept as expressions, not
 * evaluated.
 */
#include "model/test_vector_file.h"

#include <ostream>
#include <sstream>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Signal names may hold '.' and '-', which variable names cannot: in an expression a '-'
// subtracts.
bool IsSignalNameChar(char c) { return IsVectorNameChar(c) || c == '.' || c == '-'; }

// C needs no case of its own, being a hexadecimal digit. Any mix of these characters passes,
// whatever the width of its column.
bool IsWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 'x' || c == 'X';
}

// One line being read, with its number, and the errors it can give.
class CLineReader {
 public:
  CLineReader(std::string_view line, int nLine) : m_line(line), m_nLine(nLine) {}

  size_t m_nAt = 0;

  // Moves past the blanks as a side effect; callers rely on this when they ask for Column() next
  // and want the place of the coming token.
  bool AtEnd() {
    SkipBlanks();
    return m_nAt >= m_line.size();
  }
  void SkipBlanks() {
    while (m_nAt < m_line.size() && IsBlank(m_line[m_nAt])) ++m_nAt;
  }
  // '\0' stands for the end of the line, so callers can test the next character without a bounds
  // check.
  char Peek() const { return m_nAt < m_line.size() ? m_line[m_nAt] : '\0'; }
  int Column() const { return CVectorExpressionReader::ColumnOf(m_line, m_nAt); }
  int Line() const { return m_nLine; }

  // The keyword followed (after blanks) by the character, consumed together.
  bool TakeKeyword(std::string_view keyword, char cNext) {
    // On a mismatch only blanks have been consumed, so the caller can try one keyword after
    // another at the same place.
    SkipBlanks();
    if (!m_line.substr(m_nAt).starts_with(keyword)) return false;
    size_t n = m_nAt + keyword.size();
    // A keyword followed by a blank needs that blank right behind it, so "letter" is not taken for
    // "let". Before a '(' blanks are optional: "repeat(2)" and "repeat (2)" both match.
    if (cNext == ' ') {
      if (n >= m_line.size() || !IsBlank(m_line[n])) return false;
      m_nAt = n;
      return true;
    }
    while (n < m_line.size() && IsBlank(m_line[n])) ++n;
    if (n >= m_line.size() || m_line[n] != cNext) return false;
    m_nAt = n + 1;
    return true;
  }
  bool Take(char c) {
    SkipBlanks();
    if (Peek() != c) return false;
    ++m_nAt;
    return true;
  }
  std::string TakeName(bool (*isNameChar)(char)) {
    SkipBlanks();
    const size_t nStart = m_nAt;
    while (m_nAt < m_line.size() && isNameChar(m_line[m_nAt])) ++m_nAt;
    return std::string(m_line.substr(nStart, m_nAt - nStart));
  }
  std::unique_ptr<CVectorExpression> TakeExpression(CVectorError& error) {
    // The reader gets the whole line and not just the rest, so that the columns in its errors
    // count from the start of the line.
    CVectorExpressionReader reader(m_line, m_nLine);
    return reader.Read(m_nAt, error);
  }
  bool Fail(CVectorError& error, const std::string& strExpected) {
    // Blanks are skipped first so that the error points at the next word, which is then quoted up
    // to the following blank.
    SkipBlanks();
    error.m_nLine = m_nLine;
    error.m_nColumn = Column();
    error.m_strMessage = "expected " + strExpected;
    if (m_nAt >= m_line.size()) {
      error.m_strMessage += " at the end of the line";
    } else {
      size_t nEnd = m_nAt;
      while (nEnd < m_line.size() && !IsBlank(m_line[nEnd])) ++nEnd;
      error.m_strMessage += ", found '" + std::string(m_line.substr(m_nAt, nEnd - m_nAt)) + "'";
    }
    return false;
  }

 private:
  std::string_view m_line;
  int m_nLine;
};

bool ReadHeader(CLineReader& reader, std::vector<CVectorColumnName>& columns, CVectorError& error) {
  while (!reader.AtEnd()) {
    CVectorColumnName column;
    column.m_nLine = reader.Line();
    column.m_nColumn = reader.Column();
    column.m_strName = reader.TakeName(IsSignalNameChar);
    if (column.m_strName.empty()) return reader.Fail(error, "a signal name");
    if (reader.Peek() == '[') {
      ++reader.m_nAt;
      const size_t nBitAt = reader.m_nAt;
      // Takes the whole run of name characters, so [12] is refused as a bad bit number and not as
      // a 1 with its ']' missing.
      const std::string strBit = reader.TakeName(IsVectorNameChar);
      if (strBit.empty() || strBit.size() > 1 || strBit[0] < '0' || strBit[0] > '7') {
        // Goes back to the start of the bit number, so the error points at it and not behind it.
        reader.m_nAt = nBitAt;
        return reader.Fail(error, "a bit number from 0 to 7");
      }
      column.m_nBit = strBit[0] - '0';
      if (reader.Peek() != ']') return reader.Fail(error, "']'");
      ++reader.m_nAt;
    }
    // Without this check A[1]B would be read as two columns.
    if (reader.Peek() != '\0' && !IsBlank(reader.Peek())) return reader.Fail(error, "a blank between two signal names");
    columns.push_back(std::move(column));
  }
  return true;
}

bool ReadCell(CLineReader& reader, CVectorCell& cell, CVectorError& error) {
  cell.m_nLine = reader.Line();
  cell.m_nColumn = reader.Column();
  if (reader.TakeKeyword("bits", '(')) {
    cell.m_nKind = CVectorCell::CELL_BITS;
    // Kept before the expression is read, because by the time the width is judged the reader
    // stands behind it.
    const int nWidthColumn = reader.Column();
    std::unique_ptr<CVectorExpression> pWidth = reader.TakeExpression(error);
    if (!pWidth) return false;
    // The width must be known while parsing, since ReadCells counts the columns each cell covers
    // before any variable has a value. A constant expression will do: bits(2*4, a) covers 8
    // columns.
    const std::optional<int64_t> width = pWidth->ConstantValue();
    if (!width || *width < 1 || *width > CTestVectorFile::kMaxBitsWidth) {
      error = {reader.Line(), nWidthColumn, "expected a width from 1 to 64 written as a number"};
      return false;
    }
    cell.m_nWidth = static_cast<int>(*width);
    if (!reader.Take(',')) return reader.Fail(error, "','");
    cell.m_pExpression = reader.TakeExpression(error);
    if (!cell.m_pExpression) return false;
    if (!reader.Take(')')) return reader.Fail(error, "')'");
  } else if (reader.Take('(')) {
    cell.m_nKind = CVectorCell::CELL_EXPRESSION;
    cell.m_pExpression = reader.TakeExpression(error);
    if (!cell.m_pExpression) return false;
    if (!reader.Take(')')) return reader.Fail(error, "')'");
  } else {
    const size_t nStart = reader.m_nAt;
    cell.m_strWord = reader.TakeName(IsWordChar);
    if (cell.m_strWord.empty() || (reader.Peek() != '\0' && !IsBlank(reader.Peek()))) {
      // Goes back so that the error quotes the whole word: for "1G" the reader stopped at the G,
      // but the message shows 1G.
      reader.m_nAt = nStart;
      return reader.Fail(error, "0, 1, a hexadecimal digit, X, C, (EXPR) or bits(W, EXPR)");
    }
  }
  // Applies to all three forms of a cell, so (a)(b) needs a blank in the middle.
  if (reader.Peek() != '\0' && !IsBlank(reader.Peek())) return reader.Fail(error, "a blank between two values");
  return true;
}

bool ReadCells(CLineReader& reader, size_t nColumns, std::vector<CVectorCell>& cells, CVectorError& error) {
  size_t nCovered = 0;
  while (!reader.AtEnd()) {
    CVectorCell cell;
    if (!ReadCell(reader, cell, error)) return false;
    // Counts columns and not cells: "1 bits(3, n)" is two cells but fills a header of four
    // columns.
    nCovered += static_cast<size_t>(cell.m_nWidth);
    cells.push_back(std::move(cell));
  }
  if (nCovered != nColumns) {
    // Points at the first value of the row, or at the current place when there is none, as in a
    // repeat(...) with nothing behind it.
    error = {reader.Line(), cells.empty() ? reader.Column() : cells.front().m_nColumn,
             "expected " + std::to_string(nColumns) + " values, one for each column of the header, found " +
                 std::to_string(nCovered)};
    return false;
  }
  return true;
}

// The line without its comment and its line end.
std::string_view ContentOf(std::string_view line) {
  // A '#' starts a comment wherever it stands, as the format has no quoting. Dropping the '\r'
  // here is what makes CR LF line ends work.
  if (const size_t nHash = line.find('#'); nHash != std::string_view::npos) line = line.substr(0, nHash);
  while (!line.empty() && (line.back() == '\r' || IsBlank(line.back()))) line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<CTestVectorFile> CTestVectorFile::Parse(std::string_view text, CVectorError& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  CTestVectorFile file;
  bool bHeaderRead = false;
  // The open loops, innermost last, each with the line that opened it.
  std::vector<CVectorStatement> openLoops;
  // Puts a finished statement into the innermost open loop, or into the file when no loop is open.
  auto append = [&](CVectorStatement statement) {
    (openLoops.empty() ? file.m_statements : openLoops.back().m_body).push_back(std::move(statement));
  };

  int nLine = 0;
  size_t nStart = 0;
  // The "<=" gives the text behind the last line feed its turn, even when it is empty; nStart then
  // becomes size + 1 and ends the loop.
  while (nStart <= text.size()) {
    size_t nEnd = text.find('\n', nStart);
    if (nEnd == std::string_view::npos) nEnd = text.size();
    const std::string_view line = ContentOf(text.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
    ++nLine;
    CLineReader reader(line, nLine);
    // Blank and comment lines are skipped only after nLine has counted them, so errors name the
    // line as an editor shows it.
    if (reader.AtEnd()) continue;

    if (!bHeaderRead) {
      if (!ReadHeader(reader, file.m_columns, error)) return std::nullopt;
      bHeaderRead = true;
      continue;
    }

    CVectorStatement statement;
    statement.m_nLine = nLine;
    // AtEnd() has already skipped the indentation, so this is the column of the first word.
    statement.m_nColumn = reader.Column();
    // The order of the keyword tests does not matter to plain rows: r, l and n are no word
    // characters, so no valid row starts with repeat, loop, end or let.
    if (reader.TakeKeyword("repeat", '(')) {
      statement.m_nKind = CVectorStatement::STATEMENT_REPEAT;
      statement.m_pCount = reader.TakeExpression(error);
      if (!statement.m_pCount) return std::nullopt;
      // Fail returns a bool, which the comma discards so that the function returns nullopt.
      if (!reader.Take(')')) return reader.Fail(error, "')'"), std::nullopt;
      if (!ReadCells(reader, file.m_columns.size(), statement.m_cells, error)) return std::nullopt;
      append(std::move(statement));
    } else if (reader.TakeKeyword("loop", '(')) {
      statement.m_nKind = CVectorStatement::STATEMENT_LOOP;
      statement.m_strVariable = reader.TakeName(IsVectorNameChar);
      if (statement.m_strVariable.empty()) return reader.Fail(error, "a variable name"), std::nullopt;
      if (!reader.Take(',')) return reader.Fail(error, "','"), std::nullopt;
      statement.m_pCount = reader.TakeExpression(error);
      if (!statement.m_pCount) return std::nullopt;
      if (!reader.Take(')')) return reader.Fail(error, "')'"), std::nullopt;
      if (!reader.AtEnd()) return reader.Fail(error, "the end of the line after loop(...)"), std::nullopt;
      // The loop is not appended yet: the statements that follow collect in its body until its
      // 'end loop' arrives.
      openLoops.push_back(std::move(statement));
    } else if (reader.TakeKeyword("end", ' ')) {
      if (reader.TakeName(IsVectorNameChar) != "loop" || !reader.AtEnd())
        return reader.Fail(error, "'end loop'"), std::nullopt;
      if (openLoops.empty()) {
        error = {nLine, statement.m_nColumn, "'end loop' without a loop(...) before it"};
        return std::nullopt;
      }
      // The loop has to leave the stack before append runs, so that it lands in the loop around it
      // or in the file; append would otherwise put it into its own body.
      CVectorStatement loop = std::move(openLoops.back());
      openLoops.pop_back();
      append(std::move(loop));
    } else if (reader.TakeKeyword("let", ' ')) {
      statement.m_nKind = CVectorStatement::STATEMENT_LET;
      statement.m_strVariable = reader.TakeName(IsVectorNameChar);
      if (statement.m_strVariable.empty()) return reader.Fail(error, "a variable name"), std::nullopt;
      if (!reader.Take('=')) return reader.Fail(error, "'='"), std::nullopt;
      statement.m_pValue = reader.TakeExpression(error);
      if (!statement.m_pValue) return std::nullopt;
      if (!reader.Take(';')) return reader.Fail(error, "';'"), std::nullopt;
      if (!reader.AtEnd()) return reader.Fail(error, "the end of the line after ';'"), std::nullopt;
      append(std::move(statement));
    } else {
      // A line without a keyword is a plain row, and the statement keeps its default kind.
      if (!ReadCells(reader, file.m_columns.size(), statement.m_cells, error)) return std::nullopt;
      append(std::move(statement));
    }
  }
  if (!bHeaderRead) {
    // Reached when the text is empty or holds only blanks and comments.
    error = {1, 1, "expected the header line naming the columns"};
    return std::nullopt;
  }
  if (!openLoops.empty()) {
    // Of several unclosed loops, the innermost is the one reported.
    const CVectorStatement& loop = openLoops.back();
    error = {loop.m_nLine, loop.m_nColumn, "expected 'end loop' for this loop before the end of the file"};
    return std::nullopt;
  }
  return file;
}

namespace {

void WriteVectorsHeader(const std::vector<std::string>& names, const std::string& strComment, std::ostream& out) {
  size_t nStart = 0;
  // Each line of the comment gets its own "# ", even an empty one, so none of it can be read back
  // as the header. An empty comment writes nothing.
  while (!strComment.empty() && nStart <= strComment.size()) {
    size_t nEnd = strComment.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = strComment.size();
    out << "# " << strComment.substr(nStart, nEnd - nStart) << '\n';
    nStart = nEnd + 1;
  }
  for (size_t i = 0; i < names.size(); ++i) out << (i == 0 ? "" : " ") << names[i];
  out << '\n';
}

// One value per name, a missing one 'X'; each value stands under the first character of
// its name.
void WriteVectorsRow(const std::vector<std::string>& names, std::string_view row, std::ostream& out) {
  for (size_t i = 0; i < names.size(); ++i) {
    out << (i < row.size() ? row[i] : 'X');
    // The value takes one character, so as many blanks as the name is long reach the next name:
    // under "DEC1 S" the second value stands in column 6, below the S. The last value gets none.
    if (i + 1 < names.size()) out << std::string(names[i].size(), ' ');
  }
  out << '\n';
}

}  // namespace

std::string CTestVectorFile::TableText(const std::vector<std::string>& names, const std::vector<std::string>& rows,
                                       const std::string& strComment) {
  std::ostringstream out;
  WriteVectorsHeader(names, strComment, out);
  for (const std::string& row : rows) WriteVectorsRow(names, row, out);
  return out.str();
}

bool WriteTableVectors(const CFunctionTable& table, const std::string& strComment, std::ostream& out,
                       const TableWriteProgress& progress) {
  std::vector<std::string> names = table.Inputs();
  // Inputs come before outputs, the same order in which each row below is put together; the two
  // must stay in step.
  names.insert(names.end(), table.Outputs().begin(), table.Outputs().end());
  WriteVectorsHeader(names, strComment, out);
  std::string row;
  for (uint64_t nRow = 0; nRow < table.RowCount(); ++nRow) {
    // Asked before every row. When it says stop, the header and the rows written so far remain in
    // the stream.
    if (!GoOnWritingTable(table, nRow, progress)) return false;
    row.clear();
    for (int i = 0; i < table.InputCount(); ++i) row += table.InputBit(nRow, i) ? '1' : '0';
    for (int o = 0; o < table.OutputCount(); ++o) {
      const TableCell cell = table.Cell(nRow, o);
      // Whatever is neither a plain 0 nor a plain 1 becomes X.
      row += cell == CELL_0 ? '0' : cell == CELL_1 ? '1' : 'X';
    }
    WriteVectorsRow(names, row, out);
  }
  return true;
}
