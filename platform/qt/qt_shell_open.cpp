/*
 * Turns a target text into a URL and hands it to the desktop. ShellExecute resolves first and
 * opens second; the search uses the folders given at construction or else the defaults, which are
 * worked out anew on each use, so a changed current directory counts.
 */
#include "platform/qt/qt_shell_open.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

QStringList CQtShellOpen::DefaultSearchFolders() {
  QStringList folders;
  // The program's folder is known only once an application object exists; without one, the two
  // entries built from it are left out.
  const bool bHasApp = QCoreApplication::instance() != nullptr;
  if (bHasApp) folders << QCoreApplication::applicationDirPath();
  folders << QDir::currentPath();
  if (bHasApp)
    folders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/kestrune"));
#ifdef KESTRUNE_INSTALL_DOCDIR
  folders << QStringLiteral(KESTRUNE_INSTALL_DOCDIR);
#endif
  // The first of equal entries stays, so the search order is kept.
  folders.removeDuplicates();
  return folders;
}

QUrl CQtShellOpen::ResolveTarget(const QString& target) const {
  if (target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("www.")))
    return QUrl::fromUserInput(target);
  if (QDir::isAbsolutePath(target)) return QUrl::fromLocalFile(target);
  const QStringList folders = m_searchFolders ? *m_searchFolders : DefaultSearchFolders();
  for (const QString& folder : folders) {
    const QString path = QDir(folder).absoluteFilePath(target);
    if (QFileInfo(path).isFile()) return QUrl::fromLocalFile(path);
  }
  return QUrl::fromLocalFile(QDir::current().absoluteFilePath(target));
}

bool CQtShellOpen::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

std::vector<std::string> CQtShellOpen::SearchFolders() const {
  std::vector<std::string> folders;
  for (const QString& folder : m_searchFolders ? *m_searchFolders : DefaultSearchFolders())
    folders.push_back(QDir::cleanPath(folder).toStdString());
  return folders;
}

bool CQtShellOpen::ShellExecute(const std::string& target) {
  const QUrl url = ResolveTarget(QString::fromStdString(target));
  // An invalid URL gives false without the desktop being asked.
  return url.isValid() && OpenUrl(url);
}
