// Which language the program speaks: "--lang" on the command line, else the user's choice
// in "Ver ▸ Idioma" kept in the settings, else the system's settings. From the system, the
// first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set decides; LANGUAGE may list
// several languages ("fr:es"), and the first one that has texts is taken. Spanish, the
// program's own, for "es…", "C", "POSIX" or nothing set; English for any language without
// texts of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads one variable of the environment; nullptr when it is not set.
using ENVIRONMENTREADER = std::function<const char*(const char*)>;

// The language code of a locale name: "en" for "en_GB.UTF-8", "es" for "es"; empty for
// "C", "POSIX" and "C.UTF-8", the locales that name no language.
std::string LanguageOfLocale(std::string_view strLocale);

// The language the system's settings ask for, among GetTextLanguages().
std::string ChooseSystemLanguage(const ENVIRONMENTREADER& readEnvironment);

// The language to speak: strCommandLine (--lang), else strSetting, else the system's, each
// taken only when the program has texts in it.
std::string ChooseTextLanguage(std::string_view strCommandLine, std::string_view strSetting,
                               const ENVIRONMENTREADER& readEnvironment);

// Takes "--lang CODE" or "--lang=CODE" out of the program's arguments (those after its
// name) and gives CODE; empty when the option is not there. The last one given counts.
std::string TakeLanguageOption(std::vector<std::string>& args);

// The settings key that keeps the choice made in "Ver ▸ Idioma".
constexpr const char* LANGUAGE_SETTING_KEY = "Idioma";
