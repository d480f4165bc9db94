// The Qt side of the application object: the desktop's "open this" service, the
// factory that makes the main window for the document, and the program's start.
#pragma once

#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>

#include "app/kestrune_app.h"
#include "app/shell_open.h"

class CDialogHost;
class CQtMainWindow;
class CQtPrinting;

class CQtShellOpen : public CShellOpen {
 public:
  // A relative file name is looked for in the default folders (DefaultSearchFolders).
  CQtShellOpen() = default;
  // ... or in these folders, in order.
  explicit CQtShellOpen(QStringList searchFolders) : m_searchFolders(std::move(searchFolders)) {}
  ~CQtShellOpen() override = default;

  bool ShellExecute(const std::string& target) override;
  std::vector<std::string> SearchFolders() const override;

  // Where a relative file name (the user manual) is looked for, in order: the program's
  // folder, the current directory, the installed documentation folder (share/doc/kestrune
  // beside the program's bin folder, then the one of the configured install prefix).
  static QStringList DefaultSearchFolders();
  // What the desktop is asked to open: an address with a scheme or a "www." host as it
  // stands; a file by its absolute path, the first of the folders that holds it, else the
  // current directory's (whose open then fails quietly).
  QUrl ResolveTarget(const QString& target) const;

 protected:
  // Hands the address to the desktop's default handler (tests record it instead).
  virtual bool OpenUrl(const QUrl& url);

 private:
  std::optional<QStringList> m_searchFolders;
};

class CQtFrameFactory : public CFrameFactory {
 public:
  explicit CQtFrameFactory(CDialogHost& dialogs);
  ~CQtFrameFactory() override;
  CMainFrame* CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) override;
  void DestroyMainFrame() override;
  CQtMainWindow* GetMainWindow() const { return m_pWindow.get(); }
  CQtPrinting* GetPrinting() const { return m_pPrinting.get(); }

 private:
  CDialogHost& m_dialogs;
  std::unique_ptr<CQtPrinting> m_pPrinting;  // the window's frame refers to it: it goes last
  std::unique_ptr<CQtMainWindow> m_pWindow;
};

// Where the settings live: the company key and the application title.
void SetApplicationIdentity();

// The program speaks Spanish; Qt's own dialogs and buttons (message boxes, file and print
// dialogs) follow when the Spanish Qt translations are installed.
void InstallSpanishTranslations();
