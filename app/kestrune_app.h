// The application object: start-up, the single document and its template, and the
// application's commands (New, Open, recently-used files, About, Exit).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/command.h"
#include "platform/frame_factory.h"
#include "platform/geometry.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

class CClassRegistry;
class CKestruneApp;
class CDialogHost;
class CKestruneDoc;
class CKestruneDocTemplate;
class CMainFrame;
class CShellOpen;
class CShellServices;
struct CFileFilter;
struct COpenedFile;

// The command line after the standard parsing: no argument is a new document, a path
// opens that file.
struct CCommandLineInfo {
  enum ShellCommand { FileNew, FileOpen };
  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
};
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args);

// Labels of the Open dialog's filters after the first one (both kinds, from the document
// string): each kind alone, then every file.
inline constexpr CResourceText kCircuitFilesFilter{IDS_CIRCUIT_FILES};
inline constexpr CResourceText kMacroFilesFilter{IDS_MACRO_FILES};
inline constexpr CResourceText kAllFilesFilter{IDS_ALL_FILES};
// What a recent entry whose file is gone says when it is chosen.
std::string RecentFileGoneMessage(const std::string& path);

class CKestruneApp : public CCmdTarget {
 public:
  CKestruneApp(CShellServices& shell, CShellOpen& shellOpen, CDialogHost& dialogs, CFrameFactory& frames);
  ~CKestruneApp() override;

  // Start-up in order; false ends the program at once. args: the arguments after the
  // program name.
  bool InitInstance(const std::vector<std::string>& args);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // Both ask to save a modified document first; false when that was cancelled or the
  // new or opened document could not be made. Open reads and checks the whole file before
  // it asks: a file that cannot be opened leaves the document exactly as it was.
  bool OnFileNew();
  bool OpenDocumentFile(const std::string& path);

  // The standard save-changes prompt; true when the document may be discarded.
  bool SaveModified();

  CKestruneDoc* GetDocument() const { return m_pDocument.get(); }
  CKestruneDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
  CMainFrame* GetMainWnd() const { return m_pMainWnd; }
  CShellServices& GetShell() const { return m_shell; }
  // The Open dialog's filters: both kinds first, then each kind, then all files.
  std::vector<CFileFilter> OpenFileFilters() const;

 private:
  void RegisterClasses();
  bool CreateDocTemplate();
  bool ProcessShellCommand(const CCommandLineInfo& cmdInfo);
  bool CreateDocumentAndFrame();
  void ShowMainWindow();

  bool NewDocument();
  // Open without asking first (the command line); false, after the could-not-open
  // report, when the file cannot be read or is damaged.
  bool ReadDocumentFile(const std::string& path);
  // The document takes a file read whole; the path, the recently-used list, the caption
  // and the view follow.
  void TakeDocumentFile(COpenedFile& file);
  bool SaveBeforeDiscarding();
  void OnFileOpen();
  void OnOpenRecentFile(UINT nID);
  void OnAppAbout();
  void OnAppExit();

  CShellServices& m_shell;
  CShellOpen& m_shellOpen;
  CDialogHost& m_dialogs;
  CFrameFactory& m_frames;
  const CClassRegistry* m_pRegistry = nullptr;
  std::unique_ptr<CKestruneDocTemplate> m_pDocTemplate;
  std::unique_ptr<CKestruneDoc> m_pDocument;
  CMainFrame* m_pMainWnd = nullptr;  // owned by the platform's window
};
