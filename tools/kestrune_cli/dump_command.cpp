/*
 * Prints a circuit or macro file as one JSON document indented by two spaces. RunDump insists on a
 * single FILE, loads it, converts the contents and adds the signal list that SignalsToJson builds.
 * Nothing is written to out until all of that has succeeded, so a script never gets half a
 * document from a file that could not be loaded.
 */
#include <ostream>

#include "model/circuit_signals.h"
#include "tools/kestrune_cli/circuit_json.h"
#include "tools/kestrune_cli/cli_commands.h"
#include "tools/kestrune_cli/cli_files.h"

namespace {

constexpr const char* kDumpHelp =
    "Usage: kestrune-cli dump FILE\n"
    "\n"
    "Reads FILE as the editor opens it and prints it as one JSON document:\n"
    "  \"file\": \"ktc\" or \"mtc\"; \"version\": [major, minor] as read (null for an empty\n"
    "  file); \"symbols\" and \"links\" of the circuit (of a macro file: of the macro's\n"
    "  inner circuit); for a macro file also \"macro\", the macro symbol (null when the\n"
    "  file holds none).\n"
    "  A symbol gives \"class\" and its stored fields under their member names; a contact\n"
    "  \"m_nType\", \"m_nValue\", \"m_ptPos\", \"m_nLinks\", \"m_rcDot\"; a link \"source\" and\n"
    "  \"target\" as [symbolIndex, \"in\" | \"out\", contactIndex] (null when no symbol of\n"
    "  the circuit holds the contact; [\"outer\", ...] for a macro's own pins).\n"
    "  \"signals\": the circuit's signals in the timing diagram's row order: every data\n"
    "  bit, pulse generator, decoder and encoder, and every probe, each with \"name\" (the\n"
    "  saved name or the default: D1, P1, DEC1, E4-1, E8-1, S1...), \"named\" (saved in the\n"
    "  file), \"symbol\" (index in \"symbols\"), \"output\" (the output's index: 0 for a data\n"
    "  bit, pulse generator or decoder; -1 for an encoder, the symbol itself), \"probe\"\n"
    "  and \"hidden\".\n"
    "  An empty file prints an empty circuit.\n";

CircuitJson SignalsToJson(const CDataModel& circuit) {
  // Starts from an explicit array, so that a circuit without signals still gives an empty list.
  // The order is the one in which CircuitSignals returns them.
  CircuitJson signals = CircuitJson::array();
  for (const CCircuitSignal& signal : CircuitSignals(circuit)) {
    signals.push_back({{"name", signal.strName},
                       {"named", signal.bNamed},
                       {"symbol", signal.nSymbol},
                       {"output", signal.nOutput},
                       {"probe", signal.bProbe},
                       {"hidden", signal.bHidden}});
  }
  return signals;
}

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CParsedArguments parsed;
  // dump has no options of its own: with the empty list, an argument such as "--x" is an unknown
  // option.
  if (!ParseCommandLine(args, {}, parsed, err) || parsed.positional.size() != 1) {
    // Parsing stops at the first bad option, so "dump --x a.ktc" leaves no positional argument and
    // prints both messages.
    if (parsed.positional.size() != 1) err << "kestrune-cli: dump takes exactly one FILE\n";
    err << kDumpHelp;
    return CLI_USAGE;
  }
  const std::string& path = parsed.positional[0];
  int nStatus = CLI_OK;
  std::optional<CCircuitFileContents> contents = LoadCircuitFile(path, err, nStatus);
  // LoadCircuitFile has already reported the cause and chosen the status, so it is passed on
  // unchanged.
  if (!contents) return nStatus;
  CircuitJson json = FileContentsToJson(*contents, IsMacroFileName(path));
  json["signals"] = SignalsToJson(*contents->m_pCircuit);
  out << json.dump(2) << "\n";
  return CLI_OK;
}

}  // namespace

CCliCommand DumpCommand() { return {"dump", "print a circuit or macro file as JSON", kDumpHelp, &RunDump}; }
