// The Qt test program makes its QApplication before any test runs: fixtures may hold
// widgets as members, and ctest runs every test in a process of its own. The user's
// settings go to a folder of the process's own, so that no test reads what the user or
// another test program running beside it left there.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "tests/platform/qt/qt_test_app.h"

int main(int argc, char** argv) {
  EnsureQtApp();
  const QTemporaryDir settingsDir;
  if (!settingsDir.isValid()) return 1;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
