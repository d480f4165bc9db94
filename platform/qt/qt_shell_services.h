// The desktop services of a document, with Qt: message boxes, file dialogs, whole-file
// reading, atomic writing through QSaveFile, the recently-used list in QSettings and the
// wait cursor.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/document.h"

class QFileDialog;
class QSaveFile;
class QWidget;

class CQtShellServices : public CShellServices {
 public:
  // pOwner: the window that owns the boxes and dialogs (the main window); may be null.
  // The recently-used list lives in the settings of strOrganization / strApplication.
  explicit CQtShellServices(QWidget* pOwner = nullptr, const QString& strOrganization = QStringLiteral("Kestrune"),
                            const QString& strApplication = QStringLiteral("Kestrune"));
  ~CQtShellServices() override;

  SaveChanges AskSaveChanges(const std::string& title) override;
  void MessageBox(const std::string& text) override;
  std::optional<std::string> GetOpenFileName(const std::vector<CFileFilter>& filters) override;
  std::optional<std::string> GetSaveFileName(const std::string& proposed, const std::string& filterName,
                                             const std::string& pattern, const std::string& defaultExt) override;
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) override;
  bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) override;
  bool FileExists(const std::string& path) override;
  void RemoveFile(const std::string& path) override;
  void AddToRecentFileList(const std::string& path) override;
  void RemoveFromRecentFileList(const std::string& path) override;
  std::vector<std::string> RecentFiles() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;

  // The file dialogs' filters: the named filter with its pattern, then all files; a
  // pattern alone when there is no name.
  static QStringList FileDialogFilters(const std::string& filterName, const std::string& pattern);
  // The open dialog's filters, in the given order.
  static QStringList FileDialogFilters(const std::vector<CFileFilter>& filters);
  // The open dialog as GetOpenFileName shows it (for tests: its filters and suffix).
  static void SetUpOpenDialog(QFileDialog& dialog, const std::vector<CFileFilter>& filters);
  // A file dialog starts in the folder of the file opened or saved last (the first of the
  // recently-used list), when that folder is still there.
  void StartInRecentFolder(QFileDialog& dialog);
  // The text of the save-changes prompt.
  static QString SaveChangesPrompt(const std::string& title);
  static constexpr int kRecentFileCount = 4;

 protected:
  // Writes a block to the file being saved; returns the bytes written or -1. Tests
  // override it to make a write fail part of the way through.
  virtual qint64 WriteBlock(QSaveFile& file, const char* pData, qint64 nSize);

 private:
  QPointer<QWidget> m_pOwner;
  QString m_strOrganization;
  QString m_strApplication;
  int m_nWaitDepth = 0;
};
