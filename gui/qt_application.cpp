/*
 * Makes and destroys the main window with its print service, and sets up the names, language and
 * translations the program runs with. CreateMainFrame hands the organisation and application names
 * to CQtPrinting, so SetApplicationIdentity has to run before it. InstallQtTranslations reads the
 * language that ChooseProgramLanguage sets, so it comes after that.
 */
#include "gui/qt_application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "gui/qt_main_window.h"
#include "gui/qt_printing.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_view_widget.h"
#include "resources/ids.h"
#include "resources/language_choice.h"
#include "resources/string_table.h"
#include "resources/text_set.h"

CQtFrameFactory::CQtFrameFactory(CDialogHost& dialogs) : m_dialogs(dialogs) {}

CQtFrameFactory::~CQtFrameFactory() = default;

CMainFrame* CQtFrameFactory::CreateMainFrame(CKestruneApp& app, CKestruneDoc& doc) {
  auto pWindow = std::make_unique<CQtMainWindow>(app, doc, m_dialogs);
  if (!pWindow->Create()) return nullptr;
  // Made only once Create has succeeded, so a failed start leaves both members untouched. The
  // frame gets a bare pointer; ownership stays with the factory.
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

void ChooseProgramLanguage(std::vector<std::string>& args) {
  const std::string strCommandLine = TakeLanguageOption(args);
  // An unknown name only prints a message: the start goes on, and the name still reaches
  // ChooseTextLanguage below.
  if (!strCommandLine.empty() && !IsTextLanguage(strCommandLine)) {
    std::string strKnown;
    for (const std::string& language : GetTextLanguages()) strKnown += (strKnown.empty() ? "" : ", ") + language;
    std::fprintf(stderr, "kestrune: --lang %s: no such language; the languages are %s\n", strCommandLine.c_str(),
                 strKnown.c_str());
  }
  CQtSettingsStore settings;
  const std::string strSetting = settings.ReadValue(LANGUAGE_SETTING_KEY).value_or("");
  SetTextLanguage(
      ChooseTextLanguage(strCommandLine, strSetting, [](const char* pszName) { return std::getenv(pszName); }));
}

void InstallQtTranslations() {
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The application owns the translator once installed; one that loads nothing is deleted at once.
  // For the language "es" the catalogue asked for is "qtbase_es".
  auto* pTranslator = new QTranslator(QCoreApplication::instance());
  if (pTranslator->load(QStringLiteral("qtbase_") + QString::fromStdString(GetTextLanguage()), dir))
    QCoreApplication::installTranslator(pTranslator);
  else
    delete pTranslator;
}

void SetApplicationIdentity() {
  QCoreApplication::setOrganizationName(
      QStringLiteral("Aplicaciones generadas con el Asistente para aplicaciones local"));
  QCoreApplication::setApplicationName(QString::fromUtf8(LoadResourceString(AFX_IDS_APP_TITLE)));
  CQtSettingsStore::MoveEarlierSettings();
}
