// A truth table as the analysis edits it: named inputs and outputs, and for every output
// one cell per row holding 0, 1, X (either will do) or E (the circuit oscillates there).
// Rows count up with the first input as the most significant bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct CExpressionSet;

enum TableCell : uint8_t {
  CELL_0 = 0,
  CELL_1 = 1,
  CELL_X = 2,  // don't care
  CELL_E = 3,  // oscillating
};

class CFunctionTable {
 public:
  CFunctionTable() = default;
  // Every output cell 0. At most MAX_TABLE_INPUTS inputs (more are cut off).
  CFunctionTable(std::vector<std::string> inputs, std::vector<std::string> outputs);

  int InputCount() const { return static_cast<int>(m_inputs.size()); }
  int OutputCount() const { return static_cast<int>(m_outputs.size()); }
  uint64_t RowCount() const { return uint64_t{1} << m_inputs.size(); }
  const std::vector<std::string>& Inputs() const { return m_inputs; }
  const std::vector<std::string>& Outputs() const { return m_outputs; }

  // The value of input nInput in row nRow.
  bool InputBit(uint64_t nRow, int nInput) const { return (nRow >> (InputCount() - 1 - nInput)) & 1; }
  TableCell Cell(uint64_t nRow, int nOutput) const {
    return static_cast<TableCell>(m_columns[static_cast<size_t>(nOutput)][nRow]);
  }
  void SetCell(uint64_t nRow, int nOutput, TableCell cell) { m_columns[static_cast<size_t>(nOutput)][nRow] = cell; }
  const std::vector<uint8_t>& Column(int nOutput) const { return m_columns[static_cast<size_t>(nOutput)]; }
  bool HasCell(int nOutput, TableCell cell) const;

  bool operator==(const CFunctionTable& other) const = default;

 private:
  std::vector<std::string> m_inputs;
  std::vector<std::string> m_outputs;
  std::vector<std::vector<uint8_t>> m_columns;  // one per output, one byte per row
};

// The table of a set of expressions: its inputs, its outputs, every cell 0 or 1.
CFunctionTable TableOfExpressions(const CExpressionSet& set);

// The cell's character: '0', '1', 'X' or 'E'.
char CellCharacter(TableCell cell);

// Told every kTableRowsPerProgress rows while a table is written, with the rows written
// and the rows in all; false stops the writing there. A table of 24 inputs is 16,777,216
// rows: writing it takes long enough to be shown, and to be cancelled.
using TableWriteProgress = std::function<bool(uint64_t nDone, uint64_t nTotal)>;
constexpr uint64_t kTableRowsPerProgress = uint64_t{1} << 16;

// The table as text, columns aligned under their names, inputs and outputs parted by "|".
// False when progress stopped it.
bool WriteTableText(const CFunctionTable& table, std::ostream& out, const TableWriteProgress& progress = {});
// The table as CSV: the names, then one line per row with one character per cell. False
// when progress stopped it.
bool WriteTableCsv(const CFunctionTable& table, std::ostream& out, const TableWriteProgress& progress = {});
// Whether the rows up to nRow (not included) may go on being written.
bool GoOnWritingTable(const CFunctionTable& table, uint64_t nRow, const TableWriteProgress& progress);
