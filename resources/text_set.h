// The program's texts in more than one language. Spanish, the program's own language, is
// declared beside the ids: the command table's rows, the string table, the dialog templates.
// Every other language is a text set of its own, resources/lang/<code>.txt, built into the
// program: one text a line, "NAME = text", NAME being the id's name in resources/ids.h,
// resources/text_ids.h or resources/command_table.h ("NAME.menu" for a command's menu item).
// A translator adds a language by adding a file; no code changes.
//
// The language is chosen once, at start-up, before the first window is made; the lookups
// below answer in it. Texts the user never reads (file contents, settings keys, default
// signal names, the command line's messages) are not in any set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

// The program's own language: its texts are the ones declared with the ids.
constexpr std::string_view NATIVE_LANGUAGE = "es";

// Which of an id's texts: its string (a command's "prompt\ntool tip", a popup's title, a
// string's text) or a command's menu item.
enum TEXTPART { TEXTPART_STRING, TEXTPART_MENU };

// Spanish first, then the languages with a text set, by code.
const std::vector<std::string>& GetTextLanguages();
bool IsTextLanguage(std::string_view strLanguage);
// The language's name for itself ("Español", "English"), as the language menu shows it.
std::string GetTextLanguageName(std::string_view strLanguage);

// The language the texts are read in; Spanish until SetTextLanguage chooses another. A
// language without a text set leaves the choice as it was and answers false.
bool SetTextLanguage(std::string_view strLanguage);
const std::string& GetTextLanguage();

// The text of that id in the language's set; nullptr for Spanish (whose texts stand with
// the ids) and when the set lacks it.
const char* FindTranslatedText(UINT nId, TEXTPART part, std::string_view strLanguage);

// What is wrong in the text sets as written: lines without " = ", names no header
// declares, a name given twice. Empty when every set reads cleanly.
std::vector<std::string> GetTextSetProblems();
