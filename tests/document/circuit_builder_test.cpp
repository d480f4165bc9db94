/*
 * Checks circuits built from expression text by running them. Most tests parse the text into an
 * expression set, build it with one gate choice, and then inspect the symbols and links or step
 * the circuit through its input rows. The simulated table is compared with one worked out from the
 * same expressions, or with the table they were minimised from, so the circuit's logic is judged
 * apart from its layout. The parameterised tests run once for each of the three gate choices; the
 * plain ones at the end use AND, OR and NOT.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "document/circuit_builder.h"
#include "document/circuit_file.h"
#include "model/circuit_signals.h"
#include "model/expression_parser.h"
#include "model/function_table.h"
#include "model/grid.h"
#include "model/minimised_forms.h"
#include "model/symbol_kind.h"
#include "symbols/symbol_data.h"
#include "tests/case_name.h"

namespace {

// The table the built circuit gives, row by row as the editor steps it: the data symbols
// set to the row, then steps enough for the deepest path, then one more that must change
// nothing.
CFunctionTable SimulatedTable(const CBuiltCircuit& built, const CExpressionSet& set) {
  std::vector<std::string> outputs;
  for (const COutputExpression& output : set.m_outputs) outputs.push_back(output.m_strName);
  // Columns are matched by position, not by name: input i of the set is driven through
  // built.m_inputs[i] and output o is read from built.m_outputs[o], so the builder has to keep the
  // set's order and leave no input out.
  CFunctionTable table(set.m_inputs, outputs);
  for (uint64_t r = 0; r < table.RowCount(); ++r) {
    for (int i = 0; i < table.InputCount(); ++i)
      static_cast<CSymbol_DATA*>(built.m_inputs[static_cast<size_t>(i)].m_pSymbol)->m_nBit = table.InputBit(r, i);
    // The circuit is not reset between rows, so values of the previous row are still in it when
    // the new bits are set. The steps must outnumber the levels they have to pass: a depth of 3
    // gets 5 steps.
    for (int s = 0; s < built.m_nDepth + 2; ++s) built.m_pCircuit->RunLogicStep();
    std::vector<int32_t> values;
    for (const CBuiltSignal& output : built.m_outputs)
      values.push_back(output.m_pSymbol->Outputs()[static_cast<size_t>(output.m_nOutput)]->m_nValue);
    built.m_pCircuit->RunLogicStep();
    for (size_t o = 0; o < built.m_outputs.size(); ++o) {
      const int32_t nNow = built.m_outputs[o].m_pSymbol->Outputs()[0]->m_nValue;
      // The change test comes before the level test, so an output that still moves is recorded as
      // CELL_E whatever its present value, and cannot pass for a 0 or a 1 in the comparison.
      table.SetCell(r, static_cast<int>(o), nNow != values[o] ? CELL_E : nNow ? CELL_1 : CELL_0);
    }
  }
  return table;
}

// A text that does not parse fails the test with the described error but does not stop it, since a
// fatal assertion cannot be used in a function that returns a value. The caller then goes on with
// whatever the set holds.
CExpressionSet Parse(const std::string& strText) {
  CExpressionSet set;
  CExpressionError error;
  EXPECT_TRUE(ParseExpressionSet(strText, set, error)) << DescribeExpressionError(error, true);
  return set;
}

std::set<int> KindsOf(const CDataModel& circuit) {
  std::set<int> kinds;
  for (const auto& pSymbol : circuit.GetSymbols()) kinds.insert(pSymbol->Kind());
  return kinds;
}

// The circuit's signals as its rows show them, a probe marked so.
std::vector<std::string> SignalsOf(const CDataModel& circuit) {
  std::vector<std::string> names;
  for (const CCircuitSignal& signal : CircuitSignals(circuit)) {
    EXPECT_TRUE(signal.bNamed) << signal.strName;
    names.push_back((signal.bProbe ? "probe " : "") + signal.strName);
  }
  return names;
}

// Every gate feeds another or is an output: nothing is built that nothing reads.
void ExpectEveryGateRead(const CBuiltCircuit& built) {
  // A link knows the output contact it starts from, not the symbol, so the contacts are first
  // mapped back to their owners.
  std::map<const CLogicContact*, const CLogicSymbol*> ownerOf;
  for (const auto& pSymbol : built.m_pCircuit->GetSymbols())
    for (const auto& pOutput : pSymbol->Outputs()) ownerOf[pOutput.get()] = pSymbol.get();
  std::set<const CLogicSymbol*> read;
  // Outputs count as read from the start, because no link needs to leave them.
  for (const CBuiltSignal& output : built.m_outputs) read.insert(output.m_pSymbol);
  for (const auto& pLink : built.m_pCircuit->GetLinks()) read.insert(ownerOf[pLink->m_pSource]);
  for (const auto& pSymbol : built.m_pCircuit->GetSymbols()) {
    // An input that was folded out of the expressions keeps its data symbol with nothing reading
    // it, so data symbols are exempt.
    if (pSymbol->Kind() == KIND_DATA) continue;
    EXPECT_TRUE(read.count(pSymbol.get())) << "a gate of kind " << pSymbol->Kind();
  }
}

class BuilderGateChoice : public testing::TestWithParam<int> {};

TEST_P(BuilderGateChoice, HalfAdderFromExpressionsGivesItsFourRows) {
  const CExpressionSet set = Parse("S = A ^ B; C = A & B");
  const CBuiltCircuit built = BuildCircuit(set, GetParam());
  const CFunctionTable table = SimulatedTable(built, set);
  // Pairs of S and C for rows 00, 01, 10 and 11. The two middle rows are alike, so the expectation
  // does not depend on which input is the high bit.
  const std::vector<std::pair<TableCell, TableCell>> expected = {
      {CELL_0, CELL_0}, {CELL_1, CELL_0}, {CELL_1, CELL_0}, {CELL_0, CELL_1}};
  for (uint64_t r = 0; r < 4; ++r) {
    EXPECT_EQ(table.Cell(r, 0), expected[r].first) << r;
    EXPECT_EQ(table.Cell(r, 1), expected[r].second) << r;
  }
  ASSERT_EQ(built.m_inputs.size(), 2u);
  EXPECT_EQ(built.m_inputs[0].m_strName, "A");
  EXPECT_EQ(built.m_outputs[1].m_strName, "C");
}

// G and H are constants, so a fixed 1 and a fixed 0 must also be made from the allowed kinds
// alone.
TEST_P(BuilderGateChoice, UsesOnlyItsGatesAndKeepsXorOnlyWhenPlain) {
  const CBuiltCircuit built = BuildCircuit(Parse("F = A ^ B | ~C & D; G = 1; H = 0"), GetParam());
  const std::set<int> kinds = KindsOf(*built.m_pCircuit);
  std::set<int> allowed;
  switch (GetParam()) {
    case GATES_NAND: allowed = {KIND_DATA, KIND_NAND}; break;
    case GATES_NOR: allowed = {KIND_DATA, KIND_NOR}; break;
    default: allowed = {KIND_DATA, KIND_AND, KIND_OR, KIND_NOT, KIND_XOR}; break;
  }
  for (int nKind : kinds) EXPECT_TRUE(allowed.count(nKind)) << "kind " << nKind;
  // KindsOf returns a set, so the count is 1 or 0 however many XOR gates there are. The loop above
  // only forbids kinds; this line also demands that the AND, OR and NOT choice really keeps the
  // XOR.
  EXPECT_EQ(kinds.count(KIND_XOR), GetParam() == GATES_AND_OR_NOT ? 1u : 0u);
}

TEST_P(BuilderGateChoice, EveryNameKeepsItsSymbolAndEveryOutputItsOwnGate) {
  // A is folded away and F is G; both still get theirs.
  const CExpressionSet set = Parse("F = A & 0 | B\nG = B\nH = B | A & 0");
  const CBuiltCircuit built = BuildCircuit(set, GetParam());
  ASSERT_EQ(built.m_inputs.size(), 2u);
  std::set<const CLogicSymbol*> outputSymbols;
  for (const CBuiltSignal& output : built.m_outputs) {
    EXPECT_NE(output.m_pSymbol->Kind(), KIND_DATA);
    outputSymbols.insert(output.m_pSymbol);
  }
  // All three outputs reduce to B, so a builder that shared equal logic would leave fewer than
  // three distinct symbols here.
  EXPECT_EQ(outputSymbols.size(), 3u);
  EXPECT_EQ(SimulatedTable(built, set), TableOfExpressions(set));
}

TEST_P(BuilderGateChoice, SymbolsStandOnTheGridWithoutTouching) {
  const CBuiltCircuit built =
      BuildCircuit(Parse("F = A & B & C & D | ~A & ~B | C ^ D\nG = ~(A | B | C | D | E | F2 | G2 | H2)"), GetParam());
  const CDataModel& circuit = *built.m_pCircuit;
  std::set<std::pair<int, int>> places;
  for (const auto& pSymbol : circuit.GetSymbols()) {
    const POINT pt = pSymbol->Pos();
    // Symbols stand an odd number of grid steps from the origin: 1, 3, 5 and so on, each leaving a
    // remainder of one step when divided by two. A position before the origin fails as well, since
    // its remainder is not positive.
    EXPECT_EQ((pt.x - GRID_ORIGIN_X) % (2 * GRID_STEP_X), GRID_STEP_X) << pt.x;
    EXPECT_EQ((pt.y - GRID_ORIGIN_Y) % (2 * GRID_STEP_Y), GRID_STEP_Y) << pt.y;
    // The insertion reports false when another symbol already has this place.
    EXPECT_TRUE(places.insert({pt.x, pt.y}).second);
    RECT body{};
    pSymbol->GetBodyRect(body);
    EXPECT_FALSE(circuit.OverlapsSymbol(pSymbol.get(), body));
  }
  // Inputs stand in the first column, in order.
  for (size_t i = 0; i < built.m_inputs.size(); ++i) {
    EXPECT_EQ(built.m_inputs[i].m_pSymbol->Pos().x, GRID_ORIGIN_X + GRID_STEP_X);
    if (i) {
      EXPECT_GT(built.m_inputs[i].m_pSymbol->Pos().y, built.m_inputs[i - 1].m_pSymbol->Pos().y);
    }
  }
}

// Random expressions of 1 to 6 inputs, in each gate choice, simulate to their own tables.
std::unique_ptr<CLogicExpression> RandomExpression(std::mt19937& random, int nInputs, int nDepth) {
  // At depth 0 the remainder is taken by 1, so the choice is 0 and the recursion ends in a leaf.
  // Above that, 0 is a leaf, 1 a NOT, 2 and 3 an AND, 4 and 5 an OR, and 6 an XOR.
  const unsigned nChoice = static_cast<unsigned>(random() % (nDepth > 0 ? 7 : 1));
  if (nChoice == 0) {
    if (random() % 12 == 0) return CLogicExpression::Constant(random() % 2);
    return CLogicExpression::Input(static_cast<int>(random() % static_cast<unsigned>(nInputs)));
  }
  if (nChoice == 1) return CLogicExpression::Not(RandomExpression(random, nInputs, nDepth - 1));
  std::vector<std::unique_ptr<CLogicExpression>> operands;
  // Two to four operands, so gates with more than two inputs are covered too.
  const int nOperands = 2 + static_cast<int>(random() % 3);
  for (int i = 0; i < nOperands; ++i) operands.push_back(RandomExpression(random, nInputs, nDepth - 1));
  const int nOperator = nChoice < 4 ? LOGIC_AND : nChoice < 6 ? LOGIC_OR : LOGIC_XOR;
  return CLogicExpression::Join(nOperator, std::move(operands));
}

TEST_P(BuilderGateChoice, RandomExpressionsSimulateToTheirOwnTables) {
  // The fixed seed makes a failing case come back on the next run. The generator's raw numbers are
  // used with remainders because the standard fixes its sequence, while the results of the
  // library's distributions may differ between implementations.
  std::mt19937 random(static_cast<unsigned>(100 + GetParam()));
  for (int n = 1; n <= 6; ++n)
    for (int k = 0; k < 6; ++k) {
      std::string strText;
      for (int o = 0; o < 2; ++o) {
        const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F"};
        const auto pExpression = RandomExpression(random, n, 3);
        strText += "Y" + std::to_string(o) + " = " + FormatExpression(*pExpression, names) + "\n";
      }
      // Both tables are made from the parsed set, so an input that the random text happens not to
      // mention is missing from both alike.
      const CExpressionSet set = Parse(strText);
      const CBuiltCircuit built = BuildCircuit(set, GetParam());
      ASSERT_EQ(SimulatedTable(built, set), TableOfExpressions(set)) << strText;
      ExpectEveryGateRead(built);
    }
}

TEST_P(BuilderGateChoice, InversionsThatCancelLeaveNoGateBehind) {
  // De Morgan in the gates' own family: one gate each.
  const std::string strText = GetParam() == GATES_NOR ? "S = ~A & ~B" : "S = ~A | ~B";
  const CBuiltCircuit built = BuildCircuit(Parse(strText), GetParam());
  const size_t nGates = built.m_pCircuit->GetSymbols().size() - 2;
  // With NOR, ~A & ~B is ~(A | B), one gate; with NAND, ~A | ~B is ~(A & B), also one. AND, OR and
  // NOT need two inverters and the OR, hence 3. The 2 taken off above are the data symbols of A
  // and B.
  EXPECT_EQ(nGates, GetParam() == GATES_AND_OR_NOT ? 3u : 1u);
  ExpectEveryGateRead(built);
}

TEST_P(BuilderGateChoice, RandomTablesBuiltFromTheirMinimisedFormsSimulateBack) {
  std::mt19937 random(static_cast<unsigned>(200 + GetParam()));
  for (int n = 1; n <= 6; ++n)
    for (int k = 0; k < 4; ++k) {
      std::vector<std::string> inputs;
      for (int i = 0; i < n; ++i) inputs.push_back(std::string(1, static_cast<char>('A' + i)));
      CFunctionTable table(inputs, {"F", "G"});
      for (uint64_t r = 0; r < table.RowCount(); ++r)
        for (int o = 0; o < 2; ++o) table.SetCell(r, o, random() % 5 == 0 ? CELL_X : random() % 2 ? CELL_1 : CELL_0);
      // F from its sum of products, G from its product of sums.
      CExpressionSet set;
      // The inputs are set by hand instead of being collected from a text: minimising may drop an
      // input altogether, and it must still have its column for the simulated rows to line up with
      // the table's.
      set.m_inputs = inputs;
      set.m_outputs.push_back({"F", MinimiseOutput(table, 0).SumExpression(n)});
      set.m_outputs.push_back({"G", MinimiseOutput(table, 1).ProductExpression(n)});
      const CFunctionTable simulated = SimulatedTable(BuildCircuit(set, GetParam()), set);
      for (uint64_t r = 0; r < table.RowCount(); ++r)
        for (int o = 0; o < 2; ++o)
          if (table.Cell(r, o) != CELL_X) {
            // Cells marked CELL_X are skipped because the minimised form may give them either
            // value. An output that has not settled fails here too, as CELL_E equals neither 0 nor
            // 1.
            ASSERT_EQ(simulated.Cell(r, o), table.Cell(r, o)) << "row " << r;
          }
    }
}

TEST_P(BuilderGateChoice, BuiltCircuitSurvivesTheFile) {
  const CBuiltCircuit built = BuildCircuit(Parse("S = A ^ B; C = A & B"), GetParam());
  const CCircuitFileContents contents = ReadCircuitFile(WriteCircuitDocument(*built.m_pCircuit), false);
  // Fatal, because the circuit is dereferenced below.
  ASSERT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
  EXPECT_EQ(contents.m_pCircuit->GetSymbols().size(), built.m_pCircuit->GetSymbols().size());
  EXPECT_EQ(contents.m_pCircuit->GetLinks().size(), built.m_pCircuit->GetLinks().size());
  // The names it was built from are saved with it: the inputs' on their data symbols, the
  // outputs' on probes.
  EXPECT_EQ(SignalsOf(*contents.m_pCircuit), (std::vector<std::string>{"A", "B", "probe S", "probe C"}));
}

TEST(Builder, NamesThatNoSignalMayHaveAreMadeValidAndUnique) {
  const std::string strLong(40, 'L');
  const CBuiltCircuit built =
      BuildCircuit(Parse("Y = DEC1[3] & DEC1[2] | " + strLong + "1 | " + strLong + "2"), GATES_AND_OR_NOT);
  // Brackets become underscores. The two long names have 41 characters and differ only in the
  // last, so cutting them to 31 would make them equal; the second therefore ends in 2 and still
  // has 31 characters.
  EXPECT_EQ(SignalsOf(*built.m_pCircuit), (std::vector<std::string>{"DEC1_3_", "DEC1_2_", std::string(31, 'L'),
                                                                    std::string(30, 'L') + "2", "probe Y"}));
}

// The last argument names the cases, so a failure reads Nand, Nor or AndOrNot instead of an index.
// The names have to be distinct and hold only characters GoogleTest allows.
INSTANTIATE_TEST_SUITE_P(Gates, BuilderGateChoice, testing::Values(GATES_AND_OR_NOT, GATES_NAND, GATES_NOR),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == GATES_NAND  ? "Nand"
                                              : info.param == GATES_NOR ? "Nor"
                                                                        : "AndOrNot");
                         });

TEST(Builder, WideLevelsGoOnInTheNextColumn) {
  std::string strText;
  for (int i = 0; i < 21; ++i) strText += "Y" + std::to_string(i) + " = ~X" + std::to_string(i) + "\n";
  const CExpressionSet set = Parse(strText);
  const CBuiltCircuit built = BuildCircuit(set, GATES_AND_OR_NOT);
  std::set<int> columns;
  for (const auto& pSymbol : built.m_pCircuit->GetSymbols()) {
    // The bound is strict: with symbols on odd steps, the last row of a full column is one step
    // short of it.
    EXPECT_LT(pSymbol->Pos().y, GRID_ORIGIN_Y + GRID_STEP_Y * 2 * BUILDER_COLUMN_ROWS);
    columns.insert(pSymbol->Pos().x);
  }
  // Two columns for 21 symbols holds only while a column takes from 11 to 20 rows, so changing
  // BUILDER_COLUMN_ROWS beyond that range means changing this count or the 21.
  EXPECT_EQ(columns.size(), 4u);  // 21 inputs, then 21 inverters, each in two columns
  EXPECT_EQ(built.m_outputs.size(), 21u);
}

}  // namespace
