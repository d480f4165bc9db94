#include "platform/qt/qt_settings_store.h"

#include <QSettings>

std::optional<std::string> CQtSettingsStore::ReadValue(const std::string& strKey) {
  QSettings settings(m_strOrganization, m_strApplication);
  const QString key = QString::fromStdString(strKey);
  if (!settings.contains(key)) return std::nullopt;
  return settings.value(key).toString().toStdString();
}

void CQtSettingsStore::WriteValue(const std::string& strKey, const std::string& strValue) {
  QSettings settings(m_strOrganization, m_strApplication);
  settings.setValue(QString::fromStdString(strKey), QString::fromStdString(strValue));
}

void CQtSettingsStore::RemoveValue(const std::string& strKey) {
  QSettings settings(m_strOrganization, m_strApplication);
  settings.remove(QString::fromStdString(strKey));
}
