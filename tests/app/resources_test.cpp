// The resource tables: strings behind every command the user can reach, menus and
// accelerators that agree with each other, dialog templates carrying the controls the
// dialogs exchange with, and picture files of the right size and kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/dialog.h"
#include "resources/cursor_table.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"
#include "resources/menu_resource.h"
#include "resources/picture_table.h"
#include "resources/string_table.h"

namespace {

// Commands that deliberately have no status text or tool tip.
bool HasNoString(UINT nId) {
  return nId == ID_CREATE_MACRO || nId == ID_TOOL_TEXT || (nId >= ID_TEXT_FACE && nId <= ID_TEXT_FRAME);
}

std::vector<const TOOLBARDEF*> AllToolBars() {
  return {FindToolBarResource(IDR_TOOLBAR_STANDARD), FindToolBarResource(IDR_SYMBOL_PALETTE),
          FindToolBarResource(IDR_TEXT_FORMAT)};
}

TEST(StringTable, EveryToolbarButtonHasItsPromptAndToolTipOrDeliberatelyNone) {
  for (const TOOLBARDEF* toolbar : AllToolBars()) {
    ASSERT_NE(toolbar, nullptr);
    for (UINT nId : toolbar->buttons) {
      if (nId == ID_SEPARATOR) continue;
      SCOPED_TRACE(nId);
      if (HasNoString(nId)) {
        EXPECT_EQ(LoadResourceString(nId), nullptr);
        EXPECT_EQ(GetCommandPrompt(nId), "");
      } else {
        EXPECT_NE(GetCommandPrompt(nId), "");
        EXPECT_NE(GetCommandToolTip(nId), "");
      }
    }
  }
}

TEST(StringTable, ExactTextsTheUserSees) {
  struct Case {
    UINT nId;
    const char* prompt;
    const char* toolTip;
  };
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
}

TEST(StringTable, DocumentStringFieldsAndMissingOnes) {
  const char* fields[] = {
      "Kestrune",         "Nuevo", "Kestrune", "Kestrune Files (*.ktc  | *.mtc)", ".?tc", "Kestrune.Document",
      "Kestrune.Document"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GetResourceStringField(IDS_DOCUMENT_STRING, i), fields[i]) << i;
  EXPECT_EQ(GetResourceStringField(IDS_DOCUMENT_STRING, 7), "");
  EXPECT_EQ(GetResourceStringField(IDS_DOCUMENT_STRING, -1), "");
  EXPECT_EQ(LoadResourceString(12345), nullptr);
  EXPECT_EQ(GetCommandPrompt(12345), "");
  EXPECT_EQ(LoadResourceString(ID_FILE_MRU_LAST + 1), nullptr);
}

// A command is known when it has a string, or is one of the commands without one.
bool IsKnownCommand(UINT nId) { return LoadResourceString(nId) != nullptr || HasNoString(nId); }

TEST(MenuResource, EveryMenuAndAcceleratorCommandIsKnown) {
  const MENUDEF* menu = FindMenuResource(IDR_MAINFRAME);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->popups.size(), 4u);
  for (const MENUPOPUPDEF& popup : menu->popups) {
    for (const MENUITEMDEF& item : popup.items) {
      if (item.kind == MENUITEMDEF::Command) {
        EXPECT_TRUE(IsKnownCommand(item.nID)) << item.text;
      }
    }
  }
  const std::vector<ACCELDEF>* accels = FindAcceleratorResource(IDR_MAINFRAME);
  ASSERT_NE(accels, nullptr);
  EXPECT_EQ(accels->size(), 22u);
  for (const ACCELDEF& accel : *accels) {
    EXPECT_TRUE(IsKnownCommand(accel.cmd)) << accel.cmd;
    EXPECT_TRUE(accel.fVirt & FVIRTKEY);
  }
  EXPECT_EQ(FindMenuResource(129), nullptr);
  EXPECT_EQ(FindAcceleratorResource(0), nullptr);
}

// The shortcut written after the tab of a menu item must be an accelerator of the
// same command, or the menu would promise a key that does nothing.
TEST(MenuResource, ShortcutsShownInTheMenuAreAccelerators) {
  const std::regex ctrlKey("\\tCtrl\\+([A-Z])$");
  int nShortcuts = 0;
  for (const MENUPOPUPDEF& popup : FindMenuResource(IDR_MAINFRAME)->popups) {
    for (const MENUITEMDEF& item : popup.items) {
      std::smatch m;
      if (!std::regex_search(item.text, m, ctrlKey)) continue;
      ++nShortcuts;
      const UINT key = static_cast<UINT>(m[1].str()[0]);
      bool bFound = false;
      for (const ACCELDEF& accel : *FindAcceleratorResource(IDR_MAINFRAME)) {
        if (accel.key == key && accel.fVirt == (FVIRTKEY | FCONTROL)) {
          EXPECT_EQ(accel.cmd, item.nID) << item.text;
          bFound = true;
        }
      }
      EXPECT_TRUE(bFound) << item.text;
    }
  }
  EXPECT_EQ(nShortcuts, 10);
}

TEST(ToolBarResource, ButtonSizesAndImageIndices) {
  const TOOLBARDEF* palette = FindToolBarResource(IDR_SYMBOL_PALETTE);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->sizeButton, (SIZE{25, 24}));
  EXPECT_EQ(GetToolBarImageCount(*palette), 22);
  EXPECT_EQ(GetToolBarImageIndex(*palette, 0), 0);                             // select
  EXPECT_EQ(GetToolBarImageIndex(*palette, 3), -1);                            // separator
  EXPECT_EQ(GetToolBarImageIndex(*palette, 4), 3);                             // speed, after one separator
  EXPECT_EQ(GetToolBarImageIndex(*palette, palette->buttons.size() - 1), 21);  // the probe, last
  EXPECT_EQ(GetToolBarImageIndex(*palette, palette->buttons.size()), -1);
  EXPECT_EQ(FindToolBarResource(IDR_TOOLBAR_STANDARD)->sizeButton, (SIZE{16, 15}));
  EXPECT_EQ(FindToolBarResource(IDR_TEXT_FORMAT)->buttons.front(), ID_TEXT_FACE);
  EXPECT_EQ(FindToolBarResource(999), nullptr);
}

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
      EXPECT_LE(item.rc.right, dlg->size.cx);
      EXPECT_LE(item.rc.bottom, dlg->size.cy);
      EXPECT_LT(item.rc.left, item.rc.right);
      EXPECT_LT(item.rc.top, item.rc.bottom);
      if (item.id != IDC_STATIC) {
        EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id " << item.id;
      }
      if (item.kind == DLGITEM::DefButton) ++nDefaults;
      if (item.kind == DLGITEM::Icon) {
        EXPECT_NE(FindPictureResource(PICTURE_ICON, static_cast<UINT>(std::stoi(item.text))), nullptr);
      }
      if (item.kind == DLGITEM::Bitmap) {
        EXPECT_NE(FindPictureResource(PICTURE_BITMAP, static_cast<UINT>(std::stoi(item.text))), nullptr);
      }
    }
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
    const CURSORDEF* cursor = FindCursorResource(c.nId);
    ASSERT_NE(cursor, nullptr) << c.nId;
    EXPECT_EQ(cursor->ptHotSpot, c.hotSpot) << c.nId;
    const PICTUREDEF* picture = FindPictureResource(PICTURE_CURSOR, c.nId);
    ASSERT_NE(picture, nullptr) << c.nId;
    EXPECT_LT(cursor->ptHotSpot.x, picture->size.cx);
    EXPECT_LT(cursor->ptHotSpot.y, picture->size.cy);
  }
  EXPECT_EQ(FindCursorResource(IDB_AND), nullptr);
}

// --- picture files ---------------------------------------------------------------

struct PngHeader {
  bool bValid = false;
  uint32_t width = 0;
  uint32_t height = 0;
  int colourType = -1;  // 2 RGB, 6 RGB with alpha, 3 palette, 0/4 grey
};

// Reads the signature and the IHDR chunk, which PNG requires to come first.
PngHeader ReadPngHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[26] = {};
  PngHeader header;
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return header;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") {
    return header;
  }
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
  std::ifstream in(std::string(KESTRUNE_SOURCE_DIR) + "/resources/kestrune.qrc");
  std::stringstream text;
  text << in.rdbuf();
  const std::string qrc = text.str();
  std::set<std::string> files;
  const std::regex fileEntry("<file>([^<]+)</file>");
  for (auto it = std::sregex_iterator(qrc.begin(), qrc.end(), fileEntry); it != std::sregex_iterator(); ++it) {
    files.insert((*it)[1].str());
  }
  return files;
}

TEST(Pictures, EveryPictureIsListedInTheQrcWithItsExactSize) {
  const std::set<std::string> listed = FilesListedInQrc();
  ASSERT_FALSE(listed.empty()) << "resources/kestrune.qrc is missing or empty";
  std::set<std::string> expected;
  for (const PICTUREDEF& def : GetPictureResources()) {
    const std::string name = "pictures/" + GetPictureFileName(def.nKind, def.nId);
    expected.insert(name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(listed.count(name));
    const PngHeader png = ReadPngHeader(std::string(KESTRUNE_SOURCE_DIR) + "/resources/" + name);
    ASSERT_TRUE(png.bValid);
    EXPECT_EQ(png.width, static_cast<uint32_t>(def.size.cx));
    EXPECT_EQ(png.height, static_cast<uint32_t>(def.size.cy));
    // Cursors and icons are cut out by their alpha channel, not by a colour key.
    if (def.bAlphaMask) {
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
    const PICTUREDEF* strip = FindPictureResource(PICTURE_TOOLBAR, toolbar->nId);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->size.cx, toolbar->sizeButton.cx * GetToolBarImageCount(*toolbar));
    EXPECT_EQ(strip->size.cy, toolbar->sizeButton.cy);
  }
  EXPECT_EQ(GetPictureResourcePath(PICTURE_CURSOR, 316), ":/pictures/cursor_316.png");
}

}  // namespace
