// The About box (template 100): version, rights notice, authors, and two buttons that
// open the user manual and the maker's web site.
#pragma once

#include "platform/dialog.h"

class CShellOpen;

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CShellOpen& shellOpen);
  void OnCommand(CDialogHost& host, int nId) override;

 private:
  void OnUserManual();
  void OnWebSite();
  CShellOpen& m_shellOpen;
};
