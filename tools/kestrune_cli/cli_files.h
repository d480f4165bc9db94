// Reading and writing whole files for the sub-commands, with the program's own errors.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "document/circuit_file.h"

// Reads FILE as the editor opens it (a name ending in exactly ".mtc" is a macro file).
// On success returns the contents; otherwise reports on err and sets nExitStatus.
std::optional<CCircuitFileContents> LoadCircuitFile(const std::string& path, std::ostream& err, int& nExitStatus);

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
