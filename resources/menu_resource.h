// The main frame's menu, accelerator table and toolbar button lists, as plain data
// that the frame turns into real menus, shortcuts and bars. All three are made from the
// command table (resources/command_table.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "resources/command_table.h"

// ---------------------------------------------------------------------------
// Menu, made from the command table's rows.
struct MENUITEMDEF {
  enum Kind { Command, Separator };
  Kind kind = Command;
  std::string text;  // with '&' before the mnemonic and "\t" before the shortcut
  UINT nID = 0;
  bool bGrayed = false;
  bool bCheckable = false;
};

struct MENUPOPUPDEF {
  UINT nId;  // IDM_
  std::string text;
  std::vector<MENUITEMDEF> items;
};

struct MENUDEF {
  UINT nId;
  std::vector<MENUPOPUPDEF> popups;
};

// The menu in the chosen language or the one named; nullptr when no menu has that id.
const MENUDEF* FindMenuResource(UINT nId);
const MENUDEF* FindMenuResource(UINT nId, std::string_view strLanguage);

// ---------------------------------------------------------------------------
// Accelerators, made from the keys of the command table's rows (keys and flags as
// resources/command_table.h spells them).
struct ACCELDEF {
  UINT fVirt;  // FVIRTKEY combined with FSHIFT, FCONTROL, FALT
  UINT key;    // virtual-key code
  UINT cmd;
};

// nullptr when no accelerator table has that id.
const std::vector<ACCELDEF>* FindAcceleratorResource(UINT nId);

// ---------------------------------------------------------------------------
// Toolbars, made from the buttons of the command table's rows. Each non-separator button has one image in the toolbar's
// picture strip, in button order.
struct TOOLBARDEF {
  UINT nId;
  SIZE sizeButton;            // image size of one button, in pixels
  std::vector<UINT> buttons;  // command ids, ID_SEPARATOR (0) for a separator
};

// nullptr when no toolbar has that id.
const TOOLBARDEF* FindToolBarResource(UINT nId);

// The index of the button's image in the picture strip, or -1 for a separator or a
// button index out of range.
int GetToolBarImageIndex(const TOOLBARDEF& toolbar, size_t nButton);

// Number of images in the toolbar's picture strip (its non-separator buttons).
int GetToolBarImageCount(const TOOLBARDEF& toolbar);
