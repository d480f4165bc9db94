// kestrune-cli: the headless program. See RunKestruneCli.
#include <iostream>
#include <string>
#include <vector>

#include "tools/kestrune_cli/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunKestruneCli(args, std::cout, std::cerr);
}
