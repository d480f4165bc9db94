// The editor program: kestrune [--lang es|en] [FILE.ktc | FILE.mtc]
#include <QApplication>

#include <string>
#include <vector>

#include "app/kestrune_app.h"
#include "gui/qt_application.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_shell_open.h"
#include "platform/qt/qt_shell_services.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  SetApplicationIdentity();
  std::vector<std::string> args;
  for (const QString& arg : QApplication::arguments().mid(1)) args.push_back(arg.toStdString());
  ChooseProgramLanguage(args);
  InstallQtTranslations();
  QGuiApplication::setDesktopFileName(QStringLiteral("kestrune"));  // the installed kestrune.desktop

  CQtShellServices shell(nullptr, QCoreApplication::organizationName(), QCoreApplication::applicationName());
  CQtShellOpen shellOpen;
  CQtDialogHost dialogs;
  CQtFrameFactory frames(dialogs);
  CKestruneApp app(shell, shellOpen, dialogs, frames);

  // A first document that cannot be made ends the program (after its report).
  if (!app.InitInstance(args)) return 1;
  const int nResult = QApplication::exec();
  ServeCopiedCircuitUntilTakenOver();
  return nResult;
}
