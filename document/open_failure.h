// The could-not-open report: what the user reads when a file cannot be opened, naming
// the file and why, as the command-line program does.
#pragma once

#include <string>

#include "platform/archive.h"

// The file could not be read at all: it is not there, or it cannot be read.
std::string FileMissingCause();
std::string FileUnreadableCause();

// Why a damaged file was refused, in the user's words ("end of file": the file ends too
// early, it was cut short).
std::string ArchiveFailureCause(CArchiveException::Cause cause);

// kFailedToOpenDocument, then the file's path and the cause, each on its own line.
std::string OpenFailureMessage(const std::string& path, const std::string& cause);
