/*
 * Computes truth tables from expressions and writes them as aligned text or as CSV.
 * TableOfExpressions evaluates 64 rows at a time and spreads the resulting bits over the cells of
 * each output's column. Both writers print a header and then one line per row, asking
 * GoOnWritingTable before each row so that a long export can report progress or be stopped.
 */
#include "model/function_table.h"

#include <algorithm>
#include <ostream>

#include "model/expression_parser.h"

CFunctionTable::CFunctionTable(std::vector<std::string> inputs, std::vector<std::string> outputs)
    : m_inputs(std::move(inputs)), m_outputs(std::move(outputs)) {
  // The inputs are cut to the limit before RowCount gives the column length. Each output then has
  // one byte per row, starting as CELL_0.
  if (m_inputs.size() > static_cast<size_t>(MAX_TABLE_INPUTS)) m_inputs.resize(MAX_TABLE_INPUTS);
  m_columns.assign(m_outputs.size(), std::vector<uint8_t>(RowCount(), CELL_0));
}

bool CFunctionTable::HasCell(int nOutput, TableCell cell) const {
  const std::vector<uint8_t>& column = Column(nOutput);
  return std::find(column.begin(), column.end(), static_cast<uint8_t>(cell)) != column.end();
}

CFunctionTable TableOfExpressions(const CExpressionSet& set) {
  std::vector<std::string> outputs;
  for (const COutputExpression& output : set.m_outputs) outputs.push_back(output.m_strName);
  CFunctionTable table(set.m_inputs, outputs);
  const int nInputs = table.InputCount();
  const uint64_t nRows = table.RowCount();
  for (int nOutput = 0; nOutput < table.OutputCount(); ++nOutput) {
    const CLogicExpression& expression = *set.m_outputs[static_cast<size_t>(nOutput)].m_pExpression;
    for (uint64_t nFirst = 0; nFirst < nRows; nFirst += 64) {
      // Bit k of the word belongs to row nFirst + k. With 3 inputs there are 8 rows, so nEnd is 8
      // and the upper 56 bits of the only word are ignored.
      const uint64_t nWord = expression.Evaluate64(nFirst, nInputs);
      const uint64_t nEnd = std::min<uint64_t>(nRows, nFirst + 64);
      for (uint64_t nRow = nFirst; nRow < nEnd; ++nRow)
        table.SetCell(nRow, nOutput, ((nWord >> (nRow - nFirst)) & 1) ? CELL_1 : CELL_0);
    }
  }
  return table;
}

char CellCharacter(TableCell cell) {
  switch (cell) {
    case CELL_0: return '0';
    case CELL_1: return '1';
    case CELL_X: return 'X';
    default: return 'E';
  }
}

namespace {

// Display width of a UTF-8 name: its characters.
size_t TextWidth(const std::string& str) {
  // Continuation bytes are not counted: "año" has 4 bytes but a width of 3.
  return static_cast<size_t>(std::count_if(str.begin(), str.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void WriteCentred(std::ostream& out, char c, size_t nWidth) {
  // nWidth must be at least 1, or the unsigned subtraction wraps; the header guarantees it. An odd
  // space goes to the right: width 4 gives one space, the character, then two spaces.
  const size_t nLeft = (nWidth - 1) / 2;
  out << std::string(nLeft, ' ') << c << std::string(nWidth - 1 - nLeft, ' ');
}

}  // namespace

bool GoOnWritingTable(const CFunctionTable& table, uint64_t nRow, const TableWriteProgress& progress) {
  // progress is called only at nonzero multiples of kTableRowsPerProgress, when nRow rows are
  // already written. An empty progress never stops the writing.
  if (!progress || nRow % kTableRowsPerProgress != 0 || nRow == 0) return true;
  return progress(nRow, table.RowCount());
}

bool WriteTableText(const CFunctionTable& table, std::ostream& out, const TableWriteProgress& progress) {
  std::vector<size_t> widths;
  // Widths are stored for the inputs first and then the outputs, so output i finds its width at
  // InputCount() + i below. An empty name still gets one space, to match its minimum width of 1.
  auto header = [&](const std::string& strName, bool bFirst) {
    if (!bFirst) out << ' ';
    out << strName;
    widths.push_back(std::max<size_t>(1, TextWidth(strName)));
    if (TextWidth(strName) == 0) out << ' ';
  };
  for (int i = 0; i < table.InputCount(); ++i) header(table.Inputs()[static_cast<size_t>(i)], i == 0);
  // Without inputs the line starts directly with the bar. Inputs A and B with output S give "A B |
  // S", and a row below it reads like "0 1 | 1".
  out << (table.InputCount() ? " |" : "|");
  for (int i = 0; i < table.OutputCount(); ++i) header(table.Outputs()[static_cast<size_t>(i)], false);
  out << '\n';
  for (uint64_t nRow = 0; nRow < table.RowCount(); ++nRow) {
    // On a stop, the header and the rows written so far remain in the stream.
    if (!GoOnWritingTable(table, nRow, progress)) return false;
    for (int i = 0; i < table.InputCount(); ++i) {
      if (i) out << ' ';
      WriteCentred(out, table.InputBit(nRow, i) ? '1' : '0', widths[static_cast<size_t>(i)]);
    }
    out << (table.InputCount() ? " |" : "|");
    for (int i = 0; i < table.OutputCount(); ++i) {
      out << ' ';
      WriteCentred(out, CellCharacter(table.Cell(nRow, i)), widths[static_cast<size_t>(table.InputCount() + i)]);
    }
    out << '\n';
  }
  return true;
}

bool WriteTableCsv(const CFunctionTable& table, std::ostream& out, const TableWriteProgress& progress) {
  // A name holding a comma or a quote is quoted, its quotes doubled.
  auto field = [](const std::string& str) {
    // A line break in a name also forces quotes. The name a"b is written as "a""b".
    if (str.find_first_of(",\"\n") == std::string::npos) return str;
    std::string quoted = "\"";
    for (char c : str) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  };
  // bFirst carries over from the inputs to the outputs, so a table without inputs gets no leading
  // comma.
  bool bFirst = true;
  for (const std::string& strName : table.Inputs()) {
    out << (bFirst ? "" : ",") << field(strName);
    bFirst = false;
  }
  for (const std::string& strName : table.Outputs()) {
    out << (bFirst ? "" : ",") << field(strName);
    bFirst = false;
  }
  out << '\n';
  for (uint64_t nRow = 0; nRow < table.RowCount(); ++nRow) {
    if (!GoOnWritingTable(table, nRow, progress)) return false;
    bFirst = true;
    for (int i = 0; i < table.InputCount(); ++i) {
      out << (bFirst ? "" : ",") << (table.InputBit(nRow, i) ? '1' : '0');
      bFirst = false;
    }
    for (int i = 0; i < table.OutputCount(); ++i) {
      out << (bFirst ? "" : ",") << CellCharacter(table.Cell(nRow, i));
      bFirst = false;
    }
    out << '\n';
  }
  return true;
}
