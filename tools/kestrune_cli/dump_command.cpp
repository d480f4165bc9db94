#include <ostream>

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
    "  An empty file prints an empty circuit.\n";

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CParsedArguments parsed;
  if (!ParseCommandLine(args, {}, parsed, err) || parsed.positional.size() != 1) {
    if (parsed.positional.size() != 1) err << "kestrune-cli: dump takes exactly one FILE\n";
    err << kDumpHelp;
    return CLI_USAGE;
  }
  const std::string& path = parsed.positional[0];
  int nStatus = CLI_OK;
  std::optional<CCircuitFileContents> contents = LoadCircuitFile(path, err, nStatus);
  if (!contents) return nStatus;
  out << FileContentsToJson(*contents, IsMacroFileName(path)).dump(2) << "\n";
  return CLI_OK;
}

}  // namespace

CCliCommand DumpCommand() { return {"dump", "print a circuit or macro file as JSON", kDumpHelp, &RunDump}; }
