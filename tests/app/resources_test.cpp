// The resource tables: the command table's rows and the menus, accelerators and bars
// made from them, the strings the user reads, dialog templates carrying the controls the
// dialogs exchange with, and picture files of the right size and kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/dialog.h"
#include "resources/command_table.h"
#include "resources/cursor_table.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"
#include "resources/menu_resource.h"
#include "resources/picture_table.h"
#include "resources/string_table.h"

namespace {

// Looks the three bars up by id. A lookup gives null for an unknown id, so
// ButtonsAreTheRowsInPictureOrder asserts on the pointer before using it. That test also adds up
// the images of these bars and compares the sum with the command table, so a new bar with rows of
// its own has to be added here as well.
std::vector<const TOOLBARDEF*> AllToolBars() {
  return {FindToolBarResource(IDR_TOOLBAR_STANDARD), FindToolBarResource(IDR_SYMBOL_PALETTE),
          FindToolBarResource(IDR_TEXT_FORMAT)};
}

// A command either has both halves of its string or, deliberately, no string at all.
TEST(CommandTable, EveryRowHasItsPromptAndToolTipOrDeliberatelyNone) {
  for (const COMMANDDEF& command : GetCommandTable()) {
    SCOPED_TRACE(command.nId);
    // A null prompt marks a row without a string. The raw lookup must then report null and the
    // prompt lookup an empty text; the tool tip is not looked at, hence the continue.
    if (command.pszPrompt == nullptr) {
      EXPECT_EQ(LoadResourceString(command.nId), nullptr);
      EXPECT_EQ(GetCommandPrompt(command.nId), "");
      continue;
    }
    EXPECT_NE(GetCommandPrompt(command.nId), "");
    // Only the recently-used files go without a tool tip: they have no button.
    if (command.nId < ID_FILE_MRU_FIRST || command.nId > ID_FILE_MRU_LAST) {
      EXPECT_NE(GetCommandToolTip(command.nId), "");
    }
  }
}

// Rows are found by their id, ids are taken once (a command's id, a popup's or another
// string's), and every popup a row names exists.
TEST(CommandTable, IdsAreUniqueAndPopupsExist) {
  // One set takes the ids of rows and popups together, so a popup that reuses a command's id fails
  // just as two rows with the same id do.
  std::set<UINT> ids;
  for (const COMMANDDEF& command : GetCommandTable()) {
    EXPECT_TRUE(ids.insert(command.nId).second) << "two rows for " << command.nId;
    // Compares addresses, not contents: the lookup must return the very row of the table. With a
    // duplicated id it could match one of the two rows at most.
    EXPECT_EQ(FindCommand(command.nId), &command);
    // A row with nMenu 0 sits in no popup and may lack a menu text. The shortcut test further down
    // builds a std::string from pszMenuText for the rows in a popup, which is why null is ruled
    // out for them here.
    if (command.nMenu != 0) {
      EXPECT_NE(GetMenuPopupText(command.nMenu), "") << command.nId;
      EXPECT_NE(command.pszMenuText, nullptr) << command.nId;
    }
  }
  for (const MENUPOPUPROW& popup : GetMenuPopupTable()) {
    EXPECT_TRUE(ids.insert(popup.nId).second) << "popup id taken " << popup.nId;
  }
  for (UINT nString : {AFX_IDS_APP_TITLE, AFX_IDS_IDLEMESSAGE, ID_INDICATOR_MACRO, ID_INDICATOR_ZOOM,
                       ID_INDICATOR_STEPS, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
    EXPECT_FALSE(ids.count(nString)) << "a command takes the string's id " << nString;
  }
  // An id that is in no table gives null from the row lookup and an empty text from the text
  // lookups, so callers of the latter need no null test.
  EXPECT_EQ(FindCommand(12345), nullptr);
  EXPECT_EQ(GetCommandMenuText(12345), "");
  EXPECT_EQ(GetMenuPopupText(12345), "");
}

// Texts are compared character by character, accents included, so a change of wording in the
// tables has to be repeated here.
TEST(StringTable, ExactTextsTheUserSees) {
  struct Case {
    UINT nId;
    const char* prompt;
    const char* toolTip;
  };
  // Commands and plain strings such as the application title go through the same two getters. A
  // string without a tool tip half yields an empty tool tip, not null.
  const Case cases[] = {
      {ID_SIMULATOR_SPEED, "Fecuencia de la simulación", "Frecuencia Simulador"},
      {ID_TOOL_SELECT, "Selecciona y desplaza", "Selección Punto"},
      {ID_TOOL_LINK, "Crea una CONEXION entre símbolo", "CONEXION"},
      {ID_TOOL_DELETE_LINK, "Suprime una conexión", "Suprime Conexión"},
      {ID_FILE_SAVE_AS, "Guardar el documento activo con un nombre nuevo", "Guardar como"},
      {ID_EDIT_UNDO, "Deshacer la última acción", "Deshacer"},
      {ID_EDIT_REDO, "Rehacer la última acción deshecha", "Rehacer"},
      {ID_EDIT_SELECT_ALL, "Seleccionar todo el documento", "Seleccionar todo"},
      {ID_PREV_PANE, "Cambiar al panel anterior de la ventana", "Panel anterior"},
      {ID_FILE_MRU_FILE1, "Abrir este documento", ""},
      {ID_VIEW_TIMING, "Mostrar u ocultar el cronograma de las señales", "Cronograma"},
      {ID_TOOL_PROBE, "Pone o quita una sonda en la salida de un símbolo", "Sonda"},
      {ID_FILE_MRU_LAST, "Abrir este documento", ""},
      {AFX_IDS_APP_TITLE, "Kestrune", ""},
      {AFX_IDS_IDLEMESSAGE, "Listo", ""},
      {ID_INDICATOR_SCRL, "SCRL", ""},
      {ID_INDICATOR_MACRO, "MACRO", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nId);
    EXPECT_EQ(GetCommandPrompt(c.nId), c.prompt);
    EXPECT_EQ(GetCommandToolTip(c.nId), c.toolTip);
  }
  EXPECT_EQ(GetCommandToolTip(ID_APP_ABOUT), "Acerca de");
  EXPECT_NE(GetCommandPrompt(ID_APP_ABOUT), "");
  EXPECT_EQ(GetCommandMenuText(ID_FILE_MRU_FIRST), "Archivo reciente");
  // A menu text keeps its raw marks: the ampersand before the access letter and the tab before the
  // shortcut. The menu tests below depend on both.
  EXPECT_EQ(GetCommandMenuText(ID_VIEW_ZOOM_FIT), "&Ver todo el dibujo\tInicio");
  EXPECT_EQ(GetMenuPopupText(IDM_EDIT), "&Edición");
}

// The document string is one resource cut into seven fields, numbered 0 to 6. An index on either
// side of that range gives an empty text, as does a prompt for an unknown id.
TEST(StringTable, DocumentStringFieldsAndMissingOnes) {
  const char* fields[] = {"Kestrune",         "Nuevo", "Kestrune", "Archivos de Kestrune", ".?tc", "Kestrune.Document",
                          "Kestrune.Document"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GetResourceStringField(IDS_DOCUMENT_STRING, i), fields[i]) << i;
  EXPECT_EQ(GetResourceStringField(IDS_DOCUMENT_STRING, 7), "");
  EXPECT_EQ(GetResourceStringField(IDS_DOCUMENT_STRING, -1), "");
  EXPECT_EQ(LoadResourceString(12345), nullptr);
  EXPECT_EQ(GetCommandPrompt(12345), "");
  // The id just past the recent files must not resolve, which pins the upper end of that range.
  EXPECT_EQ(LoadResourceString(ID_FILE_MRU_LAST + 1), nullptr);
}

// The menu shows the rows of each popup in table order, the popups in their table's
// order (an empty one left out), each item with its row's text, state and check.
TEST(MenuResource, MadeFromTheRowsOfEachPopup) {
  const MENUDEF* menu = FindMenuResource(IDR_MAINFRAME);
  ASSERT_NE(menu, nullptr);
  // Counts the popups matched so far in the built menu. It moves on only for a popup that has
  // rows, so it falls behind the popup table by one for each empty popup.
  size_t nPopup = 0;
  for (const MENUPOPUPROW& row : GetMenuPopupTable()) {
    std::vector<const COMMANDDEF*> rows;
    for (const COMMANDDEF& command : GetCommandTable())
      if (command.nMenu == row.nId) rows.push_back(&command);
    if (rows.empty()) continue;
    ASSERT_LT(nPopup, menu->popups.size());
    const MENUPOPUPDEF& popup = menu->popups[nPopup++];
    SCOPED_TRACE(popup.text);
    EXPECT_EQ(popup.nId, row.nId);
    EXPECT_EQ(popup.text, row.pszText);
    // Two indices walk the popup: i counts items with separators, nRow counts rows. With rows A
    // and B, where B asks for a separator, the items are A, separator, B. At i = 1 nRow is 1, so
    // B's flag is checked and nRow stays; at i = 2 the item is compared with B and nRow becomes 2,
    // the number of rows.
    size_t nRow = 0;
    for (size_t i = 0; i < popup.items.size(); ++i) {
      const MENUITEMDEF& item = popup.items[i];
      if (item.kind == MENUITEMDEF::Separator) {
        // A separator belongs to the row that follows it. One at the end of a popup would find
        // nRow equal to the number of rows, and the assert stops before reading past them.
        ASSERT_LT(nRow, rows.size());
        EXPECT_NE(rows[nRow]->nFlags & CMDF_SEPARATOR_BEFORE_ITEM, 0u) << i;
        // A popup must not open with a separator, even when its first row carries the flag.
        EXPECT_NE(i, 0u);
        continue;
      }
      ASSERT_LT(nRow, rows.size());
      const COMMANDDEF& command = *rows[nRow++];
      EXPECT_EQ(item.nID, command.nId);
      EXPECT_EQ(item.text, command.pszMenuText);
      EXPECT_EQ(item.bCheckable, command.bCheckable);
      EXPECT_EQ(item.bGrayed, (command.nFlags & CMDF_GRAYED) != 0);
    }
    // The asserts in the loop catch surplus items; this catches rows that got no item.
    EXPECT_EQ(nRow, rows.size());
  }
  // Catches popups in the menu beyond those matched with the table.
  EXPECT_EQ(nPopup, menu->popups.size());
  EXPECT_EQ(menu->popups.front().text, "&Archivo");
  EXPECT_EQ(menu->popups.back().text, "Ay&uda");
  EXPECT_EQ(FindMenuResource(129), nullptr);
}

// Alt and a letter pick one item: the menu bar's popups, and the items of each popup, each
// have an access letter of their own ("A&cercar" and "&Cronograma" once shared theirs).
TEST(MenuResource, EveryItemHasAnAccessLetterOfItsOwnWithinItsMenu) {
  const MENUDEF* menu = FindMenuResource(IDR_MAINFRAME);
  ASSERT_NE(menu, nullptr);
  // Finds the letter after the first single ampersand, in lower case, or '\0' if there is none. A
  // doubled ampersand stands for a literal one and is skipped as a pair: "A&&B &C" gives 'c'. The
  // bound i + 1 < size keeps a trailing ampersand from reading past the end and copes with an
  // empty text. The cast to unsigned char is needed because tolower is undefined for negative
  // values, which the bytes of accented letters can be.
  const auto letterOf = [](const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '&') continue;
      if (text[i + 1] == '&') {
        ++i;
        continue;
      }
      return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return '\0';
  };
  std::set<char> popupLetters;
  for (const MENUPOPUPDEF& popup : menu->popups) {
    SCOPED_TRACE(popup.text);
    EXPECT_NE(letterOf(popup.text), '\0');
    EXPECT_TRUE(popupLetters.insert(letterOf(popup.text)).second) << "shared by another popup";
    // Made anew for each popup, because a letter has to be unique only among the items of one
    // menu; two popups may use the same one.
    std::set<char> letters;
    for (const MENUITEMDEF& item : popup.items) {
      // The grayed "Archivo reciente" only holds the recent files' place.
      if (item.kind == MENUITEMDEF::Separator || item.bGrayed) continue;
      const char c = letterOf(item.text);
      EXPECT_NE(c, '\0') << item.text << " has no access letter";
      EXPECT_TRUE(letters.insert(c).second) << item.text << ": '" << c << "' is taken in this menu";
    }
  }
}

// Each key of a row is one accelerator of its command, and no key runs two commands.
TEST(MenuResource, AcceleratorsAreTheRowsKeysEachTakenOnce) {
  const std::vector<ACCELDEF>* accels = FindAcceleratorResource(IDR_MAINFRAME);
  ASSERT_NE(accels, nullptr);
  // Counts the keys the rows declare. Once each has been found among the accelerators, equal
  // totals show that there is no accelerator without a row behind it.
  size_t nKeys = 0;
  for (const COMMANDDEF& command : GetCommandTable()) {
    for (const KEYDEF& key : command.keys) {
      // A key code of 0 marks an unused slot in the row's key list.
      if (key.key == 0) continue;
      ++nKeys;
      // A row stores just the modifiers, while the accelerator also carries FVIRTKEY, so the flag
      // is added before comparing. The whole of fVirt must match: an accelerator with an extra
      // Shift does not count as found.
      const auto it = std::find_if(accels->begin(), accels->end(), [&](const ACCELDEF& accel) {
        return accel.key == key.key && accel.fVirt == (FVIRTKEY | key.fModifiers);
      });
      ASSERT_NE(it, accels->end()) << command.nId;
      EXPECT_EQ(it->cmd, command.nId);
    }
  }
  EXPECT_EQ(accels->size(), nKeys);
  // Modifiers are part of the entry, so the same key with and without Shift counts as two
  // different accelerators.
  std::set<std::pair<UINT, UINT>> taken;
  for (const ACCELDEF& accel : *accels) {
    EXPECT_TRUE(taken.insert({accel.fVirt, accel.key}).second) << "key taken twice by " << accel.cmd;
    EXPECT_NE(FindCommand(accel.cmd), nullptr);
  }
  EXPECT_EQ(FindAcceleratorResource(0), nullptr);
}

// How a menu item spells a key after its tab.
std::string KeyName(const KEYDEF& key) {
  // The prefixes come in the fixed order Ctrl, Shift, Alt, and the menu texts must use the same
  // order to match.
  std::string name;
  if (key.fModifiers & FCONTROL) name += "Ctrl+";
  if (key.fModifiers & FSHIFT) name += "Shift+";
  if (key.fModifiers & FALT) name += "Alt+";
  // Virtual key codes of letters and digits equal their ASCII codes, so the code can be appended
  // as a character.
  if ((key.key >= 'A' && key.key <= 'Z') || (key.key >= '0' && key.key <= '9')) return name + char(key.key);
  // Other keys need a name here. One that is missing comes out as "?", which makes the shortcut
  // test fail until its name is added.
  switch (key.key) {
    case VK_ADD: return name + "+";
    case VK_OEM_MINUS: return name + "-";
    case VK_HOME: return name + "Inicio";
    case VK_F8: return name + "F8";
    default: return name + "?";
  }
}

// The key written after the tab of a menu item is the row's first key, so the menu never
// promises a key that does nothing; a row with keys shows its first one.
TEST(MenuResource, ShortcutsShownInTheMenuAreTheRowsFirstKey) {
  for (const COMMANDDEF& command : GetCommandTable()) {
    // Must come before the text is read: a row outside the menus may have a null menu text, and
    // building a std::string from null is undefined.
    if (command.nMenu == 0) continue;
    const std::string text = command.pszMenuText;
    const size_t nTab = text.find('\t');
    SCOPED_TRACE(text);
    // The first slot decides: if it is empty the row counts as having no key, and its text must
    // have no tab.
    if (command.keys[0].key == 0) {
      EXPECT_EQ(nTab, std::string::npos);
      continue;
    }
    // Has to stop the test here, since npos + 1 wraps to 0 and the whole text would then be
    // compared with the key name.
    ASSERT_NE(nTab, std::string::npos);
    EXPECT_EQ(text.substr(nTab + 1), KeyName(command.keys[0]));
  }
}

// A bar's buttons are its rows in the order of their pictures, which run 0, 1, 2... without
// a gap, with separators where the rows ask for them.
TEST(ToolBarResource, ButtonsAreTheRowsInPictureOrder) {
  for (const TOOLBARDEF* toolbar : AllToolBars()) {
    ASSERT_NE(toolbar, nullptr);
    SCOPED_TRACE(toolbar->nId);
    EXPECT_NE(toolbar->buttons.front(), ID_SEPARATOR);
    // As the last entry is no separator, looking at the entry after a separator stays within the
    // list in the loop below.
    EXPECT_NE(toolbar->buttons.back(), ID_SEPARATOR);
    for (size_t i = 0; i < toolbar->buttons.size(); ++i) {
      const UINT nId = toolbar->buttons[i];
      if (nId == ID_SEPARATOR) {
        EXPECT_NE(toolbar->buttons[i + 1], ID_SEPARATOR);
        // The flag sits on the row of the button after the separator, not on the one before it.
        EXPECT_NE(FindCommand(toolbar->buttons[i + 1])->nFlags & CMDF_SEPARATOR_BEFORE_BUTTON, 0u);
        continue;
      }
      const COMMANDDEF* command = FindCommand(nId);
      ASSERT_NE(command, nullptr);
      EXPECT_EQ(command->button.nToolBar, toolbar->nId);
      // The image index of a button leaves separators out, so matching it with the row's nImage
      // proves both the order and the absence of gaps.
      EXPECT_EQ(GetToolBarImageIndex(*toolbar, i), command->button.nImage) << nId;
    }
  }
  // Two totals are compared: rows that name a bar, and images on the bars that exist. A row naming
  // an unknown bar is counted in the first alone, a case the loop above cannot see because it
  // starts from the bars.
  size_t nButtons = 0;
  for (const COMMANDDEF& command : GetCommandTable())
    if (command.button.nToolBar != 0) ++nButtons;
  size_t nShown = 0;
  for (const TOOLBARDEF* toolbar : AllToolBars()) nShown += static_cast<size_t>(GetToolBarImageCount(*toolbar));
  EXPECT_EQ(nShown, nButtons) << "a row names a bar that is not made";
}

TEST(ToolBarResource, ButtonSizesAndImageIndices) {
  const TOOLBARDEF* palette = FindToolBarResource(IDR_SYMBOL_PALETTE);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->sizeButton, (SIZE{25, 24}));
  EXPECT_EQ(GetToolBarImageIndex(*palette, 0), 0);    // select
  // Entries 0 to 2 are buttons and entry 3 is a separator, which has no image. The button at entry
  // 4 therefore takes image 3. An index past the end gives -1 too.
  EXPECT_EQ(GetToolBarImageIndex(*palette, 3), -1);   // separator
  EXPECT_EQ(GetToolBarImageIndex(*palette, 4), 3);    // speed, after one separator
  EXPECT_EQ(palette->buttons[5], ID_SIMULATOR_STEP);  // the step and the reset beside the speed
  EXPECT_EQ(palette->buttons[6], ID_SIMULATOR_RESET);
  EXPECT_EQ(palette->buttons.back(), ID_TOOL_PROBE);
  EXPECT_EQ(GetToolBarImageIndex(*palette, palette->buttons.size()), -1);
  EXPECT_EQ(FindToolBarResource(IDR_TOOLBAR_STANDARD)->sizeButton, (SIZE{16, 15}));
  EXPECT_EQ(FindToolBarResource(IDR_TEXT_FORMAT)->buttons.front(), ID_TEXT_FACE);
  EXPECT_EQ(FindToolBarResource(999), nullptr);
}

// Returns the first item with the id, or null. The pointer leads into the template's own list, so
// it is valid no longer than the template. Labels share IDC_STATIC, so looking that id up would
// give just the first of them.
const DLGITEM* FindItem(const DLGTEMPLATE& dlg, int nId) {
  for (const DLGITEM& item : dlg.items) {
    if (item.id == nId) return &item;
  }
  return nullptr;
}

TEST(DialogTemplates, CarryTheControlsTheirDialogsExchangeWith) {
  struct Need {
    UINT nDialog;
    int nControl;
    DLGITEM::Kind kind;
  };
  // The kind matters as much as the id: a control of the right id but another kind fails the test.
  const Need needs[] = {
      {IDD_ABOUTBOX, IDC_ABOUT_MANUAL, DLGITEM::Button},
      {IDD_ABOUTBOX, IDC_ABOUT_WEBSITE, DLGITEM::Button},
      {IDD_ABOUTBOX, IDOK, DLGITEM::DefButton},
      {IDD_DECODER_VALUE, IDC_DECODER_VALUE, DLGITEM::Edit},
      {IDD_DECODER_VALUE, IDOK, DLGITEM::DefButton},
      {IDD_DECODER_VALUE, IDCANCEL, DLGITEM::Button},
      {IDD_DELAY, IDC_DELAY_INTERVAL, DLGITEM::Edit},
      {IDD_DELAY, IDOK, DLGITEM::DefButton},
      {IDD_DELAY, IDCANCEL, DLGITEM::Button},
      {IDD_MACRO_NAME, IDC_MACRO_NAME, DLGITEM::Edit},
      {IDD_MACRO_NAME, IDC_MACRO_DESCRIPTION, DLGITEM::Edit},
      {IDD_MACRO_NAME, IDOK, DLGITEM::DefButton},
      {IDD_MACRO_NAME, IDCANCEL, DLGITEM::Button},
      {IDD_INPUT_TEXT, IDC_INPUT_TEXT, DLGITEM::MultiLineEdit},
      {IDD_INPUT_TEXT, IDC_ANGLE_0, DLGITEM::AutoRadio},
      {IDD_INPUT_TEXT, IDC_ANGLE_90, DLGITEM::AutoRadio},
      {IDD_INPUT_TEXT, IDOK, DLGITEM::DefButton},
      {IDD_INPUT_TEXT, IDCANCEL, DLGITEM::Button},
  };
  for (const Need& need : needs) {
    SCOPED_TRACE(testing::Message() << need.nDialog << "/" << need.nControl);
    const DLGTEMPLATE* dlg = FindDialogTemplate(static_cast<int>(need.nDialog));
    ASSERT_NE(dlg, nullptr);
    const DLGITEM* item = FindItem(*dlg, need.nControl);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, need.kind);
  }
  // Enter must reach the dialog (OK), Ctrl+Enter makes the new line.
  const DLGITEM* textEdit = FindItem(*FindDialogTemplate(IDD_INPUT_TEXT), IDC_INPUT_TEXT);
  EXPECT_EQ(textEdit->style & ES_WANTRETURN, 0u);
  EXPECT_NE(textEdit->style & ES_MULTILINE, 0u);
  EXPECT_EQ(FindDialogTemplate(101), nullptr);
}

TEST(DialogTemplates, ControlsFitUniqueIdsOneDefaultAndPicturesExist) {
  for (UINT nDialog : {IDD_ABOUTBOX, IDD_DECODER_VALUE, IDD_DELAY, IDD_MACRO_NAME, IDD_INPUT_TEXT}) {
    SCOPED_TRACE(nDialog);
    const DLGTEMPLATE* dlg = FindDialogTemplate(static_cast<int>(nDialog));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->id, static_cast<int>(nDialog));
    std::set<int> ids;
    int nDefaults = 0;
    for (const DLGITEM& item : dlg->items) {
      SCOPED_TRACE(item.text);
      EXPECT_GE(item.rc.left, 0);
      EXPECT_GE(item.rc.top, 0);
      // Edges may touch the dialog's border but not cross it. Together with the two strict
      // comparisons below, this also rejects controls of zero or negative size.
      EXPECT_LE(item.rc.right, dlg->size.cx);
      EXPECT_LE(item.rc.bottom, dlg->size.cy);
      EXPECT_LT(item.rc.left, item.rc.right);
      EXPECT_LT(item.rc.top, item.rc.bottom);
      // Controls that no code addresses share IDC_STATIC, so that id may repeat.
      if (item.id != IDC_STATIC) {
        EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id " << item.id;
      }
      if (item.kind == DLGITEM::DefButton) ++nDefaults;
      // Icon and bitmap items hold the id of their picture as decimal digits in their text. A text
      // that is not a number makes stoi throw, which ends the test as a failure.
      if (item.kind == DLGITEM::Icon) {
        EXPECT_NE(FindPictureResource(PICTURE_ICON, static_cast<UINT>(std::stoi(item.text))), nullptr);
      }
      if (item.kind == DLGITEM::Bitmap) {
        EXPECT_NE(FindPictureResource(PICTURE_BITMAP, static_cast<UINT>(std::stoi(item.text))), nullptr);
      }
    }
    // Exactly one default button, so that Enter has a single meaning in the dialog.
    EXPECT_EQ(nDefaults, 1);
  }
}

TEST(CursorTable, HotSpotsLieInsideTheirPictures) {
  struct Case {
    UINT nId;
    POINT hotSpot;
  };
  const Case cases[] = {{IDC_CURSOR_FORBIDDEN, {16, 15}}, {IDC_CURSOR_COPY, {4, 7}},      {IDC_CURSOR_DELETE, {16, 13}},
                        {IDC_CURSOR_LINK_FROM, {16, 16}}, {IDC_CURSOR_LINK_TO, {16, 16}}, {IDC_CURSOR_PROBE, {5, 26}}};
  for (const Case& c : cases) {
    // A cursor and its picture are held in separate tables under the same id, and both entries
    // must exist.
    const CURSORDEF* cursor = FindCursorResource(c.nId);
    ASSERT_NE(cursor, nullptr) << c.nId;
    EXPECT_EQ(cursor->ptHotSpot, c.hotSpot) << c.nId;
    const PICTUREDEF* picture = FindPictureResource(PICTURE_CURSOR, c.nId);
    ASSERT_NE(picture, nullptr) << c.nId;
    // Strictly less, since pixels count from 0: in a picture 32 wide the last column is 31.
    EXPECT_LT(cursor->ptHotSpot.x, picture->size.cx);
    EXPECT_LT(cursor->ptHotSpot.y, picture->size.cy);
  }
  EXPECT_EQ(FindCursorResource(IDB_AND), nullptr);
}

// --- picture files ---------------------------------------------------------------

struct PngHeader {
  // Stays false, with the sizes at 0, unless the file could be read and begins as a PNG must.
  // Check it before using the other fields.
  bool bValid = false;
  uint32_t width = 0;
  uint32_t height = 0;
  int colourType = -1;  // 2 RGB, 6 RGB with alpha, 3 palette, 0/4 grey
};

// Reads the signature and the IHDR chunk, which PNG requires to come first.
PngHeader ReadPngHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Just enough bytes to reach the colour type: 8 of signature, 4 of chunk length, 4 of chunk
  // name, 4 of width from byte 16, 4 of height from byte 20, the bit depth at 24 and the colour
  // type at 25.
  unsigned char b[26] = {};
  PngHeader header;
  // A missing file and one shorter than 26 bytes both end here with an invalid header.
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return header;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") {
    return header;
  }
  // PNG stores numbers with the highest byte first: 00 00 00 3D is 61. Widening before the shift
  // keeps a byte of 0x80 or more from overflowing a signed int when moved up 24 bits.
  auto be32 = [&](int at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
  };
  header.bValid = true;
  header.width = be32(16);
  header.height = be32(20);
  header.colourType = b[25];
  return header;
}

std::set<std::string> FilesListedInQrc() {
  // Reads the list from the source tree, not from resources built into a program. If the file
  // cannot be opened the result is an empty set, which the caller asserts against.
  std::ifstream in(std::string(KESTRUNE_SOURCE_DIR) + "/resources/kestrune.qrc");
  std::stringstream text;
  text << in.rdbuf();
  const std::string qrc = text.str();
  std::set<std::string> files;
  // Matches a plain file tag without attributes; an entry written with an alias would not be
  // collected.
  const std::regex fileEntry("<file>([^<]+)</file>");
  // The iterator refers to the text in qrc without copying it, so that string must stay alive
  // throughout the loop.
  for (auto it = std::sregex_iterator(qrc.begin(), qrc.end(), fileEntry); it != std::sregex_iterator(); ++it) {
    files.insert((*it)[1].str());
  }
  return files;
}

TEST(Pictures, EveryPictureIsListedInTheQrcWithItsExactSize) {
  const std::set<std::string> listed = FilesListedInQrc();
  ASSERT_FALSE(listed.empty()) << "resources/kestrune.qrc is missing or empty";
  // Collects the names the table asks for, so that the last loop can also find files that are
  // listed but belong to no picture.
  std::set<std::string> expected;
  for (const PICTUREDEF& def : GetPictureResources()) {
    const std::string name = "pictures/" + GetPictureFileName(def.nKind, def.nId);
    expected.insert(name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(listed.count(name));
    const PngHeader png = ReadPngHeader(std::string(KESTRUNE_SOURCE_DIR) + "/resources/" + name);
    // An unreadable picture ends the whole test, so the pictures after it go unchecked until it is
    // mended.
    ASSERT_TRUE(png.bValid);
    EXPECT_EQ(png.width, static_cast<uint32_t>(def.size.cx));
    EXPECT_EQ(png.height, static_cast<uint32_t>(def.size.cy));
    // Cursors and icons are cut out by their alpha channel, not by a colour key.
    if (def.bAlphaMask) {
      // Colour types 4 and 6 are the two PNG kinds with a full alpha channel, grey and RGB.
      EXPECT_TRUE(png.colourType == 6 || png.colourType == 4) << png.colourType;
    }
  }
  for (const std::string& name : listed) EXPECT_TRUE(expected.count(name)) << "unexpected " << name;
}

TEST(Pictures, TableGivesTheSizesTheSymbolsAreDrawnAt) {
  struct Case {
    UINT nId;
    SIZE size;
  };
  const Case cases[] = {{IDB_AND, {61, 51}},   {IDB_NOT, {61, 51}},       {IDB_NAND, {60, 50}},
                        {IDB_XOR, {60, 50}},   {IDB_CONTACTOR, {61, 51}}, {IDB_ENCODER8, {91, 91}},
                        {IDB_MACRO, {91, 91}}, {IDB_DECODER4, {61, 51}}};
  for (const Case& c : cases) EXPECT_EQ(FindPictureResource(PICTURE_BITMAP, c.nId)->size, c.size) << c.nId;
  // One strip image per non-separator button.
  for (const TOOLBARDEF* toolbar : AllToolBars()) {
    // A bar's strip is filed under the bar's own id. Its width is the button width times the
    // images: ten buttons 25 wide need a strip of 250, separators adding nothing.
    const PICTUREDEF* strip = FindPictureResource(PICTURE_TOOLBAR, toolbar->nId);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->size.cx, toolbar->sizeButton.cx * GetToolBarImageCount(*toolbar));
    EXPECT_EQ(strip->size.cy, toolbar->sizeButton.cy);
  }
  // The path is made from the kind and the id. The ":/" in front is Qt's prefix for compiled-in
  // resources, and the rest has the same form as the names listed in the qrc.
  EXPECT_EQ(GetPictureResourcePath(PICTURE_CURSOR, 316), ":/pictures/cursor_316.png");
}

}  // namespace
