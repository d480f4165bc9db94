// The About box (template 100): version, rights notice, authors, and two buttons that
// open the user manual and the maker's web site.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"

class CShellOpen;

// Opens the user manual in the language the program speaks (Help menu and the About box),
// or says why it does not show.
void ShowUserManual(CShellOpen& shellOpen, CDialogHost& host);

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CShellOpen& shellOpen);
  void OnCommand(CDialogHost& host, int nId) override;

  // What the box says when the manual cannot be shown: the file was not found in any
  // of the folders (listed), or it was found (found names it) and nothing could show it.
  static std::string ManualNotShownMessage(const std::string& found, const std::vector<std::string>& folders);

 private:
  void OnUserManual(CDialogHost& host);
  void OnWebSite();
  CShellOpen& m_shellOpen;
};
