/*
 * Resolves the rows of a test-vector file against a circuit's signals, runs them on a machine and
 * reports the results. Bind comes first and turns the header into columns that index flat lists of
 * input and output bits. Run then checks the words and walks the statements; a row with X inputs
 * is expanded into concrete rows, which go to Submit. Submit either collects a row for a shared
 * settling in Flush or passes it to RunAlone. Both lead to Check, which compares the outputs, and
 * Report, which counts and calls back.
 */
#include "document/test_vector_runner.h"

#include <set>

#include "document/test_vector_batch_machine.h"
#include "model/data_model.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Input and output columns count their first bit separately, so m_nFirst is an index into the list
// chosen here.
std::vector<uint8_t>& BitsOf(const CVectorColumn& column, CVectorRowResult& row) {
  return column.m_bInput ? row.m_inputs : row.m_expected;
}

// Writes the most significant bit first, matching the order in which Bind lays out a column. The
// value 5 in a four-bit column is stored as 0, 1, 0, 1.
void PutValue(const CVectorColumn& column, uint64_t nValue, CVectorRowResult& row) {
  std::vector<uint8_t>& bits = BitsOf(column, row);
  for (int j = 0; j < column.m_nWidth; ++j)
    bits[column.m_nFirst + static_cast<size_t>(j)] = static_cast<uint8_t>((nValue >> (column.m_nWidth - 1 - j)) & 1);
}

void PutEvery(const CVectorColumn& column, uint8_t nValue, CVectorRowResult& row) {
  std::vector<uint8_t>& bits = BitsOf(column, row);
  for (int j = 0; j < column.m_nWidth; ++j) bits[column.m_nFirst + static_cast<size_t>(j)] = nValue;
}

// Turns a written word into the column's bits, or fills the error with the cell's position and
// returns false. X is taken before the width is looked at, so it fits a column of any width and
// marks each of its bits.
bool ResolveWord(const CVectorCell& cell, const CVectorColumn& column, CVectorRowResult& row, CVectorError& error) {
  const std::string& word = cell.m_strWord;
  const std::string strName = column.m_name.Text();
  auto fail = [&](const std::string& strMessage) {
    error = {cell.m_nLine, cell.m_nColumn, strMessage};
    return false;
  };
  if (word == "X" || word == "x") {
    PutEvery(column, VECTOR_ANY, row);
    return true;
  }
  if (column.m_nWidth == 1) {
    if (word == "0" || word == "1") {
      PutValue(column, word == "1" ? 1 : 0, row);
      return true;
    }
    if (word == "C" || word == "c") {
      if (!column.m_bInput) return fail("C (a clock pulse) is for inputs, and " + strName + " is an output");
      // The mark stays in the row as it is; RunToCheck and RunAfterCheck turn it into low, high
      // and low again.
      PutEvery(column, VECTOR_CLOCK, row);
      return true;
    }
    return fail("expected 0, 1, X or C for " + strName + ", found '" + word + "'");
  }
  // One digit for four bits, two for eight.
  const size_t nDigits = static_cast<size_t>(column.m_nWidth / 4);
  uint64_t nValue = 0;
  // A shorter word is accepted and padded with zeros on the left: in an eight-bit column "A" is
  // 0A, and "A3" is 10 * 16 + 3 = 163.
  bool bHex = !word.empty() && word.size() <= nDigits;
  for (char c : word) {
    bHex = bHex && HexDigit(c) >= 0;
    // A character that is no digit counts as 0 here; the value is dropped anyway, because bHex is
    // already false.
    nValue = nValue * 16 + static_cast<uint64_t>(std::max(HexDigit(c), 0));
  }
  if (!bHex)
    return fail(std::string("expected ") + (nDigits == 1 ? "a hexadecimal digit" : "up to two hexadecimal digits") +
                " or X for " + strName + ", found '" + word + "'");
  PutValue(column, nValue, row);
  return true;
}

// The row's values bit by bit. Without variables only the words are looked at (a check
// before running).
bool ResolveCells(const CVectorStatement& statement, const CVectorBinding& binding, const VectorVariables* pVariables,
                  CVectorRowResult& row, CVectorError& error) {
  // Counts columns, not cells: a bits() cell of width 3 moves it on by three.
  size_t nColumn = 0;
  for (const CVectorCell& cell : statement.m_cells) {
    // Checked before the column is fetched, so a wide cell cannot reach past the header either.
    if (nColumn + static_cast<size_t>(cell.m_nWidth) > binding.m_columns.size()) {
      error = {cell.m_nLine, cell.m_nColumn, "more values than the header has columns"};
      return false;
    }
    const CVectorColumn& column = binding.m_columns[nColumn];
    if (cell.m_nKind == CVectorCell::CELL_WORD) {
      if (!ResolveWord(cell, column, row, error)) return false;
    } else if (pVariables != nullptr) {
      const std::optional<int64_t> value = cell.m_pExpression->Evaluate(*pVariables, error);
      if (!value) return false;
      if (cell.m_nKind == CVectorCell::CELL_EXPRESSION) {
        // A four-bit column takes 0 to 15. A value outside the range is an error and is not cut
        // down to its low bits.
        if (*value < 0 || *value >= (int64_t{1} << column.m_nWidth)) {
          error = {cell.m_nLine, cell.m_nColumn,
                   "the value " + std::to_string(*value) + " does not fit the " + std::to_string(column.m_nWidth) +
                       "-bit column " + column.m_name.Text()};
          return false;
        }
        PutValue(column, static_cast<uint64_t>(*value), row);
      } else {
        // bits(): one bit for each column, the lowest bits of the value, most significant first.
        for (int k = 0; k < cell.m_nWidth; ++k) {
          // With a width of 3 and the value 6 (110), the three columns get 1, 1 and 0. Higher bits
          // of the value are dropped without an error, unlike in a plain expression.
          const uint64_t nBit = (static_cast<uint64_t>(*value) >> (cell.m_nWidth - 1 - k)) & 1;
          PutValue(binding.m_columns[nColumn + static_cast<size_t>(k)], nBit, row);
        }
      }
    }
    nColumn += static_cast<size_t>(cell.m_nWidth);
  }
  return true;
}

// Reads the bits back in the order PutValue wrote them. One clock bit makes the whole column "C",
// and otherwise one X bit makes it "X"; the number is used only when neither occurs.
std::string ColumnText(const CVectorColumn& column, const std::vector<uint8_t>& bits) {
  bool bAny = false, bClock = false;
  uint64_t nValue = 0;
  for (int j = 0; j < column.m_nWidth; ++j) {
    const uint8_t v = bits[column.m_nFirst + static_cast<size_t>(j)];
    bAny = bAny || v == VECTOR_ANY;
    bClock = bClock || v == VECTOR_CLOCK;
    nValue = nValue * 2 + (v == VECTOR_HIGH ? 1 : 0);
  }
  if (bClock) return "C";
  if (bAny) return "X";
  static const char kHex[] = "0123456789ABCDEF";
  // Up to four bits make a value of at most 15, which is one digit; this also covers single bits,
  // shown as 0 or 1.
  if (column.m_nWidth <= 4) return std::string(1, kHex[nValue]);
  return std::string{kHex[(nValue >> 4) & 0xF], kHex[nValue & 0xF]};
}

std::string RowText(const CVectorBinding& binding, bool bInputs, const std::vector<uint8_t>& bits) {
  std::string text;
  for (const CVectorColumn& column : binding.m_columns) {
    if (column.m_bInput != bInputs) continue;
    if (!text.empty()) text += ' ';
    text += column.m_name.Text() + "=" + ColumnText(column, bits);
  }
  return text;
}

// Visits each row statement once in the order of the text, whatever the counts say: a loop's body
// is entered a single time and a repeat is checked like one row. Stops at the first failure.
bool ForEachRow(const std::vector<CVectorStatement>& statements,
                const std::function<bool(const CVectorStatement&)>& check) {
  for (const CVectorStatement& statement : statements) {
    if (statement.m_nKind == CVectorStatement::STATEMENT_LOOP) {
      if (!ForEachRow(statement.m_body, check)) return false;
    } else if (statement.m_nKind != CVectorStatement::STATEMENT_LET && !check(statement)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string CVectorRowResult::InputsText(const CVectorBinding& binding) const {
  return RowText(binding, true, m_inputs);
}
std::string CVectorRowResult::ExpectedText(const CVectorBinding& binding) const {
  return RowText(binding, false, m_expected);
}
std::string CVectorRowResult::ActualText(const CVectorBinding& binding) const {
  return RowText(binding, false, m_actual);
}

// Matches each header name with a signal and lays out its bits one after another. The position of
// a bit in m_inputs or m_outputs is the number later used for SetInput and ReadOutput, so a
// machine must be made from these same lists.
std::optional<CVectorBinding> CVectorBinding::Bind(const CTestVectorFile& file, const CVectorSignals& circuitSignals,
                                                   CVectorError& error) {
  CVectorBinding binding;
  std::set<std::pair<const CLogicContact*, int>> named;  // inputs: (first contact of the signal, bit)
  for (const CVectorColumnName& name : file.m_columns) {
    const CVectorSignal* pSignal = circuitSignals.Find(name.m_strName);
    if (pSignal == nullptr) {
      error = {name.m_nLine, name.m_nColumn,
               "unknown signal '" + name.m_strName + "'; this circuit's signals are " + circuitSignals.NameList()};
      return std::nullopt;
    }
    // A negative bit number stands for the whole signal and passes this test.
    if (name.m_nBit >= pSignal->Width()) {
      error = {name.m_nLine, name.m_nColumn,
               pSignal->m_strName + " has " + std::to_string(pSignal->Width()) +
                   (pSignal->Width() == 1 ? " bit" : " bits") + ", numbered from 0; there is no " + name.Text()};
      return std::nullopt;
    }
    CVectorColumn column;
    column.m_name = name;
    column.m_bInput = pSignal->m_bInput;
    column.m_nWidth = name.m_nBit >= 0 ? 1 : pSignal->Width();
    // Taken before the column's bits are appended, so it is the index of the first of them.
    column.m_nFirst = column.m_bInput ? binding.m_inputs.size() : binding.m_outputs.size();
    for (int j = 0; j < column.m_nWidth; ++j) {
      // A whole signal is laid out from its highest bit down: with four bits, j = 0 takes bit 3
      // and j = 3 takes bit 0.
      const int nBit = name.m_nBit >= 0 ? name.m_nBit : column.m_nWidth - 1 - j;
      const CLogicContact* pContact = pSignal->m_contacts[static_cast<size_t>(nBit)];
      // An input set by two columns would not know which to take; an output may be read twice.
      if (column.m_bInput && !named.insert({pSignal->m_contacts[0], nBit}).second) {
        error = {name.m_nLine, name.m_nColumn, name.Text() + " is named twice in the header"};
        return std::nullopt;
      }
      if (column.m_bInput)
        binding.m_inputs.push_back({pSignal->m_pSymbol, nBit});
      else
        binding.m_outputs.push_back(pContact);
    }
    binding.m_columns.push_back(std::move(column));
  }
  return binding;
}

// Finds bad words before anything runs. Expressions are passed over, since their values depend on
// variables that do not exist yet. The row is only scratch space shared by the checks.
bool CTestVectorRunner::CheckWords(const CTestVectorFile& file, const CVectorBinding& binding, CVectorError& error) {
  CVectorRowResult row;
  row.m_inputs.assign(binding.m_inputs.size(), VECTOR_LOW);
  row.m_expected.assign(binding.m_outputs.size(), VECTOR_ANY);
  return ForEachRow(file.m_statements, [&](const CVectorStatement& statement) {
    return ResolveCells(statement, binding, nullptr, row, error);
  });
}

CVectorRunSummary CTestVectorRunner::Run(const std::function<void(const CVectorRowResult&)>& onRow,
                                         const std::function<bool(uint64_t)>& onProgress) {
  m_onRow = onRow;
  m_onProgress = onProgress;
  // State from an earlier run is cleared, so the same runner can be run again. The machine is not
  // reset and goes on from the state it is in.
  m_summary = {};
  m_variables.clear();
  m_batch.clear();
  m_nNextProgress = 4096;
  CVectorError error;
  if (!CheckWords(m_file, m_binding, error)) {
    m_summary.m_error = error;
    return m_summary;
  }
  RunStatements(m_file.m_statements);
  // Rows still waiting in the batch are run even after an error, because they came before it.
  // After 70 rows on 64 lanes, 64 have been reported and the last 6 are reported here. A cancel
  // drops them instead.
  if (!m_summary.m_bCancelled) Flush();
  return m_summary;
}

// Runs statements in order and returns false once an error or a cancel is recorded in the summary,
// which unwinds the nested loops as well.
bool CTestVectorRunner::RunStatements(const std::vector<CVectorStatement>& statements) {
  for (const CVectorStatement& statement : statements) {
    if (m_summary.m_error || m_summary.m_bCancelled) return false;
    CVectorError error;
    switch (statement.m_nKind) {
      case CVectorStatement::STATEMENT_ROW:
        if (!RunRow(statement)) return false;
        break;
      case CVectorStatement::STATEMENT_LET: {
        const std::optional<int64_t> value = statement.m_pValue->Evaluate(m_variables, error);
        if (!value) {
          m_summary.m_error = error;
          return false;
        }
        // Replaces an earlier value. A variable set inside a loop body keeps its value after the
        // loop; only the loop's counter is put back.
        m_variables[statement.m_strVariable] = *value;
        break;
      }
      case CVectorStatement::STATEMENT_REPEAT:
      case CVectorStatement::STATEMENT_LOOP: {
        const std::optional<int64_t> count = statement.m_pCount->Evaluate(m_variables, error);
        if (!count || *count < 0 || *count > CTestVectorFile::kMaxCount) {
          // When the evaluation itself failed, error already holds the reason and must not be
          // overwritten.
          if (count)
            error = {statement.m_pCount->m_nLine, statement.m_pCount->m_nColumn,
                     "expected a count from 0 to 4294967296, found " + std::to_string(*count)};
          m_summary.m_error = error;
          return false;
        }
        const bool bRepeat = statement.m_nKind == CVectorStatement::STATEMENT_REPEAT;
        const std::string strVariable = bRepeat ? CTestVectorFile::kRepeatVariable : statement.m_strVariable;
        const auto it = m_variables.find(strVariable);
        const bool bHadOuter = it != m_variables.end();
        // The outer value is copied, because the loop overwrites the entry under the same name.
        // With a count of 0 the body is skipped and the entry ends as it began.
        const int64_t nOuter = bHadOuter ? it->second : 0;
        // The count is evaluated once, and i is kept apart from the variable, so a body that
        // assigns to its own counter does not change the number of rounds.
        for (int64_t i = 0; i < *count; ++i) {
          m_variables[strVariable] = i;
          // Leaving early skips the restoring below; that does no harm, because the run is ending
          // and Run clears the variables at its start.
          if (!(bRepeat ? RunRow(statement) : RunStatements(statement.m_body))) return false;
        }
        // The counter belongs to its loop: outside it the name means what it meant before.
        if (bHadOuter)
          m_variables[strVariable] = nOuter;
        else
          m_variables.erase(strVariable);
        break;
      }
    }
  }
  return true;
}

// Evaluates the row with the current variables, then submits one concrete row for each combination
// of its X inputs. An X among the expected outputs is not expanded: it means that the bit is not
// compared.
bool CTestVectorRunner::RunRow(const CVectorStatement& statement) {
  CVectorRowResult row;
  row.m_nLine = statement.m_nLine;
  row.m_inputs.assign(m_binding.m_inputs.size(), VECTOR_LOW);
  row.m_expected.assign(m_binding.m_outputs.size(), VECTOR_ANY);
  CVectorError error;
  if (!ResolveCells(statement, m_binding, &m_variables, row, error)) {
    m_summary.m_error = error;
    return false;
  }
  std::vector<size_t> any;
  for (size_t i = 0; i < row.m_inputs.size(); ++i)
    if (row.m_inputs[i] == VECTOR_ANY) any.push_back(i);
  // Each further X doubles the work; 24 of them already make 16777216 rows.
  if (any.size() > static_cast<size_t>(kMaxAnyInputs)) {
    m_summary.m_error =
        CVectorError{statement.m_nLine, statement.m_nColumn,
                     "at most 24 input bits may be X in one row, this row has " + std::to_string(any.size())};
    return false;
  }
  // Every combination in counting order, the first X the most significant.
  const uint64_t nCombinations = uint64_t{1} << any.size();
  // Three X inputs add 8 without running anything; a row without X adds 1, since 1 << 0 is 1.
  if (m_bCountOnly) {
    m_summary.m_nRows += nCombinations;
    return true;
  }
  for (uint64_t c = 0; c < nCombinations; ++c) {
    // With X on input bits 2 and 5, c = 1 makes bit 2 low and bit 5 high, and c = 2 the reverse.
    // The same row object is reused, so each round must set all of its X bits.
    for (size_t k = 0; k < any.size(); ++k)
      row.m_inputs[any[k]] = static_cast<uint8_t>((c >> (any.size() - 1 - k)) & 1);
    Submit(row);
    if (m_summary.m_bCancelled) return false;
  }
  return true;
}

void CTestVectorRunner::Submit(const CVectorRowResult& row) {
  bool bClocked = false;
  for (uint8_t v : row.m_inputs) bClocked = bClocked || v == VECTOR_CLOCK;
  // A clocked row needs several settlings, and a circuit that holds state needs its rows one after
  // another, so neither can share a batch.
  if (bClocked || m_machine.HoldsState() || m_machine.Lanes() == 1) {
    // The waiting rows go first, which keeps the reports in file order and lets this row start
    // from the state they leave.
    Flush();
    RunAlone(row);
    return;
  }
  m_batch.push_back(row);
  if (m_batch.size() == static_cast<size_t>(m_machine.Lanes())) Flush();
}

// Runs the waiting rows side by side, row r in lane r. The inputs are turned round for this: for
// each input, one word gathers its bit from every row. If rows 0 and 2 have it high, the word is
// 101 in binary, or 5.
void CTestVectorRunner::Flush() {
  if (m_batch.empty()) return;
  for (size_t i = 0; i < m_binding.m_inputs.size(); ++i) {
    uint64_t nLanes = 0;
    for (size_t r = 0; r < m_batch.size(); ++r)
      if (m_batch[r].m_inputs[i] == VECTOR_HIGH) nLanes |= uint64_t{1} << r;
    m_machine.SetInput(i, nLanes);
  }
  const uint64_t nUnsettled = m_machine.Settle();
  // Lanes beyond the batch ran with low inputs; their results and their unsettled marks are not
  // looked at.
  for (size_t r = 0; r < m_batch.size(); ++r) Check(m_batch[r], static_cast<int>(r), ((nUnsettled >> r) & 1) == 0);
  // Must come after the checks, because it overwrites the other lanes. The next row then starts
  // from the state of the last one, as if the rows had run singly.
  m_machine.KeepLane(static_cast<int>(m_batch.size() - 1));
  // A cancel asked for during these reports takes effect after the loop, so a batch is reported
  // whole.
  for (const CVectorRowResult& row : m_batch) Report(row);
  m_batch.clear();
}

namespace {

void SetRowInputs(CVectorMachine& machine, const CVectorRowResult& row, bool bClockHigh) {
  for (size_t i = 0; i < row.m_inputs.size(); ++i) {
    const uint8_t v = row.m_inputs[i];
    const bool bHigh = v == VECTOR_HIGH || (v == VECTOR_CLOCK && bClockHigh);
    // Every lane gets the same value, so a row run alone can be read from lane 0 on a machine with
    // many lanes.
    machine.SetInput(i, bHigh ? ~uint64_t{0} : 0);
  }
}

bool IsClocked(const CVectorRowResult& row) {
  for (uint8_t v : row.m_inputs)
    if (v == VECTOR_CLOCK) return true;
  return false;
}

// Up to the moment the outputs are checked; true when every settling settled.
bool RunToCheck(CVectorMachine& machine, const CVectorRowResult& row) {
  // A clocked row settles with its clock low first, so the other inputs are in place before the
  // clock rises.
  SetRowInputs(machine, row, false);
  bool bSettled = machine.Settle() == 0;
  if (IsClocked(row)) {
    SetRowInputs(machine, row, true);
    // Settle stands on the left so that it runs even when the first settling failed.
    bSettled = machine.Settle() == 0 && bSettled;
  }
  return bSettled;
}

// After the check: a clocked row's clock goes back to low.
bool RunAfterCheck(CVectorMachine& machine, const CVectorRowResult& row) {
  if (!IsClocked(row)) return true;
  SetRowInputs(machine, row, false);
  return machine.Settle() == 0;
}

}  // namespace

// Takes a machine through a whole row, clock back to low included, without checking outputs, so
// the next row can follow.
void CTestVectorRunner::ReplayRow(CVectorMachine& machine, const CVectorRowResult& row) {
  RunToCheck(machine, row);
  RunAfterCheck(machine, row);
}

// Stops at the moment the outputs are checked: for a clocked row the clock is still high, unlike
// after ReplayRow.
void CTestVectorRunner::PutInRowState(CVectorMachine& machine, const CVectorRowResult& row) {
  RunToCheck(machine, row);
}

// Walks the file as a run would, loops and variables included, but adds up the combinations
// without submitting them. Errors found by evaluating expressions therefore show up here too, and
// the time taken still grows with the loop counts.
std::optional<uint64_t> CTestVectorRunner::CountRows(const CTestVectorFile& file, const CVectorBinding& binding,
                                                     CVectorError& error) {
  struct CNoMachine : CVectorMachine {
    int Lanes() const override { return 1; }
    bool HoldsState() const override { return true; }
    void SetInput(size_t, uint64_t) override {}
    uint64_t ReadOutput(size_t) const override { return 0; }
    uint64_t Settle() override { return 0; }
    void KeepLane(int) override {}
  } none;
  // The runner needs some machine; in counting mode RunRow returns before Submit, so this one is
  // given no rows.
  CTestVectorRunner counter(file, binding, none);
  counter.m_bCountOnly = true;
  const CVectorRunSummary summary = counter.Run({});
  if (summary.m_error) {
    error = *summary.m_error;
    return std::nullopt;
  }
  return summary.m_nRows;
}

// Works on its own copy of the row, since Check writes the results into it.
void CTestVectorRunner::RunAlone(CVectorRowResult row) {
  const bool bSettled = RunToCheck(m_machine, row);
  Check(row, 0, bSettled);
  // A clocked row can still fail here, after its outputs matched, when the circuit does not settle
  // on the falling clock. The outputs read while the clock was high are kept.
  if (!RunAfterCheck(m_machine, row)) row.m_bSettled = false, row.m_bPassed = false;
  Report(row);
}

// A row that did not settle fails whatever its outputs are, but they are still stored for the
// report.
void CTestVectorRunner::Check(CVectorRowResult& row, int nLane, bool bSettled) {
  row.m_bSettled = bSettled;
  row.m_bPassed = bSettled;
  row.m_actual.resize(m_binding.m_outputs.size());
  for (size_t o = 0; o < m_binding.m_outputs.size(); ++o) {
    row.m_actual[o] = static_cast<uint8_t>((m_machine.ReadOutput(o) >> nLane) & 1);
    if (row.m_expected[o] != VECTOR_ANY && row.m_expected[o] != row.m_actual[o]) row.m_bPassed = false;
  }
}

// Runs once for each finished row. The counts are raised before the callbacks, so the progress
// call already includes this row.
void CTestVectorRunner::Report(const CVectorRowResult& row) {
  ++m_summary.m_nRows;
  if (!row.m_bPassed) ++m_summary.m_nFailed;
  if (m_onRow) m_onRow(row);
  if (m_summary.m_nRows >= m_nNextProgress) {
    // Progress is told at rows 4096, 8192 and so on; a false answer from the callback cancels the
    // run.
    m_nNextProgress = m_summary.m_nRows + 4096;
    if (m_onProgress && !m_onProgress(m_summary.m_nRows)) m_summary.m_bCancelled = true;
  }
}

// Prefers the batch machine and falls back to the editor's step when Make gives null. The fallback
// works on the circuit itself, so its values change during the run and it must outlive the
// machine.
std::unique_ptr<CVectorMachine> MakeVectorMachine(CDataModel& circuit, const CVectorBinding& binding) {
  if (std::unique_ptr<CVectorMachine> pBatch = CBatchVectorMachine::Make(circuit, binding.m_inputs, binding.m_outputs))
    return pBatch;
  return std::make_unique<CEditorVectorMachine>(circuit, binding.m_inputs, binding.m_outputs);
}
