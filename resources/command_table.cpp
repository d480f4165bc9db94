/*
 * Keeps the program's commands and menu popups in two compile-time tables and answers lookups by
 * id. The small constexpr helpers at the top build the key, button and recent-file parts of the
 * rows; the checks after the tables then stop the build if an id repeats or the recent-file range
 * has the wrong length. Nothing here changes at run time, so spans and row pointers handed out
 * stay valid for the whole run. The text getters start from the row, ask the text set for a
 * translation in the wanted language and fall back to the Spanish text written in the row. The
 * forms without a language argument only add the current language and pass the call on.
 */
#include "resources/command_table.h"

#include <array>

#include "resources/ids.h"
#include "resources/text_set.h"

namespace {

// A key pressed with no modifier, such as VK_F8 for the simulator's step. These helpers leave
// FVIRTKEY out, because KEYDEF::key is by definition a virtual-key code.
constexpr KEYDEF Key(UINT key) { return {0, key}; }
// Letters must be given in upper case, since the character code doubles as the virtual-key code.
// Ctrl('N') holds 0x4E, the N key; a lower-case 'n' would be 0x6E, which Win32 reads as the
// decimal key of the numeric pad.
constexpr KEYDEF Ctrl(UINT key) { return {FCONTROL, key}; }
constexpr KEYDEF Shift(UINT key) { return {FSHIFT, key}; }
constexpr KEYDEF Alt(UINT key) { return {FALT, key}; }
// Both modifier bits share one field: 0x08 | 0x04 gives 0x0C. Redo uses this for its second key,
// Ctrl+Shift+Z beside Ctrl+Y.
constexpr KEYDEF CtrlShift(UINT key) { return {FCONTROL | FSHIFT, key}; }

// The menu and the toolbar group their commands independently, so each has its own separator bit
// and a row sets the one it needs, or both. Print sets both (0x01 | 0x02 = 0x03), Exit only the
// menu's, and Open only the toolbar's.
constexpr UINT kItemGap = CMDF_SEPARATOR_BEFORE_ITEM;
constexpr UINT kButtonGap = CMDF_SEPARATOR_BEFORE_BUTTON;

// The image index, not the row's place in kCommands, sets where the button stands. Print is listed
// before Undo because of the menus, yet it has image 8 and Undo has image 6, so Undo comes first
// on the bar. Moving a row therefore leaves the toolbar alone, while changing an index picks
// another picture and another place.
constexpr BUTTONDEF Standard(int nImage) { return {IDR_TOOLBAR_STANDARD, nImage}; }
// Images 0 to 23 are each used by one row. Two of them, 4 and 5, belong to the simulator's step
// and reset, whose rows stand with the Circuito menu because they have menu items too; look there
// before taking an index for free.
constexpr BUTTONDEF Palette(int nImage) { return {IDR_SYMBOL_PALETTE, nImage}; }
// Images 0 to 14 are each used by one row, here in the same order as the rows. Image 0 is the
// place that the face box occupies.
constexpr BUTTONDEF TextBar(int nImage) { return {IDR_TEXT_FORMAT, nImage}; }

// Shared by all sixteen recent-file rows. It has no "\n" part, so it gives a status prompt and no
// tool tip.
constexpr const char* kOpenRecent = "Abrir este documento";

// A recently-used file's command beyond the first: the menu makes its item from the list.
constexpr COMMANDDEF RecentFile(UINT nId) { return {.nId = nId, .nTarget = CMDTARGET_APP, .pszPrompt = kOpenRecent}; }

// Array order is the order on the menu bar, while the rows of kCommands refer to a popup by its
// id. Each nMenu used there is one of these five ids. A new popup needs its IDM_ constant and a
// row here before commands can name it.
constexpr std::array kMenuPopups = std::to_array<MENUPOPUPROW>({
    {IDM_FILE, "&Archivo"},
    {IDM_EDIT, "&Edición"},
    {IDM_VIEW, "&Ver"},
    {IDM_CIRCUIT, "&Circuito"},
    {IDM_HELP, "Ay&uda"},
});

// Within a popup the items follow row order, so moving a row moves its menu item. The designators
// must keep the member order of COMMANDDEF, for instance bCheckable before nFlags, or the row does
// not compile; members left out take their defaults, which mean no menu, no prompt, no key and no
// button. The key after "\t" is only text: a new shortcut has to be changed both there and in
// keys. Undo shows Ctrl+Z, also answers to Alt+Backspace, and its third key stays 0, meaning none.
constexpr std::array kCommands = std::to_array<COMMANDDEF>({
    // ---- Archivo ----
    {.nId = ID_FILE_NEW,
     .nTarget = CMDTARGET_APP,
     .nMenu = IDM_FILE,
     .pszMenuText = "&Nuevo\tCtrl+N",
     .pszPrompt = "Crear un documento nuevo\nNuevo",
     .keys = {Ctrl('N')},
     .button = Standard(0)},
    {.nId = ID_FILE_OPEN,
     .nTarget = CMDTARGET_APP,
     .nMenu = IDM_FILE,
     .pszMenuText = "&Abrir...\tCtrl+O",
     .pszPrompt = "Abrir un documento existente\nAbrir",
     .keys = {Ctrl('O')},
     .nFlags = kButtonGap,
     .button = Standard(1)},
    {.nId = ID_FILE_SAVE,
     .nTarget = CMDTARGET_DOCUMENT,
     .nMenu = IDM_FILE,
     .pszMenuText = "&Guardar\tCtrl+S",
     .pszPrompt = "Guardar el documento activo\nGuardar",
     .keys = {Ctrl('S')},
     .button = Standard(2)},
    {.nId = ID_FILE_SAVE_AS,
     .nTarget = CMDTARGET_DOCUMENT,
     .nMenu = IDM_FILE,
     .pszMenuText = "Guardar co&mo...",
     .pszPrompt = "Guardar el documento activo con un nombre nuevo\nGuardar como"},
    {.nId = ID_FILE_EXPORT_TIMING,
     .nTarget = CMDTARGET_TIMING,
     .nMenu = IDM_FILE,
     .pszMenuText = "&Exportar cronograma...",
     .pszPrompt = "Guardar el cronograma como VCD o CSV\nExportar cronograma"},
    {.nId = ID_FILE_EXPORT_PICTURE,
     .nTarget = CMDTARGET_PICTURE,
     .nMenu = IDM_FILE,
     .pszMenuText = "Ex&portar imagen...",
     .pszPrompt = "Guardar como imagen PNG o SVG la selección, o todo el dibujo si no hay selección\nExportar imagen"},
    {.nId = ID_FILE_PRINT,
     .nTarget = CMDTARGET_FRAME,
     .nMenu = IDM_FILE,
     .pszMenuText = "&Imprimir...\tCtrl+P",
     .pszPrompt = "Imprimir el documento activo\nImprimir",
     .keys = {Ctrl('P')},
     .nFlags = kItemGap | kButtonGap,
     .button = Standard(8)},
    {.nId = ID_FILE_PRINT_PREVIEW,
     .nTarget = CMDTARGET_FRAME,
     .nMenu = IDM_FILE,
     .pszMenuText = "&Vista previa de impresión",
     .pszPrompt = "Mostrar páginas completas\nVista previa de impresión"},
    {.nId = ID_FILE_PRINT_SETUP,
     .nTarget = CMDTARGET_FRAME,
     .nMenu = IDM_FILE,
     .pszMenuText = "&Configurar impresión...",
     .pszPrompt = "Cambiar las opciones de impresora y de impresión\nConfigurar impresión"},
    // Stands in for the recently-used files until there are some.
    {.nId = ID_FILE_MRU_FILE1,
     .nTarget = CMDTARGET_APP,
     .nMenu = IDM_FILE,
     .pszMenuText = "Archivo reciente",
     .pszPrompt = kOpenRecent,
     .nFlags = kItemGap | CMDF_GRAYED},
    {.nId = ID_APP_EXIT,
     .nTarget = CMDTARGET_APP,
     .nMenu = IDM_FILE,
     .pszMenuText = "&Salir",
     .pszPrompt = "Salir de la aplicación; permite guardar documentos\nSalir",
     .nFlags = kItemGap},
    // ---- Edición ----
    {.nId = ID_EDIT_UNDO,
     .nTarget = CMDTARGET_UNDO,
     .nMenu = IDM_EDIT,
     .pszMenuText = "&Deshacer\tCtrl+Z",
     .pszPrompt = "Deshacer la última acción\nDeshacer",
     .keys = {Ctrl('Z'), Alt(VK_BACK)},
     .button = Standard(6)},
    {.nId = ID_EDIT_REDO,
     .nTarget = CMDTARGET_UNDO,
     .nMenu = IDM_EDIT,
     .pszMenuText = "&Rehacer\tCtrl+Y",
     .pszPrompt = "Rehacer la última acción deshecha\nRehacer",
     .keys = {Ctrl('Y'), CtrlShift('Z')},
     .button = Standard(7)},
    {.nId = ID_EDIT_CUT,
     .nTarget = CMDTARGET_CLIPBOARD,
     .nMenu = IDM_EDIT,
     .pszMenuText = "Cor&tar\tCtrl+X",
     .pszPrompt = "Cortar la selección y la coloca en el Portapapeles\nCortar",
     .keys = {Ctrl('X'), Shift(VK_DELETE)},
     .nFlags = kItemGap | kButtonGap,
     .button = Standard(3)},
    {.nId = ID_EDIT_COPY,
     .nTarget = CMDTARGET_CLIPBOARD,
     .nMenu = IDM_EDIT,
     .pszMenuText = "&Copiar\tCtrl+C",
     .pszPrompt = "Copiar la selección y la coloca en el Portapapeles\nCopiar",
     .keys = {Ctrl('C'), Ctrl(VK_INSERT)},
     .button = Standard(4)},
    {.nId = ID_EDIT_PASTE,
     .nTarget = CMDTARGET_CLIPBOARD,
     .nMenu = IDM_EDIT,
     .pszMenuText = "&Pegar\tCtrl+V",
     .pszPrompt = "Insertar el contenido del Portapapeles\nPegar",
     .keys = {Ctrl('V'), Shift(VK_INSERT)},
     .button = Standard(5)},
    {.nId = ID_EDIT_SELECT_ALL,
     .nTarget = CMDTARGET_CLIPBOARD,
     .nMenu = IDM_EDIT,
     .pszMenuText = "&Seleccionar todo\tCtrl+A",
     .pszPrompt = "Seleccionar todo el documento\nSeleccionar todo",
     .keys = {Ctrl('A')},
     .nFlags = kItemGap},
    // ---- Ver ----
    {.nId = ID_VIEW_TOOLBAR,
     .nTarget = CMDTARGET_FRAME,
     .nMenu = IDM_VIEW,
     .pszMenuText = "Barra de &herramientas",
     .pszPrompt = "Mostrar u ocultar la barra de herramientas\nAlternar barra de herramientas",
     .bCheckable = true},
    {.nId = ID_VIEW_STATUS_BAR,
     .nTarget = CMDTARGET_FRAME,
     .nMenu = IDM_VIEW,
     .pszMenuText = "Barra de &estado",
     .pszPrompt = "Mostrar u ocultar la barra de estado\nAlternar barra de estado",
     .bCheckable = true},
    {.nId = ID_VIEW_ZOOM_IN,
     .nTarget = CMDTARGET_ZOOM,
     .nMenu = IDM_VIEW,
     .pszMenuText = "&Acercar\tCtrl++",
     .pszPrompt = "Muestra el dibujo más grande\nAcercar",
     .keys = {Ctrl(VK_ADD), Ctrl(VK_OEM_PLUS)},
     .nFlags = kItemGap},
    {.nId = ID_VIEW_ZOOM_OUT,
     .nTarget = CMDTARGET_ZOOM,
     .nMenu = IDM_VIEW,
     .pszMenuText = "A&lejar\tCtrl+-",
     .pszPrompt = "Muestra el dibujo más pequeño\nAlejar",
     .keys = {Ctrl(VK_OEM_MINUS)}},
    {.nId = ID_VIEW_ZOOM_ACTUAL,
     .nTarget = CMDTARGET_ZOOM,
     .nMenu = IDM_VIEW,
     .pszMenuText = "&Tamaño real\tCtrl+0",
     .pszPrompt = "Muestra el dibujo a su tamaño real (100 %)\nTamaño real",
     .keys = {Ctrl('0')}},
    {.nId = ID_VIEW_ZOOM_FIT,
     .nTarget = CMDTARGET_ZOOM,
     .nMenu = IDM_VIEW,
     .pszMenuText = "&Ver todo el dibujo\tInicio",
     .pszPrompt = "Muestra todo el dibujo en la ventana\nVer todo el dibujo",
     .keys = {Key(VK_HOME)}},
    {.nId = ID_VIEW_TIMING,
     .nTarget = CMDTARGET_TIMING,
     .nMenu = IDM_VIEW,
     .pszMenuText = "&Cronograma",
     .pszPrompt = "Mostrar u ocultar el cronograma de las señales\nCronograma",
     .bCheckable = true,
     .nFlags = kItemGap},
    {.nId = ID_TIMING_CLEAR,
     .nTarget = CMDTARGET_TIMING,
     .nMenu = IDM_VIEW,
     .pszMenuText = "B&orrar cronograma",
     .pszPrompt = "Vaciar el cronograma\nBorrar cronograma"},
    // ---- Circuito ----
    {.nId = ID_CIRCUIT_ANALYSE,
     .nTarget = CMDTARGET_ANALYSIS,
     .nMenu = IDM_CIRCUIT,
     .pszMenuText = "&Analizar circuito...",
     .pszPrompt = "Tabla de verdad, expresiones y mapa de Karnaugh del circuito\nAnalizar circuito"},
    {.nId = ID_CIRCUIT_TEST_VECTORS,
     .nTarget = CMDTARGET_VECTORS,
     .nMenu = IDM_CIRCUIT,
     .pszMenuText = "Probar con &vectores...",
     .pszPrompt = "Prueba el circuito con un archivo de vectores y muestra qué filas fallan\nProbar con vectores"},
    {.nId = ID_SIMULATOR_STEP,
     .nTarget = CMDTARGET_SIMULATOR,
     .nMenu = IDM_CIRCUIT,
     .pszMenuText = "&Paso\tF8",
     .pszPrompt = "Da un paso lógico del circuito con el simulador parado\nPaso",
     .keys = {Key(VK_F8)},
     .nFlags = kItemGap,
     .button = Palette(4)},
    {.nId = ID_SIMULATOR_RESET,
     .nTarget = CMDTARGET_SIMULATOR,
     .nMenu = IDM_CIRCUIT,
     .pszMenuText = "&Reiniciar\tCtrl+R",
     .pszPrompt = "Pone todos los valores a 0 y los generadores de pulsos en su principio; los bits y los números "
                  "puestos se quedan\nReiniciar",
     .keys = {Ctrl('R')},
     .button = Palette(5)},
    // ---- Ayuda ----
    {.nId = ID_HELP_MANUAL,
     .nTarget = CMDTARGET_APP,
     .nMenu = IDM_HELP,
     .pszMenuText = "&Manual del usuario",
     .pszPrompt = "Abrir el manual del usuario\nManual del usuario"},
    {.nId = ID_APP_ABOUT,
     .nTarget = CMDTARGET_APP,
     .nMenu = IDM_HELP,
     .pszMenuText = "&Acerca de Kestrune...",
     .pszPrompt = "Mostrar la información del programa, el número de versión y el aviso de derechos\nAcerca de",
     .nFlags = kButtonGap,
     .button = Standard(9)},

    // ---- The symbol palette ----
    {.nId = ID_TOOL_SELECT,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Selecciona y desplaza\nSelección Punto",
     .bCheckable = true,
     .button = Palette(0)},
    // The drawing becomes a macro, or macro mode ends; pressed in macro mode.
    {.nId = ID_CREATE_MACRO, .nTarget = CMDTARGET_MACRO, .bCheckable = true, .button = Palette(1)},
    {.nId = ID_SIMULATOR,
     .nTarget = CMDTARGET_SIMULATOR,
     .pszPrompt = "Activa el simulador\nSimulador",
     .bCheckable = true,
     .button = Palette(2)},
    {.nId = ID_SIMULATOR_SPEED,
     .nTarget = CMDTARGET_SIMULATOR,
     .pszPrompt = "Fecuencia de la simulación\nFrecuencia Simulador",
     .nFlags = kButtonGap,
     .button = Palette(3)},
    {.nId = ID_TOOL_DELETE_SYMBOL,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Suprime un símbolo\nSuprime Símbolo",
     .bCheckable = true,
     .nFlags = kButtonGap,
     .button = Palette(6)},
    {.nId = ID_TOOL_DELETE_LINK,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Suprime una conexión\nSuprime Conexión",
     .bCheckable = true,
     .button = Palette(7)},
    {.nId = ID_TOOL_DATA,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo BINARIO\nSímbolo BINARIO",
     .bCheckable = true,
     .nFlags = kButtonGap,
     .button = Palette(8)},
    {.nId = ID_TOOL_PULSE,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo PULSO\nSímbolo PULSO",
     .bCheckable = true,
     .button = Palette(9)},
    {.nId = ID_TOOL_CONTACTOR,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo CONTACTOR\nSímbolo CONTACTOR",
     .bCheckable = true,
     .nFlags = kButtonGap,
     .button = Palette(10)},
    {.nId = ID_TOOL_NOT,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo NOT\nSímbolo NOT",
     .bCheckable = true,
     .button = Palette(11)},
    {.nId = ID_TOOL_AND,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo AND\nSímbolo AND",
     .bCheckable = true,
     .button = Palette(12)},
    {.nId = ID_TOOL_OR,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo OR\nSímbolo OR",
     .bCheckable = true,
     .button = Palette(13)},
    {.nId = ID_TOOL_NAND,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo NAND\nSímbolo NAND",
     .bCheckable = true,
     .button = Palette(14)},
    {.nId = ID_TOOL_NOR,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo NOR\nSímbolo NOR",
     .bCheckable = true,
     .button = Palette(15)},
    {.nId = ID_TOOL_XOR,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo XOR\nSímbolo XOR",
     .bCheckable = true,
     .button = Palette(16)},
    {.nId = ID_TOOL_DECODER4,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo DECODER 4\nSímbolo DECODER 4",
     .bCheckable = true,
     .button = Palette(17)},
    {.nId = ID_TOOL_ENCODER4,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo ENCODER 4\nSímbolo ENCODER 4",
     .bCheckable = true,
     .button = Palette(18)},
    {.nId = ID_TOOL_ENCODER8,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea un símbolo ENCODER 8\nSímbolo ENCODER 8",
     .bCheckable = true,
     .button = Palette(19)},
    // Opens a macro file whose symbol becomes the prototype.
    {.nId = ID_TOOL_MACRO,
     .nTarget = CMDTARGET_MACRO,
     .pszPrompt = "Crea un símbolo MACRO\nSímbolo MACRO",
     .button = Palette(20)},
    {.nId = ID_TOOL_LINK,
     .nTarget = CMDTARGET_VIEW,
     .pszPrompt = "Crea una CONEXION entre símbolo\nCONEXION",
     .bCheckable = true,
     .button = Palette(21)},
    {.nId = ID_TOOL_TEXT, .nTarget = CMDTARGET_VIEW, .bCheckable = true, .button = Palette(22)},
    {.nId = ID_TOOL_PROBE,
     .nTarget = CMDTARGET_PROBE,
     .pszPrompt = "Pone o quita una sonda en la salida de un símbolo\nSonda",
     .bCheckable = true,
     .nFlags = kButtonGap,
     .button = Palette(23)},

    // ---- The text-format bar: no prompts; the face box takes the first button's place ----
    {.nId = ID_TEXT_FACE, .nTarget = CMDTARGET_NONE, .button = TextBar(0)},
    {.nId = ID_TEXT_GROW, .nTarget = CMDTARGET_TEXT_FORMAT, .button = TextBar(1)},
    {.nId = ID_TEXT_SHRINK, .nTarget = CMDTARGET_TEXT_FORMAT, .button = TextBar(2)},
    {.nId = ID_TEXT_SAME_SIZE, .nTarget = CMDTARGET_TEXT_FORMAT, .button = TextBar(3)},
    {.nId = ID_TEXT_ALIGN_LEFT, .nTarget = CMDTARGET_TEXT_FORMAT, .nFlags = kButtonGap, .button = TextBar(4)},
    {.nId = ID_TEXT_ALIGN_CENTER, .nTarget = CMDTARGET_TEXT_FORMAT, .button = TextBar(5)},
    {.nId = ID_TEXT_ALIGN_RIGHT, .nTarget = CMDTARGET_TEXT_FORMAT, .button = TextBar(6)},
    {.nId = ID_TEXT_BOLD,
     .nTarget = CMDTARGET_TEXT_FORMAT,
     .bCheckable = true,
     .nFlags = kButtonGap,
     .button = TextBar(7)},
    {.nId = ID_TEXT_ITALIC, .nTarget = CMDTARGET_TEXT_FORMAT, .bCheckable = true, .button = TextBar(8)},
    {.nId = ID_TEXT_UNDERLINE, .nTarget = CMDTARGET_TEXT_FORMAT, .bCheckable = true, .button = TextBar(9)},
    {.nId = ID_TEXT_STRIKEOUT, .nTarget = CMDTARGET_TEXT_FORMAT, .bCheckable = true, .button = TextBar(10)},
    {.nId = ID_TEXT_TRANSPARENT,
     .nTarget = CMDTARGET_TEXT_FORMAT,
     .bCheckable = true,
     .nFlags = kButtonGap,
     .button = TextBar(11)},
    {.nId = ID_TEXT_COLOR, .nTarget = CMDTARGET_TEXT_FORMAT, .button = TextBar(12)},
    {.nId = ID_TEXT_BACK_COLOR, .nTarget = CMDTARGET_TEXT_FORMAT, .button = TextBar(13)},
    {.nId = ID_TEXT_FRAME, .nTarget = CMDTARGET_TEXT_FORMAT, .bCheckable = true, .button = TextBar(14)},

    // ---- Keys and prompts only ----
    // Pane switching is kept for its keys; the window has one pane, so nobody takes it.
    {.nId = ID_NEXT_PANE,
     .nTarget = CMDTARGET_NONE,
     .pszPrompt = "Cambiar al siguiente panel de la ventana\nPanel siguiente",
     .keys = {Key(VK_F6)}},
    {.nId = ID_PREV_PANE,
     .nTarget = CMDTARGET_NONE,
     .pszPrompt = "Cambiar al panel anterior de la ventana\nPanel anterior",
     .keys = {Shift(VK_F6)}},
    // The recently-used files beyond the first, as the File menu lists them.
    RecentFile(ID_FILE_MRU_FILE2),
    RecentFile(ID_FILE_MRU_FILE3),
    RecentFile(ID_FILE_MRU_FILE4),
    RecentFile(ID_FILE_MRU_FILE4 + 1),
    RecentFile(ID_FILE_MRU_FILE4 + 2),
    RecentFile(ID_FILE_MRU_FILE4 + 3),
    RecentFile(ID_FILE_MRU_FILE4 + 4),
    RecentFile(ID_FILE_MRU_FILE4 + 5),
    RecentFile(ID_FILE_MRU_FILE4 + 6),
    RecentFile(ID_FILE_MRU_FILE4 + 7),
    RecentFile(ID_FILE_MRU_FILE4 + 8),
    RecentFile(ID_FILE_MRU_FILE4 + 9),
    RecentFile(ID_FILE_MRU_FILE4 + 10),
    RecentFile(ID_FILE_MRU_FILE4 + 11),
    RecentFile(ID_FILE_MRU_FILE16),
});

// Runs during compilation only, through the static_assert below, so comparing every pair of rows
// costs nothing when the program runs. Only nId is compared; keys and button images are outside
// this check.
constexpr bool HasUniqueIds() {
  // The inner loop starts one past the outer one, so a row is not compared with itself and each
  // pair is seen once. With ids 7, 9, 7 the first pass compares 7 with 9, then 7 with 7, and
  // returns false.
  for (size_t i = 0; i < kCommands.size(); ++i)
    for (size_t j = i + 1; j < kCommands.size(); ++j)
      if (kCommands[i].nId == kCommands[j].nId) return false;
  return true;
}
// FindCommand returns the first match, so a second row with the same id could never be reached. A
// command that appears in both a menu and a toolbar must therefore carry both in its single row.
static_assert(HasUniqueIds(), "each command has one row");
// The rows above write files 5 to 15 as ID_FILE_MRU_FILE4 + 1 to + 11, which is right only while
// the ids run without a gap up to the sixteenth: 4 + 12 = 16. If the ids are renumbered or the
// list grows, this stops the build until the rows are adapted.
static_assert(ID_FILE_MRU_FILE4 + 12 == ID_FILE_MRU_FILE16, "sixteen recently-used files");

}  // namespace

// The span views the static array itself without copying, so a caller may keep it, and the address
// of a row taken from it equals the one FindCommand returns.
std::span<const COMMANDDEF> GetCommandTable() { return kCommands; }

std::span<const MENUPOPUPROW> GetMenuPopupTable() { return kMenuPopups; }

// A linear scan from the first row; the rows are sorted for the menus and not by id, so a binary
// search would not work here. The pointer refers to the table's own row, and the caller must not
// free it.
const COMMANDDEF* FindCommand(UINT nId) {
  for (const COMMANDDEF& command : kCommands)
    if (command.nId == nId) return &command;
  return nullptr;
}

// The current language is read on each call, so after a language change the next call gives the
// new text. Strings returned earlier are copies and keep the old one, so whoever holds them has to
// ask again.
std::string GetCommandMenuText(UINT nId) { return GetCommandMenuText(nId, GetTextLanguage()); }

// The row decides whether there is a text at all, and the translation only replaces it. A command
// that has no menu item gives an empty string in every language, even if the text set had an entry
// for it.
std::string GetCommandMenuText(UINT nId, std::string_view strLanguage) {
  const COMMANDDEF* pCommand = FindCommand(nId);
  // The row pointer has to be tested before its member is read. The second test covers commands
  // such as ID_TOOL_SELECT, which have a row but no menu text, and keeps a null pointer from
  // reaching the std::string result, where it would be undefined behaviour.
  if (pCommand == nullptr || pCommand->pszMenuText == nullptr) return "";
  // One id can have several texts, and TEXTPART_MENU asks for the menu one. A null result means no
  // translation was found, and the Spanish text of the row is used instead, so a missing entry
  // never leaves a menu item blank.
  const char* pszTranslated = FindTranslatedText(nId, TEXTPART_MENU, strLanguage);
  return pszTranslated != nullptr ? pszTranslated : pCommand->pszMenuText;
}

std::string GetMenuPopupText(UINT nIdm) { return GetMenuPopupText(nIdm, GetTextLanguage()); }

// Popups have no COMMANDDEF, so FindCommand cannot find them and this function searches their own
// table. For 32901 it passes over 32900, stops at the second row and, without a translation,
// returns "&Edición".
std::string GetMenuPopupText(UINT nIdm, std::string_view strLanguage) {
  for (const MENUPOPUPROW& popup : kMenuPopups) {
    // The translation is looked up only after the id has matched, so an id that belongs to some
    // other string gives an empty result here and not that string's text.
    if (popup.nId != nIdm) continue;
    // A popup's caption is filed as TEXTPART_STRING, unlike a command's menu text; asking with the
    // wrong part would miss the translation and fall back to Spanish.
    const char* pszTranslated = FindTranslatedText(nIdm, TEXTPART_STRING, strLanguage);
    return pszTranslated != nullptr ? pszTranslated : popup.pszText;
  }
  // Reached only when no popup has the id, for instance when a command's id is passed by mistake.
  return "";
}
