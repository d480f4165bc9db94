/*
 * Turns the command table into menus, accelerators and toolbars, so one command row feeds all
 * three. Each Find function builds its resources on the first call, keeps them in a function-local
 * static and hands out pointers that stay valid until the program ends. Toolbar pictures are not
 * stored with the buttons; the two image functions work them out by counting.
 */
#include "resources/menu_resource.h"

#include <algorithm>

#include "resources/ids.h"
#include "resources/text_set.h"

namespace {

// Scans the whole command table once per popup row, so popups follow the row order and items the
// command order. A command whose nMenu matches no row appears in no menu.
MENUDEF MakeMainMenu(std::string_view strLanguage) {
  MENUDEF menu{IDR_MAINFRAME, {}};
  for (const MENUPOPUPROW& row : GetMenuPopupTable()) {
    MENUPOPUPDEF popup{row.nId, GetMenuPopupText(row.nId, strLanguage), {}};
    for (const COMMANDDEF& command : GetCommandTable()) {
      if (command.nMenu != row.nId) continue;
      // The check for items keeps a popup from opening with a separator when its first command
      // carries the flag.
      if ((command.nFlags & CMDF_SEPARATOR_BEFORE_ITEM) != 0 && !popup.items.empty())
        popup.items.push_back({MENUITEMDEF::Separator, "", 0, false, false});
      popup.items.push_back({MENUITEMDEF::Command, GetCommandMenuText(command.nId, strLanguage), command.nId,
                             (command.nFlags & CMDF_GRAYED) != 0, command.bCheckable});
    }
    // A popup waits for its first command before it shows in the menu bar.
    if (!popup.items.empty()) menu.popups.push_back(std::move(popup));
  }
  return menu;
}

std::vector<ACCELDEF> MakeAccelerators() {
  std::vector<ACCELDEF> accelerators;
  // A command gives one entry per key slot in use; key 0 marks an empty slot. FVIRTKEY makes the
  // code a virtual key rather than a character.
  for (const COMMANDDEF& command : GetCommandTable())
    for (const KEYDEF& key : command.keys)
      if (key.key != 0) accelerators.push_back({FVIRTKEY | key.fModifiers, key.key, command.nId});
  return accelerators;
}

// The bar's buttons in the order of their pictures, with the separators the rows ask for.
TOOLBARDEF MakeToolBar(UINT nId, SIZE sizeButton) {
  std::vector<const COMMANDDEF*> buttons;
  for (const COMMANDDEF& command : GetCommandTable())
    if (command.button.nToolBar == nId) buttons.push_back(&command);
  // Stable, so buttons with equal nImage keep their table order.
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const COMMANDDEF* a, const COMMANDDEF* b) { return a->button.nImage < b->button.nImage; });
  TOOLBARDEF toolbar{nId, sizeButton, {}};
  for (const COMMANDDEF* pCommand : buttons) {
    if ((pCommand->nFlags & CMDF_SEPARATOR_BEFORE_BUTTON) != 0 && !toolbar.buttons.empty())
      toolbar.buttons.push_back(ID_SEPARATOR);
    toolbar.buttons.push_back(pCommand->nId);
  }
  return toolbar;
}

}  // namespace

// The language is read at each call, but a pointer obtained earlier keeps showing the menu of its
// own language.
const MENUDEF* FindMenuResource(UINT nId) { return FindMenuResource(nId, GetTextLanguage()); }

const MENUDEF* FindMenuResource(UINT nId, std::string_view strLanguage) {
  static const std::vector<MENUDEF> kMainMenus = [] {
    std::vector<MENUDEF> menus;
    for (const std::string& language : GetTextLanguages()) menus.push_back(MakeMainMenu(language));
    return menus;
  }();
  if (nId != IDR_MAINFRAME) return nullptr;
  const auto& languages = GetTextLanguages();
  // Menu i was built from language i, so GetTextLanguages must keep the same order and length
  // after the first call.
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == strLanguage) return &kMainMenus[i];
  return nullptr;
}

const std::vector<ACCELDEF>* FindAcceleratorResource(UINT nId) {
  static const std::vector<ACCELDEF> kMainAccelerators = MakeAccelerators();
  return nId == IDR_MAINFRAME ? &kMainAccelerators : nullptr;
}

const TOOLBARDEF* FindToolBarResource(UINT nId) {
  static const TOOLBARDEF kToolBars[] = {
      MakeToolBar(IDR_TOOLBAR_STANDARD, {16, 15}),
      MakeToolBar(IDR_SYMBOL_PALETTE, {25, 24}),
      MakeToolBar(IDR_TEXT_FORMAT, {16, 15}),
  };
  for (const TOOLBARDEF& toolbar : kToolBars) {
    if (toolbar.nId == nId) return &toolbar;
  }
  return nullptr;
}

// Counts the real buttons before nButton, since separators use no picture: in {A, separator, B}, B
// at position 2 gets image 1, and position 1 gives -1. The table's nImage only sets the order, so
// values 0 and 2 still become images 0 and 1.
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
