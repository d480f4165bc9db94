// The could-not-open report: what the user reads when a file cannot be opened, naming
// the file and why, as the command-line program does.
#pragma once

#include <string>

#include "platform/archive.h"

// The file could not be read at all (gone, or not readable).
extern const char* const kFileNotFound;
extern const char* const kFileUnreadable;

// Why a damaged file was refused, in the user's words ("end of file": the file ends too
// early, it was cut short).
std::string ArchiveFailureCause(CArchiveException::Cause cause);

// kFailedToOpenDocument, then the file's path and the cause, each on its own line.
std::string OpenFailureMessage(const std::string& path, const std::string& cause);
