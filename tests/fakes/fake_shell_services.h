// Desktop services for headless tests: answers scripted by the test, messages and
// prompts recorded, files kept in memory, and a switch that makes the next write fail
// part of the way through (the target keeps its old bytes, as with the real service).
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/document.h"

class CFakeShellServices : public CShellServices {
 public:
  // --- Scripted answers (taken in order; the defaults when a queue is empty) ---
  std::deque<SaveChanges> m_saveAnswers;
  SaveChanges m_defaultSaveAnswer = SaveChanges::No;
  std::deque<std::optional<std::string>> m_openAnswers;  // empty queue: cancelled
  std::deque<std::optional<std::string>> m_saveAsAnswers;

  // --- What was asked ---
  std::vector<std::string> m_saveChangesTitles;
  std::vector<std::string> m_messages;
  struct FileDialogCall {
    std::string proposed;  // save dialogs only
    std::string filterName;
    std::string pattern;
    std::string defaultExt;
  };
  std::vector<std::vector<CFileFilter>> m_openCalls;  // the filters of each open dialog
  std::vector<FileDialogCall> m_saveAsCalls;

  // --- The in-memory file system ---
  std::map<std::string, std::vector<uint8_t>> m_files;
  bool m_bFailNextWrite = false;  // the next write stops half way and reports failure
  int m_nWrites = 0;              // successful writes
  int m_nFailedWrites = 0;
  std::vector<uint8_t> m_lastPartialWrite;  // what the failed write got through before it stopped
  std::vector<std::string> m_removed;

  // --- Recently-used list and wait cursor ---
  std::vector<std::string> m_recent;
  int m_nWaitDepth = 0;
  int m_nMaxWaitDepth = 0;
  int m_nUnbalancedEnds = 0;

  // Convenience for fixtures.
  void PutFile(const std::string& path, std::vector<uint8_t> bytes) { m_files[path] = std::move(bytes); }
  const std::vector<uint8_t>* File(const std::string& path) const;

  SaveChanges AskSaveChanges(const std::string& title) override;
  void MessageBox(const std::string& text) override;
  std::optional<std::string> GetOpenFileName(const std::vector<CFileFilter>& filters) override;
  std::optional<std::string> GetSaveFileName(const std::string& proposed, const std::string& filterName,
                                             const std::string& pattern, const std::string& defaultExt) override;
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) override;
  bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) override;
  bool FileExists(const std::string& path) override { return m_files.count(path) != 0; }
  void RemoveFile(const std::string& path) override;
  void AddToRecentFileList(const std::string& path) override;
  void RemoveFromRecentFileList(const std::string& path) override;
  std::vector<std::string> RecentFiles() override { return m_recent; }
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
};
