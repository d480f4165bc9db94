// The vectors runner on small circuits built in code: columns matched with signals, rows
// expanded and checked on the batch engine and on the editor's step, state kept from row to row.
#include <gtest/gtest.h>

#include "document/test_vector_runner.h"
#include "tests/document/circuit_samples.h"

namespace {

using samples::Connect;
using samples::GatedLatch;
using samples::Place;

// D1, D2 -> XOR (sum, "XOR_2_out0") and AND (carry, "AND_3_out0").
std::unique_ptr<CDataModel> HalfAdder() {
  auto circuit = std::make_unique<CDataModel>();
  auto* pA = Place<CSymbol_DATA>(*circuit, 91, 76);
  auto* pB = Place<CSymbol_DATA>(*circuit, 91, 178);
  auto* pXor = Place<CSymbol_XOR>(*circuit, 213, 76);
  auto* pAnd = Place<CSymbol_AND>(*circuit, 213, 178);
  Connect(*circuit, pA->Outputs()[0].get(), pXor->Inputs()[0].get());
  Connect(*circuit, pB->Outputs()[0].get(), pXor->Inputs()[1].get());
  Connect(*circuit, pA->Outputs()[0].get(), pAnd->Inputs()[0].get());
  Connect(*circuit, pB->Outputs()[0].get(), pAnd->Inputs()[1].get());
  return circuit;
}

// A decoder source wired straight to a 4-bit encoder: DEC1 -> E4-1.
std::unique_ptr<CDataModel> DecoderToEncoder() {
  auto circuit = std::make_unique<CDataModel>();
  auto* pDec = Place<CSymbolDECODER4>(*circuit, 91, 76);
  auto* pEnc = Place<CSymbolENCODER4>(*circuit, 335, 76);
  for (size_t i = 0; i < 4; ++i) Connect(*circuit, pDec->Outputs()[i].get(), pEnc->Inputs()[i].get());
  return circuit;
}

// A NOT gate whose output feeds its own input: it never settles. D1 stands beside it.
std::unique_ptr<CDataModel> RingOscillator() {
  auto circuit = std::make_unique<CDataModel>();
  Place<CSymbol_DATA>(*circuit, 91, 76);
  auto* pNot = Place<CSymbol_NOT>(*circuit, 213, 76);
  Connect(*circuit, pNot->Outputs()[0].get(), pNot->Inputs()[0].get());
  return circuit;
}

struct CRun {
  std::optional<CVectorError> error;  // from parsing, binding or running
  CVectorRunSummary summary;
  std::vector<std::string> failures;  // "line: inputs | expected | actual"
  std::vector<int> lines;             // the line of every row run
};

enum class EMachine { Chosen, Editor };

CRun RunVectors(CDataModel& circuit, const std::string& text, EMachine machine = EMachine::Chosen) {
  CRun run;
  CVectorError error;
  std::optional<CTestVectorFile> file = CTestVectorFile::Parse(text, error);
  if (!file) return run.error = error, run;
  const CVectorSignals signals = CVectorSignals::Of(circuit);
  std::optional<CVectorBinding> binding = CVectorBinding::Bind(*file, signals, error);
  if (!binding) return run.error = error, run;
  const std::unique_ptr<CVectorMachine> pMachine =
      machine == EMachine::Editor
          ? std::make_unique<CEditorVectorMachine>(circuit, binding->m_inputs, binding->m_outputs)
          : MakeVectorMachine(circuit, *binding);
  CTestVectorRunner runner(*file, *binding, *pMachine);
  run.summary = runner.Run([&](const CVectorRowResult& row) {
    run.lines.push_back(row.m_nLine);
    if (!row.m_bPassed)
      run.failures.push_back(std::to_string(row.m_nLine) + ": " + row.InputsText(*binding) + " | " +
                             row.ExpectedText(*binding) + " | " + row.ActualText(*binding) +
                             (row.m_bSettled ? "" : " | unsettled"));
  });
  run.error = run.summary.m_error;
  // The count the window's progress bar is sized by is the rows a run checks.
  if (!run.error) {
    EXPECT_EQ(CTestVectorRunner::CountRows(*file, *binding, error), run.summary.m_nRows);
  }
  return run;
}

TEST(VectorRunner, HalfAdderTableAndItsLoopPass) {
  auto circuit = HalfAdder();
  const CRun table = RunVectors(*circuit, "D1 D2 XOR_2_out0 AND_3_out0\n0 0 0 0\n0 1 1 0\n1 0 1 0\n1 1 0 1\n");
  ASSERT_FALSE(table.error) << table.error->Describe();
  EXPECT_EQ(table.summary.m_nRows, 4u);
  EXPECT_TRUE(table.failures.empty());

  const CRun loop = RunVectors(*circuit,
                               "D1 D2 XOR_2_out0 AND_3_out0\n"
                               "loop(a, 2)\n  loop(b, 2)\n    (a) (b) (a ^ b) (a & b)\n  end loop\nend loop\n"
                               "repeat(4) bits(2, n) ((n >> 1) ^ (n & 1)) (n == 3)\n");
  ASSERT_FALSE(loop.error) << loop.error->Describe();
  EXPECT_EQ(loop.summary.m_nRows, 8u);
  EXPECT_TRUE(loop.failures.empty());
  EXPECT_EQ(loop.lines, (std::vector<int>{4, 4, 4, 4, 7, 7, 7, 7}));
}

// Names saved with the circuit name its columns: a renamed data bit, a named probe on a
// gate's output; the unnamed data bit is numbered among the unnamed ones (D1), as the
// timing diagram shows it.
TEST(VectorRunner, SavedNamesAndProbesNameTheColumns) {
  auto circuit = HalfAdder();
  CLogicSymbol& a = *circuit->GetSymbols()[0];
  CLogicSymbol& xorGate = *circuit->GetSymbols()[2];
  a.SetSignalMarks({CSignalMark{0, false, false, -1, "A"}});
  xorGate.SetSignalMarks({CSignalMark{0, true, false, -1, "SUM"}});
  const CRun named = RunVectors(*circuit, "A D1 SUM\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n");
  ASSERT_FALSE(named.error) << named.error->Describe();
  EXPECT_EQ(named.summary.m_nRows, 4u);
  EXPECT_TRUE(named.failures.empty());
  const CRun old = RunVectors(*circuit, "D1 D2 SUM\n0 0 0\n");
  ASSERT_TRUE(old.error);
  EXPECT_NE(old.error->m_strMessage.find("A D1"), std::string::npos) << old.error->m_strMessage;
}

TEST(VectorRunner, AWrongRowFailsWithItsLineInputsExpectedAndActual) {
  auto circuit = HalfAdder();
  const CRun run = RunVectors(*circuit, "D1 D2 XOR_2_out0 AND_3_out0\n0 0 0 0\n# wrong carry:\n1 1 0 0\n0 1 1 0\n");
  ASSERT_FALSE(run.error);
  EXPECT_EQ(run.summary.m_nRows, 3u);
  EXPECT_EQ(run.summary.m_nFailed, 1u);
  EXPECT_EQ(run.failures,
            (std::vector<std::string>{"4: D1=1 D2=1 | XOR_2_out0=0 AND_3_out0=0 | XOR_2_out0=0 AND_3_out0=1"}));
}

TEST(VectorRunner, XInputsRunEveryCombinationAndXOutputsAreNotChecked) {
  auto circuit = HalfAdder();
  // The sum is left unchecked; the carry is 0 whenever D1 is 0, whatever D2 is.
  const CRun run = RunVectors(*circuit, "D1 D2 XOR_2_out0 AND_3_out0\n0 X X 0\nX X X X\n");
  ASSERT_FALSE(run.error);
  EXPECT_EQ(run.summary.m_nRows, 6u);
  EXPECT_TRUE(run.failures.empty());
  // An X input with a checked output that holds only for some combinations fails those.
  const CRun wrong = RunVectors(*circuit, "D1 D2 XOR_2_out0 AND_3_out0\nX 1 X 0\n");
  EXPECT_EQ(wrong.failures,
            (std::vector<std::string>{"2: D1=1 D2=1 | XOR_2_out0=X AND_3_out0=0 | XOR_2_out0=0 AND_3_out0=1"}));
}

TEST(VectorRunner, ALatchKeepsItsStateFromRowToRowAndCPulsesTheEnable) {
  auto circuit = GatedLatch();
  const CRun run = RunVectors(*circuit,
                              "D1 D2 NAND_4_out0\n"
                              "1 1 1\n"  // transparent
                              "0 0 1\n"  // holds the 1
                              "0 1 0\n"
                              "1 0 0\n"  // holds the 0
                              "1 C 1\n"  // checked while the enable is high
                              "0 0 1\n"  // closed again after the pulse: holds
                              "0 C 0\n0 0 0\n");
  ASSERT_FALSE(run.error) << run.error->Describe();
  EXPECT_EQ(run.summary.m_nRows, 8u);
  EXPECT_TRUE(run.failures.empty()) << run.failures.front();
  // From all-low contacts the cross-coupled pair swings until a first row opens the latch.
  const CRun wrong = RunVectors(*GatedLatch(), "D1 D2 NAND_4_out0\n1 1 1\n1 C 0\n");
  EXPECT_EQ(wrong.failures, (std::vector<std::string>{"3: D1=1 D2=C | NAND_4_out0=0 | NAND_4_out0=1"}));
}

TEST(VectorRunner, HexDigitsAndBitsOfADecoderAndEncoder) {
  auto circuit = DecoderToEncoder();
  const CRun run = RunVectors(*circuit,
                              "DEC1 E4-1\nA A\n0 0\nF F\n"
                              "loop(i, 16)\n  (i) (i)\nend loop\n");
  ASSERT_FALSE(run.error) << run.error->Describe();
  EXPECT_EQ(run.summary.m_nRows, 19u);
  EXPECT_TRUE(run.failures.empty());
  const CRun bitsRun = RunVectors(*circuit,
                                  "DEC1[3] DEC1[2] DEC1[1] DEC1[0] E4-1[3] E4-1[0] E4-1\n"
                                  "repeat(16) bits(4, n) (n >> 3) (n & 1) (n)\n"
                                  "X X X 1 X 1 X\n1 0 0 0 1 0 9\n");
  ASSERT_FALSE(bitsRun.error) << bitsRun.error->Describe();
  EXPECT_EQ(bitsRun.summary.m_nRows, 16u + 8u + 1u);
  EXPECT_EQ(bitsRun.failures, (std::vector<std::string>{"4: DEC1[3]=1 DEC1[2]=0 DEC1[1]=0 DEC1[0]=0 | "
                                                        "E4-1[3]=1 E4-1[0]=0 E4-1=9 | E4-1[3]=1 E4-1[0]=0 E4-1=8"}));
}

TEST(VectorRunner, ARowThatNeverSettlesFails) {
  auto circuit = RingOscillator();
  const CRun run = RunVectors(*circuit, "D1 NOT_1_out0\n0 X\n1 X\n");
  ASSERT_FALSE(run.error);
  EXPECT_EQ(run.summary.m_nFailed, 2u);
  ASSERT_EQ(run.failures.size(), 2u);
  EXPECT_NE(run.failures[0].find("unsettled"), std::string::npos);
}

// The batch engine runs what the editor's step runs: every row of every run below gets the
// same result on both machines (each on a fresh copy of its circuit).
TEST(VectorRunner, BatchEngineAndEditorStepGiveEveryRowTheSameResult) {
  struct CCase {
    std::unique_ptr<CDataModel> (*make)();
    const char* pszVectors;
  };
  const CCase cases[] = {
      {HalfAdder, "D1 D2 XOR_2_out0 AND_3_out0\nX X 0 0\nrepeat(70) bits(2, n % 4) (n % 2) X\n"},
      {GatedLatch, "D1 D2 NAND_4_out0\n1 1 1\n0 0 1\n0 C 1\n0 0 0\nX 0 0\n1 C 0\n"},
      {DecoderToEncoder, "DEC1 E4-1\nloop(i, 80)\n  (i % 16) (15 - i % 16)\nend loop\nX X\n"},
      {RingOscillator, "D1 NOT_1_out0\n0 X\n1 0\n"},
  };
  for (const CCase& c : cases) {
    auto forBatch = c.make();
    auto forEditor = c.make();
    const CRun batch = RunVectors(*forBatch, c.pszVectors);
    const CRun editor = RunVectors(*forEditor, c.pszVectors, EMachine::Editor);
    ASSERT_FALSE(editor.error) << c.pszVectors;
    ASSERT_FALSE(batch.error) << c.pszVectors;
    EXPECT_EQ(batch.lines, editor.lines) << c.pszVectors;
    EXPECT_EQ(batch.failures, editor.failures) << c.pszVectors;
    EXPECT_EQ(batch.summary.m_nRows, editor.summary.m_nRows) << c.pszVectors;
    EXPECT_GT(editor.summary.m_nRows, 0u);
  }
  // The runs above did reach the engine: a plain circuit gets its 64 lanes.
  auto circuit = HalfAdder();
  CVectorError error;
  const std::optional<CTestVectorFile> file = CTestVectorFile::Parse("D1 D2 AND_3_out0\n1 1 1\n", error);
  ASSERT_TRUE(file);
  const std::optional<CVectorBinding> binding = CVectorBinding::Bind(*file, CVectorSignals::Of(*circuit), error);
  ASSERT_TRUE(binding);
  EXPECT_EQ(MakeVectorMachine(*circuit, *binding)->Lanes(), 64);
}

struct CFileErrorCase {
  const char* pszName;
  const char* pszText;
  const char* pszDescribed;  // the whole message, or its start when it ends in "..."
};

class VectorRunnerError : public testing::TestWithParam<CFileErrorCase> {};

TEST_P(VectorRunnerError, NamesLineColumnAndWhat) {
  auto circuit = HalfAdder();
  const CRun run = RunVectors(*circuit, GetParam().pszText);
  ASSERT_TRUE(run.error);
  std::string expected = GetParam().pszDescribed;
  std::string described = run.error->Describe();
  if (expected.ends_with("...")) {
    expected.resize(expected.size() - 3);
    described.resize(std::min(described.size(), expected.size()));
  }
  EXPECT_EQ(described, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VectorRunnerError,
    testing::Values(
        CFileErrorCase{"unknown_name_lists_the_circuits_names", "D1 Q\n0 0\n",
                       "line 1, column 4: unknown signal 'Q'; this circuit's signals are inputs: D1 D2; outputs: "
                       "DATA_0_out0 DATA_1_out0 XOR_2_out0 AND_3_out0"},
        CFileErrorCase{"bit_beyond_the_signal", "D1[1]\n0\n",
                       "line 1, column 1: D1 has 1 bit, numbered from 0; there is no D1[1]"},
        CFileErrorCase{"named_twice", "D1 D2 D1\n0 0 0\n", "line 1, column 7: D1 is named twice in the header"},
        CFileErrorCase{"bad_value_for_a_bit", "D1 D2 XOR_2_out0\n0 0 0\n1 2 1\n",
                       "line 3, column 3: expected 0, 1, X or C for D2, found '2'"},
        CFileErrorCase{"clock_on_an_output", "D1 XOR_2_out0\n0 C\n",
                       "line 2, column 3: C (a clock pulse) is for inputs, and XOR_2_out0 is an output"},
        CFileErrorCase{"value_too_wide", "D1 D2\nloop(i, 3)\n (i) 0\nend loop\n",
                       "line 3, column 2: the value 2 does not fit the 1-bit column D1"},
        CFileErrorCase{"unknown_variable", "D1 D2\n(k) 0\n", "line 2, column 2: unknown variable 'k'"},
        CFileErrorCase{"loop_variable_gone_after_its_loop", "D1\nloop(i, 1)\nend loop\n(i)\n",
                       "line 4, column 2: unknown variable 'i'"},
        CFileErrorCase{"negative_count", "D1\nrepeat(0 - 1) 0\n", "line 2, column 10: expected a count from 0 to..."}),
    [](const testing::TestParamInfo<CFileErrorCase>& info) { return std::string(info.param.pszName); });

}  // namespace
