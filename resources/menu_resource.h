// The main frame's menu, accelerator table and toolbar button lists, as plain data
// that the frame turns into real menus, shortcuts and bars.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/window.h"

// ---------------------------------------------------------------------------
// Menu.
struct MENUITEMDEF {
  enum Kind { Command, Separator };
  Kind kind = Command;
  std::string text;  // with '&' before the mnemonic and "\t" before the shortcut
  UINT nID = 0;
  bool bGrayed = false;
};

struct MENUPOPUPDEF {
  std::string text;
  std::vector<MENUITEMDEF> items;
};

struct MENUDEF {
  UINT nId;
  std::vector<MENUPOPUPDEF> popups;
};

// nullptr when no menu has that id.
const MENUDEF* FindMenuResource(UINT nId);

// ---------------------------------------------------------------------------
// Accelerators. Flags and keys as Win32 spells them (virtual-key codes; letters and
// digits are their upper-case character codes).
enum : UINT { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
// VK_DELETE comes with the window interface.
enum : UINT { VK_BACK = 0x08, VK_HOME = 0x24, VK_INSERT = 0x2D, VK_F6 = 0x75 };
// The keys of the zoom: "+" (the numeric pad's, and on the main keys the shifted "="), the
// "=" key itself, and "-".
enum : UINT { VK_ADD = 0x6B, VK_OEM_PLUS = 0xBB, VK_OEM_MINUS = 0xBD };

struct ACCELDEF {
  UINT fVirt;  // FVIRTKEY combined with FSHIFT, FCONTROL, FALT
  UINT key;    // virtual-key code
  UINT cmd;
};

// nullptr when no accelerator table has that id.
const std::vector<ACCELDEF>* FindAcceleratorResource(UINT nId);

// ---------------------------------------------------------------------------
// Toolbars. Each non-separator button has one image in the toolbar's picture strip,
// in button order.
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
