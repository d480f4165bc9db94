#include "app/about_dlg.h"

#include "app/shell_open.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"

CAboutDlg::CAboutDlg(CShellOpen& shellOpen) : CDialog(IDD_ABOUTBOX), m_shellOpen(shellOpen) {}

void CAboutDlg::OnCommand(CDialogHost&, int nId) {
  if (nId == IDC_ABOUT_MANUAL) OnUserManual();
  if (nId == IDC_ABOUT_WEBSITE) OnWebSite();
}

// Neither button reports a failure: without a viewer or a browser nothing happens.
void CAboutDlg::OnUserManual() { m_shellOpen.ShellExecute(ABOUT_MANUAL_FILE); }

void CAboutDlg::OnWebSite() { m_shellOpen.ShellExecute(ABOUT_WEB_ADDRESS); }
