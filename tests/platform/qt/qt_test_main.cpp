// The Qt test program makes its QApplication before any test runs: fixtures may hold
// widgets as members, and ctest runs every test in a process of its own.
#include <gtest/gtest.h>

#include "tests/platform/qt/qt_test_app.h"

int main(int argc, char** argv) {
  EnsureQtApp();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
