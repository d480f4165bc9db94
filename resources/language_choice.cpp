/*
 * Settles on one language code by trying candidates in falling priority and checking them against
 * the text set. ChooseTextLanguage tests its two explicit codes, then hands over to
 * ChooseSystemLanguage, which cuts locale names down with LanguageOfLocale. Nothing is stored
 * between calls, and the environment is reached solely through the reader passed in.
 * TakeLanguageOption works apart from these, on the argument list.
 */
#include "resources/language_choice.h"

#include "resources/text_set.h"

namespace {

constexpr std::string_view kFallbackLanguage = "en";

// The language one entry of the system's settings names: a language with texts, Spanish
// for the locales that name none, English for any other.
std::string LanguageOfSystemEntry(std::string_view strEntry) {
  const std::string strLanguage = LanguageOfLocale(strEntry);
  if (strLanguage.empty()) return std::string(NATIVE_LANGUAGE);
  if (IsTextLanguage(strLanguage)) return strLanguage;
  return std::string(kFallbackLanguage);
}

}  // namespace

std::string LanguageOfLocale(std::string_view strLocale) {
  // With no separator the search gives npos and substr keeps the whole name. "C.UTF-8" is cut to
  // "C" here, so the test below catches it.
  const std::string_view strLanguage = strLocale.substr(0, strLocale.find_first_of("_.@"));
  if (strLanguage == "C" || strLanguage == "POSIX") return {};
  std::string result;
  for (char c : strLanguage) result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return result;
}

std::string ChooseSystemLanguage(const ENVIRONMENTREADER& readEnvironment) {
  for (const char* pszVariable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* pszValue = readEnvironment(pszVariable);
    if (pszValue == nullptr || *pszValue == '\0') continue;
    std::string_view rest(pszValue);
    // Only LANGUAGE lists several; a list's first language with texts wins.
    std::string strFirst;
    while (!rest.empty()) {
      const size_t nColon = rest.find(':');
      const std::string_view entry = rest.substr(0, nColon);
      // The last entry has no colon: npos + 1 would wrap to 0, remove nothing and loop forever.
      rest.remove_prefix(nColon == std::string_view::npos ? rest.size() : nColon + 1);
      if (entry.empty()) continue;
      const std::string strLanguage = LanguageOfLocale(entry);
      if (!strLanguage.empty() && IsTextLanguage(strLanguage)) return strLanguage;
      // Remembers the first entry's answer while later ones are still tried: "de:fr" with texts
      // only in French notes "en" for "de", then returns "fr".
      if (strFirst.empty()) strFirst = LanguageOfSystemEntry(entry);
    }
    if (!strFirst.empty()) return strFirst;
  }
  return std::string(NATIVE_LANGUAGE);
}

std::string ChooseTextLanguage(std::string_view strCommandLine, std::string_view strSetting,
                               const ENVIRONMENTREADER& readEnvironment) {
  if (IsTextLanguage(strCommandLine)) return std::string(strCommandLine);
  if (IsTextLanguage(strSetting)) return std::string(strSetting);
  return ChooseSystemLanguage(readEnvironment);
}

std::string TakeLanguageOption(std::vector<std::string>& args) {
  constexpr std::string_view kOption = "--lang";
  std::string strLanguage;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kOption) {
      // The extra increment keeps the code out of the remaining arguments; a trailing "--lang" is
      // dropped and leaves any earlier code standing.
      if (i + 1 < args.size()) strLanguage = args[++i];
    } else if (arg.starts_with(std::string(kOption) + "=")) {
      strLanguage = arg.substr(kOption.size() + 1);
    } else {
      rest.push_back(arg);
    }
  }
  args = std::move(rest);
  return strLanguage;
}
