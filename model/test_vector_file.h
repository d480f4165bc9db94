// A vectors file (.ktv) as written: the columns its first line names and its rows,
// repeats, loops and variables, before they are matched with a circuit.
//
//   # the half adder
//   A B S C
//   0 0 0 0
//   loop(a, 2)
//     repeat(2) (a) (n) (a ^ n) (a & n)
//   end loop
//
// A row gives one value per column: 0, 1, a hexadecimal digit (a 4-bit column) or two
// (an 8-bit one), X, C, (EXPR), or bits(W, EXPR) for W columns at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/function_table.h"
#include "model/test_vector_expression.h"

// One name of the header line: a whole signal ("DEC1") or one bit of it ("DEC1[3]").
struct CVectorColumnName {
  std::string m_strName;
  int m_nBit = -1;  // -1: the whole signal
  int m_nLine = 0;
  int m_nColumn = 0;

  std::string Text() const { return m_nBit < 0 ? m_strName : m_strName + "[" + std::to_string(m_nBit) + "]"; }
};

// One value of a row as written.
struct CVectorCell {
  enum Kind : int {
    CELL_WORD,        // 0, 1, X, C or hexadecimal digits: what it means depends on its column
    CELL_EXPRESSION,  // (EXPR)
    CELL_BITS,        // bits(W, EXPR): W columns, most significant first
  };
  int m_nKind = CELL_WORD;
  std::string m_strWord;
  std::unique_ptr<CVectorExpression> m_pExpression;
  int m_nWidth = 1;  // columns the cell covers
  int m_nLine = 0;
  int m_nColumn = 0;
};

struct CVectorStatement {
  enum Kind : int {
    STATEMENT_ROW,
    STATEMENT_REPEAT,  // the row m_cells, m_pCount times, with n from 0
    STATEMENT_LOOP,    // m_body, m_pCount times, with m_strVariable from 0
    STATEMENT_LET,     // m_strVariable = m_pValue
  };
  int m_nKind = STATEMENT_ROW;
  int m_nLine = 0;
  int m_nColumn = 0;
  std::vector<CVectorCell> m_cells;
  std::string m_strVariable;
  std::unique_ptr<CVectorExpression> m_pCount;
  std::unique_ptr<CVectorExpression> m_pValue;
  std::vector<CVectorStatement> m_body;
};

class CTestVectorFile {
 public:
  std::vector<CVectorColumnName> m_columns;
  std::vector<CVectorStatement> m_statements;

  // Reads the whole text (UTF-8; a byte-order mark and CR LF line ends are accepted).
  // Every row must give as many columns as the header names. nullopt with error set when
  // the text does not follow the format.
  static std::optional<CTestVectorFile> Parse(std::string_view text, CVectorError& error);

  // The text of a vectors file for a table: the comment's lines after "# ", the header line
  // of the names, and one line per row with a value per column ('0', '1', 'X', or a
  // hexadecimal digit for a 4-bit column), the columns aligned under their names.
  static std::string TableText(const std::vector<std::string>& names, const std::vector<std::string>& rows,
                               const std::string& strComment);

  // The variable repeat() counts with.
  static constexpr const char* kRepeatVariable = "n";
  // A loop or a repeat runs at most this many times: a file never asks for endless work.
  static constexpr int64_t kMaxCount = int64_t{1} << 32;
  // bits() spreads at most this many columns.
  static constexpr int kMaxBitsWidth = 64;
};

// The table as a vectors file (CTestVectorFile::TableText's form): a row per line, an
// output that is X or oscillates is not checked. False when progress stopped it.
bool WriteTableVectors(const CFunctionTable& table, const std::string& strComment, std::ostream& out,
                       const TableWriteProgress& progress = {});
