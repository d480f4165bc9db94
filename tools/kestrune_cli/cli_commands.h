// The sub-commands of kestrune-cli and the small argument parser they share.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/kestrune_cli/cli.h"

CCliCommand DumpCommand();
CCliCommand SimulateCommand();
CCliCommand BuildCommand();  // build_command.cpp
CCliCommand TestCommand();   // test_command.cpp
CCliCommand TableCommand();  // table_command.cpp
#ifdef KESTRUNE_CLI_RENDER
CCliCommand RenderCommand();  // render_command.cpp
#endif

struct CParsedArguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // "--steps" -> "10"
};

// Options take a value ("--steps 10" or "--steps=10"); anything not starting with '-'
// is positional. An unknown, repeated or valueless option is reported on err.
bool ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                      CParsedArguments& parsed, std::ostream& err);
// A decimal count without sign; nullopt for anything else.
std::optional<unsigned long> ParseCount(const std::string& text);
