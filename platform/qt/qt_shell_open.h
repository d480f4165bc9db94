// The desktop's "open this" service: the user manual and the maker's web site.
#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>
#include <string>

#include "platform/shell_open.h"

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
