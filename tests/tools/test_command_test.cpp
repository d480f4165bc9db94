// kestrune-cli test and simulate --set on files the tests write: exit statuses, the lines
// printed, the JUnit file read back, many circuits in one call, the 8-bit adder's 65,536
// rows and a NAND-gate counter clocked with C.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "document/circuit_file.h"
#include "tests/document/circuit_samples.h"
#include "tools/circuit_generators.h"
#include "tools/kestrune_cli/cli.h"

namespace {

namespace fs = std::filesystem;
using samples::Connect;
using samples::Place;

// D1, D2 -> XOR (sum, "XOR_2_out0") and AND (carry, "AND_3_out0"). A student's slip: the
// carry's AND reads D1 twice, which is wrong only for D1=1, D2=0.
std::unique_ptr<CDataModel> HalfAdder(bool bCarryReadsD1Twice = false) {
  // Signal names carry a symbol's type and its position counted from 0, so the order of these
  // Place calls makes the XOR number 2 and the AND number 3. A symbol added before them would
  // change the names that the vectors and the expected messages use.
  auto circuit = std::make_unique<CDataModel>();
  auto* pA = Place<CSymbol_DATA>(*circuit, 91, 76);
  auto* pB = Place<CSymbol_DATA>(*circuit, 91, 178);
  auto* pXor = Place<CSymbol_XOR>(*circuit, 213, 76);
  auto* pCarry = Place<CSymbol_AND>(*circuit, 213, 178);
  Connect(*circuit, pA->Outputs()[0].get(), pXor->Inputs()[0].get());
  Connect(*circuit, pB->Outputs()[0].get(), pXor->Inputs()[1].get());
  Connect(*circuit, pA->Outputs()[0].get(), pCarry->Inputs()[0].get());
  Connect(*circuit, (bCarryReadsD1Twice ? pA : pB)->Outputs()[0].get(), pCarry->Inputs()[1].get());
  return circuit;
}

constexpr const char* kHalfAdderVectors =
    "# the half adder\n"
    "D1 D2 XOR_2_out0 AND_3_out0\n"
    "0 0 0 0\n"
    "0 1 1 0\n"
    "1 0 1 0\n"
    "1 1 0 1\n";

// The 8-bit adder: two 4-bit ripple adders of gates chained, operands from decoders
// (A = DEC3:DEC1, B = DEC4:DEC2), carry in D1, sum on E4-2:E4-1, carry out CNCT_9_out0.
std::string AdderVectors(const std::string& strSum) {
  // Each decoder's bits are named from 3 down to 0, so that two decoders side by side read as one
  // 8-bit number with the highest bit first, the order in which bits(8, a) fills them.
  std::string header;
  for (const char* pszDecoder : {"DEC3", "DEC1", "DEC4", "DEC2"})
    for (int bit = 3; bit >= 0; --bit) header += std::string(pszDecoder) + "[" + std::to_string(bit) + "] ";
  return "# every pair of operands\n" + header + "D1 CNCT_9_out0 E4-2 E4-1\n" +
         "loop(a, 256)\n"
         "  loop(b, 256)\n"
         "    let s = " +
         strSum +
         ";\n"
         "    bits(8, a) bits(8, b) 0 (s >> 8) (s >> 4 & 15) (s & 15)\n"
         "  end loop\n"
         "end loop\n";
}

// Gives each test a directory named after it and runs the command line in process. Run keeps what
// was printed in m_out and m_err, and the next Run replaces both, so one run has to be checked
// before another starts.
class TestCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::path(::testing::TempDir()) / ("kestrune_test_command_" + std::string(info->name()));
    fs::remove_all(m_dir);
    // The parents are made too, which the parameterised tests need: their names contain a slash
    // and so give a nested path.
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (m_dir / name).string();
    // Binary mode keeps line ends and circuit bytes as given. The temporary stream ends with this
    // statement, so the file is closed before its path reaches the command.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string WriteCircuit(const std::string& name, const CDataModel& circuit) {
    const std::vector<uint8_t> bytes = WriteCircuitDocument(circuit);
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int nStatus = RunKestruneCli(args, out, err);
    m_out = out.str();
    m_err = err.str();
    return nStatus;
  }

  fs::path m_dir;
  std::string m_out, m_err;
};

TEST_F(TestCommand, PassingVectorsExitZeroWithASummary) {
  const std::string circuit = WriteCircuit("half.ktc", *HalfAdder());
  EXPECT_EQ(Run({"test", circuit, Write("half.ktv", kHalfAdderVectors)}), 0) << m_err;
  EXPECT_EQ(m_out, "PASS " + circuit + ": 4 rows passed\n");
}

TEST_F(TestCommand, AWrongRowExitsThreeAndNamesItsLine) {
  const std::string circuit = WriteCircuit("half.ktc", *HalfAdder());
  std::string text = kHalfAdderVectors;
  // 1 + 1 gives sum 0 and carry 1, so asking for a sum of 1 makes only the XOR column wrong.
  text.replace(text.find("1 1 0 1"), 7, "1 1 1 1");
  EXPECT_EQ(Run({"test", circuit, Write("wrong.ktv", text)}), 3);
  EXPECT_EQ(m_out,
            "line 6: inputs D1=1 D2=1; expected XOR_2_out0=1 AND_3_out0=1; actual XOR_2_out0=0 AND_3_out0=1\n"
            "FAIL " +
                circuit + ": 1 of 4 rows failed, the first at line 6\n");
}

TEST_F(TestCommand, XExpandsInputsAndIgnoresOutputs) {
  const std::string circuit = WriteCircuit("half.ktc", *HalfAdder());
  // Each X input stands for both levels: the first row expands to 2 * 2 = 4 rows and the second to
  // 2, which makes 6. In the second D1 is 0, so the carry 0 holds for both values of D2.
  EXPECT_EQ(Run({"test", circuit, Write("x.ktv", "D1 D2 XOR_2_out0 AND_3_out0\nX X X X\n0 X X 0\n")}), 0);
  EXPECT_EQ(m_out, "PASS " + circuit + ": 6 rows passed\n");
  // One of the combinations of an X input that does not hold fails alone.
  EXPECT_EQ(Run({"test", circuit, Write("x2.ktv", "D1 D2 XOR_2_out0 AND_3_out0\n1 X 1 X\n")}), 3);
  // With D2=0 the sum is 1 as asked, so only D2=1 fails. The message shows the expanded input but
  // leaves the ignored output as X.
  EXPECT_NE(m_out.find("line 2: inputs D1=1 D2=1; expected XOR_2_out0=1 AND_3_out0=X"), std::string::npos);
  EXPECT_NE(m_out.find("1 of 2 rows failed"), std::string::npos);
}

// A malformed vectors text and a part of the message it must give. pszName ends the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct CVectorsErrorCase {
  const char* pszName;
  const char* pszVectors;
  const char* pszMessagePart;
};

class TestCommandVectorsError : public TestCommand, public testing::WithParamInterface<CVectorsErrorCase> {};

TEST_P(TestCommandVectorsError, ExitsFourNamingLineAndName) {
  const std::string circuit = WriteCircuit("half.ktc", *HalfAdder());
  EXPECT_EQ(Run({"test", circuit, Write("bad.ktv", GetParam().pszVectors)}), 4);
  EXPECT_NE(m_err.find(GetParam().pszMessagePart), std::string::npos) << m_err;
  EXPECT_EQ(m_out, "");
}

// Lines and columns count from 1. In "1 7 1" the 7 is the third character, in "D1 SUM" the unknown
// name starts at the fourth, and in "loop(a 2)" the 2 stands eighth, where the comma is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestCommandVectorsError,
    testing::Values(CVectorsErrorCase{"bad_value", "D1 D2 XOR_2_out0\n0 0 0\n1 7 1\n",
                                      "line 3, column 3: expected 0, 1, X or C for D2, found '7'"},
                    CVectorsErrorCase{
                        "unknown_name", "D1 SUM\n0 0\n",
                        "line 1, column 4: unknown signal 'SUM'; this circuit's signals are inputs: D1 D2;"},
                    CVectorsErrorCase{"syntax", "D1 D2\nloop(a 2)\n", "line 2, column 8: expected ','"}),
    [](const testing::TestParamInfo<CVectorsErrorCase>& info) { return std::string(info.param.pszName); });

TEST_F(TestCommand, ArgumentsAndUnreadableFilesKeepTheProgramsCodes) {
  const std::string circuit = WriteCircuit("half.ktc", *HalfAdder());
  const std::string vectors = Write("half.ktv", kHalfAdderVectors);
  EXPECT_EQ(Run({"test", circuit}), CLI_USAGE);
  EXPECT_EQ(Run({"test", "--vectors", vectors}), CLI_USAGE);
  EXPECT_EQ(Run({"test", (m_dir / "missing.ktc").string(), vectors}), CLI_ARCHIVE_ERROR);
  // A file that exists but holds no circuit is told apart from one that cannot be read. For
  // vectors both cases give 4.
  EXPECT_EQ(Run({"test", Write("text.ktc", "not a circuit"), vectors}), CLI_FILE_REFUSED);
  EXPECT_EQ(Run({"test", circuit, (m_dir / "missing.ktv").string()}), 4);
}

TEST_F(TestCommand, ManyCircuitsWithOneFileGiveALineEachAndTheWorstStatus) {
  const std::string good = WriteCircuit("good.ktc", *HalfAdder());
  const std::string wrong = WriteCircuit("slip.ktc", *HalfAdder(true));
  const std::string vectors = Write("half.ktv", kHalfAdderVectors);
  EXPECT_EQ(Run({"test", "--vectors", vectors, good, good}), 0);
  EXPECT_EQ(m_out, "PASS " + good + ": 4 rows passed\nPASS " + good + ": 4 rows passed\n");

  const std::string broken = Write("broken.ktc", "not a circuit");
  EXPECT_EQ(Run({"test", "--vectors", vectors, good, wrong, broken}), CLI_FILE_REFUSED);
  // With many circuits the failing rows are not listed, only each circuit's line.
  EXPECT_EQ(m_out, "PASS " + good + ": 4 rows passed\nFAIL " + wrong +
                       ": 1 of 4 rows failed, the first at line 5\nERROR " + broken + ": File not recognised\n");
  // The failing circuit comes first here, so a later pass must not bring the status back to 0.
  EXPECT_EQ(Run({"test", "--vectors", vectors, wrong, good}), 3);
}

TEST_F(TestCommand, JunitFileReadsBackWithATestcasePerLineAndItsFailures) {
  const std::string good = WriteCircuit("good.ktc", *HalfAdder());
  const std::string wrong = WriteCircuit("slip<1>.ktc", *HalfAdder(true));
  const std::string vectors = Write("half.ktv", kHalfAdderVectors);
  const std::string junit = (m_dir / "out.xml").string();
  EXPECT_EQ(Run({"test", "--vectors", vectors, good, wrong, "--junit", junit}), 3);
  const std::string xml = Read(junit);
  ASSERT_FALSE(xml.empty());
  EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites "));

  // Read back: each suite's counts agree with its testcases and failures.
  const std::regex suite(
      R"re(<testsuite name="([^"]*)" tests="(\d+)" failures="(\d+)" errors="(\d+)">([\s\S]*?)</testsuite>)re");
  std::vector<std::string> names;
  // Each match is one suite. The lazy body ends at the first closing tag, so two suites are not
  // taken as one, and [\s\S] is there because a dot does not match line breaks in this grammar.
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), suite); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    names.push_back(m[1]);
    const std::string body = m[5];
    const auto count = [&](const std::string& tag) {
      size_t n = 0;
      for (size_t at = body.find(tag); at != std::string::npos; at = body.find(tag, at + 1)) ++n;
      return std::to_string(n);
    };
    EXPECT_EQ(m[2].str(), count("<testcase "));
    EXPECT_EQ(m[3].str(), count("<failure "));
    EXPECT_EQ(m[4].str(), count("<error "));
  }
  EXPECT_EQ(names, (std::vector<std::string>{good, (m_dir / "slip&lt;1&gt;.ktc").string()}));
  EXPECT_NE(xml.find("tests=\"4\" failures=\"1\" errors=\"0\""), std::string::npos);
  EXPECT_NE(xml.find("<failure message=\"1 of 1 rows failed\">line 5: inputs D1=1 D2=0; expected XOR_2_out0=1 "
                     "AND_3_out0=0; actual XOR_2_out0=1 AND_3_out0=1\n</failure>"),
            std::string::npos);

  // A vectors error is an error of the circuit's suite.
  EXPECT_EQ(Run({"test", good, Write("bad.ktv", "D1 Q\n0 0\n"), "--junit", junit}), 4);
  EXPECT_NE(Read(junit).find("<error message=\"line 1, column 4: unknown signal &apos;Q&apos;"), std::string::npos);
}

TEST_F(TestCommand, TheEightBitAddersRowsAllPassAndAWrongSumFails) {
  const std::unique_ptr<CMacroSymbol> pAdder = MakeRippleAdderMacro();
  // The circuit holds its own copies of pAdder, and the temporary chain lives until the end of
  // this statement, long enough to be written.
  const std::string circuit = WriteCircuit("adder8.ktc", *MakeAdderChain(2, *pAdder).m_pCircuit);
  EXPECT_EQ(Run({"test", circuit, Write("adder8.ktv", AdderVectors("a + b"))}), 0) << m_out << m_err;
  EXPECT_EQ(m_out, "PASS " + circuit + ": 65536 rows passed\n");
  // One pair off by one: 200 + 100 said to be 299.
  EXPECT_EQ(Run({"test", circuit, Write("wrong.ktv", AdderVectors("a + b - (a == 200 & b == 100)"))}), 3);
  // The changed expression is 1 lower for exactly one pair, whose low digit is then expected to be
  // 11 against an actual 12. The operand 200 is 1100 1000 in binary, so DEC3 holds 12 and DEC1
  // holds 8.
  EXPECT_NE(m_out.find("line 6: inputs DEC3[3]=1 DEC3[2]=1 DEC3[1]=0 DEC3[0]=0 DEC1[3]=1"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("FAIL " + circuit + ": 1 of 65536 rows failed, the first at line 6"), std::string::npos);
}

TEST_F(TestCommand, ANandCounterCountsOneForEachClockPulse) {
  const CNandCounter counter = MakeNandCounter4();
  ASSERT_EQ(counter.m_pCount->m_nNumber, 0);
  const std::string circuit = WriteCircuit("counter.ktc", *counter.m_pCircuit);
  // One starting row and two rows for each of 40 turns make 81. Each C row must step the count and
  // the 0 row after it must leave it alone. At i = 15 the count wraps to 0, and the last turn ends
  // at 40 % 16 = 8.
  EXPECT_EQ(Run({"test", circuit,
                 Write("count.ktv",
                       "D1 E4-1\n"
                       "0 0\n"
                       "loop(i, 40)\n"
                       "  C ((i + 1) % 16)\n"
                       "  0 ((i + 1) % 16)\n"
                       "end loop\n")}),
            0)
      << m_out << m_err;
  EXPECT_EQ(m_out, "PASS " + circuit + ": 81 rows passed\n");
  // Holding the clock high or low does not count; only a pulse does.
  EXPECT_EQ(Run({"test", circuit, Write("hold.ktv", "D1 E4-1\n1 1\n1 1\n0 1\nC 2\nC 4\n")}), 3);
  // The first 1 is itself a rise and counts to 1, the held 1 and the 0 leave it there, and the two
  // pulses bring 2 and 3. The last row asks for 4, so the message shows the real count.
  EXPECT_EQ(m_out, "line 6: inputs D1=C; expected E4-1=4; actual E4-1=3\nFAIL " + circuit +
                       ": 1 of 5 rows failed, the first at line 6\n");
}

TEST(SimulateSet, SetsInputsByNameBeforeRunning) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kestrune_simulate_set";
  fs::create_directories(dir);
  const std::string circuit = (dir / "half.ktc").string();
  {
    const std::vector<uint8_t> bytes = WriteCircuitDocument(*HalfAdder());
    std::ofstream(circuit, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::ostringstream out, err;
  ASSERT_EQ(RunKestruneCli({"simulate", circuit, "--steps", "3", "--set", "D1=1,D2=1"}, out, err), 0) << err.str();
  const std::string json = out.str();
  // The AND's output (carry) is high, the XOR's (sum) low.
  const std::regex values(R"("m_outputs": \[\s*\{[^}]*"m_nValue": (\d))");
  // Collects the first output of each symbol in circuit order: D1, D2, XOR, AND. The pattern stops
  // at a closing brace, so it cannot run on into a later contact.
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), values); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  EXPECT_EQ(found, (std::vector<std::string>{"1", "1", "0", "1"}));

  // In turn: an unknown name, a value other than 0 or 1, no value, an output in place of an input,
  // and a bit index on a one-bit input.
  for (const char* pszBad : {"Q=1", "D1=2", "D1", "XOR_2_out0=1", "D1[1]=1"}) {
    std::ostringstream out2, err2;
    EXPECT_EQ(RunKestruneCli({"simulate", circuit, "--steps", "1", "--set", pszBad}, out2, err2), CLI_USAGE) << pszBad;
    EXPECT_NE(err2.str().find("--set"), std::string::npos) << pszBad;
  }
  fs::remove_all(dir);
}

}  // namespace
