#include "resources/string_table.h"

#include <algorithm>
#include <array>

#include "resources/command_table.h"
#include "resources/ids.h"

namespace {

struct STRINGDEF {
  UINT nId;
  const char* text;
};

// The strings that belong to no command; a command's prompt is in its row of the command
// table. Sorted by id so that a lookup is a binary search.
constexpr std::array kStrings = std::to_array<STRINGDEF>({
    {IDS_DOCUMENT_STRING,
     "Kestrune\nNuevo\nKestrune\nKestrune Files (*.ktc  | *.mtc)\n.?tc\nKestrune.Document\nKestrune.Document"},
    {ID_INDICATOR_MACRO, "MACRO"},
    {ID_INDICATOR_ZOOM, "100 %"},
    {AFX_IDS_APP_TITLE, "Kestrune"},
    {AFX_IDS_IDLEMESSAGE, "Listo"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
});

constexpr bool IsSortedById() {
  for (size_t i = 1; i < kStrings.size(); ++i) {
    if (kStrings[i - 1].nId >= kStrings[i].nId) return false;
  }
  return true;
}
static_assert(IsSortedById(), "the string table must stay sorted by id, without duplicates");

}  // namespace

const char* LoadResourceString(UINT nId) {
  auto it =
      std::lower_bound(kStrings.begin(), kStrings.end(), nId, [](const STRINGDEF& s, UINT id) { return s.nId < id; });
  if (it != kStrings.end() && it->nId == nId) return it->text;
  const COMMANDDEF* pCommand = FindCommand(nId);
  return pCommand != nullptr ? pCommand->pszPrompt : nullptr;
}

std::string GetResourceStringField(UINT nId, int nField) {
  const char* text = LoadResourceString(nId);
  if (text == nullptr || nField < 0) return {};
  std::string_view rest(text);
  for (int i = 0; i < nField; ++i) {
    size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return {};
    rest.remove_prefix(nl + 1);
  }
  return std::string(rest.substr(0, rest.find('\n')));
}

std::string GetCommandPrompt(UINT nId) { return GetResourceStringField(nId, 0); }

std::string GetCommandToolTip(UINT nId) { return GetResourceStringField(nId, 1); }
