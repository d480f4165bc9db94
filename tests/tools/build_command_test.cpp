// kestrune-cli build: the document it writes, its gate choice and its complaints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/circuit_file.h"
#include "model/symbol_kind.h"
#include "tools/kestrune_cli/cli.h"

namespace {

namespace fs = std::filesystem;

// Runs the command inside the test process, with a directory of its own for each test and the two
// output streams caught as text.
class BuildCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the path, so tests of this class running side by side do not
    // touch each other's files.
    m_dir = fs::path(testing::TempDir()) / ("kestrune_build_" + std::string(info->name()));
    // Clears what an interrupted earlier run may have left, since TearDown would not have been
    // reached then.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  int Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int nStatus = RunKestruneCli(args, out, err);
    // Both texts are replaced on every run, so they describe the latest command and nothing before
    // it.
    m_out = out.str();
    m_err = err.str();
    return nStatus;
  }
  CCircuitFileContents Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadCircuitFile(bytes, false);
  }
  std::vector<int> Kinds(const CCircuitFileContents& contents) {
    std::vector<int> kinds;
    for (const auto& pSymbol : contents.m_pCircuit->GetSymbols()) kinds.push_back(pSymbol->Kind());
    return kinds;
  }

  fs::path m_dir;
  std::string m_out, m_err;
};

TEST_F(BuildCommandTest, HalfAdderInEachGateChoice) {
  struct Case {
    std::vector<std::string> flags;
    std::vector<int> kinds;  // data symbols first, then the gates by column
  };
  // Five NAND gates suffice when the outputs share the NAND of A and B: four make the XOR, and one
  // more inverts the shared gate to give the AND.
  const std::vector<Case> cases = {
      {{}, {KIND_DATA, KIND_DATA, KIND_XOR, KIND_AND}},
      {{"--nand"}, {KIND_DATA, KIND_DATA, KIND_NAND, KIND_NAND, KIND_NAND, KIND_NAND, KIND_NAND}},
      {{"--nor"},
       {KIND_DATA, KIND_DATA, KIND_NOR, KIND_NOR, KIND_NOR, KIND_NOR, KIND_NOR, KIND_NOR, KIND_NOR, KIND_NOR}},
  };
  for (const Case& c : cases) {
    const std::string path = (m_dir / "adder.ktc").string();
    std::vector<std::string> args = {"build", "--expr", "S = A ^ B; C = A & B", "-o", path};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    // A failed build must end the test here, because the steps below read the file it should have
    // written.
    ASSERT_EQ(Run(args), CLI_OK) << m_err;
    const CCircuitFileContents contents = Read(path);
    ASSERT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
    std::vector<int> kinds = Kinds(contents);
    EXPECT_EQ(kinds.size(), c.kinds.size()) << (c.flags.empty() ? "plain" : c.flags[0]);
    // Compares the kinds without regard to their order. The form with four iterators also returns
    // false for different lengths, so a short list is not read past its end.
    EXPECT_TRUE(std::is_permutation(kinds.begin(), kinds.end(), c.kinds.begin(), c.kinds.end()));
    EXPECT_NE(m_out.find("2 inputs, 2 outputs"), std::string::npos) << m_out;
  }
}

TEST_F(BuildCommandTest, FaultyArgumentsAndExpressionsAreRefusedWithStatus64) {
  const std::string path = (m_dir / "x.ktc").string();
  struct Case {
    std::vector<std::string> args;
    const char* pszMessage;
  };
  // Positions count from 1. "S = (A | B" has 10 characters, so the missing parenthesis is reported
  // at 11, just past the end. In the second case the line break separates the statements and the $
  // is the seventh character of its line.
  const std::vector<Case> cases = {
      {{"build", "--expr", "S = (A | B", "-o", path}, "--expr: position 11: \")\" is missing"},
      {{"build", "--expr", "S = A\nT = A $", "-o", path}, "--expr: line 2, column 7"},
      {{"build", "--expr", "S = A"}, "needs --expr and -o"},
      {{"build", "-o", path}, "needs --expr and -o"},
      {{"build", "--expr", "S = A", "-o", path, "--nand", "--nor"}, "--nand or --nor, not both"},
      {{"build", "--expr", "S = A", "-o", path, "extra"}, "no FILE argument"},
      {{"build", "--expr", "S = A", "-o", path, "--xor"}, "unknown option '--xor'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), CLI_USAGE) << c.pszMessage;
    EXPECT_NE(m_err.find(c.pszMessage), std::string::npos) << m_err;
    // A refused command must leave no file behind. The cases share one path, so a file written by
    // one would also fail those after it.
    EXPECT_FALSE(fs::exists(path));
  }
}

TEST_F(BuildCommandTest, UnwritablePlaceIsAFileError) {
  // The directory "missing" is never created, so the file cannot be opened although the arguments
  // and the expression are valid.
  EXPECT_EQ(Run({"build", "--expr", "S = A", "-o", (m_dir / "missing" / "x.ktc").string()}), CLI_ARCHIVE_ERROR);
  EXPECT_NE(m_err.find("cannot write"), std::string::npos);
}

}  // namespace
