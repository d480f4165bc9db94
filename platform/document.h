// The document base: path name, title, modified flag, and the services the document
// steps need from the desktop (file dialogs, message boxes, reading and writing whole
// files safely, the recently-used list). Plain C++; platform/qt supplies the services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CArchive;

// One entry of a file dialog's filter list: a label and its patterns ("*.ktc *.mtc").
// Without a label the patterns alone are shown.
struct CFileFilter {
  std::string name;
  std::string pattern;
  bool operator==(const CFileFilter&) const = default;
};

// Desktop services a document and its commands use. The Qt adapter implements them;
// tests use a scripted fake.
class CShellServices {
 public:
  virtual ~CShellServices() = default;
  enum class SaveChanges { Yes, No, Cancel };
  // The standard "save changes?" prompt for the named document.
  virtual SaveChanges AskSaveChanges(const std::string& title) = 0;
  // An OK message box.
  virtual void MessageBox(const std::string& text) = 0;
  // File dialogs. The open dialog lists the filters in order, the first one chosen, and
  // opens a name that exists exactly as typed: no extension is ever added to it.
  virtual std::optional<std::string> GetOpenFileName(const std::vector<CFileFilter>& filters) = 0;
  // filterName e.g. "Kestrune Files (*.ktc  | *.mtc)", pattern e.g. "*.ktc"; the default
  // extension is added to a typed name that has none.
  virtual std::optional<std::string> GetSaveFileName(const std::string& proposed, const std::string& filterName,
                                                     const std::string& pattern, const std::string& defaultExt) = 0;
  // Whole-file reading; nullopt when the file cannot be opened.
  virtual std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) = 0;
  // Writes through a temporary file and replaces the target only when all was written.
  virtual bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  virtual void RemoveFile(const std::string& path) = 0;
  // The recently-used list, most recent first, at most 4 entries.
  virtual void AddToRecentFileList(const std::string& path) = 0;
  // Takes an entry out of the list (a file that is no longer there).
  virtual void RemoveFromRecentFileList(const std::string& path) = 0;
  virtual std::vector<std::string> RecentFiles() = 0;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
};

class CDocument {
 public:
  virtual ~CDocument() = default;

  const std::string& GetPathName() const { return m_strPathName; }
  void SetPathName(const std::string& path);  // also sets the title to the file's base name
  const std::string& GetTitle() const { return m_strTitle; }
  void SetTitle(const std::string& title) { m_strTitle = title; }
  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

  virtual void DeleteContents() {}

 protected:
  std::string m_strPathName;
  std::string m_strTitle;
  bool m_bModified = false;
};
