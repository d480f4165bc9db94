// The one QApplication of the Qt test program, made on first use, on the offscreen
// platform unless the environment asks for another.
#pragma once

#include <QApplication>

inline QApplication* EnsureQtApp() {
  static QApplication* s_pApp = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int s_argc = 1;
    static char s_name[] = "test_qt";
    static char* s_argv[] = {s_name, nullptr};
    return new QApplication(s_argc, s_argv);
  }();
  return s_pApp;
}
