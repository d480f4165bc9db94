// Values kept for the user between runs of the program (the Qt adapter keeps them with
// QSettings; tests use a map). Keys and values are UTF-8 text.
#pragma once

#include <optional>
#include <string>

class CSettingsStore {
 public:
  virtual ~CSettingsStore() = default;
  virtual std::optional<std::string> ReadValue(const std::string& strKey) = 0;
  virtual void WriteValue(const std::string& strKey, const std::string& strValue) = 0;
  virtual void RemoveValue(const std::string& strKey) = 0;
};
