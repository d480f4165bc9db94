// The user's settings kept by QSettings, in the same place as the recently-used list.
#pragma once

#include <QString>

#include "platform/settings.h"

class CQtSettingsStore : public CSettingsStore {
 public:
  explicit CQtSettingsStore(const QString& strOrganization = QStringLiteral("Kestrune"),
                            const QString& strApplication = QStringLiteral("Kestrune"))
      : m_strOrganization(strOrganization), m_strApplication(strApplication) {}

  std::optional<std::string> ReadValue(const std::string& strKey) override;
  void WriteValue(const std::string& strKey, const std::string& strValue) override;
  void RemoveValue(const std::string& strKey) override;

 private:
  QString m_strOrganization;
  QString m_strApplication;
};
