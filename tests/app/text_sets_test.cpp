// The program in more than one language: every text has its translation in every text set,
// the English menus and dialogs hold no Spanish, a translation keeps what the program reads
// in a text (the shown key, the mnemonic, the prompt's tool tip, the numbered places), and
// the language is chosen from the command line, the saved choice and the system's settings.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "resources/command_table.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"
#include "resources/language_choice.h"
#include "resources/menu_resource.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"
#include "resources/text_set.h"
#include "resources/validation_texts.h"

namespace {

constexpr int kDialogIds[] = {IDD_ABOUTBOX, IDD_DECODER_VALUE, IDD_DELAY, IDD_MACRO_NAME, IDD_INPUT_TEXT};

std::vector<std::string> TranslatedLanguages() {
  std::vector<std::string> languages;
  for (const std::string& language : GetTextLanguages())
    if (language != NATIVE_LANGUAGE) languages.push_back(language);
  return languages;
}

// Every text the user reads in one language: the menu, every command's prompt, every
// string and every dialog, each with where it was found.
std::map<std::string, std::string> WalkTexts(const std::string& language) {
  std::map<std::string, std::string> texts;
  const MENUDEF* pMenu = FindMenuResource(IDR_MAINFRAME, language);
  if (pMenu != nullptr) {
    for (const MENUPOPUPDEF& popup : pMenu->popups) {
      texts["popup " + std::to_string(popup.nId)] = popup.text;
      for (const MENUITEMDEF& item : popup.items)
        if (item.kind == MENUITEMDEF::Command) texts["menu item " + std::to_string(item.nID)] = item.text;
    }
  }
  for (const COMMANDDEF& command : GetCommandTable())
    if (const char* pszPrompt = LoadResourceString(command.nId, language))
      texts["prompt " + std::to_string(command.nId)] = pszPrompt;
  for (UINT nId : GetStringTableIds()) texts["string " + std::to_string(nId)] = LoadResourceString(nId, language);
  for (int nDialog : kDialogIds) {
    const DLGTEMPLATE* pDialog = FindDialogTemplate(nDialog, language);
    if (pDialog == nullptr) continue;
    texts["dialog " + std::to_string(nDialog)] = pDialog->caption;
    for (size_t i = 0; i < pDialog->items.size(); ++i) {
      const DLGITEM& item = pDialog->items[i];
      if (item.kind != DLGITEM::Icon && item.kind != DLGITEM::Bitmap)
        texts["dialog " + std::to_string(nDialog) + " control " + std::to_string(i)] = item.text;
    }
  }
  return texts;
}

// What read says while the program speaks the language; Spanish again afterwards.
std::string InLanguage(const std::string& language, std::string (*read)()) {
  EXPECT_TRUE(SetTextLanguage(language));
  std::string text = read();
  SetTextLanguage(NATIVE_LANGUAGE);
  return text;
}

// Accented letters, the opening marks and the small words of Spanish. The letters are
// alternatives rather than a bracket, since each is more than one byte.
bool LooksSpanish(const std::string& text) {
  static const std::regex kSpanish(
      "(á|é|í|ó|ú|ü|ñ|Á|É|Í|Ó|Ú|Ü|Ñ|¿|¡)|\\b(el|la|los|las|de|del|un|una|que|con|para|por|es|esta|este|se|su|sus|"
      "ningún|"
      "ninguna|archivo|guardar|abrir|nuevo|cancelar|aceptar|ayuda|ver|circuito|cronograma|símbolo|salida|"
      "entrada|conexión|borrar|deshacer|rehacer)\\b",
      std::regex::icase);
  return std::regex_search(text, kSpanish);
}

TEST(TextSets, EverySetReadsCleanly) {
  EXPECT_EQ(GetTextSetProblems(), std::vector<std::string>{});
  EXPECT_EQ(GetTextLanguages().front(), NATIVE_LANGUAGE);
  EXPECT_TRUE(IsTextLanguage("en"));
  EXPECT_EQ(GetTextLanguageName("es"), "Español");
  EXPECT_EQ(GetTextLanguageName("en"), "English");
}

// A text missing in a language would show in Spanish in the middle of that language.
TEST(TextSets, EveryTextHasItsTranslationInEveryLanguage) {
  for (const std::string& language : TranslatedLanguages()) {
    SCOPED_TRACE(language);
    for (const MENUPOPUPROW& popup : GetMenuPopupTable())
      EXPECT_NE(FindTranslatedText(popup.nId, TEXTPART_STRING, language), nullptr) << "popup " << popup.pszText;
    for (const COMMANDDEF& command : GetCommandTable()) {
      if (command.pszMenuText != nullptr) {
        EXPECT_NE(FindTranslatedText(command.nId, TEXTPART_MENU, language), nullptr)
            << "menu item " << command.pszMenuText;
      }
      if (command.pszPrompt != nullptr) {
        EXPECT_NE(FindTranslatedString(command.nId, language), nullptr) << "prompt " << command.pszPrompt;
      }
    }
    for (UINT nId : GetStringTableIds())
      EXPECT_NE(FindTranslatedString(nId, language), nullptr) << "string " << LoadResourceString(nId, "es");
  }
}

TEST(TextSets, EnglishMenusDialogsAndStringsHoldNoSpanish) {
  for (const auto& [where, text] : WalkTexts("en")) EXPECT_FALSE(LooksSpanish(text)) << where << ": " << text;
}

// The Spanish texts are the ones declared with the ids, whatever the other sets say.
TEST(TextSets, SpanishWalkFindsTheDeclaredTexts) {
  const std::map<std::string, std::string> texts = WalkTexts("es");
  size_t nSpanish = 0;
  for (const auto& [where, text] : texts) nSpanish += LooksSpanish(text) ? 1 : 0;
  EXPECT_GT(nSpanish, texts.size() / 2);
  for (const COMMANDDEF& command : GetCommandTable()) {
    if (command.pszMenuText != nullptr) {
      EXPECT_EQ(GetCommandMenuText(command.nId, "es"), command.pszMenuText);
    }
    if (command.pszPrompt != nullptr) {
      EXPECT_STREQ(LoadResourceString(command.nId, "es"), command.pszPrompt);
    }
  }
  for (const MENUPOPUPROW& popup : GetMenuPopupTable()) EXPECT_EQ(GetMenuPopupText(popup.nId, "es"), popup.pszText);
}

// The same texts through each way the program reads them, in both languages.
TEST(TextSets, EachLanguageAnswersWithItsOwnText) {
  struct CASE {
    const char* pszWhat;
    std::string (*read)(const std::string& language);
    const char* pszSpanish;
    const char* pszEnglish;
  };
  const CASE cases[] = {
      {"popup", [](const std::string& l) { return GetMenuPopupText(IDM_FILE, l); }, "&Archivo", "&File"},
      {"menu item", [](const std::string& l) { return GetCommandMenuText(ID_EDIT_UNDO, l); }, "&Deshacer\tCtrl+Z",
       "&Undo\tCtrl+Z"},
      {"menu made from the table",
       [](const std::string& l) { return FindMenuResource(IDR_MAINFRAME, l)->popups.at(0).items.at(0).text; },
       "&Nuevo\tCtrl+N", "&New\tCtrl+N"},
      {"prompt", [](const std::string& l) { return std::string(LoadResourceString(ID_TOOL_PROBE, l)); },
       "Pone o quita una sonda en la salida de un símbolo\nSonda",
       "Put a probe on a symbol's output or take it off\nProbe"},
      {"recent file beyond the fourth",
       [](const std::string& l) { return std::string(LoadResourceString(ID_FILE_MRU_FILE4 + 5, l)); },
       "Abrir este documento", "Open this document"},
      {"dialog caption", [](const std::string& l) { return FindDialogTemplate(IDD_DELAY, l)->caption; },
       "Frecuencia de la señal", "Signal Frequency"},
      {"dialog button", [](const std::string& l) { return FindDialogTemplate(IDD_MACRO_NAME, l)->items.at(6).text; },
       "Cancelar", "Cancel"},
      {"string", [](const std::string& l) { return std::string(LoadResourceString(AFX_IDS_IDLEMESSAGE, l)); }, "Listo",
       "Ready"},
      // Read in the language the program speaks, from below the resources or from a header.
      {"dialog's validation report",
       [](const std::string& l) {
         return InLanguage(l, [] { return FormatValidationText(VALIDATION_RANGE, {"1", "600"}); });
       },
       "Escriba un entero entre 1 y 600.", "Enter a whole number from 1 to 600."},
      {"text named in a header",
       [](const std::string& l) { return InLanguage(l, [] { return std::string(kUnrecognisedFileMessage); }); },
       "Archivo no reconocido", "File not recognised"},
      {"message with the reader's version",
       [](const std::string& l) { return InLanguage(l, UnreadableVersionMessage); },
       "El programa no lee este documento V2.1. Actualice su versión",
       "This program, V2.1, cannot read this document. Update your version"},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(c.read("es"), c.pszSpanish) << c.pszWhat;
    EXPECT_EQ(c.read("en"), c.pszEnglish) << c.pszWhat;
  }
}

// What the program reads inside a text stays: the key a menu item shows after its tab (it
// must match the accelerator), a mnemonic, the prompt's tool tip after its line feed, the
// document string's fields, and the numbered places the program fills in.
TEST(TextSets, TranslationsKeepWhatTheProgramReadsInAText) {
  // Key names may be translated ("Inicio", "Home"); keys with Ctrl are shown as they are.
  const auto shownKey = [](const std::string& text) {
    const size_t nTab = text.find('\t');
    if (nTab == std::string::npos) return std::string();
    return text.compare(nTab + 1, 4, "Ctrl") == 0 ? text.substr(nTab) : std::string("\t");
  };
  const auto count = [](const std::string& text, char c) { return std::count(text.begin(), text.end(), c); };
  const auto places = [](const std::string& text) {
    std::string found;
    static const std::regex kPlace("%[0-9]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlace); it != std::sregex_iterator(); ++it)
      found += it->str();
    std::sort(found.begin(), found.end());
    return found;
  };
  for (const std::string& language : TranslatedLanguages()) {
    SCOPED_TRACE(language);
    for (const COMMANDDEF& command : GetCommandTable()) {
      if (command.pszMenuText != nullptr) {
        const std::string translated = GetCommandMenuText(command.nId, language);
        EXPECT_EQ(shownKey(translated), shownKey(command.pszMenuText)) << translated;
        EXPECT_EQ(count(translated, '&') > 0, count(command.pszMenuText, '&') > 0) << translated;
      }
      if (command.pszPrompt != nullptr) {
        EXPECT_EQ(count(LoadResourceString(command.nId, language), '\n'), count(command.pszPrompt, '\n'))
            << command.nId;
      }
    }
    for (UINT nId : GetStringTableIds()) {
      const std::string spanish = LoadResourceString(nId, "es");
      const std::string translated = LoadResourceString(nId, language);
      EXPECT_EQ(count(translated, '\n'), count(spanish, '\n')) << translated;
      EXPECT_EQ(places(translated), places(spanish)) << translated;
    }
  }
}

// Sets the variables the case names and reads them the way the program does.
struct ENVIRONMENTCASE {
  const char* pszName;
  std::map<std::string, std::string> variables;
  std::string strCommandLine;
  std::string strSetting;
  const char* pszExpected;
};

TEST(LanguageChoice, FromCommandLineSettingAndSystem) {
  const ENVIRONMENTCASE cases[] = {
      {"en_US", {{"LANG", "en_US.UTF-8"}}, "", "", "en"},
      {"en_GB", {{"LANG", "en_GB.UTF-8"}}, "", "", "en"},
      {"es_ES", {{"LANG", "es_ES.UTF-8"}}, "", "", "es"},
      {"es_MX", {{"LANG", "es_MX"}}, "", "", "es"},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, "", "", "es"},
      {"POSIX", {{"LC_ALL", "POSIX"}}, "", "", "es"},
      {"nothing set", {}, "", "", "es"},
      {"empty values", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", ""}}, "", "", "es"},
      {"a language without texts", {{"LANG", "de_DE.UTF-8"}}, "", "", "en"},
      {"LANGUAGE list, first with texts", {{"LANGUAGE", "fr:es"}, {"LANG", "en_US.UTF-8"}}, "", "", "es"},
      {"LANGUAGE list without texts", {{"LANGUAGE", "fr:de"}, {"LANG", "es_ES.UTF-8"}}, "", "", "en"},
      {"LANGUAGE before LC_ALL", {{"LANGUAGE", "en"}, {"LC_ALL", "es_ES.UTF-8"}}, "", "", "en"},
      {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "", "", "es"},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "", "", "en"},
      {"--lang en over the system", {{"LANG", "es_ES.UTF-8"}}, "en", "", "en"},
      {"--lang es over the setting", {{"LANG", "en_US.UTF-8"}}, "es", "en", "es"},
      {"the setting over the system", {{"LANG", "es_ES.UTF-8"}}, "", "en", "en"},
      {"an unknown --lang is passed over", {{"LANG", "en_GB.UTF-8"}}, "xx", "", "en"},
      {"an unknown setting is passed over", {}, "", "xx", "es"},
  };
  for (const ENVIRONMENTCASE& c : cases) {
    const auto read = [&c](const char* pszVariable) -> const char* {
      const auto it = c.variables.find(pszVariable);
      return it == c.variables.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseTextLanguage(c.strCommandLine, c.strSetting, read), c.pszExpected) << c.pszName;
  }
}

TEST(LanguageChoice, LanguageOfLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "en"}, {"es", "es"},  {"pt_BR@latin", "pt"}, {"C", ""},
      {"C.UTF-8", ""},       {"POSIX", ""}, {"EN_us", "en"},
  };
  for (const auto& [pszLocale, pszLanguage] : cases) EXPECT_EQ(LanguageOfLocale(pszLocale), pszLanguage) << pszLocale;
}

// The option comes out of the arguments wherever it stands, so that the file to open is
// what is left.
TEST(LanguageChoice, LanguageOptionIsTakenOutOfTheArguments) {
  struct CASE {
    std::vector<std::string> args;
    const char* pszLanguage;
    std::vector<std::string> rest;
  };
  const CASE cases[] = {
      {{"--lang", "en", "a.ktc"}, "en", {"a.ktc"}},
      {{"a.ktc", "--lang=es"}, "es", {"a.ktc"}},
      {{"a.ktc"}, "", {"a.ktc"}},
      {{"--lang"}, "", {}},
      {{"--lang", "es", "--lang", "en"}, "en", {}},
  };
  for (const CASE& c : cases) {
    std::vector<std::string> args = c.args;
    EXPECT_EQ(TakeLanguageOption(args), c.pszLanguage);
    EXPECT_EQ(args, c.rest);
  }
}

}  // namespace
