/*
 * Builds a circuit document from logic expressions given on the command line and registers this as
 * a subcommand. RunBuild takes out the gate flags, lets the shared parser read the other
 * arguments, parses the expressions, builds the circuit and writes it to the output path. Each
 * stage returns its own exit code on failure, so a later stage can rely on what the earlier ones
 * checked. Messages about failures go to err, and the one-line summary goes to out.
 */
#include <algorithm>
#include <ostream>

#include "document/circuit_builder.h"
#include "document/circuit_file.h"
#include "model/expression_parser.h"
#include "model/symbol_kind.h"
#include "tools/kestrune_cli/cli_commands.h"
#include "tools/kestrune_cli/cli_files.h"

namespace {

constexpr const char* kBuildHelp =
    "Usage: kestrune-cli build --expr \"S = A ^ B; C = A & B\" -o OUT.ktc [--nand | --nor]\n"
    "\n"
    "Builds a circuit document from expressions: a data symbol for every input name (in\n"
    "the order of first appearance, kept even when the expressions do not need it), the\n"
    "gates of the expressions and a gate of its own for every output (in the order\n"
    "written), laid out in columns from left to right on the grid and linked.\n"
    "  Outputs are NAME = expression, separated by ';' or new lines. NOT is '~', '!' or a\n"
    "  trailing \"'\"; AND '&' or '*'; XOR '^'; OR '|' or '+'; parentheses; 0 and 1. NOT\n"
    "  binds tightest, then AND, XOR and OR.\n"
    "  Gates: AND, OR and NOT (XOR where the expressions have it); with --nand only NAND\n"
    "  gates, with --nor only NOR gates.\n"
    "  A faulty expression is reported with its position (exit status 64).\n";

int RunBuild(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The gate choice is a flag; the shared parser knows only options with values.
  std::vector<std::string> rest;
  int nGates = GATES_AND_OR_NOT;
  // Counts occurrences, not distinct flags, so giving the same gate flag twice is refused just
  // like giving both.
  int nChoices = 0;
  for (const std::string& arg : args) {
    if (arg == "--nand" || arg == "--nor") {
      nGates = arg == "--nand" ? GATES_NAND : GATES_NOR;
      ++nChoices;
    } else {
      rest.push_back(arg);
    }
  }
  CParsedArguments parsed;
  const bool bParsed = ParseCommandLine(rest, {"--expr", "-o"}, parsed, err);
  // These checks are independent, so one run can report several mistakes before the help is
  // printed once. They stay silent when the parser has already failed, because parsed may then be
  // incomplete.
  if (bParsed && nChoices > 1) err << "kestrune-cli: build takes --nand or --nor, not both\n";
  if (bParsed && (!parsed.options.count("--expr") || !parsed.options.count("-o")))
    err << "kestrune-cli: build needs --expr and -o\n";
  if (bParsed && !parsed.positional.empty()) err << "kestrune-cli: build takes no FILE argument\n";
  if (!bParsed || nChoices > 1 || !parsed.options.count("--expr") || !parsed.options.count("-o") ||
      !parsed.positional.empty()) {
    err << kBuildHelp;
    return CLI_USAGE;
  }
  // The check above proved that both options are present, so operator[] finds an entry here and
  // does not insert an empty one.
  const std::string& strText = parsed.options["--expr"];
  CExpressionSet set;
  CExpressionError error;
  if (!ParseExpressionSet(strText, set, error)) {
    const bool bLines = strText.find('\n') != std::string::npos;
    err << "kestrune-cli: --expr: " << DescribeExpressionError(error, bLines) << "\n";
    return CLI_USAGE;
  }
  const CBuiltCircuit built = BuildCircuit(set, nGates);
  const std::string& path = parsed.options["-o"];
  // Writing comes after parsing and building, so a faulty expression returns before an existing
  // file at this path is replaced.
  if (!WriteWholeFile(path, WriteCircuitDocument(*built.m_pCircuit))) {
    err << "kestrune-cli: cannot write '" << path << "'\n";
    return CLI_ARCHIVE_ERROR;
  }
  const auto& symbols = built.m_pCircuit->GetSymbols();
  // Whatever is not a data symbol counts as a gate: 3 data symbols and 5 others print "5 gates".
  const auto nGatesBuilt =
      std::count_if(symbols.begin(), symbols.end(), [](const auto& p) { return p->Kind() != KIND_DATA; });
  out << path << ": " << set.m_inputs.size() << " inputs, " << set.m_outputs.size() << " outputs, " << nGatesBuilt
      << " gates\n";
  return CLI_OK;
}

}  // namespace

CCliCommand BuildCommand() { return {"build", "build a circuit document from expressions", kBuildHelp, &RunBuild}; }
