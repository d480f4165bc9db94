// Command routing: menus, accelerators and toolbar buttons send command ids; update
// handlers check and enable the buttons and items that show a command.
#pragma once

#include <string>

#include "platform/geometry.h"

class CCmdUI {
 public:
  explicit CCmdUI(UINT nID) : m_nID(nID) {}
  UINT m_nID;
  bool m_bEnabled = true;
  int m_nCheck = 0;         // 0 unchecked, 1 checked (a pressed toolbar button)
  bool m_bHandled = false;  // an update handler spoke for this command
  void Enable(bool bOn = true) {
    m_bEnabled = bOn;
    m_bHandled = true;
  }
  void SetCheck(int nCheck = 1) {
    m_nCheck = nCheck;
    m_bHandled = true;
  }
  // A menu item's text that names what the command will do ("&Deshacer mover\tCtrl+Z");
  // empty: the item keeps its text.
  std::string m_strText;
  void SetText(const std::string& text) {
    m_strText = text;
    m_bHandled = true;
  }
};

// Something that takes commands. The frame asks the view, then the document, then
// itself, then the application; the first that returns true handled it.
class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;
  virtual bool OnCommand(UINT /*nID*/) { return false; }
  // Returns true when it knows the command (and has set pCmdUI's state).
  virtual bool OnUpdateCommandUI(CCmdUI* /*pCmdUI*/) { return false; }
};
