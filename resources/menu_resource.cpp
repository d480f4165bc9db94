#include "resources/menu_resource.h"

#include "resources/ids.h"

namespace {

MENUITEMDEF Item(const char* text, UINT nID) { return {MENUITEMDEF::Command, text, nID, false}; }
MENUITEMDEF GrayedItem(const char* text, UINT nID) { return {MENUITEMDEF::Command, text, nID, true}; }
MENUITEMDEF Separator() { return {MENUITEMDEF::Separator, "", 0, false}; }

}  // namespace

const MENUDEF* FindMenuResource(UINT nId) {
  static const MENUDEF kMainMenu{IDR_MAINFRAME,
                                 {
                                     {"&Archivo",
                                      {
                                          Item("&Nuevo\tCtrl+N", ID_FILE_NEW),
                                          Item("&Abrir...\tCtrl+O", ID_FILE_OPEN),
                                          Item("&Guardar\tCtrl+S", ID_FILE_SAVE),
                                          Item("Guardar &como...", ID_FILE_SAVE_AS),
                                          Item("&Exportar cronograma...", ID_FILE_EXPORT_TIMING),
                                          Separator(),
                                          Item("&Imprimir...\tCtrl+P", ID_FILE_PRINT),
                                          Item("&Vista previa de impresión", ID_FILE_PRINT_PREVIEW),
                                          Item("&Configurar impresión...", ID_FILE_PRINT_SETUP),
                                          Separator(),
                                          // Stands in for the recently-used files until there are some.
                                          GrayedItem("Archivo reciente", ID_FILE_MRU_FILE1),
                                          Separator(),
                                          Item("&Salir", ID_APP_EXIT),
                                      }},
                                     {"&Edición",
                                      {
                                          Item("&Deshacer\tCtrl+Z", ID_EDIT_UNDO),
                                          Item("&Rehacer\tCtrl+Y", ID_EDIT_REDO),
                                          Separator(),
                                          Item("Cor&tar\tCtrl+X", ID_EDIT_CUT),
                                          Item("&Copiar\tCtrl+C", ID_EDIT_COPY),
                                          Item("&Pegar\tCtrl+V", ID_EDIT_PASTE),
                                          Separator(),
                                          Item("Seleccionar &todo\tCtrl+A", ID_EDIT_SELECT_ALL),
                                      }},
                                     {"&Ver",
                                      {
                                          Item("&Barra de herramientas", ID_VIEW_TOOLBAR),
                                          Item("&Barra de estado", ID_VIEW_STATUS_BAR),
                                          Separator(),
                                          Item("A&cercar\tCtrl++", ID_VIEW_ZOOM_IN),
                                          Item("A&lejar\tCtrl+-", ID_VIEW_ZOOM_OUT),
                                          Item("&Tamaño real\tCtrl+0", ID_VIEW_ZOOM_ACTUAL),
                                          Item("&Ver todo el dibujo\tInicio", ID_VIEW_ZOOM_FIT),
                                          Separator(),
                                          Item("&Cronograma", ID_VIEW_TIMING),
                                          Item("B&orrar cronograma", ID_TIMING_CLEAR),
                                      }},
                                     {"Ay&uda",
                                      {
                                          Item("&Acerca de Kestrune...", ID_APP_ABOUT),
                                      }},
                                 }};
  return nId == kMainMenu.nId ? &kMainMenu : nullptr;
}

const std::vector<ACCELDEF>* FindAcceleratorResource(UINT nId) {
  static const std::vector<ACCELDEF> kMainAccelerators{
      {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
      {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
      {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
      {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
      {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
      {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
      {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
      {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
      {FVIRTKEY | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
      {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
      {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
      {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
      {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
      {FVIRTKEY, VK_F6, ID_NEXT_PANE},
      {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
      {FVIRTKEY | FCONTROL, VK_ADD, ID_VIEW_ZOOM_IN},
      {FVIRTKEY | FCONTROL, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
      {FVIRTKEY | FCONTROL, VK_OEM_MINUS, ID_VIEW_ZOOM_OUT},
      {FVIRTKEY | FCONTROL, '0', ID_VIEW_ZOOM_ACTUAL},
      {FVIRTKEY, VK_HOME, ID_VIEW_ZOOM_FIT},
      {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
      {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
  };
  return nId == IDR_MAINFRAME ? &kMainAccelerators : nullptr;
}

const TOOLBARDEF* FindToolBarResource(UINT nId) {
  static const TOOLBARDEF kToolBars[] = {
      {IDR_TOOLBAR_STANDARD,
       {16, 15},
       {ID_FILE_NEW, ID_SEPARATOR, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
        ID_EDIT_UNDO, ID_EDIT_REDO, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT}},
      {IDR_SYMBOL_PALETTE, {25, 24}, {ID_TOOL_SELECT,     ID_CREATE_MACRO,  ID_SIMULATOR,          ID_SEPARATOR,
                                      ID_SIMULATOR_SPEED, ID_SEPARATOR,     ID_TOOL_DELETE_SYMBOL, ID_TOOL_DELETE_LINK,
                                      ID_SEPARATOR,       ID_TOOL_DATA,     ID_TOOL_PULSE,         ID_SEPARATOR,
                                      ID_TOOL_CONTACTOR,  ID_TOOL_NOT,      ID_TOOL_AND,           ID_TOOL_OR,
                                      ID_TOOL_NAND,       ID_TOOL_NOR,      ID_TOOL_XOR,           ID_TOOL_DECODER4,
                                      ID_TOOL_ENCODER4,   ID_TOOL_ENCODER8, ID_TOOL_MACRO,         ID_TOOL_LINK,
                                      ID_TOOL_TEXT,       ID_SEPARATOR,     ID_TOOL_PROBE}},
      {IDR_TEXT_FORMAT,
       {16, 15},
       {ID_TEXT_FACE, ID_TEXT_GROW, ID_TEXT_SHRINK, ID_TEXT_SAME_SIZE, ID_SEPARATOR, ID_TEXT_ALIGN_LEFT,
        ID_TEXT_ALIGN_CENTER, ID_TEXT_ALIGN_RIGHT, ID_SEPARATOR, ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_UNDERLINE,
        ID_TEXT_STRIKEOUT, ID_SEPARATOR, ID_TEXT_TRANSPARENT, ID_TEXT_COLOR, ID_TEXT_BACK_COLOR, ID_TEXT_FRAME}},
  };
  for (const TOOLBARDEF& toolbar : kToolBars) {
    if (toolbar.nId == nId) return &toolbar;
  }
  return nullptr;
}

int GetToolBarImageIndex(const TOOLBARDEF& toolbar, size_t nButton) {
  if (nButton >= toolbar.buttons.size() || toolbar.buttons[nButton] == ID_SEPARATOR) return -1;
  int nImage = 0;
  for (size_t i = 0; i < nButton; ++i) {
    if (toolbar.buttons[i] != ID_SEPARATOR) ++nImage;
  }
  return nImage;
}

int GetToolBarImageCount(const TOOLBARDEF& toolbar) {
  int nCount = 0;
  for (UINT nID : toolbar.buttons) {
    if (nID != ID_SEPARATOR) ++nCount;
  }
  return nCount;
}
