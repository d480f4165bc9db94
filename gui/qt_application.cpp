#include "gui/qt_application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "gui/qt_main_window.h"
#include "gui/qt_printing.h"
#include "platform/qt/qt_view_widget.h"
#include "resources/ids.h"
#include "resources/string_table.h"

CQtFrameFactory::CQtFrameFactory(CDialogHost& dialogs) : m_dialogs(dialogs) {}

CQtFrameFactory::~CQtFrameFactory() = default;

CMainFrame* CQtFrameFactory::CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) {
  auto pWindow = std::make_unique<CQtMainWindow>(app, doc, m_dialogs);
  if (!pWindow->Create()) return nullptr;
  m_pPrinting = std::make_unique<CQtPrinting>(pWindow.get(), doc, QCoreApplication::organizationName(),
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
