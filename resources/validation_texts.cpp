/*
 * Picks the string-table text for a failed dialog check and fills in the caller's arguments; a
 * value outside the three cases gives an empty string.
 */
#include "resources/validation_texts.h"

#include "resources/string_table.h"
#include "resources/text_ids.h"

std::string FormatValidationText(VALIDATIONTEXT nText, const std::vector<std::string>& args) {
  switch (nText) {
    case VALIDATION_NOT_UNSIGNED: return FormatResourceString(IDS_VALIDATE_NOT_UNSIGNED, args);
    case VALIDATION_RANGE: return FormatResourceString(IDS_VALIDATE_RANGE, args);
    case VALIDATION_MAX_CHARS: return FormatResourceString(IDS_VALIDATE_MAX_CHARS, args);
  }
  return {};
}
