// Truth tables of whole circuits: the 8-bit adder's every row, the signals and their
// names, oscillation and held state, the input limit, cancelling, threads, and the
// command line's `table`.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/circuit_file.h"
#include "model/truth_table.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_decoder4.h"
#include "tools/circuit_generators.h"
#include "tools/kestrune_cli/cli.h"

namespace {

// The circuit takes ownership and the returned pointer only borrows, so it is good while the
// circuit lives. Symbols join the list in call order, and that index shows up in default names:
// the third symbol added, if a XOR, has the output XOR_2_out0. Reordering Add calls therefore
// changes the expected names.
CLogicSymbol* Add(CDataModel& c, int nKind) {
  std::unique_ptr<CLogicSymbol> p = CreateSymbolPrototype(nKind);
  p->SetFloating(FALSE);
  return c.AddSymbol(std::move(p));
}
// at() throws on an index the symbol does not have, so a wrong pin number fails the test instead
// of reading past the list.
CLogicContact* Out(CLogicSymbol* p, size_t i = 0) { return p->Outputs().at(i).get(); }
CLogicContact* In(CLogicSymbol* p, size_t i = 0) { return p->Inputs().at(i).get(); }

// EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. A
// refused circuit therefore still reaches ComputeTable, which gives null for it, and callers check
// the pointer before using it. The analysis ends with this function while the table lives on.
std::unique_ptr<CTruthTable> TableOf(const CDataModel& circuit, unsigned nThreads = 0) {
  const CCircuitAnalysis analysis(circuit);
  EXPECT_TRUE(analysis.IsReady()) << analysis.Problem();
  return analysis.ComputeTable({}, nullptr, nThreads);
}

// The outputs of a row as text, "01E".
std::string RowText(const CTruthTable& table, uint64_t nRow) {
  std::string text;
  // Output 0 comes first in the text, so the string reads in the order of OutputNames().
  for (size_t o = 0; o < table.OutputCount(); ++o) text += table.CellChar(nRow, o);
  return text;
}

// The first input is the highest bit of the row number. With A in D1 to D8, B in D9 to D16 and the
// carry in D17, counting through the rows counts through every operand pair.
TEST(TruthTableTest, EightBitAdderGivesTheSumOnEveryOneOfItsRows) {
  const std::unique_ptr<CDataModel> pAdder = MakeRippleAdderCircuit(8);
  const std::unique_ptr<CTruthTable> pTable = TableOf(*pAdder);
  ASSERT_TRUE(pTable);
  ASSERT_EQ(pTable->InputCount(), 17u);
  ASSERT_EQ(pTable->OutputCount(), 9u);
  EXPECT_EQ(pTable->InputNames().front(), "D1");
  EXPECT_EQ(pTable->InputNames().back(), "D17");
  // Each adder bit adds five gates after the 17 data bits, so the eight bits take indexes 17 to 56
  // and the last OR, the carry out, is OR_56.
  EXPECT_EQ(pTable->OutputNames().front(), "XOR_18_out0");  // bit 0's sum: after the 17 data bits and its half XOR
  EXPECT_EQ(pTable->OutputNames().back(), "OR_56_out0");
  ASSERT_EQ(pTable->RowCount(), 131072u);
  // Mismatches are counted and checked once after the loop, so a broken adder gives one failure
  // instead of up to 131072. A row can add more than one to the count, so only zero has an exact
  // meaning.
  uint64_t nWrong = 0;
  for (uint64_t r = 0; r < pTable->RowCount(); ++r) {
    // Row 1027 is 2 * 512 + 1 * 2 + 1, so a = 2, b = 1 and carry = 1. The sum is 4, and only
    // output 2 may be high.
    const uint64_t a = r >> 9, b = (r >> 1) & 0xFF, carry = r & 1;
    const uint64_t nSum = a + b + carry;
    uint64_t nRead = 0;
    for (size_t o = 0; o < 9; ++o) {
      const TruthCell cell = pTable->Cell(r, o);
      // An oscillating cell sets no bit in nRead and would pass for a low one where the sum has a
      // 0 there, so it is counted on its own.
      if (cell == CELL_OSCILLATING) ++nWrong;
      if (cell == CELL_HIGH) nRead |= uint64_t{1} << o;
    }
    if (nRead != nSum) ++nWrong;
  }
  EXPECT_EQ(nWrong, 0u);
  EXPECT_EQ(pTable->OscillatingRowCount(), 0u);
  EXPECT_EQ(pTable->StateRowCount(), 0u);
}

TEST(TruthTableTest, DecoderBitsAreInputsAndEncoderInputsAreOutputsHighestBitFirst) {
  CDataModel c;
  auto* pDecoder = static_cast<CSymbolDECODER4*>(Add(c, KIND_DECODER4));
  // The stored number must not leak into the table: each row drives the four bits itself, and if 9
  // stayed in force only row 9 would match.
  pDecoder->m_nNumber = 9;
  CLogicSymbol* pEncoder = Add(c, KIND_ENCODER4);
  for (size_t i = 0; i < 4; ++i) c.AddLink(Out(pDecoder, i), In(pEncoder, i));
  const std::unique_ptr<CTruthTable> pTable = TableOf(c);
  ASSERT_TRUE(pTable);
  EXPECT_EQ(pTable->InputNames(), (std::vector<std::string>{"DEC1[3]", "DEC1[2]", "DEC1[1]", "DEC1[0]"}));
  EXPECT_EQ(pTable->OutputNames(), (std::vector<std::string>{"E4-1[3]", "E4-1[2]", "E4-1[1]", "E4-1[0]"}));
  for (uint64_t r = 0; r < 16; ++r) {
    std::string expected;
    // Bit 3 goes first to match the names, which start with contact 3; row 6 reads 0110.
    for (int k = 3; k >= 0; --k) expected += ((r >> k) & 1u) ? '1' : '0';
    EXPECT_EQ(RowText(*pTable, r), expected) << "row " << r;
  }
}

TEST(TruthTableTest, SignalsOfEachKindAreNamedAndTakenInCircuitOrder) {
  // A pulse generator is an input held at the row's level; a data bit that drives nothing
  // is not an output; a macro's loose outputs are.
  CDataModel c;
  // Inputs are numbered within their kind but outputs by place in the circuit. The loose bit is D1
  // and the wired one D2, while the macro, fourth in the list, is MACRO_3.
  CLogicSymbol* pPulse = Add(c, KIND_PULSE);
  CLogicSymbol* pLooseBit = Add(c, KIND_DATA);
  CLogicSymbol* pBit = Add(c, KIND_DATA);
  CLogicSymbol* pHalfAdder = c.AddSymbol(MakeHalfAdderMacro());
  CLogicSymbol* pNot = Add(c, KIND_NOT);
  c.AddLink(Out(pPulse), In(pHalfAdder, 0));
  c.AddLink(Out(pBit), In(pHalfAdder, 1));
  c.AddLink(Out(pPulse), In(pNot));
  (void)pLooseBit;
  const std::unique_ptr<CTruthTable> pTable = TableOf(c);
  ASSERT_TRUE(pTable);
  EXPECT_EQ(pTable->InputNames(), (std::vector<std::string>{"P1", "D1", "D2"}));
  EXPECT_EQ(pTable->OutputNames(), (std::vector<std::string>{"MACRO_3_out0", "MACRO_3_out1", "NOT_4_out0"}));
  // P1 D1 D2 -> sum, carry, not P1
  const char* const expected[] = {"001", "101", "001", "101", "100", "010", "100", "010"};
  // Row 5 is P1 = 1, D1 = 0, D2 = 1: sum 0, carry 1, not P1 0, hence 010. D1 drives nothing, so
  // rows 2 and 3 repeat rows 0 and 1, and rows 6 and 7 repeat 4 and 5.
  for (uint64_t r = 0; r < 8; ++r) EXPECT_EQ(RowText(*pTable, r), expected[r]) << "row " << r;
}

// The circuit's saved names name the inputs, and the probes it keeps are its outputs, in
// its rows' order, before any loose output.
TEST(TruthTableTest, SavedNamesAndKeptProbesNameTheSignals) {
  CDataModel c;
  CLogicSymbol* pA = Add(c, KIND_DATA);
  CLogicSymbol* pB = Add(c, KIND_DATA);
  CLogicSymbol* pAnd = Add(c, KIND_AND);
  CLogicSymbol* pOr = Add(c, KIND_OR);
  for (CLogicSymbol* pGate : {pAnd, pOr}) {
    c.AddLink(Out(pA), In(pGate, 0));
    c.AddLink(Out(pB), In(pGate, 1));
  }
  pA->SetSignalMarks({CSignalMark{0, false, false, -1, "A"}});
  // The OR is marked before the AND although it stands after it in the circuit. The expected order
  // BOTH, ANY shows that the order of these calls does not count. Both outputs are also loose, yet
  // each is listed only once.
  pOr->SetSignalMarks({CSignalMark{0, true, false, -1, "ANY"}});
  pAnd->SetSignalMarks({CSignalMark{0, true, false, -1, "BOTH"}});
  const std::unique_ptr<CTruthTable> pTable = TableOf(c);
  ASSERT_TRUE(pTable);
  EXPECT_EQ(pTable->InputNames(), (std::vector<std::string>{"A", "D1"}));  // numbered among the unnamed
  EXPECT_EQ(pTable->OutputNames(), (std::vector<std::string>{"BOTH", "ANY"}));
  const char* const expected[] = {"00", "01", "01", "11"};
  for (uint64_t r = 0; r < 4; ++r) EXPECT_EQ(RowText(*pTable, r), expected[r]) << "row " << r;
}

TEST(TruthTableTest, OutputsStillChangingAfterTheBoundReadEAndTheOthersTheirLevel) {
  // An inverter fed back through an AND with an enable oscillates only when enabled; one
  // contactor shows the inverter, another copies the enable and never moves.
  CDataModel c;
  CLogicSymbol* pEnable = Add(c, KIND_DATA);
  CLogicSymbol* pAnd = Add(c, KIND_AND);
  CLogicSymbol* pNot = Add(c, KIND_NOT);
  // The inverter and the enable both drive links, so neither has a loose output; the contactors
  // give the table its two columns.
  CLogicSymbol* pShow = Add(c, KIND_CNCT);
  CLogicSymbol* pCopy = Add(c, KIND_CNCT);
  c.AddLink(Out(pEnable), In(pAnd, 0));
  c.AddLink(Out(pNot), In(pAnd, 1));
  c.AddLink(Out(pAnd), In(pNot));
  c.AddLink(Out(pNot), In(pShow));
  c.AddLink(Out(pEnable), In(pCopy));
  const std::unique_ptr<CTruthTable> pTable = TableOf(c);
  ASSERT_TRUE(pTable);
  ASSERT_EQ(pTable->OutputNames(), (std::vector<std::string>{"CNCT_3_out0", "CNCT_4_out0"}));
  // With the enable low the AND stays low and the inverter settles high. With it high the inverter
  // gets its own output back, so no level can last. The E belongs to a single cell: the copied
  // enable in the same row still reads 1.
  EXPECT_EQ(RowText(*pTable, 0), "10");
  EXPECT_FALSE(pTable->Oscillates(0));
  EXPECT_EQ(RowText(*pTable, 1), "E1");
  EXPECT_TRUE(pTable->Oscillates(1));
  EXPECT_EQ(pTable->OscillatingRowCount(), 1u);
  EXPECT_EQ(pTable->StateRowCount(), 0u);  // from all low it oscillates just the same
}

TEST(TruthTableTest, ALatchHoldsStateWhereTheSavedStateAndTheAllLowStartDisagree) {
  // Two cross-coupled NOR gates saved with Q high: set and reset low keep Q high, while
  // from all low the pair starts oscillating.
  CDataModel c;
  // Set is added before reset, which makes it the higher bit of the row number: row 1 is reset
  // alone and row 2 is set alone.
  CLogicSymbol* pSet = Add(c, KIND_DATA);
  CLogicSymbol* pReset = Add(c, KIND_DATA);
  CLogicSymbol* pQ = Add(c, KIND_NOR);
  CLogicSymbol* pNotQ = Add(c, KIND_NOR);
  c.AddLink(Out(pReset), In(pQ, 0));
  c.AddLink(Out(pNotQ), In(pQ, 1));
  c.AddLink(Out(pSet), In(pNotQ, 0));
  c.AddLink(Out(pQ), In(pNotQ, 1));
  // Both ends of the link are set so that the saved state is already at rest: Q is NOR(0, 0) = 1
  // and the other gate sees that 1 and stays at 0.
  Out(pQ)->m_nValue = 1;
  In(pNotQ, 1)->m_nValue = 1;
  // Probed: their outputs all drive links, so none would be shown otherwise.
  const CCircuitAnalysis analysis(c, {{pQ, 0, "Q"}, {pNotQ, 0, "NQ"}});
  ASSERT_TRUE(analysis.IsReady());
  const std::unique_ptr<CTruthTable> pTable = analysis.ComputeTable();
  ASSERT_TRUE(pTable);
  ASSERT_EQ(pTable->OutputNames(), (std::vector<std::string>{"Q", "NQ"}));
  // S R: 00 keeps Q; 01 resets; 10 sets; 11 both low.
  EXPECT_EQ(RowText(*pTable, 0), "10");
  EXPECT_EQ(RowText(*pTable, 1), "01");
  EXPECT_EQ(RowText(*pTable, 2), "10");
  EXPECT_EQ(RowText(*pTable, 3), "00");
  EXPECT_TRUE(pTable->HoldsState(0));
  // A high input forces a NOR low whatever came before, so with set or reset high both starts end
  // alike and only row 0 depends on the saved state.
  EXPECT_FALSE(pTable->HoldsState(1));
  EXPECT_FALSE(pTable->HoldsState(2));
  EXPECT_FALSE(pTable->HoldsState(3));
  EXPECT_EQ(pTable->StateRowCount(), 1u);
}

TEST(TruthTableTest, MoreThanTwentyFourInputBitsAreRefusedWithTheCount) {
  CDataModel c;
  for (int i = 0; i < 6; ++i) Add(c, KIND_DECODER4);  // 24 bits: still taken
  // The inverter adds a loose output but no input bit; its unlinked input is not counted, or the
  // limit would already be passed here.
  Add(c, KIND_NOT);
  EXPECT_TRUE(CCircuitAnalysis(c).IsReady());
  Add(c, KIND_DATA);
  const CCircuitAnalysis analysis(c);
  EXPECT_FALSE(analysis.IsReady());
  EXPECT_TRUE(analysis.TooManyInputs());
  EXPECT_NE(analysis.Problem().find("25 input bits"), std::string::npos) << analysis.Problem();
  EXPECT_NE(analysis.Problem().find("24"), std::string::npos) << analysis.Problem();
  // A refused analysis can still be asked for a table and answers with null.
  EXPECT_EQ(analysis.ComputeTable(), nullptr);
}

TEST(TruthTableTest, ProgressCountsUpToEveryRowAndReturningFalseCancels) {
  const std::unique_ptr<CDataModel> pCircuit = MakeLayeredGateCircuit(14, 6, 20, 7);
  const CCircuitAnalysis analysis(*pCircuit);
  ASSERT_TRUE(analysis.IsReady());
  std::vector<uint64_t> seen;
  // The callback fills the vector without a lock, which relies on its calls not overlapping. Equal
  // neighbours would still count as sorted below.
  const std::unique_ptr<CTruthTable> pTable = analysis.ComputeTable([&](uint64_t nDone, uint64_t nRows) {
    EXPECT_EQ(nRows, 16384u);
    seen.push_back(nDone);
    return true;
  });
  ASSERT_TRUE(pTable);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 16384u);

  // On one thread, which reports every word it runs: with many cores the helpers can run
  // every word of so small a table before the reporting thread takes its first.
  int nCalls = 0;
  // The first two calls return true and the third false. A count of exactly 3 then shows that no
  // further call follows the refusal.
  EXPECT_EQ(analysis.ComputeTable([&](uint64_t, uint64_t) { return ++nCalls < 3; }, nullptr, 1), nullptr);
  EXPECT_EQ(nCalls, 3);
  // The flag is already set when the work starts, so the result is null without depending on
  // timing.
  std::atomic<bool> cancel{true};
  EXPECT_EQ(analysis.ComputeTable({}, &cancel), nullptr);
}

TEST(TruthTableTest, OneThreadAndSeveralGiveTheSameTable) {
  const std::unique_ptr<CDataModel> pCircuit = MakeLayeredGateCircuit(13, 8, 16, 3);
  const std::unique_ptr<CTruthTable> pOne = TableOf(*pCircuit, 1);
  const std::unique_ptr<CTruthTable> pThree = TableOf(*pCircuit, 3);
  ASSERT_TRUE(pOne && pThree);
  ASSERT_EQ(pOne->OutputCount(), 16u);
  // ASSERT stops at the first differing row, so a broken split does not print thousands of
  // failures for the 8192 rows.
  for (uint64_t r = 0; r < pOne->RowCount(); ++r) ASSERT_EQ(RowText(*pOne, r), RowText(*pThree, r)) << "row " << r;
}

// ---- kestrune-cli table ----

class TableCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder, so tests of this fixture run side by side do
    // not delete each other's files in TearDown.
    m_dir = std::filesystem::path(::testing::TempDir()) /
            ("kestrune_table_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string Write(const std::string& name, const CDataModel& circuit) {
    const std::string path = (m_dir / name).string();
    const std::vector<uint8_t> bytes = WriteCircuitDocument(circuit);
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the path is handed to the command. Binary mode keeps the bytes from being changed as
    // line ends.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Runs the command inside the test process. Each call replaces m_out and m_err, so they must be
  // checked before the next Run.
  int Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int nStatus = RunKestruneCli(args, out, err);
    m_out = out.str();
    m_err = err.str();
    return nStatus;
  }
  static std::unique_ptr<CDataModel> HalfAdder() {
    auto pCircuit = std::make_unique<CDataModel>();
    CDataModel& c = *pCircuit;
    CLogicSymbol* pA = Add(c, KIND_DATA);
    CLogicSymbol* pB = Add(c, KIND_DATA);
    CLogicSymbol* pXor = Add(c, KIND_XOR);
    CLogicSymbol* pAnd = Add(c, KIND_AND);
    c.AddLink(Out(pA), In(pXor, 0));
    c.AddLink(Out(pB), In(pXor, 1));
    c.AddLink(Out(pA), In(pAnd, 0));
    c.AddLink(Out(pB), In(pAnd, 1));
    return pCircuit;
  }

  std::filesystem::path m_dir;
  std::string m_out, m_err;
};

TEST_F(TableCommandTest, CsvHasTheNamesThenOneLinePerRowInCountingOrder) {
  const std::string path = Write("half.ktc", *HalfAdder());
  ASSERT_EQ(Run({"table", path, "--csv"}), CLI_OK) << m_err;
  EXPECT_EQ(m_out,
            "D1,D2,XOR_2_out0,AND_3_out0\n"
            "0,0,0,0\n"
            "0,1,1,0\n"
            "1,0,1,0\n"
            "1,1,0,1\n");
  // With no oscillating row and no held state there is nothing to report, so the error stream
  // stays empty.
  EXPECT_EQ(m_err, "");
}

TEST_F(TableCommandTest, AlignedTablePutsEachBitUnderItsName) {
  const std::string path = Write("half.ktc", *HalfAdder());
  ASSERT_EQ(Run({"table", path}), CLI_OK) << m_err;
  // Each column is as wide as its name and the bit is set to the right: XOR_2_out0 has ten
  // characters, so nine spaces come before the digit.
  EXPECT_EQ(m_out,
            "D1 D2 | XOR_2_out0 AND_3_out0\n"
            " 0  0 |          0          0\n"
            " 0  1 |          1          0\n"
            " 1  0 |          1          0\n"
            " 1  1 |          0          1\n");
}

TEST_F(TableCommandTest, OscillationAndHeldStateAreMarkedAndCounted) {
  CDataModel c;
  CLogicSymbol* pEnable = Add(c, KIND_DATA);
  CLogicSymbol* pAnd = Add(c, KIND_AND);
  CLogicSymbol* pNot = Add(c, KIND_NOT);
  c.AddLink(Out(pEnable), In(pAnd, 0));
  c.AddLink(Out(pNot), In(pAnd, 1));
  c.AddLink(Out(pAnd), In(pNot));
  c.AddLink(Out(pNot), In(Add(c, KIND_CNCT)));
  const std::string path = Write("ring.ktc", c);
  ASSERT_EQ(Run({"table", path, "--csv"}), CLI_OK) << m_err;
  EXPECT_EQ(m_out, "D1,CNCT_3_out0\n0,1\n1,E\n");
  // For CSV the count goes to the error stream, which leaves the output purely rows; the aligned
  // table further down carries its note in the output itself.
  EXPECT_NE(m_err.find("1 row oscillates"), std::string::npos) << m_err;

  // A NOR latch saved with Q high, shown through a contactor: set and reset low hold it.
  CDataModel latch;
  CLogicSymbol* pSet = Add(latch, KIND_DATA);
  CLogicSymbol* pReset = Add(latch, KIND_DATA);
  CLogicSymbol* pQ = Add(latch, KIND_NOR);
  CLogicSymbol* pNotQ = Add(latch, KIND_NOR);
  latch.AddLink(Out(pReset), In(pQ, 0));
  latch.AddLink(Out(pNotQ), In(pQ, 1));
  latch.AddLink(Out(pSet), In(pNotQ, 0));
  latch.AddLink(Out(pQ), In(pNotQ, 1));
  latch.AddLink(Out(pQ), In(Add(latch, KIND_CNCT)));
  // These levels must survive being written to the file and read back, since the star on row 0
  // depends on the command starting from Q high.
  Out(pQ)->m_nValue = 1;
  In(pNotQ, 1)->m_nValue = 1;
  ASSERT_EQ(Run({"table", Write("latch.ktc", latch)}), CLI_OK) << m_err;
  EXPECT_EQ(m_out,
            "D1 D2 | CNCT_4_out0\n"
            " 0  0 |           1 *\n"
            " 0  1 |           0\n"
            " 1  0 |           1\n"
            " 1  1 |           0\n"
            "1 row holds state (*): started with every contact low, the circuit ends differently.\n");
}

TEST_F(TableCommandTest, RefusesTooManyInputsAndWrongArguments) {
  CDataModel c;
  for (int i = 0; i < 25; ++i) Add(c, KIND_DATA);
  const std::string path = Write("wide.ktc", c);
  EXPECT_EQ(Run({"table", path}), CLI_NOT_ANALYSABLE);
  EXPECT_NE(m_err.find("25 input bits"), std::string::npos) << m_err;
  EXPECT_EQ(m_out, "");
  EXPECT_EQ(Run({"table"}), CLI_USAGE);
  // This file would be refused as too wide if it were analysed, so getting CLI_USAGE here shows
  // that a repeated or unknown option is turned down first.
  EXPECT_EQ(Run({"table", path, "--csv", "--csv"}), CLI_USAGE);
  EXPECT_EQ(Run({"table", path, "--tsv"}), CLI_USAGE);
  EXPECT_EQ(Run({"table", (m_dir / "missing.ktc").string()}), CLI_ARCHIVE_ERROR);
}

}  // namespace
