// The Qt shell services: atomic writing that never damages the old file, whole-file
// reading, the four-entry recently-used list, the save-changes prompt and the filters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/qt/qt_shell_services.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// Stops writing once a given number of bytes has gone through, as a full disk would.
class CFailingShellServices : public CQtShellServices {
 public:
  CFailingShellServices(qint64 nFailAfter, const QString& strApplication)
      : CQtShellServices(nullptr, QStringLiteral("KestruneTests"), strApplication), m_nFailAfter(nFailAfter) {}
  qint64 m_nWritten = 0;

 protected:
  qint64 WriteBlock(QSaveFile& file, const char* pData, qint64 nSize) override {
    if (m_nWritten + nSize > m_nFailAfter) return -1;
    const qint64 n = CQtShellServices::WriteBlock(file, pData, nSize);
    m_nWritten += n;
    return n;
  }

 private:
  qint64 m_nFailAfter;
};

class QtShellServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(m_dir.isValid());
    QSettings(QStringLiteral("KestruneTests"), kApplication).clear();
  }
  void TearDown() override { QSettings(QStringLiteral("KestruneTests"), kApplication).clear(); }

  std::string PathOf(const char* pszName) const { return m_dir.filePath(QString::fromUtf8(pszName)).toStdString(); }
  static std::vector<uint8_t> Bytes(size_t nSize, uint8_t seed) {
    std::vector<uint8_t> bytes(nSize);
    for (size_t i = 0; i < nSize; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
  }
  QStringList FilesInDir() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

  static inline const QString kApplication = QStringLiteral("ShellServicesTest");
  QTemporaryDir m_dir;
  CQtShellServices m_shell{nullptr, QStringLiteral("KestruneTests"), kApplication};
};

TEST_F(QtShellServicesTest, WritesReplaceTheFileAndReadBackWhole) {
  const std::string path = PathOf("circuito.ktc");
  EXPECT_FALSE(m_shell.ReadFile(path).has_value());
  EXPECT_FALSE(m_shell.FileExists(path));

  ASSERT_TRUE(m_shell.WriteFileAtomically(path, Bytes(300000, 1)));  // several blocks
  EXPECT_TRUE(m_shell.FileExists(path));
  EXPECT_EQ(m_shell.ReadFile(path), Bytes(300000, 1));
  ASSERT_TRUE(m_shell.WriteFileAtomically(path, Bytes(12, 9)));  // shorter: nothing of the old is left
  EXPECT_EQ(m_shell.ReadFile(path), Bytes(12, 9));
  ASSERT_TRUE(m_shell.WriteFileAtomically(path, {}));
  EXPECT_EQ(m_shell.ReadFile(path), std::vector<uint8_t>{});  // empty, but read

  m_shell.RemoveFile(path);
  EXPECT_FALSE(m_shell.FileExists(path));
  EXPECT_FALSE(m_shell.ReadFile(m_dir.path().toStdString()).has_value());  // a folder is not a file
  EXPECT_FALSE(m_shell.FileExists(m_dir.path().toStdString()));
}

TEST_F(QtShellServicesTest, FailedWriteLeavesTheOldFileIntactAndNoLeftovers) {
  const std::string path = PathOf("circuito.ktc");
  ASSERT_TRUE(m_shell.WriteFileAtomically(path, Bytes(1000, 3)));

  CFailingShellServices failing(100 * 1024, kApplication);
  EXPECT_FALSE(failing.WriteFileAtomically(path, Bytes(300000, 5)));
  EXPECT_GT(failing.m_nWritten, 0);  // it failed part of the way, not at the start
  EXPECT_EQ(m_shell.ReadFile(path), Bytes(1000, 3));
  EXPECT_EQ(FilesInDir(), QStringList{"circuito.ktc"});

  // Targets that cannot be written at all.
  QDir(m_dir.path()).mkdir("carpeta");
  EXPECT_FALSE(m_shell.WriteFileAtomically(PathOf("carpeta"), Bytes(10, 1)));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(PathOf("carpeta"))).isDir());
  EXPECT_FALSE(m_shell.WriteFileAtomically(PathOf("no/existe/x.ktc"), Bytes(10, 1)));
}

TEST_F(QtShellServicesTest, RecentFilesKeepTheFourLatestMostRecentFirst) {
  for (const char* pszName : {"a.ktc", "b.ktc", "c.mtc", "d.ktc", "e.ktc"})
    m_shell.AddToRecentFileList(PathOf(pszName));
  EXPECT_EQ(m_shell.RecentFiles(),
            (std::vector<std::string>{PathOf("e.ktc"), PathOf("d.ktc"), PathOf("c.mtc"), PathOf("b.ktc")}));
  m_shell.AddToRecentFileList(PathOf("c.mtc"));  // opened again: to the front, not twice
  EXPECT_EQ(m_shell.RecentFiles(),
            (std::vector<std::string>{PathOf("c.mtc"), PathOf("e.ktc"), PathOf("d.ktc"), PathOf("b.ktc")}));

  // Kept in the settings: another instance sees the same list.
  CQtShellServices other(nullptr, QStringLiteral("KestruneTests"), kApplication);
  EXPECT_EQ(other.RecentFiles(), m_shell.RecentFiles());

  // A relative name is kept as the full path it stands for.
  m_shell.AddToRecentFileList("relativo.ktc");
  EXPECT_EQ(m_shell.RecentFiles().front(), QDir::current().absoluteFilePath("relativo.ktc").toStdString());
}

TEST_F(QtShellServicesTest, FiltersShowTheLabelAndUseThePattern) {
  EXPECT_EQ(CQtShellServices::FileDialogFilters("Archivos de Kestrune", "*.?tc"),
            (QStringList{"Archivos de Kestrune (*.?tc)", "Todos los archivos (*)"}));
  EXPECT_EQ(CQtShellServices::FileDialogFilters("", "*.mtc"), QStringList{"*.mtc"});
  EXPECT_EQ(CQtShellServices::SaveChangesPrompt("Nuevo"), QString::fromUtf8("¿Guardar los cambios en Nuevo?"));
}

// The open dialog lists the filters in order and adds no extension to a typed name, so
// that a file without one opens under any filter.
TEST_F(QtShellServicesTest, OpenDialogListsTheFiltersAndAddsNoExtension) {
  const std::vector<CFileFilter> filters = {
      {"Archivos de Kestrune", "*.ktc *.mtc"}, {"Macros Kestrune", "*.mtc"}, {"Todos los archivos", "*"}};
  QFileDialog dialog;
  dialog.setDefaultSuffix(QStringLiteral("mtc"));
  CQtShellServices::SetUpOpenDialog(dialog, filters);
  EXPECT_EQ(CQtShellServices::FileDialogFilters(filters),
            (QStringList{"Archivos de Kestrune (*.ktc *.mtc)", "Macros Kestrune (*.mtc)", "Todos los archivos (*)"}));
  // The dialog shows them in that order (it folds the label's double blank into one).
  ASSERT_EQ(dialog.nameFilters().size(), 3);
  EXPECT_TRUE(dialog.nameFilters()[0].endsWith(QStringLiteral("(*.ktc *.mtc)")));
  EXPECT_EQ(dialog.nameFilters()[2], QStringLiteral("Todos los archivos (*)"));
  EXPECT_EQ(dialog.defaultSuffix(), QString());
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(CQtShellServices::FileDialogFilters(std::vector<CFileFilter>{{"", "*.mtc"}}), QStringList{"*.mtc"});
}

// The file dialogs start where the user worked last: the folder of the file opened or
// saved last, not the folder the program was started from; without one, or once it is
// gone, they start where they would anyway.
TEST_F(QtShellServicesTest, FileDialogsStartInTheFolderOfTheLatestFile) {
  const QString strElsewhere = QDir::tempPath();
  const auto startsIn = [this, &strElsewhere] {
    QFileDialog dialog(nullptr, QString(), strElsewhere);
    m_shell.StartInRecentFolder(dialog);
    return QDir(dialog.directory()).canonicalPath();
  };
  EXPECT_EQ(startsIn(), QDir(strElsewhere).canonicalPath()) << "no file yet";

  ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("circuits")));
  m_shell.AddToRecentFileList(PathOf("older.ktc"));
  m_shell.AddToRecentFileList(PathOf("circuits/latest.ktc"));
  EXPECT_EQ(startsIn(), QDir(m_dir.filePath(QStringLiteral("circuits"))).canonicalPath());

  ASSERT_TRUE(QDir(m_dir.filePath(QStringLiteral("circuits"))).removeRecursively());
  EXPECT_EQ(startsIn(), QDir(strElsewhere).canonicalPath()) << "its folder is gone";
}

TEST_F(QtShellServicesTest, SaveChangesPromptAnswersYesNoOrCancel) {
  const std::pair<QMessageBox::StandardButton, CShellServices::SaveChanges> cases[] = {
      {QMessageBox::Yes, CShellServices::SaveChanges::Yes},
      {QMessageBox::No, CShellServices::SaveChanges::No},
      {QMessageBox::Cancel, CShellServices::SaveChanges::Cancel},
  };
  for (const auto& [button, answer] : cases) {
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&, button = button] {
      for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pBox = qobject_cast<QMessageBox*>(pWidget);
        if (pBox == nullptr || !pBox->isVisible()) continue;
        shown = pBox->text();
        pBox->button(button)->click();
      }
    });
    poll.start(10);
    EXPECT_EQ(m_shell.AskSaveChanges("Nuevo"), answer);
    poll.stop();
    EXPECT_EQ(shown, QString::fromUtf8("¿Guardar los cambios en Nuevo?"));
  }
}

TEST_F(QtShellServicesTest, WaitCursorNestsAndAnUnmatchedEndTakesNothingAway) {
  QApplication::setOverrideCursor(Qt::CrossCursor);  // someone else's
  m_shell.BeginWaitCursor();
  m_shell.BeginWaitCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  m_shell.EndWaitCursor();
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  m_shell.EndWaitCursor();
  m_shell.EndWaitCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
