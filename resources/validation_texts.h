// The words of the dialogs' standard validation reports (platform/dialog.h), in the language
// the program speaks: every dialog host words them here.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"

std::string FormatValidationText(VALIDATIONTEXT nText, const std::vector<std::string>& args);
