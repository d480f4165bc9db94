// Building a circuit from expressions: a data symbol for every input, two-input gates
// (or NOT) for the operators, and the output of each expression's last gate as the
// output's signal, laid out in columns from left to right on the grid and linked.
//
// The gates are AND, OR and NOT (XOR kept where the expression has it), or NAND only,
// or NOR only. Repeated parts of the expressions are built once. Constants come from
// gates whose inputs stay unlinked (a NOT, NAND or NOR with low inputs gives 1). Every
// output has a gate of its own, so that each can carry its own name: the data symbols
// are named after the inputs and each output carries a probe named after it, all saved
// with the circuit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/data_model.h"

struct CExpressionSet;

enum GateChoice : int {
  GATES_AND_OR_NOT = 0,
  GATES_NAND = 1,
  GATES_NOR = 2,
};

// A named signal of the built circuit: a data symbol (an input) or the output contact
// nOutput of a symbol (an output).
struct CBuiltSignal {
  CLogicSymbol* m_pSymbol = nullptr;
  int m_nOutput = 0;
  std::string m_strName;
};

struct CBuiltCircuit {
  std::unique_ptr<CDataModel> m_pCircuit;
  std::vector<CBuiltSignal> m_inputs;   // the data symbols, in the set's input order
  std::vector<CBuiltSignal> m_outputs;  // the outputs, in the set's order
  int m_nDepth = 0;                     // gates on the longest path from an input
};

// Symbols stand on the grid's used points: up to this many rows in a column before the
// column's gates go on in the next one.
constexpr int BUILDER_COLUMN_ROWS = 19;

CBuiltCircuit BuildCircuit(const CExpressionSet& set, int nGates);
