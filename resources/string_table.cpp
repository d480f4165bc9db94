/*
 * Gives out the program's texts by id, in the chosen language or a named one. A lookup first finds
 * the Spanish text, in the sorted table here or else as the prompt in the command's row, and then
 * prefers the translation from the language's text set when there is one. Splitting into line-feed
 * fields, filling in numbered places and the named-text type are all built on that lookup, so they
 * follow the chosen language too. The choice is read afresh at each call, so a text fetched
 * earlier keeps its old language.
 */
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
  // May hold several fields split by line feeds, and places such as %1 that FormatResourceString
  // fills.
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
    {IDS_ANALYSIS_EMPTY, "no hay ninguna salida (escriba NOMBRE = expresión)"},
    {IDS_ANALYSIS_EXPECTED_OPERAND, "se esperaba un nombre, 0, 1, «~» o «(»"},
    {IDS_ANALYSIS_UNCLOSED, "falta «)»"},
    {IDS_ANALYSIS_UNEXPECTED, "sobra"},
    {IDS_ANALYSIS_INVALID_CHARACTER, "carácter no válido"},
    {IDS_ANALYSIS_BAD_CONSTANT, "las únicas constantes son 0 y 1"},
    {IDS_ANALYSIS_MISSING_NAME, "falta el nombre de la salida (NOMBRE = expresión)"},
    {IDS_ANALYSIS_DUPLICATE_OUTPUT, "la salida ya está escrita"},
    {IDS_ANALYSIS_OUTPUT_AS_INPUT, "es una salida y no puede ser también entrada"},
    {IDS_ANALYSIS_TOO_MANY_INPUTS, "más de 24 entradas"},
    {IDS_ANALYSIS_POSITION, "posición"},
    {IDS_ANALYSIS_LINE, "línea"},
    {IDS_ANALYSIS_COLUMN, "columna"},
    {IDS_ANALYSIS_EXACT_MINIMISER, "Quine–McCluskey, mínimo exacto"},
    {IDS_ANALYSIS_GREEDY_COVER_MINIMISER, "Quine–McCluskey con cobertura aproximada"},
    {IDS_ANALYSIS_HEURISTIC_MINIMISER, "heurístico (más de 12 entradas)"},
    {IDS_ANALYSIS_TOO_MANY_TERMS, "demasiados términos para mostrarlos"},
    {IDS_ANALYSIS_MENU_CIRCUIT, "&Circuito"},
    {IDS_ANALYSIS_ANALYSE_COMMAND, "&Analizar circuito…"},
    {IDS_ANALYSIS_ANALYSE_PROMPT, "Tabla de verdad, expresiones y mapa de Karnaugh del circuito\nAnalizar circuito"},
    {IDS_ANALYSIS_WINDOW_TITLE, "Análisis del circuito"},
    {IDS_ANALYSIS_TABLE_TAB, "Tabla de verdad"},
    {IDS_ANALYSIS_EXPRESSIONS_TAB, "Expresiones"},
    {IDS_ANALYSIS_MAP_TAB, "Mapa de Karnaugh"},
    {IDS_ANALYSIS_CANCEL, "Cancelar"},
    {IDS_ANALYSIS_COMPUTING, "Calculando la tabla de verdad…"},
    {IDS_ANALYSIS_CANCELLED, "Cálculo cancelado"},
    {IDS_ANALYSIS_COPY_TEXT, "Copiar como texto"},
    {IDS_ANALYSIS_EXPORT_CSV, "Exportar CSV…"},
    {IDS_ANALYSIS_CSV_FILTER, "Valores separados por comas (*.csv)"},
    {IDS_ANALYSIS_BUILD, "Construir circuito"},
    {IDS_ANALYSIS_GATES_PLAIN, "AND, OR y NOT"},
    {IDS_ANALYSIS_GATES_NAND, "Solo NAND"},
    {IDS_ANALYSIS_GATES_NOR, "Solo NOR"},
    {IDS_ANALYSIS_APPLY_EXPRESSIONS, "Aplicar expresiones"},
    {IDS_ANALYSIS_SUM_OF_PRODUCTS, "Suma de productos"},
    {IDS_ANALYSIS_PRODUCT_OF_SUMS, "Producto de sumas"},
    {IDS_ANALYSIS_MINIMISER, "Método"},
    {IDS_ANALYSIS_OUTPUT, "Salida"},
    {IDS_ANALYSIS_HOLDS_STATE, "El circuito guarda estado: algunas filas dan otro resultado partiendo de todo a 0."},
    {IDS_ANALYSIS_OSCILLATES, "E: la salida oscila en esa fila."},
    {IDS_ANALYSIS_NO_INPUTS, "El circuito no tiene entradas (símbolos binarios, pulsos o decodificadores)."},
    {IDS_ANALYSIS_NO_OUTPUTS, "El circuito no tiene salidas."},
    {IDS_ANALYSIS_MAP_NEEDS, "El mapa de Karnaugh se dibuja para 2 a 6 entradas."},
    {IDS_ANALYSIS_CELL_HELP, "Clic en una celda de salida: 0 → 1 → X → 0."},
    {IDS_ANALYSIS_WRITE_FAILED, "No se pudo escribir el archivo."},
    {IDS_ANALYSIS_TABLE_TOO_LARGE_TO_BUILD, "La tabla da demasiados términos para construir el circuito."},
    {IDS_ANALYSIS_EXPORT_VECTORS, "Exportar como vectores…"},
    {IDS_ANALYSIS_VECTORS_FILTER, "Vectores de prueba (*.ktv)"},
    {IDS_ANALYSIS_TOO_MANY_INPUT_BITS,
     "El circuito tiene más de 24 bits de entrada: la tabla tendría demasiadas filas."},
    {IDS_ANALYSIS_NOT_ANALYSABLE, "El circuito tiene símbolos que no se pueden analizar."},
    {IDS_ANALYSIS_EXPORTING, "Exportando la tabla…"},
    {IDS_ANALYSIS_TOO_MANY_ROWS_TO_COPY,
     "La tabla tiene más de 65.536 filas, demasiadas para el portapapeles: expórtela como CSV."},
    {IDS_VECTORS_WINDOW_TITLE, "Probar con vectores"},
    {IDS_VECTORS_OPEN, "Abrir vectores…"},
    {IDS_VECTORS_RUN_AGAIN, "Volver a probar"},
    {IDS_VECTORS_CANCEL, "Cancelar"},
    {IDS_VECTORS_OPEN_CAPTION, "Abrir vectores de prueba"},
    {IDS_VECTORS_FILE_FILTER, "Vectores de prueba (*.ktv);;Todos los archivos (*)"},
    {IDS_VECTORS_NO_FILE, "Ningún archivo de vectores"},
    {IDS_VECTORS_LINE_COLUMN, "Línea"},
    {IDS_VECTORS_INPUTS_COLUMN, "Entradas"},
    {IDS_VECTORS_EXPECTED_COLUMN, "Esperado"},
    {IDS_VECTORS_ACTUAL_COLUMN, "Obtenido"},
    {IDS_VECTORS_UNSETTLED, "no se estabiliza"},
    {IDS_VECTORS_RUNNING, "Probando… %1 filas"},
    {IDS_VECTORS_ALL_PASSED, "%1 filas, todas correctas"},
    {IDS_VECTORS_SOME_FAILED, "%1 filas, %2 fallan"},
    {IDS_VECTORS_CANCELLED, "Cancelado después de %1 filas (%2 fallan)"},
    {IDS_VECTORS_FILE_ERROR, "Error en el archivo de vectores: "},
    {IDS_VECTORS_CANNOT_READ, "No se puede leer %1"},
    {IDS_VECTORS_NO_CIRCUIT, "No hay ningún circuito que probar"},
    {IDS_VECTORS_ROWS_NOT_KEPT, "Se muestran %1 filas; las demás se contaron sin guardarlas"},
    {IDS_VECTORS_ROW_SHOWN, "El circuito está en el estado de la fila de la línea %1"},
    {IDS_VECTORS_CIRCUIT_CHANGED,
     "El circuito ha cambiado desde la prueba: vuelva a probar para ver el estado de una fila"},
    {IDS_VECTORS_ROW_NOT_KEPT, "Esa fila no se guardó: no se puede reproducir su estado"},
    {IDS_VECTORS_CLICK_HINT, "Un clic en una fila pone el circuito en el estado de esa fila."},
    {IDS_REFUSAL_NOTHING_TO_MAKE_MACRO, "No se puede hacer una macro: el dibujo está vacío"},
    {IDS_REFUSAL_MACRO_NOT_MADE, "No se puede hacer la macro de este dibujo"},
    {IDS_REFUSAL_CANNOT_PLACE_TOUCHING, "No se puede colocar: los símbolos se tocarían"},
    {IDS_REFUSAL_CANNOT_DROP_TOUCHING, "No se puede soltar: los símbolos se tocarían"},
    {IDS_REFUSAL_CANNOT_DROP_OUTSIDE, "No se puede soltar: el símbolo quedaría fuera del dibujo"},
    {IDS_REFUSAL_CANNOT_PLACE_OUTSIDE, "No se puede colocar: el símbolo quedaría fuera del dibujo"},
    {IDS_REFUSAL_MACRO_TOO_DEEP_TO_PLACE, "No se puede colocar: la macro anidaría demasiados niveles de macros"},
    {IDS_REFUSAL_NO_OUTPUT_HERE, "No se puede conectar: aquí no hay ninguna salida"},
    {IDS_REFUSAL_INPUT_ALREADY_LINKED, "No se puede conectar: esa entrada ya tiene una conexión"},
    {IDS_REFUSAL_NO_FREE_INPUT_HERE, "No se puede conectar: aquí no hay ninguna entrada libre"},
    {IDS_REFUSAL_NO_INPUT_HERE, "No se puede suprimir: aquí no hay ninguna entrada conectada"},
    {IDS_REFUSAL_NO_SYMBOL_HERE, "No se puede suprimir: aquí no hay ningún símbolo"},
    {IDS_REFUSAL_NOT_WHILE_DRAGGING, "Suelte antes el botón izquierdo"},
    {IDS_REFUSAL_EMPTY_TEXT, "Texto vacío: no hay nada que colocar"},
    {IDS_REFUSAL_CANNOT_PASTE_HERE, "No se puede pegar aquí: los símbolos se tocarían"},
    {IDS_REFUSAL_NOTHING_SELECTED, "No hay nada seleccionado"},
    {IDS_REFUSAL_NOTHING_TO_PASTE, "El portapapeles no tiene ningún circuito"},
    {IDS_REFUSAL_NO_OUTPUT_TO_PROBE, "No se puede poner una sonda: aquí no hay ninguna salida"},
    {IDS_REFUSAL_NO_DIALOGS_HERE, "Esta orden no está disponible aquí"},
    {IDS_REFUSAL_NOTHING_TO_UNDO, "No hay nada que deshacer"},
    {IDS_REFUSAL_NOTHING_TO_REDO, "No hay nada que rehacer"},
    {IDS_TIMING_DOCK_TITLE, "Cronograma"},
    {IDS_TIMING_HIDE_ROW, "Ocultar fila"},
    {IDS_TIMING_SHOW_ALL_ROWS, "Mostrar todas las filas"},
    {IDS_TIMING_CLEAR, "Borrar cronograma"},
    {IDS_PRINT_FIT, "Ajustar a una página"},
    {IDS_PRINT_ACTUAL, "Tamaño real (100 %) en varias páginas"},
    {IDS_PRINT_SCALE, "Escala"},
    {IDS_PRINT_FAILED, "No se pudo imprimir el documento."},
    {IDS_PRINT_TOO_MANY_PAGES, "El dibujo ocuparía más de %1 páginas a tamaño real: se imprime ajustado a una página."},
    {IDS_SAVE_CHANGES, "¿Guardar los cambios en %1?"},
    {IDS_YES, "&Sí"},
    {IDS_NO, "&No"},
    {IDS_ALL_FILES_FILTER, "Todos los archivos (*)"},
    {IDS_OPEN_CAPTION, "Abrir"},
    {IDS_SAVE_AS_CAPTION, "Guardar como"},
    {IDS_UNEXPECTED_ERROR, "Se produjo un error inesperado: %1"},
    {IDS_CIRCUIT_FILES, "Circuitos Kestrune"},
    {IDS_MACRO_FILES, "Macros Kestrune"},
    {IDS_ALL_FILES, "Todos los archivos"},
    {IDS_RECENT_FILE_GONE, "El archivo %1 ya no existe.\nSe quita de la lista de archivos recientes."},
    {IDS_CLIPBOARD_DAMAGED, "No se puede pegar: el contenido del Portapapeles está dañado."},
    {IDS_MACRO_TOO_MANY_PINS,
     "Un símbolo MACRO admite como máximo %1 entradas y %1 salidas. Este circuito tiene %2 contactores con la entrada "
     "libre y %3 con la salida libre."},
    {IDS_PICTURE_EXPORT_CAPTION, "Exportar imagen"},
    {IDS_PICTURE_PNG_FILTER, "Imagen PNG (*.png)"},
    {IDS_PICTURE_SVG_FILTER, "Imagen SVG (*.svg)"},
    {IDS_PICTURE_EXPORT_FAILED, "No se pudo exportar la imagen a %1: %2"},
    {IDS_UNDO_CHANGE, "cambio"},
    {IDS_UNDO_PLACE, "colocar"},
    {IDS_UNDO_LINK, "enlazar"},
    {IDS_UNDO_DELETE_LINK, "borrar enlace"},
    {IDS_UNDO_DELETE, "borrar"},
    {IDS_UNDO_MOVE, "mover"},
    {IDS_UNDO_COPY, "copiar"},
    {IDS_UNDO_FORMAT, "formato"},
    {IDS_UNDO_PROPERTIES, "propiedades"},
    {IDS_UNDO_PASTE, "pegar"},
    {IDS_UNDO_CUT, "cortar"},
    {IDS_UNDO_SIGNALS, "señales"},
    {IDS_FILE_NOT_RECOGNISED, "Archivo no reconocido"},
    {IDS_FILE_NEWER_VERSION, "El programa no lee este documento V%1. Actualice su versión"},
    {IDS_FILE_NEWER_ADDITION,
     "El programa no lee este documento: lo escribió una versión más nueva. Actualice su versión"},
    {IDS_DOC_FAILED_TO_OPEN, "No se puede abrir el documento."},
    {IDS_DOC_FAILED_TO_SAVE, "No se puede guardar el documento."},
    {IDS_DOC_MACRO_NESTED_TOO_DEEP, "La macro anidaría demasiados niveles de macros."},
    {IDS_DOC_SAVED_AS, "Guardado como %1"},
    {IDS_VALIDATE_NOT_UNSIGNED, "Escriba un entero positivo."},
    {IDS_VALIDATE_RANGE, "Escriba un entero entre %1 y %2."},
    {IDS_VALIDATE_MAX_CHARS, "Escriba no más de %1 caracteres."},
    {AFX_IDS_APP_TITLE, "Kestrune"},
    {AFX_IDS_IDLEMESSAGE, "Listo"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
});

// Compares each row with the one before it. An id equal to its predecessor fails as well as a
// smaller one: 40000, 40001, 40001 gives false at the third row.
constexpr bool IsSortedById() {
  for (size_t i = 1; i < kStrings.size(); ++i) {
    if (kStrings[i - 1].nId >= kStrings[i].nId) return false;
  }
  return true;
}
// Stops the build when a new row is put out of place. FindNativeString searches by halves, so in
// an unsorted table it could miss a row that is there, and GetStringTableIds promises id order.
static_assert(IsSortedById(), "the string table must stay sorted by id, without duplicates");

// The Spanish text, which stands with the id.
const char* FindNativeString(UINT nId) {
  // Finds the first row whose id is not below nId. Asked for 40002, it passes 40000 and 40001 and
  // stops at the row of 40010, so landing on a row does not yet mean that the id was found.
  auto it =
      std::lower_bound(kStrings.begin(), kStrings.end(), nId, [](const STRINGDEF& s, UINT id) { return s.nId < id; });
  if (it != kStrings.end() && it->nId == nId) return it->text;
  // An id absent from the table may be a command's, whose prompt serves as its string. The table
  // is asked first, so a row there would hide the prompt of a command with the same id.
  const COMMANDDEF* pCommand = FindCommand(nId);
  return pCommand != nullptr ? pCommand->pszPrompt : nullptr;
}

}  // namespace

const char* LoadResourceString(UINT nId) { return LoadResourceString(nId, GetTextLanguage()); }

const char* LoadResourceString(UINT nId, std::string_view strLanguage) {
  const char* pszNative = FindNativeString(nId);
  // An id without a Spanish text has no string in other languages either, even if a text set names
  // it.
  if (pszNative == nullptr) return nullptr;
  // Null here for Spanish itself, for a language without a set and for a text its set lacks; all
  // three cases end in the Spanish text.
  const char* pszTranslated = FindTranslatedString(nId, strLanguage);
  return pszTranslated != nullptr ? pszTranslated : pszNative;
}

// Maps the ids after ID_FILE_MRU_FILE2, up to and including ID_FILE_MRU_LAST, to
// ID_FILE_MRU_FILE2, so one line in a language's set covers them. Other ids pass unchanged.
// LoadResourceString looks for the Spanish text with the unmapped id, so each of those ids still
// needs its own text there.
const char* FindTranslatedString(UINT nId, std::string_view strLanguage) {
  // The recently-used files beyond the second share its prompt.
  const UINT nTextId = nId > ID_FILE_MRU_FILE2 && nId <= ID_FILE_MRU_LAST ? ID_FILE_MRU_FILE2 : nId;
  // Asks for the string part, so a menu text kept under the same id is not taken for the prompt.
  return FindTranslatedText(nTextId, TEXTPART_STRING, strLanguage);
}

// Copies the ids in table order, which the static_assert makes ascending and free of duplicates.
// Ids that have only a command's prompt are left out, though LoadResourceString answers to them
// too.
std::vector<UINT> GetStringTableIds() {
  std::vector<UINT> ids;
  for (const STRINGDEF& string : kStrings) ids.push_back(string.nId);
  return ids;
}

// Drops nField leading fields, then cuts at the next line feed. For field 4 of the Spanish
// document string it drops four parts, the last being "Archivos de Kestrune", and returns ".?tc".
std::string GetResourceStringField(UINT nId, int nField) {
  const char* text = LoadResourceString(nId);
  // A negative field number counts as missing; without this test the loop would not run and field
  // 0 would come back.
  if (text == nullptr || nField < 0) return {};
  std::string_view rest(text);
  for (int i = 0; i < nField; ++i) {
    size_t nl = rest.find('\n');
    // The string has fewer line feeds than nField asks for: one line feed makes fields 0 and 1, so
    // a request for field 2 ends here.
    if (nl == std::string_view::npos) return {};
    // The extra one steps over the line feed itself; without it the next search would find the
    // same one again.
    rest.remove_prefix(nl + 1);
  }
  // In the last field find gives npos, and substr then takes all that is left. A field between two
  // adjacent line feeds comes back empty, just like a missing one.
  return std::string(rest.substr(0, rest.find('\n')));
}

std::string GetCommandPrompt(UINT nId) { return GetResourceStringField(nId, 0); }

// Empty, not a copy of the prompt, when the string has no line feed, so a caller can tell that
// there is no tool tip.
std::string GetCommandToolTip(UINT nId) { return GetResourceStringField(nId, 1); }

// Goes through the text once and does not rescan what it has put in, so an argument that itself
// holds "%2", such as a file name, stays as given. A place may occur more than once:
// IDS_MACRO_TOO_MANY_PINS uses %1 for both limits. With "8" and "3", "%1 filas, %2 fallan" becomes
// "8 filas, 3 fallan".
std::string FormatResourceString(UINT nId, const std::vector<std::string>& args) {
  const char* pszText = LoadResourceString(nId);
  if (pszText == nullptr) return {};
  std::string result;
  for (const char* p = pszText; *p != '\0'; ++p) {
    // Turns the digit into a 0-based index, '1' giving 0, and uses args.size() to mean that no
    // place begins here. Reading p[1] stays within the text since p[0] is not the terminator: in
    // "100 %" it sees the closing zero, and the sign is copied. Only one digit counts, so "%12" is
    // the first argument followed by "2".
    const size_t nArg = p[0] == '%' && p[1] >= '1' && p[1] <= '9' ? static_cast<size_t>(p[1] - '1') : args.size();
    // One test covers both an ordinary character and a place beyond the arguments: with a single
    // argument, %2 gives index 1, which is not below 1, and is copied as it stands.
    if (nArg < args.size()) {
      result += args[nArg];
      // Moves on to the digit, which the loop's own step then passes; otherwise it would be copied
      // after the argument.
      ++p;
    } else {
      result += *p;
    }
  }
  return result;
}

// Looks the text up at each use, not when the object is made, so a constant made before the
// language is chosen still comes out in the chosen one.
const char* CResourceText::c_str() const {
  const char* pszText = LoadResourceString(nId);
  // The struct's operators join and compare this pointer with std::string, which must not be given
  // a null one, so an unknown id reads as an empty text.
  return pszText != nullptr ? pszText : "";
}
