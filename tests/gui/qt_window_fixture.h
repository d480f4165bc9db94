// The application with its real main window on the offscreen platform, the shell faked:
// what the Qt window tests share. A test that prepares something the start-up reads (a
// file, the settings of an earlier run) does so first and then calls StartWindow().
#pragma once

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimerEvent>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "gui/qt_application.h"
#include "gui/qt_main_window.h"
#include "platform/qt/qt_dialog_host.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/platform/qt/qt_test_app.h"

template <class TDialogHost>
class BasicQtWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQtApp(); }

  // Starts the application: its main window is made and shown (null: it failed).
  CQtMainWindow* StartWindow() {
    EXPECT_TRUE(m_app.InitInstance({}));
    m_pWindow = m_frames.GetMainWindow();
    EXPECT_NE(m_pWindow, nullptr);
    return m_pWindow;
  }
  CKestruneDoc& Doc() { return *m_app.GetDocument(); }

  CFakeShellServices m_shell;
  CFakeShellOpen m_shellOpen;
  TDialogHost m_dialogs;
  CQtFrameFactory m_frames{m_dialogs};
  CKestruneApp m_app{m_shell, m_shellOpen, m_dialogs, m_frames};
  CQtMainWindow* m_pWindow = nullptr;
};

// The window with Qt's own dialogs, started before each test.
class QtWindowTest : public BasicQtWindowTest<CQtDialogHost> {
 protected:
  void SetUp() override {
    BasicQtWindowTest::SetUp();
    ASSERT_NE(StartWindow(), nullptr);
  }
};

// Runs every timer the object has once, now, as if each had just come due: a test steps
// the window's timers itself instead of waiting for them.
inline void FireTimersOnce(QObject& object) {
  for (const QAbstractEventDispatcher::TimerInfo& timer :
       QAbstractEventDispatcher::instance()->registeredTimers(&object)) {
    QTimerEvent event(timer.timerId);
    QCoreApplication::sendEvent(&object, &event);
  }
}
