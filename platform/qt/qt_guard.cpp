#include "platform/qt/qt_guard.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include "resources/string_table.h"
#include "resources/text_ids.h"

void ReportEscapedException(QWidget* pOwner, const char* pszWhere, const char* pszWhat) {
  if (pszWhat != nullptr)
    qWarning("Kestrune: %s failed: %s", pszWhere, pszWhat);
  else
    qWarning("Kestrune: %s failed", pszWhere);
  // One report on the screen at a time: a handler that fails on every timer tick must not
  // pile up boxes.
  static QPointer<QMessageBox> s_pBox;
  if (!s_pBox.isNull()) return;
  const QString what = pszWhat != nullptr ? QString::fromUtf8(pszWhat) : QString();
  s_pBox =
      new QMessageBox(QMessageBox::Warning, QStringLiteral("Kestrune"),
                      QString::fromUtf8(LoadResourceString(IDS_UNEXPECTED_ERROR)).arg(what), QMessageBox::Ok, pOwner);
  s_pBox->setAttribute(Qt::WA_DeleteOnClose);
  s_pBox->show();
}
