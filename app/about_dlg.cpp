#include "app/about_dlg.h"

#include <filesystem>
#include <system_error>

#include "platform/shell_open.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"

CAboutDlg::CAboutDlg(CShellOpen& shellOpen) : CDialog(IDD_ABOUTBOX), m_shellOpen(shellOpen) {}

void CAboutDlg::OnCommand(CDialogHost& host, int nId) {
  if (nId == IDC_ABOUT_MANUAL) OnUserManual(host);
  if (nId == IDC_ABOUT_WEBSITE) OnWebSite();
}

std::string CAboutDlg::ManualNotShownMessage(const std::string& found, const std::vector<std::string>& folders) {
  if (!found.empty()) return "No se puede mostrar el manual del usuario:\nningún programa abre " + found;
  std::string text = std::string("No se encuentra el manual del usuario (") + ABOUT_MANUAL_FILE + ").\nSe buscó en:";
  for (const std::string& folder : folders) text += "\n" + folder;
  return text;
}

// A manual that does not show is explained: the user would otherwise wait for nothing.
void CAboutDlg::OnUserManual(CDialogHost& host) {
  if (m_shellOpen.ShellExecute(ABOUT_MANUAL_FILE)) return;
  const std::vector<std::string> folders = m_shellOpen.SearchFolders();
  std::string found;
  for (const std::string& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(folder) / ABOUT_MANUAL_FILE;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      found = path.string();
      break;
    }
  }
  host.MessageBox(ManualNotShownMessage(found, folders));
}

// The web site stays silent when no browser opens it.

void CAboutDlg::OnWebSite() { m_shellOpen.ShellExecute(ABOUT_WEB_ADDRESS); }
