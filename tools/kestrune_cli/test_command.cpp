/*
 * Runs the rows of a vectors file on one or several circuits and reports the outcome as text
 * lines, an exit status and, on request, JUnit XML. The command handler parses the vectors once,
 * then for each circuit loads the file, binds the vectors to its signals and runs the rows. A
 * callback collects every row's outcome into one result record per circuit. The printed lines, the
 * exit status and the XML are all derived from those records, so the XML comes after the last
 * circuit has run.
 */
#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>

#include "document/test_vector_runner.h"
#include "tools/kestrune_cli/cli_commands.h"
#include "tools/kestrune_cli/cli_files.h"

namespace {

constexpr const char* kTestHelp =
    "Usage: kestrune-cli test CIRCUIT VECTORS [--junit OUT.xml]\n"
    "       kestrune-cli test --vectors VECTORS CIRCUIT... [--junit OUT.xml]\n"
    "\n"
    "Runs the rows of a vectors file (.ktv) on a circuit and checks its outputs. The\n"
    "file's first line names the columns (the circuit's inputs and outputs by their\n"
    "signal names); each row sets the inputs, lets the circuit settle and compares the\n"
    "outputs. Rows run in order on one continuing simulation.\n"
    "With one circuit it prints a line for every failing row (the vectors file's line,\n"
    "the inputs, the expected and the actual outputs) and a summary line. With --vectors\n"
    "it checks every CIRCUIT with the same file and prints one line for each.\n"
    "  --vectors V   the vectors file for every CIRCUIT that follows\n"
    "  --junit OUT   also write the results as JUnit XML\n"
    "\n"
    "Exit status of test: 0 every row passes; 3 a row fails; 4 the vectors file has an\n"
    "error (its line and column are named); 1 and 2 as below when a circuit cannot be\n"
    "read. With several circuits, the worst of them in the order 0, 3, 1, 2, 4.\n";

constexpr int CLI_ROW_FAILED = 3;
constexpr int CLI_VECTORS_ERROR = 4;
// Failing rows listed under one testcase of the JUnit file; the rest are counted.
constexpr size_t kJunitRowsListed = 20;

// Ranks a status so that the worst of several can be picked; exit codes don't sort that way by
// themselves. CLI_ROW_FAILED is 3 yet ranks 1, below a circuit that could not be loaded.
// CLI_VECTORS_ERROR has no case and takes the top rank through the default, as would a status not
// listed here.
int Severity(int nStatus) {
  switch (nStatus) {
    case CLI_OK: return 0;
    case CLI_ROW_FAILED: return 1;
    case CLI_FILE_REFUSED: return 2;
    case CLI_ARCHIVE_ERROR: return 3;
    default: return 4;
  }
}

// Works character by character into a new string, so the '&' of an entity just written is not
// escaped again: "a<b" gives "a&lt;b". Text must therefore pass through exactly once. The unsigned
// cast matters where char is signed: without it, bytes of 0x80 and up would compare below 0x20 and
// turn UTF-8 letters into spaces.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Control characters have no place in XML 1.0.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
          out += ' ';
        else
          out += c;
    }
  }
  return out;
}

// The results of one circuit, for the lines printed and the JUnit file.
struct CCircuitResult {
  std::string m_strPath;
  int m_nStatus = CLI_OK;
  // Holds raw text without a trailing newline, since the code that prints it adds its own and the
  // XML writer escapes it.
  std::string m_strProblem;  // a circuit that cannot be read, or the vectors file's error
  uint64_t m_nRows = 0;
  uint64_t m_nFailed = 0;
  // 0 means that no row has failed yet.
  int m_nFirstFailedLine = 0;
  // Per line of the vectors file that ran: rows run, rows failed, the failing rows' texts.
  struct CLineResult {
    // One line can account for several rows, so these count rows, not lines.
    uint64_t nRows = 0;
    uint64_t nFailed = 0;
    // Holds at most kJunitRowsListed texts; nFailed goes on counting past that.
    std::vector<std::string> failures;
  };
  // Keyed by line number, so the JUnit testcases come out in line order.
  std::map<int, CLineResult> m_lines;
};

std::string FailureLine(const CVectorRowResult& row, const CVectorBinding& binding) {
  std::string text = "line " + std::to_string(row.m_nLine) + ": inputs " + row.InputsText(binding) + "; expected " +
                     row.ExpectedText(binding) + "; actual " + row.ActualText(binding);
  if (!row.m_bSettled) text += "; the circuit did not settle";
  return text;
}

// Runs the vectors on one circuit file. bPrintRows: a line for each failing row on out.
CCircuitResult TestCircuit(const std::string& path, const CTestVectorFile& vectors, bool bPrintRows,
                           std::ostream& out) {
  CCircuitResult result;
  result.m_strPath = path;
  std::ostringstream problems;
  int nStatus = CLI_OK;
  std::optional<CCircuitFileContents> contents = LoadCircuitFile(path, problems, nStatus);
  if (!contents) {
    // The loader's status is taken over only when there are no contents; otherwise the result
    // keeps its own CLI_OK.
    result.m_nStatus = nStatus;
    result.m_strProblem = problems.str();
    while (!result.m_strProblem.empty() && result.m_strProblem.back() == '\n') result.m_strProblem.pop_back();
    return result;
  }
  // Borrowed from contents, which has to stay alive until the run is over.
  CDataModel& circuit = *contents->m_pCircuit;
  const CVectorSignals signals = CVectorSignals::Of(circuit);
  CVectorError error;
  // Each circuit needs a binding of its own, because the same columns are matched against that
  // circuit's signals. A failure here leaves m_lines empty, as no row has run.
  std::optional<CVectorBinding> binding = CVectorBinding::Bind(vectors, signals, error);
  if (!binding) {
    result.m_nStatus = CLI_VECTORS_ERROR;
    result.m_strProblem = error.Describe();
    return result;
  }
  const std::unique_ptr<CVectorMachine> pMachine = MakeVectorMachine(circuit, *binding);
  CTestVectorRunner runner(vectors, *binding, *pMachine);
  // The callback sees passing rows too: they have to be counted in nRows before the early return,
  // or a line whose rows all pass would get no testcase.
  const CVectorRunSummary summary = runner.Run([&](const CVectorRowResult& row) {
    CCircuitResult::CLineResult& line = result.m_lines[row.m_nLine];
    ++line.nRows;
    if (row.m_bPassed) return;
    ++line.nFailed;
    if (result.m_nFirstFailedLine == 0) result.m_nFirstFailedLine = row.m_nLine;
    // Building the text is skipped when nobody wants it: with several circuits nothing is printed,
    // so from a line's 21st failure on only the counter moves.
    const bool bKeep = line.failures.size() < kJunitRowsListed;
    if (bPrintRows || bKeep) {
      const std::string text = FailureLine(row, *binding);
      if (bPrintRows) out << text << "\n";
      if (bKeep) line.failures.push_back(text);
    }
  });
  result.m_nRows = summary.m_nRows;
  result.m_nFailed = summary.m_nFailed;
  // An error reported by the run outranks failed rows. Rows recorded before it stay in m_lines, so
  // the XML can show both testcases and an error.
  if (summary.m_error) {
    result.m_nStatus = CLI_VECTORS_ERROR;
    result.m_strProblem = summary.m_error->Describe();
  } else if (summary.m_nFailed > 0) {
    result.m_nStatus = CLI_ROW_FAILED;
  }
  return result;
}

std::string SummaryLine(const CCircuitResult& result) {
  const std::string strRows = std::to_string(result.m_nRows) + (result.m_nRows == 1 ? " row" : " rows");
  switch (result.m_nStatus) {
    case CLI_OK: return "PASS " + result.m_strPath + ": " + strRows + " passed";
    case CLI_ROW_FAILED:
      return "FAIL " + result.m_strPath + ": " + std::to_string(result.m_nFailed) + " of " + strRows +
             " failed, the first at line " + std::to_string(result.m_nFirstFailedLine);
    case CLI_VECTORS_ERROR: return "ERROR " + result.m_strPath + ": vectors file, " + result.m_strProblem;
    default: return "ERROR " + result.m_strPath + ": " + result.m_strProblem;
  }
}

// A testcase stands for a line of the vectors file, not for a row: 3 lines of 8 rows each make
// tests="3".
std::string JunitXml(const std::vector<CCircuitResult>& results, const std::string& vectorsPath) {
  uint64_t nTests = 0, nFailures = 0, nErrors = 0;
  std::ostringstream suites;
  for (const CCircuitResult& result : results) {
    uint64_t nSuiteTests = 0, nSuiteFailures = 0, nSuiteErrors = 0;
    // Buffered apart because the opening testsuite tag carries totals known only after the loop;
    // suites does the same for the root element.
    std::ostringstream cases;
    const std::string strClass = XmlEscaped(result.m_strPath);
    for (const auto& [nLine, line] : result.m_lines) {
      ++nSuiteTests;
      cases << "    <testcase classname=\"" << strClass << "\" name=\"" << XmlEscaped(vectorsPath) << " line " << nLine
            << "\">";
      if (line.nFailed > 0) {
        ++nSuiteFailures;
        cases << "\n      <failure message=\"" << line.nFailed << " of " << line.nRows << " rows failed\">";
        for (const std::string& text : line.failures) cases << XmlEscaped(text) << "\n";
        // With 25 of 32 rows failed, the message gives both numbers, 20 texts are listed and this
        // adds "... and 5 more".
        if (line.nFailed > line.failures.size())
          cases << "... and " << (line.nFailed - line.failures.size()) << " more\n";
        cases << "</failure>\n    ";
      }
      cases << "</testcase>\n";
    }
    // A circuit that could not be loaded, or a vectors error, gets an extra testcase, so the suite
    // isn't empty and the error is counted.
    if (result.m_nStatus != CLI_OK && result.m_nStatus != CLI_ROW_FAILED) {
      ++nSuiteTests;
      ++nSuiteErrors;
      cases << "    <testcase classname=\"" << strClass << "\" name=\"" << XmlEscaped(vectorsPath)
            << "\">\n      <error message=\"" << XmlEscaped(result.m_strProblem) << "\"/>\n    </testcase>\n";
    }
    suites << "  <testsuite name=\"" << strClass << "\" tests=\"" << nSuiteTests << "\" failures=\"" << nSuiteFailures
           << "\" errors=\"" << nSuiteErrors << "\">\n"
           << cases.str() << "  </testsuite>\n";
    nTests += nSuiteTests;
    nFailures += nSuiteFailures;
    nErrors += nSuiteErrors;
  }
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<testsuites name=\"" << XmlEscaped(vectorsPath) << "\" tests=\"" << nTests << "\" failures=\"" << nFailures
      << "\" errors=\"" << nErrors << "\">\n"
      << suites.str() << "</testsuites>\n";
  return xml.str();
}

// An empty problem prints the help alone.
int Usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << "kestrune-cli: " << problem << "\n";
  err << kTestHelp;
  return CLI_USAGE;
}

int RunTest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CParsedArguments parsed;
  if (!ParseCommandLine(args, {"--vectors", "--junit"}, parsed, err)) return Usage(err, "");
  std::string vectorsPath;
  std::vector<std::string> circuits;
  const bool bMany = parsed.options.count("--vectors") != 0;
  if (bMany) {
    // Options are tested with count() before operator[], which would insert an empty entry for a
    // missing one.
    vectorsPath = parsed.options["--vectors"];
    circuits = parsed.positional;
    if (circuits.empty()) return Usage(err, "test --vectors needs at least one CIRCUIT");
  } else {
    if (parsed.positional.size() != 2) return Usage(err, "test takes a CIRCUIT and a VECTORS file");
    circuits = {parsed.positional[0]};
    vectorsPath = parsed.positional[1];
  }

  std::vector<uint8_t> bytes;
  // An unreadable or malformed vectors file ends the command before any circuit is loaded, and no
  // JUnit file is written.
  if (!ReadWholeFile(vectorsPath, bytes)) {
    err << "kestrune-cli: cannot read " << vectorsPath << "\n";
    return CLI_VECTORS_ERROR;
  }
  CVectorError error;
  const std::optional<CTestVectorFile> vectors =
      CTestVectorFile::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
  if (!vectors) {
    err << vectorsPath << ": " << error.Describe() << "\n";
    return CLI_VECTORS_ERROR;
  }

  std::vector<CCircuitResult> results;
  int nWorst = CLI_OK;
  for (const std::string& path : circuits) {
    results.push_back(TestCircuit(path, *vectors, !bMany, out));
    const CCircuitResult& result = results.back();
    if (Severity(result.m_nStatus) > Severity(nWorst)) nWorst = result.m_nStatus;
    // With one circuit, problems go to err and only pass or fail summaries to out. With several,
    // every circuit gets its line on out, errors included, and the loop carries on after a bad
    // one.
    if (!bMany && result.m_nStatus == CLI_VECTORS_ERROR) {
      err << vectorsPath << ": " << result.m_strProblem << "\n";
    } else if (!bMany && result.m_nStatus != CLI_OK && result.m_nStatus != CLI_ROW_FAILED) {
      err << result.m_strProblem << "\n";
    } else {
      out << SummaryLine(result) << "\n";
    }
  }

  if (parsed.options.count("--junit")) {
    const std::string& target = parsed.options["--junit"];
    const std::string xml = JunitXml(results, vectorsPath);
    if (!WriteWholeFile(target, std::vector<uint8_t>(xml.begin(), xml.end()))) {
      err << "kestrune-cli: cannot write " << target << "\n";
      // A failed write counts as CLI_ARCHIVE_ERROR but never hides something worse: after failed
      // rows (rank 1 against 3) it replaces the status, while CLI_VECTORS_ERROR (rank 4) is kept.
      return std::max(Severity(nWorst), Severity(CLI_ARCHIVE_ERROR)) == Severity(nWorst) ? nWorst : CLI_ARCHIVE_ERROR;
    }
  }
  return nWorst;
}

}  // namespace

// The one function here visible to other source files; RunTest is reached through the pointer it
// hands out.
CCliCommand TestCommand() { return {"test", "check a circuit (or many) against a vectors file", kTestHelp, &RunTest}; }
