// kestrune-cli: the headless program. See RunKestruneCli.
#include <iostream>
#include <string>
#include <vector>

#include "resources/text_set.h"
#include "tools/kestrune_cli/cli.h"

int main(int argc, char** argv) {
  // The command line speaks English whatever the system's language: its output is read by
  // scripts and graders as well as people.
  SetTextLanguage("en");
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunKestruneCli(args, std::cout, std::cerr);
}
