/*
 * Builds the report for a file that cannot be opened: a cause is looked up in the string table,
 * then joined with the path under a fixed heading.
 */
#include "document/open_failure.h"

#include "document/kestrune_doc.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

std::string FileMissingCause() { return GetResourceStringField(IDS_OPEN_FILE_MISSING, 0); }

std::string FileUnreadableCause() { return GetResourceStringField(IDS_OPEN_FILE_UNREADABLE, 0); }

std::string ArchiveFailureCause(CArchiveException::Cause cause) {
  // This is also the answer for none, generic and badFormat, and for a value outside the
  // enumeration, so the lookup below has an identifier in every case.
  UINT nId = IDS_OPEN_INVALID_DATA;
  switch (cause) {
    case CArchiveException::endOfFile: nId = IDS_OPEN_CUT_SHORT; break;
    case CArchiveException::badClass: nId = IDS_OPEN_UNKNOWN_CLASS; break;
    case CArchiveException::badSchema: nId = IDS_OPEN_UNKNOWN_SCHEMA; break;
    case CArchiveException::badIndex: nId = IDS_OPEN_MISSING_OBJECT; break;
    case CArchiveException::none:
    case CArchiveException::generic:
    case CArchiveException::badFormat: break;
  }
  return GetResourceStringField(nId, 0);
}

std::string OpenFailureMessage(const std::string& path, const std::string& cause) {
  return std::string(kFailedToOpenDocument) + "\n" + path + "\n" + cause;
}
