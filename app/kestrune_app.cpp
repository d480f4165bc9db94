#include "app/kestrune_app.h"

#include "app/about_dlg.h"
#include "app/main_frame.h"
#include "document/circuit_file.h"
#include "document/class_registry.h"
#include "document/kestrune_doc.h"
#include "document/kestrune_doc_template.h"
#include "platform/document.h"
#include "resources/ids.h"
#include "resources/string_table.h"

std::string RecentFileGoneMessage(const std::string& path) {
  return FormatResourceString(IDS_RECENT_FILE_GONE, {path});
}

CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
  CCommandLineInfo info;
  for (const std::string& arg : args) {
    if (arg.empty()) continue;
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = arg;
    break;
  }
  return info;
}

CKestruneApp::CKestruneApp(CShellServices& shell, CShellOpen& shellOpen, CDialogHost& dialogs, CFrameFactory& frames)
    : m_shell(shell), m_shellOpen(shellOpen), m_dialogs(dialogs), m_frames(frames) {}

CKestruneApp::~CKestruneApp() {
  // The window and its view refer to the document: they go first.
  if (m_pMainWnd != nullptr) m_frames.DestroyMainFrame();
}

bool CKestruneApp::InitInstance(const std::vector<std::string>& args) {
  RegisterClasses();
  if (!CreateDocTemplate()) return false;
  const CCommandLineInfo cmdInfo = ParseCommandLine(args);
  if (!ProcessShellCommand(cmdInfo)) return false;
  ShowMainWindow();
  return true;
}

void CKestruneApp::RegisterClasses() { m_pRegistry = &KestruneClasses(); }

bool CKestruneApp::CreateDocTemplate() {
  m_pDocTemplate = std::make_unique<CKestruneDocTemplate>();
  m_pDocTemplate->m_strFilterExt = ".?tc";
  return true;
}

bool CKestruneApp::CreateDocumentAndFrame() {
  m_pDocument = std::make_unique<CKestruneDoc>();
  m_pDocument->AttachServices(&m_shell, m_pDocTemplate.get());
  m_pMainWnd = m_frames.CreateMainFrame(*this, *m_pDocument);
  if (m_pMainWnd == nullptr) return false;
  m_pMainWnd->SetDocument(m_pDocument.get());
  m_pDocument->SetStatusMessages(m_pMainWnd);
  // Save As renames the document: the caption follows.
  m_pDocument->AddSavedListener([this] {
    if (m_pMainWnd != nullptr) m_pMainWnd->OnUpdateFrameTitle();
  });
  return true;
}

bool CKestruneApp::ProcessShellCommand(const CCommandLineInfo& cmdInfo) {
  if (!CreateDocumentAndFrame()) return false;
  const bool bDone =
      cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew ? NewDocument() : ReadDocumentFile(cmdInfo.m_strFileName);
  if (!bDone) {
    // A first document that cannot be made ends the start: the window goes with it.
    m_frames.DestroyMainFrame();
    m_pMainWnd = nullptr;
  }
  return bDone;
}

void CKestruneApp::ShowMainWindow() {
  m_pMainWnd->GetWindow().ShowMaximized();
  m_pMainWnd->GetWindow().DragAcceptFiles();
}

bool CKestruneApp::OnCommand(UINT nID) {
  switch (nID) {
    case ID_FILE_NEW: OnFileNew(); return true;
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_APP_ABOUT: OnAppAbout(); return true;
    case ID_HELP_MANUAL: ShowUserManual(m_shellOpen, m_dialogs); return true;
    case ID_APP_EXIT: OnAppExit(); return true;
    default: break;
  }
  if (nID >= ID_FILE_MRU_FIRST && nID <= ID_FILE_MRU_LAST) {
    OnOpenRecentFile(nID);
    return true;
  }
  return false;
}

bool CKestruneApp::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  const UINT nID = pCmdUI->m_nID;
  if (nID == ID_FILE_NEW || nID == ID_FILE_OPEN || nID == ID_APP_ABOUT || nID == ID_HELP_MANUAL || nID == ID_APP_EXIT) {
    pCmdUI->Enable(true);
    return true;
  }
  if (nID >= ID_FILE_MRU_FIRST && nID <= ID_FILE_MRU_LAST) {
    pCmdUI->Enable(nID - ID_FILE_MRU_FIRST < m_shell.RecentFiles().size());
    return true;
  }
  return false;
}

bool CKestruneApp::SaveModified() {
  if (m_pDocument == nullptr || !m_pDocument->IsModified()) return true;
  switch (m_shell.AskSaveChanges(m_pDocument->GetTitle())) {
    case CShellServices::SaveChanges::Cancel: return false;
    case CShellServices::SaveChanges::No: return true;
    case CShellServices::SaveChanges::Yes: return SaveBeforeDiscarding();
  }
  return false;
}

bool CKestruneApp::SaveBeforeDiscarding() {
  // Save is the document's command. The changes may be discarded only when the save
  // took place: a successful save clears the modified flag.
  if (m_pMainWnd == nullptr || !m_pMainWnd->OnCmdMsg(ID_FILE_SAVE)) return false;
  return !m_pDocument->IsModified();
}

bool CKestruneApp::OnFileNew() {
  if (!SaveModified()) return false;
  return NewDocument();
}

bool CKestruneApp::NewDocument() {
  std::string strDocName;
  m_pDocTemplate->GetDocString(strDocName, CKestruneDocTemplate::docName);
  m_pDocument->SetTitle(strDocName);
  if (!m_pDocument->OnNewDocument()) return false;
  m_pMainWnd->InitialUpdateFrame();
  return true;
}

std::vector<CFileFilter> CKestruneApp::OpenFileFilters() const {
  std::string strFilterName;
  m_pDocTemplate->GetDocString(strFilterName, CKestruneDocTemplate::filterName);
  return {CFileFilter{strFilterName, std::string(kCircuitFilePattern) + " " + kMacroFilePattern},
          CFileFilter{kCircuitFilesFilter.c_str(), kCircuitFilePattern},
          CFileFilter{kMacroFilesFilter.c_str(), kMacroFilePattern}, CFileFilter{kAllFilesFilter.c_str(), "*"}};
}

// Both kinds are listed whatever the last save wrote: a macro saved a moment ago must
// not hide the user's circuits.
void CKestruneApp::OnFileOpen() {
  const std::optional<std::string> path = m_shell.GetOpenFileName(OpenFileFilters());
  if (path) OpenDocumentFile(*path);
}

// The file is read and checked before the drawing may be given up: a file that cannot be
// opened costs nothing, not even the unsaved changes that the prompt would let go.
bool CKestruneApp::OpenDocumentFile(const std::string& path) {
  std::optional<COpenedFile> file = m_pDocument->ReadFileToOpen(path);
  if (!file) return false;
  const bool bWasModified = m_pDocument->IsModified();
  if (!SaveModified()) return false;
  // The save may have written the very file being opened: it opens as it is now.
  if (bWasModified && !m_pDocument->IsModified()) {
    file = m_pDocument->ReadFileToOpen(path);
    if (!file) return false;
  }
  TakeDocumentFile(*file);
  return true;
}

bool CKestruneApp::ReadDocumentFile(const std::string& path) {
  std::optional<COpenedFile> file = m_pDocument->ReadFileToOpen(path);
  if (!file) return false;
  TakeDocumentFile(*file);
  return true;
}

// Only a file whose contents were read enters the recent list: one refused at its header
// (not ours, or from a newer version) is shown empty under its name but not offered again.
void CKestruneApp::TakeDocumentFile(COpenedFile& file) {
  m_pDocument->TakeOpenedFile(file);
  m_pDocument->SetPathName(file.m_strPath);
  if (!m_pDocument->HeaderWasRefused()) m_shell.AddToRecentFileList(file.m_strPath);
  m_pMainWnd->InitialUpdateFrame();
}

void CKestruneApp::OnOpenRecentFile(UINT nID) {
  const std::vector<std::string> files = m_shell.RecentFiles();
  const size_t nIndex = nID - ID_FILE_MRU_FIRST;
  if (nIndex >= files.size()) return;
  const std::string path = files[nIndex];
  // An entry whose file is gone is said so and leaves the list, instead of failing again
  // each time; a file that is there but could not be read stays listed.
  if (!m_shell.FileExists(path)) {
    m_shell.MessageBox(RecentFileGoneMessage(path));
    m_shell.RemoveFromRecentFileList(path);
    return;
  }
  OpenDocumentFile(path);
}

void CKestruneApp::OnAppAbout() {
  CAboutDlg dlg(m_shellOpen);
  dlg.DoModal(m_dialogs);
}

void CKestruneApp::OnAppExit() {
  if (m_pMainWnd != nullptr) m_pMainWnd->OnClose();
}
