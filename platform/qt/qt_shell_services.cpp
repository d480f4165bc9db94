/*
 * Carries out a document's requests to the desktop by way of Qt's modal boxes, file dialogs, file
 * classes and settings. Text arrives as UTF-8 and is turned into QString before Qt sees it. The
 * recently-used list ties several methods together: adding a path puts it first, and both file
 * dialogs then start in that first entry's folder. The list is read from the settings at each
 * call, so no copy is held in the object. The wait cursor is counted, and what is still pending is
 * undone on destruction.
 */
#include "platform/qt/qt_shell_services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>

#include "resources/string_table.h"
#include "resources/text_ids.h"

namespace {

const char* const kRecentFilesKey = "RecentFiles";
// Written in pieces so that a failure part of the way is seen as such.
constexpr qint64 kWriteBlockSize = 64 * 1024;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Text(UINT nId) { return QString::fromUtf8(LoadResourceString(nId)); }

// ".ktc" -> "ktc"; a wildcard extension such as ".?tc" names no single suffix.
QString DefaultSuffix(const std::string& defaultExt) {
  QString suffix = FromUtf8(defaultExt);
  while (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  // ".ktc" gives "ktc", while ".?tc" becomes "?tc" and then an empty string, which tells the
  // dialog to append nothing to a typed name.
  if (suffix.contains(QLatin1Char('?')) || suffix.contains(QLatin1Char('*'))) return QString();
  return suffix;
}

}  // namespace

CQtShellServices::CQtShellServices(QWidget* pOwner, const QString& strOrganization, const QString& strApplication)
    : m_pOwner(pOwner), m_strOrganization(strOrganization), m_strApplication(strApplication) {}

// Qt keeps override cursors on one stack for the whole application, so those pushed here and not
// yet ended are popped now. EndWaitCursor lowers the count each time, which ends the loop.
CQtShellServices::~CQtShellServices() {
  while (m_nWaitDepth > 0) EndWaitCursor();
}

QString CQtShellServices::SaveChangesPrompt(const std::string& title) {
  return Text(IDS_SAVE_CHANGES).arg(FromUtf8(title));
}

CShellServices::SaveChanges CQtShellServices::AskSaveChanges(const std::string& title) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Kestrune"), SaveChangesPrompt(title),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_pOwner.data());
  box.button(QMessageBox::Yes)->setText(Text(IDS_YES));
  box.button(QMessageBox::No)->setText(Text(IDS_NO));
  box.button(QMessageBox::Cancel)->setText(Text(IDS_CANCEL));
  box.setDefaultButton(QMessageBox::Yes);
  // Escape or closing the box counts as Cancel, so leaving the question unanswered does not
  // discard the changes.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return SaveChanges::Yes;
    case QMessageBox::No: return SaveChanges::No;
    default: return SaveChanges::Cancel;
  }
}

void CQtShellServices::MessageBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kestrune"), FromUtf8(text), QMessageBox::Ok, m_pOwner.data());
  box.exec();
}

QStringList CQtShellServices::FileDialogFilters(const std::string& filterName, const std::string& pattern) {
  const QString strPattern = pattern.empty() ? QStringLiteral("*") : FromUtf8(pattern);
  if (filterName.empty()) return {strPattern};
  // Qt reads the patterns from the last parenthesised group, so the label may keep its own.
  return {QStringLiteral("%1 (%2)").arg(FromUtf8(filterName), strPattern), Text(IDS_ALL_FILES_FILTER)};
}

QStringList CQtShellServices::FileDialogFilters(const std::vector<CFileFilter>& filters) {
  QStringList list;
  for (const CFileFilter& filter : filters) {
    // An empty pattern matches every file. Unlike the overload above, this one adds no all-files
    // entry, so the caller lists it if it is wanted.
    const QString strPattern = filter.pattern.empty() ? QStringLiteral("*") : FromUtf8(filter.pattern);
    list.append(filter.name.empty() ? strPattern : QStringLiteral("%1 (%2)").arg(FromUtf8(filter.name), strPattern));
  }
  return list;
}

// No default suffix: a typed name that exists is opened as it stands, with or without
// an extension, under any filter.
void CQtShellServices::SetUpOpenDialog(QFileDialog& dialog, const std::vector<CFileFilter>& filters) {
  dialog.setWindowTitle(Text(IDS_OPEN_CAPTION));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(FileDialogFilters(filters));
  dialog.setDefaultSuffix(QString());
}

void CQtShellServices::StartInRecentFolder(QFileDialog& dialog) {
  const std::vector<std::string> recent = RecentFiles();
  if (recent.empty()) return;
  // The front entry is the latest because AddToRecentFileList prepends. Only its folder has to
  // exist still, not the file itself.
  const QDir folder = QFileInfo(FromUtf8(recent.front())).absoluteDir();
  if (folder.exists()) dialog.setDirectory(folder);
}

std::optional<std::string> CQtShellServices::GetOpenFileName(const std::vector<CFileFilter>& filters) {
  QFileDialog dialog(m_pOwner.data());
  SetUpOpenDialog(dialog, filters);
  StartInRecentFolder(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst().toStdString();
}

std::optional<std::string> CQtShellServices::GetSaveFileName(const std::string& proposed, const std::string& filterName,
                                                             const std::string& pattern,
                                                             const std::string& defaultExt) {
  QFileDialog dialog(m_pOwner.data(), Text(IDS_SAVE_AS_CAPTION));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(FileDialogFilters(filterName, pattern));
  dialog.setDefaultSuffix(DefaultSuffix(defaultExt));  // and it asks before replacing a file
  StartInRecentFolder(dialog);                         // a proposed full path goes to its own
  // Comes after StartInRecentFolder, since setting the directory later would lead the dialog away
  // from the folder of a proposed full path.
  if (!proposed.empty()) dialog.selectFile(FromUtf8(proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst().toStdString();
}

std::optional<std::vector<uint8_t>> CQtShellServices::ReadFile(const std::string& path) {
  QFile file(FromUtf8(path));
  // A folder or a missing path gives nullopt, whereas an empty file gives an empty vector, so the
  // caller can tell the two apart.
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  // readAll returns whatever it got before a failure. Without this check a partly read file would
  // pass for a whole one.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return std::vector<uint8_t>(data.begin(), data.end());
}

qint64 CQtShellServices::WriteBlock(QSaveFile& file, const char* pData, qint64 nSize) {
  return file.write(pData, nSize);
}

bool CQtShellServices::WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  QSaveFile file(FromUtf8(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const char* pData = reinterpret_cast<const char*>(bytes.data());
  qint64 nLeft = static_cast<qint64>(bytes.size());
  // 150000 bytes go out as 65536, 65536 and 18928. A short write is continued from where it
  // stopped. Empty input skips the loop and commits an empty file.
  while (nLeft > 0) {
    const qint64 nBlock = std::min(nLeft, kWriteBlockSize);
    const qint64 nWritten = WriteBlock(file, pData, nBlock);
    // Zero counts as failure too, because nLeft would not shrink and the loop would not end.
    if (nWritten <= 0) {
      file.cancelWriting();  // the old file stays as it was
      return false;
    }
    pData += nWritten;
    nLeft -= nWritten;
  }
  // Commit replaces the target only when everything reached the temporary file.
  return file.commit();
}

bool CQtShellServices::FileExists(const std::string& path) { return QFileInfo(FromUtf8(path)).isFile(); }

void CQtShellServices::RemoveFile(const std::string& path) { QFile::remove(FromUtf8(path)); }

void CQtShellServices::AddToRecentFileList(const std::string& path) {
  if (path.empty()) return;
  // Stored as an absolute path, so that a file named once relatively and once in full makes one
  // entry and stays valid when the current directory changes.
  const QString strPath = QFileInfo(FromUtf8(path)).absoluteFilePath();
  QSettings settings(m_strOrganization, m_strApplication);
  QStringList files = settings.value(QLatin1String(kRecentFilesKey)).toStringList();
  // Removing first moves a known file to the front instead of listing it twice: with A, B, C, D
  // stored, adding C gives C, A, B, D, and adding E gives E, A, B, C.
  files.removeAll(strPath);
  files.prepend(strPath);
  while (files.size() > kRecentFileCount) files.removeLast();
  settings.setValue(QLatin1String(kRecentFilesKey), files);
}

void CQtShellServices::RemoveFromRecentFileList(const std::string& path) {
  if (path.empty()) return;
  // Made absolute as in AddToRecentFileList, otherwise the text would not match the stored entry.
  const QString strPath = QFileInfo(FromUtf8(path)).absoluteFilePath();
  QSettings settings(m_strOrganization, m_strApplication);
  QStringList files = settings.value(QLatin1String(kRecentFilesKey)).toStringList();
  if (files.removeAll(strPath) > 0) settings.setValue(QLatin1String(kRecentFilesKey), files);
}

std::vector<std::string> CQtShellServices::RecentFiles() {
  QSettings settings(m_strOrganization, m_strApplication);
  const QStringList files = settings.value(QLatin1String(kRecentFilesKey)).toStringList();
  std::vector<std::string> result;
  for (const QString& file : files) {
    // The stored list may be longer than the limit if something else wrote it, so the limit holds
    // on reading too. Empty entries are skipped and do not count towards it.
    if (static_cast<int>(result.size()) == kRecentFileCount) break;
    if (!file.isEmpty()) result.push_back(file.toStdString());
  }
  return result;
}

// Calls nest: each one needs its own EndWaitCursor, and the former cursor returns after the last.
void CQtShellServices::BeginWaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++m_nWaitDepth;
}

void CQtShellServices::EndWaitCursor() {
  if (m_nWaitDepth == 0) return;  // an unmatched end must not take away someone else's cursor
  QApplication::restoreOverrideCursor();
  --m_nWaitDepth;
}
