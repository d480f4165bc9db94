/*
 * Picks the sub-command named by the first argument, runs it and turns its outcome into an exit
 * status; the argument parser that the sub-commands share is here too. RunKestruneCli answers help
 * requests itself and hands a body the arguments after its name, which the body then gives to
 * ParseCommandLine. Help that was asked for goes to out, while complaints, and the help that
 * follows them, go to err.
 */
#include "tools/kestrune_cli/cli.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <ostream>

#include "resources/text_set.h"
#include "tools/kestrune_cli/cli_commands.h"

namespace {

constexpr const char* kProgramHelp =
    "Usage: kestrune-cli COMMAND [ARGS...]\n"
    "       kestrune-cli --help\n"
    "       kestrune-cli COMMAND --help\n"
    "\n"
    "Reads Kestrune circuit documents (.ktc) and macro files (.mtc) as the editor opens\n"
    "them: a name ending in exactly \".mtc\" is a macro file, any other a circuit document.\n"
    "\n"
    "Commands:\n";

constexpr const char* kExitStatusHelp =
    "\n"
    "Exit status: 0 done; 1 file not recognised or of a newer version; 2 damaged file\n"
    "(the cause is named) or a file that cannot be read or written; 3 a circuit the command\n"
    "cannot handle (table: more than 24 input bits); 64 wrong arguments.\n";

void PrintProgramHelp(std::ostream& out) {
  out << kProgramHelp;
  for (const CCliCommand& command : CliCommands()) {
    std::string name = command.pszName;
    // Pads the name to 12 columns so that the summaries line up, yet keeps two spaces after a long
    // one: "simulate" (8 letters) gets 4 spaces, and a 12-letter name would take 14 columns.
    name.resize(std::max<size_t>(name.size() + 2, 12), ' ');
    out << "  " << name << command.pszSummary << "\n";
  }
  out << kExitStatusHelp;
}

bool IsHelpOption(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

// The list is built on the first call and lives until the program ends, so a caller may keep the
// reference.
const std::vector<CCliCommand>& CliCommands() {
  // Commands that need the Qt adapters (the renderer) join this list in builds that
  // define KESTRUNE_CLI_RENDER; without them such a name is an unknown command.
  static const std::vector<CCliCommand> commands = {
      DumpCommand(),   SimulateCommand(), BuildCommand(), TestCommand(), TableCommand(),
#ifdef KESTRUNE_CLI_RENDER
      RenderCommand(),
#endif
  };
  return commands;
}

int RunKestruneCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The command line speaks English whatever the system's language, messages read from the
  // program's texts included ("File not recognised"): its output is read by scripts and
  // graders as well as people.
  SetTextLanguage("en");
  if (args.empty()) {
    err << "kestrune-cli: a command is required\n";
    PrintProgramHelp(err);
    return CLI_USAGE;
  }
  if (IsHelpOption(args[0])) {
    PrintProgramHelp(out);
    return CLI_OK;
  }
  for (const CCliCommand& command : CliCommands()) {
    if (args[0] != command.pszName) continue;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help is looked for among all the arguments before the body runs, so "dump x.ktc --help"
    // reads no file. An option's value spelled -h counts as a request for help too.
    for (const std::string& arg : rest)
      if (IsHelpOption(arg)) {
        out << command.pszHelp << kExitStatusHelp;
        return CLI_OK;
      }
    try {
      return command.pfnRun(rest, out, err);
    } catch (const std::exception& e) {
      // Running out of memory on a huge circuit, and the like: reported, never a crash.
      err << "kestrune-cli: " << e.what() << "\n";
      return CLI_ARCHIVE_ERROR;
    }
  }
  err << "kestrune-cli: unknown command '" << args[0] << "'\n";
  PrintProgramHelp(err);
  return CLI_USAGE;
}

// ---------------------------------------------------------------------------
// Arguments of a sub-command

bool ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                      CParsedArguments& parsed, std::ostream& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is positional: an option needs at least one character after the dash.
    if (arg.size() > 1 && arg[0] == '-') {
      std::string name = arg;
      std::optional<std::string> value;
      // Splits at the first '=', so the value may hold more of them: "--set=D1=1" gives the name
      // "--set" and the value "D1=1".
      if (const size_t eq = arg.find('='); eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      }
      if (std::find(valueOptions.begin(), valueOptions.end(), name) == valueOptions.end()) {
        err << "kestrune-cli: unknown option '" << name << "'\n";
        return false;
      }
      if (!value) {
        if (i + 1 >= args.size()) {
          err << "kestrune-cli: option '" << name << "' needs a value\n";
          return false;
        }
        // Takes the next argument as it stands, even one starting with '-', and steps past it so
        // that the loop does not read it again.
        value = args[++i];
      }
      if (parsed.options.count(name)) {
        err << "kestrune-cli: option '" << name << "' given twice\n";
        return false;
      }
      parsed.options[name] = *value;
    } else {
      parsed.positional.push_back(arg);
    }
  }
  return true;
}

std::optional<unsigned long> ParseCount(const std::string& text) {
  unsigned long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  // from_chars skips no spaces and takes no plus sign, and for an unsigned type no minus. A number
  // too large sets ec, and "10x" stops with ptr short of the end, so both give nullopt.
  if (text.empty() || ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}
