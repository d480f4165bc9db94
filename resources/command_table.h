// Every command of the program, one row each: its id, the target that handles it, the
// menu item and its popup, the status prompt with the tool tip, the keys, whether it shows
// a checked state, and its toolbar button. The menu, the accelerators, the toolbars and
// the status prompts are all made from these rows (menu_resource.cpp, string_table.cpp),
// so a command is declared in one place. Every text is reachable by an id: a command's by
// its own, a popup's by its IDM_ id.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/window.h"

// The main menu's popups: their texts are found by these ids, and a command's row names
// the popup that shows it.
constexpr UINT IDM_FILE = 32900;     // "&Archivo"
constexpr UINT IDM_EDIT = 32901;     // "&Edición"
constexpr UINT IDM_VIEW = 32902;     // "&Ver"
constexpr UINT IDM_CIRCUIT = 32903;  // "&Circuito", between Ver and Ayuda
constexpr UINT IDM_HELP = 32904;     // "Ay&uda"

// Who takes a command on the frame's command route. The route asks its targets in turn
// (the view, the view's feature targets, the timing diagram, the document, the frame, the
// application); the row names the one that answers, and a test holds the route to it.
enum CMDTARGET : unsigned char {
  CMDTARGET_NONE,         // kept for its key and prompt; nobody takes it, so it stays disabled
  CMDTARGET_APP,          // CKestruneApp: new, open, recent files, about, exit
  CMDTARGET_FRAME,        // CMainFrame: the bars' toggles and printing
  CMDTARGET_DOCUMENT,     // CKestruneDoc: save
  CMDTARGET_VIEW,         // CKestruneView: the palette's tools
  CMDTARGET_ZOOM,         // CZoomCommands: the View menu's zoom
  CMDTARGET_CLIPBOARD,    // CClipboardCommands: select all, copy, cut, paste
  CMDTARGET_UNDO,         // CUndoCommands: undo, redo
  CMDTARGET_TEXT_FORMAT,  // CTextFormatCommands: the text-format bar
  CMDTARGET_MACRO,        // CMacroCommands: making a macro, the macro tool
  CMDTARGET_SIMULATOR,    // CSimulatorCommands: the simulator's switch and speed
  CMDTARGET_PROBE,        // CProbeCommands: the probe tool
  CMDTARGET_TIMING,       // CTimingDiagram: the timing panel, its export and clearing
  CMDTARGET_VECTORS,      // CQtVectorsCommands (gui/): the test-vectors window
  CMDTARGET_PICTURE,      // CQtPictureExport (gui/): the drawing's picture as PNG or SVG
  CMDTARGET_ANALYSIS,     // CQtAnalysisCommands (gui/): the analysis window
};

// Accelerator flags and keys as Win32 spells them (virtual-key codes; letters and digits
// are their upper-case character codes). VK_DELETE comes with the window interface.
enum : UINT { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
enum : UINT { VK_BACK = 0x08, VK_HOME = 0x24, VK_INSERT = 0x2D, VK_F6 = 0x75, VK_F8 = 0x77 };
// The keys of the zoom: "+" (the numeric pad's, and on the main keys the shifted "="), the
// "=" key itself, and "-".
enum : UINT { VK_ADD = 0x6B, VK_OEM_PLUS = 0xBB, VK_OEM_MINUS = 0xBD };

// A key that runs the command: a virtual-key code (letters and digits are their upper-case
// character codes) with FSHIFT, FCONTROL, FALT (menu_resource.h); key 0 is no key.
struct KEYDEF {
  UINT fModifiers = 0;
  UINT key = 0;
};

// A toolbar button: its bar and the index of its picture in the bar's strip. Buttons stand
// in the bar in the order of their pictures.
struct BUTTONDEF {
  UINT nToolBar = 0;  // 0: no button
  int nImage = 0;
};

enum : UINT {
  CMDF_SEPARATOR_BEFORE_ITEM = 0x01,    // a separator in the menu before the item
  CMDF_SEPARATOR_BEFORE_BUTTON = 0x02,  // a separator in the toolbar before the button
  CMDF_GRAYED = 0x04,                   // the menu item starts disabled
};

struct COMMANDDEF {
  UINT nId = 0;
  CMDTARGET nTarget = CMDTARGET_NONE;
  UINT nMenu = 0;                     // the popup (IDM_) that shows the item; 0 none
  const char* pszMenuText = nullptr;  // '&' before the mnemonic, "\t" before the shown key
  const char* pszPrompt = nullptr;    // "status prompt\ntool tip"; nullptr none
  KEYDEF keys[3] = {};
  bool bCheckable = false;  // shows a checked menu item or a pressed button
  UINT nFlags = 0;          // CMDF_
  BUTTONDEF button = {};
};

struct MENUPOPUPROW {
  UINT nId;  // IDM_
  const char* pszText;
};

// Every row, in menu order; commands without a menu item follow.
std::span<const COMMANDDEF> GetCommandTable();
// The main menu's popups, left to right. A popup without items is left out of the menu.
std::span<const MENUPOPUPROW> GetMenuPopupTable();

// nullptr when no row has that id.
const COMMANDDEF* FindCommand(UINT nId);

// A command's menu text ("&Nuevo\tCtrl+N"), or a popup's ("&Archivo"), in the chosen
// language or the one named (resources/text_set.h); empty when none.
std::string GetCommandMenuText(UINT nId);
std::string GetCommandMenuText(UINT nId, std::string_view strLanguage);
std::string GetMenuPopupText(UINT nIdm);
std::string GetMenuPopupText(UINT nIdm, std::string_view strLanguage);
