// Opening a document or an address with whatever the desktop associates with it
// (the user manual, the maker's web site).
#pragma once

#include <string>
#include <vector>

class CShellOpen {
 public:
  virtual ~CShellOpen() = default;
  // A relative file name is taken from the current directory; an address with a scheme
  // ("http://...") goes to the browser. Returns false when nothing could open it.
  virtual bool ShellExecute(const std::string& target) = 0;
  // The folders where a relative file name is looked for, in order.
  virtual std::vector<std::string> SearchFolders() const = 0;
};
