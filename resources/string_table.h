// The string table: application title, idle message, indicators and the document
// string; a command's status-bar prompt with its tool tip ("prompt\ntool tip") is found
// under the command's id too, from its row of the command table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

// The string resource of that id in the chosen language (resources/text_set.h) or in the
// one named, or nullptr when there is none. A language's set that lacks the text gives the
// Spanish one.
const char* LoadResourceString(UINT nId);
const char* LoadResourceString(UINT nId, std::string_view strLanguage);

// A string-table text named where it is used and read where it is shown, so that it comes
// in the language the program speaks: kNothingToUndo{IDS_REFUSAL_NOTHING_TO_UNDO}.
struct CResourceText {
  UINT nId;
  const char* c_str() const;
  operator const char*() const { return c_str(); }
  friend std::string operator+(const std::string& before, const CResourceText& text) { return before + text.c_str(); }
  friend std::string operator+(const CResourceText& text, const std::string& after) { return text.c_str() + after; }
  friend bool operator==(const std::string& other, const CResourceText& text) { return other == text.c_str(); }
};

// The translation of the string of that id in the language's text set; nullptr for
// Spanish and when the set lacks it. The recently-used files share one prompt.
const char* FindTranslatedString(UINT nId, std::string_view strLanguage);

// The ids of the strings that belong to no command, in id order.
std::vector<UINT> GetStringTableIds();

// The string of that id with %1, %2... replaced by the arguments in order; a place without
// an argument stays as it stands.
std::string FormatResourceString(UINT nId, const std::vector<std::string>& args);

// Field nField (0-based) of a string whose fields are separated by line feeds, as the
// framework's AfxExtractSubString does; empty when the string or the field is missing.
std::string GetResourceStringField(UINT nId, int nField);

// A command string's first half: what the status bar shows while the pointer rests on
// the command. Empty when the command has no string.
std::string GetCommandPrompt(UINT nId);

// A command string's second half, the tool tip; empty when the command has none.
std::string GetCommandToolTip(UINT nId);
