// Every fixed integer id of Kestrune's resources and commands, by kind. These numbers
// are what menus, accelerators, toolbars, dialogs and the string table are keyed by;
// they must never change, because the bars, the status prompts and the dialogs all
// meet through them.
#pragma once

#include "platform/geometry.h"

// ---------------------------------------------------------------------------
// Resources shared by the main frame: menu, accelerators, standard toolbar, icon and
// the document string all carry id 128.
constexpr UINT IDR_MAINFRAME = 128;

// ---------------------------------------------------------------------------
// Toolbars.
constexpr UINT IDR_TOOLBAR_STANDARD = 128;  // same resource as IDR_MAINFRAME
constexpr UINT IDR_SYMBOL_PALETTE = 310;
constexpr UINT IDR_TEXT_FORMAT = 348;

constexpr UINT ID_SEPARATOR = 0;  // a separator in a toolbar's button list

// ---------------------------------------------------------------------------
// Commands of the editor (symbol palette, toolbar 310).
constexpr UINT ID_TOOL_NOT = 32772;
constexpr UINT ID_TOOL_AND = 32773;
constexpr UINT ID_TOOL_NAND = 32774;
constexpr UINT ID_TOOL_OR = 32775;
constexpr UINT ID_TOOL_NOR = 32776;
constexpr UINT ID_TOOL_XOR = 32777;
constexpr UINT ID_TOOL_SELECT = 32778;
constexpr UINT ID_TOOL_LINK = 32779;
constexpr UINT ID_TOOL_DELETE_SYMBOL = 32780;
constexpr UINT ID_TOOL_DATA = 32783;
constexpr UINT ID_TOOL_PULSE = 32788;
constexpr UINT ID_TOOL_ENCODER8 = 32789;
constexpr UINT ID_TOOL_ENCODER4 = 32790;
constexpr UINT ID_TOOL_DECODER4 = 32791;
constexpr UINT ID_TOOL_DELETE_LINK = 32795;
constexpr UINT ID_SIMULATOR_SPEED = 32797;
constexpr UINT ID_SIMULATOR = 32798;
constexpr UINT ID_TOOL_CONTACTOR = 32800;
constexpr UINT ID_CREATE_MACRO = 32801;
constexpr UINT ID_TOOL_MACRO = 32802;
constexpr UINT ID_TOOL_TEXT = 32803;

// The timing diagram: its panel, its export, clearing it, and the probe tool of the palette.
constexpr UINT ID_VIEW_TIMING = 32840;
constexpr UINT ID_FILE_EXPORT_TIMING = 32841;
constexpr UINT ID_TIMING_CLEAR = 32842;
constexpr UINT ID_TOOL_PROBE = 32843;

// The File menu's picture of the drawing, as PNG or SVG.
constexpr UINT ID_FILE_EXPORT_PICTURE = 32850;

// The View menu's zoom: in, out, actual size, the whole drawing; the status bar's zoom pane.
constexpr UINT ID_VIEW_ZOOM_IN = 32860;
constexpr UINT ID_VIEW_ZOOM_OUT = 32861;
constexpr UINT ID_VIEW_ZOOM_ACTUAL = 32862;
constexpr UINT ID_VIEW_ZOOM_FIT = 32863;
constexpr UINT ID_INDICATOR_ZOOM = 32864;

// The Circuit menu: one logic step, the simulation back to its start, the test-vectors
// window, the analysis window; the status bar's count of the steps since the start.
constexpr UINT ID_SIMULATOR_STEP = 32880;
constexpr UINT ID_SIMULATOR_RESET = 32881;
constexpr UINT ID_CIRCUIT_TEST_VECTORS = 32882;
constexpr UINT ID_INDICATOR_STEPS = 32883;
constexpr UINT ID_CIRCUIT_ANALYSE = 32884;

// Commands of the text-format bar (toolbar 348).
constexpr UINT ID_TEXT_FACE = 32804;  // place holder turned into the face box
constexpr UINT ID_TEXT_GROW = 32805;
constexpr UINT ID_TEXT_SHRINK = 32806;
constexpr UINT ID_TEXT_SAME_SIZE = 32807;
constexpr UINT ID_TEXT_ALIGN_LEFT = 32808;
constexpr UINT ID_TEXT_ALIGN_CENTER = 32809;
constexpr UINT ID_TEXT_ALIGN_RIGHT = 32810;
constexpr UINT ID_TEXT_STRIKEOUT = 32811;
constexpr UINT ID_TEXT_UNDERLINE = 32812;
constexpr UINT ID_TEXT_BOLD = 32813;
constexpr UINT ID_TEXT_ITALIC = 32814;
constexpr UINT ID_TEXT_TRANSPARENT = 32815;
constexpr UINT ID_TEXT_BACK_COLOR = 32816;
constexpr UINT ID_TEXT_COLOR = 32817;
constexpr UINT ID_TEXT_FRAME = 32818;

// Framework commands (file, edit, view, help, recently-used files, panes).
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE2 = 57617;
constexpr UINT ID_FILE_MRU_FILE3 = 57618;
constexpr UINT ID_FILE_MRU_FILE4 = 57619;
constexpr UINT ID_FILE_MRU_FILE16 = 57631;
constexpr UINT ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;
constexpr UINT ID_FILE_MRU_LAST = ID_FILE_MRU_FILE16;

constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

constexpr UINT ID_APP_ABOUT = 57664;
// Help ▸ the user manual, in the language the program speaks.
constexpr UINT ID_HELP_MANUAL = 32950;
constexpr UINT ID_APP_EXIT = 57665;

constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;

constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// Child window ids of the bars: all three toolbars share the toolbar id, which is why
// the View menu's toolbar command only toggles the first one.
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;

// Status bar indicators (their strings are "CAP", "NUM", "SCRL").
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
// The pane that reads "MACRO" while the document is in macro mode.
constexpr UINT ID_INDICATOR_MACRO = 32830;

// ---------------------------------------------------------------------------
// Strings that are not command prompts.
constexpr UINT AFX_IDS_APP_TITLE = 57344;    // "Kestrune"
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;  // "Listo"
constexpr UINT IDS_DOCUMENT_STRING = 128;    // the document template's seven fields

// ---------------------------------------------------------------------------
// Bitmaps: the symbol pictures, then the About box logos.
constexpr UINT IDB_AND = 314;
constexpr UINT IDB_NAND = 315;
constexpr UINT IDB_NOT = 316;
constexpr UINT IDB_OR = 317;
constexpr UINT IDB_NOR = 318;
constexpr UINT IDB_XOR = 319;
constexpr UINT IDB_DATA = 323;
constexpr UINT IDB_ENCODER4 = 324;
constexpr UINT IDB_DECODER4 = 326;
constexpr UINT IDB_PULSE = 332;
constexpr UINT IDB_ENCODER8 = 338;
constexpr UINT IDB_MACRO = 344;
constexpr UINT IDB_CONTACTOR = 346;
constexpr UINT IDB_LOGO_INSTITUTION = 336;
constexpr UINT IDB_LOGO_DEPARTMENT = 337;
constexpr UINT IDB_LOGO_MAKER = 342;

// ---------------------------------------------------------------------------
// Cursors (group-cursor resources). Cursor 316 is not bitmap 316: the resource types
// differ, so the numbers may repeat.
constexpr UINT IDC_CURSOR_FORBIDDEN = 316;  // placement or drop would overlap
constexpr UINT IDC_CURSOR_DELETE = 331;     // both deletion tools
constexpr UINT IDC_CURSOR_LINK_FROM = 334;  // link tool, choosing the output
constexpr UINT IDC_CURSOR_LINK_TO = 335;    // link tool, choosing the input
constexpr UINT IDC_CURSOR_COPY = 343;       // dragging a copied symbol
constexpr UINT IDC_CURSOR_PROBE = 350;      // probe tool

// ---------------------------------------------------------------------------
// Icons.
constexpr UINT IDI_APPLICATION_ICON = IDR_MAINFRAME;  // 128
constexpr UINT IDI_ALARM_CLOCK = 339;

// ---------------------------------------------------------------------------
// Dialog templates.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_DECODER_VALUE = 327;  // CDlgValue
constexpr UINT IDD_DELAY = 333;          // CDlgDelay
constexpr UINT IDD_MACRO_NAME = 347;     // CDlgMacroName
constexpr UINT IDD_INPUT_TEXT = 349;     // CDlgInputText

// ---------------------------------------------------------------------------
// Dialog controls. Ids are unique only within their dialog: 1006 is the manual button
// of the About box and the description edit of the macro dialog.
constexpr int IDC_STATIC = -1;
constexpr int IDC_DECODER_VALUE = 1000;      // dialog 327
constexpr int IDC_DELAY_INTERVAL = 1001;     // dialog 333
constexpr int IDC_MACRO_NAME = 1005;         // dialog 347, at most 8 characters
constexpr int IDC_MACRO_DESCRIPTION = 1006;  // dialog 347, at most 32 characters
constexpr int IDC_ABOUT_MANUAL = 1006;       // dialog 100: opens the user manual
constexpr int IDC_ABOUT_WEBSITE = 1007;      // dialog 100: opens the maker's web site
constexpr int IDC_INPUT_TEXT = 1008;         // dialog 349, multi-line edit
constexpr int IDC_ANGLE_0 = 1009;            // dialog 349, radio "0 °"
constexpr int IDC_ANGLE_90 = 1010;           // dialog 349, radio "90 °"
constexpr int IDC_FACE_BOX = 1233;           // the face combo box of the text-format bar

constexpr int MACRO_NAME_MAX_CHARS = 8;
constexpr int MACRO_DESCRIPTION_MAX_CHARS = 32;
