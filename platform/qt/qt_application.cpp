/*
 * Opens files and addresses through the desktop, and builds and tears down the main window
 * together with its printing. ShellExecute turns its target into a URL with ResolveTarget, which
 * searches folders for relative names, and passes a valid one to OpenUrl. The factory makes the
 * window first, because the printing object is built on it and is then handed to the window's
 * frame. Printing receives the organization and application names as they are at that moment, so
 * SetApplicationIdentity has to run before CreateMainFrame.
 */
#include "platform/qt/qt_application.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QUrl>

#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_view_widget.h"
#include "resources/ids.h"
#include "resources/string_table.h"

QStringList CQtShellOpen::DefaultSearchFolders() {
  QStringList folders;
  // The program's folder is known only once an application object exists; without one, the folders
  // derived from it are left out.
  const bool bHasApp = QCoreApplication::instance() != nullptr;
  if (bHasApp) folders << QCoreApplication::applicationDirPath();
  folders << QDir::currentPath();
  if (bHasApp)
    folders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/kestrune"));
#ifdef KESTRUNE_INSTALL_DOCDIR
  folders << QStringLiteral(KESTRUNE_INSTALL_DOCDIR);
#endif
  // The first occurrence stays, so the search order holds when the program is started from its own
  // folder.
  folders.removeDuplicates();
  return folders;
}

QUrl CQtShellOpen::ResolveTarget(const QString& target) const {
  if (target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("www.")))
    return QUrl::fromUserInput(target);
  if (QDir::isAbsolutePath(target)) return QUrl::fromLocalFile(target);
  // An empty list that was given is not the same as no list: it searches nowhere and goes straight
  // to the current directory fallback.
  const QStringList folders = m_searchFolders ? *m_searchFolders : DefaultSearchFolders();
  for (const QString& folder : folders) {
    const QString path = QDir(folder).absoluteFilePath(target);
    // A directory of the same name does not count, and the search moves on to the next folder.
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
  // True means only that the desktop accepted the request, not that the target was displayed.
  return url.isValid() && OpenUrl(url);
}

CQtFrameFactory::CQtFrameFactory(CDialogHost& dialogs) : m_dialogs(dialogs) {}

CQtFrameFactory::~CQtFrameFactory() = default;

CMainFrame* CQtFrameFactory::CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) {
  // The window stays in a local until Create succeeds, so a failure destroys it here and leaves
  // the factory's members as they were.
  auto pWindow = std::make_unique<CQtMainWindow>(app, doc, m_dialogs);
  if (!pWindow->Create()) return nullptr;
  m_pPrinting =
      std::make_unique<CQtPrinting>(pWindow.get(), pWindow->GetViewWidget(), doc, QCoreApplication::organizationName(),
                                    QCoreApplication::applicationName());
  pWindow->GetFrame().SetPrintService(m_pPrinting.get());
  m_pWindow = std::move(pWindow);
  return &m_pWindow->GetFrame();
}

void CQtFrameFactory::DestroyMainFrame() {
  m_pWindow.reset();
  m_pPrinting.reset();
}

void InstallSpanishTranslations() {
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Installing a translator does not transfer ownership; the application as parent keeps it alive
  // and deletes it. One that fails to load is deleted at once.
  auto* pTranslator = new QTranslator(QCoreApplication::instance());
  if (pTranslator->load(QStringLiteral("qtbase_es"), dir))
    QCoreApplication::installTranslator(pTranslator);
  else
    delete pTranslator;
}

void SetApplicationIdentity() {
  QCoreApplication::setOrganizationName(
      QStringLiteral("Aplicaciones generadas con el Asistente para aplicaciones local"));
  QCoreApplication::setApplicationName(QString::fromUtf8(LoadResourceString(AFX_IDS_APP_TITLE)));
}
