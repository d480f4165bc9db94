#include "platform/qt/qt_application.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "platform/qt/qt_main_window.h"
#include "resources/ids.h"
#include "resources/string_table.h"

bool CQtShellOpen::ShellExecute(const std::string& target) {
  const QString text = QString::fromStdString(target);
  // An address with a scheme or a "www." host goes to the browser; anything else is a
  // file taken relative to the current directory.
  QUrl url;
  if (text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("www.")))
    url = QUrl::fromUserInput(text);
  else
    url = QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
  return url.isValid() && QDesktopServices::openUrl(url);
}

CQtFrameFactory::CQtFrameFactory(CDialogHost& dialogs) : m_dialogs(dialogs) {}

CQtFrameFactory::~CQtFrameFactory() = default;

CMainFrame* CQtFrameFactory::CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) {
  auto pWindow = std::make_unique<CQtMainWindow>(app, doc, m_dialogs);
  if (!pWindow->Create()) return nullptr;
  m_pWindow = std::move(pWindow);
  return &m_pWindow->GetFrame();
}

void CQtFrameFactory::DestroyMainFrame() { m_pWindow.reset(); }

void SetApplicationIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("Aplicaciones generadas con el Asistente para aplicaciones local"));
  QCoreApplication::setApplicationName(QString::fromUtf8(LoadResourceString(AFX_IDS_APP_TITLE)));
}
