// The colour dialog: the user picks one colour, starting from a given one. The dialog
// is plain data; a CColorDialogHost (Qt, or a scripted fake in tests) shows it.
#pragma once

#include "platform/dialog.h"
#include "platform/geometry.h"

// Flags of the colour dialog.
enum : unsigned {
  CC_RGBINIT = 0x001,   // start from m_crColor
  CC_FULLOPEN = 0x002,  // the custom-colour section is open from the start
  CC_ANYCOLOR = 0x100,  // every colour may be chosen, not only the basic ones
};

class CColorDialog;

// Whoever shows colour dialogs.
class CColorDialogHost {
 public:
  virtual ~CColorDialogHost() = default;
  // Shows the dialog modally. On IDOK the chosen colour is in dlg.m_crColor; on
  // IDCANCEL the dialog is left as it was.
  virtual int RunColorDialog(CColorDialog& dlg) = 0;
};

class CColorDialog {
 public:
  explicit CColorDialog(COLORREF crInit = RGB(0, 0, 0), unsigned nFlags = 0) : m_crColor(crInit), m_nFlags(nFlags) {}

  int DoModal(CColorDialogHost& host) { return host.RunColorDialog(*this); }
  COLORREF GetColor() const { return m_crColor; }

  COLORREF m_crColor;  // the initial colour, then the chosen one
  unsigned m_nFlags;
};
