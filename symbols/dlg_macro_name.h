#pragma once

#include <string>

#include "platform/dialog.h"

// Asks for the name (at most 8 characters) and the description (at most 32) of the
// macro made from the drawing. The edits refuse further characters; a longer text that
// still arrives is refused on OK.
class CDlgMacroName : public CDialog {
 public:
  CDlgMacroName();

  std::string m_strName;
  std::string m_strDescription;

  void DoDataExchange(CDataExchange* pDX) override;
};
