// The real window's desktop side: files dropped on it, the recently-used items of the
// File menu, and the About box's manual found beside the program, in the current
// directory or in the installed documentation, without a word when nothing opens it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>

#include "app/about_dlg.h"
#include "app/kestrune_app.h"
#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "gui/qt_application.h"
#include "gui/qt_main_window.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_shell_open.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"
#include "tests/app/app_fakes.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/scripted_dialog_host.h"
#include "tests/gui/qt_window_fixture.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// Two fixtures cover the desktop side. The first runs the real window over a fake shell whose
// files and recent list the tests fill in, then sends it Qt events and menu signals and reads the
// result from the document. The second needs no window: it lays out three folders under a
// temporary root and asks a shell opener which copy of the manual it would take. That opener
// records each address and reports failure, so the About box can be driven through its buttons
// without starting a viewer or a browser.
class DesktopWindowTest : public BasicQtWindowTest<CQtDialogHost> {
 protected:
  void SetUp() override {
    BasicQtWindowTest::SetUp();
    m_shell.PutFile("/d/c.ktc", WriteCircuitDocument(*samples::NotGateCircuit()));
    // A fatal failure in SetUp keeps the test body from running, so the tests use m_pWindow
    // without checking it.
    ASSERT_NE(StartWindow(), nullptr);
  }
};

TEST_F(DesktopWindowTest, DroppedFileOpensOnceTheDropHasEnded) {
  QMimeData data;
  // One local file and one web address: only the first has a path on this machine, and it is the
  // one that must end up open.
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/d/c.ktc")), QUrl(QStringLiteral("https://example.org/x.ktc"))});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once, so the accepted flag can be read on the next line. Both events
  // only point at data, which has to outlive them.
  QCoreApplication::sendEvent(m_pWindow, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(m_pWindow, &drop);
  EXPECT_TRUE(Doc().GetPathName().empty());  // not from inside the drop
  // The drop leaves the opening in the event queue; this turn of the queue carries it out.
  QCoreApplication::processEvents();
  EXPECT_EQ(Doc().GetPathName(), "/d/c.ktc");
  EXPECT_EQ(Doc().Circuit()->GetSymbols().size(), 1u);
  EXPECT_EQ(m_pWindow->windowTitle(), QStringLiteral("Kestrune - c"));
}

TEST_F(DesktopWindowTest, RecentFileItemsPromptAndOpenTheirFile) {
  m_shell.m_recent = {"/d/otro.ktc", "/d/c.ktc"};
  QMenu* pFile = m_pWindow->menuBar()->actions()[0]->menu();
  // The recent items are filled in when the menu is about to show, so the signal is emitted by
  // hand and no popup has to open.
  emit pFile->aboutToShow();
  // The recent files start at position 11, so 12 holds the second of the two.
  QAction* pSecond = pFile->actions()[12];
  EXPECT_EQ(pSecond->text(), QStringLiteral("&2 /d/c.ktc"));
  EXPECT_EQ(pSecond->statusTip(), QStringLiteral("Abrir este documento"));
  pSecond->trigger();
  EXPECT_EQ(Doc().GetPathName(), "/d/c.ktc");
  // Opening the file moved it from second place to the front of the list.
  EXPECT_EQ(m_shell.m_recent.front(), "/d/c.ktc");
}

// Records what the desktop would be asked to open, and opens nothing.
class CRecordingShellOpen : public CQtShellOpen {
 public:
  using CQtShellOpen::CQtShellOpen;
  std::vector<QUrl> m_urls;

 protected:
  // The address is recorded before the refusal, so m_urls also holds what was not opened.
  // Returning false takes the caller down its "nothing opened" path.
  bool OpenUrl(const QUrl& url) override {
    m_urls.push_back(url);
    return false;
  }
};

class UserManualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(m_root.isValid());
    for (const char* pszFolder : {"programa", "actual", "doc"}) ASSERT_TRUE(QDir(m_root.path()).mkpath(pszFolder));
  }
  QString Folder(const char* pszName) const { return m_root.filePath(QString::fromUtf8(pszName)); }
  // The QFile closes when it goes out of scope, so the manual is complete on disk once this
  // returns.
  void PutManual(const char* pszFolder) {
    QFile file(Folder(pszFolder) + QStringLiteral("/Kestrune.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
  }
  // A new opener on each call, with the folders in search order: program, current, documentation.
  QUrl Resolved() {
    CRecordingShellOpen shellOpen({Folder("programa"), Folder("actual"), Folder("doc")});
    return shellOpen.ResolveTarget(QString::fromUtf8(ABOUT_MANUAL_FILE));
  }

  QTemporaryDir m_root;
};

TEST_F(UserManualTest, FirstFolderHoldingTheManualWins) {
  // With no manual anywhere, the bare name is resolved against the process's current directory,
  // which is not the "actual" folder here.
  EXPECT_EQ(Resolved(), QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("Kestrune.pdf"))));
  // Manuals are added from the last folder to the first, so each new one has to win over those
  // already there.
  PutManual("doc");
  EXPECT_EQ(Resolved(), QUrl::fromLocalFile(Folder("doc") + QStringLiteral("/Kestrune.pdf")));
  PutManual("actual");
  EXPECT_EQ(Resolved(), QUrl::fromLocalFile(Folder("actual") + QStringLiteral("/Kestrune.pdf")));
  PutManual("programa");
  EXPECT_EQ(Resolved(), QUrl::fromLocalFile(Folder("programa") + QStringLiteral("/Kestrune.pdf")));
}

TEST_F(UserManualTest, DefaultFoldersAreTheProgramsTheCurrentAndTheInstalledDocumentation) {
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(Folder("actual")));
  const QStringList folders = CQtShellOpen::DefaultSearchFolders();
  // The current directory belongs to the whole process, so it is restored before any assertion can
  // leave the test.
  QDir::setCurrent(previous);
  ASSERT_GE(folders.size(), 3);
  EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath());
  // Canonical paths on both sides, because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QFileInfo(folders[1]).canonicalFilePath(), QFileInfo(Folder("actual")).canonicalFilePath());
  // For a program in /usr/bin this is /usr/share/doc/kestrune.
  EXPECT_EQ(folders[2],
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/kestrune")));
}

// The About box's buttons hand the manual and the web address to the desktop; when
// nothing shows the manual the box says so, naming the file found (the web site stays
// silent).
TEST_F(UserManualTest, AboutButtonsAskTheDesktopAndExplainAManualNotShown) {
  PutManual("actual");
  CRecordingShellOpen shellOpen({Folder("programa"), Folder("actual"), Folder("doc")});
  CScriptedDialogHost host;
  // The clicks are queued first and played in this order once DoModal runs.
  host.Click(IDC_ABOUT_MANUAL).Click(IDC_ABOUT_WEBSITE).PressOK();
  CAboutDlg dlg(shellOpen);
  EXPECT_EQ(dlg.DoModal(host), IDOK);
  ASSERT_EQ(shellOpen.m_urls.size(), 2u);
  EXPECT_EQ(shellOpen.m_urls[0], QUrl::fromLocalFile(Folder("actual") + QStringLiteral("/Kestrune.pdf")));
  EXPECT_EQ(shellOpen.m_urls[1].scheme(), QStringLiteral("https"));
  EXPECT_EQ(shellOpen.m_urls[1].host(), QStringLiteral("www.talleresbrezo.example"));
  const std::string found = (Folder("actual") + QStringLiteral("/Kestrune.pdf")).toStdString();
  EXPECT_EQ(host.MessageBoxes(), std::vector<std::string>{CAboutDlg::ManualNotShownMessage(found, {})});
}

// Not found anywhere: the message lists every folder searched.
TEST_F(UserManualTest, AManualFoundNowhereListsTheFoldersSearched) {
  CRecordingShellOpen shellOpen({Folder("programa"), Folder("actual")});
  CScriptedDialogHost host;
  host.Click(IDC_ABOUT_MANUAL).PressOK();
  CAboutDlg dlg(shellOpen);
  EXPECT_EQ(dlg.DoModal(host), IDOK);
  // The opener reports its folders cleaned, so the expected ones are cleaned the same way.
  const std::vector<std::string> folders{QDir::cleanPath(Folder("programa")).toStdString(),
                                         QDir::cleanPath(Folder("actual")).toStdString()};
  EXPECT_EQ(shellOpen.SearchFolders(), folders);
  // An empty file name with a folder list, the reverse of the previous test, where the file was
  // found and the list is empty.
  EXPECT_EQ(host.MessageBoxes(), std::vector<std::string>{CAboutDlg::ManualNotShownMessage("", folders)});
}

}  // namespace
