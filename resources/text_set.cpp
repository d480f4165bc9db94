/*
 * Turns the languages' text files into lookup maps and keeps the choice of language. On first use
 * each file but the Spanish one is read line by line, giving texts keyed by id and part, and a
 * list of problems for lines that could not be used. The sets are sorted by language, and the
 * language list puts Spanish before them; the choice is an index into that list. Sets and list do
 * not change once made, so pointers and references to their texts stay valid when the choice
 * changes.
 */
#include "resources/text_set.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <utility>

#include "resources/text_set_files.h"

namespace {

constexpr std::string_view kMenuSuffix = ".menu";
constexpr std::string_view kLanguageNameKey = "LANGUAGE_NAME";

struct CTextSet {
  std::string m_strLanguage;
  std::string m_strName;
  // Keyed by both, since one id can have a menu text as well as a string.
  std::map<std::pair<UINT, TEXTPART>, std::string> m_texts;
  std::vector<std::string> m_problems;
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// "\n" is a line break, "\t" a tab, "\\" a backslash; a text in double quotes keeps the
// spaces at its ends.
std::string Unescape(std::string_view text) {
  // The text arrives already trimmed, so quotes are what lets " Texto " keep its outer spaces. A
  // lone quote is too short to be a pair and stays.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      result += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      result += text[i];
    }
  }
  return result;
}

const IDNAME* FindIdName(std::string_view name) {
  for (const IDNAME& idName : GetIdNames())
    if (name == idName.pszName) return &idName;
  return nullptr;
}

CTextSet ReadTextSet(const TEXTSETFILE& file) {
  CTextSet set{file.pszLanguage, file.pszLanguage, {}, {}};
  std::string_view rest(file.pszText);
  int nLine = 0;
  while (!rest.empty()) {
    const size_t nEnd = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, nEnd));
    // On a last line without a line feed, npos + 1 would wrap to 0 and remove nothing, so the loop
    // would not end.
    rest.remove_prefix(nEnd == std::string_view::npos ? rest.size() : nEnd + 1);
    // Counted before blank lines and comments are skipped, so that reported numbers match the
    // file.
    ++nLine;
    if (line.empty() || line.front() == '#') continue;
    const std::string where = set.m_strLanguage + ".txt line " + std::to_string(nLine) + ": ";
    // The first equals sign splits the line, so a text may itself contain one.
    const size_t nEquals = line.find('=');
    if (nEquals == std::string_view::npos) {
      set.m_problems.push_back(where + "no \"NAME = text\"");
      continue;
    }
    std::string_view name = Trim(line.substr(0, nEquals));
    const std::string text = Unescape(Trim(line.substr(nEquals + 1)));
    if (name == kLanguageNameKey) {
      set.m_strName = text;
      continue;
    }
    TEXTPART part = TEXTPART_STRING;
    if (name.ends_with(kMenuSuffix)) {
      part = TEXTPART_MENU;
      name.remove_suffix(kMenuSuffix.size());
    }
    const IDNAME* pId = FindIdName(name);
    if (pId == nullptr) {
      set.m_problems.push_back(where + "no id is named " + std::string(name));
      continue;
    }
    // emplace leaves an existing entry alone: the first text stays and the later one is only
    // reported.
    if (!set.m_texts.emplace(std::make_pair(pId->nId, part), text).second)
      set.m_problems.push_back(where + std::string(line.substr(0, nEquals)) + " is given twice");
  }
  return set;
}

const std::vector<CTextSet>& GetTextSets() {
  static const std::vector<CTextSet> kSets = [] {
    std::vector<CTextSet> sets;
    for (const TEXTSETFILE& file : GetTextSetFiles())
      if (file.pszLanguage != NATIVE_LANGUAGE) sets.push_back(ReadTextSet(file));
    // Keeps the order of the language list independent of the order of the files.
    std::sort(sets.begin(), sets.end(),
              [](const CTextSet& a, const CTextSet& b) { return a.m_strLanguage < b.m_strLanguage; });
    return sets;
  }();
  return kSets;
}

const CTextSet* FindTextSet(std::string_view strLanguage) {
  for (const CTextSet& set : GetTextSets())
    if (set.m_strLanguage == strLanguage) return &set;
  return nullptr;
}

// The index in GetTextLanguages() of the language chosen at start-up. Worker threads read
// texts too (the analysis's progress), so the choice is kept atomically.
std::atomic<size_t>& ChosenLanguage() {
  // Index 0 is NATIVE_LANGUAGE, so the texts are Spanish until SetTextLanguage chooses another.
  static std::atomic<size_t> nChosen{0};
  return nChosen;
}

}  // namespace

const std::vector<std::string>& GetTextLanguages() {
  static const std::vector<std::string> kLanguages = [] {
    std::vector<std::string> languages{std::string(NATIVE_LANGUAGE)};
    for (const CTextSet& set : GetTextSets()) languages.push_back(set.m_strLanguage);
    return languages;
  }();
  return kLanguages;
}

bool IsTextLanguage(std::string_view strLanguage) {
  const auto& languages = GetTextLanguages();
  return std::find(languages.begin(), languages.end(), strLanguage) != languages.end();
}

std::string GetTextLanguageName(std::string_view strLanguage) {
  if (strLanguage == NATIVE_LANGUAGE) return "Español";
  const CTextSet* pSet = FindTextSet(strLanguage);
  return pSet != nullptr ? pSet->m_strName : std::string(strLanguage);
}

bool SetTextLanguage(std::string_view strLanguage) {
  const auto& languages = GetTextLanguages();
  const auto it = std::find(languages.begin(), languages.end(), strLanguage);
  if (it == languages.end()) return false;
  // Only an index is stored, so a thread reading meanwhile gets the old or the new language, not a
  // half-changed name.
  ChosenLanguage() = static_cast<size_t>(it - languages.begin());
  return true;
}

const std::string& GetTextLanguage() { return GetTextLanguages()[ChosenLanguage()]; }

// Null for the native language too, as it has no set; LoadResourceString then gives the Spanish
// text.
const char* FindTranslatedText(UINT nId, TEXTPART part, std::string_view strLanguage) {
  const CTextSet* pSet = FindTextSet(strLanguage);
  if (pSet == nullptr) return nullptr;
  const auto it = pSet->m_texts.find({nId, part});
  return it != pSet->m_texts.end() ? it->second.c_str() : nullptr;
}

std::vector<std::string> GetTextSetProblems() {
  std::vector<std::string> problems;
  for (const CTextSet& set : GetTextSets())
    problems.insert(problems.end(), set.m_problems.begin(), set.m_problems.end());
  return problems;
}
