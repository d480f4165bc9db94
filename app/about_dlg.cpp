/*
 * Hands the manual and the web address to the shell for the About box's buttons. The manual goes
 * in two stages: the shell tries first, and only when it fails are its search folders walked to
 * learn whether the file exists. That result picks the wording shown through the dialog host.
 */
#include "app/about_dlg.h"

#include <filesystem>
#include <system_error>

#include "platform/shell_open.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

CAboutDlg::CAboutDlg(CShellOpen& shellOpen) : CDialog(IDD_ABOUTBOX), m_shellOpen(shellOpen) {}

void CAboutDlg::OnCommand(CDialogHost& host, int nId) {
  if (nId == IDC_ABOUT_MANUAL) OnUserManual(host);
  if (nId == IDC_ABOUT_WEBSITE) OnWebSite();
}

std::string CAboutDlg::ManualNotShownMessage(const std::string& found, const std::vector<std::string>& folders) {
  // A non-empty found decides the text and folders is ignored; otherwise each folder follows on
  // its own line.
  if (!found.empty()) return FormatResourceString(IDS_MANUAL_NOT_OPENED, {found});
  std::string text = FormatResourceString(IDS_MANUAL_NOT_FOUND, {LoadResourceString(IDS_MANUAL_FILE)});
  for (const std::string& folder : folders) text += "\n" + folder;
  return text;
}

void CAboutDlg::OnUserManual(CDialogHost& host) { ShowUserManual(m_shellOpen, host); }

// A manual that does not show is explained: the user would otherwise wait for nothing.
void ShowUserManual(CShellOpen& shellOpen, CDialogHost& host) {
  const std::string strManual = LoadResourceString(IDS_MANUAL_FILE);
  if (shellOpen.ShellExecute(strManual)) return;
  const std::vector<std::string> folders = shellOpen.SearchFolders();
  std::string found;
  for (const std::string& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(folder) / strManual;
    std::error_code error;
    // With an error_code nothing is thrown: a folder that cannot be examined counts as one without
    // the manual.
    if (std::filesystem::is_regular_file(path, error)) {
      found = path.string();
      break;
    }
  }
  host.MessageBox(CAboutDlg::ManualNotShownMessage(found, folders));
}

// The web site stays silent when no browser opens it.

void CAboutDlg::OnWebSite() { m_shellOpen.ShellExecute(ABOUT_WEB_ADDRESS); }
