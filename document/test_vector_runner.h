// Runs a vectors file on a circuit: its columns matched with the circuit's signals, its
// rows expanded (loops, repeats, X inputs) and run in order on one continuing simulation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/test_vector_machine.h"
#include "document/test_vector_signals.h"
#include "model/test_vector_file.h"

// A value of one bit of a row.
enum VectorValue : uint8_t {
  VECTOR_LOW = 0,
  VECTOR_HIGH = 1,
  VECTOR_ANY = 2,    // X: an input runs both ways, an output is not checked
  VECTOR_CLOCK = 3,  // C: the input pulses once
};

// A header column matched with its signal.
struct CVectorColumn {
  CVectorColumnName m_name;
  bool m_bInput = false;
  int m_nWidth = 1;     // bits: 1, 4 or 8
  size_t m_nFirst = 0;  // its most significant bit in the input (output) bit list
};

// What the file's columns reach in the circuit, bit by bit.
struct CVectorBinding {
  std::vector<CVectorColumn> m_columns;
  std::vector<CVectorInputBit> m_inputs;
  std::vector<const CLogicContact*> m_outputs;

  // Matches the columns with the signals; an unknown name, a bit a signal has not or a
  // bit named twice is an error at its column.
  static std::optional<CVectorBinding> Bind(const CTestVectorFile& file, const CVectorSignals& circuitSignals,
                                            CVectorError& error);
};

// One row as it ran (an X row gives one per combination of its X inputs).
struct CVectorRowResult {
  int m_nLine = 0;
  bool m_bPassed = true;
  bool m_bSettled = true;
  std::vector<uint8_t> m_inputs;    // per input bit: low, high or clock
  std::vector<uint8_t> m_expected;  // per output bit: low, high or any
  std::vector<uint8_t> m_actual;    // per output bit: low or high

  // "A=1 B=0 DEC1=C", "S=1 C=X", "S=0 C=1": each column in its own notation.
  std::string InputsText(const CVectorBinding& binding) const;
  std::string ExpectedText(const CVectorBinding& binding) const;
  std::string ActualText(const CVectorBinding& binding) const;
};

struct CVectorRunSummary {
  uint64_t m_nRows = 0;
  uint64_t m_nFailed = 0;
  bool m_bCancelled = false;
  std::optional<CVectorError> m_error;  // the file asked for something it cannot have
};

class CTestVectorRunner {
 public:
  // At most this many X inputs in one row (2^24 combinations).
  static constexpr int kMaxAnyInputs = 24;

  CTestVectorRunner(const CTestVectorFile& file, const CVectorBinding& binding, CVectorMachine& machine)
      : m_file(file), m_binding(binding), m_machine(machine) {}

  // Each row is handed to onRow as it is checked, in order. onProgress is called every
  // few thousand rows with the count so far; returning false stops the run.
  CVectorRunSummary Run(const std::function<void(const CVectorRowResult&)>& onRow,
                        const std::function<bool(uint64_t)>& onProgress = {});

  // Checks the words of every row against their columns before anything runs.
  static bool CheckWords(const CTestVectorFile& file, const CVectorBinding& binding, CVectorError& error);
  // The rows a run would check (an X row counted once per combination), found without
  // running anything; nullopt with error set when the file asks for what it cannot have.
  static std::optional<uint64_t> CountRows(const CTestVectorFile& file, const CVectorBinding& binding,
                                           CVectorError& error);

  // One row as a run runs it on one lane (a clocked row: pulse and all).
  static void ReplayRow(CVectorMachine& machine, const CVectorRowResult& row);
  // The state a row was checked in: its inputs set and settled; a clocked row with its
  // clock high.
  static void PutInRowState(CVectorMachine& machine, const CVectorRowResult& row);

 private:
  bool RunStatements(const std::vector<CVectorStatement>& statements);
  bool RunRow(const CVectorStatement& statement);
  void Submit(const CVectorRowResult& row);
  void RunAlone(CVectorRowResult row);
  void Flush();
  void Check(CVectorRowResult& row, int nLane, bool bSettled);
  void Report(const CVectorRowResult& row);

  const CTestVectorFile& m_file;
  const CVectorBinding& m_binding;
  CVectorMachine& m_machine;
  VectorVariables m_variables;
  std::vector<CVectorRowResult> m_batch;
  std::function<void(const CVectorRowResult&)> m_onRow;
  std::function<bool(uint64_t)> m_onProgress;
  CVectorRunSummary m_summary;
  uint64_t m_nNextProgress = 0;
  bool m_bCountOnly = false;  // rows are counted, not run
};

// A machine for the binding's bits on the circuit: the batch engine, 64 rows at a time
// where the circuit keeps no state, or the editor's own step on the circuit itself when
// the engine cannot run it. The circuit's own values may be left as they were: a caller
// that shows the circuit in a row's state puts it there with CEditorVectorMachine.
std::unique_ptr<CVectorMachine> MakeVectorMachine(CDataModel& circuit, const CVectorBinding& binding);
