// The user's settings: the one place the program keeps anything between runs (the
// recently-used list, the print settings, the timing panel's place), under the
// application's identity (QCoreApplication's organization and application names).
#pragma once

#include <QString>
#include <QVariant>

#include "platform/settings.h"

class CQtSettingsStore : public CSettingsStore {
 public:
  // The application's own place.
  CQtSettingsStore();
  // Another place (tests keep theirs apart).
  CQtSettingsStore(const QString& strOrganization, const QString& strApplication)
      : m_strOrganization(strOrganization), m_strApplication(strApplication) {}

  std::optional<std::string> ReadValue(const std::string& strKey) override;
  void WriteValue(const std::string& strKey, const std::string& strValue) override;
  void RemoveValue(const std::string& strKey) override;

  // Values of any type Qt keeps (window geometry, numbers, flags).
  QVariant Value(const QString& strKey, const QVariant& defaultValue = QVariant()) const;
  void SetValue(const QString& strKey, const QVariant& value);

  // Earlier versions kept the timing panel's place and the timing rows under the
  // organization and application "Kestrune". Whatever they left there moves into the
  // application's place (a key already there keeps its value) and the old place is
  // emptied and removed, so that it is read only once.
  static void MoveEarlierSettings();

 private:
  QString m_strOrganization;
  QString m_strApplication;
};
