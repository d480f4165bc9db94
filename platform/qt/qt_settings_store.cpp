/*
 * Keeps settings through QSettings objects that are opened for one call and closed again, so the
 * store itself holds only the two names that say where the values are. String access and QVariant
 * access reach the same keys. The move of earlier settings is static and works on the
 * application's current names, not on those of a store object.
 */
#include "platform/qt/qt_settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

// The names are copied now, so the application's names must be set before a store is made; a later
// change is not followed.
CQtSettingsStore::CQtSettingsStore()
    : m_strOrganization(QCoreApplication::organizationName()), m_strApplication(QCoreApplication::applicationName()) {}

std::optional<std::string> CQtSettingsStore::ReadValue(const std::string& strKey) {
  QSettings settings(m_strOrganization, m_strApplication);
  const QString key = QString::fromStdString(strKey);
  // Testing for the key tells a missing value from one stored as an empty string.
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

QVariant CQtSettingsStore::Value(const QString& strKey, const QVariant& defaultValue) const {
  return QSettings(m_strOrganization, m_strApplication).value(strKey, defaultValue);
}

void CQtSettingsStore::SetValue(const QString& strKey, const QVariant& value) {
  QSettings(m_strOrganization, m_strApplication).setValue(strKey, value);
}

void CQtSettingsStore::MoveEarlierSettings() {
  const QString strEarlier = QStringLiteral("Kestrune");
  // If both places were the same, nothing would be copied and clear() would then wipe the live
  // settings.
  if (QCoreApplication::organizationName() == strEarlier) return;  // already the place
  QString strPath;
  {
    QSettings earlier(strEarlier, strEarlier);
    // The path is kept for the removal below, which waits until this object is closed and can no
    // longer write to the file.
    strPath = earlier.fileName();
    const QStringList keys = earlier.allKeys();
    if (!keys.isEmpty()) {
      QSettings settings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
      for (const QString& key : keys)
        if (!settings.contains(key)) settings.setValue(key, earlier.value(key));
      // Values may still be only in memory; sync() writes them out so that status() can show a
      // failure before the old ones are cleared.
      settings.sync();
      if (settings.status() != QSettings::NoError) return;  // they stay where they are until they can move
      earlier.clear();
      earlier.sync();
    }
  }
  // The old file and its folder go (the folder only when nothing else is in it).
  if (QFileInfo(strPath).isFile()) {
    QFile::remove(strPath);
    QDir().rmdir(QFileInfo(strPath).absolutePath());
  }
}
