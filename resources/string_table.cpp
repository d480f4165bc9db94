#include "resources/string_table.h"

#include <algorithm>
#include <array>

#include "resources/command_table.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"
#include "resources/text_ids.h"
#include "resources/text_set.h"

namespace {

struct STRINGDEF {
  UINT nId;
  const char* text;
};

// The strings that belong to no command; a command's prompt is in its row of the command
// table. Sorted by id so that a lookup is a binary search.
constexpr std::array kStrings = std::to_array<STRINGDEF>({
    {IDS_DOCUMENT_STRING,
     "Kestrune\nNuevo\nKestrune\nArchivos de Kestrune\n.?tc\nKestrune.Document\nKestrune.Document"},
    {ID_INDICATOR_MACRO, "MACRO"},
    {ID_INDICATOR_ZOOM, "100 %"},
    {ID_INDICATOR_STEPS, "Paso %1"},
    {IDS_OK, "Aceptar"},
    {IDS_CANCEL, "Cancelar"},
    {IDS_ABOUT_CAPTION, "Acerca de Kestrune"},
    {IDS_ABOUT_VERSION, "Kestrune   Versión 2.1   (18 de abril de 2016)"},
    {IDS_ABOUT_COPYRIGHT, "Copyright © 2016. Todos los derechos reservados."},
    {IDS_ABOUT_INSTITUTION, "Instituto Politécnico de Valdelora"},
    {IDS_ABOUT_DEPARTMENT, "Departamento de Sistemas Digitales"},
    {IDS_ABOUT_AUTHOR, "Autor:"},
    {IDS_ABOUT_MAKER, "Talleres Brezo, Lógica Aplicada"},
    {IDS_ABOUT_MOTTO, "Circuitos claros, ideas claras"},
    {IDS_ABOUT_PLACE_DATE, "Valdelora, abril de 2016"},
    {IDS_ABOUT_MANUAL, "Manual del usuario..."},
    {IDS_DECODER_CAPTION, "Valor del Decodificador"},
    {IDS_DECODER_VALUE, "Valor :"},
    {IDS_DELAY_CAPTION, "Frecuencia de la señal"},
    {IDS_DELAY_INTERVAL, "Intervalo en 1/10 de segundos :"},
    {IDS_MACRO_CAPTION, "Macro Símbolo"},
    {IDS_MACRO_NAME, "Nombre :"},
    {IDS_MACRO_DESCRIPTION, "Descripción :"},
    {IDS_INPUT_TEXT_CAPTION, "Captura de un texto"},
    {IDS_INPUT_TEXT_GROUP, " Texto "},
    {IDS_INPUT_TEXT_CANCEL, "Anular"},
    {IDS_INPUT_TEXT_NEW_LINE, "Para pasar a la siguiente línea, haga CTRL-ENTER"},
    {IDS_INPUT_TEXT_ANGLE, " Angulo"},
    {IDS_SPEED_CAPTION, "Velocidad de Simulación"},
    {IDS_MANUAL_FILE, ABOUT_MANUAL_FILE},
    {IDS_MANUAL_NOT_OPENED, "No se puede mostrar el manual del usuario:\nningún programa abre %1"},
    {IDS_MANUAL_NOT_FOUND, "No se encuentra el manual del usuario (%1).\nSe buscó en:"},
    {IDS_LANGUAGE_MENU, "&Idioma"},
    {IDS_LANGUAGE_AT_NEXT_START, "Kestrune hablará español la próxima vez que se abra."},
    {IDS_OPEN_FILE_MISSING, "El archivo no existe."},
    {IDS_OPEN_FILE_UNREADABLE, "No se puede leer el archivo."},
    {IDS_OPEN_CUT_SHORT, "El archivo termina antes de tiempo: está cortado."},
    {IDS_OPEN_UNKNOWN_CLASS, "El archivo contiene un objeto de una clase desconocida."},
    {IDS_OPEN_UNKNOWN_SCHEMA, "El archivo contiene un objeto de una versión desconocida."},
    {IDS_OPEN_MISSING_OBJECT, "El archivo remite a un objeto que no contiene."},
    {IDS_OPEN_INVALID_DATA, "El archivo contiene datos que no son válidos."},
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

// The Spanish text, which stands with the id.
const char* FindNativeString(UINT nId) {
  auto it =
      std::lower_bound(kStrings.begin(), kStrings.end(), nId, [](const STRINGDEF& s, UINT id) { return s.nId < id; });
  if (it != kStrings.end() && it->nId == nId) return it->text;
  const COMMANDDEF* pCommand = FindCommand(nId);
  return pCommand != nullptr ? pCommand->pszPrompt : nullptr;
}

}  // namespace

const char* LoadResourceString(UINT nId) { return LoadResourceString(nId, GetTextLanguage()); }

const char* LoadResourceString(UINT nId, std::string_view strLanguage) {
  const char* pszNative = FindNativeString(nId);
  if (pszNative == nullptr) return nullptr;
  const char* pszTranslated = FindTranslatedString(nId, strLanguage);
  return pszTranslated != nullptr ? pszTranslated : pszNative;
}

const char* FindTranslatedString(UINT nId, std::string_view strLanguage) {
  // The recently-used files beyond the second share its prompt.
  const UINT nTextId = nId > ID_FILE_MRU_FILE2 && nId <= ID_FILE_MRU_LAST ? ID_FILE_MRU_FILE2 : nId;
  return FindTranslatedText(nTextId, TEXTPART_STRING, strLanguage);
}

std::vector<UINT> GetStringTableIds() {
  std::vector<UINT> ids;
  for (const STRINGDEF& string : kStrings) ids.push_back(string.nId);
  return ids;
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

std::string FormatResourceString(UINT nId, const std::vector<std::string>& args) {
  const char* pszText = LoadResourceString(nId);
  if (pszText == nullptr) return {};
  std::string result;
  for (const char* p = pszText; *p != '\0'; ++p) {
    const size_t nArg = p[0] == '%' && p[1] >= '1' && p[1] <= '9' ? static_cast<size_t>(p[1] - '1') : args.size();
    if (nArg < args.size()) {
      result += args[nArg];
      ++p;
    } else {
      result += *p;
    }
  }
  return result;
}
