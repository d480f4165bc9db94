// The command-line program `kestrune-cli`: reads circuit files exactly as the editor
// opens them, and prints or simulates them without a window.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit statuses.
enum : int {
  CLI_OK = 0,
  CLI_FILE_REFUSED = 1,    // "File not recognised", or a version newer than the reader's
  CLI_ARCHIVE_ERROR = 2,   // damaged file (the cause is named), or a file that cannot be read or written
  CLI_NOT_ANALYSABLE = 3,  // a circuit beyond what the command handles (a truth table past 24 input bits)
  CLI_USAGE = 64,          // wrong arguments
};

// One sub-command: its name, a line for the program's help, its own help, and its body.
// args are the sub-command's arguments (without the program and sub-command names).
struct CCliCommand {
  const char* pszName;
  const char* pszSummary;
  const char* pszHelp;
  int (*pfnRun)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Every sub-command the program offers, in the order its help lists them.
const std::vector<CCliCommand>& CliCommands();

// The whole program: argv without the program name. Returns the exit status. It speaks
// English: the program's texts are read in English from here on.
int RunKestruneCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
