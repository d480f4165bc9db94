#include "document/circuit_builder.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "model/circuit_signals.h"
#include "model/expression_parser.h"
#include "model/grid.h"
#include "model/symbol_kind.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_data.h"

namespace {

// One symbol to be: an input's data symbol or a gate with up to two operands (-1: the
// input stays unlinked).
struct CNetNode {
  int nKind = KIND_DATA;
  int nFirst = -1;
  int nSecond = -1;
};

// The gates of the expressions, each distinct gate once, lowered to the chosen family.
class CGateNetwork {
 public:
  explicit CGateNetwork(int nGates) : m_nGates(nGates) {}

  std::vector<CNetNode> m_nodes;

  int AddInput() {
    m_nodes.push_back({KIND_DATA, -1, -1});
    return static_cast<int>(m_nodes.size()) - 1;
  }

  int Lower(const CLogicExpression& expression, const std::vector<int>& inputs) {
    switch (expression.m_nOperator) {
      case LOGIC_CONST: return Constant(expression.m_nIndex != 0);
      case LOGIC_INPUT: return inputs[static_cast<size_t>(expression.m_nIndex)];
      case LOGIC_NOT: return Not(Lower(*expression.m_operands.front(), inputs));
      default: break;
    }
    std::vector<int> operands;
    for (const auto& pOperand : expression.m_operands) operands.push_back(Lower(*pOperand, inputs));
    return Tree(expression.m_nOperator, operands, 0, operands.size());
  }

  // Drops the gates that no output reads (inversions that cancel leave some behind);
  // the inputs stay, the nodes keep their order and are numbered again, and outputs
  // follow. No gate may be made afterwards.
  void DropUnreadGates(std::vector<int>& outputs) {
    std::vector<bool> read(m_nodes.size(), false);
    for (int nOutput : outputs) read[static_cast<size_t>(nOutput)] = true;
    for (size_t n = m_nodes.size(); n-- > 0;) {
      if (m_nodes[n].nKind == KIND_DATA) read[n] = true;
      if (!read[n]) continue;
      for (int nOperand : {m_nodes[n].nFirst, m_nodes[n].nSecond})
        if (nOperand >= 0) read[static_cast<size_t>(nOperand)] = true;
    }
    std::vector<int> renumbered(m_nodes.size(), -1);
    std::vector<CNetNode> kept;
    for (size_t n = 0; n < m_nodes.size(); ++n) {
      if (!read[n]) continue;
      CNetNode node = m_nodes[n];
      for (int* pOperand : {&node.nFirst, &node.nSecond})
        if (*pOperand >= 0) *pOperand = renumbered[static_cast<size_t>(*pOperand)];
      renumbered[n] = static_cast<int>(kept.size());
      kept.push_back(node);
    }
    m_nodes = std::move(kept);
    m_known.clear();
    for (int& nOutput : outputs) nOutput = renumbered[static_cast<size_t>(nOutput)];
  }

  // A gate of its own that passes the signal on: an output that is an input, or the same
  // signal as another output, still gets a contact to carry its name.
  int Buffer(int nSignal) {
    switch (m_nGates) {
      case GATES_NAND: {
        const int nInverted = Fresh(KIND_NAND, nSignal, nSignal);
        return Fresh(KIND_NAND, nInverted, nInverted);
      }
      case GATES_NOR: {
        const int nInverted = Fresh(KIND_NOR, nSignal, nSignal);
        return Fresh(KIND_NOR, nInverted, nInverted);
      }
      default: return Fresh(KIND_AND, nSignal, nSignal);
    }
  }

 private:
  int m_nGates;
  std::map<std::tuple<int, int, int>, int> m_known;

  int Fresh(int nKind, int nFirst, int nSecond) {
    m_nodes.push_back({nKind, nFirst, nSecond});
    return static_cast<int>(m_nodes.size()) - 1;
  }
  int Gate(int nKind, int nFirst, int nSecond) {
    if (nKind != KIND_NOT && nFirst > nSecond) std::swap(nFirst, nSecond);
    const auto key = std::make_tuple(nKind, nFirst, nSecond);
    if (const auto it = m_known.find(key); it != m_known.end()) return it->second;
    const int nNode = Fresh(nKind, nFirst, nSecond);
    m_known[key] = nNode;
    return nNode;
  }
  bool IsInverterOf(int nNode, int nKind) const {
    const CNetNode& node = m_nodes[static_cast<size_t>(nNode)];
    return node.nKind == nKind && node.nFirst >= 0 && (nKind == KIND_NOT || node.nFirst == node.nSecond);
  }

  int Not(int x) {
    const int nKind = m_nGates == GATES_NAND ? KIND_NAND : m_nGates == GATES_NOR ? KIND_NOR : KIND_NOT;
    if (IsInverterOf(x, nKind)) return m_nodes[static_cast<size_t>(x)].nFirst;  // two inversions cancel
    return nKind == KIND_NOT ? Gate(KIND_NOT, x, -1) : Gate(nKind, x, x);
  }
  int Constant(bool bValue) {
    // An unlinked input stays low: NOT, NAND and NOR of low inputs give 1, AND gives 0.
    if (m_nGates == GATES_AND_OR_NOT) return bValue ? Gate(KIND_NOT, -1, -1) : Gate(KIND_AND, -1, -1);
    const int nKind = m_nGates == GATES_NAND ? KIND_NAND : KIND_NOR;
    const int nOne = Gate(nKind, -1, -1);
    return bValue ? nOne : Gate(nKind, nOne, nOne);
  }
  int And(int a, int b) {
    if (m_nGates == GATES_NAND) return Not(Gate(KIND_NAND, a, b));
    if (m_nGates == GATES_NOR) return Gate(KIND_NOR, Not(a), Not(b));
    return Gate(KIND_AND, a, b);
  }
  int Or(int a, int b) {
    if (m_nGates == GATES_NAND) return Gate(KIND_NAND, Not(a), Not(b));
    if (m_nGates == GATES_NOR) return Not(Gate(KIND_NOR, a, b));
    return Gate(KIND_OR, a, b);
  }
  int Xor(int a, int b) {
    if (m_nGates == GATES_NAND) {
      const int t = Gate(KIND_NAND, a, b);
      return Gate(KIND_NAND, Gate(KIND_NAND, a, t), Gate(KIND_NAND, b, t));
    }
    if (m_nGates == GATES_NOR) {
      const int t = Gate(KIND_NOR, a, b);
      return Not(Gate(KIND_NOR, Gate(KIND_NOR, a, t), Gate(KIND_NOR, b, t)));
    }
    return Gate(KIND_XOR, a, b);
  }
  // A balanced tree of two-input gates over operands [nBegin, nEnd).
  int Tree(int nOperator, const std::vector<int>& operands, size_t nBegin, size_t nEnd) {
    if (nEnd - nBegin == 1) return operands[nBegin];
    const size_t nMiddle = nBegin + (nEnd - nBegin) / 2;
    const int a = Tree(nOperator, operands, nBegin, nMiddle);
    const int b = Tree(nOperator, operands, nMiddle, nEnd);
    return nOperator == LOGIC_AND ? And(a, b) : nOperator == LOGIC_OR ? Or(a, b) : Xor(a, b);
  }
};

// Constants folded away: an expression that is a constant, or one that holds none.
std::unique_ptr<CLogicExpression> FoldConstants(const CLogicExpression& expression) {
  if (expression.m_nOperator == LOGIC_CONST || expression.m_nOperator == LOGIC_INPUT) return expression.Clone();
  if (expression.m_nOperator == LOGIC_NOT) {
    auto pOperand = FoldConstants(*expression.m_operands.front());
    if (pOperand->m_nOperator == LOGIC_CONST) return CLogicExpression::Constant(pOperand->m_nIndex == 0);
    return CLogicExpression::Not(std::move(pOperand));
  }
  const int nOperator = expression.m_nOperator;
  std::vector<std::unique_ptr<CLogicExpression>> operands;
  bool bInvert = false;  // XOR with 1
  for (const auto& pOperand : expression.m_operands) {
    auto pFolded = FoldConstants(*pOperand);
    if (pFolded->m_nOperator != LOGIC_CONST) {
      operands.push_back(std::move(pFolded));
      continue;
    }
    const bool bValue = pFolded->m_nIndex != 0;
    if (nOperator == LOGIC_AND && !bValue) return CLogicExpression::Constant(false);
    if (nOperator == LOGIC_OR && bValue) return CLogicExpression::Constant(true);
    if (nOperator == LOGIC_XOR && bValue) bInvert = !bInvert;
  }
  if (operands.empty())
    return CLogicExpression::Constant(nOperator == LOGIC_AND || (nOperator == LOGIC_XOR && bInvert));
  auto pJoined = CLogicExpression::Join(nOperator, std::move(operands));
  return bInvert ? CLogicExpression::Not(std::move(pJoined)) : std::move(pJoined);
}

POINT SymbolPoint(int nColumn, int nRow) {
  return POINT{GRID_ORIGIN_X + GRID_STEP_X * (2 * nColumn + 1), GRID_ORIGIN_Y + GRID_STEP_Y * (2 * nRow + 1)};
}

// The built circuit saves its signals' names: each data symbol is named after its input
// and each output carries a probe named after it, so that the circuit analyses, tests
// and shows its timing rows under the names it was built from. A name that is no valid
// signal name ("DEC1[3]") is made one, and a clash takes the next free name.
void NameBuiltSignals(const CBuiltCircuit& built) {
  std::set<std::string> taken;
  auto name = [&taken](const CBuiltSignal& signal, bool bProbe) {
    const std::string strName = NextFreeSignalName(MakeValidSignalName(signal.m_strName), taken);
    if (strName.empty()) return;
    taken.insert(strName);
    CSignalMark mark;
    mark.m_nOutput = signal.m_nOutput;
    mark.m_bProbe = bProbe;
    mark.m_strName = strName;
    SignalMarkList marks = signal.m_pSymbol->GetSignalMarks();
    marks.push_back(mark);
    signal.m_pSymbol->SetSignalMarks(std::move(marks));
  };
  for (const CBuiltSignal& input : built.m_inputs) name(input, false);
  for (const CBuiltSignal& output : built.m_outputs) name(output, true);
}

}  // namespace

CBuiltCircuit BuildCircuit(const CExpressionSet& set, int nGates) {
  CGateNetwork network(nGates);
  std::vector<int> inputs;
  for (size_t i = 0; i < set.m_inputs.size(); ++i) inputs.push_back(network.AddInput());
  std::vector<int> outputs;
  for (const COutputExpression& output : set.m_outputs) {
    int nNode = network.Lower(*FoldConstants(*output.m_pExpression), inputs);
    const bool bTaken = std::find(outputs.begin(), outputs.end(), nNode) != outputs.end();
    if (network.m_nodes[static_cast<size_t>(nNode)].nKind == KIND_DATA || bTaken) nNode = network.Buffer(nNode);
    outputs.push_back(nNode);
  }
  network.DropUnreadGates(outputs);

  // Levels: inputs at 0, a gate one past its deepest operand. Nodes only refer to nodes
  // made before them, so one pass in order settles every level.
  const std::vector<CNetNode>& nodes = network.m_nodes;
  std::vector<int> levels(nodes.size(), 0);
  int nDepth = 0;
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].nKind == KIND_DATA) continue;
    int nLevel = 1;
    for (int nOperand : {nodes[n].nFirst, nodes[n].nSecond})
      if (nOperand >= 0) nLevel = std::max(nLevel, levels[static_cast<size_t>(nOperand)] + 1);
    levels[n] = nLevel;
    nDepth = std::max(nDepth, nLevel);
  }

  // Each level fills columns of up to BUILDER_COLUMN_ROWS symbols, its gates ordered by
  // the mean row of what feeds them so that links cross little.
  std::vector<double> rowOf(nodes.size(), 0);
  std::vector<POINT> places(nodes.size());
  int nColumn = 0;
  for (int nLevel = 0; nLevel <= nDepth; ++nLevel) {
    std::vector<size_t> level;
    for (size_t n = 0; n < nodes.size(); ++n)
      if (levels[n] == nLevel) level.push_back(n);
    if (level.empty()) continue;
    std::vector<double> weights(nodes.size(), 0);
    for (size_t n : level) {
      double dSum = 0;
      int nCount = 0;
      for (int nOperand : {nodes[n].nFirst, nodes[n].nSecond})
        if (nOperand >= 0) {
          dSum += rowOf[static_cast<size_t>(nOperand)];
          ++nCount;
        }
      weights[n] = nCount ? dSum / nCount : 0;
    }
    if (nLevel > 0)
      std::stable_sort(level.begin(), level.end(), [&](size_t a, size_t b) { return weights[a] < weights[b]; });
    for (size_t k = 0; k < level.size(); ++k) {
      const int nRow = static_cast<int>(k) % BUILDER_COLUMN_ROWS;
      if (k > 0 && nRow == 0) ++nColumn;
      rowOf[level[k]] = nRow;
      places[level[k]] = SymbolPoint(nColumn, nRow);
    }
    ++nColumn;
  }

  CBuiltCircuit built;
  built.m_pCircuit = std::make_unique<CDataModel>();
  built.m_nDepth = nDepth;
  std::vector<CLogicSymbol*> symbols(nodes.size());
  for (size_t n = 0; n < nodes.size(); ++n) {
    std::unique_ptr<CLogicSymbol> pPrototype = CreateSymbolPrototype(nodes[n].nKind);
    std::unique_ptr<CLogicSymbol> pSymbol = pPrototype->Clone();
    pSymbol->MoveTo(places[n].x, places[n].y);
    symbols[n] = built.m_pCircuit->AddSymbol(std::move(pSymbol));
  }
  for (size_t n = 0; n < nodes.size(); ++n) {
    int nInput = 0;
    for (int nOperand : {nodes[n].nFirst, nodes[n].nSecond}) {
      if (nOperand >= 0 && static_cast<size_t>(nInput) < symbols[n]->Inputs().size())
        built.m_pCircuit->AddLink(symbols[static_cast<size_t>(nOperand)]->Outputs().front().get(),
                                  symbols[n]->Inputs()[static_cast<size_t>(nInput)].get());
      ++nInput;
    }
  }
  for (size_t i = 0; i < inputs.size(); ++i)
    built.m_inputs.push_back({symbols[static_cast<size_t>(inputs[i])], 0, set.m_inputs[i]});
  for (size_t i = 0; i < outputs.size(); ++i)
    built.m_outputs.push_back({symbols[static_cast<size_t>(outputs[i])], 0, set.m_outputs[i].m_strName});
  NameBuiltSignals(built);
  return built;
}
