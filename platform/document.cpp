#include "platform/document.h"

#include <filesystem>

void CDocument::SetPathName(const std::string& path) {
  m_strPathName = path;
  // The title is the file's name without its folder and without its last extension.
  const std::string stem = std::filesystem::path(path).stem().string();
  if (!stem.empty()) m_strTitle = stem;
}
