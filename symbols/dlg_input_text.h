#pragma once

#include <string>

#include "platform/dialog.h"

// Asks for the text of a new label and its direction, 0 or 90 degrees. Lines are
// separated by "\r\n", as labels store them.
class CDlgInputText : public CDialog {
 public:
  CDlgInputText();

  std::string m_strText;
  int32_t m_nAngle = 0;

  bool OnInitDialog(CDialogHost& host) override;
  void OnCommand(CDialogHost& host, int nId) override;
  void DoDataExchange(CDataExchange* pDX) override;
};

// Every line break as "\r\n", whatever the edit control hands back.
std::string NormalizeLineBreaks(const std::string& text);
