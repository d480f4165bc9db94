/*
 * Plays the desktop from answer queues and an in-memory file map. Each question is logged before
 * its answer is taken from the front of its queue, so a test can check the prompts even when it
 * scripted no answer. Reads, writes and removals work on the same map, keyed by the exact path
 * string.
 */
#include "tests/fakes/fake_shell_services.h"

#include <algorithm>

namespace {
constexpr size_t kRecentFileCount = 4;

// An empty queue and a queued nullopt give the same result, so the caller sees a cancelled dialog
// either way.
std::optional<std::string> TakeAnswer(std::deque<std::optional<std::string>>& answers) {
  if (answers.empty()) return std::nullopt;
  std::optional<std::string> answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

// The pointer leads into the map entry: a later write to the same path changes the bytes behind
// it, and removing the file ends its life.
const std::vector<uint8_t>* CFakeShellServices::File(const std::string& path) const {
  auto it = m_files.find(path);
  return it == m_files.end() ? nullptr : &it->second;
}

CShellServices::SaveChanges CFakeShellServices::AskSaveChanges(const std::string& title) {
  m_saveChangesTitles.push_back(title);
  if (m_saveAnswers.empty()) return m_defaultSaveAnswer;
  const SaveChanges answer = m_saveAnswers.front();
  m_saveAnswers.pop_front();
  return answer;
}

void CFakeShellServices::MessageBox(const std::string& text) { m_messages.push_back(text); }

std::optional<std::string> CFakeShellServices::GetOpenFileName(const std::vector<CFileFilter>& filters) {
  m_openCalls.push_back(filters);
  return TakeAnswer(m_openAnswers);
}

std::optional<std::string> CFakeShellServices::GetSaveFileName(const std::string& proposed,
                                                               const std::string& filterName,
                                                               const std::string& pattern,
                                                               const std::string& defaultExt) {
  m_saveAsCalls.push_back(FileDialogCall{proposed, filterName, pattern, defaultExt});
  return TakeAnswer(m_saveAsAnswers);
}

std::optional<std::vector<uint8_t>> CFakeShellServices::ReadFile(const std::string& path) {
  auto it = m_files.find(path);
  if (it == m_files.end()) return std::nullopt;
  return it->second;
}

bool CFakeShellServices::WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The switch works once. It is cleared here, so a retry of the same write succeeds.
  if (m_bFailNextWrite) {
    // The temporary copy got half the bytes; the target is left as it was.
    m_bFailNextWrite = false;
    // The half is rounded down: five bytes leave two in the partial copy.
    m_lastPartialWrite.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    ++m_nFailedWrites;
    return false;
  }
  m_files[path] = bytes;
  ++m_nWrites;
  return true;
}

void CFakeShellServices::RemoveFile(const std::string& path) {
  m_files.erase(path);
  m_removed.push_back(path);
}

void CFakeShellServices::AddToRecentFileList(const std::string& path) {
  if (path.empty()) return;
  // Taking the path out first keeps it from being listed twice: with A, B, C, D listed, adding C
  // gives C, A, B, D, while adding E pushes D off the end.
  m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), path), m_recent.end());
  m_recent.insert(m_recent.begin(), path);
  if (m_recent.size() > kRecentFileCount) m_recent.resize(kRecentFileCount);
}

void CFakeShellServices::RemoveFromRecentFileList(const std::string& path) {
  m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), path), m_recent.end());
}

void CFakeShellServices::BeginWaitCursor() {
  ++m_nWaitDepth;
  // The peak outlives the matching end, so a test can still tell afterwards that the wait cursor
  // was shown.
  m_nMaxWaitDepth = std::max(m_nMaxWaitDepth, m_nWaitDepth);
}

void CFakeShellServices::EndWaitCursor() {
  // An end without a begin is counted apart and the depth stays at zero, so a later begin still
  // counts from there.
  if (m_nWaitDepth == 0) {
    ++m_nUnbalancedEnds;
    return;
  }
  --m_nWaitDepth;
}
